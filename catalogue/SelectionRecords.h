#pragma once
// The inputs and choices of the current calculation of each selection
// window, filled from its fields when the user presses "&Calcolo" and read
// by its searches, ratings, print and cart procedures. Option kinds: Scam
// exchanger, Carr casing, Moto motors and fans, Alim power supply, Sbri
// defrost; the bits are the iBitP of the chosen options.

#include "catalogue/Records.h"

// What every selection window keeps of its calculation: the mode, the
// chosen range or model, the options every product has, the suffixes and
// the customer's texts.
struct StSelCommon
{
    int16 iCalcMode = 0; // 0 selection, 1 verification of one model
    int16 iFami = 0;
    int16 iGamm = 0;
    QString szCod;
    double flOptFact = 0;
    int16 iBitScam = 0, iBitMoto = 0, iBitAlim = 0;
    QString szDesScam, szDesMoto, szDesAlim;
    QString szSfxList;
    QString szCustomer;
    QString szNote0;
    QString szNote1;
};

// The noise limit of a selection (condenser, dry cooler).
struct StSelSound
{
    int16 iSonType = 0; // 0 none, 1 sound power, 2 sound pressure at a distance
    double flSonLim = 0;
    double flDistance = 0;
    double flSonRef = 0;
};

// What the brine and dry windows state of the water side and the air.
struct StSelWater : StSelCommon
{
    double flCapacity = 0; // kW
    double flTInFlu = 0;
    double flTOutFlu = 0;
    double flPorFlu = 0; // l/h
    double flTAir = 0;
    double flUrAir = 0;
    double flDpMax = 0;   // kPa
    double flReserve = 0; // %
    int16 iCollVar = 0;
    int16 iCodFlu = 0; // 1 water, 99 the user fluid
    QString szFluCat;
    QString szFluDes;
    double flF0 = 0, flF1 = 0, flF2 = 0, flF3 = 0;
};

// Unit-cooler window.
struct StSelAeroe : StSelCommon
{
    double flTCell = 0;
    double flDeltaT = 0; // room minus evaporating temperature (K)
    double flTEvap = 0;
    double flUrCell = 0;
    double flCapacity = 0; // W
    int16 iMinUnit = 0;
    QString szRefrig;
    int16 iAppl = 0;  // 0..5, 6 when the entry matches none
    int16 iSpeed = 0; // 1 high, 2 low, 3 speed list hidden
    int16 iBitCarr = 0, iBitSbri = 0;
    QString szDesCarr, szDesSbri;
};

// Condenser window.
struct StSelConde : StSelCommon, StSelSound
{
    int16 iCapMode = 0;   // 1 from the refrigerating capacity, 2 condenser capacity entered
    double flCapFrig = 0; // kW
    double flTEvap = 0;
    double flCapCond = 0; // kW
    double flQCond = 0;   // W
    double flTAir = 0;
    double flTCond = 0;
    double flAltitude = 0;
    int16 iNumUnit = 0;
    int16 iAirFlow = 0;    // 1 vertical, 2 horizontal
    double flCompType = 0; // 1 open, 2 (semi-)hermetic
    QString szRefrig;
    double flNCo = 0;
    double flVCo = 0;
    double flQReqN = 0;
    double flQReqV = 0;
    double flFattCond = 0;
};

// Brine-cooler window.
struct StSelBrine : StSelWater
{
    double flFluMode = 0; // 1 flow given, 2 outlet temperature given
    int16 iSpeed = 0;
    int16 iBitCarr = 0, iBitSbri = 0;
    QString szDesCarr, szDesSbri;
};

// Dry-cooler window.
struct StSelDryCo : StSelWater, StSelSound
{
    int16 iFluMode = 0; // 1 flow given, 2 outlet temperature given
    double flAltitude = 0;
    int16 iNumUnit = 0;
    int16 iAirFlow = 0;
    int16 iMinMoto = 0;
};

void vResetSelAeroe(StSelAeroe &rec);
// flQCond and flOptFact keep their values.
void vResetSelConde(StSelConde &rec);
void vResetSelBrine(StSelBrine &rec);
void vResetSelDryCo(StSelDryCo &rec);
