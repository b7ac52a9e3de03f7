// The rules that hold the built databases together: keys of one table that
// another table or the coil library must find, and the shape of the sample
// catalogue the selections rely on.
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>
#include <map>
#include <memory>

namespace {

class CatalogueRules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<ProgramFolder>();
        ASSERT_TRUE(s_folder->isValid());
        open(QStringLiteral("rules_tovira"), s_folder->file(QStringLiteral("Tovira.db")));
        open(QStringLiteral("rules_dictio"), s_folder->file(QStringLiteral("Dictio.db")));
        open(QStringLiteral("rules_brumo"), s_folder->file(QStringLiteral("data/Brumo.db")));
    }

    static void TearDownTestSuite()
    {
        for (const char *n : {"rules_tovira", "rules_dictio", "rules_brumo"}) {
            QSqlDatabase::database(QString::fromLatin1(n)).close();
            QSqlDatabase::removeDatabase(QString::fromLatin1(n));
        }
        s_folder.reset();
    }

    static void open(const QString &name, const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open()) << file.toStdString();
    }

    // Rows of a query as lists of values.
    static QList<QVariantList> rows(const char *db, const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(QString::fromLatin1(db)));
        QList<QVariantList> out;
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return out;
        }
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        return out;
    }

    static QList<QVariantList> cat(const QString &sql) { return rows("rules_tovira", sql); }
    static QList<QVariantList> brumo(const QString &sql) { return rows("rules_brumo", sql); }
    static QList<QVariantList> dictio(const QString &sql) { return rows("rules_dictio", sql); }

    // The bit test of the catalogue's masks.
    static QString bit(const char *column, int n)
    {
        return QStringLiteral("((") + QString::fromLatin1(column) + QLatin1Char('/') + QString::number(n)
               + QStringLiteral(")%2)=1");
    }

    static QString key2(const QVariant &v) { return QStringLiteral("%1").arg(v.toInt(), 2, 10, QLatin1Char('0')); }

    static std::unique_ptr<ProgramFolder> s_folder;
};

std::unique_ptr<ProgramFolder> CatalogueRules::s_folder;

const QString kModels = QStringLiteral(
    "SELECT szCod, iItmType, iFami, iGamm, iGeomCod, flPasAle, iNumTubi, iNumRang, flLenPac, iFlgScam, "
    "iCollet0, iCollet1, iCollet2, iCollet3, iCollet4, iCircui0, iCircui1, iCircui2, iCircui3, iCircui4, "
    "iColleN0, iColleN1, iColleN2, iColleN3, iColleN4, flResaUn, iSelMain, iSel_Ndx, iStdAlim, flFattC1 FROM ColdItem "
    "UNION ALL SELECT szCod, iItmType, iFami, iGamm, iGeomCod, flPasAle, iNumTubi, iNumRang, flLenPac, iFlgScam, "
    "iCollet0, iCollet1, iCollet2, iCollet3, iCollet4, iCircui0, iCircui1, iCircui2, iCircui3, iCircui4, "
    "iColleN0, iColleN1, iColleN2, iColleN3, iColleN4, flResaUn, iSelMain, iSel_Ndx, iStdAlim, flFattC1 FROM Hot_Item");
enum { mCod, mType, mFami, mGamm, mGeom, mPitch, mTubes, mRows, mLength, mScam, mCollet0 = 10, mCircui0 = 15,
       mColleN0 = 20, mResa = 25, mSelMain, mSelNdx, mStdAlim, mFattC1 };

TEST_F(CatalogueRules, EveryProductTypeHasFamiliesRangesAndModels)
{
    for (int type : {1, 2, 4, 8}) {
        const QString typeBit = bit("iType", type);
        const int families = cat(QStringLiteral("SELECT COUNT(*) FROM TbFam WHERE ") + typeBit).value(0).value(0).toInt();
        const int ranges = cat(QStringLiteral("SELECT COUNT(*) FROM TbGam WHERE ") + typeBit).value(0).value(0).toInt();
        const QString table = (type == 1 || type == 8) ? QStringLiteral("ColdItem") : QStringLiteral("Hot_Item");
        const int models = cat(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ")
                               + bit("iItmType", type)).value(0).value(0).toInt();
        EXPECT_GE(families, 2) << "type " << type;
        EXPECT_GE(ranges, 4) << "type " << type;
        EXPECT_GE(models, 24) << "type " << type;
    }
}

TEST_F(CatalogueRules, EveryModelBelongsToARangeAndFamilyOfItsType)
{
    QSet<QString> codes;
    for (const QVariantList &m : cat(kModels)) {
        const int type = m[mType].toInt();
        const QString where = QStringLiteral(" WHERE ") + bit("iType", type) + QStringLiteral(" AND iFami=")
                              + QString::number(m[mFami].toInt());
        EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM TbFam") + where).value(0).value(0).toInt(), 1)
            << m[mCod].toString().toStdString();
        EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM TbGam") + where + QStringLiteral(" AND iGamm=%1")
                          .arg(m[mGamm].toInt())).value(0).value(0).toInt(), 1)
            << m[mCod].toString().toStdString();
        // Model codes are unique: the largest dry cooler is found by its code alone.
        EXPECT_FALSE(codes.contains(m[mCod].toString().toUpper())) << m[mCod].toString().toStdString();
        codes.insert(m[mCod].toString().toUpper());
    }
}

