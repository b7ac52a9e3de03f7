// The figures that data/README.md and the "Aletta" SQL state for each fin
// geometry (air-side coefficient and dry pressure drop per row at the
// reference point) recomputed through the coil library's own functions from
// the rows the build put in data/Brumo.db.
#include "coillib/model/AirSidePressureDrop.h"
#include "coillib/model/AirSurfaces.h"
#include "coillib/model/FinCorrelations.h"
#include "coillib/model/Psychrometrics.h"
#include "coillib/model/clTubi.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

using namespace brumo;

namespace {

// The reference point the SQL states: 2.5 m/s face velocity, dry air at
// 20 °C and 101.325 kPa, the row's reference fin pitch, one row.
constexpr float kFaceVelocity = 2.5f;
constexpr float kAirTemperature = 20.0f;
constexpr float kPressure = 101.325f;
// The generator takes air at 20 °C from a table; the library's own air laws
// differ from it by less than this share.
constexpr double kTolerance = 0.01;

struct Stated
{
    double pitch, h, dp; // mm, W/m² K, Pa per row
};

struct Figures
{
    double h, dp;
};

QString source(const char *relative)
{
    QFile f(QStringLiteral(TOVIRA_SOURCE_DIR "/") + QString::fromLatin1(relative));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "-- 05 1022 Wavy 25x21.65 3/8: pitch 2.5 mm, umf 4.38 m/s, Re 2960, h 62.9 W/m2K, dp 16.2 Pa/row"
std::map<QString, Stated> statedInSql()
{
    static const QRegularExpression line(QStringLiteral(
        R"(^-- (\d\d) .*: pitch ([\d.]+) mm, .* h ([\d.]+) W/m2K, dp ([\d.]+) Pa/row$)"),
        QRegularExpression::MultilineOption);
    std::map<QString, Stated> out;
    auto it = line.globalMatch(source("data/brumo/200_rows_aletta.sql"));
    while (it.hasNext()) {
        const auto m = it.next();
        out[m.captured(1)] = {m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return out;
}

// The library's air-side laws for one fin-geometry row at its reference point.
Figures recompute(const QSqlQuery &row, float pitchMm)
{
    const float pa = pitchMm / 1000.0f;
    const float palt = row.value("Palt").toFloat(), ptr = row.value("Ptr").toFloat(), spal = row.value("Spal").toFloat();
    const std::string finType = row.value("TipoAletta").toString().toLower().toStdString();

    RefPtr<clTubi> tube(new clTubi);
    const float dtc = tube->calc_dtc(pa, row.value("Dit").toFloat(), row.value("Sptub").toFloat(), spal);
    const float umf = surfaces::calc_umf(pa, kFaceVelocity, palt, dtc, spal);
    // Per tube and metre of finned length.
    const float a0 = surfaces::calc_supscambioalette(1.0f, pa, 1.0f, 1.0f, ptr, palt, dtc, spal, 0.0f, 0.0f);
    const float raa0at = a0 / surfaces::calc_suptubi(1.0f, 1.0f, 1.0f, dtc);
    const float dh = surfaces::calc_diametroidraulico(pa, spal, palt, dtc, ptr);

    const float x = psychro::uspec(kAirTemperature, 0.0f, kPressure);
    const double density = psychro::denariaumus(kAirTemperature, x, kPressure, 0.0f);
    const double cp = psychro::cparial(x, 0.0f);
    const double viscosity = psychro::calc_viscdinaria(kAirTemperature);
    const double prandtl = viscosity * cp / psychro::calc_condarial(kAirTemperature);

    // The engine's heat-transfer law with no air factor and no correction.
    const double re = umf * density * dtc / viscosity;
    const double j = std::pow(raa0at, row.value("B").toDouble())
                         * std::pow(re, fin::npaForPitch(pa, finType) * row.value("N").toDouble())
                         * row.value("Config").toDouble() * row.value("Cgrande").toDouble()
                         * fin::cpaForPitch(pa, finType)
                     + row.value("A").toDouble();
    const double h = density * cp * umf * std::pow(prandtl, -2.0 / 3.0) * j;

    airdrop::Input in;
    in.capacity = in.sensibleCapacity = 1.0f; // dry
    in.freeVelocity = umf;
    in.hydraulicDiameter = dh;
    in.airDensity = float(density);
    in.collarDiameter = dtc;
    in.coilType = "W";
    in.finPitch = pa;
    in.rows = 1.0f;
    in.faceVelocity = kFaceVelocity;
    in.config = row.value("Config").toFloat();
    in.cc = row.value("Cc").toFloat();
    in.nn = row.value("Nn").toFloat();
    in.tubePitch = palt;
    in.rowPitch = ptr;
    in.finThickness = spal;
    in.airFactor = 1.0f;
    airdrop::Output out;
    airdrop::compute(in, out);
    return {h, out.dpv.value_or(0.0f)};
}

class FinGeometryFigures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const ProgramFolder &folder = ProgramFolder::shared();
        ASSERT_TRUE(folder.isValid());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("figures"));
        db.setDatabaseName(folder.file(QStringLiteral("data/Brumo.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        const std::map<QString, Stated> stated = statedInSql();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM Aletta ORDER BY Posizione")));
        while (q.next()) {
            const QString key = q.value("Posizione").toString();
            const auto it = stated.find(key);
            if (it == stated.end()) {
                s_missing << key;
                continue;
            }
            s_rows[key] = {it->second, recompute(q, float(it->second.pitch))};
        }
        s_statedCount = int(stated.size());
    }
    static void TearDownTestSuite()
    {
        s_rows.clear();
        QSqlDatabase::removeDatabase(QStringLiteral("figures"));
    }

    struct Row
    {
        Stated stated;
        Figures computed;
    };
    static inline std::map<QString, Row> s_rows;
    static inline QStringList s_missing;
    static inline int s_statedCount = 0;
};

bool near(double stated, double computed, double roundedTo)
{
    return std::abs(stated - computed) <= roundedTo / 2 + kTolerance * std::abs(computed);
}

} // namespace

