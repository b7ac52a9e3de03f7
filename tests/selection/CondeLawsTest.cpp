/*
 * Checks the condenser rating laws against expected factors within a tolerance, and checks the
 * direction in which they move. The laws covered are the heat-rejection factor by compressor set,
 * the temperature-difference factor by refrigerant, the linear law, and the air-temperature and
 * altitude factors. It also checks that stCondeFactors bundles them and that bUsable refuses
 * conditions a factor cannot divide.
 */
#include "selection/CondeLaws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(CondeLaws, HeatRejectionBySetOfTheCompressor)
{
    struct Case { double tk, te, compr, f; };
    const Case cases[] = {
        {40, -10, kComprOpen, 1.24384},
        {40, -10, kComprHermetic, 1.33986},
        {40, -10, 1.001, 1.33986}, // only exactly 1 is "Aperto"
        {40, -10, 0, 1.33986},
    };
    // The 5e-6 tolerance matches the five decimals of the expected factors.
    for (const Case &c : cases)
        EXPECT_NEAR(flFattCond(c.tk, c.te, c.compr), c.f, 5e-6) << c.tk << " " << c.te << " " << c.compr;
    // More heat to reject the colder the evaporator and the warmer the condenser.
    for (double compr : {kComprOpen, kComprHermetic}) {
        EXPECT_GT(flFattCond(40, -30, compr), flFattCond(40, -10, compr));
        EXPECT_GT(flFattCond(50, -10, compr), flFattCond(40, -10, compr));
        EXPECT_GT(flFattCond(40, 0, compr), 1);
    }
}

TEST(CondeLaws, TemperatureDifferenceAndLinearLaws)
{
    struct Case { const char *fre; double tk, ta, f; };
    const Case dt[] = {
        {"R407C", 40, 25, 0.99797},
        {"R404A", 40, 25, 1},
        {"r407c", 40, 25, 1}, // the name is compared exactly
        {"R134a", 40, 30, 1.5},
        {"R404A", 45, 25, 0.75},
    };
    for (const Case &c : dt)
        EXPECT_NEAR(flFattDt(c.tk, c.ta, QString::fromLatin1(c.fre)), c.f, 5e-6) << c.fre << " " << c.tk;

    // The linear law is tried with both iCalT values, 0 and 1.
    struct Lin { int iCalT; double tk, ta, f; };
    const Lin lin[] = {
        {1, 40, 25, 1.00055},
        {0, 40, 25, 0.99978},
        {1, 35, 25, 0.0767033622 * 10 - 0.15},
        {0, 50, 25, 0.0667034835 * 25 - 0.000771909952},
    };
    for (const Lin &c : lin)
        EXPECT_NEAR(flFattLin(c.tk, c.ta, c.iCalT), c.f, 5e-6) << c.iCalT << " " << c.tk;
}

TEST(CondeLaws, AirTemperatureAndAltitude)
{
    struct Case { double x, f; };
    // The factor stays at 1 from 24.5 to 25.99 and moves off it at 24 and at 26.
    const Case air[] = {
        {24.5, 1}, {25, 1}, {25.99, 1}, {26, 1.000507}, {24, 1.007043}, {35, 0.969044},
    };
    for (const Case &c : air)
        EXPECT_NEAR(flFattTAria(c.x), c.f, 5e-7) << c.x;
    // The window takes sites up to 6096 m (20,000 ft), where the factor is
    // still 0.54; it reaches 0 at 13,333 m.
    const Case alt[] = {{1000, 0.925}, {0, 1}, {-5, 1}, {2000, 0.85}, {6096, 0.5428}};
    // The altitude law is linear: 1 - 7.5e-05 * 1000 gives 0.925, which is why the tolerance is
    // 1e-12. A negative altitude gives 1, like sea level.
    for (const Case &c : alt)
        EXPECT_NEAR(flFattAlt(c.x), c.f, 1e-12) << c.x;
}

TEST(CondeLaws, FactorsThatCannotDivideAreRefused)
{
    // Sound conditions.
    EXPECT_TRUE(stCondeFactors(40, 25, 0, QStringLiteral("R404A"), 0).bUsable());
    EXPECT_TRUE(stCondeFactors(40, 25, 0, QStringLiteral("R407C"), 1).bUsable());
    struct Case { const char *what; double tk, ta, h; const char *fre; int iCalT; };
    // Each case drives one law to a pole or a zero, or below it: the R407C law near tk 27, the
    // linear law at a 1.9 K difference, tk equal to ta, and the altitude where the law reaches 0.
    const Case refused[] = {
        {"R407C law just below its pole", 27.2, 25, 0, "R407C", 0},
        {"R407C law below its pole", 27, 25, 0, "R407C", 0},
        {"linear law at 1.9 K", 26.9, 25, 0, "R404A", 1},
        {"no temperature difference", 25, 25, 0, "R404A", 0},
        {"altitude of the law's zero", 40, 25, 1 / 7.5e-05, "R404A", 0},
        {"altitude above it", 40, 25, 20000, "R404A", 0},
    };
    for (const Case &c : refused) {
        const StCondeFactors f = stCondeFactors(c.tk, c.ta, c.h, QString::fromLatin1(c.fre), c.iCalT);
        EXPECT_FALSE(f.bUsable()) << c.what;
    }
    StCondeFactors f{1, 1, 1, 1};
    EXPECT_TRUE(f.bUsable());
    f.flTAria = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(f.bUsable());
    // The whole struct is reassigned so that the three 1s pass, and only the infinite first factor
    // makes it unusable.
    f = {std::numeric_limits<double>::infinity(), 1, 1, 1};
    EXPECT_FALSE(f.bUsable());
}
