#pragma once
// The refrigeration load of a cold room: ten partial loads over a time base
// (24 h, or the shift of a freezing or blast-chilling room), their total and
// the hourly load the plant must remove.
//
// Each step reads the room record (and, where it says so, the product) and
// writes its result into the room record; none keeps state of its own. The
// windows check their fields first: the steps trust the record. A zero
// divisor that gets through all the same raises run-time error 11 instead
// of leaving an infinite or NaN load in the record.
//
// Units inside the model (metric only): lengths m, insulation thickness mm,
// conductivity W/(m K), temperatures degC, humidities %, masses kg (per day,
// or per shift), hours h, specific heats kJ/(kg K), latent heat kJ/kg,
// respiration heat Wh per kg and day, lighting W/m2, other load W, surface
// heat flows W, the ten loads and the total Wh per time base, the hourly
// load W.

#include "catalogue/Products.h"
#include "catalogue/Records.h"

#include <array>

namespace coldroom {

// Fixed factors of the model.
inline constexpr double kKcalhPerW = 0.86;   // a value in kcal/h divided by it gives W
inline constexpr double kKjPerKcal = 4.1868;
inline constexpr double kWhPerKgKWater = 1.163; // specific heat of water, Wh/(kg K)

// a / b; a zero divisor raises run-time error 11 (Division by zero), so no
// infinite or NaN value reaches a result.
double flQuot(double a, double b);

// The six surfaces of the room record, in array order.
enum Surface : int { sfWallA = 0, sfWallB, sfWallC, sfWallD, sfFloor, sfCeiling, kSurfaceCount };

// Inside film coefficient of each surface, W/(m2 K): walls 7, floor 8,
// ceiling 6.
inline constexpr std::array<double, kSurfaceCount> kaFilmIn = {7.0, 7.0, 7.0, 7.0, 8.0, 6.0};
// Outside film coefficient, the same for all six surfaces: 20 W/(m2 K) for
// a room outdoors (iExtern not 0), 14 for a room inside a building.
double flFilmOut(int16 iExtern);
// The two sides of a surface's base (for its area and the insulation strip
// along its perimeter): walls A and C width x height, B and D length x
// height, floor and ceiling width x length.
std::array<double, 2> aflSurfaceSides(const StCell &cell, int surface);

// Moist air at temperature t (degC) and relative humidity rh (%), at the
// model's fixed pressure. Saturation pressure in kPa, over ice below 0 degC.
double flSatPressure(double t);
// Density term rho (dry-air density plus humidity ratio), specific volume v
// (m3 per kg of dry air, kept to three decimals) and enthalpy h (Wh per kg
// of dry air).
void vMoistAir(double t, double rh, double &rho, double &v, double &h);

// The steps, in the order the storage window runs them. Each one's result
// field is named in its comment.
void vCalcTimeBase(StCell &cell);                  // flTimeBase
void vCalcDisperd(StCell &cell);                   // aflDtSurf, aflQSurf (0..5), flQTrans
void vCalcCapienza(StCell &cell);                  // flVolume, flCapacity
void vCalcRicambi(StCell &cell);                   // flQAirChange
void vCalcVentil(StCell &cell);                    // flQFans
void vCalcIllum(StCell &cell);                     // flQLight
void vCalcPersone(StCell &cell);                   // flQPersons
void vCalcProdotto(StCell &cell, const StPro &pro); // flQProduct (storage: daily load less packaging)
void vCalcImballi(StCell &cell, double flCpPack);  // flQPack; flCpPack kJ/(kg K)
void vCalcRespiraz(StCell &cell, const StPro &pro); // flQResp
void vCalcAcqua(StCell &cell, const StPro &pro);    // flQWater
void vCalcAltro(StCell &cell);                     // flQOther

// The whole chain of the storage window (fresh, frozen, long storage, free):
// every step, with the packaging material's specific heat.
void vCalcLoadsCons(StCell &cell, const StPro &pro, double flCpPack);
// The whole chain of the freezing window (freezing, blast chilling): no
// air-change load and no packaging load.
void vCalcLoadsCong(StCell &cell, const StPro &pro);

// The totals of the load sheets. Storage: flQTotal is the sum of the ten
// loads. Freezing: the compressor hours become the shift duration and
// flQTotal the sum of nine loads (no added water). Both: flQHourly (W) is
// flQTotal over the compressor hours, or flQTotal itself when there are
// none.
void vCalcTotalCons(StCell &cell);
void vCalcTotalCong(StCell &cell);

} // namespace coldroom
