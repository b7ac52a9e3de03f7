#pragma once
// What the brine-cooler and dry-cooler windows show and print of a result,
// apart from the widgets: the rows of the result grid (array columns 1 to 15
// or 16), the verification of one chosen model and the texts of the print
// record.
//
// Brine grid:  1 iSelType, 2 "* 3 x" (star: the fin pitch is not advised at
//   the air temperature), 3 description, 4 fin pitch, 5 capacity, 6 margin,
//   7 fluid pressure drop, 8 fluid outlet temperature (flow given) or flow,
//   9 air flow, 10 external surface, 11 air throw, 12 family, 13 range,
//   14 code, 15 header variant.
// Dry grid:  1 iSelType, 2 "* 3 x" (star: the outlet air is hotter than the
//   motors allow), 3 description (" V"/" H" for a model of both air flows),
//   4 capacity, 5 margin, 6 drop, 7 outlet temperature or flow, 8 air flow,
//   9 outlet air, 10 motors x fan diameter, 11 sound level, 12 its distance,
//   13 family, 14 range, 15 code, 16 header variant.

#include "catalogue/SelectionRecords.h"
#include "selection/H2OSearch.h"
#include "shell/PrtRecord.h"

#include <functional>

class VariantArray;

inline constexpr int kBrineGridCols = 15;
inline constexpr int kDryGridCols = 16;

// Warning flags of a result (the window's warning word).
enum : int16 {
    kWarnStar = 1, // a listed row is starred (brine: fin pitch; dry: motors)
    kWarnIce = 2,  // brine: the fluid may freeze in the tubes
};

// Writes grid row `row` from a rated row of "ItmAppo" with its flLimTem or
// flTArUsc; a starred row adds kWarnStar to warn.
void vBrineGridRow(VariantArray &xa, int row, const StItem &it, double flLimTem, const StSelBrine &sel, int16 &warn);
void vDryGridRow(VariantArray &xa, int row, const StItem &it, const StSelDryCo &sel, int16 &warn);

// The verification: the chosen model (family, range, code in sel) rated at
// the chosen header variant with one unit and written into "ItmAppo".
// A rating error lists nothing (Failed): a capacity never rated is no
// result.
enum class Verify { NotFound, Failed, Listed };
Verify eVerifyBrine(const StSelBrine &sel, const RateModelFn &rate);
Verify eVerifyDry(const StSelDryCo &sel, const RateModelFn &rate);

// The caption of the window's label Lbl(i), as the window shows it.
using LabelText = std::function<QString(int)>;

// The print record of a result, after vInitPrtRec: the thermal data lines,
// the captions and units of the columns, and the selected grid row with its
// note. The dry-cooler suffix of a "QVR" or "XJ" model loses its "XJ".
void vFillPrtBrine(shell::StPrt &rec, const StSelBrine &sel, int16 warn, const LabelText &lbl, const VariantArray &xa,
                   int row);
void vFillPrtDry(shell::StPrt &rec, const StSelDryCo &sel, int16 warn, const LabelText &lbl, const VariantArray &xa,
                 int row);
QString szTidyDrySuffix(const QString &sfx, const QString &des);
