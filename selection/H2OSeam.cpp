// The hand-over of the brine-cooler and dry-cooler Calcolo drivers to their
// selection and verification, with the grid rows and the print record they
// show. This is the
// least that makes a verification visible: the verification rates the
// chosen model and lists it; the selection finds nothing yet. It gives way
// to the catalogue searches, the result grid and the cart of these windows
// (their own files), which define these members in its place: delete this
// file when they land.
#include "catalogue/CollVariants.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Recordset.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelDryCo.h"
#include "selection/H2ORating.h"

namespace {

// Rates the model of the record at its header variant and lists it: false
// when the model is not in the catalogue or the library refused it.
template <typename Sel>
bool bVerify(StItem &item, int16 type, Sel &sel, const StOpz &scam)
{
    item.iFami = sel.iFami;
    item.iGamm = sel.iGamm;
    item.szCod = sel.szCod;
    if (!iLoadItem(item, type))
        return false;
    item.iNumUnit = 1;
    StRateRes res;
    if (iRateModel(item, res, sel.iCollVar, 1, sel, scam) != 0 || res.iOk != kTrue)
        return false;
    item.szDes = item.szCod + QStringLiteral(" W") + QString::number(item.iCircuit);
    item.flSonTot = item.flPreSon;
    item.iSelType = 127;
    vSaveItmAppo(item, kItmAppo, flLimTemFin(item.flPasAle), item.flTArUsc);
    return true;
}

} // namespace

void FrmSelBrine::vSelectModels(int16)
{
    vClearGrid();
    vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
}

void FrmSelBrine::vVerifyModel()
{
    StItem item;
    if (!bVerify(item, ptBrine, m_rec, m_aOpz[0])) {
        vClearGrid();
        vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
        return;
    }
    vLoadGrid();
}

void FrmSelBrine::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    const double n = it.iNumUnit;
    xaGrid.setValue(row, 1, it.iSelType);
    xaGrid.setValue(row, 2, QStringLiteral("  ") + QString::number(it.iNumUnit) + QStringLiteral(" x"));
    xaGrid.setValue(row, 3, it.szDes);
    xaGrid.setValue(row, 4, it.szPasAle);
    xaGrid.setValue(row, 5, szFmtUnit(n * it.flResaUn, umPowerKw));
    xaGrid.setValue(row, 6, szFmtUnit(it.flMargin, umPercent2));
    xaGrid.setValue(row, 7, szFmtUnit(it.flDtReal, umPressDrop));
    xaGrid.setValue(row, 8, m_rec.flFluMode == 1 ? szFmtUnit(it.flTUsFlu, umTemp) : szFmtUnit(n * it.flPorFlu, umLiqFlow));
    xaGrid.setValue(row, 9, szFmtUnit(n * it.flPorAri, umAirFlow0));
    xaGrid.setValue(row, 10, szFmtUnit(n * it.flSupUni, umArea));
    xaGrid.setValue(row, 11, szFmtUnit(it.flFrecci, umLengthM));
}

void FrmSelBrine::vFillPrtRec(shell::StPrt &)
{
}

void FrmSelDryCo::vSelectModels(int16)
{
    vClearGrid();
    vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
}

void FrmSelDryCo::vVerifyModel()
{
    StItem item;
    if (!bVerify(item, ptDryCo, m_rec, m_aOpz[0])) {
        vClearGrid();
        vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
        return;
    }
    vLoadGrid();
}

void FrmSelDryCo::vFillGridRow(const CRecordset &rs, int row)
{
    StItem it;
    vReadItem(it, rs, ptRated);
    const double n = it.iNumUnit;
    xaGrid.setValue(row, 1, it.iSelType);
    xaGrid.setValue(row, 2, QStringLiteral("  ") + QString::number(it.iNumUnit) + QStringLiteral(" x"));
    xaGrid.setValue(row, 3, it.szDes);
    xaGrid.setValue(row, 4, szFmtUnit(n * it.flResaUn, umPowerKw));
    xaGrid.setValue(row, 5, szFmtUnit(it.flMargin, umPercent2));
    xaGrid.setValue(row, 6, szFmtUnit(it.flDtReal, umPressDrop));
    xaGrid.setValue(row, 7, m_rec.iFluMode == 1 ? szFmtUnit(it.flTUsFlu, umTemp) : szFmtUnit(n * it.flPorFlu, umLiqFlow));
    xaGrid.setValue(row, 8, szFmtUnit(n * it.flPorAri, umAirFlow0));
    xaGrid.setValue(row, 9, szFmtUnit(flVar(rs.Value(QStringLiteral("flTArUsc"))), umTemp));
    xaGrid.setValue(row, 10, QString::number(n * it.iNumMoto));
}

void FrmSelDryCo::vFillPrtRec(shell::StPrt &)
{
}
