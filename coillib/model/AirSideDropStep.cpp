#include "coillib/model/AirSideDropStep.h"

#include "coillib/model/AirSidePressureDrop.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"

namespace brumo::airdrop {

namespace {

// The client may give the Reynolds number of a bare-tube bank; when it does
// not, it is formed in the narrowest section with the same velocity and tube
// diameter the tube-bank laws use, and the air's dynamic viscosity of the
// rating (0 while that is unknown: no Euler number).
float bankReynolds(Calcoli &calc)
{
    if (calc.rearia() != 0.0f || calc.viscaria() == 0.0f)
        return calc.rearia();
    RefPtr<_clTubi> tube = calc.Tubi();
    const double d = static_cast<double>(tube->Dit()) + 2.0 * tube->Sptub();
    return toSingle(divide(static_cast<double>(calc.denaria()) * calc.umf() * d, calc.viscaria()));
}

} // namespace

void calc_dpv(engine::RatingState &state)
{
    Calcoli &calc = current();
    RefPtr<_clBatteria> batt = calc.Batt();
    RefPtr<_clAletta> fin = calc.Aletta();
    RefPtr<_clTubi> tube = calc.Tubi();

    Input in;
    in.capacity = calc.resa();
    in.sensibleCapacity = calc.qqsens();
    in.freeVelocity = calc.umf();
    in.hydraulicDiameter = calc.dh();
    in.airDensity = calc.denaria();
    in.collarDiameter = calc.dtc();
    in.application = calc.d28();
    in.geometryPosition = calc.PosGeometrie();
    in.coilType = batt->TipoBatt();
    in.finPitch = batt->pa();
    in.rows = batt->nr();
    in.tubesHigh = batt->Ntubi();
    in.finMaterialCode = batt->TypAll();
    in.faceVelocity = batt->Vf();
    in.config = fin->Config();
    in.cc = fin->Cc();
    in.nn = fin->Nn();
    in.tubePitch = fin->Palt();
    in.rowPitch = fin->Ptr();
    in.finThickness = fin->Spal();
    in.finMaterial = fin->Matale();
    in.geometry = fin->Geometria();
    in.airFactor = state.FattoreAria;
    in.rowPitchInUse = state.PtrCalc;
    in.bankEuler = [&](int32_t rows, uint8_t arrangement) {
        return calc.bundle()->calc_dpbdl(bankReynolds(calc), tube->Dit(), fin->Palt(), tube->Sptub(), rows,
                                         arrangement);
    };

    Output out;
    auto keep = [&] {
        if (out.sensibleRatio)
            state.RappSensibile = *out.sensibleRatio;
        if (out.rowPitchInUse)
            state.PtrCalc = *out.rowPitchInUse;
        if (out.dpv)
            calc.set_dpv(*out.dpv);
    };
    try {
        compute(in, out);
    } catch (...) {
        keep();   // what was formed before the fault stays
        throw;
    }
    keep();
}

} // namespace brumo::airdrop
