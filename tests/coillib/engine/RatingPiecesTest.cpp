// The pieces of a rating with fixed values: the air factor, the rows factor
// of an air handling unit, the effectiveness, the progress text and the
// damping of the capacity iteration, the outlet air state, the rules of the
// automatic tubes per circuit and the second operating point.
#include "coillib/engine/CapacityIteration.h"
#include "coillib/engine/OutletState.h"
#include "coillib/engine/SecondPoint.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/Psychrometrics.h"
#include "coillib/CalcErrorCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brumo;
using namespace brumo::engine;

TEST(CapacityPieces, AirFactorTable)
{
    struct Case
    {
        float config, nr;
        int16_t d29;
        float factor;
    } cases[] = {
        {1.0f, 4, 0, 1.0f},            // generic staggered coil
        {0.75f, 1, 0, 1.0f},           // generic in line, one row
        {1.0f, 1, 0, 0.75f},           // generic, one staggered row
        {1.0f, 4, 1, 0.83f},           // fan coil, staggered
        {0.8f, 2, 1, 0.9f / 0.8f},     // fan coil in line: 1.125
        {0.75f, 3, 1, 0.9f / 0.75f},
        {1.0f, 1, 1, 0.8f},            // fan coil, one staggered row
        {0.8f, 1, 1, 1.0f},            // fan coil, one row in line: 0.8 / 0.8
        {0.75f, 1, 1, 0.8f / 0.75f},
        {0.9f, 1, 1, 1.0f},            // another arrangement: none of the rows
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(capacity::airFactor(c.config, c.nr, c.d29), c.factor)
            << "Config " << c.config << ", " << c.nr << " rows, d29 " << c.d29;
}

TEST(CapacityPieces, RowsFactorOfAnAirHandlingUnit)
{
    EXPECT_NEAR(capacity::rowsFactor(2, "1022"), std::pow(2.0, 0.13033) * 0.9532 * 0.96, 1e-6);
    EXPECT_NEAR(capacity::rowsFactor(2, "1022"), 1.0016, 1e-4);
    EXPECT_NEAR(capacity::rowsFactor(8, "1022"), 1.1999, 1e-4);
    EXPECT_FLOAT_EQ(capacity::rowsFactor(10, "1022"), 1.16f);   // above 8 rows, although 8 give about 1.2
    EXPECT_FLOAT_EQ(capacity::rowsFactor(1, "1022"), 1.0f);
    EXPECT_FLOAT_EQ(capacity::rowsFactor(2, "1332"), 1.0f);       // 0.98 brings it below 1
    EXPECT_NEAR(capacity::rowsFactor(6, "1332"), std::pow(6.0, 0.13033) * 0.9532 * 0.96 * 0.98, 1e-6);
}

TEST(CapacityPieces, Effectiveness)
{
    const double ntu = 1.5;
    // Counter flow.
    const double r = 0.5, e = std::exp(-ntu * (1 - r));
    EXPECT_NEAR(capacity::effectiveness(ntu, 1, 2, 0, 4), (1 - e) / (1 - r * e), 1e-12);
    // Counter flow with equal capacity rates.
    EXPECT_NEAR(capacity::effectiveness(ntu, 2, 2, 0, 4), ntu / (ntu + 1), 1e-12);
    // Parallel flow.
    EXPECT_NEAR(capacity::effectiveness(ntu, 1, 2, 1, 4), (1 - std::exp(-ntu * 1.5)) / 1.5, 1e-12);
    // Cross flow, and every single row whatever the arrangement.
    const double cross = (1 - std::exp(-r * (1 - std::exp(-ntu)))) / r;
    EXPECT_NEAR(capacity::effectiveness(ntu, 1, 2, 2, 4), cross, 1e-12);
    EXPECT_NEAR(capacity::effectiveness(ntu, 1, 2, 1, 1), cross, 1e-12);
    EXPECT_NEAR(capacity::effectiveness(ntu, 1, 2, 0, 1), cross, 1e-12);
    // Counter flow is the best arrangement, and none passes 1.
    EXPECT_GT(capacity::effectiveness(ntu, 1, 2, 0, 4), capacity::effectiveness(ntu, 1, 2, 1, 4));
    EXPECT_LT(capacity::effectiveness(20, 1, 2, 0, 4), 1.0);
}

TEST(CapacityPieces, ProgressTextTruncatesToOneDecimal)
{
    text::setDecimalSeparator(".");
    EXPECT_EQ(capacity::changeText(1.0f, 1.05f), "4.7%");   // 4.76 % truncated
    EXPECT_EQ(capacity::changeText(1.0f, 1.0f), "0%");
    EXPECT_EQ(capacity::changeText(2.0f, 1.0f), "100%");
    text::setDecimalSeparator(",");
    EXPECT_EQ(capacity::changeText(1.0f, 1.05f), "4,7%");
    text::setDecimalSeparator("");
    expectError([] { capacity::changeText(1.0f, 0.0f); }, errDivByZero, "an estimate of 0");
}

TEST(CapacityPieces, DampingActsEvery151Passes)
{
    int32_t count = 0;
    // 150 passes that do not converge end normally.
    for (int pass = 1; pass <= 150; ++pass) {
        const capacity::PassEnd end = capacity::endOfPass(2.0f, 4.0f, count);
        ASSERT_EQ(end.next, 4.0f) << pass;
        ASSERT_EQ(end.stp, 2.0f) << pass;
        ASSERT_FALSE(end.damped) << pass;
    }
    // Pass 151 starts the next one from the mean and never ends the iteration.
    capacity::PassEnd damped = capacity::endOfPass(2.0f, 4.0f, count);
    EXPECT_EQ(damped.resa, 3.0f);
    EXPECT_EQ(damped.next, 3.0f);
    EXPECT_EQ(damped.stp, 1.0f);
    EXPECT_TRUE(damped.damped);
    EXPECT_EQ(count, 0);
    text::setDecimalSeparator(".");
    EXPECT_EQ(capacity::changeText(3.0f, 4.0f), "25%");
    text::setDecimalSeparator("");
    // A pass that converges at once ends the iteration: a change at or below 0.0001 kW.
    count = 0;
    EXPECT_LE(capacity::endOfPass(2.0f, 2.00005f, count).stp, capacity::kConvergence);
}

TEST(CapacityPieces, DryTest)
{
    EXPECT_TRUE(capacity::isDry(40, 25, 0));     // the fluid heats the air
    EXPECT_FALSE(capacity::isDry(7, 25, 0));     // cooling, may be wet
    EXPECT_TRUE(capacity::isDry(7, 25, -1));     // cooling, rated dry
    EXPECT_FALSE(capacity::isDry(25, 25, 0));    // equal: wet
    EXPECT_FALSE(capacity::isDry(25, 25, -1));
}

TEST(OutletPieces, DryTests)
{
    // Fluid at 12 °C, air at 25 °C with a dew point of 10 °C: rated dry.
    EXPECT_TRUE(outlet::dryBeforeOutlet(0, 10, 12, 25));
    EXPECT_FALSE(outlet::dryBeforeOutlet(-1, 10, 12, 25));   // already dry
    EXPECT_FALSE(outlet::dryBeforeOutlet(0, 14, 12, 25));    // fluid below the dew point: wet
    EXPECT_FALSE(outlet::dryBeforeOutlet(0, 10, 30, 25));    // heating
    EXPECT_TRUE(outlet::dryAfterOutlet(7, 25, 9.9f, 10));
    EXPECT_FALSE(outlet::dryAfterOutlet(7, 25, 10, 10));     // a dry result passes
}

TEST(OutletPieces, DryOutletState)
{
    outlet::Input in;
    in.Tariaingr = 20;
    in.tingrfl = 40;          // a dry cooler: the fluid heats the air
    in.Patm = 101.325f;
    in.resa = 10;
    in.CapAria = 2000;
    in.E = 0.5;
    in.xingr = 0.007f;
    outlet::Output out;
    outlet::compute(in, out);
    EXPECT_FLOAT_EQ(*out.tariausc, 25.0f);                // 20 + 10 kW / 2 kW/K
    EXPECT_FLOAT_EQ(*out.tmediasup, 30.0f);               // (20 x 0.5 - 25) / (0.5 - 1)
    EXPECT_FLOAT_EQ(*out.xusc, 0.007f);
    EXPECT_FLOAT_EQ(*out.qqsens, 10.0f);
    EXPECT_FLOAT_EQ(*out.urariausc, psychro::urx(25, 0.007f, 101.325f));
    EXPECT_FALSE(out.XSatSuperficie);

    in.tingrfl = 7;           // cooling, rated dry
    in.CalcoloSecco = -1;
    out = {};
    outlet::compute(in, out);
    EXPECT_FLOAT_EQ(*out.tariausc, 15.0f);
}

TEST(OutletPieces, WetOutletStateOnTheConditionLineOrSaturated)
{
    const float p = 101.325f;
    outlet::Input in;
    in.Tariaingr = 27;
    in.tingrfl = 7;
    in.Patm = p;
    in.xingr = psychro::uspec(27, 50, p);
    in.entingr = psychro::calc_ent(27, 50, p);
    in.tmediasup = 10;
    in.entmediasup = psychro::calc_ent(10, 100, p);
    in.Massica = 1;
    in.cparia = 1020;
    // A third of the way from the inlet to the surface state.
    in.entusc = in.entingr - (in.entingr - in.entmediasup) / 3;
    outlet::Output out;
    outlet::compute(in, out);
    const float xs = psychro::uspec(10, 100, p);
    EXPECT_NEAR(*out.xusc, in.xingr - (in.xingr - xs) / 3, 1e-6);
    EXPECT_FLOAT_EQ(*out.tariausc, psychro::calc_daentt(in.entusc, *out.xusc));
    EXPECT_LT(*out.urariausc, 100.0f);
    EXPECT_NEAR(*out.qqsens, (27 - *out.tariausc) * 1020 / 1000.0, 1e-5);

    // From nearly saturated inlet air the line is a chord of the saturation
    // curve and lies beyond it: the outlet becomes saturated air of the same
    // enthalpy, between fluid and air.
    in.xingr = psychro::uspec(27, 95, p);
    in.entingr = psychro::calc_ent(27, 95, p);
    in.tmediasup = 8;
    in.entmediasup = psychro::calc_ent(8, 100, p);
    in.entusc = (in.entingr + in.entmediasup) / 2;
    out = {};
    outlet::compute(in, out);
    EXPECT_NEAR(*out.urariausc, 100.0f, 0.1f);
    EXPECT_GT(*out.tariausc, in.tingrfl);
    EXPECT_LT(*out.tariausc, in.Tariaingr);
    EXPECT_NEAR(psychro::calc_ent(*out.tariausc, 100, p), in.entusc, 0.01);
}

TEST(OutletPieces, AutomaticCircuitStates)
{
    // MaxDPR 50: grow by 2 below 50, step back by 2 above 57.5, grow by 1
    // below 17.5, step back by 1 above 57.5 once grown by 1.
    struct Step
    {
        float drop;
        float nts1After;
        const char *stateAfter;
    } script[] = {
        {20, 6, ""}, {30, 8, ""}, {45, 10, ""}, {60, 8, "ok1"}, {15, 9, "ok15"}, {58, 8, "ok16"},
    };
    // The rule on the states as the module variable spells them.
    auto rule = [](const std::string &state, float drop, float nts1)
        -> std::optional<std::pair<float, std::string>> {
        const auto change = outlet::circuitRule(circuits::optimisationFrom(state), drop, 50, nts1, 40, 2);
        if (!change)
            return std::nullopt;
        return std::make_pair(change->nts1, circuits::optimisationText(change->state));
    };
    std::string state;
    float nts1 = 4;
    for (const Step &s : script) {
        const auto change = rule(state, s.drop, nts1);
        ASSERT_TRUE(change) << "drop " << s.drop;
        nts1 = change->first;
        state = change->second;
        EXPECT_EQ(nts1, s.nts1After) << "drop " << s.drop;
        EXPECT_EQ(state, s.stateAfter) << "drop " << s.drop;
    }
    // "ok16" stays while the drop lies within the limits.
    EXPECT_FALSE(rule("ok16", 40, 8));
    // The limits are Singles: exactly 1.15 x 50 is not above.
    EXPECT_FALSE(rule("ok1", 57.5f, 8));
    // No room for two more tubes; not below the lower bound of the tubes.
    EXPECT_FALSE(rule("", 20, 39));
    EXPECT_FALSE(rule("", 60, 2));
    // Step back from "" once growing no longer holds, and from "ok", never from "ok15" by 2.
    EXPECT_EQ(rule("", 70, 10)->second, "ok1");
    EXPECT_EQ(rule("ok", 70, 10)->second, "ok1");
    EXPECT_EQ(rule("ok15", 70, 9)->first, 8.0f);
}

TEST(OutletPieces, OptimisationStatesKeepTheirTexts)
{
    for (const char *text : {"", "ok", "ok1", "ok15", "ok16"})
        EXPECT_EQ(circuits::optimisationText(circuits::optimisationFrom(text)), text);
    EXPECT_EQ(circuits::optimisationFrom("ok2"), circuits::Optimisation::none);
}

namespace {

secondpoint::Input heatingAir()
{
    secondpoint::Input in;
    in.Tariaingr = 20;
    in.tingrfl = 40;
    in.Patm = 101.325f;
    in.xingr = 0.007f;
    in.xusc = 0.002f;
    in.Massica = 2;
    in.cparia = 1000;
    in.CapAria = 2000;
    in.entingr = psychro::equ30(20, 0.007f);
    return in;
}

} // namespace

TEST(SecondPoint, NothingWithoutADutyOrForCompressedAir)
{
    secondpoint::Input in = heatingAir();
    secondpoint::Output out;
    secondpoint::airState(in, out);   // NrReTus 0
    EXPECT_TRUE(out.skipped);
    in.choice = secondpoint::Choice::byDuty;   // both duties 0
    out = {};
    secondpoint::airState(in, out);
    EXPECT_TRUE(out.skipped);
    in.choice = secondpoint::Choice::byDesignMode;
    in.NrReTus = 1;
    in.Resa10 = 10;
    in.fluidName = "  Aria Compressa ";
    out = {};
    secondpoint::airState(in, out);
    EXPECT_TRUE(out.skipped);
    EXPECT_FALSE(out.TariaUsc10);
}

TEST(SecondPoint, CapacityGivenOnAHeatingCoil)
{
    secondpoint::Input in = heatingAir();
    in.NrReTus = 1;
    in.Resa10 = 10;
    secondpoint::Output out;
    secondpoint::airState(in, out);
    EXPECT_FLOAT_EQ(*out.TariaUsc10, 25.0f);
    EXPECT_FLOAT_EQ(*out.xusc, 0.007f);
    EXPECT_FLOAT_EQ(*out.qqsens10, 10.0f);
    EXPECT_FLOAT_EQ(*out.XUscita10, 0.007f);
    EXPECT_FLOAT_EQ(*out.urariausc10, psychro::urx(25, 0.007f, 101.325f));

    // By duty, the outlet temperature written by A makes B run: the same capacity.
    in.choice = secondpoint::Choice::byDuty;
    out = {};
    secondpoint::airState(in, out);
    EXPECT_FLOAT_EQ(*out.Resa10, 10.0f);
}

TEST(SecondPoint, DryCoolingGivesBackItsOwnOutletTemperature)
{
    secondpoint::Input in = heatingAir();
    in.Tariaingr = 27;
    in.tingrfl = 7;
    in.CalcoloSecco = -1;
    in.CapAria = 1000;
    in.Massica = 1;
    in.NrReTus = 1;
    in.Resa10 = 5;
    secondpoint::Output out;
    secondpoint::airState(in, out);
    EXPECT_FLOAT_EQ(*out.TariaUsc10, 22.0f);
    EXPECT_FLOAT_EQ(*out.qqsens10, 5.0f);
    EXPECT_FLOAT_EQ(*out.xusc, in.xingr);

    in.NrReTus = 2;
    in.Resa10 = 0;
    in.TariaUsc10 = 21;
    out = {};
    secondpoint::airState(in, out);
    EXPECT_FLOAT_EQ(*out.Resa10, 6.0f);   // (27 - 21) x 1000 W/K
    EXPECT_FLOAT_EQ(*out.TariaUsc10, 21.0f);
}

TEST(SecondPoint, WetCoolingFollowsTheConditionLine)
{
    const float p = 101.325f;
    secondpoint::Input in;
    in.Tariaingr = 27;
    in.tingrfl = 7;
    in.Patm = p;
    in.xingr = psychro::uspec(27, 50, p);
    in.entingr = psychro::calc_ent(27, 50, p);
    in.tmediasup = 10;
    in.entmediasup = psychro::calc_ent(10, 100, p);
    in.XSatSuperficie = psychro::uspec(10, 100, p);
    in.Massica = 1;
    in.cparia = 1020;
    in.NrReTus = 2;
    in.TariaUsc10 = 18;
    secondpoint::Output out;
    secondpoint::airState(in, out);
    // The outlet point lies on the line through inlet and surface state, at 18 °C.
    EXPECT_NEAR(psychro::calc_daentt(*out.entusc10, *out.xusc), 18.0f, 1e-3);
    const double slope = (in.entingr - in.entmediasup) / (in.xingr - in.XSatSuperficie);
    EXPECT_NEAR((*out.entusc10 - in.entmediasup) / (*out.xusc - in.XSatSuperficie), slope, slope * 1e-3);
    EXPECT_NEAR(*out.Resa10, in.entingr - *out.entusc10, 1e-4);
    EXPECT_NEAR(*out.TariaUsc10, 18.0f, 1e-3);
    EXPECT_LT(*out.qqsens10, *out.Resa10);
    EXPECT_NEAR(*out.qqsens10, 9 * 1020 / 1000.0, 0.01);

    // By duty, with both duties given, B replaces the capacity.
    in.choice = secondpoint::Choice::byDuty;
    in.Resa10 = 50;
    secondpoint::Output byDuty;
    secondpoint::airState(in, byDuty);
    EXPECT_NEAR(*byDuty.Resa10, *out.Resa10, 1e-4);
}

TEST(SecondPoint, FluidFlowOrOutletTemperature)
{
    secondpoint::FluidInput f;
    f.Resa10 = 10;
    f.Tariaingr = 25;
    f.tingrfl = 7;
    f.tuscfl = 12;
    f.cpl = 4186;
    f.Denl = 1000;
    secondpoint::FluidOutput out;
    secondpoint::fluidState(f, out);
    EXPECT_NEAR(*out.volx, 1720.0, 0.1);   // 10 kW / (5 K x 4186 J/(kg K)) in l/h
    EXPECT_FALSE(out.tuscflx);

    f.mode = 1;
    f.volglo = 0.5f;                          // l/s
    out = {};
    secondpoint::fluidState(f, out);
    EXPECT_NEAR(*out.tuscflx, 7 + 10e6 / (1000 * 4186 * 0.5), 1e-4);   // the air warms the fluid
    f.mode = 2;
    f.Portglo = 0.5f;
    f.Tariaingr = 5;
    f.tingrfl = 40;
    out = {};
    secondpoint::fluidState(f, out);
    EXPECT_NEAR(*out.tuscflx, 40 - 10000 / (0.5 * 4186), 1e-4);        // the air cools it
    f.mode = 7;
    out = {};
    secondpoint::fluidState(f, out);
    EXPECT_FALSE(out.volx);
    EXPECT_FALSE(out.tuscflx);
    f.mode = 0;
    f.tuscfl = f.tingrfl;
    expectError([&] { secondpoint::fluidState(f, out); }, errDivByZero, "no fluid temperature change");
}
