// The brine-cooler window's selection and verification, its grid rows and
// what its printed sheet adds to the selection base.
#include "selection/FrmSelBrine.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "foundation/Recordset.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "selection/H2ORating.h"
#include "selection/H2OResults.h"
#include "selection/H2OWindow.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace {

// Grid column of the fluid's outlet temperature or flow.
constexpr int kFluidCol = 7;

} // namespace

void FrmSelBrine::vSelectModels(int16 mode)
{
    const QString pasAle = iCboFiltered(*Cmb(cmbPasAle)) ? Cmb(cmbPasAle)->text().trimmed() : QString();
    StRateFailures failures;
    const RateModelFn rate = fnCountFailures(
        [this](StItem &item, StRateRes &res, int16 k, int16 m) { return iRateModel(item, res, k, m, m_rec, m_aOpz[0]); },
        failures);
    if (lSelectBrine(m_rec, pasAle, mode, rate) > 0) {
        vFillGrid();
        return;
    }
    vNoProduct(*this, failures);
}

void FrmSelBrine::vVerifyModel()
{
    StRateFailures failures;
    const RateModelFn rate = fnCountFailures(
        [this](StItem &item, StRateRes &res, int16 k, int16 m) { return iRateModel(item, res, k, m, m_rec, m_aOpz[0]); },
        failures);
    switch (eVerifyBrine(m_rec, rate)) {
    case Verify::NotFound:
        vListNothing(szModelMissing(m_rec.szCod));
        return;
    case Verify::Failed:
        vNoProduct(*this, failures);
        return;
    case Verify::Listed:
        break;
    }
    vFillGrid();
}

void FrmSelBrine::vFillGrid()
{
    const bool flow = m_rec.flFluMode == 1;
    TG->setColumnCaption(0, kFluidCol, szCaptionUm(gaszGridCap[flow ? 8 : 7], flow ? umTemp : umLiqFlow));
    vLoadGrid();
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

QStringList FrmSelBrine::aszPrt0Row(int row) const
{
    QStringList cells;
    for (int c = 2; c <= 11; ++c)
        cells << xaGrid.value(row, c).toString().trimmed();
    return cells;
}

void FrmSelBrine::vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec)
{
    // The fin-pitch note goes with a starred selected row only.
    frm.setCaption(QStringLiteral("F155"), rec[315].startsWith(QLatin1Char('*')) ? rec[435] : QString());
}

int16 FrmSelBrine::iTechVariant() const
{
    return iVar(xaGrid.value(TG->currentRow(), 15).toString().trimmed());
}

std::pair<QString, QString> FrmSelBrine::techSheetTexts() const
{
    return {m_aOpz[4].szDes, m_aOpz[4].szSfx};
}
