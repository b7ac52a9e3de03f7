#include "foundation/FieldChecks.h"

#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/Units.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

QString szRequiredText(const QString &caption)
{
    QString name = caption;
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    const QString text = szMsgTranslated(QStringLiteral("Campo obbligatorio"));
    return name.isEmpty() ? text : text + QStringLiteral(": ") + name;
}

QString szWholeNumberText(const QString &rangeText)
{
    return szMsgTranslated(QStringLiteral("Numero intero richiesto")) + QStringLiteral(": ") + rangeText;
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

namespace {

// The unit whose definition a field of the unit index takes (a temperature
// difference: the temperature's decimals and text).
int iUnitRow(int unit)
{
    return unit == kUnitDt ? int(umTemp) : unit;
}

// The bound is shown converted: the imperial system in force, and a unit
// whose imperial number differs from the metric one.
bool bConverted(int unit)
{
    if (!bImperialInForce())
        return false;
    if (unit == kUnitDt || unit == umTemp)
        return true;
    return unit >= 0 && unit <= kLastUnit && unitDef(unit).factor != 0.0;
}

// A converted bound as the field shows it: in the field's unit, with its
// decimals, rounded towards the accepted side.
double flShownBound(double bound, int unit, bool bUpper)
{
    const double shown = unit == kUnitDt ? flUnitOutDt(bound) : flUnitOut(bound, unit);
    const double scale = std::pow(10.0, unitDef(iUnitRow(unit)).imperialDec);
    const double scaled = shown * scale;
    const double nearest = std::nearbyint(scaled);
    // A bound that is that number but for the conversion's last digits
    // (18 degC is 64.4 degF) stays that number.
    if (std::fabs(scaled - nearest) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
        return nearest / scale;
    return (bUpper ? std::floor(scaled) : std::ceil(scaled)) / scale;
}

// The metric value of a number shown in a field, as the field reads it
// when the number is typed.
double flMetricOfShown(double shown, int unit)
{
    if (unit == kUnitDt)
        return shown * 5.0 / 9.0;
    return flVar(varUnitInFrom(shown, unit, true));
}

} // namespace

double flBoundInForce(double bound, int unit, bool bUpper)
{
    if (!std::isfinite(bound) || !bConverted(unit))
        return bound;
    return flMetricOfShown(flShownBound(bound, unit, bUpper), unit);
}

QString szBoundText(double bound, int unit, bool bUpper)
{
    if (!bConverted(unit))
        return szGeneralNumber(bound);
    QString text = szGeneralNumber(flShownBound(bound, unit, bUpper));
    if (bound != 0.0 || unit == umTemp)
        text += QLatin1Char(' ') + szUnitText(iUnitRow(unit));
    return text;
}

bool bInBounds(double value, const FieldBounds &bounds, int unit)
{
    if (std::isnan(value))
        return false;
    const auto slack = [](double bound) { return 1e-9 * std::max(1.0, std::fabs(bound)); };
    if (std::isfinite(bounds.lo)) {
        const double lo = flBoundInForce(bounds.lo, unit, false);
        if (bounds.bLoOpen ? value <= lo + slack(lo) : value < lo - slack(lo))
            return false;
    }
    if (std::isfinite(bounds.hi)) {
        const double hi = flBoundInForce(bounds.hi, unit, true);
        if (bounds.bHiOpen ? value >= hi - slack(hi) : value > hi + slack(hi))
            return false;
    }
    return true;
}

QString szBoundsText(const FieldBounds &bounds, const QString &caption, int unit)
{
    if (bounds.bHiFirst && !std::isfinite(bounds.lo))
        return szBoundText(bounds.hi, unit, true) + (bounds.bHiOpen ? QStringLiteral(" > ") : QStringLiteral(" >= "))
               + caption;
    QString text;
    if (std::isfinite(bounds.lo))
        text = szBoundText(bounds.lo, unit, false) + (bounds.bLoOpen ? QStringLiteral(" < ") : QStringLiteral(" <= "));
    text += caption;
    if (std::isfinite(bounds.hi))
        text += (bounds.bHiOpen ? QStringLiteral(" < ") : QStringLiteral(" <= ")) + szBoundText(bounds.hi, unit, true);
    return text;
}