TEST_F(CatalogueRules, EveryFinPitchHasItsTemperatureLimit)
{
    const auto missing = cat(QStringLiteral(
        "SELECT szCod, flPasAle FROM ColdItem WHERE flPasAle NOT IN (SELECT flPassAl FROM TabLimTem) "
        "UNION ALL SELECT szCod, flPasAle FROM Hot_Item WHERE flPasAle NOT IN (SELECT flPassAl FROM TabLimTem)"));
    for (const QVariantList &r : missing)
        ADD_FAILURE() << r[0].toString().toStdString() << " fin pitch " << r[1].toDouble();
    // The searches join on equality: the join keeps every brine cooler.
    EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM ColdItem INNER JOIN TabLimTem ON ColdItem.flPasAle = "
                                 "TabLimTem.flPassAl WHERE ((iItmType/8)%2)=1")).value(0).value(0).toInt(),
              cat(QStringLiteral("SELECT COUNT(*) FROM ColdItem WHERE ((iItmType/8)%2)=1")).value(0).value(0).toInt());
}

TEST_F(CatalogueRules, HeaderVariantsAreContiguousAndTheirHeadersExist)
{
    QSet<int> headers;
    for (const QVariantList &h : cat(QStringLiteral("SELECT iCodColl FROM TbCol")))
        headers.insert(h[0].toInt());
    int waterModels = 0;
    for (const QVariantList &m : cat(kModels)) {
        const int type = m[mType].toInt();
        const bool water = (type & (4 | 8)) != 0;
        bool ended = false;
        for (int k = 0; k < 5; ++k) {
            const int coll = m[mCollet0 + k].toInt();
            const int circuits = m[mCircui0 + k].toInt();
            const std::string what = m[mCod].toString().toStdString() + " variant " + std::to_string(k);
            if (coll == 0) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << what << " follows a missing variant";
            EXPECT_TRUE(headers.contains(coll)) << what << " header " << coll;
            EXPECT_GT(circuits, 0) << what;
            EXPECT_GE(m[mColleN0 + k].toInt(), 1) << what;
            // Every circuit takes the same number of the tubes in use, an
            // even number of passes (a brine cooler leaves flFattC1 unused).
            const int tubes = m[mTubes].toInt() * m[mRows].toInt() - (type == 8 ? m[mFattC1].toInt() : 0);
            EXPECT_EQ(tubes % circuits, 0) << what;
            EXPECT_EQ((tubes / qMax(circuits, 1)) % 2, 0) << what;
        }
        if (water) {
            ++waterModels;
            EXPECT_NE(m[mCollet0].toInt(), 0) << m[mCod].toString().toStdString() << " has no variant";
        }
    }
    EXPECT_GT(waterModels, 0);
}

// A brine cooler's skipped tubes (flFattC1) are a whole number of tubes,
// fewer than one row holds; condensers keep their nominal capacity there.
TEST_F(CatalogueRules, SkippedTubesAreFewerThanARow)
{
    for (const QVariantList &m : cat(kModels)) {
        if (m[mType].toInt() != 8)
            continue;
        const double skipped = m[mFattC1].toDouble();
        EXPECT_EQ(skipped, std::floor(skipped)) << m[mCod].toString().toStdString();
        EXPECT_GE(skipped, 0) << m[mCod].toString().toStdString();
        EXPECT_LT(skipped, m[mTubes].toInt()) << m[mCod].toString().toStdString();
    }
}

// A model's fan speeds (brine coolers) or air-flow directions (condensers and
// dry coolers, bit value 1 vertical, 2 horizontal) in "iFluType" are those its
// range offers: a brine range's "iFlgF" counts its speeds, and a range of two
// has models in both; the directions of a range are those of its models.
TEST_F(CatalogueRules, SpeedsAndDirectionsAgreeWithTheirRange)
{
    const auto ranges = cat(QStringLiteral("SELECT iType, iFami, iGamm, iFlgF, szDes FROM TbGam WHERE iType<>1"));
    ASSERT_FALSE(ranges.isEmpty());
    for (const QVariantList &g : ranges) {
        const int type = g[0].toInt(), flgF = g[3].toInt();
        const std::string what = g[4].toString().toStdString();
        const QString table = type == 8 ? QStringLiteral("ColdItem") : QStringLiteral("Hot_Item");
        int bits = 0, models = 0;
        for (const QVariantList &m : cat(QStringLiteral("SELECT szCod, iFluType FROM ") + table + QStringLiteral(" WHERE ")
                                         + bit("iItmType", type)
                                         + QStringLiteral(" AND iFami=%1 AND iGamm=%2").arg(g[1].toInt()).arg(g[2].toInt()))) {
            const int flu = m[1].toInt();
            EXPECT_TRUE(flu >= 1 && flu <= 3) << m[0].toString().toStdString();
            bits |= flu;
            ++models;
        }
        ASSERT_GT(models, 0) << what;
        if (type == 8) {
            EXPECT_TRUE(flgF == 1 || flgF == 2) << what;
            EXPECT_EQ(bits, flgF == 2 ? 3 : 1) << what;
        } else {
            EXPECT_EQ(bits, flgF) << what;
        }
    }
}

