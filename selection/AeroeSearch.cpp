/*
 * Selects unit coolers for a required capacity (bSelezione) and re-rates one chosen model
 * (bVerifica). For each family and range group, bSelezione corrects the group capacity to the
 * user's conditions and sets the number of units from it. vRateRange then reads the group's models
 * and drops those far from the per-unit target. For each model left, stIterateDt searches the
 * temperature difference at which the model meets the per-unit need. Accepted rows are written to
 * the kItmAppo scratch table inside one CScratchBatch, which is committed once all groups are
 * rated.
 */
#include "selection/AeroeSearch.h"

#include "catalogue/CollVariants.h"
#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/Database.h"
#include "foundation/SqlText.h"
#include "foundation/Globals.h"
#include "foundation/ValueConversions.h"
#include "selection/AeroeLaws.h"

#include <cmath>

namespace {

// Share of a model's own capacity within which it may be brought to the
// pre-filter target.
constexpr double kPreFilter = 0.3;
// The pre-filter target lies 8.75 % above the need of one unit.
constexpr double kTargetMargin = 1.0875;
// Tolerance of the iteration, as a share of the pre-filter target.
constexpr double kTolerance = 0.02;

// Condition on the item type bits that keeps only unit cooler records in the catalogue query.
QString typeTest()
{
    return szBitTest(QStringLiteral("iItmType"), ptAeroe);
}

// Stores one accepted model.
void vStoreRow(StItem &item, const StSelAeroe &sel, int16 units, double resa, double margin, double dt,
               double limTem)
{
    // The temperature warning is set when the room temperature is below the model's minimum.
    item.iWarnTem = sel.flTCell < item.flTMinEs ? kTrue : kFalse;
    item.iNumUnit = units;
    item.flResaPu = resa;
    item.flMargin = margin;
    item.flDtReal = dt;
    item.flSonTot = item.flPreSon;
    item.iSelType = kSelTypeAeroe;
    vSaveItmAppo(item, kItmAppo, limTem, 0);
}

// Rates every model of one family and range for the row's number of units.
void vRateRange(const StGamRes &gr, const StSelAeroe &sel, const QString &szFilter)
{
    const int16 u = gr.iNumUnit;
    // Example: a capacity of 10000 W on 2 units gives T = 5000 and T1 = 5437.5.
    const double T1 = sel.flCapacity * kTargetMargin / u;
    const double T = sel.flCapacity / u;

    gszSql = QStringLiteral("SELECT TabLimTem.flLimTem AS flLimTem, ColdItem.* FROM ") + szItmTable(ptAeroe)
             + QStringLiteral(" INNER JOIN TabLimTem ON ColdItem.flPasAle = TabLimTem.flPassAl WHERE ") + typeTest()
             + QStringLiteral(" AND iFami=? AND iGamm=?");
    // A speed of 3 adds no fan type condition, so every type passes.
    if (sel.iSpeed != 3)
        gszSql += QStringLiteral(" AND ") + szBitTest(QStringLiteral("iFluType"), sel.iSpeed) + QLatin1Char(' ');
    gszSql += szFilter + QStringLiteral(" ORDER BY szDes");
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs, {gr.iFami, gr.iGamm}))
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        StItem item;
        vReadItem(item, rs, ptAeroe);
        auto capacity = [&](double dt) {
            return flResaCorr(gr.iCalc, item.flResaUn, flKCond(gr.iCalc, dt, sel.flTCell), gr.flFattFre,
                              sel.flOptFact);
        };
        const double C = flResaCorr(gr.iCalc, item.flResaUn, gr.flKCond, gr.flFattFre, sel.flOptFact);
        // Example: with T1 = 5437.5, a model with C = 6000 passes, since 562.5 is within 0.3 x
        // 6000 = 1800.
        if (std::fabs(C - T1) > kPreFilter * C)
            continue;
        const StDtIteration it = stIterateDt(capacity, sel.flDeltaT, T, T1);
        if (!it.bAccepted)
            continue;
        // The margin is a percentage over the bare need: C = 6000 against T = 5000 gives 20.
        vStoreRow(item, sel, u, C, (C - T) * 100 / T, it.flDt, flVar(rs.Value(QStringLiteral("flLimTem"))));
    }
}

} // namespace

