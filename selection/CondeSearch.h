#pragma once
// The condenser search behind "&Calcolo", apart from the window: it reads
// the inputs of a StSelConde and writes every accepted model, with its
// results, as one row of "ItmAppo". The window empties the table before and
// shows it afterwards.
//
// Selezione: for each family and range that allows the air-flow orientation
// and the options, the number of units is fixed by the range's strongest
// model; every model whose catalogue capacity lies within -10 % / +20 % of
// the need of one unit is stored. A sound limit is relaxed in steps of 2 dB
// until the range yields a model.
// Verifica: the one chosen model is rated at the entered conditions.

#include "catalogue/SelectionRecords.h"
#include "selection/CondeLaws.h"
#include "selection/GamRes.h"

#include <vector>

// The number of family and range groups of the last selection; it caps the
// rows of the condenser grid.
extern int16 giSelGroups;

// A range whose strongest model needs this many units is skipped.
inline constexpr int16 kCondeMaxUnits = 24;
// The noise relaxation: steps of 2 dB(A) up to 120 dB(A).
inline constexpr int kSonStep = 2;
inline constexpr int kSonMax = 120;
// The scratch value of iSelType for a condenser row.
inline constexpr int16 kSelTypeConde = 127;

// The number of units of a range whose strongest catalogue capacity is
// flResa for the requirement q (W): the smallest u with u x flResa x 1.1 > q
// (an exact tie takes one more), raised to iMinUnit when that is above 1;
// 0 when the range is skipped (24 units or more).
int16 iCondeUnits(double flResa, double q, int16 iMinUnit);
// True when a catalogue capacity c may serve the need f of one unit: at most
// 20 % of c above it and 10 % of c below it.
bool bCondeAccepts(double c, double f);
// The first step of the noise relaxation for a target level (halves to even).
int iSonFirstStep(double flSonRef);

// The requirement at catalogue conditions: flQCond (W) from the condenser
// capacity, or from the refrigerating capacity times the heat-rejection
// factor (flFattCond set); then flQReqV by the temperature-difference law
// and flQReqN by the linear law of method 1. Needs flVCo and flNCo.
void vCondeRequirement(StSelConde &sel, const StCondeFactors &f);
// The option filter of the model queries.
QString szCondeFilter(const StSelConde &sel);

// Selezione: the number of family and range groups found (0: none, nothing
// stored).
int bCondeSelezione(const StSelConde &sel, const StCondeFactors &f);
// Verifica of the model with the family, range and code given; false when
// the model or its range cannot be loaded (nothing stored).
bool bCondeVerifica(const StSelConde &sel, const StCondeFactors &f, const StItem &chosen);