TEST_F(CatalogueRules, WaterAndUserFluidCategoriesExist)
{
    EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM HdrRefH2o WHERE iCodi=1")).value(0).value(0).toInt(), 1);
    EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM HdrRefH2o WHERE iCodi=99")).value(0).value(0).toInt(), 1);
    EXPECT_GE(cat(QStringLiteral("SELECT COUNT(*) FROM BdyRefH2o WHERE iCodi=99")).value(0).value(0).toInt(), 1);
    EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM BdyRefH2o WHERE iCodi NOT IN (SELECT iCodi FROM HdrRefH2o)"))
                  .value(0).value(0).toInt(),
              0);
}

TEST_F(CatalogueRules, EveryDryCoolerRangeNamesItsLargestModel)
{
    const auto ranges = cat(QStringLiteral("SELECT szDes, iFami, iGamm FROM TbGam WHERE ((iType/4)%2)=1"));
    ASSERT_FALSE(ranges.isEmpty());
    for (const QVariantList &g : ranges) {
        const auto big = cat(QStringLiteral("SELECT szCod FROM tbMaxDryCo WHERE szDes='%1'")
                                 .arg(g[0].toString().replace(QLatin1Char('\''), QStringLiteral("''"))));
        ASSERT_EQ(big.size(), 1) << g[0].toString().toStdString();
        const auto largest = cat(QStringLiteral("SELECT szCod FROM Hot_Item WHERE ") + bit("iItmType", 4)
                                 + QStringLiteral(" AND iFami=%1 AND iGamm=%2 ORDER BY flResaUn DESC LIMIT 1")
                                       .arg(g[1].toInt())
                                       .arg(g[2].toInt()));
        ASSERT_EQ(largest.size(), 1);
        EXPECT_EQ(big[0][0].toString(), largest[0][0].toString()) << g[0].toString().toStdString();
    }
}

// The searches walk a series (iSelMain) by iSel_Ndx and give it up as soon as
// a model is too small: capacity must grow with iSel_Ndx inside a series.
TEST_F(CatalogueRules, CapacityGrowsWithTheIndexInsideASeries)
{
    std::map<std::pair<int, int>, std::map<int, double>> series;
    for (const QVariantList &m : cat(kModels)) {
        if ((m[mType].toInt() & (4 | 8)) == 0)
            continue;
        auto &s = series[{m[mType].toInt(), m[mSelMain].toInt()}];
        EXPECT_EQ(s.count(m[mSelNdx].toInt()), 0u) << m[mCod].toString().toStdString() << " repeats its index";
        s[m[mSelNdx].toInt()] = m[mResa].toDouble();
    }
    for (const auto &[key, s] : series) {
        double last = 0;
        for (const auto &[ndx, resa] : s) {
            EXPECT_GT(resa, last) << "series " << key.second << " index " << ndx;
            last = resa;
        }
    }
}

// The nominal capacity of every model obeys the two bounds of a finned coil:
// the air cannot leave colder (warmer) than the fluid inside, and no coil of
// these fin pitches and face velocities transfers more than about 40 W per
// m2 of external surface and kelvin. A coil that uses less than 15 % of the
// air's capacity is a data fault as well.
TEST_F(CatalogueRules, NominalCapacitiesRespectTheCoilsBounds)
{
    const auto models = cat(QStringLiteral(
        "SELECT m.szCod, m.iItmType, m.flResaUn, m.flPorAri, m.flSupUni, g.iCalc FROM ColdItem m JOIN TbGam g "
        "ON g.iFami=m.iFami AND g.iGamm=m.iGamm UNION ALL SELECT m.szCod, m.iItmType, m.flResaUn, m.flPorAri, "
        "m.flSupUni, g.iCalc FROM Hot_Item m JOIN TbGam g ON g.iFami=m.iFami AND g.iGamm=m.iGamm"));
    ASSERT_GE(models.size(), 96);
    for (const QVariantList &m : models) {
        const std::string what = m[0].toString().toStdString();
        const int type = m[1].toInt();
        double q = m[2].toDouble(); // W
        const double air = m[3].toDouble(), area = m[4].toDouble();
        double dt = 15, rhoCp = 1.184 * 1.007; // air at 25 degC: condensers, dry coolers (15 K)
        if (type == 1) {
            // Unit coolers: the catalogue value of the range's law, at 0 degC room and 8 K.
            q *= m[5].toInt() == 1 ? 1.15 / 0.95 : 10 * 0.6993 / 0.86;
            dt = 8;
            rhoCp = 1.292 * 1.006;
        } else if (type == 8) {
            dt = 8;
            rhoCp = 1.292 * 1.006;
        }
        EXPECT_GT(air, 500) << what;
        EXPECT_GT(area, 2) << what;
        EXPECT_LT(q, rhoCp * air / 3.6 * dt) << what << ": more than the air can take";
        EXPECT_LT(q, 40 * area * dt) << what << ": more than the surface can pass";
        EXPECT_GT(q, 0.15 * rhoCp * air / 3.6 * dt) << what << ": far too small for its air flow";
    }
}

