#pragma once
// The capacity laws of the unit coolers. A model's catalogue capacity
// (one unit, nominal conditions) is corrected to the user's conditions by a
// condition factor of the temperature difference and the room temperature
// (flWetf for the ranges of calculation method 1, flRiduz for the others), a
// refrigerant factor (flFattFre) and the capacity coefficient of the chosen
// exchanger option.
//
// Temperatures in degrees C, the temperature difference (room minus
// evaporating temperature) in K.

#include "catalogue/Records.h"

// Condition factor of method 1.
double flWetf(double dt, double tc);
// Condition factor of the other methods; the room temperature counts at
// most 12 (the caller's value is not touched).
double flRiduz(double dt, double tc);

// The capacity products, in the unit of the capacity passed in.
double flResaWetf(double flResa, double k, double f);
double flResaRiduz(double flResa, double k, double f);

// The condition factor of a method: flWetf for 1, flRiduz for any other.
double flKCond(int16 method, double dt, double tc);

// Corrected capacity (W) of one unit whose catalogue capacity is flResa,
// given the method, the condition factor k, the refrigerant factor f and the
// exchanger coefficient coScam: flResaWetf(...) x coScam for method 1,
// flResaRiduz(...) / 0.86 x coScam for the others.
double flResaCorr(int16 method, double flResa, double k, double f, double coScam);
