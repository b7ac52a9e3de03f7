#pragma once
// A typical duty of the unit-cooler and of the condenser selection on the
// sample catalogue: the selection tests and the selection benchmarks read
// them from here.

#include "catalogue/Loaders.h"
#include "catalogue/SelectionFormulas.h"
#include "catalogue/SelectionRecords.h"
#include "selection/CondeLaws.h"
#include "selection/CondeSearch.h"

namespace duty {

// A chill room at +2 degC, 8 K, 9 kW with R448A, every speed.
inline StSelAeroe chillRoom()
{
    StSelAeroe sel;
    sel.flTCell = 2;
    sel.flDeltaT = 8;
    sel.flTEvap = -6;
    sel.flCapacity = 9000;
    sel.iMinUnit = 1;
    sel.szRefrig = QStringLiteral("R448A");
    sel.iSpeed = 3;
    sel.flOptFact = 1;
    return sel;
}

// 40 kW to reject with 32 degC air and 47 degC condensing, R404A, vertical
// air flow; with iSonType 2 at most 35 dB(A) at 10 m. The refrigerant's
// coefficients come from the open catalogue; the requirement and the laws'
// factors are formed as the window forms them.
struct CondeDuty
{
    StSelConde sel;
    StCondeFactors factors;
};

inline CondeDuty summerDay(int16 iSonType)
{
    CondeDuty d;
    StSelConde &sel = d.sel;
    sel.iCapMode = 2;
    sel.flCapCond = 40;
    sel.flTAir = 32;
    sel.flTCond = 47;
    sel.iAirFlow = 1;
    sel.szRefrig = QStringLiteral("R404A");
    sel.iNumUnit = 1;
    StFre fre;
    fre.szDes = sel.szRefrig;
    iLoadFre(fre);
    sel.flVCo = fre.flVCo;
    sel.flNCo = fre.flNCo;
    sel.iSonType = iSonType;
    if (iSonType == 2) {
        sel.flSonLim = 35;
        sel.flDistance = 10;
        sel.flSonRef = flSonDist(sel.flDistance, sel.flSonLim, 500, 0, false);
    }
    d.factors = stCondeFactors(sel.flTCond, sel.flTAir, 0, sel.szRefrig, fre.iCalT);
    vCondeRequirement(sel, d.factors);
    return d;
}

} // namespace duty