TEST_F(FinGeometryFigures, EveryRowStatesWhatTheLibraryComputes)
{
    EXPECT_TRUE(s_missing.isEmpty()) << "rows without stated figures: " << s_missing.join(u' ').toStdString();
    ASSERT_GE(s_rows.size(), 14u);
    EXPECT_EQ(int(s_rows.size()), s_statedCount) << "figures stated for a row the database does not have";
    for (const auto &[key, row] : s_rows) {
        EXPECT_TRUE(near(row.stated.h, row.computed.h, 0.1))
            << key.toStdString() << ": h stated " << row.stated.h << ", computed " << row.computed.h;
        EXPECT_TRUE(near(row.stated.dp, row.computed.dp, 0.1))
            << key.toStdString() << ": dp stated " << row.stated.dp << ", computed " << row.computed.dp;
    }
}

// "At 2.5 m/s face velocity and 20 °C the laws give, dry: 46 to 71 W/m² K and
// 5 to 20 Pa per row (the 1022 wavy pattern at 2.5 mm fin pitch: 63 W/m² K
// and 16 Pa per row)".
TEST_F(FinGeometryFigures, TheReadmeStatesTheirRangeAndTheReferencePattern)
{
    const QString readme = source("data/README.md").simplified();
    static const QRegularExpression claim(QString::fromUtf8(
        R"(dry: (\d+) to (\d+) W/m² K and (\d+) to (\d+) Pa per row \(the 1022 wavy pattern at ([\d.]+) mm fin pitch: (\d+) W/m² K and (\d+) Pa per row\))"));
    const QRegularExpressionMatch m = claim.match(readme);
    ASSERT_TRUE(m.hasMatch()) << "data/README.md no longer states the range of the fin geometries' figures";
    ASSERT_FALSE(s_rows.empty());
    double hMin = 1e9, hMax = 0, dpMin = 1e9, dpMax = 0;
    for (const auto &[key, row] : s_rows) {
        hMin = std::min(hMin, row.computed.h);
        hMax = std::max(hMax, row.computed.h);
        dpMin = std::min(dpMin, row.computed.dp);
        dpMax = std::max(dpMax, row.computed.dp);
    }
    EXPECT_TRUE(near(m.captured(1).toDouble(), hMin, 1)) << hMin;
    EXPECT_TRUE(near(m.captured(2).toDouble(), hMax, 1)) << hMax;
    EXPECT_TRUE(near(m.captured(3).toDouble(), dpMin, 1)) << dpMin;
    EXPECT_TRUE(near(m.captured(4).toDouble(), dpMax, 1)) << dpMax;
    const Row &wavy1022 = s_rows.at(QStringLiteral("05"));
    EXPECT_DOUBLE_EQ(m.captured(5).toDouble(), wavy1022.stated.pitch);
    EXPECT_TRUE(near(m.captured(6).toDouble(), wavy1022.computed.h, 1)) << wavy1022.computed.h;
    EXPECT_TRUE(near(m.captured(7).toDouble(), wavy1022.computed.dp, 1)) << wavy1022.computed.dp;
}
