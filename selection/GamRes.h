#pragma once
// The work row of a selection: one per catalogue family and range, with the
// number of units the range needs and the factors its rating uses.

#include "catalogue/Records.h"

struct StGamRes
{
    int16 iFami = 0;
    int16 iGamm = 0;
    QString szDes;
    int16 iCalc = 1;        // calculation method; 1 until read from "TbGam"
    int16 iNumUnit = 0;     // 0: the range is skipped
    double flResa = 0;      // strongest catalogue capacity of the range (W)
    double flFattFre = 1;   // refrigerant factor
    double flKCond = 1;     // condition factor
};
