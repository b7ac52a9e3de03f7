#include "RefrigerantDuties.h"
#include "SelectionFixture.h"

#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionRecords.h"
#include "selection/AeroeLaws.h"
#include "selection/AeroeSearch.h"

using AeroeSearch = SelectionTest;

namespace {

// Conditions at which the method-1 law gives exactly 0.625 (room below -27,
// difference 4.75 K) with R404A (factor 1) and a neutral exchanger.
StSelAeroe exactConditions(double qReq, int16 gamm)
{
    StSelAeroe sel;
    sel.flTCell = -30;
    sel.flDeltaT = 4.75;
    sel.flTEvap = -34.75;
    sel.flCapacity = qReq;
    sel.iMinUnit = 1;
    sel.szRefrig = QStringLiteral("R404A");
    sel.iFami = 9;
    sel.iGamm = gamm;
    sel.iSpeed = 3;
    sel.flOptFact = 1;
    return sel;
}

std::vector<QString> codes(const std::vector<StItem> &rows)
{
    std::vector<QString> out;
    for (const StItem &r : rows)
        out.push_back(r.szCod);
    return out;
}

} // namespace

TEST(AeroeSearchRules, UnitsExceedTheRequirementStrictly)
{
    struct Case { double resa, q; int16 minUnit, units; };
    const Case cases[] = {
        {1000, 999, 1, 1},
        {1000, 1000, 1, 2},   // a tie takes one more
        {1000, 2000, 1, 3},
        {1000, 2500, 1, 3},
        {1000, 500, 4, 4},    // the minimum counts
        {1000, 13999, 1, 14},
        {1000, 14000, 1, 0},  // 15 units are never chosen
        {1000, 14000, 14, 0},
        {0, 10, 1, 0},        // no capacity, no units
    };
    for (const Case &c : cases)
        EXPECT_EQ(iUnitsFor(c.resa, c.q, c.minUnit), c.units) << c.resa << " " << c.q << " " << c.minUnit;
}

TEST(AeroeSearchRules, IterationStepsAtLeastOnceAndStaysInTheBand)
{
    // A law proportional to the difference: 1000 W at 6 K.
    auto linear = [](double dt) { return 1000 * dt / 6; };
    // Already within tolerance: one step is still taken, and it converges.
    StDtIteration r = stIterateDt(linear, 6, 1000, 1087.5);
    EXPECT_TRUE(r.bAccepted);
    EXPECT_EQ(r.iSteps, 1);
    EXPECT_NEAR(r.flDt, 6.051, 1e-12);
    // Capacity too high: the difference narrows.
    r = stIterateDt(linear, 6, 900, 978.75);
    EXPECT_TRUE(r.bAccepted);
    EXPECT_LT(r.flDt, 6);
    EXPECT_LT(std::fabs(linear(r.flDt) - 900), 0.02 * 978.75);
    // A step that converges but leaves the band drops the model.
    auto nearTop = [](double dt) { return 1000 * dt / 10.07; };
    r = stIterateDt(nearTop, 10.07, 1001, 1088.6);
    EXPECT_FALSE(r.bAccepted);
    EXPECT_GT(r.flDt, kDtMax);
    // So does the lower edge.
    r = stIterateDt(linear, 3.2, 100, 108.75);
    EXPECT_FALSE(r.bAccepted);
    EXPECT_LT(r.flDt, kDtMin);
    // A law that jumps across the tolerance at every step is given up.
    auto jumpy = [](double dt) { return dt < 6.02 ? 0.0 : 2000.0; };
    r = stIterateDt(jumpy, 6, 1000, 1087.5);
    EXPECT_FALSE(r.bAccepted);
    EXPECT_EQ(r.iSteps, kDtMaxSteps);
}

