// The brine-cooler window's rating, selection and verification, its grid
// rows and what its printed sheet adds to the selection base.
#include "selection/FrmSelBrine.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Loaders.h"
#include "foundation/Recordset.h"
#include "foundation/ValueConversions.h"
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "selection/H2ORating.h"
#include "selection/H2OResults.h"

#include <QLabel>

// Rates variant k of a candidate against the window's record and its first option entry, in the
// shape the search's rate callback takes.
int16 FrmSelBrine::iRateCandidate(StItem &item, StRateRes &res, int16 k, int16 mode)
{
    return iRateModel(item, res, k, mode, m_rec, m_aOpz[0]);
}

long FrmSelBrine::lSelect(int16 mode, const RateModelFn &rate)
{
    // The fin pitch restricts the search only when its combo is filtered; an empty text makes the
    // search leave out the szPasAle condition.
    const QString pasAle = iCboFiltered(*Cmb(cmbPasAle)) ? Cmb(cmbPasAle)->text().trimmed() : QString();
    return lSelectBrine(m_rec, pasAle, mode, rate);
}

Verify FrmSelBrine::eVerify(const RateModelFn &rate)
{
    return eVerifyBrine(m_rec, rate);
}

void FrmSelBrine::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    // The temperature limit is read apart from the item, from the row's own flLimTem column.
    vBrineGridRow(xaGrid, row, it, flVar(rs.Value(QStringLiteral("flLimTem"))), m_rec, m_iWarn);
}

void FrmSelBrine::vFillPrtRec(shell::StPrt &rec)
{
    vFillPrtBrine(rec, m_rec, m_iWarn, [this](int i) { return Lbl(i)->text(); }, xaGrid, TG->currentRow());
}

std::pair<QString, QString> FrmSelBrine::techSheetTexts() const
{
    // The technical sheet takes the description and suffix of option entry 4.
    return {m_aOpz[4].szDes, m_aOpz[4].szSfx};
}
