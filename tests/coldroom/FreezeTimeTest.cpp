// The freezing-shift estimate as functions of the room record and the
// product: the fits, the shape factors, the three times and the refusals.
#include "coldroom/FreezeTime.h"

#include <gtest/gtest.h>

using namespace coldroom;

namespace {

// The worked example: a sphere of 100 mm in air at 3 m/s, frozen
// conductivity 1.5 W/(m K), 1000 kg/m3, latent heat 250 kJ/kg, freezing at
// -1.5 degC in a room at -30 degC down to -18 degC at its centre, loaded
// at 10 degC.
struct Example
{
    StCell cell;
    StPro pro;
    Example(int16 shape = shSphere, int16 flow = afOneDir, double l0 = 100, double l1 = 0, double l2 = 0)
    {
        cell.iShape = shape;
        cell.iAirFlow = flow;
        cell.aflShapeDim = {l0, l1, l2};
        cell.flAirVel = 3;
        cell.flCondFrozen = 1.5;
        cell.flSpecWeight = 1000;
        cell.flTCell = -30;
        cell.flTCoreFin = -18;
        cell.flTLoad = 10;
        pro.flCalLat = 250;
        pro.flTConge = -1.5;
    }
};

} // namespace

// The six fits at the points the estimate relies on.
TEST(FreezeTime, Fits)
{
    EXPECT_NEAR(flSottorafT(-6), 2.50513, 5e-6);
    EXPECT_NEAR(flSottorafT(-20), 1.11404, 5e-6);
    EXPECT_NEAR(flSottorafBi(33), -0.25019, 5e-6);
    EXPECT_NEAR(flSottorafBi(1.0355366), 1.16098, 5e-6);
    // A brick whose two long sides are equal: the denominators lie within
    // 0.003 of 1.
    EXPECT_NEAR(flShapeP2(1), 1.0, 3e-3);
    EXPECT_NEAR(flShapeR2(1), 1.0, 3e-3);
    EXPECT_NEAR(flShapeP1(4) / flShapeP2(2), 0.27713, 5e-6);
    EXPECT_NEAR(flShapeR1(4) / flShapeR2(2), 0.07884, 5e-6);
    EXPECT_NEAR(flSurfaceCoef(3), 18.0617, 5e-5);
}

// The worked example in either air flow: freezing, sub-cooling, cooling
// and their sum.
TEST(FreezeTime, SphereOfTheWorkedExample)
{
    for (int16 flow : {afOneDir, afMultiDir}) {
        const Example ex(shSphere, flow);
        EXPECT_EQ(szChkTurno(ex.cell, ex.pro), QString());
        const StTurno t = stCalcTurno(ex.cell, ex.pro);
        EXPECT_NEAR(t.flFreeze, 2.8300, 5e-5);
        EXPECT_NEAR(t.flSubCool, 2.6038, 5e-5);
        EXPECT_NEAR(t.flCool, 0.1725, 5e-5);
        EXPECT_NEAR(t.flMin, 5.6063, 5e-5);
        EXPECT_DOUBLE_EQ(t.flMin, t.flCool + t.flFreeze + t.flSubCool);
    }
}

// Shape factors by shape and air flow; a brick (slab in multidirectional
// flow) takes them from its side ratios, whichever of the two long sides
// is the longer.
TEST(FreezeTime, ShapeFactors)
{
    struct Case { int16 shape, flow; double l1, l2, p, r, freeze; };
    const Case cases[] = {
        {shSlab, afOneDir, 200, 100, 0.5, 0.125, 8.49008},
        {shCylinder, afOneDir, 200, 0, 0.25, 0.0625, 4.24504},
        {shCylinder, afMultiDir, 200, 0, 0.25, 0.0625, 4.24504},
        {shSphere, afMultiDir, 0, 0, 1.0 / 6, 1.0 / 24, 2.83003},
    };
    for (const Case &c : cases) {
        const Example ex(c.shape, c.flow, 100, c.l1, c.l2);
        const StShapeFactors f = stShapeFactors(ex.cell);
        EXPECT_DOUBLE_EQ(f.flP, c.p) << c.shape;
        EXPECT_DOUBLE_EQ(f.flR, c.r) << c.shape;
        EXPECT_NEAR(flTempoCongel(ex.cell, ex.pro), c.freeze, 5e-5) << c.shape;
    }
    for (auto [l1, l2] : {std::pair{200.0, 100.0}, std::pair{100.0, 200.0}}) {
        const Example brick(shSlab, afMultiDir, 50, l1, l2);
        EXPECT_EQ(szChkTurno(brick.cell, brick.pro), QString());
        const StShapeFactors f = stShapeFactors(brick.cell);
        EXPECT_NEAR(f.flP, 0.27713, 5e-6);
        EXPECT_NEAR(f.flR, 0.07884, 5e-6);
        EXPECT_NEAR(flTempoCongel(brick.cell, brick.pro), 2.1443, 5e-5);
    }
    StCell unknown = Example().cell;
    unknown.iShape = 0;
    EXPECT_EQ(stShapeFactors(unknown).flP, 0);
}

