#include "coillib/engine/FluidSide.h"

#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/PropertyBinding.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"

#include <cmath>
#include <limits>

namespace brumo::engine::fluidside {

namespace {

float tubeSection(float Dit) { return toSingle(kPi * double(Dit) * Dit / 4.0); }

float meanTemperature(float tingrfl, float tuscfl) { return toSingle((double(tuscfl) + tingrfl) / 2.0); }

// Mass flow (kg/s) that carries `capacity` kW between the two temperatures.
float massFlowOf(float capacity, float tingrfl, float tuscfl, float cpl)
{
    return toSingle(divide(double(capacity) * 1000.0, std::fabs(double(tingrfl) - tuscfl) * cpl));
}

// Straight-tube friction: f = 0.1 Re^EspAttrito and the drop per metre
// 2 f rho u^2 / Dit (Pa/m), into the state.
void friction(float velocity, float reynolds, float Denl, float Dit, RatingState &state)
{
    state.FattoreAttrito = toSingle(0.1 * power(reynolds, state.EspAttrito));
    state.PerditaUnitaria =
        toSingle(divide(double(velocity) * velocity * 2.0 * state.FattoreAttrito * Denl, Dit));
}

// Pr^0.33 of the inside coefficient. The fluid is evaluated at the same
// temperature pass after pass, so the last power is kept for its Prandtl
// number.
double prandtlPower(float prandtl)
{
    thread_local float lastPrandtl = std::numeric_limits<float>::quiet_NaN();   // equals no number
    thread_local double lastPower = 0.0;
    if (prandtl != lastPrandtl) {
        lastPower = power(prandtl, 0.33);
        lastPrandtl = prandtl;
    }
    return lastPower;
}

float circuitDrop(const RatingState &state, float leq) { return toSingle(state.PerditaUnitaria / 1000.0 * leq); }

} // namespace

void designPoint(const Input &in, RatingState &state, Output &out)
{
    state.FuoriRange = 0;
    state.SezioneTubo = tubeSection(in.Dit);
    state.TMediaFluido = meanTemperature(in.tingrfl, in.tuscfl);
    const Properties p = in.propertiesAt(state.TMediaFluido);
    out.properties = p;

    // Range test on the temperatures at entry; a bound itself is in range.
    // In the flow modes the outlet is tested once a pass has computed it.
    const bool flowMode = in.mode == volumeFlowGiven || in.mode == massFlowGiven;
    const bool outletKnown = !flowMode || state.outletComputed;
    auto outside = [&](float t) { return t < in.tempmin || t > in.tempmax; };
    if (outside(in.tingrfl) || (outletKnown && outside(in.tuscfl)))
        state.FuoriRange = 1;

    float massFlow = in.Portglo;
    float outlet = in.tuscfl;
    switch (in.mode) {
    case outletGiven:
        massFlow = massFlowOf(in.resa, in.tingrfl, in.tuscfl, p.cpl);
        out.Portglo = massFlow;
        break;
    case volumeFlowGiven:
    case massFlowGiven: {
        if (in.mode == volumeFlowGiven) {
            const float volume = toSingle(in.PortVolFlu / 3600.0);   // l/s
            out.volglo = volume;
            massFlow = toSingle(double(p.Denl) * volume / 1000.0);
            out.Portglo = massFlow;
        }
        // The fluid warms when the air is not colder than it, else it cools.
        const double change = divide(double(in.resa) * 1000.0, double(massFlow) * p.cpl);
        outlet = toSingle(in.Tariaingr >= in.tingrfl ? in.tingrfl + change : in.tingrfl - change);
        out.tuscfl = outlet;
        state.outletComputed = true;
        break;
    }
    default:
        break;
    }

    out.massFlow = massFlow;
    const float perCircuit = toSingle(divide(massFlow, in.Nalim));
    out.portpercirc = perCircuit;
    const float velocity = toSingle(divide(perCircuit, double(p.Denl) * state.SezioneTubo));
    out.Ul = velocity;
    const float prandtl = toSingle(divide(double(p.cpl) * p.Denl * p.Viscl, p.condl));
    out.prl = prandtl;
    const float reynolds = toSingle(divide(double(in.Dit) * velocity, p.Viscl));
    out.rel = reynolds;
    const float nusselt = toSingle(0.025 * power(reynolds, 0.8) * prandtlPower(prandtl));
    out.nul = nusselt;
    out.hil = toSingle(divide(double(p.condl) * nusselt, in.Dit));
    friction(velocity, reynolds, p.Denl, in.Dit, state);
    out.dpr = circuitDrop(state, in.leq);
}

void secondPointFlow(const SecondPointInput &in, RatingState &state, SecondPointFlow &out)
{
    state.SezioneTubo = tubeSection(in.Dit);
    state.TMediaFluido = meanTemperature(in.tingrfl, in.tuscfl);
    const Properties p = in.propertiesAt(state.TMediaFluido);
    out.properties = p;
    const float massFlow = massFlowOf(in.Resa10, in.tingrfl, in.tuscfl, p.cpl);
    out.Portglo10 = massFlow;
    out.portpercirc = toSingle(divide(massFlow, in.Nalim));
}

void secondPointDrop(float Dit, float leq, const SecondPointFlow &flow, RatingState &state, SecondPointDrop &out)
{
    const Properties &p = *flow.properties;
    const float velocity = toSingle(divide(*flow.portpercirc, double(p.Denl) * state.SezioneTubo));
    out.prl = toSingle(divide(double(p.cpl) * p.Denl * p.Viscl, p.condl));
    const float reynolds = toSingle(divide(double(Dit) * velocity, p.Viscl));
    friction(velocity, reynolds, p.Denl, Dit, state);
    out.dpr = circuitDrop(state, leq);
}

namespace {

// Evaluates the calculation's fluid at a temperature (Refrig.Refral writes
// the properties into the calculation, which gives them back).
PropertiesAt evaluatorOf(Calcoli &calc)
{
    return [&calc](float t) {
        RefPtr<_clRefrigeranti> fluid = calc.Refrig();
        fluid->Refral(t, fluid->Posrefr());
        return Properties{calc.Denl(), calc.cpl(), calc.Viscl(), calc.condl()};
    };
}

// The same, skipping the evaluation at the temperature of the last one.
PropertiesAt evaluatorOf(Calcoli &calc, LastEvaluation &last)
{
    return [&calc, &last](float t) {
        if (last.temperature != t) {
            last.temperature.reset();
            last.properties = evaluatorOf(calc)(t);
            last.temperature = t;
        }
        return last.properties;
    };
}

constexpr auto kInput = bindings(
    BRUMO_READ(Tubi, Dit),       BRUMO_READ(Refrig, tingrfl),    BRUMO_READ(Refrig, tuscfl),
    BRUMO_READ(Refrig, tempmin), BRUMO_READ(Refrig, tempmax),    BRUMO_READ_AS(calc, poscmbbatacqua, mode),
    BRUMO_READ(Batt, Tariaingr), BRUMO_READ(Batt, Nalim),        BRUMO_READ(Refrig, PortVolFlu),
    BRUMO_READ(Refrig, Portglo), BRUMO_READ(calc, leq));
// The design point's results; the straight-tube drop is the caller's.
constexpr auto kOutput = bindings(
    BRUMO_WRITE(calc, volglo), BRUMO_WRITE(Refrig, Portglo), BRUMO_WRITE(Refrig, tuscfl),
    BRUMO_WRITE(calc, portpercirc), BRUMO_WRITE(calc, Ul), BRUMO_WRITE(calc, prl),
    BRUMO_WRITE(calc, rel), BRUMO_WRITE(calc, nul), BRUMO_WRITE(calc, hil));

} // namespace

Output designPointOn(Calcoli &calc, RatingState &state, float resa) { return designPointOn(Parts(calc), state, resa); }

Output designPointOn(const Parts &parts, RatingState &state, float resa)
{
    LastEvaluation none;
    return designPointOn(parts, state, resa, none);
}

Output designPointOn(const Parts &parts, RatingState &state, float resa, LastEvaluation &last)
{
    // The fluid's valid range comes with its row, which the first evaluation
    // of a rating loads.
    if (globals().RefrCaricato != parts.Refrig->Posrefr()) {
        last.temperature.reset();
        parts.Refrig->Refral(parts.Refrig->tingrfl(), parts.Refrig->Posrefr());
    }
    Input in;
    readAll(kInput, parts, in);
    in.resa = resa;
    in.propertiesAt = evaluatorOf(*parts.calc, last);

    Output out;
    runKeeping([&] { designPoint(in, state, out); }, [&] { writeAll(kOutput, parts, out); });
    return out;
}

float calc_latofluido(Calcoli &calc, RatingState &state) { return *designPointOn(calc, state, calc.resa()).dpr; }

SecondPointFlow flowAtSecondPoint(Calcoli &calc, RatingState &state)
{
    RefPtr<_clRefrigeranti> fluid = calc.Refrig();
    RefPtr<_clBatteria> batt = calc.Batt();
    SecondPointInput in;
    in.Dit = calc.Tubi()->Dit();
    in.tingrfl = fluid->tingrfl();
    in.tuscfl = fluid->tuscfl();
    in.Resa10 = batt->Resa10();
    in.Nalim = batt->Nalim();
    in.propertiesAt = evaluatorOf(calc);

    SecondPointFlow flow;
    runKeeping([&] { secondPointFlow(in, state, flow); },
               [&] {
                   if (flow.Portglo10) fluid->set_Portglo10(*flow.Portglo10);
                   if (flow.portpercirc) calc.set_portpercirc(*flow.portpercirc);
               });
    return flow;
}

float calc_latofluido10(Calcoli &calc, RatingState &state)
{
    const SecondPointFlow flow = flowAtSecondPoint(calc, state);
    SecondPointDrop out;
    runKeeping([&] { secondPointDrop(calc.Tubi()->Dit(), calc.leq(), flow, state, out); },
               [&] {
                   if (out.prl) calc.set_prl(*out.prl);
               });
    return *out.dpr;
}

} // namespace brumo::engine::fluidside
