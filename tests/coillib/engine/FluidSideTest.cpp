// The fluid side of a water coil: flows, outlet, inside coefficient, the
// straight-tube pressure drop and the range test, against hand-computed
// values (water at about 10 °C: 999.7 kg/m³, 4193 J/(kg K), 1.307e-6 m²/s,
// 0.582 W/(m K); a 3/8" tube expanded to 9.35 mm; 8 circuits of 10 m).
#include "coillib/LibraryFixture.h"
#include "coillib/engine/FluidSide.h"
#include "coillib/model/Globals.h"

#include <vector>

using namespace brumo;
using namespace brumo::engine;
using namespace brumo::engine::fluidside;

namespace {

constexpr Properties kWater{999.7f, 4193.0f, 1.307e-6f, 0.582f};

Input waterTube(uint8_t mode, std::vector<float> *evaluatedAt = nullptr)
{
    Input in;
    in.Dit = 0.00935f;
    in.tingrfl = 7;
    in.tuscfl = 12;
    in.tempmin = -10;
    in.tempmax = 100;
    in.mode = mode;
    in.resa = 10;
    in.Tariaingr = 25;
    in.Nalim = 8;
    in.leq = 10;
    in.propertiesAt = [evaluatedAt](float t) {
        if (evaluatedAt)
            evaluatedAt->push_back(t);
        return kWater;
    };
    return in;
}

// Relative tolerance of values held as Singles through several steps.
void expectNear(float actual, double expected, const char *what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 2e-6) << what;
}

} // namespace

TEST(FluidSide, OutletGivenGivesTheFlowThatCarriesTheCapacity)
{
    std::vector<float> at;
    RatingState state;
    Output out;
    designPoint(waterTube(outletGiven, &at), state, out);

    ASSERT_EQ(at.size(), 1u);
    EXPECT_FLOAT_EQ(at[0], 9.5f);                       // (7 + 12) / 2
    EXPECT_FLOAT_EQ(state.TMediaFluido, 9.5f);
    expectNear(state.SezioneTubo, 6.867037375e-05, "section, pi as 3.142");
    expectNear(*out.Portglo, 0.4769854519, "Portglo = 10 kW / (5 K x cp)");
    EXPECT_FALSE(out.volglo);
    EXPECT_FALSE(out.tuscfl);
    expectNear(*out.portpercirc, 0.0596231815, "per circuit");
    expectNear(*out.Ul, 0.8685124393, "velocity");
    expectNear(*out.prl, 9.4134139600, "Prandtl");
    expectNear(*out.rel, 6213.153258, "Reynolds");
    expectNear(*out.nul, 56.74482013, "Nusselt 0.025 Re^0.8 Pr^0.33");
    expectNear(*out.hil, 3532.137467, "inside coefficient");
    expectNear(state.FattoreAttrito, 0.01229150619, "0.1 Re^-0.24");
    expectNear(state.PerditaUnitaria, 1982.646406, "Pa/m");
    expectNear(*out.dpr, 19.82646406, "kPa over 10 m");
    EXPECT_EQ(state.FuoriRange, 0);
}

TEST(FluidSide, OnceAHeaderRoutineHasRunTheExponentIsMinusZeroPointTwo)
{
    RatingState state;
    state.EspAttrito = -0.2f;
    Output out;
    designPoint(waterTube(outletGiven), state, out);
    expectNear(*out.dpr, 28.11756771, "0.1 Re^-0.2");
}

