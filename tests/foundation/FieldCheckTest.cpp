// Required-field check, the field table, range and value texts, and the
// units read from typed text, with "," and "." as decimal separator.
#include "foundation/FieldChecks.h"
#include "foundation/FieldTable.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"

#include "platform/RecordingMessageSink.h"
#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Regional separators, the decimal separator in use and the unit system, as
// the start-up sets them.
class Settings
{
public:
    Settings(const char *dec, const char *thou, int unitSys)
        : m_regional(QString::fromUtf8(dec), QString::fromUtf8(thou))
        , m_dec(gszDecSep)
        , m_sys(giUnitSys)
    {
        gszDecSep = QString::fromUtf8(dec);
        giUnitSys = std::int16_t(unitSys);
        vBuildUnitTable();
    }
    ~Settings()
    {
        gszDecSep = m_dec;
        giUnitSys = m_sys;
        vBuildUnitTable(0, QStringLiteral(","));
    }

private:
    ScopedRegionalSettings m_regional;
    QString m_dec;
    std::int16_t m_sys;
};

} // namespace

TEST(RequiredField, EmptyZeroNegativeOrNoNumberIsMissing)
{
    Settings s(",", ".", 0);
    ScopedRecordingSink sink;
    struct Case
    {
        const char *text;
        bool missing;
    };
    const Case cases[] = {
        {"", true}, {"0", true}, {"-3", true}, {"abc", true}, {"0,0", true},
        {"0,5", false}, {"12", false}, {" 7 ", false},
    };
    for (const Case &c : cases) {
        sink.clear();
        EXPECT_EQ(iChkObbl(QString::fromUtf8(c.text), QStringLiteral("Conduttività")), c.missing) << c.text;
        EXPECT_EQ(sink.count(), c.missing ? 1 : 0) << c.text;
        if (c.missing) {
            EXPECT_EQ(sink.lastText(), QString::fromUtf8("Campo obbligatorio: Conduttività"));
            EXPECT_EQ(sink.messages().last().icon, MsgIcon::Critical);
        }
    }
}

// The message of a range: each side with the operator of its kind; in the
// imperial system the bounds in the field's unit, with its decimals
// (rounded towards the accepted side) and its text, where they differ from
// the metric numbers.
TEST(RangeText, BoundsInTheUnitsInForce)
{
    {
        Settings s(",", ".", 1);
        struct Case { FieldBounds bounds; int unit; const char *text; };
        const Case cases[] = {
            {boundsFrom(-40).upTo(10), umTemp, "-40 °F <= x <= 50 °F"},
            {boundsFrom(0.3048).upTo(3.048), umLength, "1 ft <= x <= 10 ft"},
            {boundsFrom(1.5).upTo(2.5), umPercent, "1,5 <= x <= 2,5"},           // the same in both systems
            {boundsAbove(0).below(600), umDensity, "0 < x < 37,4567 lb/ft3"},    // 37.456776 down to 4 decimals
            {boundsFrom(3.19).upTo(10.1), kUnitDt, "5,8 °F <= x <= 18,1 °F"},    // 5.742 up, 18.18 down, 1 decimal
            {boundsFrom(-45.1).upTo(14.81), umTemp, "-49,1 °F <= x <= 58,6 °F"}, // -49.18 up, 58.658 down
            {boundsAbove(0), umPowerKw, "0 < x"},                                // 0 is 0 in every unit but degrees
            {boundsAbove(0), umTemp, "32 °F < x"},
            {boundsUnder(0), umTemp, "32 °F > x"},                               // the bound named first
            {boundsFrom(0).upTo(6096), umLength0, "0 <= x <= 20000 ft"},
            {boundsFrom(2).upTo(120), kUnitPlain, "2 <= x <= 120"},
        };
        for (const Case &c : cases)
            EXPECT_EQ(szBoundsText(c.bounds, QStringLiteral("x"), c.unit), QString::fromUtf8(c.text)) << c.text;
    }
    {
        Settings s(".", ",", 0);
        EXPECT_EQ(szBoundsText(boundsFrom(5).upTo(40), QString::fromUtf8("Capacità"), umPowerKw),
                  QString::fromUtf8("5 <= Capacità <= 40"));
        EXPECT_EQ(szBoundsText(boundsAbove(0.5).below(1234.25), QStringLiteral("x"), umTemp), "0.5 < x < 1234.25");
        EXPECT_EQ(szBoundsText(boundsFrom(1e20).upTo(2e-7), QStringLiteral("x"), umTemp), "1E+20 <= x <= 2E-07");
        EXPECT_EQ(szBoundsText(boundsAbove(66).upTo(99), QStringLiteral("x"), umPercent), "66 < x <= 99");
        EXPECT_EQ(szBoundsText(boundsFrom(0), QStringLiteral("x"), umPower), "0 <= x");
        EXPECT_EQ(szBoundsText(boundsBelow(0), QStringLiteral("x"), umTemp), "x < 0");
        EXPECT_EQ(szBoundsText(boundsFrom(3.19).upTo(10.1), QStringLiteral("x"), kUnitDt), "3.19 <= x <= 10.1");
    }
}

