#include "selection/CondeSearch.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/Database.h"
#include "foundation/Globals.h"
#include "foundation/SqlText.h"
#include "foundation/ValueConversions.h"
#include "selection/ModelRows.h"

#include <cmath>

int16 giSelGroups = 0;

namespace {

// 1.1, the share of the strongest capacity that counts toward the units.
const double kUnitsMargin = 0.2 / 2 + 1;

QString typeTest()
{
    return szBitTest(QStringLiteral("iItmType"), ptConde);
}

QString flowTest(const StSelConde &sel)
{
    return szBitTest(QStringLiteral("iFluType"), sel.iAirFlow);
}

// The refrigerant coefficient of a calculation method.
double flCoeff(const StSelConde &sel, int16 iCalc)
{
    return iCalc != 0 ? sel.flNCo : sel.flVCo;
}

// The condition on the models of one family and range that the orientation
// and the options let through (two parameters), by description.
QString szRangeWhere(const StSelConde &sel, const QString &filter, const QString &noise = {})
{
    return QStringLiteral(" FROM ") + szItmTable(ptConde) + QStringLiteral(" WHERE ") + typeTest()
           + QStringLiteral(" AND iFami=? AND iGamm=? AND ") + flowTest(sel) + noise + filter
           + QStringLiteral(" ORDER BY szDes");
}

// The models one step of the noise relaxation takes, in order: every model
// of the range without a sound window, else those the database finds in the
// window (the range and the window as parameters: one statement text for
// every range and step).
std::vector<const StItem *> stepModels(const StGamRes &gr, const StSelConde &sel, const QString &filter, int x,
                                       const CModelRows &models)
{
    if (sel.iSonType == 0)
        return models.all();
    QVariantList params{gr.iFami, gr.iGamm};
    const QString noise = szSonFilter(sel.iSonType, gr.iNumUnit, x, &params);
    gszSql = QStringLiteral("SELECT rowid AS iRow") + szRangeWhere(sel, filter, noise);
    return models.taken(gszSql, params);
}

// Rates every model of one family and range for the row's number of units
// at one step x of the noise relaxation; true when one was stored.
bool bRateRange(const StGamRes &gr, const StSelConde &sel, const StCondeFactors &f, double q, const QString &filter,
                int x, const CModelRows &models)
{
    const int16 u = gr.iNumUnit;
    const double need = q / u;
    const double dT = sel.flTCond - sel.flTAir;
    bool stored = false;
    for (const StItem *model : stepModels(gr, sel, filter, x, models)) {
        StItem item = *model;
        const double c = item.flResaUn;
        if (!bCondeAccepts(c, need))
            continue;
        item.iNumUnit = u;
        item.flDtReal = dT;
        item.iWarnTem = item.flDtReal + sel.flTAir > item.flTMaxMo ? kTrue : kFalse;
        item.flResaPu = flCoeff(sel, gr.iCalc) * (u * c / f.flDt) * f.flAlt * f.flTAria;
        item.flMargin = (item.flResaPu - sel.flQCond) * 100 / sel.flQCond;
        switch (sel.iSonType) {
        case 0:
            item.flSonTot = flSonTotN(item.flPreSon, u);
            break;
        case 1:
            item.flSonTot = flSonTotN(item.flLivSon, u);
            break;
        default: {
            // The level at the distance asked for; the distance is the one
            // the law holds at (raised to its least).
            double distance = sel.flDistance;
            item.flSonTot = flSonDist(distance, flSonTotN(item.flSonNor, u), item.flDiaVen, gr.iGamm, true);
            item.flDbaMet = distance;
            break;
        }
        }
        item.iSelType = kSelTypeConde;
        vSaveItmAppo(item, kItmAppo, 0, 0);
        stored = true;
    }
    return stored;
}

} // namespace