TEST(FluidSide, VolumeFlowGivesMassFlowAndOutlet)
{
    std::vector<float> at;
    Input in = waterTube(volumeFlowGiven, &at);
    in.PortVolFlu = 1800;
    in.tuscfl = 0;   // as the input check leaves it
    RatingState state;
    Output out;
    designPoint(in, state, out);

    EXPECT_FLOAT_EQ(at[0], 3.5f);   // the first pass evaluates at (0 + 7) / 2
    expectNear(*out.volglo, 0.5, "l/s");
    expectNear(*out.Portglo, 0.49985, "999.7 kg/m³ x 0.5 l/s");
    expectNear(*out.tuscfl, 11.77128591, "the fluid warms: air 25 °C above it");
    expectNear(*out.Ul, 0.9101450391, "velocity");
    expectNear(*out.hil, 3666.952193, "inside coefficient");
    expectNear(*out.dpr, 21.52950765, "kPa");
    EXPECT_TRUE(state.outletComputed);

    // 3600 l/h of a fluid of 1000 kg/m³: 1 l/s and 1 kg/s.
    in.PortVolFlu = 3600;
    in.propertiesAt = [](float) { return Properties{1000, 4186, 1e-6f, 0.6f}; };
    designPoint(in, state, out);
    EXPECT_FLOAT_EQ(*out.volglo, 1.0f);
    EXPECT_FLOAT_EQ(*out.Portglo, 1.0f);
}

TEST(FluidSide, MassFlowGivenWarmsOrCoolsTheFluid)
{
    struct Case { float air, inlet; double outlet; } cases[] = {
        {25, 7, 12.96231815},    // brine cooler: the fluid warms
        {7, 7, 12.96231815},     // air at the fluid's temperature: taken as warming
        {5, 40, 34.03768185},    // dry cooler: the fluid cools
    };
    for (const auto &c : cases) {
        Input in = waterTube(massFlowGiven);
        in.Portglo = 0.4f;
        in.Tariaingr = c.air;
        in.tingrfl = c.inlet;
        RatingState state;
        Output out;
        designPoint(in, state, out);
        expectNear(*out.tuscfl, c.outlet, "outlet");
        EXPECT_FALSE(out.Portglo);
        expectNear(*out.dpr, 14.54460118, "kPa at 0.4 kg/s");
    }
}

TEST(FluidSide, AnotherModeKeepsFlowAndOutlet)
{
    Input in = waterTube(3);
    in.Portglo = 0.4f;
    RatingState state;
    Output out;
    designPoint(in, state, out);
    EXPECT_FALSE(out.Portglo);
    EXPECT_FALSE(out.tuscfl);
    expectNear(*out.dpr, 14.54460118, "the steps run on the flow as it was");
}

TEST(FluidSide, TheResultsNameTheFlowTheyAreFormedWith)
{
    struct Case { uint8_t mode; double massFlow; } cases[] = {
        {outletGiven, 0.4769854519},    // carries 10 kW over 7 -> 12 °C
        {volumeFlowGiven, 0.4998500049}, // 1800 l/h of water at 999.7 kg/m³
        {massFlowGiven, 0.4},           // as given
        {3, 0.4},                       // another mode: as it was
    };
    for (const auto &c : cases) {
        Input in = waterTube(c.mode);
        in.Portglo = 0.4f;
        in.PortVolFlu = 1800;
        RatingState state;
        Output out;
        designPoint(in, state, out);
        expectNear(*out.massFlow, c.massFlow, "mass flow");
        expectNear(*out.portpercirc, c.massFlow / 8, "per circuit");
    }
}

TEST(FluidSide, RangeTest)
{
    struct Case { uint8_t mode; float inlet, outlet; bool computed; uint8_t flagged; } cases[] = {
        {outletGiven, 7, 12, false, 0},          // a bound is in range
        {outletGiven, 7, 12.001f, false, 1},
        {outletGiven, -10.5f, 12, false, 1},
        {outletGiven, -10, 5, false, 0},
        // flow modes: the outlet is tested once a pass has computed it
        {volumeFlowGiven, 7, 0, false, 0},
        {volumeFlowGiven, 7, 13, true, 1},
        {massFlowGiven, 7, 13, true, 1},
        {massFlowGiven, 13, 0, false, 1},        // the inlet always
    };
    for (const auto &c : cases) {
        Input in = waterTube(c.mode);
        in.tempmin = c.mode == outletGiven ? -10.0f : 5.0f;   // a range that excludes 0 °C in the flow modes
        in.tempmax = 12;
        in.tingrfl = c.inlet;
        in.tuscfl = c.outlet;
        in.PortVolFlu = 1800;
        in.Portglo = 0.4f;
        RatingState state;
        state.outletComputed = c.computed;
        Output out;
        designPoint(in, state, out);
        EXPECT_EQ(state.FuoriRange, c.flagged) << int(c.mode) << " " << c.inlet << " " << c.outlet;
        EXPECT_TRUE(out.dpr) << "the pass is completed";
    }
}

