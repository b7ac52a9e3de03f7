#pragma once
// The conditions at which the sample catalogue states the capacities of its
// brine and dry coolers, and a typical duty of each: the selection tests and
// the selection benchmark read them from here.

#include "catalogue/Records.h"
#include "catalogue/SelectionRecords.h"

namespace h2o {

// Aluminium fins: the exchanger option the ratings use.
inline StOpz aluminium()
{
    StOpz o;
    o.flCo0 = 1;
    o.flCo1 = 1;
    return o;
}

// Air 0 °C and 85 %, ethylene glycol 30 % from -8 to -4 °C (data/README.md).
inline StSelBrine brineRatingConditions()
{
    StSelBrine sel;
    sel.flTAir = 0;
    sel.flUrAir = 85;
    sel.flTInFlu = -8;
    sel.flTOutFlu = -4;
    sel.flFluMode = 2;
    sel.iCodFlu = 2;
    sel.flF0 = 3; // ethylene glycol 30 %
    sel.flDpMax = 70;
    sel.iSpeed = 3;
    return sel;
}

// Water from 40 to 35 °C, air 25 °C.
inline StSelDryCo dryRatingConditions()
{
    StSelDryCo sel;
    sel.flTAir = 25;
    sel.flTInFlu = 40;
    sel.flTOutFlu = 35;
    sel.iFluMode = 2;
    sel.iCodFlu = 1;
    sel.flF0 = 1; // water
    sel.flDpMax = 50;
    sel.iAirFlow = 1;
    sel.iMinMoto = 1;
    return sel;
}

// 20 kW for a cold room at 0 °C at the brine rating conditions.
inline StSelBrine brineDuty()
{
    StSelBrine sel = brineRatingConditions();
    sel.flCapacity = 20;
    return sel;
}

// 100 kW of process water from 45 to 40 °C with air at 32 °C.
inline StSelDryCo dryDuty()
{
    StSelDryCo sel = dryRatingConditions();
    sel.flCapacity = 100;
    sel.flTInFlu = 45;
    sel.flTOutFlu = 40;
    sel.flTAir = 32;
    return sel;
}

} // namespace h2o
