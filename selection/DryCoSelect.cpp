// The dry-cooler window's rating, selection and verification, its grid rows
// and what its printed sheet and text file add to the selection base.
#include "selection/FrmSelDryCo.h"

#include "catalogue/Loaders.h"
#include "foundation/Recordset.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "selection/H2ORating.h"
#include "selection/H2OResults.h"
#include "shell/PrtForm.h"

#include <QLabel>

int16 FrmSelDryCo::iRateCandidate(StItem &item, StRateRes &res, int16 k, int16 mode)
{
    return iRateModel(item, res, k, mode, m_rec, m_aOpz[0]);
}

long FrmSelDryCo::lSelect(int16 mode, const RateModelFn &rate)
{
    return lSelectDry(m_rec, mode, rate);
}

Verify FrmSelDryCo::eVerify(const RateModelFn &rate)
{
    return eVerifyDry(m_rec, rate);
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
    QStringList cells = CH2OWindow::aszPrt0Row(row);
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
    CH2OWindow::vFillPrtForm(frm, rec);
}

int16 FrmSelDryCo::iTechOrient() const
{
    return m_rec.iAirFlow;
}
