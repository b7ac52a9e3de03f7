// The dry-cooler catalogue search, the largest models of the ranges and the
// copy into "ItmAppo".
#include "selection/H2OSearch.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/Database.h"
#include "foundation/SqlText.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "selection/ModelRows.h"

#include <cmath>

namespace {

// Rows a range may store.
constexpr int16 kRowsPerRange = 3;

// The level the stored row states for its units, by the window's sound
// limit: 0 the catalogue pressure level, 1 the power level, 2 the pressure
// level at the user's distance (which then goes into flDbaMet).
void vSetSoundTotal(StItem &item, const StSelDryCo &sel, int16 n)
{
    switch (sel.iSonType) {
    case 1:
        item.flSonTot = flSonTotN(item.flLivSon, n);
        break;
    case 2: {
        double distance = sel.flDistance;
        item.flSonTot = flSonDist(distance, flSonTotN(item.flPreSon, n), item.flDiaVen, item.iGamm, true);
        item.flDbaMet = distance;
        break;
    }
    default:
        item.flSonTot = flSonTotN(item.flPreSon, n);
        break;
    }
}

} // namespace

int16 iLoadBigDryCo(std::vector<StItem> &models, int16 iType, int16 iFami, int16 iGamm)
{
    models.clear();
    long n = 0;
    bool filtered = false;
    QString range;
    CRecordset rs;
    if (iGamm != 0) {
        // The range's own description, whatever language the list shows it in.
        StGam gam;
        gam.iType = iType;
        gam.iFami = iFami;
        gam.iGamm = iGamm;
        if (iLoadGam(gam))
            range = gam.szDes.trimmed();
        n = 1;
        filtered = true;
    } else if (goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT count(*) as iCnt FROM tbMaxDryCo"), rs)
               && !rs.Eof()) {
        n = lVar(rs.Value(QStringLiteral("iCnt")));
    }
    if (n <= 0) {
        vMsgErr(QStringLiteral("Impossibile trova il modello più grande"));
        return 0;
    }
    models.resize(std::size_t(n));
    // The codes of the list in its order, each with its model's row when the
    // model table has it (the first of its rows), in one query.
    QVariantList params;
    QString list = QStringLiteral("SELECT rowid AS iListRow, szCod AS szListCod FROM tbMaxDryCo");
    if (filtered) {
        list += QStringLiteral(" WHERE szDes=?");
        params << range;
    }
    const QString sql = QStringLiteral("SELECT iListRow, szListCod, m.rowid AS iItemRow, m.* FROM (") + list
                        + QStringLiteral(") LEFT JOIN ") + szItmTable(iType) + QStringLiteral(" AS m ON m.szCod = trim(szListCod) AND ")
                        + szBitTest(QStringLiteral("m.iItmType"), iType) + QStringLiteral(" ORDER BY iListRow, m.rowid");
    if (!goDatabase().RSOpen(kCatalogue, sql, rs, params))
        return int16(n);
    std::size_t i = 0;
    QVariant listRow;
    for (; !rs.Eof() && i < models.size(); rs.MoveNext()) {
        if (i > 0 && rs.Value(QStringLiteral("iListRow")) == listRow)
            continue; // another row of the same code
        listRow = rs.Value(QStringLiteral("iListRow"));
        StItem &model = models[i++];
        model.szCod = szVar(rs.Value(QStringLiteral("szListCod")));
        if (!rs.Value(QStringLiteral("iItemRow")).isNull())
            vReadItem(model, rs, iType);
    }
    return int16(n);
}

