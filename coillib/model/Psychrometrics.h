#pragma once
// Moist-air properties for the coil rating: saturation pressure over water
// and over ice (Hyland-Wexler form), humidity ratio, enthalpy, specific
// volume, density, specific heat, relative humidity, dew point, wet bulb,
// the saturated state of a given enthalpy, altitude from pressure and the
// transport properties of dry air.
//
// Units: temperatures in °C, relative humidity in per cent (0..100),
// humidity ratio in kg water per kg dry air, enthalpy in kJ per kg dry air.
// The routines whose pressure argument is named `p` take kPa; those named
// `ptot` take Pa. Arguments and results are Single, arithmetic in between
// is done in double; every fault (division by zero, the logarithm of a
// non-positive number, an overflow) raises brumo::CalcError.
//
// These are the free functions behind the psychrometric members of the
// common-calculations object; `normal` is the coil's fixed standard-air
// density (0: compute the moist-air density).

namespace brumo::psychro {

// Saturation pressure of water vapour in Pa: over ice below 0 °C, over
// water from 0 °C up; and its derivative in Pa/K on the same branch.
float pst(float t);
float dpst(float t);

// Elementary relations, pressures in Pa.
float equ20(float pv, float ptot);              // humidity ratio of vapour pressure pv
float equ23(float gs, float p, float ptot);     // relative humidity % from the degree of saturation
float equ26(float t, float x, float ptot);      // specific volume, m³/kg dry air
float equ30(float t, float x);                  // enthalpy
float calc_daentt(float h, float x);            // temperature of enthalpy h at humidity ratio x
float calc_calcaaa1(float t);                   // 2501 + 1.805 t, enthalpy of the vapour

// State properties, total pressure p in kPa.
float uspec(float t, float ur, float p);        // humidity ratio
float calc_ent(float t, float ur, float p);     // enthalpy
float urx(float t, float x, float p);           // relative humidity %, above 100 when supersaturated
float calc_trug(float t, float ur, float p);    // dew point
float tbu(float t, float ur, float p);          // wet bulb (saturated air of the state's enthalpy)
float denariaum(float t, float ur, float p, float normal);   // density, kg/m³
float denariaumus(float t, float x, float p, float normal);  // density from the humidity ratio
float cparial(float x, float normal);           // specific heat, J/(kg K)

// Dew point of humidity ratio x at ptot (Pa) by Newton's method from t;
// at most 201 steps, ending on a vapour-pressure residual of 0.01 Pa.
float rugi(float t, float x, float ptot);

// Temperature of saturated air of enthalpy h at p (kPa), to 0.01 kJ/kg:
// Newton's method from `start` (a nearby answer, such as the previous one of
// an iteration, saves steps), kept between -150 and 150 °C; when it does not
// settle, the bisection of that bracket (at most 200 halvings), which ends
// at the bracket's end for an enthalpy beyond it. Temperatures at and above
// the boiling point at p count as too hot.
inline constexpr float kEntinvStart = 20.0f;
float entinv(float h, float p, float start = kEntinvStart);

// Temperature between tr (lower) and ts (upper) at which saturated air at
// ptot (Pa) has the enthalpy h, by bisection to 0.001 kJ/kg. An enthalpy that
// does not lie between the saturated enthalpies of the two bounds (or bounds
// given upside down) raises CalcError at once: the tolerance could never be
// met. The halvings are bounded; an enthalpy inside the small step of the
// saturated enthalpy at 0 °C (ice below, water above) ends at 0 °C.
float umido(float ts, float tr, float h, float ptot);
inline constexpr int kUmidoMaxHalvings = 200;

// Atmospheric pressure in kPa at the altitude z (m): the quadratic fit of
// the standard atmosphere behind the coil's altitude (clBatteria.pressatm).
// The rating takes altitudes from kLowestAltitude, below the deepest mine
// workings (about -2,500 m), to kHighestAltitude, above the highest ground
// (8,849 m): there the fit stays within 1.5 % of the standard atmosphere
// below sea level and 3.1 % at the top. Beyond, it leaves the atmosphere:
// 7.7 % high at 10 km, and at 13,078 m it reaches its lowest point (24.2 kPa
// against 16.1) and rises again, to 1265 kPa at 65,536 m.
float pressatm(float z);
inline constexpr float kLowestAltitude = -3000.0f;
inline constexpr float kHighestAltitude = 9000.0f;

// Altitude in m (a whole number) of the barometric pressure p in kPa.
double altitude(float p);

// Dry air, linear in t: dynamic viscosity (Pa s) and conductivity (W/(m K)).
float calc_viscdinaria(float t);
float calc_condarial(float t);

} // namespace brumo::psychro