// The check applies the bounds its message shows: a bound typed in degrees
// F and converted back is inside a closed range and outside an open one; a
// value a shown digit beyond it is outside.
TEST(RangeText, TheCheckAppliesTheBoundsShown)
{
    struct Case { const char *what; int unitSys; double value; FieldBounds bounds; int unit; bool inside; };
    const auto typedF = [](double f) { return varUnitInFrom(f, umTemp, true).toDouble(); };
    const auto typedLbFt3 = [](double d) { return varUnitInFrom(d, umDensity, true).toDouble(); };
    const Case cases[] = {
        {"64.4 F", 1, typedF(64.4), boundsFrom(-35).upTo(18), umTemp, true}, // 18.000000000000004
        {"-31 F", 1, typedF(-31), boundsFrom(-35).upTo(18), umTemp, true},
        {"64.5 F", 1, typedF(64.5), boundsFrom(-35).upTo(18), umTemp, false},
        {"58.6 F", 1, typedF(58.6), boundsFrom(-45.1).upTo(14.81), umTemp, true},
        {"58.7 F", 1, typedF(58.7), boundsFrom(-45.1).upTo(14.81), umTemp, false},
        {"5.8 F difference", 1, 5.8 * 5 / 9, boundsFrom(3.19).upTo(10.1), kUnitDt, true},
        {"5.742 F difference", 1, 5.742 * 5 / 9, boundsFrom(3.19).upTo(10.1), kUnitDt, false}, // below 5.8 shown
        {"18.1 F difference", 1, 18.1 * 5 / 9, boundsFrom(3.19).upTo(10.1), kUnitDt, true},
        {"37.4567 lb/ft3", 1, typedLbFt3(37.4567), boundsAbove(0).below(600), umDensity, false}, // the open bound shown
        {"37.4566 lb/ft3", 1, typedLbFt3(37.4566), boundsAbove(0).below(600), umDensity, true},
        {"32 F", 1, typedF(32), boundsAbove(0), umTemp, false},
        {"32.1 F", 1, typedF(32.1), boundsAbove(0), umTemp, true},
        {"3.19 K", 0, 3.19, boundsFrom(3.19).upTo(10.1), kUnitDt, true},
        {"-35.0001 degC", 0, -35.0001, boundsFrom(-35).upTo(18), umTemp, false},
        {"600 kg/m3", 0, 600, boundsAbove(0).below(600), umDensity, false},
        {"599.99 kg/m3", 0, 599.99, boundsAbove(0).below(600), umDensity, true},
        {"0 in [0, 0]", 0, 0, boundsFrom(0).upTo(0), umPercent, true},
        {"not a number", 0, std::nan(""), FieldBounds{}, umPercent, false},
    };
    for (const Case &c : cases) {
        Settings s(".", ",", c.unitSys);
        EXPECT_EQ(bInBounds(c.value, c.bounds, c.unit), c.inside) << c.what;
    }
}

TEST(UnitsFromText, TypedTextToMetricAndBack)
{
    {
        Settings s(",", ".", 1);
        EXPECT_NEAR(varUnitIn(QString(), umTemp).toDouble(), -17.7777777778, 1e-9);
        EXPECT_NEAR(varUnitIn(QStringLiteral("10"), umLength).toDouble(), 3.048, 1e-12);
        EXPECT_NEAR(flUnitOut(3.048, umLength), 10.0, 1e-12);
        EXPECT_NEAR(varUnitIn(QStringLiteral("12,5"), umLengthM).toDouble(), 12.5, 1e-12);
        EXPECT_NEAR(flUnitOut(12.5, umLengthM), 12.5, 1e-12);
        EXPECT_NEAR(varUnitIn(QStringLiteral("50"), umTemp).toDouble(), 10.0, 1e-12);
        EXPECT_FALSE(varUnitIn(QStringLiteral("10"), 40).isValid());
        EXPECT_EQ(flUnitOut(10, 40), 0.0);
        // A typed value shown again comes back as typed, for every unit.
        for (int i = 0; i <= kLastUnit; ++i) {
            const QString typed = QStringLiteral("12,5");
            const double metric = varUnitIn(typed, i).toDouble();
            EXPECT_EQ(szFmtMask(flUnitOut(metric, i), QStringLiteral("##.0"), gszDecSep), typed) << i;
        }
    }
    {
        Settings s(".", ",", 0);
        EXPECT_EQ(varUnitIn(QString(), umTemp).toDouble(), 0.0);
        EXPECT_EQ(varUnitIn(QStringLiteral("1.5"), umTemp).toDouble(), 1.5);
        EXPECT_EQ(varUnitIn(QStringLiteral("abc"), umTemp).toDouble(), 0.0);
        EXPECT_EQ(varUnitIn(QStringLiteral("7"), 40).toDouble(), 7.0); // metric: never converted
        EXPECT_EQ(gaUnits[umTemp].szTag, "###.#");
    }
}

