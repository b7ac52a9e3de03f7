#include "foundation/Units.h"

#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "platform/TextBox.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

std::array<StUnit, kUnitRows> gaUnits;

namespace {

// The exact definitions the imperial factors follow from (SI values of the
// international foot, inch, pound and gallon, the International Table Btu
// and calorie, standard gravity).
constexpr double kFootM = 0.3048;
constexpr double kInchM = 0.0254;
constexpr double kPoundKg = 0.45359237;
constexpr double kBtuJ = 1055.05585262;
constexpr double kKcalJ = 4186.8;
constexpr double kGravity = 9.80665; // m/s2: a pound-force is a pound's weight under it
constexpr double kDegF = 5.0 / 9.0;  // K per degree F
constexpr double kGallonDm3 = 231 * kInchM * kInchM * kInchM * 1000; // US gallon: 231 cubic inches
constexpr double kBtuhW = kBtuJ / 3600; // W per Btu/h

// The units the program shows. The factor turns a value of the imperial unit
// into the metric one. Where an imperial unit text and its factor once named
// different units they now agree:
//   16 internal volume   US gallon "gal" (3.785411784 dm3)
//   18 lighting power    "Btu/h*ft2" (3.1545907 W/m2)
//   19 power             "Btu/h" (0.29307107 W)
//   20 power in kW       "kBtu/h", thousands of Btu/h (0.29307107 kW)
//   21 loading density   "lb/ft3" (16.0184634 kg/m3)
//   26, 27 pressure drop "psi" (6.8947573 kPa)
//   30 viscosity         "mm2/s" (centistokes) in both systems, as usual in
//                        imperial practice too
// The kcal of index 7 is the International Table one, as the cold-room loads
// count it; a Btu per pound and degree F is then exactly a kcal per kg and
// degree C (4.1868 kJ/kg°C).
// Index 2 converts m <-> ft like 5 and 6; index 4 (air throw) stays in m.
// An imperial unit shows at least as many decimals as carry the metric
// unit's precision: one step of its last decimal is no larger than one step
// of the metric unit's (a conductivity of 0.022 W/m°C reads .0127, not .013;
// 10 W/m2 of lighting reads 3.17 Btu/h*ft2, not 3).
const UnitDef kUnits[kLastUnit + 1] = {
    {"umTemp", "°C", 3, 1, "°F", 3, 1, 0.0}, // converted by formula
    {"umMass", "kg", 7, 3, "lg", 4, 3, kPoundKg},
    {"umLength", "m", 3, 3, "ft", 3, 3, kFootM},
    {"umThick", "mm", 4, 0, "in", 4, 3, kInchM * 1000}, // inches with 3 decimals: a fin pitch of 4.5 mm is 0.177 in
    {"umLengthM", "m", 4, 1, "m", 4, 1, 0.0},
    {"umLength0", "m", 4, 0, "ft", 4, 0, kFootM},
    {"umSpeed", "m/sec", 5, 3, "ft/sec", 4, 3, kFootM},
    {"umCapacity", "kcal", 4, 3, "Btu/h", 4, 3, kBtuJ / kKcalJ},
    {"umSpecHeat", "kJ/kg°C", 5, 2, "Btu/lb/°F", 3, 3, kBtuJ / kPoundKg / kDegF / 1000},
    {"umLatHeat", "kJ/kg", 3, 2, "Btu/lb", 3, 3, kBtuJ / kPoundKg / 1000},
    {"umRespHeat", "Watt*24h/kg", 3, 2, "Btu*24h/lb", 3, 2, kBtuhW / kPoundKg},
    {"umConduct", "Watt/m°C", 5, 3, "Btu*ft/h*ft2*°F", 5, 4, kBtuhW / kFootM / kDegF},
    {"umDensity", "kg/m3", 4, 2, "lb/ft3", 7, 4, kPoundKg / (kFootM * kFootM * kFootM)},
    {"umArea", "m2", 4, 2, "ft2", 4, 2, kFootM * kFootM},
    {"umAirFlow", "m3/h", 4, 2, "ft3/h", 4, 2, kFootM * kFootM * kFootM},
    {"umAirFlow0", "m3/h", 4, 0, "ft3/h", 4, 0, kFootM * kFootM * kFootM},
    {"umVolumeDm3", "dm3", 4, 2, "gal", 4, 3, kGallonDm3},
    {"umVolume", "m3", 4, 3, "ft3", 4, 3, kFootM * kFootM * kFootM},
    {"umLightPow", "Watt/m2", 3, 1, "Btu/h*ft2", 3, 2, kBtuhW / (kFootM * kFootM)},
    {"umPower", "Watt", 7, 0, "Btu/h", 7, 0, kBtuhW},
    {"umPowerKw", "kW", 6, 3, "kBtu/h", 4, 3, kBtuhW}, // kW per 1000 Btu/h
    {"umSpecWeight", "kg/m3", 4, 2, "lb/ft3", 2, 4, kPoundKg / (kFootM * kFootM * kFootM)},
    {"umPercent", "%", 2, 0, "%", 2, 0, 0.0},
    {"umSound", "dB(A)", 3, 0, "dB(A)", 3, 0, 0.0},
    {"umPercent2", "%", 2, 2, "%", 2, 2, 0.0},
    {"umPercent1", "%", 2, 1, "%", 2, 1, 0.0},
    {"umPressDrop", "kPa", 3, 2, "psi", 3, 3, kPoundKg * kGravity / (kInchM * kInchM) / 1000},
    {"umPressDrop0", "kPa", 3, 0, "psi", 3, 2, kPoundKg * kGravity / (kInchM * kInchM) / 1000},
    {"umLiqFlow", "l/h", 6, 0, "gph", 6, 1, kGallonDm3},
    {"umHours", "h", 2, 2, "h", 2, 2, 0.0},
    {"umViscosity", "mm2/s", 6, 2, "mm2/s", 4, 3, 0.0},              // centistokes in both systems
    {"umSpecHeatJ", "J/kg*C", 6, 2, "J/kg°C", 6, 2, 0.0},
    {"umHtc", "Watt/m2°C", 6, 4, "Watt/m2°C", 6, 4, 0.0},
};

// Decimals a user may type beyond those a field shows.
constexpr int kExtraTypedDecimals = 3;

bool s_imperial = false;
QString s_decSep = QStringLiteral(",");

bool inTable(int index)
{
    return index >= 0 && index <= kLastUnit;
}

} // namespace