// Unit coolers and condensers are sized by one law per range: the models of a
// range, whatever their fan count, rows, fin pitch or fans, pass about the
// same capacity per m2 of external surface (within a factor of 1.35 from the
// least to the most).
TEST_F(CatalogueRules, CapacityPerSurfaceIsAlikeInsideARange)
{
    const auto ranges = cat(QStringLiteral(
        "SELECT g.szDes, MIN(m.flResaUn / m.flSupUni), MAX(m.flResaUn / m.flSupUni), COUNT(*) FROM ColdItem m JOIN TbGam g "
        "ON g.iFami=m.iFami AND g.iGamm=m.iGamm WHERE ((m.iItmType/1)%2)=1 GROUP BY g.szDes UNION ALL "
        "SELECT g.szDes, MIN(m.flResaUn / m.flSupUni), MAX(m.flResaUn / m.flSupUni), COUNT(*) FROM Hot_Item m JOIN TbGam g "
        "ON g.iFami=m.iFami AND g.iGamm=m.iGamm WHERE ((m.iItmType/2)%2)=1 GROUP BY g.szDes"));
    ASSERT_GE(ranges.size(), 8);
    for (const QVariantList &g : ranges) {
        EXPECT_GT(g[1].toDouble(), 0) << g[0].toString().toStdString();
        EXPECT_LT(g[2].toDouble(), 1.35 * g[1].toDouble()) << g[0].toString().toStdString();
    }
}

// The fan current of a model goes with its absorbed power on its standard
// supply (the voltage and phases its option names, "400V / 3ph / 50Hz"): a
// power factor between 0.5 and 1.
TEST_F(CatalogueRules, FanCurrentAgreesWithPowerAndSupply)
{
    const auto models = cat(QStringLiteral("SELECT m.szCod, o.szDes, m.flAsWatt, m.flAssAmp FROM ColdItem m "
                                           "LEFT JOIN TbOpz o ON o.iOpzT=3 AND (1 << o.iBitP)=m.iStdAlim UNION ALL "
                                           "SELECT m.szCod, o.szDes, m.flAsWatt, m.flAssAmp FROM Hot_Item m "
                                           "LEFT JOIN TbOpz o ON o.iOpzT=3 AND (1 << o.iBitP)=m.iStdAlim"));
    ASSERT_FALSE(models.isEmpty());
    static const QRegularExpression supplyText(QStringLiteral("^(\\d+)V / ([13])ph / (50|60)Hz$"));
    for (const QVariantList &m : models) {
        const std::string what = m[0].toString().toStdString();
        const QRegularExpressionMatch supply = supplyText.match(m[1].toString());
        ASSERT_TRUE(supply.hasMatch()) << what << " " << m[1].toString().toStdString();
        const double volts = supply.captured(1).toDouble() * (supply.captured(2) == u"3" ? std::sqrt(3.0) : 1.0);
        const double voltAmps = volts * m[3].toDouble();
        ASSERT_GT(voltAmps, 0) << what;
        const double powerFactor = m[2].toDouble() / voltAmps;
        EXPECT_GE(powerFactor, 0.5) << what;
        EXPECT_LE(powerFactor, 1.0) << what;
    }
}