TEST_F(AeroeSearch, PreFilterIsRelativeToTheModelsOwnCapacity)
{
    addRange(99, 1);
    addModel(99, QStringLiteral("P100"), 160); // 100 W at the exact conditions
    addModel(99, QStringLiteral("P250"), 400); // 250 W: sets one unit, too strong to pass
    // Target T1 = Q x 1.0875 = 130: |100 - 130| = 30 <= 0.3 x 100.
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(exactConditions(130 / 1.0875, 99)));
    EXPECT_EQ(codes(scratchRows()), std::vector<QString>{QStringLiteral("P100")});
    // T1 = 131: 31 > 30.
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(exactConditions(131 / 1.0875, 99)));
    EXPECT_TRUE(scratchRows().empty());
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(AeroeSearch, StoredRowCarriesItsResults)
{
    addRange(98, 1);
    addModel(98, QStringLiteral("M1"), 1600, 6, 1, -20); // 1000 W at the exact conditions
    vClearItmAppo();
    // Two units of 1000 W for 1900 W: the need of one unit is 950 W.
    StSelAeroe sel = exactConditions(1900, 98);
    ASSERT_TRUE(bSelezione(sel));
    std::vector<double> limTem;
    const std::vector<StItem> rows = scratchRows(&limTem);
    ASSERT_EQ(rows.size(), 1u);
    const StItem &r = rows[0];
    EXPECT_EQ(r.iNumUnit, 2);
    EXPECT_EQ(r.flResaPu, 1000); // at the entered difference
    EXPECT_NEAR(r.flMargin, (1000.0 - 950) * 100 / 950, 1e-9);
    EXPECT_LT(r.flDtReal, 4.75); // narrowed until 2 units just meet 1900 W
    EXPECT_NEAR(2 * flResaCorr(1, 1600, flWetf(r.flDtReal, -30), 1, 1), 1900, 0.02 * 1900 * 1.0875);
    EXPECT_EQ(r.iSelType, 127);
    EXPECT_EQ(r.iWarnTem, -1); // -30 is below the model's lowest room temperature -20
    EXPECT_EQ(r.flSonTot, 50);
    EXPECT_EQ(limTem[0], -15); // fin pitch 6 mm
}

TEST_F(AeroeSearch, UnitsOfARangeComeFromItsStrongestModel)
{
    addRange(97, 1);
    addModel(97, QStringLiteral("S1"), 1600); // 1000 W
    addModel(97, QStringLiteral("S2"), 1520); //  950 W
    // A tie: two units give exactly 2000 W, so three are taken.
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(exactConditions(2000, 97)));
    std::vector<StItem> rows = scratchRows();
    ASSERT_FALSE(rows.empty());
    for (const StItem &r : rows)
        EXPECT_EQ(r.iNumUnit, 3) << r.szCod.toStdString();
    // With a minimum of 14 units and 14 not enough, the range yields nothing.
    vClearItmAppo();
    StSelAeroe sel = exactConditions(14000, 97);
    sel.iMinUnit = 14;
    ASSERT_TRUE(bSelezione(sel));
    EXPECT_TRUE(scratchRows().empty());
}

TEST_F(AeroeSearch, ModelsLeavingTheBandAreDropped)
{
    addRange(96, 1);
    // At 9.5 K the law gives exactly 1.25: 1440, 1600 and 2400 W for one
    // unit of 1600 W.
    addModel(96, QStringLiteral("LOW"), 1152); // would need 10.56 K
    addModel(96, QStringLiteral("MID"), 1280); // one step, to 9.551 K
    addModel(96, QStringLiteral("TOP"), 1920); // narrows to about 6.3 K
    StSelAeroe sel = exactConditions(1600, 96);
    sel.flDeltaT = 9.5;
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(sel));
    std::vector<StItem> rows = scratchRows();
    EXPECT_EQ(codes(rows), (std::vector<QString>{QStringLiteral("MID"), QStringLiteral("TOP")}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].flDtReal, 9.551, 1e-9);
    // TOP stops at the first step within 2 % of T1 (1740 W) of the need.
    EXPECT_LT(std::fabs(2400 * rows[1].flDtReal / 9.5 - 1600), 0.02 * 1740);
    EXPECT_GT(std::fabs(2400 * (rows[1].flDtReal + kDtStep) / 9.5 - 1600), 0.02 * 1740);

    // Short by a hair at 10.07 K: the one step converges at 10.121 K, out of
    // the band, and the model is dropped.
    sel.flDeltaT = 10.07;
    sel.flCapacity = flResaCorr(1, 1280, flWetf(10.07, -30), 1, 1) * 1.001;
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(sel));
    for (const StItem &r : scratchRows())
        EXPECT_NE(r.szCod, QStringLiteral("MID"));
}

