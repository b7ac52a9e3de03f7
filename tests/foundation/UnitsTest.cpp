// Units table, conversions and display masks, in both unit systems and with
// both decimal separators.
#include "foundation/Units.h"

#include "foundation/KeyFilter.h"
#include "platform/TextBox.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

namespace {

struct UnitSystemGuard
{
    UnitSystemGuard(int sys, const char *sep) { vBuildUnitTable(sys, QString::fromUtf8(sep)); }
    ~UnitSystemGuard() { vBuildUnitTable(0, QStringLiteral(",")); }
};

} // namespace

TEST(UnitTable, RowsFollowTheUnitSystemAndSeparator)
{
    {
        UnitSystemGuard g(0, ",");
        EXPECT_EQ(gaUnits[umTemp].szUm, QString::fromUtf8("°C"));
        EXPECT_EQ(gaUnits[umTemp].szFmt, "###.0");
        EXPECT_EQ(gaUnits[umTemp].szTag, "###,#");
        EXPECT_EQ(gaUnits[umTemp].iLen, 5);
        EXPECT_EQ(gaUnits[umMass].szFmt, "#######.000");
        EXPECT_EQ(gaUnits[umMass].iLen, 11);
        EXPECT_EQ(gaUnits[umThick].szTag, "####");
        EXPECT_EQ(gaUnits[umThick].iLen, 4);
        EXPECT_EQ(gaUnits[umHtc].iLen, 11);
        EXPECT_TRUE(gaUnits[33].szUm.isEmpty());
        EXPECT_TRUE(gaUnits[33].szFmt.isEmpty());
    }
    {
        UnitSystemGuard g(1, ".");
        EXPECT_EQ(gaUnits[umTemp].szUm, QString::fromUtf8("°F"));
        EXPECT_EQ(gaUnits[umTemp].szTag, "###.#");
        EXPECT_EQ(gaUnits[umMass].szFmt, "####.000");
        EXPECT_EQ(gaUnits[umDensity].iLen, 12); // four decimals carry the metric precision
        EXPECT_EQ(gaUnits[umLength].szUm, "ft");
        EXPECT_EQ(gaUnits[umLengthM].szUm, "m");
        EXPECT_EQ(gaUnits[umPressDrop0].szFmt, "###.00");
        // Inches with three decimals: a fin pitch of 4.5 mm reads .177.
        EXPECT_EQ(gaUnits[umThick].szFmt, "####.000");
        EXPECT_EQ(szFmtUnit(4.5, umThick), ".177");
    }
    // Any value other than 0 is the imperial system.
    {
        UnitSystemGuard g(7, ",");
        EXPECT_TRUE(bImperialInForce());
        EXPECT_EQ(gaUnits[umLength].szUm, "ft");
    }
}

// Every mask length equals the characters of its display mask, and every
// imperial unit with a factor converts there and back unchanged.
TEST(UnitTable, EveryRowIsConsistent)
{
    for (int sys : {0, 1}) {
        UnitSystemGuard g(sys, ",");
        for (int i = 0; i <= kLastUnit; ++i) {
            const StUnit &u = gaUnits[i];
            EXPECT_FALSE(u.szUm.isEmpty()) << i;
            EXPECT_EQ(u.iLen, u.szFmt.size()) << i;
            QString tag = u.szTag;
            EXPECT_EQ(tag.replace(QLatin1Char(','), QLatin1Char('.')).replace(QLatin1Char('#'), QLatin1Char('0')),
                      QString(u.szFmt).replace(QLatin1Char('#'), QLatin1Char('0')))
                << i;
        }
    }
    for (int i = 0; i <= kLastUnit; ++i) {
        const double metric = 12.345;
        const double shown = flUnitOutIn(metric, i, true);
        EXPECT_NEAR(varUnitInFrom(shown, i, true).toDouble(), metric, 1e-9) << i;
    }
}

