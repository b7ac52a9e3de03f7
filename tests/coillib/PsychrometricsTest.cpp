#include "coillib/model/Failure.h"
#include "coillib/model/Psychrometrics.h"
#include "CalcErrorCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace brumo;
using namespace brumo::psychro;

namespace {
constexpr float kSeaLevel = 101.325f; // kPa

} // namespace

TEST(Psychrometrics, SaturationPressureOverWaterAndIce)
{
    struct Case { float t; double pa; double tol; } cases[] = {
        {20.0f, 2339.0, 1.0},     // water
        {0.0f, 611.21, 0.01},     // 0 °C itself takes the water formula
        {-1e-6f, 611.14, 0.01},   // just below: ice, the small step between the formulas
        {-10.0f, 259.9, 0.05},    // ice
        {-30.0f, 38.02, 0.01},
        {50.0f, 12349.8, 0.5},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(pst(c.t), c.pa, c.tol) << c.t;
    EXPECT_GT(pst(0.0f) - pst(-1e-6f), 0.05f);
}

TEST(Psychrometrics, DerivativeIsTheSlopeOfTheSameBranch)
{
    // A wrong coefficient in either derivative shows against the central
    // difference of the pressure itself.
    for (float t : {-30.0f, -10.0f, -1.0f, 1.0f, 10.0f, 20.0f, 45.0f}) {
        const double h = 0.01;
        const double slope = (pst(float(t + h)) - pst(float(t - h))) / (2 * h);
        EXPECT_NEAR(dpst(t), slope, slope * 2e-3) << t;
    }
    // at 0 °C the water branch: its slope, not the ice one
    EXPECT_NEAR(dpst(0.0f), 44.40, 0.02);
    EXPECT_NEAR(dpst(-1e-6f), 50.32, 0.02);
}

TEST(Psychrometrics, StateAt20DegreesAnd50Percent)
{
    const float x = uspec(20.0f, 50.0f, kSeaLevel);
    EXPECT_NEAR(x, 7.262e-3, 0.005e-3);
    const float h = calc_ent(20.0f, 50.0f, kSeaLevel);
    EXPECT_NEAR(h, 38.42, 0.01);
    EXPECT_NEAR(equ30(20.0f, x), h, 1e-4);
    EXPECT_NEAR(denariaum(20.0f, 50.0f, kSeaLevel, 0.0f), 1.190, 0.001);
    EXPECT_NEAR(denariaumus(20.0f, x, kSeaLevel, 0.0f), 1.190, 0.001);
    EXPECT_NEAR(urx(20.0f, x, kSeaLevel), 50.0, 1e-3);
    EXPECT_NEAR(calc_trug(20.0f, 50.0f, kSeaLevel), 9.27, 0.01);
    EXPECT_NEAR(tbu(20.0f, 50.0f, kSeaLevel), 13.71, 0.01);
    EXPECT_NEAR(entinv(h, kSeaLevel), 13.71, 0.01);
    EXPECT_NEAR(cparial(x, 0.0f), 1006.0 + 1845.0 * x, 1e-3);
}

TEST(Psychrometrics, StandardAirModeFixesDensityAndSpecificHeat)
{
    for (float t : {-25.0f, 0.0f, 35.0f}) {
        EXPECT_FLOAT_EQ(denariaum(t, 80.0f, 90.0f, 1.225f), 1.225f);
        EXPECT_FLOAT_EQ(denariaumus(t, 0.01f, 90.0f, 1.225f), 1.225f);
    }
    EXPECT_FLOAT_EQ(cparial(0.02f, 1.225f), 1025.15f);
    // a density that changes with the state when the mode is off
    EXPECT_GT(denariaum(-20.0f, 90.0f, kSeaLevel, 0.0f), denariaum(40.0f, 30.0f, kSeaLevel, 0.0f) + 0.25f);
    EXPECT_LT(denariaum(20.0f, 50.0f, 80.0f, 0.0f), denariaum(20.0f, 50.0f, kSeaLevel, 0.0f));
}

TEST(Psychrometrics, AltitudeOfPressure)
{
    struct Case { float kpa; double m; } cases[] = {{101.325f, 0.0}, {90.0f, 998.0}, {80.0f, 1953.0}};
    for (const auto &c : cases)
        EXPECT_EQ(altitude(c.kpa), c.m) << c.kpa;
    EXPECT_EQ(altitude(95.461f), std::floor(altitude(95.461f))); // always a whole number
}

TEST(Psychrometrics, InversesAgreeOverTheRangeACoilSees)
{
    // Every forward routine and its inverse, on a grid from -30 to 50 °C and
    // 20 to 100 % at sea level and at 1500 m.
    for (float p : {kSeaLevel, 84.556f}) {
        for (float t = -30.0f; t <= 50.0f; t += 5.0f) {
            for (float ur : {20.0f, 50.0f, 80.0f, 100.0f}) {
                const float x = uspec(t, ur, p);
                EXPECT_NEAR(urx(t, x, p), ur, 1e-3 * ur) << t << " " << ur;
                const float h = equ30(t, x);
                EXPECT_NEAR(calc_daentt(h, x), t, 2e-4) << t;
                const float dew = calc_trug(t, ur, p);
                EXPECT_LE(dew, t + 1e-3f);
                // 0.01 Pa on the vapour pressure, and the 0.07 Pa step at 0 °C
                EXPECT_NEAR(uspec(dew, 100.0f, p), x, 1.5e-4 * x) << t << " " << ur;
                const float wb = tbu(t, ur, p);
                EXPECT_GE(wb, dew - 1e-3f);
                EXPECT_LE(wb, t + 1e-3f);
                EXPECT_NEAR(calc_ent(wb, 100.0f, p), h, 2e-3) << t << " " << ur;
                EXPECT_NEAR(entinv(h, p), wb, 0.01) << t << " " << ur;
            }
        }
    }
}

TEST(Psychrometrics, SupersaturatedStateIsReportedAbove100Percent)
{
    const float xs = uspec(10.0f, 100.0f, kSeaLevel);
    EXPECT_NEAR(urx(10.0f, xs, kSeaLevel), 100.0, 1e-3);
    EXPECT_GT(urx(10.0f, xs * 1.2f, kSeaLevel), 110.0f);
    EXPECT_FLOAT_EQ(equ23(1.0f, 1000.0f, 101325.0f), 100.0f);
}

TEST(Psychrometrics, SaturatedTemperatureOfAnEnthalpyFromAnyStart)
{
    // The start point only saves steps: from wherever it starts (a start
    // outside the bracket or no number at all takes the default), the
    // answer meets the enthalpy to the tolerance.
    const float starts[] = {-149.0f, -20.0f, 0.0f, kEntinvStart, 45.0f, 99.9f, 149.0f, 500.0f, std::nanf("")};
    for (float p : {kSeaLevel, 70.0f}) {
        for (float h = -40.0f; h <= 400.0f; h += 7.3f) {
            const float reference = entinv(h, p);
            for (float start : starts) {
                const float t = entinv(h, p, start);
                EXPECT_NEAR(calc_ent(t, 100.0f, p), h, 0.01) << h << " from " << start;
                EXPECT_NEAR(t, reference, 0.01) << h << " from " << start;
            }
        }
        // Beyond the bracket and beyond boiling, as before, from any start.
        for (float start : starts) {
            EXPECT_NEAR(entinv(-1000.0f, p, start), -150.0, 0.01) << start;
            EXPECT_LT(entinv(1.0e7f, p, start), (p == kSeaLevel ? 100.0f : 90.0f) + 0.05f) << start;
        }
    }
}

TEST(Psychrometrics, SaturatedEnthalpyBisectionStopsAtItsBracket)
{
    EXPECT_NEAR(entinv(-1000.0f, kSeaLevel), -150.0, 0.01);
    // Above, saturated air ends at the boiling point of water: its enthalpy
    // grows without bound towards it, and no enthalpy is met beyond it.
    for (float p : {kSeaLevel, 70.0f}) {
        const float boiling = p == kSeaLevel ? 100.0f : 90.0f;
        EXPECT_LT(entinv(1.0e7f, p), boiling + 0.05f) << p;
        EXPECT_GT(entinv(1.0e7f, p), boiling - 1.0f) << p;
    }
}

TEST(Psychrometrics, HotSaturatedAirUpToTheBoilingPointIsFound)
{
    // Between 75 °C and the boiling point the first halvings of the search
    // used to step beyond the boiling point, where no air is saturated.
    for (float t : {60.0f, 75.0f, 76.0f, 80.0f, 90.0f, 95.0f, 99.0f}) {
        const float h = calc_ent(t, 100.0f, kSeaLevel);
        EXPECT_NEAR(entinv(h, kSeaLevel), t, 0.01) << t;
    }
    EXPECT_NEAR(entinv(5000.0f, kSeaLevel), 92.0, 0.1);
}

TEST(Psychrometrics, SaturationSearchBetweenBounds)
{
    const float ptot = 101325.0f;
    // the outlet of a wet coil: air in at 27 °C, fluid in at 7 °C
    const float h = calc_ent(15.0f, 100.0f, kSeaLevel);
    EXPECT_NEAR(umido(27.0f, 7.0f, h, ptot), 15.0, 1e-3);
    // an enthalpy on a bound is found too
    EXPECT_NEAR(umido(27.0f, 7.0f, calc_ent(7.0f, 100.0f, kSeaLevel), ptot), 7.0, 1e-3);
    // the tolerance on the enthalpy holds near the top of the coil's range
    const float h48 = calc_ent(48.0f, 100.0f, kSeaLevel);
    EXPECT_NEAR(calc_ent(umido(50.0f, -30.0f, h48, ptot), 100.0f, kSeaLevel), h48, 2e-3);

    // An enthalpy outside the bracket, or a bracket given upside down, can
    // never meet the tolerance: the search ends with an error instead of
    // running for ever or passing off an end of the interval as the answer.
    expectError([&] { umido(27.0f, 7.0f, calc_ent(30.0f, 100.0f, kSeaLevel), ptot); }, errInvalidCall, "above");
    expectError([&] { umido(27.0f, 7.0f, calc_ent(2.0f, 100.0f, kSeaLevel), ptot); }, errInvalidCall, "below");
    expectError([&] { umido(7.0f, 27.0f, h, ptot); }, errInvalidCall, "reversed");

    // the wet bulb of supersaturated air has no bracket either
    expectError([] { tbu(20.0f, 120.0f, kSeaLevel); }, errInvalidCall, "wet bulb above 100 %");

    // a zero-width bracket holding the answer
    EXPECT_FLOAT_EQ(umido(12.0f, 12.0f, calc_ent(12.0f, 100.0f, kSeaLevel), ptot), 12.0f);
    // Saturated air at 0 °C over water, searched below 0 °C: every mid-point
    // takes the ice formula, whose enthalpy lies 0.0013 kJ/kg lower, so the
    // tolerance is never met; the search closes on 0 °C and stops there.
    const float hWater0 = calc_ent(0.0f, 100.0f, kSeaLevel);
    EXPECT_GT(hWater0 - calc_ent(-1e-6f, 100.0f, kSeaLevel), 0.001f);
    EXPECT_NEAR(umido(0.0f, -5.0f, hWater0, ptot), 0.0, 1e-6);
    // the wet bulb of saturated air at 0 °C meets the same step
    EXPECT_NEAR(tbu(0.0f, 100.0f, 84.556f), 0.0, 1e-6);
}

TEST(Psychrometrics, ArithmeticFaultsRaiseTheLibraryError)
{
    expectError([] { equ20(1000.0f, 1000.0f); }, errDivByZero, "vapour pressure equal to the total");
    expectError([] { equ26(20.0f, 0.01f, 0.0f); }, errDivByZero, "zero pressure in the volume");
    expectError([] { pst(-300.0f); }, errInvalidCall, "below absolute zero");
    expectError([] { denariaum(20.0f, 50.0f, 0.0f, 0.0f); }, errDivByZero, "density at zero pressure");
    expectError([] { equ23(0.0f, 1000.0f, 1000.0f); }, errDivByZero, "degree of saturation at the total pressure");
    expectError([] { rugi(10.0f, -0.62198f, 101325.0f); }, errDivByZero, "dew point of a negative humidity ratio");
}

TEST(Psychrometrics, TransportPropertiesOfDryAir)
{
    EXPECT_NEAR(calc_viscdinaria(0.0f), 1.712952e-5, 1e-11);
    EXPECT_NEAR(calc_viscdinaria(40.0f), 1.712952e-5 + 40 * 4.861422e-8, 1e-11);
    EXPECT_NEAR(calc_condarial(-20.0f), 0.02418005 - 20 * 7.744056e-5, 1e-8);
    EXPECT_FLOAT_EQ(calc_calcaaa1(10.0f), 2519.05f);
}

// Comparison with published moist-air tables over -30 to 50 °C at 101.325 kPa.
//
// Sources:
//  - ASHRAE Handbook - Fundamentals 2017, ch. 1, Table 3 (saturation pressure)
//    and Table 2 (saturation humidity ratio Ws, enthalpy hs, dry-air volume)
//    at -20, -5, 5, 25 and 50 °C, and its Example 1 (40 °C dry bulb, 20 °C wet
//    bulb: W 0.0065, RH 14 %, h 56.7 kJ/kg, v 0.896 m³/kg);
//  - NIST steam tables (saturation pressure 1.228, 2.339, 4.247, 7.385 kPa at
//    10, 20, 30, 40 °C);
//  - Engineering ToolBox moist-air table at -30 °C (38 Pa, Ws 0.00023,
//    hs -29.6 kJ/kg, printed to two or three figures);
//  - Incropera, Fundamentals of Heat and Mass Transfer, Table A.4 (air at
//    250, 300 and 350 K) for viscosity and conductivity;
//  - ASHRAE ch. 1 Table 1, the standard atmosphere (95.461 kPa at 500 m,
//    89.875 kPa at 1000 m, 79.495 kPa at 2000 m).
//
// Agreement found:
//  - saturation pressure within 0.03 % everywhere (ice and water);
//  - Ws 0.4 to 0.6 % below the tables: the formulas treat moist air as a
//    perfect-gas mixture without the enhancement factor (about 1.004) that
//    the tables include;
//  - hs within 0.15 kJ/kg up to 5 °C and within 0.6 % up to 50 °C (1.6 kJ/kg
//    at 50 °C), for the same reason;
//  - dry-air specific volume at 25 °C within 0.05 %;
//  - Example 1: RH 14.2 %, h 56.73 kJ/kg, v 0.8964 m³/kg, and the wet bulb
//    0.17 K low (19.83 °C): the wet bulb here is the temperature of saturated
//    air with the state's enthalpy, which leaves out the enthalpy of the
//    evaporated water;
//  - dew point of the NIST saturation pressures within 0.005 K;
//  - viscosity within 0.3 %, conductivity within 0.5 %;
//  - altitude within 10 m of the standard atmosphere up to 2000 m.
TEST(Psychrometrics, AgreesWithPublishedMoistAirTables)
{
    struct Saturation { float t; double pws; double ws; double hs; double pwsTol; double wsTol; double hsTol; };
    const Saturation table[] = {
        // t     pws Pa    Ws          hs kJ/kg   relative tolerances, hs absolute
        {-30.0f, 38.0,     0.00023,    -29.6,     0.005,  0.03,  0.2},   // ToolBox, rounded figures
        {-20.0f, 103.24,   0.0006373,  -18.542,   0.0003, 0.006, 0.15},  // ASHRAE
        {-5.0f,  401.74,   0.0024863,  1.164,     0.0003, 0.006, 0.15},
        {5.0f,   872.6,    0.005425,   18.639,    0.0003, 0.006, 0.15},
        {25.0f,  3169.7,   0.020173,   76.504,    0.0003, 0.006, 0.5},
        {50.0f,  12351.3,  0.086863,   275.353,   0.0003, 0.007, 1.7},
    };
    for (const auto &r : table) {
        EXPECT_NEAR(pst(r.t), r.pws, r.pws * r.pwsTol) << r.t;
        EXPECT_NEAR(uspec(r.t, 100.0f, kSeaLevel), r.ws, r.ws * r.wsTol) << r.t;
        EXPECT_NEAR(calc_ent(r.t, 100.0f, kSeaLevel), r.hs, r.hsTol) << r.t;
        // ideal mixture without enhancement: never above the table
        if (r.t > -30.0f) {
            EXPECT_LT(uspec(r.t, 100.0f, kSeaLevel), r.ws) << r.t;
        }
    }

    struct Steam { float t; double kpa; } nist[] = {{10.0f, 1.228}, {20.0f, 2.339}, {30.0f, 4.247}, {40.0f, 7.385}};
    for (const auto &s : nist) {
        EXPECT_NEAR(pst(s.t), s.kpa * 1000.0, s.kpa * 0.3) << s.t;
        // the dew point of air holding that vapour pressure is the table's temperature
        const float ur = toSingle(s.kpa * 1000.0 / pst(s.t + 15.0f) * 100.0);
        EXPECT_NEAR(calc_trug(s.t + 15.0f, ur, kSeaLevel), s.t, 0.01) << s.t;
    }

    EXPECT_NEAR(equ26(25.0f, 0.0f, 101325.0f), 0.8443, 0.8443 * 5e-4);

    // ASHRAE Example 1: 40 °C dry bulb, humidity ratio 0.0065
    const float ur = urx(40.0f, 0.0065f, kSeaLevel);
    EXPECT_NEAR(ur, 14.0, 0.5);
    EXPECT_NEAR(equ30(40.0f, 0.0065f), 56.7, 0.1);
    EXPECT_NEAR(equ26(40.0f, 0.0065f, 101325.0f), 0.896, 0.001);
    EXPECT_NEAR(tbu(40.0f, ur, kSeaLevel), 20.0, 0.2);

    struct Air { float t; double mu; double k; } incropera[] = {
        {-23.15f, 159.6e-7, 22.3e-3}, {26.85f, 184.6e-7, 26.3e-3}, {76.85f, 208.2e-7, 30.0e-3}};
    for (const auto &a : incropera) {
        EXPECT_NEAR(calc_viscdinaria(a.t), a.mu, a.mu * 0.003) << a.t;
        EXPECT_NEAR(calc_condarial(a.t), a.k, a.k * 0.005) << a.t;
    }

    struct Atmosphere { float kpa; double m; } standard[] = {{95.461f, 500.0}, {89.875f, 1000.0}, {79.495f, 2000.0}};
    for (const auto &s : standard)
        EXPECT_NEAR(altitude(s.kpa), s.m, 10.0) << s.kpa;
}
