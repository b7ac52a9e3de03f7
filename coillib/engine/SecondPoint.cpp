/*
 * Rates the second operating point once the coil is fixed. airState runs steps A and B to derive
 * the missing duty, then step C for the outlet air state; the steps pass values through local
 * copies. fluidState finds the fluid flow or the fluid outlet temperature. rate reads the
 * properties, adds the rating's CapAria, XSatSuperficie and CalcoloSecco, and writes back the air
 * outputs even when a step throws. Unless the point is skipped, it then sets the second point's
 * fluid or header drop and runs fluidState on values read after that write.
 */
#include "coillib/engine/SecondPoint.h"

#include "coillib/engine/FluidSide.h"
#include "coillib/engine/HeaderDrop.h"
#include "coillib/engine/InputChecks.h"
#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/PropertyBinding.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Psychrometrics.h"

#include <cmath>

namespace brumo::engine::secondpoint {

void airState(const Input &in, Output &out)
{
    const bool byMode = in.choice == Choice::byDesignMode;
    // By design mode, NrReTus 0 means no second point; by duty, both Resa10 and TariaUsc10 at 0
    // do. A skipped run leaves every output unset.
    if (byMode ? in.NrReTus == 0 : (in.Resa10 == 0.0f && in.TariaUsc10 == 0.0f)) {
        out.skipped = true;
        return;
    }
    // Compressed air is not rated at a second point.
    if (inputs::isCompressedAir(in.fluidName)) {
        out.skipped = true;
        return;
    }
    const bool cooling = in.tingrfl < in.Tariaingr;
    const bool dry = in.CalcoloSecco == -1;
    // Each step reads these copies, so a value derived in A is what B and C use.
    float resa10 = in.Resa10, tOut = in.TariaUsc10, h10 = in.entusc10, xusc = in.xusc;
    float xs = in.XSatSuperficie;

    // A: the capacity given.
    if (byMode ? in.NrReTus == 1 : resa10 != 0.0f) {
        if (cooling) {
            // entingr 55, resa10 10 and Massica 1 give 45; a heating coil instead gets its outlet
            // temperature, with the humidity unchanged.
            h10 = toSingle(in.entingr - divide(resa10, in.Massica));
            out.entusc10 = h10;
        } else {
            tOut = toSingle(in.Tariaingr + divide(double(resa10) * 1000.0, in.CapAria));
            out.TariaUsc10 = tOut;
            xusc = in.xingr;
            out.xusc = xusc;
        }
    }
    // B: the outlet air temperature given.
    if (byMode ? in.NrReTus == 2 : tOut != 0.0f) {
        if (cooling && dry) {
            // Tariaingr 27, tOut 17 and CapAria 1000 give 10 kW.
            resa10 = toSingle((double(in.Tariaingr) - tOut) * in.CapAria / 1000.0);
            out.Resa10 = resa10;
            h10 = toSingle(in.entingr - divide(resa10, in.Massica));
            out.entusc10 = h10;
        } else if (cooling) {
            // The condition line h = a + b x and its point at tOut.
            const float a = toSingle(divide(in.entingr - divide(double(in.xingr) * in.entmediasup, xs),
                                            1.0 - divide(in.xingr, xs)));
            const float b = toSingle(divide(double(in.entmediasup) - a, xs));
            const float c = psychro::calc_calcaaa1(tOut);
            // x solves a + b x = tOut + c x, the header's enthalpy form with c as its coefficient
            // of x at tOut.
            xusc = toSingle(divide(double(tOut) - a, double(b) - c));
            out.xusc = xusc;
            h10 = toSingle(a + double(b) * xusc);
            out.entusc10 = h10;
            resa10 = toSingle((double(in.entingr) - h10) * in.Massica);
            out.Resa10 = resa10;
        } else {
            resa10 = toSingle(std::fabs(double(in.Tariaingr) - tOut) * in.CapAria / 1000.0);
            out.Resa10 = resa10;
            xusc = in.xingr;
            out.xusc = xusc;
        }
    }
    // C: the outlet air state.
    if (cooling && dry) {
        // Dry cooling keeps the inlet humidity and counts the whole capacity as sensible.
        tOut = toSingle(in.Tariaingr - divide(double(resa10) * 1000.0, in.CapAria));
        out.TariaUsc10 = tOut;
        out.xusc = in.xingr;
        out.qqsens10 = resa10;
        out.urariausc10 = psychro::urx(tOut, in.xingr, in.Patm);
    } else if (cooling) {
        // As in the rating's outlet state, x10 lies between xs and xingr at the fraction the
        // outlet enthalpy lies between entmediasup and entingr.
        xs = psychro::uspec(in.tmediasup, 100.0f, in.Patm);
        out.XSatSuperficie = xs;
        float x10 = toSingle(xs + divide(double(h10) - in.entmediasup, double(in.entingr) - in.entmediasup)
                                      * (double(in.xingr) - xs));
        out.XUscita10 = x10;
        tOut = psychro::calc_daentt(h10, x10);
        out.TariaUsc10 = tOut;
        float ur = psychro::urx(tOut, x10, in.Patm);
        out.urariausc10 = ur;
        if (ur > 100.0f) {
            // Beyond the saturation curve: saturated air of the same enthalpy.
            h10 = toSingle(in.entingr - divide(resa10, in.Massica));
            out.entusc10 = h10;
            tOut = psychro::umido(in.Tariaingr, in.tingrfl, h10, toSingle(double(in.Patm) * 1000.0));
            out.TariaUsc10 = tOut;
            x10 = psychro::uspec(tOut, 100.0f, in.Patm);
            out.XUscita10 = x10;
            out.urariausc10 = psychro::urx(tOut, x10, in.Patm);
        }
        out.qqsens10 = toSingle(std::fabs(double(in.Tariaingr) - tOut) * in.cparia * in.Massica / 1000.0);
    } else {
        // A heating coil keeps the humidity chosen above and counts the whole capacity as
        // sensible.
        out.XUscita10 = xusc;
        out.urariausc10 = psychro::urx(tOut, xusc, in.Patm);
        out.qqsens10 = resa10;
    }
}

void fluidState(const FluidInput &in, FluidOutput &out)
{
    const bool warms = in.Tariaingr > in.tingrfl;
    switch (in.mode) {
    case 0:
        // Resa10 10 kW, a 5 K fluid change, cpl 4186 and Denl 1000 give 10000 / 20930000, which
        // times 3600000 is about 1720 l/h.
        out.volx = toSingle(divide(double(in.Resa10) * 1000.0,
                                   std::fabs(double(in.tingrfl) - in.tuscfl) * in.cpl * in.Denl)
                            * 1000.0 * 3600.0);
        break;
    case 1: {
        const double change = divide(double(in.Resa10) * 1e6, double(in.Denl) * in.cpl * in.volglo);
        // The fluid warms when the air enters warmer than it, so its outlet lies above its inlet.
        out.tuscflx = toSingle(warms ? in.tingrfl + change : in.tingrfl - change);
        break;
    }
    case 2: {
        // Resa10 10 kW, Portglo 0.5 and cpl 4186 give 10000 / 2093, about 4.78 K.
        const double change = divide(double(in.Resa10) * 1000.0, double(in.Portglo) * in.cpl);
        out.tuscflx = toSingle(warms ? in.tingrfl + change : in.tingrfl - change);
        break;
    }
    // Any other mode leaves both outputs unset.
    default:
        break;
    }
}

namespace {

constexpr auto kInput = bindings(
    BRUMO_READ(Batt, NrReTus),      BRUMO_READ_AS(Refrig, Nome, fluidName), BRUMO_READ(Batt, Resa10),
    BRUMO_READ(Batt, TariaUsc10),   BRUMO_READ(calc, entusc10),             BRUMO_READ(Batt, Tariaingr),
    BRUMO_READ(calc, entingr),      BRUMO_READ(calc, xingr),                BRUMO_READ(calc, xusc),
    BRUMO_READ(Batt, Massica),      BRUMO_READ(calc, cparia),               BRUMO_READ(Batt, Patm),
    BRUMO_READ(calc, tmediasup),    BRUMO_READ(calc, entmediasup),          BRUMO_READ(Refrig, tingrfl));
constexpr auto kOutput = bindings(
    BRUMO_WRITE(Batt, Resa10), BRUMO_WRITE(Batt, TariaUsc10), BRUMO_WRITE(calc, entusc10),
    BRUMO_WRITE(calc, xusc),   BRUMO_WRITE(calc, urariausc10), BRUMO_WRITE(calc, qqsens10));
constexpr auto kFluidInput = bindings(
    BRUMO_READ_AS(calc, poscmbbatacqua, mode), BRUMO_READ(Batt, Resa10), BRUMO_READ(Batt, Tariaingr),
    BRUMO_READ(Refrig, tingrfl),               BRUMO_READ(Refrig, tuscfl), BRUMO_READ(calc, Denl),
    BRUMO_READ(calc, cpl),                     BRUMO_READ(calc, volglo),   BRUMO_READ(Refrig, Portglo));
constexpr auto kFluidOutput = bindings(
    BRUMO_WRITE(calc, volx),
    BRUMO_WRITE(Refrig, tuscflx));

} // namespace

void rate(Calcoli &calc, RatingState &rating, Choice choice)
{
    const Parts parts(calc);
    RefPtr<_clBatteria> b = calc.Batt();
    RefPtr<_clRefrigeranti> fluid = calc.Refrig();
    Input in;
    readAll(kInput, parts, in);
    in.choice = choice;
    in.CapAria = rating.CapAria;
    in.XSatSuperficie = rating.XSatSuperficie;
    in.CalcoloSecco = rating.CalcoloSecco;

    Output out;
    runKeeping([&] { airState(in, out); },
               [&] {
                   writeAll(kOutput, parts, out);
                   // The outlet humidity and the surface humidity go into the rating, not into
                   // properties.
                   if (out.XUscita10) rating.XUscita10 = *out.XUscita10;
                   if (out.XSatSuperficie) rating.XSatSuperficie = *out.XSatSuperficie;
               });
    // A skipped point leaves its pressure drops and fluid state untouched.
    if (out.skipped)
        return;

    // D: the fluid and header pressure drops at the second point's flow.
    if (calc.Applicazione() == 1)
        b->set_Dpr10(fluidside::calc_latofluido10(calc, rating));
    else
        calc.Coll()->set_Dpcoll10(calc_dpr10(calc, rating, b->Nalim(), calc.Aletta()->Palt(), b->Ntubi(),
                                             calc.Tubi()->Dit(), calc.Denl(), calc.Ul(), calc.Viscl(),
                                             fluid->Portglo()));

    // E: the fluid flow or outlet temperature.
    FluidInput f;
    // These are read after the air outputs were written, so Resa10 here is either the duty given
    // or the one steps A and B derived.
    readAll(kFluidInput, parts, f);
    FluidOutput fo;
    runKeeping([&] { fluidState(f, fo); }, [&] { writeAll(kFluidOutput, parts, fo); });
}

} // namespace brumo::engine::secondpoint