TEST_F(AeroeSearch, FiltersSpeedAndOptions)
{
    addRange(95, 1, 2);
    addModel(95, QStringLiteral("HI"), 1600, 4.5, 1);
    addModel(95, QStringLiteral("LO"), 1600, 4.5, 2);
    exec(QStringLiteral("UPDATE ColdItem SET iFlgCarr=1 WHERE iFami=9 AND iGamm=95 AND szCod='HI'"));
    exec(QStringLiteral("UPDATE ColdItem SET iFlgCarr=3 WHERE iFami=9 AND iGamm=95 AND szCod='LO'"));
    StSelAeroe sel = exactConditions(950, 95);
    sel.iSpeed = 2;
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(sel));
    EXPECT_EQ(codes(scratchRows()), std::vector<QString>{QStringLiteral("LO")});
    // A casing bit only LO carries.
    sel.iSpeed = 3;
    sel.iBitCarr = 1;
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(sel));
    EXPECT_EQ(codes(scratchRows()), std::vector<QString>{QStringLiteral("LO")});
    // A bit no model of the range carries: no family and range at all.
    sel.iBitCarr = 3;
    vClearItmAppo();
    EXPECT_FALSE(bSelezione(sel));
    EXPECT_TRUE(scratchRows().empty());
}

TEST_F(AeroeSearch, UnknownRefrigerantCountsAsFactorOneInSelezione)
{
    addRange(94, 1);
    addModel(94, QStringLiteral("X1"), 1600);
    StSelAeroe sel = exactConditions(950, 94);
    sel.szRefrig = QStringLiteral("R999");
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(sel));
    const std::vector<StItem> rows = scratchRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].flResaPu, 1000);
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(AeroeSearch, VerificaRatesTheChosenModelAtTheEnteredConditions)
{
    StSelAeroe sel;
    sel.iCalcMode = 1;
    sel.flTCell = 0;
    sel.flDeltaT = 8;
    sel.flTEvap = -8;
    sel.flCapacity = 1000;
    sel.iMinUnit = 1;
    sel.szRefrig = QStringLiteral("R404A");
    sel.iSpeed = 3;
    sel.flOptFact = 1;
    StItem chosen;
    chosen.iFami = 1;
    chosen.iGamm = 11;
    chosen.szCod = QStringLiteral("UCC 135-4.5");
    vClearItmAppo();
    ASSERT_TRUE(bVerifica(sel, chosen));
    std::vector<double> limTem;
    const std::vector<StItem> rows = scratchRows(&limTem);
    ASSERT_EQ(rows.size(), 1u);
    const StItem &r = rows[0];
    EXPECT_EQ(r.iNumUnit, 1);
    EXPECT_EQ(r.flMargin, 0);
    EXPECT_EQ(r.flDtReal, 8);
    EXPECT_EQ(r.iSelType, 127);
    // The catalogue value turns back into its SC2 capacity at 0 degC and 8 K.
    EXPECT_NEAR(r.flResaPu, 1240 * flWetf(8, 0), 1e-6);
    EXPECT_EQ(limTem[0], -2);

    // A refrigerant without coefficients, or a model that does not exist:
    // nothing is rated.
    vClearItmAppo();
    sel.szRefrig = QStringLiteral("R999");
    EXPECT_FALSE(bVerifica(sel, chosen));
    sel.szRefrig = QStringLiteral("R404A");
    chosen.szCod = QStringLiteral("NOPE");
    EXPECT_FALSE(bVerifica(sel, chosen));
    EXPECT_TRUE(scratchRows().empty());
}

TEST_F(AeroeSearch, SampleCatalogueGivesPlausibleChoices)
{
    // A chill room at +2 degC, 8 K, 9 kW with R448A.
    vClearItmAppo();
    ASSERT_TRUE(bSelezione(duty::chillRoom()));
    const std::vector<StItem> rows = scratchRows();
    ASSERT_FALSE(rows.empty());
    for (const StItem &r : rows) {
        SCOPED_TRACE(r.szCod.toStdString());
        // Every choice covers the need within the iteration's tolerance.
        EXPECT_GE(r.iNumUnit, 1);
        EXPECT_GE(r.flDtReal, kDtMin);
        EXPECT_LE(r.flDtReal, kDtMax);
        EXPECT_GT(r.iNumUnit * r.flResaPu, 0.7 * 9000);
        // A model within 30 % of its own capacity of the target T1.
        EXPECT_LT(r.iNumUnit * r.flResaPu, 1.0875 / 0.7 * 9000);
    }
}
