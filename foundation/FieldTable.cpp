#include "foundation/FieldTable.h"

#include "foundation/FieldChecks.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

QString szFmtField(double value, int unit)
{
    if (unit == kUnitDt)
        return szFmtUnitDt(value);
    if (unit == kUnitCount)
        return QString::number(qint64(value));
    if (unit == kUnitPlain)
        return QString::number(value);
    return szFmtUnit(value, unit);
}

FieldRule rangeRule(std::function<bool(double)> refuses, double lo, double hi, int unit)
{
    return {std::move(refuses),
            [lo, hi, unit](const QString &caption) { return szRangeText(lo, hi, caption, unit, 0); }};
}

const FieldRow *FieldTable::row(int index) const
{
    for (const FieldRow &r : m_rows)
        if (r.index == index && (!r.when || r.when()))
            return &r;
    return nullptr;
}

double FieldTable::value(const QString &text, int unit)
{
    if (unit == kUnitDt)
        return flVar(varUnitInDt(text));
    if (unit == kUnitCount)
        return iVar(text);
    if (unit == kUnitPlain)
        return flVar(text);
    return flVar(varUnitIn(text, unit));
}

FieldReading FieldTable::read(const FieldRow &row, const QString &text, const QString &caption)
{
    const double v = row.computed ? row.computed() : value(text, row.unit);
    std::visit(
        [v](auto target) {
            if (!target)
                return;
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_integral_v<T>)
                *target = T(std::clamp<double>(std::nearbyint(v), std::numeric_limits<T>::min(),
                                               std::numeric_limits<T>::max()));
            else
                *target = T(v);
        },
        row.target);
    return {v, refusal(row, v, caption)};
}

QString FieldTable::refusal(const FieldRow &row, double v, const QString &caption)
{
    for (const FieldRule &rule : row.rules)
        if (rule.refuses(v))
            return rule.message(caption);
    switch (row.check) {
    case FieldCheck::None:
        return {};
    case FieldCheck::Range:
        if (bInFieldRange(v, row.lo, row.hi))
            return {};
        if (row.unit == kUnitDt)
            return szGeneralNumber(flUnitOutDt(row.lo)) + QStringLiteral(" <= ") + caption + QStringLiteral(" <= ")
                   + szGeneralNumber(flUnitOutDt(row.hi));
        return szRangeText(row.lo, row.hi, caption, row.unit, 0);
    case FieldCheck::Positive:
        if (v > 0)
            return {};
        return QStringLiteral("0 < ") + caption;
    case FieldCheck::Count:
        if (v >= row.lo && v <= row.hi)
            return {};
        return QStringLiteral("0 <= ") + caption + QStringLiteral(" <= ") + QString::number(qint64(row.hi) + 1);
    case FieldCheck::Required:
        if (v > 0)
            return {};
        return szMsgTranslated(QStringLiteral("Campo obbligatorio"));
    }
    return {};
}