// The unit system is the one in force when the table was built: a change
// of the setting later takes effect at the next start.
TEST(UnitsFromText, SystemFixedAtStartUp)
{
    Settings s(",", ".", 0);
    giUnitSys = 1; // the settings window changed it
    EXPECT_EQ(flUnitOut(10.0, umTemp), 10.0);
    EXPECT_EQ(szFmtUnit(10.0, umTemp), "10,0");
    EXPECT_EQ(gaUnits[umTemp].szUm, QString::fromUtf8("°C"));
}

// A field table: the row in force, the value stored in its target, the
// range and then the rules in their order, and each check's message.
TEST(FieldTableTest, RowsStoreTheValueAndRefuseWithTheirMessages)
{
    Settings s(",", ".", 0);
    double value = 0;
    std::int16_t count = 0;
    bool flow = true;
    const FieldTable table({
        {1, kUnitPlain, {boundsFrom(0).upTo(10)}, false, &value,
         {{[](double v) { return v == 5; }, [](const QString &c) { return QStringLiteral("not 5: ") + c; }},
          {[](double v) { return v > 4; }, [](const QString &c) { return QStringLiteral("not over 4: ") + c; }}}},
        {2, kUnitCount, {boundsFrom(1).upTo(9)}, false, &count},
        {3, kUnitPlain, {boundsAbove(0)}, false, &value, {}, [&flow] { return flow; }},
        requiredRow({3, kUnitPlain, {}, false, &value, {}, [&flow] { return !flow; }}),
        {4, kUnitPlain, {}, false, &value, {}, {}, [] { return 42.0; }},
        {5, kUnitPlain, {}, false, &count},
    });
    struct Case
    {
        int index;
        const char *text;
        QString refusal;
    };
    const Case cases[] = {
        {1, "3", {}},
        {1, "5", QStringLiteral("not 5: C")},      // the first rule that refuses speaks
        {1, "6", QStringLiteral("not over 4: C")},
        {1, "-1", QStringLiteral("0 <= C <= 10")}, // the rules let it pass, the range does not
        {2, "9", {}},
        {2, "10", QStringLiteral("1 <= C <= 9")}, // the range the check applies
        {2, "0", QStringLiteral("1 <= C <= 9")},
        {3, "0", QStringLiteral("0 < C")},
    };
    for (const Case &c : cases) {
        const FieldRow *row = table.row(c.index);
        ASSERT_NE(row, nullptr) << c.index;
        EXPECT_EQ(FieldTable::read(*row, QString::fromUtf8(c.text), QStringLiteral("C")).refusal, c.refusal)
            << c.index << " " << c.text;
    }
    EXPECT_EQ(table.row(9), nullptr);

    // The second row of field 3 is in force while the first is not.
    flow = false;
    EXPECT_EQ(FieldTable::read(*table.row(3), QString(), QStringLiteral("C")).refusal, "Campo obbligatorio: C");
    // A computed field ignores its text.
    EXPECT_EQ(FieldTable::read(*table.row(4), QStringLiteral("7"), QString()).value, 42.0);
    EXPECT_EQ(value, 42.0);
    // A whole-number target takes the nearest, within its type.
    FieldTable::read(*table.row(5), QStringLiteral("2,6"), QString());
    EXPECT_EQ(count, 3);
    FieldTable::read(*table.row(5), QStringLiteral("99999"), QString());
    EXPECT_EQ(count, 32767);
}