const UnitDef &unitDef(int index)
{
    return kUnits[inTable(index) ? index : 0];
}

QString szDisplayMask(int intDigits, int decimals)
{
    QString m(qMax(0, intDigits), QLatin1Char('#'));
    if (decimals > 0)
        m += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return m;
}

QString szInputMask(int intDigits, int decimals, const QString &decSep)
{
    QString m(qMax(0, intDigits), QLatin1Char('#'));
    if (decimals > 0)
        m += decSep + QString(decimals, QLatin1Char('#'));
    return m;
}

void vSetUnit(int index, const QString &unitText, int intDigits, int decimals, const QString &decSep)
{
    if (!inTable(index))
        return;
    StUnit &u = gaUnits[index];
    u.szUm = unitText;
    u.szFmt = szDisplayMask(intDigits, decimals);
    u.szTag = szInputMask(intDigits, decimals, decSep);
    u.iLen = int(u.szFmt.size());
}

void vBuildUnitTable(int unitSys, const QString &decSep)
{
    s_imperial = unitSys != 0;
    s_decSep = decSep;
    gaUnits = {};
    for (int i = 0; i <= kLastUnit; ++i) {
        const UnitDef &d = kUnits[i];
        if (s_imperial)
            vSetUnit(i, QString::fromUtf8(d.imperialText), d.imperialInt, d.imperialDec, decSep);
        else
            vSetUnit(i, QString::fromUtf8(d.metricText), d.metricInt, d.metricDec, decSep);
    }
}

bool bImperialInForce()
{
    return s_imperial;
}

QString szDecSepInForce()
{
    return s_decSep;
}

double flUnitOutIn(double value, int index, bool imperial)
{
    if (!imperial)
        return value;
    if (!inTable(index))
        return 0.0;
    if (index == umTemp)
        return value * 9.0 / 5.0 + 32.0;
    const double f = kUnits[index].factor;
    return f == 0.0 ? value : value / f;
}

QVariant varUnitInFrom(double number, int index, bool imperial)
{
    if (!imperial)
        return number;
    if (!inTable(index))
        return {};
    if (index == umTemp)
        return (number - 32.0) * 5.0 / 9.0;
    const double f = kUnits[index].factor;
    return f == 0.0 ? number : number * f;
}

double flUnitOut(double value, int index)
{
    return flUnitOutIn(value, index, s_imperial);
}

