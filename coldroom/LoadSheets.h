#pragma once
// The printed load sheets of a cold room: the storage sheet (PrtCelCons) and
// the freezing and blast-chilling sheet (PrtCelProc). Each lists the room
// and its insulation and product (H lines), the room's conditions (B lines)
// and the loads with their total and the hourly load of the plant (F
// lines). Filling the F lines forms the total and the hourly load in the
// room record, which the unit-cooler and condenser selections read.
//
// A window builds the record, keeps the finished room as the last
// calculation and then shows the sheet:
//
//     vAskCusCell(this, gstCell);
//     shell::StPrt rec;
//     vBuildConsSheet(rec, gstCell, gstPro, info);   // forms the totals
//     vCopyCell(gstCell, gstCellLast);
//     vShowCellSheet(shell::PrtKind::CelCons, rec, gstCell, this);

#include "catalogue/Products.h"
#include "catalogue/Records.h"
#include "shell/PrtKinds.h"
#include "shell/PrtRecord.h"

#include <QString>

class QWidget;

namespace coldroom {

// What the storage sheet takes from its window beyond the two records: the
// packaging line is printed only while the window shows its packaging
// fields, with the description of the packaging chosen in its list.
struct StConsSheetInfo
{
    bool bPackShown = false;
    QString szPackDes;
};

// Asks for the room's customer reference when it has none yet (the customer
// dialog without its notes); a dialog left without "&Ok" leaves it empty.
void vAskCusCell(QWidget *owner, StCell &cell);

// The fillers. H: room, insulation and product; the freezing sheet's
// estimate lines (frozen conductivity, specific weight, shape) only when
// bEstimate. B: the room's conditions. F: the loads, after forming the
// total and the hourly load in the record (storage: ten loads; freezing:
// nine, with the compressor hours set to the shift).
void vPrtCellH(shell::StPrt &rec, const StCell &cell, const StPro &pro, bool bEstimate);
void vPrtConsB(shell::StPrt &rec, const StCell &cell, const StPro &pro, const StConsSheetInfo &info);
void vPrtConsF(shell::StPrt &rec, StCell &cell);
void vPrtCongB(shell::StPrt &rec, const StCell &cell, bool bEstimate);
void vPrtCongF(shell::StPrt &rec, StCell &cell);

// A whole sheet: the record initialised for a cold room, its title, then
// the H, B and F fillers.
void vBuildConsSheet(shell::StPrt &rec, StCell &cell, const StPro &pro, const StConsSheetInfo &info);
void vBuildCongSheet(shell::StPrt &rec, StCell &cell, const StPro &pro, bool bEstimate);

// Shows the sheet modally over owner: the preview reset, the record's texts
// and the customer reference on their labels.
void vShowCellSheet(shell::PrtKind kind, const shell::StPrt &rec, const StCell &cell, QWidget *owner);

} // namespace coldroom