int16 iCondeUnits(double flResa, double q, int16 iMinUnit)
{
    int16 u = kCondeMaxUnits + 1;
    for (int16 n = 1; n <= kCondeMaxUnits; ++n)
        if (n * flResa * kUnitsMargin > q) {
            u = n;
            break;
        }
    if (u >= kCondeMaxUnits)
        return 0;
    if (iMinUnit > 1 && u < iMinUnit)
        u = iMinUnit;
    return u >= kCondeMaxUnits ? int16(0) : u;
}

bool bCondeAccepts(double c, double f)
{
    return c - f <= 0.2 * c && f - c <= 0.2 * c / 2;
}

int iSonFirstStep(double flSonRef)
{
    return int(std::nearbyint(flSonRef));
}

void vCondeRequirement(StSelConde &sel, const StCondeFactors &f)
{
    double qk;
    if (sel.iCapMode == 2) {
        qk = sel.flCapCond * 1000;
    } else {
        sel.flFattCond = flFattCond(sel.flTCond, sel.flTEvap, sel.flCompType);
        qk = sel.flCapFrig * 1000 * sel.flFattCond;
    }
    sel.flQReqV = qk * f.flDt / (f.flAlt * sel.flVCo * f.flTAria);
    sel.flQReqN = qk / (f.flLin * sel.flNCo * f.flAlt * f.flTAria);
    sel.flQCond = qk;
}

QString szCondeFilter(const StSelConde &sel)
{
    return szFlgFilter(QStringLiteral("Scam"), sel.iBitScam) + szFlgFilter(QStringLiteral("Moto"), sel.iBitMoto)
           + szFlgFilter(QStringLiteral("Alim"), sel.iBitAlim);
}

int bCondeSelezione(const StSelConde &sel, const StCondeFactors &f)
{
    const QString filter = szCondeFilter(sel);
    std::vector<StGamRes> groups =
        vFindGamGroups(ptConde, QStringLiteral(" AND ") + flowTest(sel) + filter, sel.iFami, sel.iGamm);
    if (groups.empty())
        return 0;
    for (StGamRes &g : groups)
        g.flFattFre = flCoeff(sel, g.iCalc);

    CScratchBatch batch;
    for (StGamRes &g : groups) {
        const double q = g.iCalc == 1 ? sel.flQReqN : sel.flQReqV;
        g.iNumUnit = iCondeUnits(g.flResa, q, sel.iNumUnit);
        if (g.iNumUnit == 0)
            continue;
        // The range's models are read once for every step.
        CModelRows models;
        gszSql = QStringLiteral("SELECT rowid AS iRow, *") + szRangeWhere(sel, filter);
        models.bRead(gszSql, {g.iFami, g.iGamm}, ptConde);
        if (sel.iSonType == 0) {
            bRateRange(g, sel, f, q, filter, 0, models);
            continue;
        }
        for (int x = iSonFirstStep(sel.flSonRef); x <= kSonMax; x += kSonStep)
            if (bRateRange(g, sel, f, q, filter, x, models))
                break;
    }
    batch.vCommit();
    return int(groups.size());
}

bool bCondeVerifica(const StSelConde &sel, const StCondeFactors &f, const StItem &chosen)
{
    StItem item = chosen;
    if (!iLoadItem(item, ptConde))
        return false;
    StGam gam;
    gam.iType = ptConde;
    gam.iFami = item.iFami;
    gam.iGamm = item.iGamm;
    if (!iLoadGam(gam))
        return false;
    item.flResaPu = item.flResaUn / f.flDt * flCoeff(sel, gam.iCalc) * f.flAlt * f.flTAria;
    item.iWarnTem = sel.flTCond > item.flTMaxMo ? kTrue : kFalse;
    item.flDtReal = sel.flTCond - sel.flTAir;
    item.flSonTot = item.flPreSon;
    item.iNumUnit = 1;
    item.iSelType = kSelTypeConde;
    CScratchBatch batch;
    vSaveItmAppo(item, kItmAppo, 0, 0);
    batch.vCommit();
    return true;
}