QString szFmtMask(double value, const QString &mask, const QString &decSep)
{
    if (!std::isfinite(value))
        return {};
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(mask.size() - dot - 1);
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(std::fabs(value) * scale); // halves away from zero
    QString digits;
    if (std::isfinite(scaled) && scaled < 1e15) {
        digits = QString::number(scaled, 'f', 0);
        if (digits.size() <= decimals)
            digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    } else {
        digits = QString::number(std::fabs(value), 'f', decimals);
        digits.remove(QLatin1Char('.'));
    }
    QString intPart = digits.left(digits.size() - decimals);
    const QString decPart = digits.right(decimals);
    // No leading zero: the integer part of a value below 1 shows nothing,
    // unless nothing else would show (a whole-number mask shows 0 as "0").
    while (!intPart.isEmpty() && intPart.at(0) == QLatin1Char('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty() && decimals == 0)
        intPart = QStringLiteral("0");
    const bool roundsToZero = scaled == 0.0;
    QString out = (value < 0 && !roundsToZero) ? QStringLiteral("-") : QString();
    out += intPart;
    if (decimals > 0)
        out += decSep + decPart;
    return out;
}

QString szUnitText(int index)
{
    return gaUnits.at(std::size_t(index)).szUm.trimmed();
}

QString szFmtUnit(double value, int index)
{
    const double v = flUnitOut(value, index);
    if (v == 0.0)
        return QStringLiteral("0");
    if (!inTable(index)) // no mask: the number in its general form
        return QString::number(v, 'g', 15).replace(QLatin1Char('.'), s_decSep);
    return szFmtMask(v, gaUnits[index].szFmt, s_decSep);
}

QString szFmtUnitOrText(const QString &metricText, double value, int index)
{
    if (s_imperial)
        return szFmtUnit(value, index);
    return metricText.trimmed().replace(QLatin1Char('.'), s_decSep);
}

QString szEnergyUnitText()
{
    return s_imperial ? QStringLiteral("kBtu") : QStringLiteral("kWh");
}

QString szFmtUnitI(int value, int index)
{
    return szFmtUnit(double(value), index);
}

double flUnitOutDt(double kelvin)
{
    return s_imperial ? kelvin * 9.0 / 5.0 : kelvin;
}

QVariant varUnitInDt(const QString &text)
{
    const double number = flVar(text);
    return s_imperial ? number * 5.0 / 9.0 : number;
}

QString szFmtUnitDt(double kelvin)
{
    const double v = flUnitOutDt(kelvin);
    if (v == 0.0)
        return QStringLiteral("0");
    return szFmtMask(v, gaUnits[umTemp].szFmt, s_decSep);
}

void vSetUmLbl(QLabel *label, int index)
{
    if (!label || !inTable(index))
        return;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(QLatin1Char('[') + gaUnits[index].szUm.trimmed() + QLatin1Char(']'));
}

int iFieldIntDigits(int index, bool imperial)
{
    if (!inTable(index))
        return 0;
    const UnitDef &d = kUnits[index];
    // The largest value a metric field holds, in the unit shown.
    const double largest = std::pow(10.0, d.metricInt) - std::pow(10.0, -d.metricDec);
    double shown = std::fabs(flUnitOutIn(largest, index, imperial));
    if (index == umTemp)
        shown = std::max(shown, std::fabs(flUnitOutIn(-largest, index, imperial)));
    int digits = 1;
    for (double v = std::floor(shown); v >= 10.0; v /= 10.0)
        ++digits;
    // One digit more, so that a value above the range is typed whole and gets
    // the field's range message instead of losing its last digit.
    return std::max(imperial ? d.imperialInt : d.metricInt, digits + 1);
}

void vSetUmTxt(TextBox *box, int index)
{
    if (!box || !inTable(index))
        return;
    const UnitDef &d = kUnits[index];
    const int decimals = s_imperial ? d.imperialDec : d.metricDec;
    const int intDigits = iFieldIntDigits(index, s_imperial);
    box->setTag(szInputMask(intDigits, decimals, s_decSep));
    // A sign, the integer digits, the separator and the decimals, and room
    // for a few decimals more: a value typed more precisely than the field
    // shows is rounded by the field, never cut while it is typed.
    box->setMaxLen(1 + intDigits + 1 + decimals + kExtraTypedDecimals);
}

void vSetUmLblTxt(QLabel *label, int index, TextBox *box)
{
    vSetUmLbl(label, index);
    vSetUmTxt(box, index);
}
// --- the settings globals ---

void vSetUnit(int index, const QString &unitText, int intDigits, int decimals)
{
    vSetUnit(index, unitText, intDigits, decimals, gszDecSep);
}

void vBuildUnitTable()
{
    vBuildUnitTable(giUnitSys, gszDecSep);
}

QVariant varUnitIn(const QString &text, int index)
{
    return varUnitInFrom(flVar(text), index, s_imperial);
}
