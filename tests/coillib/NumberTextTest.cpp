// Numbers as the library writes them, and the rounding of its display masks.
#include "coillib/model/NumberText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

using namespace brumo;

// Each case passes its own digit count: 7 for a Single and 15 for a Double. A value needing more
// whole digits than that switches to scientific notation with a two-digit exponent, as 12345678 at
// 7 digits gives 1.234568E+07.
TEST(NumberText, GeneralFormatOfSinglesAndDoubles)
{
    // The f literals are widened to double here. At 7 digits, -2.01f (about -2.0099999905) still
    // reads -2.01.
    struct Case { double v; int digits; const char *text; } cases[] = {
        {24, 7, "24"}, {7.5, 7, "7.5"}, {-2.01f, 7, "-2.01"}, {0.85f, 7, "0.85"}, {1320, 7, "1320"},
        {0, 7, "0"}, {-0.0, 7, "0"}, {1234567, 7, "1234567"},
        {12345678, 7, "1.234568E+07"},   // beyond 7 digits: scientific
        {0.0001, 7, "0.0001"}, {0.00001, 7, "1E-05"},
        {1.0f / 3.0f, 7, "0.3333333"},
        {-9.3 + 1e-15, 15, "-9.3"},     // a double with its 15 digits
        {1.0 / 3.0, 15, "0.333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::general(c.v, c.digits), c.text) << c.v;
}

TEST(NumberText, DefaultTextTakesTheRegionalSeparatorAndPlainDigitsThePoint)
{
    // The separator is process-wide, so this test sets it back before it ends.
    text::setDecimalSeparator(",");
    EXPECT_EQ(text::singleText(12.5f), "12,5");
    EXPECT_EQ(text::singleText(-0.85f), "-0,85");
    EXPECT_EQ(text::singleText(1320.0f), "1320");
    // plainDigits writes a point whatever separator is set.
    EXPECT_EQ(text::plainDigits(12.5f), "12.5");
    text::setDecimalSeparator(".");
    EXPECT_EQ(text::singleText(12.5f), "12.5");
    // An empty separator hands decimalSeparator back to the system locale's point.
    text::setDecimalSeparator("");
    EXPECT_EQ(text::decimalSeparator(), QLocale::system().decimalPoint().toStdString());
}

TEST(NumberText, SignedTextKeepsThePlaceOfTheSign)
{
    // Zero and positive values get a space where the minus sign would stand. A Double such as
    // -10.3 + 1.0 is read on its 15 digits and prints -9.3.
    EXPECT_EQ(text::signedText(40.0f), " 40");
    EXPECT_EQ(text::signedText(0.0f), " 0");
    EXPECT_EQ(text::signedText(-2.01f), "-2.01");
    EXPECT_EQ(text::signedText(1002.0), " 1002");
    EXPECT_EQ(text::signedText(-10.3 + 1.0), "-9.3");
}

TEST(NumberText, DisplayMasksRoundHalvesAwayFromZero)
{
    struct Case { float v; int decimals; float rounded; const char *text; } cases[] = {
        {123.4f, 0, 123.0f, "123"},
        {12.34f, 1, 12.3f, "12.3"},
        {1.234f, 2, 1.23f, "1.23"},
        {2.0f / 3.0f, 3, 0.667f, "0.667"},
        {-0.5f, 2, -0.5f, "-0.50"},
        {123.46f, 1, 123.5f, "123.5"},
        {2.675f, 2, 2.68f, "2.68"},      // the Single's 7 digits read 2.675
        {0.125f, 2, 0.13f, "0.13"},
        {-0.125f, 2, -0.13f, "-0.13"},
        {9.995f, 2, 10.0f, "10.00"},     // the carry reaches the whole digits
        {0.0004f, 3, 0.0f, "0.000"},
        {-0.0004f, 3, 0.0f, "0.000"},    // no minus sign on a zero
        {0.0005f, 3, 0.001f, "0.001"},
        {1e-9f, 3, 0.0f, "0.000"},
        {250.5f, 0, 251.0f, "251"},
        {-250.5f, 0, -251.0f, "-251"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(text::fixed(c.v, c.decimals), c.text) << c.v;
        // EXPECT_EQ counts -0.0f as equal to 0.0f, so for -0.0004 only the text check sees a stray
        // minus sign.
        EXPECT_EQ(text::roundHalfAway(c.v, c.decimals), c.rounded) << c.v;
    }
    // A Double is rounded on its 15 digits.
    EXPECT_EQ(text::fixed(2.675, 2), "2.68");
    // At 15 digits this value reads 1.00500000000000, an exact half, which rounds away from zero
    // to 1.01.
    EXPECT_EQ(text::fixed(1.0049999999999999, 2), "1.01");   // its 15 digits read 1.005
    EXPECT_DOUBLE_EQ(text::roundHalfAway(-1.005, 2), -1.01);
}
