#include "coillib/model/AirSideDropStep.h"

#include "coillib/model/AirSidePressureDrop.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/PropertyBinding.h"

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


// What the drop reads of the coil.
constexpr auto kInput = bindings(
    BRUMO_READ_AS(calc, resa, capacity),
    BRUMO_READ_AS(calc, qqsens, sensibleCapacity),
    BRUMO_READ_AS(calc, umf, freeVelocity),
    BRUMO_READ_AS(calc, dh, hydraulicDiameter),
    BRUMO_READ_AS(calc, denaria, airDensity),
    BRUMO_READ_AS(calc, dtc, collarDiameter),
    BRUMO_READ_AS(calc, d28, application),
    BRUMO_READ_AS(calc, PosGeometrie, geometryPosition),
    BRUMO_READ_AS(Batt, TipoBatt, coilType),
    BRUMO_READ_AS(Batt, pa, finPitch),
    BRUMO_READ_AS(Batt, nr, rows),
    BRUMO_READ_AS(Batt, Ntubi, tubesHigh),
    BRUMO_READ_AS(Batt, TypAll, finMaterialCode),
    BRUMO_READ_AS(Batt, Vf, faceVelocity),
    BRUMO_READ_AS(Aletta, Config, config),
    BRUMO_READ_AS(Aletta, Cc, cc),
    BRUMO_READ_AS(Aletta, Nn, nn),
    BRUMO_READ_AS(Aletta, Palt, tubePitch),
    BRUMO_READ_AS(Aletta, Ptr, rowPitch),
    BRUMO_READ_AS(Aletta, Spal, finThickness),
    BRUMO_READ_AS(Aletta, Matale, finMaterial),
    BRUMO_READ_AS(Aletta, Geometria, geometry));

} // namespace

void calc_dpv(engine::RatingState &state)
{
    Calcoli &calc = current();
    const Parts parts(calc);
    RefPtr<_clAletta> fin = calc.Aletta();
    RefPtr<_clTubi> tube = calc.Tubi();

    Input in;
    readAll(kInput, parts, in);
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
