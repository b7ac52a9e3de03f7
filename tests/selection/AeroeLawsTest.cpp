#include "selection/AeroeLaws.h"

#include <gtest/gtest.h>

TEST(AeroeLaws, WetfByRoomTemperatureBand)
{
    struct Case { double dt, tc, k; };
    const Case cases[] = {
        {8, 0, 1.2105263},    // 1.15 / 0.95
        {8, 5, 1.4210526},    // 1.35 / 0.95
        {8, 6, 1.4210526},
        {8, -28, 1.0526316},  // 1 / 0.95
        {8, -27, (1.15 - 27 * 0.0055555) / 0.95},
        {4, 2.5, (1.15 + 0.04 * 2.5) / 0.95 / 2},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(flWetf(c.dt, c.tc), c.k, 5e-8) << c.dt << " " << c.tc;
}

TEST(AeroeLaws, RiduzOfBothCoefficientSets)
{
    struct Case { double dt, tc, k; };
    const Case cases[] = {
        {8, 0, 0.69870},
        {6, 2, 0.54732},
        {6, -20, 0.45948},
        {7, 12, 0.80508},
        {7, 20, 0.80508}, // the room temperature counts at most 12
        {8, -0.0001, 0.70069}, // set B just below 0
    };
    for (const Case &c : cases)
        EXPECT_NEAR(flRiduz(c.dt, c.tc), c.k, 5e-6) << c.dt << " " << c.tc;
    EXPECT_EQ(flRiduz(7, 20), flRiduz(7, 12));
}

TEST(AeroeLaws, CorrectedCapacityOfBothMethods)
{
    // Method 1: R x k x F x coefficient.
    EXPECT_NEAR(flResaCorr(1, 1000, flWetf(8, 0), 0.95, 1.03), 1000 * 1.2105263 * 0.95 * 1.03, 1e-3);
    // Other methods: R x 10 x k x F / 0.86 x coefficient.
    EXPECT_NEAR(flResaCorr(0, 600, flRiduz(8, 0), 1, 1), 600 * 10 * 0.6986957 / 0.86, 1e-3);
    EXPECT_NEAR(flResaCorr(2, 600, flRiduz(6, -20), 0.9, 0.98), 600 * 10 * 0.4594789 * 0.9 / 0.86 * 0.98, 1e-3);
    EXPECT_EQ(flKCond(1, 8, 0), flWetf(8, 0));
    EXPECT_EQ(flKCond(0, 8, 0), flRiduz(8, 0));
    // An exchanger coefficient of 0 leaves no capacity.
    EXPECT_EQ(flResaCorr(1, 5000, 1.2, 1, 0), 0);
    EXPECT_EQ(flResaCorr(0, 5000, 0.7, 1, 0), 0);
}
