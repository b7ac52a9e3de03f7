// The hand-over of the brine-cooler and dry-cooler Calcolo drivers to the
// catalogue searches and the verification (H2OSearch.h, H2OResults.h), with
// the grid rows and the print record of the two windows. Every rating goes
// through iRateModel with the window's state and exchanger option.
#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "foundation/Recordset.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "catalogue/Pictures.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelDryCo.h"
#include "selection/H2ORating.h"
#include "selection/H2OResults.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace {

// The grid after a selection or verification: the rows of "ItmAppo", or
// the message that nothing answers.
void vShowResult(CSelWindow &w, bool listed)
{
    if (listed) {
        w.vLoadGrid();
        return;
    }
    w.vClearGrid();
    vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
}

// The caption of the fluid column: the outlet temperature when the flow was
// given, else the flow.
void vFluidCaption(CSelWindow &w, int col, bool flowGiven)
{
    w.TG->setColumnCaption(0, col, flowGiven ? szCaptionUm(gaszGridCap.at(8), umTemp)
                                             : szCaptionUm(gaszGridCap.at(7), umLiqFlow));
}

} // namespace

// ------------------------------------------------------------------ brine coolers

void FrmSelBrine::vSelectModels(int16 mode)
{
    const ComboBox &pitch = *Cmb(cmbPasAle);
    const QString szPasAle = iCboFiltered(pitch) ? ComboBox::visiblePart(pitch.text()).trimmed() : QString();
    const long n = lSelectBrine(m_rec, szPasAle, mode, [this](StItem &item, StRateRes &res, int16 k, int16 md) {
        return iRateModel(item, res, k, md, m_rec, m_aOpz[0]);
    });
    vFluidCaption(*this, 7, m_rec.flFluMode == 1);
    vShowResult(*this, n > 0);
}

void FrmSelBrine::vVerifyModel()
{
    const Verify v = eVerifyBrine(m_rec, [this](StItem &item, StRateRes &res, int16 k, int16 md) {
        return iRateModel(item, res, k, md, m_rec, m_aOpz[0]);
    });
    vFluidCaption(*this, 7, m_rec.flFluMode == 1);
    vShowResult(*this, v == Verify::Listed);
}

void FrmSelBrine::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    vBrineGridRow(xaGrid, row, it, flVar(rs.Value(QStringLiteral("flLimTem"))), m_rec, m_iWarn);
}

void FrmSelBrine::vFillPrtRec(shell::StPrt &rec)
{
    vFillPrtBrine(rec, m_rec, m_iWarn, [this](int i) { return Lbl(i)->text(); }, xaGrid, TG->currentRow());
}

// ------------------------------------------------------------------ dry coolers

void FrmSelDryCo::vSelectModels(int16 mode)
{
    const long n = lSelectDry(m_rec, mode, [this](StItem &item, StRateRes &res, int16 k, int16 md) {
        return iRateModel(item, res, k, md, m_rec, m_aOpz[0]);
    });
    vFluidCaption(*this, 6, m_rec.iFluMode == 1);
    vShowResult(*this, n > 0);
}

void FrmSelDryCo::vVerifyModel()
{
    const Verify v = eVerifyDry(m_rec, [this](StItem &item, StRateRes &res, int16 k, int16 md) {
        return iRateModel(item, res, k, md, m_rec, m_aOpz[0]);
    });
    vFluidCaption(*this, 6, m_rec.iFluMode == 1);
    vShowResult(*this, v == Verify::Listed);
}

void FrmSelDryCo::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    it.flTArUsc = flVar(rs.Value(QStringLiteral("flTArUsc")));
    vDryGridRow(xaGrid, row, it, m_rec, m_iWarn);
}

void FrmSelDryCo::vFillPrtRec(shell::StPrt &rec)
{
    vFillPrtDry(rec, m_rec, m_iWarn, [this](int i) { return Lbl.contains(i) ? Lbl(i)->text() : QString(); }, xaGrid,
                TG->currentRow());
}