TEST_F(CatalogueRules, OptionsRangesAndModelsAgree)
{
    // At least one option stops a selection, with the message it shows.
    EXPECT_GE(cat(QStringLiteral("SELECT COUNT(*) FROM TbOpz WHERE iStop=1 AND TRIM(szMsg)<>''")).value(0).value(0).toInt(), 1);
    // Each range's default option of each kind exists and is allowed by its mask.
    const char *kinds[] = {"Scam", "Carr", "Alim", "Moto", "Sbri"};
    for (const QVariantList &g : cat(QStringLiteral("SELECT szDes, iFlgScam, iFlgCarr, iFlgAlim, iFlgMoto, iFlgSbri, "
                                                    "iDefScam, iDefCarr, iDefAlim, iDefMoto, iDefSbri FROM TbGam"))) {
        for (int k = 0; k < 5; ++k) {
            const int mask = g[1 + k].toInt(), def = g[6 + k].toInt();
            if (def == 0)
                continue;
            EXPECT_NE(mask & def, 0) << g[0].toString().toStdString() << " " << kinds[k];
            int bit = 0;
            while ((1 << bit) < def)
                ++bit;
            EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM TbOpz WHERE iOpzT=%1 AND iBitP=%2").arg(k + 1).arg(bit))
                          .value(0).value(0).toInt(),
                      1)
                << g[0].toString().toStdString() << " " << kinds[k];
        }
    }
    // The power supply a range chooses first is the standard one of its models.
    for (const QVariantList &m : cat(QStringLiteral(
             "SELECT m.szCod, m.iStdAlim, g.iDefAlim FROM ColdItem m JOIN TbGam g ON g.iFami=m.iFami AND "
             "g.iGamm=m.iGamm UNION ALL SELECT m.szCod, m.iStdAlim, g.iDefAlim FROM Hot_Item m JOIN TbGam g "
             "ON g.iFami=m.iFami AND g.iGamm=m.iGamm")))
        EXPECT_EQ(m[1].toInt(), m[2].toInt()) << m[0].toString().toStdString();
    // The supply a window chooses while no range is chosen (bit 0) is the
    // one of the fans of every condenser, dry and brine cooler: 400 V three
    // phase, as the sheets state it.
    EXPECT_EQ(cat(QStringLiteral("SELECT szDes FROM TbOpz WHERE iOpzT=3 AND iBitP=0")).value(0).value(0).toString(),
              QStringLiteral("400V / 3ph / 50Hz"));
    for (const QVariantList &m : cat(QStringLiteral("SELECT szCod, iStdAlim FROM Hot_Item UNION ALL "
                                                    "SELECT szCod, iStdAlim FROM ColdItem WHERE ((iItmType/8)%2)=1")))
        EXPECT_EQ(m[1].toInt(), 1) << m[0].toString().toStdString();
    // The standard power supply of every model is an option of kind 3.
    for (const QVariantList &m : cat(kModels)) {
        const int std = m[mStdAlim].toInt();
        ASSERT_GT(std, 0) << m[mCod].toString().toStdString();
        int bit = 0;
        while ((1 << bit) < std)
            ++bit;
        EXPECT_EQ(1 << bit, std) << m[mCod].toString().toStdString();
        EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM TbOpz WHERE iOpzT=3 AND iBitP=%1").arg(bit)).value(0).value(0).toInt(), 1);
    }
    // The exchanger options give the coil library a fin material (1 to 5).
    for (const QVariantList &o : cat(QStringLiteral("SELECT szDes, flCo1 FROM TbOpz WHERE iOpzT=1"))) {
        EXPECT_GE(o[1].toDouble(), 1) << o[0].toString().toStdString();
        EXPECT_LE(o[1].toDouble(), 5) << o[0].toString().toStdString();
    }
}

TEST_F(CatalogueRules, EveryPictureTheCatalogueNamesIsInTheProgramFolder)
{
    // Folder of each picture column, as the windows and the data sheet look.
    const struct { const char *sql; const char *folder; } sets[] = {
        {"SELECT szImg FROM TbFam WHERE ((iType/1)%2)=1", "Img/FreF"},
        {"SELECT szImg FROM TbFam WHERE ((iType/8)%2)=1", "Img/H2OF"},
        {"SELECT szImg FROM TbGam WHERE ((iType/1)%2)=1", "Img/FreF"},
        {"SELECT szImg FROM TbGam WHERE ((iType/2)%2)=1", "Img/FreH"},
        {"SELECT szImg FROM TbGam WHERE ((iType/4)%2)=1", "Img/H2OH"},
        {"SELECT szImg FROM TbGam WHERE ((iType/8)%2)=1", "Img/H2OF"},
        {"SELECT szImgFre FROM ColdItem WHERE ((iItmType/1)%2)=1", "Img/FreF"},
        {"SELECT szImgH2o FROM ColdItem WHERE ((iItmType/8)%2)=1", "Img/H2OF"},
        {"SELECT szImgFre FROM Hot_Item WHERE ((iItmType/2)%2)=1", "Img/FreH"},
        {"SELECT szImgH2o FROM Hot_Item WHERE ((iItmType/4)%2)=1", "Img/H2OH"},
        {"SELECT szImgFrT FROM ColdItem WHERE ((iItmType/1)%2)=1", "IMG/TecS"},
        {"SELECT szImgH2T FROM ColdItem WHERE ((iItmType/8)%2)=1", "IMG/TecS"},
        {"SELECT szImgFrH FROM Hot_Item WHERE ((iItmType/2)%2)=1 UNION SELECT szImgFrV FROM Hot_Item "
         "WHERE ((iItmType/2)%2)=1", "IMG/TecS"},
        {"SELECT szImgH2H FROM Hot_Item WHERE ((iItmType/4)%2)=1 UNION SELECT szImgH2V FROM Hot_Item "
         "WHERE ((iItmType/4)%2)=1", "IMG/TecS"},
    };
    for (const auto &s : sets)
        for (const QVariantList &r : cat(QString::fromLatin1(s.sql))) {
            const QString name = r[0].toString().trimmed();
            EXPECT_FALSE(name.isEmpty()) << s.sql;
            EXPECT_TRUE(QFileInfo::exists(s_folder->file(QString::fromLatin1(s.folder) + QLatin1Char('/') + name)))
                << s.folder << "/" << name.toStdString();
        }
    for (const char *f : {"Img/FreF/DefFreF.jpg", "Img/FreH/DefFreH.jpg", "Img/H2OF/DefH2OF.jpg",
                          "Img/H2OH/DefH2OH.jpg", "Img/TecDef.Jpg", "Img/Help/SorryNotImg.Jpg"})
        EXPECT_TRUE(QFileInfo::exists(s_folder->file(QString::fromLatin1(f)))) << f;
}

