// The display rounding of the result sheet and the text forms of its values.
#include "coillib/model/Failure.h"
#include "coillib/model/NumberText.h"
#include "coillib/output/DisplayText.h"

#include "../CalcErrorCheck.h"

#include <gtest/gtest.h>

using namespace brumo;
using namespace brumo::output;

namespace {

// One input and the roundings expected from each of the two display functions.
struct Rounding
{
    float x;
    float av;    // ArrotondaVideo
    float av2;   // ArrotondaVideo2
};

// The separator is "." before each test and is cleared after it, so a comma set by one test never
// reaches the next.
class RegionalSeparator : public ::testing::Test
{
protected:
    void SetUp() override { text::setDecimalSeparator("."); }
    void TearDown() override { text::setDecimalSeparator(""); }
};

} // namespace

TEST(DisplayRounding, DecimalsFollowTheWholePart)
{
    // ArrotondaVideo keeps three decimals when the floored whole part is 0, two for 1 to 9 in
    // size, one for 10 to 99, and none from 100 on. Negatives floor one step down, so -0.5 has a
    // floor of -1 and keeps two decimals. ArrotondaVideo2 keeps one decimal from 100 on, so 123.46
    // gives 123.5.
    const Rounding cases[] = {
        {123.4f, 123.0f, 123.4f},
        {123.46f, 123.0f, 123.5f},
        {12.34f, 12.3f, 12.3f},
        {1.234f, 1.23f, 1.23f},
        {2.0f / 3.0f, 0.667f, 0.667f},
        {99.96f, 100.0f, 100.0f},      // a = 99: one decimal
        {-99.5f, -100.0f, -99.5f},     // a = 100: no decimals, half away from zero
        {-0.5f, -0.5f, -0.5f},         // floor -1: two decimals
        {-9.5f, -9.5f, -9.5f},         // floor -10: one decimal
        {0.0004f, 0.0f, 0.0f},         // below half a thousandth
        {0.0005f, 0.001f, 0.001f},
        {5.0f, 5.0f, 5.0f},
        {2.675f, 2.68f, 2.68f},        // the Single's seven digits, halves up
        {1234567.0f, 1234567.0f, 1234567.0f},
        {0.0f, 0.0f, 0.0f},
    };
    for (const Rounding &r : cases) {
        EXPECT_FLOAT_EQ(ArrotondaVideo(r.x), r.av) << r.x;
        EXPECT_FLOAT_EQ(ArrotondaVideo2(r.x), r.av2) << r.x;
    }
}

TEST(DisplayRounding, AWholePartBeyondLongOverflows)
{
    // The whole part is taken as a Long: 3e9 and -2147483648 both raise errOverflow, while 2e9
    // comes back unchanged.
    expectError([] { ArrotondaVideo(3.0e9f); }, errOverflow, "3e9");
    expectError([] { ArrotondaVideo2(-2147483648.0f); }, errOverflow, "-2^31");
    EXPECT_FLOAT_EQ(ArrotondaVideo(2.0e9f), 2.0e9f);
}

using SheetTexts = RegionalSeparator;

TEST_F(SheetTexts, FormsOfAValue)
{
    // plain drops trailing zeros, fixed3 always shows three decimals, and scientific keeps four
    // mantissa decimals. Rounding can carry into the exponent, so 9.99996e-7 gives 1.0000E-06.
    // twoDigit pads to two digits but never cuts a longer number.
    EXPECT_EQ(plain(12.5f), "12.5");
    EXPECT_EQ(plain(1320.0f), "1320");
    EXPECT_EQ(plain(-0.85f), "-0.85");
    EXPECT_EQ(av(2.0f / 3.0f), "0.667");
    EXPECT_EQ(av(99.96f), "100");
    EXPECT_EQ(av2(123.46f), "123.5");
    EXPECT_EQ(fixed3(101.325f), "101.325");
    EXPECT_EQ(fixed3(95.5f), "95.500");
    EXPECT_EQ(fixed3(0.0f), "0.000");
    EXPECT_EQ(scientific(1.004e-6f), "1.0040E-06");
    EXPECT_EQ(scientific(1.306e-6f), "1.3060E-06");
    EXPECT_EQ(scientific(9.99996e-7f), "1.0000E-06");
    EXPECT_EQ(scientific(-2.5e12f), "-2.5000E+12");
    EXPECT_EQ(scientific(0.0f), "0.0000E+00");
    EXPECT_EQ(twoDigit(7.0f), "07");
    EXPECT_EQ(twoDigit(24.0f), "24");
    EXPECT_EQ(twoDigit(112.0f), "112");
}

TEST_F(SheetTexts, TheRegionalSeparatorGoesIntoEveryFormButTheDesignations)
{
    text::setDecimalSeparator(",");
    EXPECT_EQ(plain(12.5f), "12,5");
    EXPECT_EQ(av(2.0f / 3.0f), "0,667");
    EXPECT_EQ(fixed3(101.325f), "101,325");
    EXPECT_EQ(scientific(1.004e-6f), "1,0040E-06");
    // twoDigit serves the designation, so it keeps its point even while the other forms take the
    // comma.
    EXPECT_EQ(twoDigit(7.5f), "07.5");
}
