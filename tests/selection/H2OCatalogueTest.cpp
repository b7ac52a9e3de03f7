// The sample brine and dry coolers against the coil library: the capacity
// the catalogue states is the library's own rating of the model at the
// catalogue's rating conditions, and the searches on the sample catalogue
// meet a typical duty with the real library.
#include "H2ODuties.h"
#include "LibraryFixture.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "selection/H2ORating.h"
#include "selection/H2OResults.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

namespace {

using h2o::aluminium;
using h2o::brineRatingConditions;
using h2o::dryRatingConditions;

std::vector<StItem> models(int16 type)
{
    std::vector<StItem> out;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ") + szItmTable(type)
                                             + QStringLiteral(" WHERE ((iItmType/%1)%2)=1 ORDER BY iNdxVisu").arg(type),
                             rs))
        return out;
    for (; !rs.Eof(); rs.MoveNext()) {
        StItem it;
        vReadItem(it, rs, type);
        out.push_back(it);
    }
    return out;
}

} // namespace

using H2OCatalogue = LibrarySelectionTest;

// The catalogue's capacity of a model (W): the library's rating of one unit
// at the rating conditions, at the header variant that gives the most
// capacity within the largest pressure drop of 70 kPa (or, when every
// variant exceeds it, the one of least drop). 0 when no variant rates.
double flRatedCapacity(StItem it, StSelBrine &brine, StSelDryCo &dry, int16 type)
{
    const StOpz scam = aluminium();
    double best = 0, leastDrop = 0, drop = 1e30;
    for (int16 k = 0; k <= 4; ++k) {
        it.iNumUnit = 1;
        StRateRes res;
        const int16 rc = type == ptBrine ? iRateModel(it, res, k, kModeCatalogue, brine, scam)
                                         : iRateModel(it, res, k, kModeCatalogue, dry, scam);
        if (rc != 0 || it.iCircuit == 0)
            continue;
        if (it.flDtReal <= 70 && it.flResaUn * 1000 > best)
            best = it.flResaUn * 1000;
        if (it.flDtReal < drop) {
            drop = it.flDtReal;
            leastDrop = it.flResaUn * 1000;
        }
    }
    return best > 0 ? best : leastDrop;
}

TEST_F(H2OCatalogue, CatalogueCapacitiesAreTheLibrarysRating)
{
    StSelBrine brine = brineRatingConditions();
    StSelDryCo dry = dryRatingConditions();
    // TOVIRA_RATED_CSV names a file that receives every rating (code, W),
    // which scripts/catalogue_rows.py takes as the catalogue's capacities.
    QStringList csv;
    int rated = 0;
    for (int16 type : {ptBrine, ptDryCo}) {
        for (const StItem &it : models(type)) {
            const double library = flRatedCapacity(it, brine, dry, type);
            csv << it.szCod + QLatin1Char(',') + QString::number(std::round(library / 10) * 10);
            EXPECT_NEAR(library / it.flResaUn, 1.0, 0.05)
                << it.szCod.toStdString() << ": catalogue " << it.flResaUn << " W, library " << library << " W";
            ++rated;
        }
    }
    EXPECT_GT(rated, 0);
    if (const char *out = std::getenv("TOVIRA_RATED_CSV")) {
        QFile f(QString::fromLocal8Bit(out));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((csv.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
}

namespace {

std::vector<StItem> listed()
{
    std::vector<StItem> rows;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ItmAppo ORDER BY iNumUnit, iNdxVisu"), rs))
        return rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        StItem it;
        vReadItem(it, rs, ptRated);
        rows.push_back(it);
    }
    return rows;
}

// The listed model rated again at its variant and unit count, as the
// verification rates it: its capacity and drop come back.
template <typename Sel>
void vExpectReproduced(const StItem &row, int16 type, Sel &sel)
{
    StItem again = row;
    ASSERT_TRUE(iLoadItem(again, type)) << row.szCod.toStdString();
    again.iNumUnit = row.iNumUnit;
    StRateRes res;
    ASSERT_EQ(iRateModel(again, res, row.iCollNdx, kModeCatalogue, sel, aluminium()), 0);
    EXPECT_NEAR(again.flResaUn, row.flResaUn, 1e-3 * row.flResaUn) << row.szCod.toStdString();
    EXPECT_NEAR(again.flDtReal, row.flDtReal, 1e-3 * row.flDtReal + 1e-6) << row.szCod.toStdString();
}

} // namespace

TEST_F(H2OCatalogue, BrineSelectionMeetsATypicalDuty)
{
    // 20 kW of a cold room at 0 °C with ethylene glycol 30 % from -8 to -4 °C.
    StSelBrine sel = h2o::brineDuty();
    const StOpz scam = aluminium();
    auto rate = [&](StItem &item, StRateRes &res, int16 k, int16 mode) {
        return iRateModel(item, res, k, mode, sel, scam);
    };
    ASSERT_GT(lSelectBrine(sel, {}, kModeCatalogue, rate), 0);
    const std::vector<StItem> rows = listed();
    ASSERT_FALSE(rows.empty());
    for (const StItem &r : rows) {
        SCOPED_TRACE(r.szDes.toStdString());
        const double total = r.iNumUnit * r.flResaUn;
        EXPECT_GE(total, 0.9 * 20);
        EXPECT_LE(total, 1.2 * 1.3 * 20);
        EXPECT_GE(r.flDtReal, 0.2 * 70);
        EXPECT_LE(r.flDtReal, 1.1 * 70);
        EXPECT_NEAR(r.flMargin, (total / 20 - 1) * 100, 1e-6);
        vExpectReproduced(r, ptBrine, sel);
    }
}

TEST_F(H2OCatalogue, DrySelectionMeetsATypicalDuty)
{
    // 100 kW of process water from 45 to 40 °C with air at 32 °C.
    StSelDryCo sel = h2o::dryDuty();
    const StOpz scam = aluminium();
    auto rate = [&](StItem &item, StRateRes &res, int16 k, int16 mode) {
        return iRateModel(item, res, k, mode, sel, scam);
    };
    ASSERT_GT(lSelectDry(sel, kModeCatalogue, rate), 0);
    const std::vector<StItem> rows = listed();
    ASSERT_FALSE(rows.empty());
    for (const StItem &r : rows) {
        SCOPED_TRACE(r.szDes.toStdString());
        EXPECT_GE(r.iNumUnit * r.flResaUn, 0.9 * 100);
        EXPECT_GE(r.flDtReal, 0.2 * 50);
        EXPECT_LE(r.flDtReal, 1.2 * 50);
        EXPECT_LT(r.iNumUnit, 12);
        vExpectReproduced(r, ptDryCo, sel);
    }
}
