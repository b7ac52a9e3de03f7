/*
 * Builds the control specs for the cold-room windows' rows and fills them in. A field row is a
 * caption, a box and a unit label, whose ids are i, i and 60 + i. vShowFieldRow depends on that
 * same offset. The product frame's six lines take their captions and units from kaCellProRows.
 * Product values are shown in that table's order and copied into the room record by index 20..25.
 */
#include "coldroom/CellFields.h"

#include "coldroom/FrmDefPro.h"
#include "foundation/Units.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace coldroom {

namespace {

// A field row: caption, box and unit, left to right.
constexpr int kCaptionWidth = 3720;
// A box shows "999999999.999" lb and "99999999999999" Btu/h whole; a wide
// one the capacity of the largest room, "26219619213411404.000" lb. The
// unit fills the row after the box: "[Btu*ft/h*ft2*°F]" shows whole after
// a box, "[lg]" after a wide one.
constexpr int kBoxLeft = 3780, kBoxWidth = 1800, kWideBoxWidth = 2460;
constexpr int kRowHeight = 315;
constexpr int kLabelHeight = 255;

// A product line: a value of the product editor shows whole
// ("999999.999" Btu/lb °F).
constexpr int kProTop = 270, kProStep = 315;
constexpr int kProCaptionWidth = 3720;
constexpr int kProValueLeft = 3900, kProValueWidth = 1320;
constexpr int kProUnitLeft = 5280, kProUnitWidth = 1320;

} // namespace

// The order here is the order of bCopyProValue's k 20..25 and of the values array in
// vShowProValues.
const CellProRow kaCellProRows[6] = {
    {"Punto di congelamento", umTemp},
    {"Contenuto acqua in %", umPercent},
    {"Calore di respirazione", umRespHeat},
    {"Calore specifico prima del congelamento", umSpecHeat},
    {"Calore specifico dopo il congelamento", umSpecHeat},
    {"Calore latente di congelamento", umLatHeat},
};

bool bCopyProValue(StCell &cell, const StPro &pro, int k)
{
    // Any k outside 20..25 falls through and leaves the cell unchanged.
    switch (k) {
    case 20: cell.flTFreeze = pro.flTConge; break;
    // The water content is not kept in the product, so it is derived from the specific heat above
    // freezing.
    case 21: cell.flWaterPct = flWaterFromCp(pro.flCalSp0); break;
    case 22: cell.flRespHeat = pro.flCalRes; break;
    case 23: cell.flCpBefore = pro.flCalSp0; break;
    case 24: cell.flCpAfter = pro.flCalSp1; break;
    case 25: cell.flLatHeat = pro.flCalLat; break;
    default: break;
    }
    return false;
}

void vAddFieldRow(std::vector<CtlSpec> &t, int i, const char *caption, int frame, int left, int top, int maxLen,
                  bool wide)
{
    // Caption and unit labels are centred on the taller box: (315 - 255) / 2 puts them 30 twips
    // below the box's top.
    const int labelTop = top + (kRowHeight - kLabelHeight) / 2;
    const int boxWidth = wide ? kWideBoxWidth : kBoxWidth;
    // With a normal box the unit starts at 3780 + 1800 + 60 = 5640 and gets 7140 - 5640 = 1500
    // twips. With a wide box it starts at 6300 and gets 840.
    const int unitLeft = kBoxLeft + boxWidth + 60;
    t.push_back({Ctl::Label, i, left, labelTop, kCaptionWidth, kLabelHeight, caption, frame});
    t.push_back({Ctl::TextBox, i, left + kBoxLeft, top, boxWidth, kRowHeight, "", frame, "", maxLen});
    t.push_back({Ctl::Label, 60 + i, left + unitLeft, labelTop, kRowWidth - unitLeft, kLabelHeight, "", frame});
}

void vAddProRows(std::vector<CtlSpec> &t, int frame, int captionBase, int valueBase, int unitBase)
{
    for (int i = 0; i < int(std::size(kaCellProRows)); ++i) {
        const int top = kProTop + i * kProStep;
        t.push_back({Ctl::Label, captionBase + i, 120, top, kProCaptionWidth, kLabelHeight, kaCellProRows[i].caption, frame});
        // Value and unit labels start empty; vShowProValues and vSetProUnits fill them later, from
        // the same bases.
        t.push_back({Ctl::Label, valueBase + i, kProValueLeft, top, kProValueWidth, kLabelHeight, "", frame});
        t.push_back({Ctl::Label, unitBase + i, kProUnitLeft, top, kProUnitWidth, kLabelHeight, "", frame});
    }
}

void vSetProUnits(Form &form, int unitBase)
{
    for (int i = 0; i < int(std::size(kaCellProRows)); ++i) {
        vSetUmLbl(form.Lbl(unitBase + i), kaCellProRows[i].unit);
        form.Lbl(unitBase + i)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void vShowProValues(Form &form, const StPro &pro, int valueBase)
{
    // The values must stay in kaCellProRows order so that each one is formatted in its own line's
    // unit.
    const double values[] = {pro.flTConge, flWaterFromCp(pro.flCalSp0), pro.flCalRes,
                             pro.flCalSp0, pro.flCalSp1,                 pro.flCalLat};
    for (int i = 0; i < int(std::size(values)); ++i) {
        QLabel *l = form.Lbl(valueBase + i);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(szFmtUnit(values[i], kaCellProRows[i].unit));
    }
}

void vShowFieldRow(Form &form, int i, bool visible)
{
    form.Lbl(i)->setVisible(visible);
    form.Txt(i)->setVisible(visible);
    form.Lbl(60 + i)->setVisible(visible);
}

void vAppendApplToMainCaption(int16 iAppl)
{
    // With no main window there is no caption to extend, and nothing happens.
    if (shell::FrmMain *main = shell::FrmMain::instance())
        main->setCaption(main->caption() + QLatin1Char(' ') + gaAppl[std::size_t(iAppl)].szDes);
}

} // namespace coldroom