// A field read only while it is shown: hidden, its row is not in force, and
// the next row of the field is, when it has one (a value the window then
// makes itself); otherwise the field is not read at all.
TEST(FieldTableTest, ARowOfAShownFieldIsNotInForceWhileItIsHidden)
{
    Settings s(",", ".", 0);
    double value = 0;
    const FieldTable table({
        shownRow({1, kUnitPlain, {boundsAbove(0)}, false, &value}),
        {1, kUnitPlain, {}, false, &value, {}, {}, [] { return 42.0; }},
        shownRow({2, kUnitPlain, {boundsAbove(0)}, false, &value}),
        {3, kUnitPlain, {boundsAbove(0)}, false, &value},
    });
    EXPECT_EQ(table.row(1, true), table.row(1));
    EXPECT_TRUE(table.row(1, true)->bWhileShown);
    ASSERT_NE(table.row(1, false), nullptr);
    EXPECT_FALSE(table.row(1, false)->bWhileShown);
    EXPECT_EQ(FieldTable::read(*table.row(1, false), QStringLiteral("-5"), QString()).value, 42.0);
    EXPECT_EQ(FieldTable::read(*table.row(1, true), QStringLiteral("-5"), QStringLiteral("C")).refusal, "0 < C");
    EXPECT_NE(table.row(2, true), nullptr);
    EXPECT_EQ(table.row(2, false), nullptr);
    // A row said nothing of is in force shown or hidden.
    EXPECT_EQ(table.row(3, false), table.row(3, true));
}

// What a field's text holds before a row reads it: an empty field is
// missing (or none, in an optional row) and never reads as 0; a text that is
// no number is refused with what it holds; a count takes no decimal, which
// is neither rounded nor joined to its digits, and says it wants a whole
// number.
TEST(FieldTableTest, EmptyTextsNonNumbersAndDecimalCounts)
{
    Settings s(",", ".", 0);
    double value = -1;
    std::int16_t count = -1;
    const FieldRow temp{0, umTemp, {}, true, &value};
    const FieldRow units{1, kUnitCount, {boundsFrom(1).upTo(14)}, true, &count};
    const FieldRow persons = optionalRow({2, kUnitCount, {boundsFrom(0).upTo(32767)}, false, &count});
    struct Case
    {
        const FieldRow *row;
        const char *text;
        QString refusal;
        bool read;
    };
    const QString missing = QStringLiteral("Campo obbligatorio: C");
    const QString whole = QStringLiteral("Numero intero richiesto: ");
    const Case cases[] = {
        {&temp, "", missing, false},
        {&temp, "  ", missing, false},
        {&temp, "abc", QStringLiteral("Valore non valido: \"abc\""), false},
        {&temp, "-", QStringLiteral("Valore non valido: \"-\""), false},
        {&temp, ",", QStringLiteral("Valore non valido: \",\""), false},
        {&temp, "0", {}, true},
        {&units, "1,5", whole + "1 <= C <= 14", false},
        {&units, "2,0", whole + "1 <= C <= 14", false},
        {&units, "2,", whole + "1 <= C <= 14", false},
        {&units, "", missing, false},
        {&units, "14", {}, true},
        {&units, "15", QStringLiteral("1 <= C <= 14"), true},
        {&persons, "", {}, false},
        {&persons, "1,5", whole + "0 <= C <= 32767", false},
        {&persons, "3", {}, true},
    };
    for (const Case &c : cases) {
        value = -1;
        count = -1;
        const FieldReading r = FieldTable::read(*c.row, QString::fromUtf8(c.text), QStringLiteral("C"));
        EXPECT_EQ(r.refusal, c.refusal) << c.row->index << " '" << c.text << "'";
        EXPECT_EQ(r.bRead, c.read) << c.row->index << " '" << c.text << "'";
        // A refused text stores nothing; an optional empty field stores 0.
        if (!c.read && !c.refusal.isEmpty()) {
            EXPECT_EQ(value, -1) << c.text;
            EXPECT_EQ(count, -1) << c.text;
        }
    }
    FieldTable::read(persons, QString(), QStringLiteral("C"));
    EXPECT_EQ(count, 0);
    // A count that reaches the check with a fraction says so too.
    EXPECT_EQ(FieldTable::refusal(units, 2.5, QStringLiteral("C")), whole + "1 <= C <= 14");
}

// A missing entry is named by its caption as the window shows it: without
// the "&" of an access key ("&&" is an ampersand) or a closing colon.
TEST(RequiredField, NamesTheField)
{
    const struct
    {
        const char *caption;
        const char *message;
    } cases[] = {
        {"Temperatura cella", "Campo obbligatorio: Temperatura cella"},
        {"Parete &A, Spessore", "Campo obbligatorio: Parete A, Spessore"},
        {"Ricerca && sviluppo", "Campo obbligatorio: Ricerca & sviluppo"},
        {" Società: ", "Campo obbligatorio: Società"},
        {"", "Campo obbligatorio"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(szRequiredText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.message)) << c.caption;
}
