#pragma once
// The catalogue searches of the brine-cooler and dry-cooler windows, apart
// from the windows: they read the window's state record, rate candidates
// through the window's rating routine (the coil library, or a stand-in in
// the tests) and write the accepted ones into "H2OAppo"; the copy step then
// fills "ItmAppo", behind the result grid.
//
// Brine coolers: every series (iSelMain) of the filtered catalogue starts at
// the unit count its largest model needs, and is tried one unit count more
// in each of 13 passes; a model is accepted at its first header variant
// whose capacity and fluid pressure drop lie in their windows; each series
// stores at most a quota of rows (3, 2 or 1 by the number of family and
// range pairs). "ItmAppo" gets each code once, at its fewest units.
//
// Dry coolers: every range listed in "tbMaxDryCo" starts at the unit count
// its largest model needs; at each unit count the largest model of every
// series that passes is stored, up to three rows per range. "ItmAppo" gets
// every stored row.

#include "catalogue/CollVariants.h"
#include "catalogue/Records.h"
#include "catalogue/SelectionRecords.h"

#include <functional>
#include <vector>

// Rates header variant k of the item with item.iNumUnit units (the window's
// iRateModel): 0 when rated (or when the variant has no circuits, capacity
// 0), else the library's error code. It selects the variant in the item
// (iSetCollVar) and writes the item's results and the result slot.
using RateModelFn = std::function<int16(StItem &item, StRateRes &res, int16 k, int16 mode)>;

// The ratings of one Calcolo and those the library refused: the user is told
// once, with the first refusal's code, never once per candidate.
struct StRateFailures
{
    long lRated = 0;  // ratings asked for
    long lFailed = 0; // of them, refused by the library
    int16 iFirstCode = 0;
};
// The rating routine rate, counting into failures every rating and every
// refusal.
inline RateModelFn fnCountFailures(const RateModelFn &rate, StRateFailures &failures)
{
    return [rate, &failures](StItem &item, StRateRes &res, int16 k, int16 mode) {
        const int16 code = rate(item, res, k, mode);
        ++failures.lRated;
        if (code != 0 && failures.lFailed++ == 0)
            failures.iFirstCode = code;
        return code;
    };
}

// The modes of a search: the catalogue's own circuits and headers, or the
// library's choice against the maximum pressure drop.
enum : int16 { kModeCatalogue = 1, kModeOutOfCatalogue = 2 };

// Most units of one model in a result (the searches stop before this count
// for dry coolers, at it for brine coolers).
inline constexpr int16 kMaxH2OUnits = 12;
// iSelType of every row these windows write.
inline constexpr int16 kSelTypeH2O = 127;

// The rows per series of a brine-cooler search for P family and range pairs:
// 2 / P + 1, a half to the even neighbour (1 -> 3, 2..4 -> 2, 5 and more -> 1).
int16 iBrineQuota(long pairs);

// Brine-cooler search; szPasAle is the fin pitch chosen (empty: any). Returns
// the rows stored in "H2OAppo", which the caller has emptied.
long lSearchBrine(const StSelBrine &sel, const QString &szPasAle, int16 mode, const RateModelFn &rate);
// The row with the fewest units of each code of "H2OAppo" into "ItmAppo".
long lCopyBrineToItmAppo();

// The largest model of each dry-cooler range of "tbMaxDryCo", read as a full
// record of product type iType; only the range iFami/iGamm when iGamm is not
// 0 (found by its description in "TbGam"). A code the model table lacks gives
// a record holding only that code. None at all: the message, and 0.
int16 iLoadBigDryCo(std::vector<StItem> &models, int16 iType, int16 iFami, int16 iGamm);

// Dry-cooler search. Returns the rows stored in "H2OAppo", which the caller
// has emptied. Out of catalogue, the user is asked after every stored row
// whether to go on.
long lSearchDry(const StSelDryCo &sel, int16 mode, const RateModelFn &rate);
// Every row of "H2OAppo" into "ItmAppo", by series and size.
long lCopyDryToItmAppo();

// A whole selection: "H2OAppo" emptied, the search, the copy into "ItmAppo",
// all in one transaction. Returns the rows of "ItmAppo" (0: no product
// answers).
long lSelectBrine(const StSelBrine &sel, const QString &szPasAle, int16 mode, const RateModelFn &rate);
long lSelectDry(const StSelDryCo &sel, int16 mode, const RateModelFn &rate);