long lSearchDry(const StSelDryCo &sel, int16 mode, const RateModelFn &rate)
{
    const int16 kMax = mode == kModeCatalogue ? 4 : 0;
    const double q = sel.flCapacity;
    const double dpLo = 0.2 * sel.flDpMax;
    const double dpHi = 1.2 * sel.flDpMax;
    const double qMax = (sel.flReserve * q / 100) * 1.3 + q;
    const double qMin = 0.9 * qMax;

    std::vector<StItem> largest;
    if (iLoadBigDryCo(largest, ptDryCo, sel.iFami, sel.iGamm) == 0)
        return 0;
    std::vector<long> stored(largest.size(), 0);
    CColCache headers;

    const QString base = QStringLiteral(" FROM ") + szItmTable(ptDryCo) + QStringLiteral(" WHERE ")
                         + szBitTest(QStringLiteral("iItmType"), ptDryCo) + QStringLiteral(" AND iFami=? AND iGamm=?");
    const QString order = QStringLiteral(" ORDER BY iSelMain ASC, iSel_Ndx DESC");
    const QString motors = sel.iMinMoto > 1 ? QStringLiteral(" AND iNumMoto>=") + QString::number(sel.iMinMoto) : QString();
    const QString orient = sel.iAirFlow != 3 ? QStringLiteral(" AND ") + szBitTest(QStringLiteral("iFluType"), sel.iAirFlow)
                                             : QString();
    const QString options = szFlgFilter(QStringLiteral("Scam"), sel.iBitScam) + szFlgFilter(QStringLiteral("Alim"), sel.iBitAlim)
                            + szFlgFilter(QStringLiteral("Moto"), sel.iBitMoto);

    StItem item;
    RateResults results;
    for (std::size_t i = 0; i < largest.size(); ++i) {
        StItem &big = largest[i];
        // The unit count of the largest model, always with its own circuits
        // and headers; its capacity is its own rating, 0 when that failed.
        int16 n = 1;
        for (;; ++n) {
            big.iNumUnit = n;
            vResetRateRes(results[0]);
            rate(big, results[0], 0, kModeCatalogue);
            if (float(qMin / n) < float(big.flResaUn) || n >= kMaxH2OUnits)
                break;
        }
        if (n < kMaxH2OUnits && sel.iNumUnit > 1 && n < sel.iNumUnit)
            n = sel.iNumUnit;
        if (n >= kMaxH2OUnits)
            continue;
        // The models of the range, read once; at each unit count a sound
        // window (which follows the count) asks the database which of them
        // it keeps, with the range and the window as parameters.
        CModelRows models;
        models.bRead(QStringLiteral("SELECT rowid AS iRow, *") + base + orient + motors + options + order,
                     {big.iFami, big.iGamm}, ptDryCo);
        for (; n < kMaxH2OUnits && stored[i] < kRowsPerRange; ++n) {
            std::vector<const StItem *> taken;
            if (sel.iSonType == 0) {
                taken = models.all();
            } else {
                QVariantList params{big.iFami, big.iGamm};
                const QString sound = szSonFilter(sel.iSonType, n, std::nearbyint(sel.flSonRef), &params);
                taken = models.taken(QStringLiteral("SELECT rowid AS iRow") + base + orient + motors + options + sound + order,
                                     params);
            }
            vResetRateRes(results[0]);
            bool endOfSet = false;
            for (std::size_t row = 0; row < taken.size() && !endOfSet;) {
                item = *taken[row];
                item.iNumUnit = n;
                const int16 series = item.iSelMain;
                bool skipSeries = false;
                for (int16 k = 0; k <= kMax; ++k) {
                    const bool last = iClrRateRes(k, item, results);
                    const int16 rc = rate(item, results[std::size_t(k)], k, mode);
                    if (rc == 0 && qMin / n > item.flResaUn) {
                        // Too small: at the first variant the smaller models of the series are too.
                        skipSeries = k == 0;
                        break;
                    }
                    if (rc == 0 && dpLo <= item.flDtReal && item.flDtReal <= dpHi) {
                        ++stored[i];
                        item.flMargin = (n * item.flResaUn / q - 1) * 100;
                        item.szDes = item.szCod + szSfxW(item);
                        item.iSelType = kSelTypeH2O;
                        vSetSoundTotal(item, sel, n);
                        vSaveItmAppo(item, kH2OAppo, 0, item.flTArUsc);
                        if (mode == kModeOutOfCatalogue)
                            endOfSet = iAskContinue(ptDryCo);
                        else if (stored[i] < kRowsPerRange)
                            skipSeries = true;
                        else
                            endOfSet = true;
                        break;
                    }
                    if (last)
                        break;
                }
                ++row;
                if (skipSeries)
                    while (row < taken.size() && taken[row]->iSelMain == series)
                        ++row;
            }
        }
    }
    long total = 0;
    for (long s : stored)
        total += s;
    return total;
}

long lCopyDryToItmAppo()
{
    return lCopyH2OToItmAppo(QStringLiteral(" FROM H2OAppo ORDER BY iSelMain, iSel_Ndx, rowid"));
}

long lSelectDry(const StSelDryCo &sel, int16 mode, const RateModelFn &rate)
{
    CScratchBatch batch;
    vClearH2OAppo();
    long rows = lSearchDry(sel, mode, rate);
    if (rows > 0)
        rows = lCopyDryToItmAppo();
    batch.vCommit();
    return rows;
}
