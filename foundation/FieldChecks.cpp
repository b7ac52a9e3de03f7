#include "foundation/FieldChecks.h"

#include "foundation/Dictionary.h"
#include "foundation/FieldTable.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

bool iChkObbl(const QString &text)
{
    const FieldRow required{0, kUnitPlain, FieldCheck::Required};
    const QString refusal = FieldTable::read(required, text, QString()).refusal;
    if (!refusal.isEmpty())
        vMsgErrTxt(refusal);
    return !refusal.isEmpty();
}

QString szInvalidValueText(const QString &text)
{
    constexpr int kShown = 40;
    QString shown = text.simplified();
    if (shown.size() > kShown)
        shown = shown.left(kShown - 1) + QChar(0x2026);
    return szMsgTranslated(QStringLiteral("Valore non valido")) + QStringLiteral(": \"") + shown + QLatin1Char('"');
}

QString szGeneralNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // 1e+20 -> 1E+20, as numbers are written in messages
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
    }
    return s.replace(QLatin1Char('.'), gszDecSep.isEmpty() ? QStringLiteral(".") : gszDecSep).trimmed();
}

bool bInFieldRange(double value, double minimum, double maximum)
{
    const double slack = 1e-9 * std::max({1.0, std::fabs(minimum), std::fabs(maximum)});
    return value >= minimum - slack && value <= maximum + slack;
}

namespace {

QString labelText(const QString &label, int translate)
{
    return translate != 0 ? szTranslate(label) : label;
}

} // namespace

QString szRangeText(double minimum, double maximum, const QString &label, int unitIndex, int translate)
{
    return szGeneralNumber(flUnitOut(minimum, unitIndex)) + QStringLiteral(" <= ") + labelText(label, translate) +
           QStringLiteral(" <= ") + szGeneralNumber(flUnitOut(maximum, unitIndex));
}

QString szValueText(double value, const QString &label, const QString &op, int unitIndex, int translate)
{
    return szGeneralNumber(flUnitOut(value, unitIndex)) + op + labelText(label, translate);
}
