#pragma once
// The work row of a selection: one per catalogue family and range, with the
// number of units the range needs and the factors its rating uses.

#include "catalogue/Records.h"

#include <vector>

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

// The family and range groups of a selection of product type iType: per
// family and range whose models pass szWhere (conditions, each starting
// with " AND"), its strongest catalogue capacity; of one family and one
// range when iFami and iGamm are not 0; then each group's description and
// calculation method from "TbGam" (method 1 when the range has no row).
// Empty when nothing matches or the query fails.
std::vector<StGamRes> vFindGamGroups(int16 iType, const QString &szWhere, int16 iFami, int16 iGamm);
