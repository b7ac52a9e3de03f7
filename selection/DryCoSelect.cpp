// The dry-cooler window's selection and verification, its grid rows and
// what its printed sheet and text file add to the selection base.
#include "selection/FrmSelDryCo.h"

#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "foundation/Recordset.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "selection/H2OLibrary.h"
#include "selection/H2ORating.h"
#include "selection/H2OResults.h"
#include "selection/H2OWindow.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"

#include <QLabel>

namespace {

// Grid column of the fluid's outlet temperature or flow.
constexpr int kFluidCol = 6;

} // namespace

void FrmSelDryCo::vSelectModels(int16 mode)
{
    goCalcoli(); // the library first: without it nothing is searched
    StRateFailures failures;
    const RateModelFn rate = fnCountFailures(
        [this](StItem &item, StRateRes &res, int16 k, int16 m) { return iRateModel(item, res, k, m, m_rec, m_aOpz[0]); },
        failures);
    if (lSelectDry(m_rec, mode, rate) > 0) {
        vFillGrid();
        return;
    }
    vNoProduct(*this, failures);
}

void FrmSelDryCo::vVerifyModel()
{
    StRateFailures failures;
    const RateModelFn rate = fnCountFailures(
        [this](StItem &item, StRateRes &res, int16 k, int16 m) { return iRateModel(item, res, k, m, m_rec, m_aOpz[0]); },
        failures);
    // A model the library cannot rate is no answer: the message says why.
    switch (eVerifyDry(m_rec, rate)) {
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

void FrmSelDryCo::vFillGrid()
{
    const bool flow = m_rec.iFluMode == 1;
    TG->setColumnCaption(0, kFluidCol, szCaptionUm(gaszGridCap[flow ? 8 : 7], flow ? umTemp : umLiqFlow));
    vLoadGrid();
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
    vFillPrtDry(rec, m_rec, m_iWarn, [this](int i) { return Lbl(i)->text(); }, xaGrid, TG->currentRow());
}

QStringList FrmSelDryCo::aszPrt0Row(int row) const
{
    QStringList cells;
    for (int c = 2; c <= 11; ++c)
        cells << xaGrid.value(row, c).toString().trimmed();
    // The sound distance, unless the limit is a sound power.
    if (m_rec.iSonType != 1) {
        m_szSonDist = xaGrid.value(row, 12).toString().trimmed();
        cells << m_szSonDist;
    } else {
        cells << QString();
    }
    return cells;
}

void FrmSelDryCo::vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec)
{
    // The sound caption carries the distance of the last row listed; a
    // sound power has none.
    const QString distance = m_rec.iSonType == 1 ? QString() : u' ' + m_szSonDist + QStringLiteral(" mt.");
    frm.setCaption(QStringLiteral("B008"), rec[140] + distance);
    frm.setCaption(QStringLiteral("F155"), rec[315].startsWith(QLatin1Char('*')) ? rec[435] : QString());
}

int16 FrmSelDryCo::iTechOrient() const
{
    return m_rec.iAirFlow;
}

int16 FrmSelDryCo::iTechVariant() const
{
    return iVar(xaGrid.value(TG->currentRow(), 16).toString().trimmed());
}