TEST(UnitConversion, ImperialFactorsAndFormulas)
{
    struct Case
    {
        int index;
        double metric;
        double imperial;
    };
    const Case cases[] = {
        {umTemp, 0.0, 32.0},
        {umTemp, -40.0, -40.0},
        {umTemp, 100.0, 212.0},
        {umLength, 3.048, 10.0},     // m <-> ft
        {umLengthM, 12.0, 12.0},     // air throw stays in metres
        {umLength0, 0.3048, 1.0},
        {umThick, 25.4, 1.0},
        {umMass, 0.45359237, 1.0},
        {umPower, 293.07107017222, 1000.0}, // W -> Btu/h
        {umPowerKw, 2.9307107017222, 10.0}, // kW -> 1000 Btu/h
        {umSpecWeight, 160.18463373960, 10.0},
        {umPressDrop, 6.8947572931684, 1.0}, // kPa -> psi
        {umPressDrop0, 68.947572931684, 10.0},
        {umVolumeDm3, 3.785411784, 1.0}, // dm3 -> US gallon
        {umLightPow, 31.545907450630, 10.0},
        {umViscosity, 5.0, 5.0},
        {umPercent, 50.0, 50.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(flUnitOutIn(c.metric, c.index, true), c.imperial, 1e-9) << c.index;
        EXPECT_NEAR(varUnitInFrom(c.imperial, c.index, true).toDouble(), c.metric, 1e-9) << c.index;
        // The metric system never converts.
        EXPECT_EQ(flUnitOutIn(c.metric, c.index, false), c.metric);
        EXPECT_EQ(varUnitInFrom(c.metric, c.index, false).toDouble(), c.metric);
    }
    // Outside the table: 0 out and an empty value in, in the imperial system
    // only.
    EXPECT_EQ(flUnitOutIn(5.0, 40, true), 0.0);
    EXPECT_FALSE(varUnitInFrom(10.0, 40, true).isValid());
    EXPECT_EQ(flUnitOutIn(5.0, 40, false), 5.0);
    EXPECT_EQ(varUnitInFrom(5.0, 40, false).toDouble(), 5.0);
    EXPECT_EQ(flUnitOutIn(5.0, -1, true), 0.0);
}

TEST(UnitFormat, MaskRules)
{
    struct Case
    {
        double value;
        const char *mask;
        const char *sep;
        const char *expected;
    };
    const Case cases[] = {
        {0.5, "###.000", ",", ",500"},       // no leading zero
        {0.04, "##.0", ",", ",0"},           // not exactly 0, rounds to ,0
        {0.3, "####", ",", "0"},             // rounds to a whole 0: shown, never nothing
        {0.0, "##", ",", "0"},
        {0.0, "#0", ",", "0"},
        {1234.5, "###.0", ",", "1234,5"},    // more integer digits than "#"
        {1234.5, "###.0", ".", "1234.5"},
        {-12.25, "###.0", ",", "-12,3"},     // halves away from zero
        {12.25, "###.0", ".", "12.3"},
        {2.5, "####", ".", "3"},
        {-0.3, "####", ",", "0"},            // no minus sign before 0
        {-0.04, "##.0", ",", ",0"},
        {-0.5, "###.00", ".", "-.50"},
        {1e6, "####", ",", "1000000"},       // no grouping
        {12.0, "#######.000", ",", "12,000"},
        {99.996, "##.00", ",", "100,00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(szFmtMask(c.value, QString::fromUtf8(c.mask), QString::fromUtf8(c.sep)), QString::fromUtf8(c.expected))
            << c.value << " " << c.mask;
    EXPECT_EQ(szFmtMask(std::nan(""), "###.0", ","), "");
    EXPECT_EQ(szFmtMask(HUGE_VAL, "###.0", ","), "");
}

TEST(UnitFormat, FmtUnitInBothSystems)
{
    {
        UnitSystemGuard g(0, ",");
        for (int i = 0; i <= kLastUnit; ++i)
            EXPECT_EQ(szFmtUnit(0.0, i), "0") << i;
        EXPECT_EQ(szFmtUnit(0.5, umLength), ",500");
        EXPECT_EQ(szFmtUnit(0.04, umPercent1), ",0");
        EXPECT_EQ(szFmtUnit(0.3, umThick), "0"); // shown, never nothing
        EXPECT_EQ(szFmtUnit(1234.5, umTemp), "1234,5");
        EXPECT_EQ(szFmtUnit(-18.0, umTemp), "-18,0");
        EXPECT_EQ(szFmtUnitI(25, umPercent), "25");
        EXPECT_EQ(szFmtUnit(12.5, 40), "12,5"); // no mask: general form
    }
    {
        UnitSystemGuard g(1, ",");
        EXPECT_EQ(szFmtUnit(0.0, umTemp), "32,0"); // 0 °C is not 0 °F
        EXPECT_EQ(szFmtUnit(0.0, umLength), "0");
        EXPECT_EQ(szFmtUnit(3.048, umLength), "10,000");
        EXPECT_EQ(szFmtUnit(12.0, umLengthM), "12,0");
        EXPECT_EQ(szFmtUnit(10.0, umPowerKw), "34,121");
        EXPECT_EQ(szFmtUnit(5.0, 40), "0"); // outside the table converts to 0
    }
    {
        UnitSystemGuard g(1, ".");
        EXPECT_EQ(szFmtUnit(-40.0, umTemp), "-40.0");
        EXPECT_EQ(szFmtUnit(100.0, umPressDrop), "14.504");
    }
}

TEST(UnitControls, LabelAndTextBox)
{
    UnitSystemGuard g(0, ",");
    QLabel label(QStringLiteral("before"));
    TextBox box;
    vSetUmLblTxt(&label, umTemp, &box);
    EXPECT_EQ(label.text(), QString::fromUtf8("[°C]"));
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);
    // Room for -999,9, one integer digit more and three decimals more.
    EXPECT_EQ(box.tag(), "####,#");
    EXPECT_EQ(box.maxLen(), 10);

    QLabel other(QStringLiteral("as it was"));
    TextBox untouched;
    untouched.setTag(QStringLiteral("x"));
    vSetUmLbl(&other, 33);
    vSetUmLblTxt(&other, 40, &untouched);
    EXPECT_EQ(other.text(), "as it was");
    EXPECT_EQ(untouched.tag(), "x");
    EXPECT_EQ(untouched.maxLen(), 0);

    // A sign, four integer digits, the separator, two decimals and three
    // more a user may type (rounded by the field, never cut).
    vSetUmTxt(&box, umPressDrop);
    EXPECT_EQ(box.tag(), "####,##");
    EXPECT_EQ(box.maxLen(), 11);
}

namespace {

// Types a text key by key into a box as the keystroke filter lets it.
QString typed(const TextBox &box, const QString &keys)
{
    QString text;
    for (QChar ch : keys) {
        const int k = filterKey(KeyContext{box.tag(), text, int(text.size()), 0, box.maxLen(), szDecSepInForce()},
                                ch.unicode());
        if (k != 0)
            text += QChar(k);
    }
    return text;
}

} // namespace

// A field holds every value a metric field of its unit holds, in the unit
// shown, whole: the largest and the most negative such value typed in the
// display form keep every digit, in both systems and with both separators.
// One digit more fits too, so a value above a check's range reaches the
// check (and its message) instead of losing a digit.
TEST(UnitControls, FieldHoldsEveryValueOfItsUnit)
{
    for (int sys : {0, 1}) {
        for (const char *sep : {",", "."}) {
            UnitSystemGuard g(sys, sep);
            for (int i = 0; i <= kLastUnit; ++i) {
                TextBox box;
                vSetUmTxt(&box, i);
                const UnitDef &d = unitDef(i);
                const double largest = std::pow(10.0, d.metricInt) - std::pow(10.0, -d.metricDec);
                for (double metric : {largest, -largest}) {
                    // The display form, with a "0" before a bare separator.
                    QString text = szFmtUnit(metric, i);
                    if (text.startsWith(QString::fromUtf8(sep)))
                        text.prepend(QLatin1Char('0'));
                    EXPECT_EQ(typed(box, text), text) << "unit " << i << " system " << sys;
                }
                const QString above = QString(iFieldIntDigits(i, sys != 0), QLatin1Char('9'));
                EXPECT_EQ(typed(box, above), above) << "unit " << i << " system " << sys;
            }
        }
    }
}

// A fin pitch kept by the catalogue as "4.5" mm: the text with the
// separator in force in metric units, .177 in in imperial ones.
TEST(UnitFormat, CatalogueTextInEitherSystem)
{
    struct Case { int sys; const char *sep; const char *shown; };
    const Case cases[] = {{0, ",", "4,5"}, {0, ".", "4.5"}, {1, ",", ",177"}, {1, ".", ".177"}};
    for (const Case &c : cases) {
        UnitSystemGuard g(c.sys, c.sep);
        EXPECT_EQ(szFmtUnitOrText(QStringLiteral(" 4.5"), 4.5, umThick), QString::fromUtf8(c.shown)) << c.sys << c.sep;
    }
}

// The examples of the issue, typed into their fields: room length 1000 m,
// a daily load of 22046 lb, a capacity of 17060 kBtu/h, 100 % humidity.
TEST(UnitControls, LongValuesAreTypedWhole)
{
    struct Case { int sys; int unit; const char *text; };
    const Case cases[] = {
        {0, umLength, "1000"},    {1, umLength, "3280,8"}, {1, umMass, "22046"},
        {1, umMass, "18559,644"}, {1, umPowerKw, "17060"}, {0, umPowerKw, "17060"},
        {0, umPercent, "100"},    {1, umTemp, "-1767,8"},  {1, umThick, "0,177"},
    };
    for (const Case &c : cases) {
        UnitSystemGuard g(c.sys, ",");
        TextBox box;
        vSetUmTxt(&box, c.unit);
        EXPECT_EQ(typed(box, QString::fromUtf8(c.text)), QString::fromUtf8(c.text)) << c.unit << " " << c.text;
    }
}

// The whole table as the windows see it: unit text and display mask in both
// systems, and what one imperial unit is in the metric unit, derived here
// from the definitions of the units (not from the table): the international
// foot, inch and pound, the International Table Btu and kcal, standard
// gravity, the degree F of 5/9 K, the US gallon of 231 cubic inches. Rows
// 16, 18, 19, 20, 21, 26, 27 and 30 carry the imperial unit their factor
// names.
TEST(UnitTable, EveryRowTextMaskAndFactor)
{
    const double ft = 0.3048;        // m
    const double in = 0.0254;        // m
    const double lb = 0.45359237;    // kg
    const double btu = 1055.05585262; // J
    const double kcal = 4186.8;      // J
    const double gn = 9.80665;       // m/s2
    const double degF = 5.0 / 9.0;   // K
    const double hour = 3600;        // s
    const double gallon = 231 * in * in * in; // m3
    const double btuPerHour = btu / hour; // W
    struct Row
    {
        int index;
        const char *metricText;
        const char *metricMask;
        const char *imperialText;
        const char *imperialMask;
        double imperialInMetric; // one imperial unit in the metric unit; 0: not converted
    };
    const Row rows[] = {
        {0, "°C", "###.0", "°F", "###.0", 0},
        {1, "kg", "#######.000", "lg", "####.000", lb},
        {2, "m", "###.000", "ft", "###.000", ft},
        {3, "mm", "####", "in", "####.000", in * 1000},
        {4, "m", "####.0", "m", "####.0", 0},
        {5, "m", "####", "ft", "####", ft},
        {6, "m/sec", "#####.000", "ft/sec", "####.000", ft},
        {7, "kcal", "####.000", "Btu/h", "####.000", btu / kcal},
        {8, "kJ/kg°C", "#####.00", "Btu/lb/°F", "###.000", btu / (lb * degF) / 1000},
        {9, "kJ/kg", "###.00", "Btu/lb", "###.000", btu / lb / 1000},
        {10, "Watt*24h/kg", "###.00", "Btu*24h/lb", "###.00", btuPerHour / lb},
        {11, "Watt/m°C", "#####.000", "Btu*ft/h*ft2*°F", "#####.0000", btuPerHour * ft / (ft * ft * degF)},
        {12, "kg/m3", "####.00", "lb/ft3", "#######.0000", lb / (ft * ft * ft)},
        {13, "m2", "####.00", "ft2", "####.00", ft * ft},
        {14, "m3/h", "####.00", "ft3/h", "####.00", ft * ft * ft},
        {15, "m3/h", "####", "ft3/h", "####", ft * ft * ft},
        {16, "dm3", "####.00", "gal", "####.000", gallon * 1000},
        {17, "m3", "####.000", "ft3", "####.000", ft * ft * ft},
        {18, "Watt/m2", "###.0", "Btu/h*ft2", "###.00", btuPerHour / (ft * ft)},
        {19, "Watt", "#######", "Btu/h", "#######", btuPerHour},
        {20, "kW", "######.000", "kBtu/h", "####.000", 1000 * btuPerHour / 1000}, // 1000 Btu/h in kW
        {21, "kg/m3", "####.00", "lb/ft3", "##.0000", lb / (ft * ft * ft)},
        {22, "%", "##", "%", "##", 0},
        {23, "dB(A)", "###", "dB(A)", "###", 0},
        {24, "%", "##.00", "%", "##.00", 0},
        {25, "%", "##.0", "%", "##.0", 0},
        {26, "kPa", "###.00", "psi", "###.000", lb * gn / (in * in) / 1000},
        {27, "kPa", "###", "psi", "###.00", lb * gn / (in * in) / 1000},
        {28, "l/h", "######", "gph", "######.0", gallon * 1000},
        {29, "h", "##.00", "h", "##.00", 0},
        {30, "mm2/s", "######.00", "mm2/s", "####.000", 0},
        {31, "J/kg*C", "######.00", "J/kg°C", "######.00", 0},
        {32, "Watt/m2°C", "######.0000", "Watt/m2°C", "######.0000", 0},
    };
    ASSERT_EQ(std::size(rows), size_t(kLastUnit + 1));
    for (const Row &r : rows) {
        {
            UnitSystemGuard g(0, ",");
            EXPECT_EQ(gaUnits[r.index].szUm, QString::fromUtf8(r.metricText)) << r.index;
            EXPECT_EQ(gaUnits[r.index].szFmt, QString::fromUtf8(r.metricMask)) << r.index;
        }
        UnitSystemGuard g(1, ",");
        EXPECT_EQ(gaUnits[r.index].szUm, QString::fromUtf8(r.imperialText)) << r.index;
        EXPECT_EQ(gaUnits[r.index].szFmt, QString::fromUtf8(r.imperialMask)) << r.index;
        if (r.index == umTemp)
            continue; // by its formula, above
        const double metric = r.imperialInMetric == 0 ? 1 : r.imperialInMetric;
        EXPECT_NEAR(flUnitOut(metric, r.index), 1.0, 1e-13) << r.index;
        EXPECT_NEAR(varUnitInFrom(1.0, r.index, true).toDouble(), metric, 1e-13 * metric) << r.index;
    }
    // The heats as published: 1 Btu/lb·°F = 4.1868 kJ/kg·K, 1 Btu/lb =
    // 2.326 kJ/kg, 1 Btu/h per lb = 0.6461111 W/kg.
    UnitSystemGuard g(1, ",");
    EXPECT_NEAR(varUnitInFrom(1.0, umSpecHeat, true).toDouble(), 4.1868, 1e-12);
    EXPECT_NEAR(varUnitInFrom(1.0, umLatHeat, true).toDouble(), 2.326, 1e-12);
    EXPECT_NEAR(varUnitInFrom(3.6, umRespHeat, true).toDouble(), 2.326, 1e-12);
}

// An imperial unit carries the precision of its metric form: one step of
// its last decimal, expressed in the metric unit, is no larger than one
// step of the metric unit's last decimal. The values of the issue read as
// a user needs them: PUR's 0.022 W/m°C, 10 W/m2 of lighting, the 70 kPa
// the brine and dry-cooler windows propose.
TEST(UnitTable, ImperialShowsTheMetricPrecision)
{
    for (int i = 0; i <= kLastUnit; ++i) {
        const UnitDef &d = unitDef(i);
        // The size of one metric unit in imperial units (5/9 for degrees).
        const double metricPerImperial = i == umTemp ? 5.0 / 9.0 : (d.factor == 0 ? 1.0 : d.factor);
        const double imperialStep = std::pow(10.0, -d.imperialDec) * metricPerImperial;
        EXPECT_LE(imperialStep, std::pow(10.0, -d.metricDec) * (1 + 1e-9)) << d.name;
    }
    UnitSystemGuard g(1, ".");
    EXPECT_EQ(szFmtUnit(0.022, umConduct), ".0127");
    EXPECT_EQ(szFmtUnit(10, umLightPow), "3.17");
    EXPECT_EQ(szFmtUnit(70, umPressDrop), "10.153");
    EXPECT_EQ(szFmtUnit(100, umThick), "3.937");
}
