/*
 * Checks flVar, iVar, lVar, szVar and szTrimSpaces. Each test sets its own separators through
 * ScopedRegionalSettings, because reading and writing numbers follows the regional decimal and
 * thousands marks. Text that is not wholly a number reads as 0. The integer conversions round
 * halves to even and throw CRuntimeError with kErrOverflow once the rounded value leaves their
 * range.
 */
#include "foundation/ValueConversions.h"
#include "platform/RegionalSettings.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <QDate>

#include <limits>

namespace {

// One flVar case: a label for the failure message, the input and the expected double.
struct NumberCase
{
    const char *name;
    QVariant value;
    double fl;
};

} // namespace

// Numbers under the Italian separators: "," decimal, "." thousands.
TEST(ValueConversion, FlVarUnderCommaSeparators)
{
    ScopedRegionalSettings italian(QStringLiteral(","), QStringLiteral("."));
    // Only fully numeric text converts, so "12abc", "inf" and a date all give 0, while true gives
    // -1. Because "." is the thousands mark here, "1.5" reads as 15.
    const NumberCase cases[] = {
        {"empty", QVariant(), 0},
        {"null", QVariant(QMetaType(QMetaType::Double)), 0},
        {"letters", QStringLiteral("abc"), 0},
        {"empty text", QString(), 0},
        {"digit", QStringLiteral("3"), 3},
        {"regional decimal", QStringLiteral(" 12,5 "), 12.5},
        {"thousands", QStringLiteral("1.234,5"), 1234.5},
        {"negative", QStringLiteral("-0,25"), -0.25},
        {"point is thousands here", QStringLiteral("1.5"), 15},
        {"exponent", QStringLiteral("1,5E3"), 1500},
        {"double", 2.75, 2.75},
        {"integer", 42, 42},
        {"true", true, -1},
        {"false", false, 0},
        {"date", QDate(2020, 1, 2), 0},
        {"infinite text", QStringLiteral("inf"), 0},
        {"number and letters", QStringLiteral("12abc"), 0},
    };
    for (const NumberCase &c : cases)
        EXPECT_DOUBLE_EQ(flVar(c.value), c.fl) << c.name;
}

TEST(ValueConversion, FlVarUnderPointSeparators)
{
    ScopedRegionalSettings english(QStringLiteral("."), QStringLiteral(","));
    EXPECT_DOUBLE_EQ(flVar(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(flVar(QStringLiteral("1,234.5")), 1234.5);
    // With "," as the thousands mark, "12,5" reads as 125.
    EXPECT_DOUBLE_EQ(flVar(QStringLiteral("12,5")), 125);
}

TEST(ValueConversion, IntegersRoundHalvesToEvenAndOverflow)
{
    ScopedRegionalSettings italian(QStringLiteral(","), QStringLiteral("."));
    struct Case { QVariant value; int i; };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and -32768.5 gives
    // -32768, the lowest 16-bit value.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {QStringLiteral("2,5"), 2},
        {QStringLiteral("7"), 7}, {QVariant(), 0}, {QStringLiteral("x"), 0}, {32767.4, 32767},
        {-32768.5, -32768}, {true, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(iVar(c.value), c.i) << c.value.toString().toStdString();

    // Each of these rounds outside -32768..32767. For example, 32767.5 rounds to the even 32768,
    // and "1,0E6" reads as 1000000.
    for (const QVariant &big : {QVariant(32767.5), QVariant(40000), QVariant(-32769), QVariant(QStringLiteral("1,0E6"))}) {
        try {
            iVar(big);
            ADD_FAILURE() << "no overflow for " << big.toString().toStdString();
        } catch (const CRuntimeError &e) {
            EXPECT_EQ(e.number(), kErrOverflow);
            EXPECT_EQ(e.text(), QStringLiteral("Overflow"));
        }
    }
    // The 32-bit conversion takes what the 16-bit one refuses, up to its own range.
    EXPECT_EQ(lVar(40000), 40000);
    EXPECT_EQ(lVar(2.5), 2);
    EXPECT_EQ(lVar(-40000.5), -40000);
    EXPECT_THROW(lVar(3e9), CRuntimeError);
    // The maximum 32-bit value, 2147483647, plus 0.5 rounds to the even 2147483648, one past the
    // range.
    EXPECT_THROW(lVar(double(std::numeric_limits<std::int32_t>::max()) + 0.5), CRuntimeError);
}

TEST(ValueConversion, SzVarTrimsAndWritesTheRegionalSeparator)
{
    ScopedRegionalSettings italian(QStringLiteral(","), QStringLiteral("."));
    struct Case { const char *name; QVariant value; QString text; };
    // A null or empty value gives an empty string, and only spaces are trimmed, so a tab stays.
    // Doubles are written with the regional ",", and 1/3 shows 15 significant digits.
    const Case cases[] = {
        {"null", QVariant(QMetaType(QMetaType::QString)), QString()},
        {"empty", QVariant(), QString()},
        {"blanks around", QStringLiteral("  Modello A  "), QStringLiteral("Modello A")},
        {"tab stays", QStringLiteral("\tx "), QStringLiteral("\tx")},
        {"decimal", 12.5, QStringLiteral("12,5")},
        {"whole double", 3.0, QStringLiteral("3")},
        {"third", 1.0 / 3.0, QStringLiteral("0,333333333333333")},
        {"integer", -7, QStringLiteral("-7")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(szVar(c.value), c.text) << c.name;
}

TEST(ValueConversion, TrimSpacesRemovesBlanksOnly)
{
    EXPECT_EQ(szTrimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(szTrimSpaces(QStringLiteral("\ta\t ")), QStringLiteral("\ta\t"));
    // Text made only of spaces trims down to an empty string.
    EXPECT_EQ(szTrimSpaces(QStringLiteral("   ")), QString());
}