// Sub-cooling: the final core temperature is taken within -20..-6 for its
// factor, the surface-to-conduction number above 33 takes a constant
// factor, and a final temperature close to the freezing point gives no
// sub-cooling (never a negative time).
TEST(FreezeTime, SubCooling)
{
    struct Case { double l0, v, k, tFreeze, tCell, tFin, hours; };
    const Case cases[] = {
        {100, 3, 1.5, -0.5, -10, -4, 2.04777},   // factor of -6 degC
        {100, 3, 1.5, -1.5, -35, -25, 3.64812},  // factor of -20 degC
        {500, 10, 0.1, -1.5, -30, -18, 5.11429}, // Bi about 203: F1 0.029
        {100, 3, 1.5, -1.5, -30, -2, 0.0},       // the fits give -1.58 h
        {100, 3, 1.5, -1.5, -30, -4, 0.0},       // and -0.97 h
    };
    for (const Case &c : cases) {
        Example ex(shSphere, afOneDir, c.l0);
        ex.cell.flAirVel = c.v;
        ex.cell.flCondFrozen = c.k;
        ex.pro.flTConge = c.tFreeze;
        ex.cell.flTCell = c.tCell;
        ex.cell.flTCoreFin = c.tFin;
        EXPECT_NEAR(flTempoSottoraf(ex.cell, ex.pro, c.l0), c.hours, 5e-5) << c.tFin;
    }
}

// Cooling: none for goods loaded at their freezing point. The estimate
// changes nothing in the record: a second run gives the same times.
TEST(FreezeTime, CoolingAndRepeatability)
{
    Example ex;
    ex.cell.flTLoad = ex.pro.flTConge;
    EXPECT_EQ(stCalcTurno(ex.cell, ex.pro).flCool, 0.0);
    const Example again;
    const StTurno first = stCalcTurno(again.cell, again.pro);
    const StTurno second = stCalcTurno(again.cell, again.pro);
    EXPECT_EQ(first.flMin, second.flMin);
    EXPECT_EQ(again.cell.aflShapeDim[0], 100);
}

// The estimate refuses what its formulas cannot take: a final core
// temperature equal to the room's, and a brick whose fitted factors leave
// the range between 0 and the infinite slab's (vanishing or negative
// denominators at gamma near 12.9 and 13.5 and beyond, a thickness larger
// than the long sides, very thin bricks).
TEST(FreezeTime, Refusals)
{
    Example same;
    same.cell.flTCoreFin = same.cell.flTCell;
    EXPECT_EQ(szChkTurno(same.cell, same.pro), "T Cella < T Finale");

    const QString outside = QStringLiteral("Dimensioni del blocco fuori dal campo della stima");
    struct Case { double l0, l1, l2; bool refused; };
    const Case cases[] = {
        {50, 200, 100, false},   // beta 4, gamma 2
        {50, 250, 250, false},   // beta 5, gamma 1
        {20, 128.87, 10, true},  // gamma 12.887: R's denominator 0
        {20, 135.47, 10, true},  // gamma 13.547: P's denominator 0
        {20, 200, 10, true},     // gamma 20: both negative
        {100, 90, 90, true},     // beta 0.9: P negative
        {50, 400, 400, true},    // beta 8: P above the slab's 1/2
    };
    for (const Case &c : cases) {
        const Example brick(shSlab, afMultiDir, c.l0, c.l1, c.l2);
        EXPECT_EQ(szChkTurno(brick.cell, brick.pro), c.refused ? outside : QString()) << c.l0 << " " << c.l1;
        // The same sizes as a slab in one-directional flow are no brick.
        const Example slab(shSlab, afOneDir, c.l0, c.l1, c.l2);
        EXPECT_EQ(szChkTurno(slab.cell, slab.pro), QString());
    }
}