int16 iUnitsFor(double flResa, double flQReq, int16 iMinUnit)
{
    // Returns the smallest count, from at least 1, whose total capacity is strictly above the
    // need, or 0 past kMaxUnits. Example: 4000 W each against 10000 W gives 3, and against 8000 W
    // also gives 3.
    for (int16 u = std::max<int16>(iMinUnit, 1); u <= kMaxUnits; ++u)
        if (u * flResa > flQReq)
            return u;
    return 0;
}

StDtIteration stIterateDt(const std::function<double(double)> &capacity, double dt0, double T, double T1)
{
    StDtIteration r;
    double d = dt0;
    double c = capacity(d);
    const double tolerance = kTolerance * T1;
    while (r.iSteps < kDtMaxSteps) {
        // The step direction is chosen from the capacity at the current dt, and dt0 itself is
        // never accepted because at least one step is taken.
        d += (T - c >= 0 ? 1 : -1) * kDtStep;
        ++r.iSteps;
        c = capacity(d);
        // The tolerance is 2 % of T1 but is measured against T, so T1 = 5437.5 allows 108.75.
        const bool converged = std::fabs(c - T) < tolerance;
        r.flDt = d;
        // The range check comes first, so a converged dt outside kDtMin..kDtMax is still rejected.
        if (d < kDtMin || d > kDtMax)
            return r;
        if (converged) {
            r.bAccepted = true;
            return r;
        }
    }
    return r;
}

QString szOptionFilter(const StSelAeroe &sel)
{
    return szFlgFilter(QStringLiteral("Scam"), sel.iBitScam) + szFlgFilter(QStringLiteral("Carr"), sel.iBitCarr)
           + szFlgFilter(QStringLiteral("Moto"), sel.iBitMoto) + szFlgFilter(QStringLiteral("Alim"), sel.iBitAlim)
           + szFlgFilter(QStringLiteral("Sbri"), sel.iBitSbri);
}

std::vector<StGamRes> vFindGroups(const StSelAeroe &sel)
{
    return vFindGamGroups(ptAeroe, szOptionFilter(sel), sel.iFami, sel.iGamm);
}

bool bSelezione(const StSelAeroe &sel)
{
    std::vector<StGamRes> groups = vFindGroups(sel);
    if (groups.empty())
        return false;

    StFre fre;
    fre.szDes = sel.szRefrig;
    // If the refrigerant fails to load, selection continues with the groups' flFattFre unchanged,
    // whereas bVerifica gives up.
    if (iLoadFre(fre))
        for (StGamRes &g : groups)
            g.flFattFre = flFattFre(sel.flTEvap, g.iCalc, fre);

    CScratchBatch batch;
    const QString filter = szOptionFilter(sel);
    for (StGamRes &g : groups) {
        g.flKCond = flKCond(g.iCalc, sel.flDeltaT, sel.flTCell);
        // The group capacity is overwritten with its corrected value, which iUnitsFor then uses.
        g.flResa = flResaCorr(g.iCalc, g.flResa, g.flKCond, g.flFattFre, sel.flOptFact);
        g.iNumUnit = iUnitsFor(g.flResa, sel.flCapacity, sel.iMinUnit);
        if (g.iNumUnit > 0)
            vRateRange(g, sel, filter);
    }
    batch.vCommit();
    return true;
}

bool bVerifica(const StSelAeroe &sel, const StItem &chosen)
{
    StFre fre;
    fre.szDes = sel.szRefrig;
    if (!iLoadFre(fre))
        return false;
    StItem item = chosen;
    if (!iLoadItem(item, ptAeroe))
        return false;
    const double F = flFattFre(sel.flTEvap, item.iCalType, fre);
    const double K = flKCond(item.iCalType, sel.flDeltaT, sel.flTCell);
    const double C = flResaCorr(item.iCalType, item.flResaUn, K, F, sel.flOptFact);
    CScratchBatch batch;
    // A verified model is stored as one unit at the user's temperature difference, with zero
    // margin.
    vStoreRow(item, sel, 1, C, 0, sel.flDeltaT, flLimTemFin(item.flPasAle));
    batch.vCommit();
    return true;
}
