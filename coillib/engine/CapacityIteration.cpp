#include "coillib/engine/CapacityIteration.h"

#include "coillib/engine/FluidSide.h"
#include "coillib/engine/HeaderDrop.h"
#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/PropertyBinding.h"
#include "coillib/model/AirSurfaces.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/FinCorrelations.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/Psychrometrics.h"
#include "coillib/model/Solvers.h"

#include <cmath>
#include <limits>
#include <optional>

namespace brumo::engine::capacity {

bool isDry(float tingrfl, float Tariaingr, int16_t CalcoloSecco)
{
    return tingrfl > Tariaingr || (tingrfl < Tariaingr && CalcoloSecco == -1);
}

float airFactor(float Config, float nr, int16_t d29)
{
    const bool inLine = Config == 0.75f || Config == 0.8f;
    const bool fanCoil = d29 == 1;
    float f = 1.0f;
    if (Config == 1.0f && fanCoil)
        f = 0.83f;
    if (inLine && fanCoil)
        f = toSingle(0.9 / Config);
    if (Config == 1.0f && nr == 1.0f && fanCoil)
        f = 0.8f;
    if (inLine && nr == 1.0f && fanCoil)
        f = toSingle(0.8 / Config);
    if (Config == 1.0f && nr == 1.0f && !fanCoil)
        f = 0.75f;
    return f;
}

float rowsFactor(float nr, const std::string &Geometria)
{
    float f = toSingle(power(nr, 0.13033) * 0.9532 * 0.96);
    if (Geometria == "1332")
        f = toSingle(f * 0.98);
    if (f < 1.0f)
        f = 1.0f;
    if (nr == 1.0f)
        f = 1.0f;
    if (nr > 8.0f)
        f = 1.16f;
    return f;
}

double effectiveness(double ntu, double cmin, double cmax, uint8_t ec, float nr)
{
    const double ratio = divide(cmin, cmax);
    double e;
    if (ec != 0) {
        e = divide(1.0 - exponential(-ntu * (1.0 + ratio)), 1.0 + ratio);
    } else if (cmin != cmax) {
        const double x = exponential(-ntu * (1.0 - ratio));
        e = divide(1.0 - x, 1.0 - ratio * x);
    } else {
        e = divide(ntu, ntu + 1.0);
    }
    if (ec == 2 || nr == 1.0f)
        e = divide(1.0 - exponential(-ratio * (1.0 - exponential(-ntu))), ratio);
    return e;
}

float changePercent(float resa, float estimate)
{
    const double tenths = floorInt(std::fabs(1.0 - divide(resa, estimate)) * 1000.0);
    return toSingle(tenths / 10.0);
}

std::string percentText(float change) { return text::singleText(change) + "%"; }

std::string changeText(float resa, float estimate) { return percentText(changePercent(resa, estimate)); }

PassEnd endOfPass(float resa, float estimate, int32_t &ContaSmorzamento)
{
    PassEnd end{resa, estimate, toSingle(std::fabs(double(estimate) - resa)), 0.0f, false};
    ++ContaSmorzamento;
    end.change = changePercent(resa, estimate);
    if (ContaSmorzamento > kPassesBeforeDamping) {
        end.stp = 1.0f;
        ContaSmorzamento = 0;
        end.resa = solve::dampedStep(estimate, resa);
        end.change = changePercent(end.resa, estimate);
        end.next = end.resa;
        end.damped = true;
    }
    return end;
}

namespace {

// What the passes read, once per attempt (kInputs).
struct Inputs
{
    // air and coil
    float Tariaingr, Urariaingr, Patm, Normal;
    uint8_t Mass;
    float Port1, Port2;          // fan-curve brackets of the fan step
    float pa, nr, FKCorr, Nalim, Ntubi;
    uint8_t ec;
    // fin and tube
    float Palt, Spal, condal, Config, A, B, N, Cgrande;
    std::string TipoAletta, Geometria;
    float Sptub, condtubi, Dit;
    // surfaces
    float af, dtc, A0, ai, raa0at, raala0, deq;
    int16_t d28, d29;
    uint8_t Applicazione;
    float tingrfl;
    int16_t CalcoloSecco;
};

// The values a pass forms; they start from the properties' values, so after
// a fault those not yet formed keep what the properties held.
struct PassValues
{
    float Portaria, Massica, Vf;
    float xingr, denaria, umf, cparia, tuscresa, tmediaass, viscaria, condaria, praria;
    float tr, cpa, npa, haria, entingr, entusc, entmediasup, tmediasup, effsup, ub, ue;
    float deltat, resa, stp;
    std::optional<float> change;   // of the last pass, in per cent: the progress text
};

// What the passes read of the coil, once per attempt.
constexpr auto kInputs = bindings(
    BRUMO_READ(Batt, Tariaingr),   BRUMO_READ(Batt, Urariaingr), BRUMO_READ(Batt, Patm),
    BRUMO_READ(Batt, Normal),      BRUMO_READ(Batt, Mass),       BRUMO_READ(Vent, Port1),
    BRUMO_READ(Vent, Port2),       BRUMO_READ(Batt, pa),         BRUMO_READ(Batt, nr),
    BRUMO_READ(Batt, FKCorr),      BRUMO_READ(Batt, Nalim),      BRUMO_READ(Batt, Ntubi),
    BRUMO_READ(Batt, ec),          BRUMO_READ(Aletta, Palt),     BRUMO_READ(Aletta, Spal),
    BRUMO_READ(Aletta, condal),    BRUMO_READ(Aletta, Config),   BRUMO_READ(Aletta, A),
    BRUMO_READ(Aletta, B),         BRUMO_READ(Aletta, N),        BRUMO_READ(Aletta, Cgrande),
    BRUMO_READ(Aletta, TipoAletta), BRUMO_READ(Aletta, Geometria), BRUMO_READ(Tubi, Sptub),
    BRUMO_READ(Tubi, condtubi),    BRUMO_READ(Tubi, Dit),        BRUMO_READ(calc, af),
    BRUMO_READ(calc, dtc),         BRUMO_READ(calc, A0),         BRUMO_READ(calc, ai),
    BRUMO_READ(calc, raa0at),      BRUMO_READ(calc, raala0),     BRUMO_READ(calc, deq),
    BRUMO_READ(calc, d28),         BRUMO_READ(calc, d29),        BRUMO_READ(calc, Applicazione),
    BRUMO_READ(Refrig, tingrfl));

// The values the passes form: read before the first pass, written back when
// the iteration ends, also when a fault ends it.
constexpr auto kValues = bindings(
    BRUMO_READ_WRITE(Batt, Portaria), BRUMO_READ_WRITE(Batt, Massica),   BRUMO_READ_WRITE(Batt, Vf),
    BRUMO_READ_WRITE(calc, xingr),    BRUMO_READ_WRITE(calc, denaria),   BRUMO_READ_WRITE(calc, umf),
    BRUMO_READ_WRITE(calc, cparia),   BRUMO_READ_WRITE(calc, tuscresa),  BRUMO_READ_WRITE(calc, tmediaass),
    BRUMO_READ_WRITE(calc, viscaria), BRUMO_READ_WRITE(calc, condaria),  BRUMO_READ_WRITE(calc, praria),
    BRUMO_READ_WRITE(calc, tr),       BRUMO_READ_WRITE(calc, cpa),       BRUMO_READ_WRITE(calc, npa),
    BRUMO_READ_WRITE(calc, haria),    BRUMO_READ_WRITE(calc, entingr),   BRUMO_READ_WRITE(calc, entusc),
    BRUMO_READ_WRITE(calc, entmediasup), BRUMO_READ_WRITE(calc, tmediasup), BRUMO_READ_WRITE(calc, effsup),
    BRUMO_READ_WRITE(calc, ub),       BRUMO_READ_WRITE(calc, ue),        BRUMO_READ_WRITE(calc, deltat),
    BRUMO_READ_WRITE(calc, resa),     BRUMO_READ_WRITE(calc, stp));

// The temperatures the saturation slopes at t are taken between: one kelvin
// either side; where one kelvin above lies at or past the boiling point of
// water (no air is saturated there), the kelvin below t.
struct SlopeSpan
{
    float low, high;
    double width;   // K
};
SlopeSpan slopeSpan(float t, float Patm)
{
    const float above = toSingle(t + 1.0), below = toSingle(t - 1.0);
    if (psychro::pst(above) < toSingle(1000.0 * double(Patm)))
        return {below, above, 2.0};
    return {below, t, double(t) - below};
}

// Saturation slope of moist air at t: the enthalpy difference of saturated
// air across the span, in J/(kg K).
double saturationSlope(float t, float Patm)
{
    const SlopeSpan span = slopeSpan(t, Patm);
    return (double(psychro::calc_ent(span.high, 100.0f, Patm)) - psychro::calc_ent(span.low, 100.0f, Patm))
           / span.width * 1000.0;
}

// The saturation slope at the fluid's mean temperature and the factor of
// the inside resistance of a wet coil, 1 - 2501 dx/dh, both across the
// same span of saturated air.
struct WetFluidTerms
{
    double slope;   // J/(kg K)
    double w;
};
WetFluidTerms wetFluidTerms(float tf, float Patm)
{
    const SlopeSpan span = slopeSpan(tf, Patm);
    const double dx = double(psychro::uspec(span.high, 100.0f, Patm)) - psychro::uspec(span.low, 100.0f, Patm);
    const double dh = double(psychro::calc_ent(span.high, 100.0f, Patm)) - psychro::calc_ent(span.low, 100.0f, Patm);
    return {dh / span.width * 1000.0, 1.0 - divide(dx * 2501.0, dh)};
}

// The values that depend only on the inlet air and the flows (steps 2 to 4
// and 6 of a pass, and the inlet enthalpy): the same in every pass of an
// attempt, formed once.
void inletAir(const Inputs &in, PassValues &v)
{
    v.xingr = psychro::uspec(in.Tariaingr, in.Urariaingr, in.Patm);
    v.denaria = psychro::denariaumus(in.Tariaingr, v.xingr, in.Patm, in.Normal);
    switch (in.Mass) {
    case 0:
        v.Massica = surfaces::calc_massica(v.Portaria, v.denaria);
        v.Vf = surfaces::calc_vf(v.Portaria, in.af);
        break;
    case 1:
        v.Portaria = surfaces::calc_portaria(v.Massica, v.denaria);
        v.Vf = surfaces::calc_vf(v.Portaria, in.af);
        break;
    case 2:
    case 3:
        v.Portaria = in.Mass == 2 ? toSingle(double(v.Vf) * in.af * 3600.0)
                                  : toSingle((double(in.Port1) + in.Port2) / 2.0);
        v.Massica = surfaces::calc_massica(v.Portaria, v.denaria);
        v.Vf = surfaces::calc_vf(v.Portaria, in.af);
        break;
    default:
        break;
    }
}

} // namespace

LastPass iterate(Calcoli &calc, RatingState &state)
{
    const Parts parts(calc);
    Inputs in;
    readAll(kInputs, parts, in);
    in.CalcoloSecco = state.CalcoloSecco;
    PassValues v;
    readAll(kValues, parts, v);
    LastPass last;
    const bool dry = isDry(in.tingrfl, in.Tariaingr, in.CalcoloSecco);
    const bool finned = in.pa != 0.0f;
    const double R = divide(in.A0, in.ai);

    // The phase of the pass: a constant text, written into the state's
    // label once, when the iteration ends or a fault ends it.
    const char *phase = nullptr;

    auto run = [&] {
        // Start of the attempt.
        state.ContaSmorzamento = 0;
        state.ContaPassi = 0;
        v.resa = toSingle(double(calc.firstloopresa()) * in.Nalim);
        float estimate = v.resa;
        v.stp = 100.0f;
        bool inletDone = false;
        float passAirFactor = 0;
        double finShape = 0;      // raa0at^B
        // Formed in the first pass that needs them, the same in every pass:
        // the fluid at its last temperature, the wet terms at the fluid's
        // last mean temperature, the saturated enthalpy at the fluid inlet,
        // the rows factor and the fin factor of the surface state.
        fluidside::LastEvaluation fluid;
        std::optional<float> wetAt;
        WetFluidTerms wet{};
        std::optional<float> fluidInletEnthalpy;
        std::optional<float> wetRowsFactor;
        // The capacity the last plain pass started from, while the passes
        // since run plain (neither damped nor extrapolated).
        std::optional<float> plainStart;
        // Passes that have not settled: bisected once they go both ways.
        solve::SignBracket<float> bracket;
        bool bracketClosed = false;
        const double finFactor =
            (in.TipoAletta == "1332c" && state.CalcoloSecco == 0 && in.d28 == 1) ? 0.9 : 1.0;

        while (v.stp > kConvergence && !bracketClosed) {
            // 1. The pass counter is an Integer: pass 32768 overflows.
            if (state.ContaPassi == kPassLimit)
                raise(errOverflow);
            ++state.ContaPassi;
            phase = "Inizio Loop";
            v.resa = estimate;
            const float passStart = estimate;

            // 2, 3. Inlet air and flows.
            if (!inletDone)
                inletAir(in, v);
            // 4.
            phase = "Portate";
            if (!inletDone) {
                v.umf = surfaces::calc_umf(in.pa, v.Vf, in.Palt, in.dtc, in.Spal);
                v.cparia = psychro::cparial(v.xingr, in.Normal);
            }
            // 5. Mean air temperature of the pass.
            v.tuscresa = toSingle(in.Tariaingr + divide(double(v.resa) * 1000.0, double(v.Massica) * v.cparia));
            v.tmediaass = toSingle((double(in.Tariaingr) + v.tuscresa) / 2.0);
            v.viscaria = psychro::calc_viscdinaria(v.tmediaass);
            v.condaria = psychro::calc_condarial(v.tmediaass);
            v.praria = toSingle(divide(double(v.cparia) * v.viscaria, v.condaria));
            // 6.
            if (!inletDone) {
                v.tr = psychro::calc_trug(in.Tariaingr, in.Urariaingr, in.Patm);
                v.cpa = fin::cpaForPitch(in.pa, in.TipoAletta);
                v.npa = fin::npaForPitch(in.pa, in.TipoAletta);
                passAirFactor = airFactor(in.Config, in.nr, in.d29);
            }
            // 7 to 9. Air-side coefficient of a finned coil.
            phase = "Portaria";
            if (finned) {
                state.FattoreAria = passAirFactor;
                const double re = divide(double(v.umf) * v.denaria * in.dtc, v.viscaria);
                if (state.ContaPassi == 1)
                    finShape = power(in.raa0at, in.B);
                const double j = finShape * power(re, double(v.npa) * in.N) * in.Config
                                     * state.FattoreAria * in.Cgrande * v.cpa
                                 + in.A;
                v.haria = toSingle(double(v.denaria) * v.cparia * v.umf * power(v.praria, -2.0 / 3.0) * j
                                   * in.FKCorr);
            }
            // 10.
            phase = "Passo Alette";
            if (!inletDone)
                v.entingr = psychro::calc_ent(in.Tariaingr, in.Urariaingr, in.Patm);
            inletDone = true;
            v.entusc = toSingle(v.entingr - divide(v.resa, v.Massica));
            // 11, 12. Mean surface state.
            const double E = exponential(-divide(double(in.A0) * v.haria, double(v.Massica) * v.cparia) * finFactor);
            last.E = E;
            v.entmediasup = toSingle(divide(double(v.entingr) * E - v.entusc, E - 1.0));
            // From the second pass on, the search starts from the last pass's answer.
            v.tmediasup = psychro::entinv(v.entmediasup, in.Patm, state.ContaPassi > 1 ? v.tmediasup : psychro::kEntinvStart);
            // 13. Surface efficiency.
            v.effsup = 1.0f;
            if (finned) {
                double m;
                if (dry) {
                    m = squareRoot(divide(2.0 * v.haria, double(in.Spal) * in.condal));
                } else {
                    const double s = saturationSlope(v.tmediasup, in.Patm);
                    state.XSatSuperficie = psychro::uspec(v.tmediasup, 100.0f, in.Patm);
                    const double c = psychro::cparial(state.XSatSuperficie, in.Normal);
                    m = squareRoot(divide(2.0 * v.haria * s, double(in.condal) * c * in.Spal));
                }
                const double mL = m * (double(in.deq) - in.dtc) / 2.0;
                const double k = divide(double(in.deq) - in.dtc, in.dtc);
                v.ub = toSingle(divide(mL, k));
                v.ue = toSingle(double(v.ub) * divide(in.deq, in.dtc));
                const double ratio = divide(v.ue, v.ub);
                const double F = divide(2.0, (1.0 - ratio * ratio) * v.ub);
                double eta;
                const float k1e = fin::bk1(v.ue);
                if (k1e > 0.0f) {
                    const double i1e_k1e = divide(fin::bi1(v.ue), k1e);
                    eta = F * divide(fin::bi1(v.ub) - fin::bk1(v.ub) * i1e_k1e,
                                     fin::bk0(v.ub) * i1e_k1e + fin::bi0(v.ub));
                } else {
                    // Beyond the Bessel fits (a fin parameter above 10, as a
                    // wet fin in hot saturated air gives): I1/K1 at the fin's
                    // edge has grown without bound, and K1/K0 at its root
                    // tends to 1 once that too lies beyond them.
                    const float k0b = fin::bk0(v.ub);
                    eta = -F * (k0b > 0.0f ? double(fin::bk1(v.ub)) / k0b : 1.0);
                }
                const double oneMinusEta = 1.0 - eta;
                v.effsup = toSingle(1.0 - double(in.raala0) * oneMinusEta);
            }
            // 14. Fluid side, with the capacity of the pass.
            const fluidside::Output fl = fluidside::designPointOn(parts, state, v.resa, fluid);
            calc.set_dpr(*fl.dpr);
            const fluidside::Properties &liquid = *fl.properties;
            if (state.FuoriRange == 1) {
                last.outOfRange = true;
                return;
            }
            // 15. Header.
            if (in.Applicazione != 1)
                parts.Coll->set_DPcoll(headerDropAt(parts, state, {in.Nalim, in.Palt, in.Ntubi, in.Dit, liquid.Denl,
                                                            liquid.Viscl, *fl.Ul, *fl.rel, *fl.massFlow}));
            // 16. Capacity rates.
            const double fluidRate = double(*fl.massFlow) * liquid.cpl;
            double capFluido;
            if (!dry && wetAt != state.TMediaFluido) {
                wetAt.reset();
                wet = wetFluidTerms(state.TMediaFluido, in.Patm);
                wetAt = state.TMediaFluido;
            }
            if (dry) {
                state.CapAria = toSingle(double(v.Massica) * v.cparia);
                capFluido = fluidRate;
            } else {
                state.CapAria = v.Massica;
                capFluido = divide(fluidRate, wet.slope);
            }
            const float capF = toSingle(capFluido);
            const double cmin = state.CapAria < capF ? state.CapAria : capF;
            const double cmax = state.CapAria < capF ? capF : state.CapAria;
            // 17. Overall coefficient referred to A0.
            phase = "Refrigeranti";
            const double wall = double(in.Sptub) * R / in.condtubi;
            const double outside = divide(1.0, double(v.effsup) * v.haria);
            double U;
            if (dry) {
                U = divide(1.0, wall + divide(R, *fl.hil) + outside);
            } else {
                U = divide(divide(1.0, divide(R, double(*fl.hil) * wet.w) + wall + outside), v.cparia);
                if (in.d28 == 1) {
                    if (!wetRowsFactor)
                        wetRowsFactor = rowsFactor(in.nr, in.Geometria);
                    U *= *wetRowsFactor;
                }
            }
            // 18 to 21. Effectiveness and the new capacity.
            const double ntu = divide(double(in.A0) * U, cmin);
            const double eps = effectiveness(ntu, cmin, cmax, in.ec, in.nr);
            if (!dry && !fluidInletEnthalpy)
                fluidInletEnthalpy = psychro::calc_ent(in.tingrfl, 100.0f, in.Patm);
            v.deltat = dry ? toSingle(std::fabs(double(in.Tariaingr) - in.tingrfl))
                           : toSingle(std::fabs(double(v.entingr) - *fluidInletEnthalpy) * 1000.0);
            // 22, 23. Progress text and damping; or the bisection of passes
            // that have not settled.
            const float newEstimate = toSingle(cmin * eps * v.deltat / 1000.0);
            if (state.ContaPassi >= kPassesBeforeBisection)
                bracket.add(passStart, newEstimate);
            if (bracket.holds()) {
                v.stp = toSingle(std::fabs(double(newEstimate) - v.resa));
                v.change = changePercent(v.resa, newEstimate);
                bracketClosed = bracket.closed(kConvergence);
                estimate = bracket.next();
                phase = "Fine Loop";
                continue;
            }
            PassEnd end = endOfPass(v.resa, newEstimate, state.ContaSmorzamento);
            v.resa = end.resa;
            v.stp = end.stp;
            v.change = end.change;
            estimate = end.next;
            // Two plain passes in a row that shrink steadily, the last one
            // changing the capacity by less than 1 - kMaxAitkenRatio of
            // itself: the next pass starts from where they tend to. (A
            // capacity tending to nothing changes by at least that much of
            // itself in every pass, so it is left to its passes.)
            const bool plain = !end.damped;
            const bool settling = double(end.stp) < (1.0 - kMaxAitkenRatio) * std::fabs(double(end.next));
            const std::optional<float> tendsTo = plain && plainStart && settling
                ? solve::aitken(*plainStart, passStart, end.next, kMaxAitkenRatio)
                : std::nullopt;
            if (tendsTo)
                estimate = *tendsTo;
            plainStart = plain && !tendsTo ? std::optional<float>(passStart) : std::nullopt;
            phase = "Fine Loop";
        }
    };
    runKeeping(run, [&] {
        if (phase)
            state.FaseCalcolo = phase;
        writeAll(kValues, parts, v);
        if (v.change)
            calc.set_Media(percentText(*v.change));
    });
    return last;
}

} // namespace brumo::engine::capacity
