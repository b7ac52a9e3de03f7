#include "coldroom/LoadModel.h"

#include "platform/RuntimeError.h"
#include "shell/StaticTables.h"

#include <cmath>

namespace coldroom {

namespace {

// Pressure of the dry air plus its vapour in the model, kPa.
constexpr double kAirPressure = 101.96891;

// Daily air changes of a room of volume v (m3): 70 / sqrt(v).
constexpr double kAirChangeCoef = 70.0;
// Fresh air per person and hour of stay, m3.
constexpr double kAirPerPersonHour = 25.0;
// Heat of one person at 0 degC, kcal/h, and its rise as the room gets colder.
constexpr double kPersonKcalh = 238.0;
constexpr double kPersonTempCoef = -0.0205;
// Fans: (3.33 V + 40) kcal/h for a room of volume V (m3).
constexpr double kFanKcalhPerM3 = 3.33;
constexpr double kFanKcalhBase = 40.0;
// Share of the room's volume that holds goods.
constexpr double kLoadableShare = 0.7;

// Air given off by fresh goods, m3 per tonne (its density term applied
// later): a line in the room temperature above 0 degC, its value at 0 below.
constexpr double kProdAirSlope = 0.677083313465118;
constexpr double kProdAirBase = 0.250000149011612;

bool isShiftAppl(int16 appl)
{
    return appl == apFreezing || appl == apBlast;
}

// The product brought in per day (per shift in a freezing room), as the
// load sheet prints it: in a storage room the daily load less its packaging,
// which has a load of its own.
double productMass(const StCell &cell)
{
    return isShiftAppl(cell.iAppl) ? cell.flProdDay : cell.flProdDay - cell.flPackDay;
}

// Hourly rate of the product load (kJ/h) as the application asks for it.
double productRate(const StCell &cell, const StPro &pro)
{
    const double m = productMass(cell);
    const double h = cell.flHours;
    const double tl = cell.flTLoad;
    const double tc = cell.flTCell;
    const double tf = pro.flTConge;
    const double c0 = pro.flCalSp0;
    const double c1 = pro.flCalSp1;
    const auto above = [&] { return flQuot(c0 * (tl - tc) * m, h); };
    const auto below = [&] { return flQuot(c1 * (tl - tc) * m, h); };
    const auto freeze = [&] {
        return flQuot(c0 * (tl - tf) * m, h) + flQuot(pro.flCalLat * m, h) + flQuot(c1 * (tf - tc) * m, h);
    };
    switch (cell.iAppl) {
    case apFresh:
    case apBlast:
        return above();
    case apFrozen:
    case apLong:
        return below();
    case apFreezing:
        return freeze();
    case apFree:
        if (tc > tf)
            return above();
        if (tl < tf)
            return below();
        if (tc < tf)
            return freeze();
        return 0.0; // room at the freezing point, goods loaded at or above it
    default:
        return 0.0;
    }
}

} // namespace

double flQuot(double a, double b)
{
    if (b == 0.0)
        throw CRuntimeError(kErrDivByZero);
    return a / b;
}

double flFilmOut(int16 iExtern)
{
    return iExtern != 0 ? 20.0 : 14.0;
}

std::array<double, 2> aflSurfaceSides(const StCell &cell, int surface)
{
    switch (surface) {
    case sfWallA:
    case sfWallC:
        return {cell.flWidth, cell.flHeight};
    case sfWallB:
    case sfWallD:
        return {cell.flLength, cell.flHeight};
    default:
        return {cell.flWidth, cell.flLength};
    }
}

double flSatPressure(double t)
{
    if (t < 0.0)
        return 3616330000.0 * std::exp(-6150.6 / (t + 273.15));
    return 14097400.0 * std::exp(-3928.5 / (t + 231.667));
}

void vMoistAir(double t, double rh, double &rho, double &v, double &h)
{
    const double pv = flSatPressure(t) * rh / 100.0;
    const double pa = kAirPressure - pv;
    const double x = flQuot(0.622 * pv, pa);
    // Kept to three decimals, halves up.
    v = std::floor(flQuot((t + 273.15) * 286.7, pa) + 0.5) / 1000.0;
    rho = flQuot(1.0, v) + x;
    // kJ/kg, times 0.24 to kcal/kg, divided by 0.86 to Wh/kg.
    h = (x * (1.8631 * t + 2501.0) + 1.0048 * t) * 0.24 / kKcalhPerW;
}

void vCalcTimeBase(StCell &cell)
{
    cell.flTimeBase = isShiftAppl(cell.iAppl) ? cell.flHours : 24.0;
}

void vCalcDisperd(StCell &cell)
{
    const double he = flFilmOut(cell.iExtern);
    double sum = 0.0;
    for (int i = 0; i < kSurfaceCount; ++i) {
        const double s = cell.aflIsoThick[i] == 0.0 ? 0.0 : cell.aflIsoThick[i] / 1000.0;
        const auto [x, y] = aflSurfaceSides(cell, i);
        // The base enlarged by a strip of insulation along its perimeter.
        const double area = x * y + (2.0 * x + 2.0 * y) * s;
        cell.aflDtSurf[i] = cell.aflTOut[i] - cell.flTCell;
        const double u = flQuot(1.0, (s == 0.0 ? 0.0 : flQuot(s, cell.aflIsoCond[i])) + 1.0 / kaFilmIn[i] + 1.0 / he);
        cell.aflQSurf[i] = area * u * cell.aflDtSurf[i];
        sum += cell.aflQSurf[i];
    }
    cell.flQTrans = sum * cell.flTimeBase;
}

void vCalcCapienza(StCell &cell)
{
    cell.flVolume = cell.flWidth * cell.flHeight * cell.flLength;
    cell.flCapacity = cell.flDensity * cell.flVolume * kLoadableShare;
}

void vCalcRicambi(StCell &cell)
{
    double f = 0.0;
    switch (cell.iTraffic) {
    case 0: f = 0.5; break;
    case 1: f = 1.0; break;
    case 2: f = 1.9; break;
    default: break;
    }
    const double vol = cell.flVolume;
    const double va = flQuot(kAirChangeCoef, std::sqrt(vol)) * vol * f;

    double rhoO = 0, vO = 0, hO = 0;
    double rhoI = 0, vI = 0, hI = 0;
    vMoistAir(cell.flTExt, cell.flUrExt, rhoO, vO, hO);
    vMoistAir(cell.flTCell, cell.flUrCell, rhoI, vI, hI);

    double vp = 0.0;
    if (cell.iAppl == apFresh || cell.iAppl == apFree) {
        const double t = cell.flTCell;
        const double perTonne = t > 0.0 ? kProdAirSlope * t + kProdAirBase : kProdAirBase;
        vp = flQuot(cell.flCapacity / 1000.0 * perTonne, rhoI);
    }
    // Counted in a wide type: no person count overflows here.
    const double vn = double(cell.iPersons) * kAirPerPersonHour * cell.flHoursStay;

    cell.flQAirChange = (vp + va + vn) * (flQuot(hO, vO) - flQuot(hI, vI));
}

void vCalcVentil(StCell &cell)
{
    const double hours = isShiftAppl(cell.iAppl) ? cell.flTimeBase : cell.flCompHours;
    cell.flQFans = (kFanKcalhPerM3 * cell.flVolume + kFanKcalhBase) / kKcalhPerW * hours;
}

void vCalcIllum(StCell &cell)
{
    cell.flQLight = cell.flWidth * cell.flLength * cell.flLightWm2 * cell.flHoursStay;
}

void vCalcPersone(StCell &cell)
{
    cell.flQPersons = double(cell.iPersons) * kPersonKcalh * std::exp(kPersonTempCoef * cell.flTCell)
        * cell.flHoursStay / kKcalhPerW;
}

void vCalcProdotto(StCell &cell, const StPro &pro)
{
    cell.flQProduct = productRate(cell, pro) / kKcalhPerW / kKjPerKcal * cell.flTimeBase;
}

void vCalcImballi(StCell &cell, double flCpPack)
{
    cell.flQPack = flQuot((cell.flTLoad - cell.flTCell) * flCpPack / kKcalhPerW / kKjPerKcal * cell.flPackDay,
                        cell.flHours)
        * cell.flTimeBase;
}

void vCalcRespiraz(StCell &cell, const StPro &pro)
{
    // A daily figure per kilogram: these applications always take 24 h.
    const bool fresh = cell.iAppl == apFresh || cell.iAppl == apFree;
    cell.flQResp = pro.flCalRes > 0.0 && fresh ? cell.flCapacity * pro.flCalRes : 0.0;
}

void vCalcAcqua(StCell &cell, const StPro &pro)
{
    cell.flQWater = pro.iFlag0 == 1
        ? flQuot((cell.flTWater - cell.flTCell) * kWhPerKgKWater * cell.flWaterDay, cell.flHours) * cell.flTimeBase
        : 0.0;
}

void vCalcAltro(StCell &cell)
{
    cell.flQOther = cell.flTimeBase * cell.flOtherLoad;
}

void vCalcLoadsCons(StCell &cell, const StPro &pro, double flCpPack)
{
    vCalcCapienza(cell);
    vCalcTimeBase(cell);
    vCalcDisperd(cell);
    vCalcImballi(cell, flCpPack);
    vCalcProdotto(cell, pro);
    vCalcRicambi(cell);
    vCalcVentil(cell);
    vCalcIllum(cell);
    vCalcPersone(cell);
    vCalcRespiraz(cell, pro);
    vCalcAcqua(cell, pro);
    vCalcAltro(cell);
}

void vCalcLoadsCong(StCell &cell, const StPro &pro)
{
    vCalcTimeBase(cell);
    vCalcDisperd(cell);
    vCalcCapienza(cell);
    cell.flQAirChange = 0.0;
    vCalcVentil(cell);
    vCalcIllum(cell);
    vCalcPersone(cell);
    vCalcProdotto(cell, pro);
    vCalcImballi(cell, 0.0);
    vCalcRespiraz(cell, pro);
    vCalcAcqua(cell, pro);
    vCalcAltro(cell);
}

namespace {

void hourly(StCell &cell)
{
    cell.flQHourly = cell.flCompHours > 0.0 ? cell.flQTotal / cell.flCompHours : cell.flQTotal;
}

} // namespace

void vCalcTotalCons(StCell &cell)
{
    cell.flQTotal = cell.flQAirChange + cell.flQTrans + cell.flQFans + cell.flQProduct + cell.flQResp
        + cell.flQPack + cell.flQPersons + cell.flQLight + cell.flQWater + cell.flQOther;
    hourly(cell);
}

void vCalcTotalCong(StCell &cell)
{
    cell.flCompHours = cell.flHours;
    cell.flQTotal = cell.flQAirChange + cell.flQTrans + cell.flQFans + cell.flQProduct + cell.flQResp
        + cell.flQPack + cell.flQPersons + cell.flQLight + cell.flQOther;
    hourly(cell);
}

} // namespace coldroom