// What the technical data sheet prints of every model: its connections,
// the drain of the coolers, its casing dimensions; a drawing that shows the
// values shows those of every model that names it, and a drawing several
// models share with other values shows the letters alone ("_").
TEST_F(CatalogueRules, EveryModelHasWhatItsDataSheetPrints)
{
    QFile list(QStringLiteral(TOVIRA_SOURCE_DIR "/data/pictures.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QString> drawn; // drawing -> its dimensions with values
    for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QStringList f = line.split(u'|');
        if (f.size() == 5 && f[1].startsWith(u'T') && f[1] != QLatin1String("TDEF"))
            drawn.insert(f[0].section(u'/', -1), f[4].section(u';', 1));
    }
    const QString letters = QStringLiteral("ABCDEFGHLMNPQR");
    auto dims = [&](const QVariantList &m, int first, bool values) {
        QStringList out;
        for (int i = 0; i < letters.size(); ++i)
            if (!m[first + i].toString().isEmpty())
                out << (values ? letters[i] + QLatin1Char(' ') + m[first + i].toString() : QString(letters[i]));
        return out.join(u';');
    };
    QString select;
    for (QChar c : letters)
        select += QStringLiteral(", szQuota") + c;
    const QString cols = QStringLiteral("szCod, szAtBaIn, szAtBaOu, szAtSbOu, iItmType") + select;
    const QString sql = QStringLiteral("SELECT %1, szImgFrT FROM ColdItem WHERE ((iItmType/1)%2)=1 "
                                       "UNION ALL SELECT %1, szImgH2T FROM ColdItem WHERE ((iItmType/8)%2)=1 "
                                       "UNION ALL SELECT %1, szImgFrH FROM Hot_Item WHERE ((iItmType/2)%2)=1 "
                                       "UNION ALL SELECT %1, szImgFrV FROM Hot_Item WHERE ((iItmType/2)%2)=1 "
                                       "UNION ALL SELECT %1, szImgH2H FROM Hot_Item WHERE ((iItmType/4)%2)=1 "
                                       "UNION ALL SELECT %1, szImgH2V FROM Hot_Item WHERE ((iItmType/4)%2)=1")
                            .arg(cols);
    constexpr int kDims = 5;
    const int kDrawing = kDims + int(letters.size());
    int lettersOnly = 0;
    for (const QVariantList &m : cat(sql)) {
        const std::string cod = m[0].toString().toStdString();
        const QString drawing = m[kDrawing].toString();
        EXPECT_FALSE(m[1].toString().isEmpty()) << cod;
        EXPECT_FALSE(m[2].toString().isEmpty()) << cod;
        const int type = m[4].toInt();
        EXPECT_EQ(m[3].toString().isEmpty(), type != 1 && type != 8) << cod; // the coolers' drain
        // Length, depth and height, with fixing centres inside them.
        for (int i = 0; i < 5; ++i)
            EXPECT_GT(m[kDims + i].toInt(), 0) << cod << " " << char('A' + i);
        EXPECT_LT(m[kDims + 3].toInt(), m[kDims].toInt()) << cod;
        EXPECT_LT(m[kDims + 4].toInt(), m[kDims + 1].toInt()) << cod;
        ASSERT_TRUE(drawn.contains(drawing)) << cod << " " << drawing.toStdString();
        if (drawing.startsWith(u'_')) {
            ++lettersOnly;
            EXPECT_EQ(drawn.value(drawing), dims(m, kDims, false)) << cod;
        } else {
            EXPECT_EQ(drawn.value(drawing), dims(m, kDims, true)) << cod;
        }
    }
    EXPECT_GT(lettersOnly, 0);
    // The defrost options the sheet shows with their power or water flow.
    EXPECT_EQ(cat(QStringLiteral("SELECT COUNT(*) FROM TbOpz WHERE iOpzT=5 AND szSfx IN ('ED', 'WD')")).value(0).value(0).toInt(), 2);
}

TEST_F(CatalogueRules, ColdRoomProductsArePhysical)
{
    EXPECT_GE(cat(QStringLiteral("SELECT COUNT(*) FROM TbCat")).value(0).value(0).toInt(), 8);
    const auto products = cat(QStringLiteral(
        "SELECT szDesPro, iCodCate, flTConge, flCalSp0, flCalSp1, flCalLat, flCalRes, flUmReFr FROM TbPro"));
    EXPECT_GE(products.size(), 40);
    QSet<int> cats;
    for (const QVariantList &c : cat(QStringLiteral("SELECT iCodCate FROM TbCat")))
        cats.insert(c[0].toInt());
    for (const QVariantList &p : products) {
        const std::string name = p[0].toString().toStdString();
        const double tf = p[2].toDouble(), cp0 = p[3].toDouble(), cp1 = p[4].toDouble(), lat = p[5].toDouble(),
                     resp = p[6].toDouble(), water = p[7].toDouble();
        EXPECT_TRUE(cats.contains(p[1].toInt())) << name;
        EXPECT_LT(tf, 0) << name;
        EXPECT_GT(tf, -25) << name;
        EXPECT_GT(cp0, cp1) << name;  // ice holds half the heat of water
        EXPECT_GT(cp1, 0.8) << name;
        EXPECT_LT(cp0, 4.19) << name; // never above water's
        EXPECT_NEAR(lat, 3.35 * water, 2.0) << name;
        // The program shows the water content as (cp - 0.837) / 0.0335.
        EXPECT_NEAR((cp0 - 0.837) / 0.0335, water, 1.0) << name;
        EXPECT_GE(resp, 0) << name;
        EXPECT_LT(resp, 5) << name; // W 24h/kg: a few mW/kg to some 200 mW/kg
    }
    // Air carries no heat: a frozen product conducts at most as its ice
    // would, 2.4 W/(m K) at -20 degC, over the share of its volume that is
    // not air (at least 1 - specific weight / 917 kg/m3, the density of ice).
    for (const QVariantList &p : cat(QStringLiteral("SELECT szDesPro, flConCgl, flPesSpe FROM TbPro WHERE iFlag1=1"))) {
        const std::string name = p[0].toString().toStdString();
        EXPECT_GT(p[1].toDouble(), 0) << name;
        EXPECT_LE(p[1].toDouble(), 2.4 * p[2].toDouble() / 917.0) << name;
    }
    for (const QVariantList &m : cat(QStringLiteral("SELECT szDesIso, flCondut FROM TbIso"))) {
        EXPECT_GT(m[1].toDouble(), 0.015) << m[0].toString().toStdString();
        EXPECT_LT(m[1].toDouble(), 2.5) << m[0].toString().toStdString();
    }
    // The first packaging row (display order 0) stands for unpackaged goods.
    for (const QVariantList &m : cat(QStringLiteral("SELECT szDesImb, flCondut FROM TbImb WHERE iNdxVis > 0"))) {
        EXPECT_GT(m[1].toDouble(), 0.3) << m[0].toString().toStdString();
        EXPECT_LT(m[1].toDouble(), 2.6) << m[0].toString().toStdString();
    }
}

TEST_F(CatalogueRules, LanguagesAndCatalogueTextsAreInTheDictionary)
{
    QSqlRecord columns = QSqlDatabase::database(QStringLiteral("rules_dictio")).record(QStringLiteral("TBDICTIONARY"));
    const auto languages = dictio(QStringLiteral("SELECT szLng, szFld FROM TbLng"));
    ASSERT_GE(languages.size(), 2);
    for (const QVariantList &l : languages)
        EXPECT_GE(columns.indexOf(l[1].toString()), 0) << l[0].toString().toStdString();

    // Every catalogue text the program translates has its English.
    QStringList texts;
    for (const char *sql : {"SELECT szDes FROM TbFam", "SELECT szDes FROM TbGam", "SELECT szDes FROM TbOpz",
                            "SELECT szMsg FROM TbOpz WHERE TRIM(szMsg)<>''", "SELECT szDes FROM HdrRefH2o",
                            "SELECT szDesCat FROM TbCat", "SELECT szDesPro FROM TbPro", "SELECT szDesIso FROM TbIso",
                            "SELECT szDesImb FROM TbImb"})
        for (const QVariantList &r : cat(QString::fromLatin1(sql)))
            texts << r[0].toString().trimmed();
    // The messages that refuse a new product or material.
    for (const char *m : {"Too much products defined", "Product already defined", "Too much insulating defined",
                          "Insulating already defined", "Too much packaging defined", "Packaging already defined"})
        texts << QString::fromLatin1(m);
    for (const QString &t : texts) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("rules_dictio")));
        q.prepare(QStringLiteral("SELECT szEnglish FROM TBDICTIONARY WHERE szItalian=?"));
        q.addBindValue(t);
        ASSERT_TRUE(q.exec());
        EXPECT_TRUE(q.next() && !q.value(0).toString().trimmed().isEmpty()) << t.toStdString();
    }
}

