#pragma once
// The approximate duration of a freezing shift: how long a product loaded at
// its load temperature takes to cool to its freezing point, to freeze, and
// to sub-cool to the required temperature at its centre, in a room held at
// the room temperature with air blown over it.
//
// Freezing is a Plank-type formula with shape factors P and R for a slab,
// a cylinder, a sphere and a brick (the brick's from fits in two side
// ratios); pre-cooling is a fixed share of the freezing time per kelvin of
// load temperature above the freezing point; sub-cooling an empirical
// formula with factors fitted in a surface-to-conduction number and in the
// final core temperature.
//
// Inputs come from the room record (room, load and final core temperature
// degC, air velocity m/s, shape and air-flow codes, dimensions mm, frozen
// conductivity W/(m K), specific weight kg/m3) and the product (freezing
// point degC, latent heat kJ/kg). Every time is in hours. The functions
// change neither the record nor the product.

#include "catalogue/Products.h"
#include "catalogue/Records.h"

#include <QString>

namespace coldroom {

// Shape and air-flow codes of the room record.
enum : int16 { shSlab = 1, shSphere = 2, shCylinder = 3 };
enum : int16 { afOneDir = 1, afMultiDir = 2 };

// The fits of the estimate, each in one variable: the brick's shape factors
// P = flShapeP1(beta) / flShapeP2(gamma) and R = flShapeR1(beta) /
// flShapeR2(gamma), with beta = longest side / thickness and gamma =
// longest / shortest of the two other sides; the sub-cooling factors F1 of
// the surface-to-conduction number and F2 of the final core temperature.
double flShapeP1(double x);
double flShapeP2(double x);
double flShapeR1(double x);
double flShapeR2(double x);
double flSottorafBi(double x);
double flSottorafT(double x);

// Surface coefficient of the air at velocity v (m/s), kcal/(h m2 K).
double flSurfaceCoef(double v);

struct StShapeFactors
{
    double flP = 0;
    double flR = 0;
};
// P and R of the record's shape: fixed for a slab in one-directional air
// flow (1/2, 1/8), a sphere (1/6, 1/24) and a cylinder (1/4, 1/16); from the
// side ratios for a slab in multidirectional flow (a brick); 0 for an
// unknown shape code.
StShapeFactors stShapeFactors(const StCell &cell);

// Why the estimate cannot be made for these inputs (an Italian message the
// error box translates), or empty when it can. Refused: a final core
// temperature equal to the room's (the sub-cooling ratio has no divisor)
// and a brick whose fitted shape factors leave the range between 0 and the
// infinite slab's (the fits' denominators vanish at gamma of about 12.9 and
// 13.5, and a brick never freezes slower than a slab of its thickness). The
// window's checks guarantee the other divisors (room below the freezing
// point, dimensions, velocity and conductivity above 0).
QString szChkTurno(const StCell &cell, const StPro &pro);

// Freezing time, h.
double flTempoCongel(const StCell &cell, const StPro &pro);
// Sub-cooling time of a product of thickness or diameter flL0 (mm), h. Where
// the fits give a negative time (a final core temperature close to the
// freezing point) there is no sub-cooling to speak of: 0.
double flTempoSottoraf(const StCell &cell, const StPro &pro, double flL0);

struct StTurno
{
    double flCool = 0;    // pre-cooling, load temperature to freezing point
    double flFreeze = 0;  // freezing
    double flSubCool = 0; // sub-cooling to the final core temperature
    double flMin = 0;     // the three together: the shortest shift
};
// The whole estimate; call it only when szChkTurno has no objection.
StTurno stCalcTurno(const StCell &cell, const StPro &pro);

} // namespace coldroom