TEST(FluidSide, ZeroDivisorsAreFaults)
{
    struct Case { const char *what; std::function<void(Input &)> change; int error; } cases[] = {
        {"outlet equal to inlet", [](Input &in) { in.tuscfl = 7; }, errDivByZero},
        {"no circuits", [](Input &in) { in.Nalim = 0; }, errDivByZero},
        {"no tube", [](Input &in) { in.Dit = 0; }, errDivByZero},
        {"no capacity: no flow, Reynolds 0 to a negative power", [](Input &in) { in.resa = 0; }, errDivByZero},
    };
    for (const auto &c : cases) {
        Input in = waterTube(outletGiven);
        c.change(in);
        RatingState state;
        Output out;
        expectError([&] { designPoint(in, state, out); }, c.error, c.what);
    }
    // Mode 2 without a mass flow.
    Input in = waterTube(massFlowGiven);
    RatingState state;
    Output out;
    expectError([&] { designPoint(in, state, out); }, errDivByZero, "no mass flow");
    EXPECT_TRUE(out.properties) << "what was formed before the fault is kept";
}

TEST(FluidSide, SecondPointFlowAndDrop)
{
    SecondPointInput in;
    in.Dit = 0.00935f;
    in.tingrfl = 7;
    in.tuscfl = 12;
    in.Resa10 = 10;
    in.Nalim = 8;
    std::vector<float> at;
    in.propertiesAt = [&](float t) { at.push_back(t); return kWater; };
    RatingState state;
    SecondPointFlow flow;
    secondPointFlow(in, state, flow);
    EXPECT_FLOAT_EQ(at[0], 9.5f);
    expectNear(*flow.Portglo10, 0.4769854519, "the flow of 10 kW over 7 -> 12 °C");
    expectNear(*flow.portpercirc, 0.0596231815, "per circuit");
    SecondPointDrop drop;
    secondPointDrop(in.Dit, 10, flow, state, drop);
    expectNear(*drop.prl, 9.4134139600, "Prandtl");
    expectNear(*drop.dpr, 19.82646406, "the design drop at the same flow");

    in.tuscfl = 7;
    expectError([&] { secondPointFlow(in, state, flow); }, errDivByZero, "outlet equal to inlet");
}

using FluidSideOfACoil = LibraryFixture;

// Water 7/12 °C from the fluid table in eight circuits of 9.35 mm tubes,
// 10 kW, 10 m of equivalent length, air at 25 °C.
RefPtr<Calcoli> waterCoil()
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto f = c->Refrig();
    f->set_Posrefr("01");
    f->set_tingrfl(7);
    f->set_tuscfl(12);
    f->set_tempmin(0);
    f->set_tempmax(100);
    c->Tubi()->set_Dit(0.00935);
    c->Batt()->set_Nalim(8);
    c->Batt()->set_Tariaingr(25);
    c->set_poscmbbatacqua(0);
    c->set_resa(10);
    c->set_leq(10);
    return c;
}