// Every error text of the coil library (English, as the library writes it)
// is in the dictionary with an Italian of its own, so a refused rating is
// told in the language in use; the library's text for a code it has no row
// for too.
TEST_F(CatalogueRules, TheCoilLibrarysErrorTextsAreInTheDictionary)
{
    QStringList texts{QStringLiteral("No description from error")};
    for (const QVariantList &e : brumo(QStringLiteral("SELECT Description FROM InsertErrors")))
        texts << e[0].toString().trimmed();
    ASSERT_GT(texts.size(), 40);
    for (const QString &t : texts) {
        // The dictionary stores an apostrophe as the acute accent.
        const auto found = dictio(QStringLiteral("SELECT szItalian FROM TBDICTIONARY WHERE szEnglish='%1'")
                                      .arg(QString(t).replace(QLatin1Char('\''), QChar(0x00B4))));
        ASSERT_EQ(found.size(), 1) << t.toStdString();
        const QString italian = found[0][0].toString().trimmed();
        EXPECT_FALSE(italian.isEmpty()) << t.toStdString();
        EXPECT_NE(italian.toCaseFolded(), t.toCaseFolded()) << t.toStdString();
    }
}

// The coil library must find the geometry and the fluid of every water-side
// model, and the coil must lie inside the geometry's limits.
TEST_F(CatalogueRules, TheCoilLibraryKnowsEveryGeometryAndFluid)
{
    ASSERT_GT(brumo(QStringLiteral("SELECT COUNT(*) FROM Aletta")).value(0).value(0).toInt(), 0)
        << "the coil library's database holds no fin geometry";
    struct Limits { int maxTubes, minTubes, maxLp, minLp, maxRows, minRows; std::map<int, std::pair<double, double>> pitch; bool water; };
    std::map<QString, Limits> geoms;
    for (const QVariantList &a : brumo(QStringLiteral(
             "SELECT Posizione, maxtubi, mintubi, maxlp, minlp, maxranghi, minranghi, minpassoalette1, maxpassoalette1, "
             "minpassoalette2, maxpassoalette2, minpassoalette3, maxpassoalette3, minpassoalette4, maxpassoalette4, W "
             "FROM Aletta"))) {
        Limits l{a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt(), a[5].toInt(), a[6].toInt(), {},
                 a[15].toString().trimmed().toUpper() == QLatin1String("X")};
        for (int m = 1; m <= 4; ++m)
            l.pitch[m] = {a[5 + 2 * m].toDouble(), a[6 + 2 * m].toDouble()};
        geoms[a[0].toString().trimmed()] = l;
    }
    // Fin material of each exchanger option bit (its flCo1).
    std::map<int, int> material;
    for (const QVariantList &o : cat(QStringLiteral("SELECT iBitP, flCo1, iStop FROM TbOpz WHERE iOpzT=1")))
        if (o[2].toInt() != 1)
            material[o[0].toInt()] = int(o[1].toDouble());

    for (const QVariantList &m : cat(kModels)) {
        const std::string what = m[mCod].toString().toStdString();
        const auto g = geoms.find(key2(m[mGeom]));
        ASSERT_TRUE(g != geoms.end()) << what << " geometry " << key2(m[mGeom]).toStdString();
        if ((m[mType].toInt() & (4 | 8)) == 0)
            continue; // only the water-side models are rated by the library
        const Limits &l = g->second;
        EXPECT_TRUE(l.water) << what;
        EXPECT_GE(m[mTubes].toInt(), l.minTubes) << what;
        EXPECT_LE(m[mTubes].toInt(), l.maxTubes) << what;
        EXPECT_GE(m[mLength].toDouble(), l.minLp) << what;
        EXPECT_LE(m[mLength].toDouble(), l.maxLp) << what;
        EXPECT_GE(m[mRows].toInt(), l.minRows) << what;
        EXPECT_LE(m[mRows].toInt(), l.maxRows) << what;
        for (const auto &[bit, mat] : material) {
            if (!(m[mScam].toInt() & (1 << bit)))
                continue;
            const auto [lo, hi] = l.pitch.at(mat);
            EXPECT_GT(hi, 0) << what << " offers fin material " << mat;
            EXPECT_GE(m[mPitch].toDouble(), lo) << what << " material " << mat;
            EXPECT_LE(m[mPitch].toDouble(), hi) << what << " material " << mat;
        }
    }

    ASSERT_GT(brumo(QStringLiteral("SELECT COUNT(*) FROM Refrigeranti")).value(0).value(0).toInt(), 0)
        << "the coil library's database holds no fluid";
    QSet<QString> fluids;
    for (const QVariantList &f : brumo(QStringLiteral("SELECT Posizione FROM Refrigeranti")))
        fluids.insert(f[0].toString().trimmed());
    for (const QVariantList &f : cat(QStringLiteral("SELECT szDes, iCodi, flF0 FROM BdyRefH2o"))) {
        if (f[1].toInt() == 99)
            continue; // the user fluid goes to the library by its properties
        EXPECT_TRUE(fluids.contains(key2(f[2]))) << f[0].toString().toStdString();
    }
}

} // namespace
