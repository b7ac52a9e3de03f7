// The brine-cooler catalogue search and its copy into "ItmAppo".
#include "selection/H2OSearch.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Database.h"
#include "foundation/SqlText.h"
#include "foundation/ValueConversions.h"

#include <cmath>
#include <set>

namespace {

// Passes of the search: one unit count each.
constexpr int kPasses = 13;

struct Series
{
    int16 iSelMain = 0;
    int16 iNumUnit = 0; // the unit count of the current pass
    int16 iStored = 0;
    StItem largest;     // the model of the highest iSel_Ndx
    std::vector<std::pair<StItem, double>> rows; // candidates with their flLimTem
};

// The condition on "ColdItem" that the window's choices make; numbers come
// from the state record, the fin pitch as a bound parameter.
QString szBrineWhere(const StSelBrine &sel, const QString &szPasAle, QVariantList &params)
{
    QString w = QStringLiteral(" WHERE ") + szBitTest(QStringLiteral("iItmType"), ptBrine);
    if (sel.iFami != 0)
        w += QStringLiteral(" AND iFami=") + QString::number(sel.iFami);
    if (sel.iGamm != 0)
        w += QStringLiteral(" AND iGamm=") + QString::number(sel.iGamm);
    if (sel.iSpeed != 3)
        w += QStringLiteral(" AND ") + szBitTest(QStringLiteral("iFluType"), sel.iSpeed);
    w += szFlgFilter(QStringLiteral("Scam"), sel.iBitScam) + szFlgFilter(QStringLiteral("Carr"), sel.iBitCarr)
         + szFlgFilter(QStringLiteral("Moto"), sel.iBitMoto) + szFlgFilter(QStringLiteral("Alim"), sel.iBitAlim)
         + szFlgFilter(QStringLiteral("Sbri"), sel.iBitSbri);
    if (!szPasAle.trimmed().isEmpty()) {
        w += QStringLiteral(" AND szPasAle=?");
        params << szPasAle.trimmed();
    }
    return w;
}

// The unit count at which the largest model of the series, at variant 0,
// exceeds the least capacity per unit (12 at most). The capacity is the
// model's own rating, 0 when it failed or was skipped.
int16 iStartUnits(StItem &largest, double qMin, int16 mode, const RateModelFn &rate)
{
    StRateRes res;
    int16 n = 1;
    for (;; ++n) {
        largest.iNumUnit = n;
        vResetRateRes(res);
        rate(largest, res, 0, mode);
        if (float(qMin / n) < float(largest.flResaUn) || n >= kMaxH2OUnits)
            return n;
    }
}

} // namespace

int16 iBrineQuota(long pairs)
{
    if (pairs < 1)
        return 0;
    return int16(std::nearbyint(2.0 / double(pairs) + 1.0));
}

long lSearchBrine(const StSelBrine &sel, const QString &szPasAle, int16 mode, const RateModelFn &rate)
{
    const int16 kMax = mode == kModeCatalogue ? 4 : 0;
    const double q = sel.flCapacity;
    const double dpLo = 0.2 * sel.flDpMax;
    const double dpHi = 1.1 * sel.flDpMax;
    const double qMax = (sel.flReserve * q / 100 + q) * 1.3;
    const double qMin = 0.9 * q;

    // Every model the window's choices let through, in one query, by series
    // and size, with the temperature limit of its fin pitch. Only models
    // whose pitch has a limit are candidates; the largest model of a series,
    // which sets its starting unit count, may be any.
    QVariantList params;
    const QString sql = QStringLiteral("SELECT TabLimTem.flLimTem AS flLimTem, TabLimTem.flPassAl AS flLimPitch, "
                                       "ColdItem.* FROM ColdItem LEFT JOIN TabLimTem ON ColdItem.flPasAle = TabLimTem.flPassAl")
                        + szBrineWhere(sel, szPasAle, params)
                        + QStringLiteral(" ORDER BY ColdItem.iSelMain, ColdItem.iSel_Ndx, ColdItem.rowid");
    CColCache headers;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, sql, rs, params) || rs.Eof())
        return 0;
    std::set<std::pair<int16, int16>> pairs;
    std::vector<Series> series;
    for (; !rs.Eof(); rs.MoveNext()) {
        StItem row;
        vReadItem(row, rs, ptBrine);
        pairs.emplace(row.iFami, row.iGamm);
        if (series.empty() || series.back().iSelMain != row.iSelMain) {
            series.emplace_back();
            series.back().iSelMain = row.iSelMain;
            series.back().largest = row;
        } else if (row.iSel_Ndx > series.back().largest.iSel_Ndx) {
            series.back().largest = row; // the first of equal sizes stays
        }
        if (!rs.Value(QStringLiteral("flLimPitch")).isNull())
            series.back().rows.emplace_back(row, flVar(rs.Value(QStringLiteral("flLimTem"))));
    }
    const int16 quota = iBrineQuota(long(pairs.size()));
    for (Series &s : series)
        s.iNumUnit = iStartUnits(s.largest, qMin, mode, rate);

    long stored = 0;
    StItem item;
    RateResults results;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (Series &s : series) {
            const int16 n = s.iNumUnit++;
            if (n < 1 || n > kMaxH2OUnits || s.iStored >= quota || s.rows.empty())
                continue;
            vResetRateRes(results[0]);
            for (const auto &[row, limTem] : s.rows) {
                item = row;
                item.iNumUnit = n;
                bool accepted = false;
                for (int16 k = 0; k <= kMax; ++k) {
                    const bool last = iClrRateRes(k, item, results);
                    if (rate(item, results[std::size_t(k)], k, mode) == 0) {
                        if (!(qMin / n <= item.flResaUn && item.flResaUn <= 1.2 * qMax / n))
                            break; // capacity outside its window: no other variant of this model
                        if (dpLo <= item.flDtReal && item.flDtReal <= dpHi) {
                            accepted = true;
                            break;
                        }
                    }
                    if (last)
                        break;
                }
                if (!accepted)
                    continue;
                if (s.iStored < quota) {
                    ++s.iStored;
                    ++stored;
                    item.flMargin = (n * item.flResaUn / q - 1) * 100;
                    item.szDes = item.szCod + szSfxW(item);
                    item.flSonTot = item.flPreSon;
                    item.iSelType = kSelTypeH2O;
                    vSaveItmAppo(item, kH2OAppo, limTem, 0);
                }
                if (s.iStored >= quota)
                    break;
            }
        }
    }
    return stored;
}

long lCopyBrineToItmAppo()
{
    // Of each code, the row with the fewest units (among equals, the one
    // stored first), the codes in the order they were first stored.
    // The rows are chosen on their keys alone, then joined whole.
    return lCopyH2OToItmAppo(QStringLiteral(
        " FROM H2OAppo JOIN (SELECT rowid AS iRow, row_number() OVER (PARTITION BY szCod ORDER BY iNumUnit, rowid) AS iRank, "
        "min(rowid) OVER (PARTITION BY szCod) AS iFirst FROM H2OAppo) ON H2OAppo.rowid = iRow WHERE iRank = 1 ORDER BY iFirst"));
}

long lSelectBrine(const StSelBrine &sel, const QString &szPasAle, int16 mode, const RateModelFn &rate)
{
    CScratchBatch batch;
    vClearH2OAppo();
    long rows = lSearchBrine(sel, szPasAle, mode, rate);
    if (rows > 0)
        rows = lCopyBrineToItmAppo();
    batch.vCommit();
    return rows;
}
