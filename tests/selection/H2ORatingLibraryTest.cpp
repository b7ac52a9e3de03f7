// Rating catalogue models with the coil library itself, created by class
// identifier through the program folder's registry: what the program reads
// back is what the library computed, and it holds together physically.
#include "H2ODuties.h"
#include "LibraryFixture.h"

#include "catalogue/CollVariants.h"
#include "selection/H2OLibrary.h"
#include "selection/H2ORating.h"
#include "platform/RuntimeError.h"
#include "support/ChildProcess.h"

#include <QFile>

#include <sys/stat.h>

namespace {

class H2OLibraryRating : public LibrarySelectionTest
{
protected:
    StOpz scam; // copper tubes, aluminium fins

    void SetUp() override
    {
        LibrarySelectionTest::SetUp();
        scam.flCo0 = 1;
        scam.flCo1 = 1; // the fin material: aluminium
    }

    static StItem model(int16 type, int16 fami, int16 gamm, const char *cod)
    {
        StItem it;
        it.iFami = fami;
        it.iGamm = gamm;
        it.szCod = QString::fromUtf8(cod);
        EXPECT_TRUE(iLoadItem(it, type)) << cod;
        it.iNumUnit = 1;
        return it;
    }
};

} // namespace

// A brine cooler with 30 % ethylene glycol from -8 to -4 °C in a room at
// 0 °C: the capacity the fluid carries away is the coil's capacity, and the
// pressure drop the program keeps is the library's header plus coil drops.
TEST_F(H2OLibraryRating, BrineCoolerInGlycol)
{
    StSelBrine sel = h2o::brineRatingConditions();
    StItem it = model(ptBrine, 7, 15, "BCC 245-4.5");
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    brumo::_Calcoli &calc = goCalcoli();
    const double resa = calc.resa();
    // The catalogue gives 5.23 kW at these conditions (a nominal figure).
    EXPECT_GT(resa, 0.5 * 5.23);
    EXPECT_LT(resa, 2 * 5.23);
    EXPECT_DOUBLE_EQ(it.flResaUn, resa);
    EXPECT_DOUBLE_EQ(res.flResa, resa);
    EXPECT_FLOAT_EQ(float(it.flDtReal), calc.Coll()->DPcoll() + calc.dpr());
    EXPECT_GT(it.flDtReal, 0);
    EXPECT_LT(it.flDtReal, 200);
    // Flow (l/h) from the library's mass flow and density; the fluid's heat
    // over 4 K is the capacity.
    const double kgs = calc.Refrig()->Portglo();
    EXPECT_NEAR(it.flPorFlu, kgs / calc.Denl() * 3.6e6, 1e-3 * it.flPorFlu);
    EXPECT_NEAR(kgs * calc.cpl() / 1000 * 4, resa, 0.03 * resa);
    EXPECT_FLOAT_EQ(float(it.flTUsFlu), -4);
}

// The same coil with the flow given: the outlet temperature comes back and
// lies between the inlet and the air.
TEST_F(H2OLibraryRating, BrineCoolerWithTheFlowGiven)
{
    StSelBrine sel;
    sel.flFluMode = 1;
    sel.flPorFlu = 2000;
    sel.flTAir = 0;
    sel.flUrAir = 85;
    sel.flTInFlu = -8;
    sel.flDpMax = 70;
    sel.iCodFlu = 2;
    sel.flF0 = 3;
    StItem it = model(ptBrine, 7, 15, "BCC 245-4.5");
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    EXPECT_GT(sel.flTOutFlu, -8);
    EXPECT_LT(sel.flTOutFlu, 0);
    EXPECT_NEAR(it.flPorFlu, 2000, 20);
    EXPECT_GT(it.flResaUn, 0);
}

// A dry cooler cooling water from 40 to 35 °C with air at 30 °C: the air
// leaves warmer, below the water inlet; the distance from the largest drop
// is what the program keeps.
TEST_F(H2OLibraryRating, DryCoolerInWater)
{
    StSelDryCo sel;
    sel.iFluMode = 2;
    sel.flTAir = 30;
    sel.flTInFlu = 40;
    sel.flTOutFlu = 35;
    sel.flDpMax = 50;
    sel.iCodFlu = 1;
    sel.flF0 = 1;
    StItem it = model(ptDryCo, 5, 6, "DMD 263-3");
    StRateRes res;
    ASSERT_EQ(iRateModel(it, res, 0, 1, sel, scam), 0);
    EXPECT_GT(it.flResaUn, 0);
    EXPECT_GT(it.flTArUsc, 30);
    EXPECT_LT(it.flTArUsc, 40);
    EXPECT_DOUBLE_EQ(it.flDeltaP, std::fabs(50 - it.flDtReal));
    EXPECT_DOUBLE_EQ(res.flDeltaP, it.flDeltaP);
}

// A FIFO at the library's settings file (data/Brumo.cfg): the program's
// first rating of a brine cooler, which makes the library object, ends at
// once with the library's error for its settings, never waiting for a
// writer (in a child, which a hang would not hold up).
TEST_F(H2OLibraryRating, AFifoAtTheLibrarysSettingsEndsTheFirstRatingAtOnce)
{
    const QString settings = session.file(QStringLiteral("data/Brumo.cfg"));
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0644), 0);
    StSelBrine sel = h2o::brineRatingConditions();
    StItem it = model(ptBrine, 7, 15, "BCC 245-4.5");
    const ChildResult r = runInChild(
        [&](int fd) {
            try {
                StRateRes res;
                iRateModel(it, res, 0, 1, sel, scam);
                return 1;
            } catch (const CRuntimeError &e) {
                vWriteAll(fd, (QString::number(e.number()) + u' ' + e.text()).toUtf8());
                return 0;
            }
        },
        10000);
    ASSERT_TRUE(r.finished) << "the rating waited on the settings";
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
    EXPECT_EQ(r.exitCode, 0) << "rated";
    const QString text = QString::fromUtf8(r.output);
    EXPECT_TRUE(text.startsWith(QStringLiteral("429 "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("The coil library's settings file ") + settings
                              + QStringLiteral(" is missing or unreadable")))
        << text.toStdString();
}
