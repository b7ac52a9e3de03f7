#pragma once
// The unit-cooler search behind "&Calcolo", apart from the window: it reads
// the inputs of a StSelAeroe (capacity in W) and writes every accepted model,
// with its results, as one row of "ItmAppo". The window empties the table
// before and shows it afterwards.
//
// Selezione: for each family and range that matches the filters, the number
// of units is fixed by the range's strongest model; then every model of the
// range is rated, and a model whose units can meet the requirement by moving
// the temperature difference inside 3.19..10.1 K is stored.
// Verifica: the one chosen model is rated at the entered conditions.

#include "catalogue/Records.h"
#include "catalogue/SelectionRecords.h"
#include "selection/GamRes.h"

#include <functional>
#include <vector>

// The band of the temperature difference and its iteration step (K).
inline constexpr double kDtMin = 3.19;
inline constexpr double kDtMax = 10.1;
inline constexpr double kDtStep = 0.051;
// Steps after which the iteration gives up and drops the model.
inline constexpr int kDtMaxSteps = 300;
// Most units of one model in a room.
inline constexpr int16 kMaxUnits = 14;
// The scratch value of iSelType for a unit-cooler row.
inline constexpr int16 kSelTypeAeroe = 127;

// The smallest number of units from iMinUnit up to 14 whose capacity
// u x flResa exceeds flQReq (an exact tie takes one more); 0 when none does.
int16 iUnitsFor(double flResa, double flQReq, int16 iMinUnit);

// The temperature-difference iteration of one model: from dt0 it steps by
// 0.051 K towards the difference at which capacity(dt) meets the need T of
// one unit (at least one step), converged when |capacity - T| < 0.02 x T1.
// A step that leaves 3.19..10.1 K drops the model, even when it converged;
// so do 300 steps without convergence.
struct StDtIteration
{
    bool bAccepted = false;
    double flDt = 0;
    int iSteps = 0;
};
StDtIteration stIterateDt(const std::function<double(double)> &capacity, double dt0, double T, double T1);

// The family and range groups of a selection, strongest capacity read,
// before any correction, with their methods.
std::vector<StGamRes> vFindGroups(const StSelAeroe &sel);
// The option filter of the model queries.
QString szOptionFilter(const StSelAeroe &sel);

// Selezione; false when no family and range matches (nothing stored).
bool bSelezione(const StSelAeroe &sel);
// Verifica of the model with the family, range and code given; false when the
// refrigerant or the model cannot be loaded (nothing stored).
bool bVerifica(const StSelAeroe &sel, const StItem &chosen);
