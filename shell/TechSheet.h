#pragma once
// The technical data sheet: the lower half of the page each selection window
// prints, with the catalogue data of the chosen model, its dimensions and
// its technical drawing. The window fills it between the reset of its
// preview and the modal show:
//
//     PrtForm frm(PrtKind::AeroE, this);
//     vPrtFormReset(frm);
//     ...                                   // the window's own texts
//     StItem item;                          // the chosen grid row's model
//     item.iFami = ...; item.iGamm = ...; item.szCod = ...;
//     vFillTechSheet(frm, item, ptAeroe, 4, defrostDes, defrostSfx, 6);
//     frm.exec();
//
// and the helpers the selection windows use around it.

#include "catalogue/Records.h"

#include <QString>

namespace shell {

class PrtForm;

// The full path of the technical drawing the last sheet loaded.
extern QString gszTecImg;

// Loads the model iFami, iGamm, szCod of the product type (ptAeroe,
// ptConde, ptDryCo, ptBrine) into the item and writes its rows (the T
// labels), dimension lines (P003, P013), dimension grid (Q labels, hidden)
// and drawing (TechImg) into the preview.
//   iOrient: condensers and dry coolers, 1 vertical air flow, any other
//            value horizontal;
//   szDefrostDes, szDefrostSfx: description and suffix of the defrost option
//            chosen in the window (unit and brine coolers; may be empty);
//   iVariant: header and circuit variant 0..4 of the grid row (dry and brine
//            coolers), selected in the item;
//   iSheetSupply: the bit of the power-supply option the rest of the sheet
//            states for the unit, -1 when it states none. The fans' speed,
//            current and power are the catalogue's, at the motors' own
//            supply: where the sheet states another, the supply row says
//            they hold for the motors' one ("Dati motore a").
// A model that is not found leaves the rows and the drawing empty.
void vFillTechSheet(PrtForm &form, StItem &item, int16 iType, int16 iOrient, const QString &szDefrostDes,
                    const QString &szDefrostSfx, int16 iVariant, int16 iSheetSupply = -1);

// The connection text ("TbCol") of the item's header iCollett; empty when
// the header is not in the catalogue.
QString szAttacco(const StItem &item);

// " W" and the item's circuits: the suffix of a rated water-side model's
// description (12 circuits give " W12").
QString szSfxW(const StItem &item);

// The bit number of the model's standard power-supply option (iStdAlim
// holds its bit value), -1 when it has none.
int16 iStdAlimBit(const StItem &item);

// The description of the model's standard power-supply option (the option
// of kind 3 whose bit value iStdAlim holds); empty when there is none.
QString szOptAlim(const StItem &item);

// True when the unit is to have the power supply of bit iSupply (-1: none
// chosen) and the catalogue names another one as the model's own.
bool bOtherSupply(const StItem &item, int16 iSupply);

// The two dimension lines under a drawing whose values it does not show:
// the letters A to G, and H to R, each with its dimension.
QString szDimLine(const StItem &item, bool bSecond);

} // namespace shell
