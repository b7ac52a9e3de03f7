// The brine-cooler catalogue search and its copy into "ItmAppo".
#include "selection/H2OSearch.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Database.h"
#include "foundation/SqlText.h"
#include "foundation/ValueConversions.h"

#include <cmath>

namespace {

// Passes of the search: one unit count each.
constexpr int kPasses = 13;

struct Series
{
    int16 iSelMain = 0;
    int16 iNumUnit = 0; // the unit count of the current pass
    int16 iStored = 0;
    bool bLoaded = false;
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

    QVariantList params;
    const QString where = szBrineWhere(sel, szPasAle, params);
    const QString from = QStringLiteral(" FROM ") + szItmTable(ptBrine) + where;
    CColCache headers;

    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT DISTINCT iFami, iGamm") + from
                                             + QStringLiteral(" GROUP BY iFami, iGamm"), rs, params)
        || rs.Eof())
        return 0;
    const int16 quota = iBrineQuota(rs.RecordCount());

    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT DISTINCT iSelMain") + from
                                             + QStringLiteral(" GROUP BY iSelMain ORDER BY iSelMain"), rs, params)
        || rs.Eof())
        return 0;
    std::vector<Series> series;
    for (; !rs.Eof(); rs.MoveNext()) {
        Series s;
        s.iSelMain = iVar(rs.Value(QStringLiteral("iSelMain")));
        series.push_back(s);
    }

    for (Series &s : series) {
        QVariantList p = params;
        p << s.iSelMain;
        if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * ") + from
                                                 + QStringLiteral(" AND iSelMain=? ORDER BY iSel_Ndx DESC"), rs, p)
            || rs.Eof())
            continue;
        StItem largest;
        vReadItem(largest, rs, ptBrine);
        s.iNumUnit = iStartUnits(largest, qMin, mode, rate);
    }

    // Only models whose fin pitch has a temperature limit are candidates.
    const QString candidates = QStringLiteral("SELECT TabLimTem.flLimTem, * FROM ColdItem INNER JOIN TabLimTem ON "
                                              "ColdItem.flPasAle = TabLimTem.flPassAl")
                               + where + QStringLiteral(" AND iSelMain=? ORDER BY iSel_Ndx ASC");
    long stored = 0;
    StItem item;
    RateResults results;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (Series &s : series) {
            const int16 n = s.iNumUnit++;
            if (n < 1 || n > kMaxH2OUnits || s.iStored >= quota)
                continue;
            if (!s.bLoaded) {
                // The candidates of a series are the same in every pass: read once.
                s.bLoaded = true;
                QVariantList p = params;
                p << s.iSelMain;
                if (goDatabase().RSOpen(kCatalogue, candidates, rs, p))
                    for (; !rs.Eof(); rs.MoveNext()) {
                        StItem row;
                        vReadItem(row, rs, ptBrine);
                        s.rows.emplace_back(row, flVar(rs.Value(QStringLiteral("flLimTem"))));
                    }
            }
            if (s.rows.empty())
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
    CRecordset codes;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT DISTINCT(szCod) FROM ") + kH2OAppo, codes))
        return 0;
    long copied = 0;
    CRecordset rs;
    for (; !codes.Eof(); codes.MoveNext()) {
        // The fewest units; among equals, the row stored first.
        if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ") + kH2OAppo
                                                 + QStringLiteral(" WHERE szCod=? ORDER BY iNumUnit, rowid"),
                                 rs, {szVar(codes.Fields(0).Value)})
            || rs.Eof())
            continue;
        StItem item;
        vReadItem(item, rs, ptRated);
        vSaveItmAppo(item, kItmAppo, flVar(rs.Value(QStringLiteral("flLimTem"))), 0);
        ++copied;
    }
    return copied;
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
