#pragma once
// Header and circuit variants 0..4 of a brine-cooler or dry-cooler model
// (iCollet<k> header code, iCircui<k> circuits, iColleN<k> headers; a header
// code 0 means the variant does not exist), the per-variant rating results,
// and the fin-pitch temperature limit.

#include "catalogue/Records.h"

#include <array>

using RateResults = std::array<StRateRes, 6>;

// Selects variant k in the item (results cleared, iCollNdx = k, iCollett and
// iCircuit of the variant; outside 0..4 the last ones stay) and returns its
// circuits: 0 means the variant is not to be rated.
int16 iSetCollVar(StItem &item, int16 k);
// Clears the result of variant k + 1 (k 0..3) and answers true when there is
// no variant after k; true for k = 4, false for any other k.
bool iClrRateRes(int16 k, const StItem &item, RateResults &results);
// Copies the accepted variant's rating into the item.
void vCopyRateRes(StItem &item, const StRateRes &res);
// " W" and the circuits of the chosen variant: the suffix of a rated model's
// description.
QString szSfxW(const StItem &item);
// Asks whether to go on ("Dry Cooler" for type 4, else "Brine"); true when
// the user answers No.
bool iAskContinue(int16 type);
// The unit count of a grid cell written as "<n> x": the " x" is removed from
// the caller's text, the number returned (0 when not a number).
int16 iParseX(QString &text);
// The lowest room temperature recommended for the fin pitch ("TabLimTem"),
// 0 when the pitch has no row.
double flLimTemFin(double pitch);
