#pragma once
// Units of measure. Values are held and computed in metric units; fields,
// labels, grids and printed sheets show and take them in the unit system in
// force at start-up, by a unit index 0..32 (UnitIndex). The table gaUnits
// gives per index the unit text, the display mask ("###.0"), the input mask
// for a text box's Tag ("###,#" with the decimal separator) and the mask's
// length. vBuildUnitTable fills it once at start-up; from then on the
// conversions use that unit system and the display uses that separator, even
// when the settings change later (they take effect at the next start).

#include <QString>
#include <QVariant>

#include <array>

class QLabel;
class TextBox;

enum UnitIndex {
    umTemp = 0,
    umMass = 1,
    umLength = 2,
    umThick = 3,
    umLengthM = 4,
    umLength0 = 5,
    umSpeed = 6,
    umCapacity = 7,
    umSpecHeat = 8,
    umLatHeat = 9,
    umRespHeat = 10,
    umConduct = 11,
    umDensity = 12,
    umArea = 13,
    umAirFlow = 14,
    umAirFlow0 = 15,
    umVolumeDm3 = 16,
    umVolume = 17,
    umLightPow = 18,
    umPower = 19,
    umPowerKw = 20,
    umSpecWeight = 21,
    umPercent = 22,
    umSound = 23,
    umPercent2 = 24,
    umPercent1 = 25,
    umPressDrop = 26,
    umPressDrop0 = 27,
    umLiqFlow = 28,
    umHours = 29,
    umViscosity = 30,
    umSpecHeatJ = 31,
    umHtc = 32,
};

constexpr int kLastUnit = 32;   // highest unit index
constexpr int kUnitRows = 34;   // rows 0..33; row 33 stays empty

struct StUnit
{
    QString szUm;   // unit text
    QString szFmt;  // display mask, "." standing for the decimal separator
    QString szTag;  // input mask with the decimal separator in use
    int iLen = 0;   // characters of szFmt
};

extern std::array<StUnit, kUnitRows> gaUnits;

// One unit as the program knows it in both systems. factor 0 means the value
// is the same in both systems; index 0 (temperature) converts °C <-> °F.
struct UnitDef
{
    const char *name;
    const char *metricText;
    int metricInt, metricDec;
    const char *imperialText;
    int imperialInt, imperialDec;
    double factor; // metric value = imperial value * factor
};
const UnitDef &unitDef(int index); // index 0..32

// Fills row `index` of gaUnits (no effect outside 0..32); the input mask
// takes the given decimal separator, or gszDecSep.
void vSetUnit(int index, const QString &unitText, int intDigits, int decimals, const QString &decSep);
void vSetUnit(int index, const QString &unitText, int intDigits, int decimals);

// Builds the whole table for a unit system (0 metric, any other imperial)
// and a decimal separator, and makes them the ones in force.
void vBuildUnitTable(int unitSys, const QString &decSep);
// The same for the settings globals giUnitSys and gszDecSep: the start-up
// calls it once, after it has set both.
void vBuildUnitTable();

bool bImperialInForce();
QString szDecSepInForce();

// Metric value -> value in the unit system in force. Outside 0..32 the
// imperial system gives 0 (the metric system gives the value).
double flUnitOut(double value, int index);
// Typed text -> metric value. An index outside 0..32 in the imperial system
// gives an empty value (read as 0 by flVar).
QVariant varUnitIn(const QString &text, int index);
// Metric value -> display text: "0" for exactly 0, otherwise the display
// mask of the unit with the decimal separator in force.
QString szFmtUnit(double value, int index);
// The trimmed unit text of a unit index, as the print sheets show it.
QString szUnitText(int index);
QString szFmtUnitI(int value, int index);
// The unit of an energy over hours of a power of umPowerKw: "kWh", or
// "kBtu" (thousands of Btu) in the imperial system. A kWh is to a kBtu as a
// kW to a kBtu/h, so umPowerKw converts and formats the value.
QString szEnergyUnitText();

// Temperature differences: kelvin in the metric system, degrees F in the
// imperial one (a kelvin is 9/5 of a degree F; no 32 offset). They are shown
// with the temperature unit's text and mask (index 0).
double flUnitOutDt(double kelvin);
QVariant varUnitInDt(const QString &text);
QString szFmtUnitDt(double kelvin);

// A value the catalogue keeps as a text in its metric unit (a fin pitch
// "4.5"): that text with the decimal separator in force in the metric
// system, the value converted and formatted in the imperial one.
QString szFmtUnitOrText(const QString &metricText, double value, int index);

// Label caption "[unit]" right-aligned; text box Tag and maximum length.
// Indexes above 32 leave the controls as they are. A field is wide enough
// for every value a metric field of the unit holds, in the unit in force,
// and for one integer digit more (a value above a field's range is typed
// whole and refused by the field's check, never cut): the Tag has those
// integer digits and the unit's decimals, the maximum length adds a sign,
// the separator and a few decimals beyond the unit's (a value typed more
// precisely than the field shows is rounded, never cut).
void vSetUmLbl(QLabel *label, int index);
void vSetUmLblTxt(QLabel *label, int index, TextBox *box);
void vSetUmTxt(TextBox *box, int index);

// --- pure helpers, also used by the tests ---

// Conversion in a given system (imperial = true).
double flUnitOutIn(double value, int index, bool imperial);
QVariant varUnitInFrom(double number, int index, bool imperial);
// A value formatted with a display mask: every integer digit, no leading
// zero, the mask's decimals (halves rounded away from zero), no grouping,
// a leading "-" for a negative value that does not round to zero. A value
// that a whole-number mask rounds to zero shows "0", never nothing; a
// value that is not finite gives an empty text.
QString szFmtMask(double value, const QString &mask, const QString &decSep);
// Display mask and input mask of intDigits "#" and decimals.
QString szDisplayMask(int intDigits, int decimals);
QString szInputMask(int intDigits, int decimals, const QString &decSep);
// Integer digits of a field of the unit in a given system (see vSetUmTxt).
int iFieldIntDigits(int index, bool imperial);