TEST_F(FluidSideOfACoil, WaterFromTheFluidTableIntoTheProperties)
{
    RefPtr<Calcoli> c = waterCoil();
    auto f = c->Refrig();

    globals().RefrCaricato.clear();   // as a rating starts: the fluid row is read again
    RatingState state;
    const float dpr = fluidside::calc_latofluido(*c, state);
    // Water at 9.5 °C from the table's polynomials (IAPWS figures within
    // their fit error): 999.7 kg/m³, 4.19 kJ/(kg K), 1.32e-6 m²/s.
    EXPECT_NEAR(c->Denl(), 999.7f, 0.2f);
    EXPECT_NEAR(c->cpl(), 4193.f, 5.f);
    EXPECT_NEAR(c->Viscl(), 1.32e-6f, 0.03e-6f);
    EXPECT_NEAR(c->condl(), 0.58f, 0.01f);
    EXPECT_NEAR(f->Portglo(), 10.0 / (5 * c->cpl()) * 1000, 1e-6);
    EXPECT_FLOAT_EQ(c->hil(), toSingle(c->condl() * c->nul() / 0.00935));
    EXPECT_GT(c->hil(), 3000.f);
    EXPECT_LT(c->hil(), 4000.f);
    EXPECT_FLOAT_EQ(c->Ul(), toSingle(c->portpercirc() / (c->Denl() * state.SezioneTubo)));
    EXPECT_NEAR(dpr, 20.f, 1.f);
    EXPECT_EQ(state.FuoriRange, 0);

    // The second point keeps the design point's velocity and coefficients
    // and leaves its own flow per circuit.
    const float ul = c->Ul(), hil = c->hil();
    c->Batt()->set_Resa10(5);
    const float dpr10 = fluidside::calc_latofluido10(*c, state);
    EXPECT_NEAR(c->Refrig()->Portglo10(), f->Portglo() / 2, 1e-6);
    EXPECT_NEAR(c->portpercirc(), f->Portglo() / 16, 1e-7);
    EXPECT_EQ(c->Ul(), ul);
    EXPECT_EQ(c->hil(), hil);
    EXPECT_LT(dpr10, dpr / 3) << "half the flow: about 0.30 of the drop";
}

TEST_F(FluidSideOfACoil, APassGivesItsOwnCapacityAndTakesTheResultsBack)
{
    RefPtr<Calcoli> c = waterCoil();
    auto f = c->Refrig();
    globals().RefrCaricato.clear();

    RatingState state;
    const Output out = designPointOn(*c, state, 5);
    EXPECT_EQ(c->resa(), 10.0f) << "the pass's capacity is not stored";
    EXPECT_NEAR(*out.massFlow, 5.0 / (5 * c->cpl()) * 1000, 1e-6);
    // What the pass reads is what the properties hold.
    EXPECT_EQ(f->Portglo(), *out.massFlow);
    EXPECT_EQ(c->Denl(), out.properties->Denl);
    EXPECT_EQ(c->cpl(), out.properties->cpl);
    EXPECT_EQ(c->Viscl(), out.properties->Viscl);
    EXPECT_EQ(c->Ul(), *out.Ul);
    EXPECT_EQ(c->hil(), *out.hil);
    EXPECT_EQ(c->rel(), *out.rel);
}

TEST_F(FluidSideOfACoil, TheCallersOwnFluidKeepsItsProperties)
{
    RefPtr<Calcoli> c = Calcoli::create();
    auto f = c->Refrig();
    f->set_Posrefr("-01");
    f->set_tingrfl(7);
    f->set_tuscfl(12);
    f->set_tempmin(-1000);
    f->set_tempmax(1000);
    c->set_Denl(1000);
    c->set_cpl(4000);
    c->set_Viscl(1e-6);
    c->set_condl(0.6);
    c->Tubi()->set_Dit(0.01);
    c->Batt()->set_Nalim(4);
    c->set_resa(20);
    c->set_leq(5);
    globals().RefrCaricato.clear();
    RatingState state;
    fluidside::calc_latofluido(*c, state);
    EXPECT_FLOAT_EQ(c->Denl(), 1000);
    EXPECT_FLOAT_EQ(f->Portglo(), 1.0f);   // 20 kW / (5 K x 4000 J/(kg K))
    EXPECT_FLOAT_EQ(c->prl(), toSingle(4000.0 * 1000 * 1e-6f / 0.6f));
}
