/*
 * Finishes a converged capacity iteration: the dry-rating tests, the outlet air state and one step
 * of the automatic tubes per circuit. outletState fills an Input from the properties plus the
 * rating's CalcoloSecco and CapAria and the last pass's E, runs compute, and writes back the
 * outputs formed even when compute throws; XSatSuperficie goes into the rating instead.
 * automaticCircuits sets DPTotale, using the second point's drop when NrReTus asks for one, then
 * applies circuitRule and stores the new nts1 and state; true asks for the coil to be rated again.
 */
#include "coillib/engine/OutletState.h"

#include "coillib/engine/CapacityIteration.h"
#include "coillib/engine/FluidSide.h"
#include "coillib/engine/HeaderDrop.h"
#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/PropertyBinding.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Circuits.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Psychrometrics.h"

#include <algorithm>
#include <cmath>

namespace brumo::engine::outlet {

bool dryBeforeOutlet(int16_t CalcoloSecco, float tr, float tingrfl, float Tariaingr)
{
    // Only a wet rating (CalcoloSecco 0) qualifies, and only with tr below the fluid inlet and the
    // fluid inlet below the air inlet.
    return CalcoloSecco == 0 && tr < tingrfl && tingrfl < Tariaingr;
}

bool dryAfterOutlet(float tingrfl, float Tariaingr, float resa, float qqsens)
{
    return tingrfl < Tariaingr && resa < qqsens;
}

namespace {

// Outlet air beyond saturation condenses: the outlet is the saturated air of
// the outlet enthalpy, between the fluid inlet and the air inlet, and the
// sensible capacity is that of its temperature.
void ontoSaturation(const Input &in, Output &out)
{
    // The saturated temperature comes from umido with Patm scaled by 1000; the humidity is the
    // saturated one at that temperature, and the relative humidity is computed back from the two.
    const float t = psychro::umido(in.Tariaingr, in.tingrfl, in.entusc, toSingle(double(in.Patm) * 1000.0));
    out.tariausc = t;
    const float x = psychro::uspec(t, 100.0f, in.Patm);
    out.xusc = x;
    out.urariausc = psychro::urx(t, x, in.Patm);
    out.qqsens = toSingle(std::fabs(double(in.Tariaingr) - t) * in.Massica * in.cparia / 1000.0);
}

} // namespace

void compute(const Input &in, Output &out)
{
    if (capacity::isDry(in.tingrfl, in.Tariaingr, in.CalcoloSecco)) {
        // resa 10 kW and CapAria 500 W/K give a 20 K change, subtracted from the air inlet when
        // CalcoloSecco is -1 and added otherwise.
        const double change = divide(double(in.resa) * 1000.0, in.CapAria);
        const float t = toSingle(in.CalcoloSecco == -1 ? in.Tariaingr - change : in.Tariaingr + change);
        out.tariausc = t;
        // The mean surface temperature from the exponential factor: Tariaingr 30, t 20 and E 2
        // give (60 - 20) / 1 = 40.
        out.tmediasup = toSingle(divide(double(in.Tariaingr) * in.E - t, in.E - 1.0));
        out.xusc = in.xingr;
        out.qqsens = in.resa;
        out.urariausc = psychro::urx(t, in.xingr, in.Patm);
        // A cooling coil rated dry (its wet rating showed a dry coil) may
        // still bring the air below its dew point: the water condenses, as
        // on a wet coil, and with water leaving the air the sensible heat
        // is no more than the total.
        if (*out.urariausc > 100.0f) {
            ontoSaturation(in, out);
            out.qqsens = std::min(*out.qqsens, in.resa);
        }
        return;
    }
    // The outlet humidity lies on the line from the saturated surface state to the inlet state at
    // the fraction the outlet enthalpy lies between entmediasup and entingr: halfway there gives x
    // halfway between xs and xingr.
    const float xs = psychro::uspec(in.tmediasup, 100.0f, in.Patm);
    out.XSatSuperficie = xs;
    const float x = toSingle(xs + (double(in.xingr) - xs) * divide(double(in.entusc) - in.entmediasup,
                                                                    double(in.entingr) - in.entmediasup));
    out.xusc = x;
    const float t = psychro::calc_daentt(in.entusc, x);
    out.tariausc = t;
    out.urariausc = psychro::urx(t, x, in.Patm);
    // ontoSaturation then replaces the outlet temperature, humidity, relative humidity and
    // sensible capacity; XSatSuperficie keeps the value set above.
    if (*out.urariausc > 100.0f) {
        ontoSaturation(in, out);
        return;
    }
    out.qqsens = toSingle(std::fabs(double(in.Tariaingr) - t) * in.Massica * in.cparia / 1000.0);
}

std::optional<CircuitChange> circuitRule(circuits::Optimisation state, float DPTotale, float MaxDPR, float nts1,
                                         float Ntubitot, float TubiPerCircuito)
{
    using circuits::Optimisation;
    // MaxDPR 50 gives a high mark of 57.5 and a low mark of 17.5.
    const float high = toSingle(1.15 * MaxDPR);
    const float low = toSingle(0.35 * MaxDPR);
    // The rules in order: add two while the drop is below MaxDPR; take two away above the high
    // mark while nts1 exceeds TubiPerCircuito, unless one was just added; after taking away, add
    // one back when the drop falls below the low mark; take that one away again if the drop
    // overshoots. In oneTubeFewer only the second rule can fire. MaxDPR 50, state none, DPTotale
    // 40, nts1 4 and Ntubitot 12 give nts1 6, state none.
    if (state == Optimisation::none && DPTotale < MaxDPR && nts1 + 2.0f <= Ntubitot)
        return CircuitChange{nts1 + 2.0f, Optimisation::none};
    if (state != Optimisation::oneTubeMore && DPTotale > high && nts1 > TubiPerCircuito)
        return CircuitChange{nts1 - 2.0f, Optimisation::fewerTubes};
    if (state == Optimisation::fewerTubes && DPTotale < low && nts1 + 1.0f <= Ntubitot)
        return CircuitChange{nts1 + 1.0f, Optimisation::oneTubeMore};
    if (state == Optimisation::oneTubeMore && DPTotale > high && nts1 >= 2.0f)
        return CircuitChange{nts1 - 1.0f, Optimisation::oneTubeFewer};
    return std::nullopt;
}

namespace {

constexpr auto kInput = bindings(
    BRUMO_READ(Batt, Tariaingr), BRUMO_READ(Refrig, tingrfl), BRUMO_READ(Batt, Patm),
    BRUMO_READ(calc, resa),      BRUMO_READ(calc, xingr),     BRUMO_READ(calc, entingr),
    BRUMO_READ(calc, entusc),    BRUMO_READ(calc, entmediasup), BRUMO_READ(calc, tmediasup),
    BRUMO_READ(Batt, Massica),   BRUMO_READ(calc, cparia));
constexpr auto kOutput = bindings(
    BRUMO_WRITE(calc, tariausc), BRUMO_WRITE(calc, tmediasup), BRUMO_WRITE(calc, xusc),
    BRUMO_WRITE(calc, urariausc), BRUMO_WRITE(calc, qqsens));

} // namespace

void outletState(Calcoli &calc, RatingState &rating, double E)
{
    const Parts parts(calc);
    Input in;
    readAll(kInput, parts, in);
    in.CalcoloSecco = rating.CalcoloSecco;
    in.CapAria = rating.CapAria;
    in.E = E;
    Output out;
    runKeeping([&] { compute(in, out); },
               [&] {
                   if (out.XSatSuperficie) rating.XSatSuperficie = *out.XSatSuperficie;
                   writeAll(kOutput, parts, out);
               });
}

bool automaticCircuits(Calcoli &calc, RatingState &rating)
{
    RefPtr<_clBatteria> b = calc.Batt();
    RefPtr<_clCollettori> coll = calc.Coll();
    const bool fanCoil = calc.Applicazione() == 1;
    // A fan coil (Applicazione 1) compares the fluid drop alone; other applications add the header
    // drop.
    rating.DPTotale = fanCoil ? calc.dpr() : toSingle(double(calc.dpr()) + coll->DPcoll());

    if (b->NrReTus() != 0) {
        // With the outlet temperature given (NrReTus 2), the second point's total capacity is its
        // sensible capacity divided by RappSensibile: 15.09 kW at 0.75 gives 20.12 kW.
        if (b->NrReTus() == 2)
            b->set_Resa10(divide(std::fabs(double(b->TariaUsc10()) - b->Tariaingr()) * b->Massica() * calc.cparia()
                                     / 1000.0,
                                 rating.RappSensibile));
        // When a second point is asked for, DPTotale is replaced by that point's drop, so the
        // rules follow the second point.
        if (fanCoil) {
            b->set_Dpr10(fluidside::calc_latofluido10(calc, rating));
            rating.DPTotale = b->Dpr10();
        } else {
            coll->set_Dpcoll10(calc_dpr10(calc, rating, b->Nalim(), calc.Aletta()->Palt(), b->Ntubi(),
                                          calc.Tubi()->Dit(), calc.Denl(), calc.Ul(), calc.Viscl(),
                                          calc.Refrig()->Portglo()));
            rating.DPTotale = toSingle(double(b->Dpr10()) + coll->Dpcoll10());
        }
    }
    if (!calc.vf1()) {
        // A zero from tubesPerCircuitForRows leaves TubiPerCircuito as it was.
        const float byRows = circuits::tubesPerCircuitForRows(b->nr());
        if (byRows != 0.0f)
            rating.TubiPerCircuito = byRows;
    }
    const auto change = circuitRule(rating.StatoOttimizzazione, rating.DPTotale, b->MaxDPR(), b->nts1(),
                                    b->Ntubitot(), rating.TubiPerCircuito);
    if (!change)
        return false;
    b->set_nts1(change->nts1);
    rating.StatoOttimizzazione = change->state;
    return true;
}

} // namespace brumo::engine::outlet
