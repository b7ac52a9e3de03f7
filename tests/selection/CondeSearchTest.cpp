#include "SelectionFixture.h"

#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "catalogue/SelectionRecords.h"
#include "selection/CondeSearch.h"

#include <algorithm>

namespace {

// A condenser range of its own (family 9) and its models.
class CondeSearch : public SelectionTest
{
protected:
    static void addRange(int gamm, int calc, int flows = 3)
    {
        exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes, iFlgF, iCalc) "
                            "VALUES (2, 9, ?, 99, ?, ?, ?)"),
             {gamm, QStringLiteral("Prova %1").arg(gamm), flows, calc});
    }

    struct Model
    {
        QString cod;
        double resaUn;
        double livSon = 80;  // sound power
        double sonNor = 50;  // sound pressure at the catalogue's distance
        double tMaxMo = 60;
        int flows = 3;
    };
    static void addModel(int gamm, const Model &m)
    {
        exec(QStringLiteral("INSERT INTO Hot_Item (iFami, iGamm, szCod, szDes, flResaUn, flPorAri, iNumMoto, "
                            "flDiaVen, flLivSon, flSonNor, flPreSon, flDbaMet, flTMaxMo, iItmType, iFluType, "
                            "iSelMain, iSel_Ndx) VALUES (9, ?, ?, ?, ?, 4000, 1, 500, ?, ?, ?, 10, ?, 2, ?, ?, 1)"),
             {gamm, m.cod, m.cod, m.resaUn, m.livSon, m.sonNor, m.sonNor + 1, m.tMaxMo, m.flows, gamm});
    }

    // Conditions at which every law gives 1: condensing 40, air 25 degC,
    // sea level, R404A, one range of family 9; the requirement (W) at
    // catalogue conditions set directly.
    static StSelConde conditions(int gamm, double qReq)
    {
        StSelConde sel;
        sel.iCapMode = 2;
        sel.flTCond = 40;
        sel.flTAir = 25;
        sel.iAirFlow = 1;
        sel.szRefrig = QStringLiteral("R404A");
        sel.iFami = 9;
        sel.iGamm = int16(gamm);
        sel.flVCo = 1;
        sel.flNCo = 1;
        sel.flQReqV = qReq;
        sel.flQReqN = qReq;
        sel.flQCond = qReq;
        return sel;
    }

    static StCondeFactors unitFactors() { return {1, 1, 1, 1}; }

    static std::vector<QString> codes()
    {
        std::vector<QString> out;
        for (const StItem &r : scratchRows())
            out.push_back(r.szCod);
        return out;
    }

    void select(const StSelConde &sel, int groups = 1)
    {
        vClearItmAppo();
        EXPECT_EQ(bCondeSelezione(sel, unitFactors()), groups);
    }
};

using Codes = std::vector<QString>;

} // namespace

TEST(CondeSearchRules, UnitsExceedTheRequirementWithTheTenPerCentMargin)
{
    struct Case { double resa, q; int16 minUnit, units; };
    const Case cases[] = {
        {1000, 1099, 1, 1},
        {1000, 1100, 1, 2},         // a tie takes one more
        {1000, 2200, 0, 3},
        {1000, 23000 * 1.1 - 1, 1, 23}, // 23 units are the most
        {1000, 23000 * 1.1, 1, 0},      // 24 are skipped
        {1000, 1e9, 1, 0},          // none up to 24
        {1000, 2200, 5, 5},         // a typed minimum raises 3 to 5
        {1000, 2200, 1, 3},         // 0 and 1 leave the computed number
        {1000, 100, 23, 23},
        {1000, 100, 24, 0},         // a minimum of 24 skips the range
        {0, 10, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(iCondeUnits(c.resa, c.q, c.minUnit), c.units) << c.resa << " " << c.q << " " << c.minUnit;
}

TEST(CondeSearchRules, AcceptanceWindowAndNoiseSteps)
{
    // Two units for 200 W: 100 W each.
    struct Case { double c; bool accepted; };
    const Case cases[] = {{124, true}, {126, false}, {91, true}, {90, false}, {100, true}};
    for (const Case &c : cases)
        EXPECT_EQ(bCondeAccepts(c.c, 200.0 / 2), c.accepted) << c.c;

    EXPECT_EQ(iSonFirstStep(57.5), 58);
    EXPECT_EQ(iSonFirstStep(56.5), 56);
    EXPECT_EQ(iSonFirstStep(56.4), 56);
    EXPECT_EQ(iSonFirstStep(56.6), 57);
}

TEST_F(CondeSearch, NumberOfUnitsFromTheStrongestModel)
{
    addRange(50, 0);
    addModel(50, {QStringLiteral("P 1000"), 1000});
    addModel(50, {QStringLiteral("P 700"), 700});
    addModel(50, {QStringLiteral("P 450"), 450});

    // 2200 W: two units of 1000 W tie with the margin, so three; 733 W each.
    StSelConde sel = conditions(50, 2200);
    select(sel);
    std::vector<StItem> rows = scratchRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].szCod, QStringLiteral("P 700"));
    EXPECT_EQ(rows[0].iNumUnit, 3);
    EXPECT_DOUBLE_EQ(rows[0].flResaPu, 2100);
    EXPECT_NEAR(rows[0].flMargin, (2100.0 - 2200) * 100 / 2200, 1e-9);
    EXPECT_EQ(rows[0].iSelType, kSelTypeConde);
    EXPECT_DOUBLE_EQ(rows[0].flDtReal, 15);

    // A typed minimum of five: 440 W each.
    sel.iNumUnit = 5;
    select(sel);
    EXPECT_EQ(codes(), Codes{QStringLiteral("P 450")});
    EXPECT_EQ(scratchRows().at(0).iNumUnit, 5);

    // A range that would need 24 units is skipped: its group is found, no row.
    sel = conditions(50, 23000 * 1.1);
    select(sel);
    EXPECT_TRUE(scratchRows().empty());
}

TEST_F(CondeSearch, AcceptanceWindowOnTheCatalogue)
{
    addRange(51, 0);
    for (int c : {124, 126, 91, 90})
        addModel(51, {QStringLiteral("P %1").arg(c), double(c)});
    select(conditions(51, 200));
    EXPECT_EQ(codes(), (Codes{QStringLiteral("P 124"), QStringLiteral("P 91")}));
    for (const StItem &r : scratchRows())
        EXPECT_EQ(r.iNumUnit, 2);
}

TEST_F(CondeSearch, MethodOneRangesTakeTheLinearRequirementAndTheirCoefficient)
{
    addRange(52, 1);
    addModel(52, {QStringLiteral("L 1000"), 1000});
    StSelConde sel = conditions(52, 0);
    sel.flQReqN = 1000; // one unit
    sel.flQReqV = 5000; // would ask for five
    sel.flQCond = 1000;
    sel.flNCo = 0.9;
    select(sel);
    const std::vector<StItem> rows = scratchRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].iNumUnit, 1);
    // The capacity follows the temperature-difference law with flNCo.
    const StCondeFactors f{0.75, 1, 1, 0.925};
    vClearItmAppo();
    ASSERT_EQ(bCondeSelezione(sel, f), 1);
    EXPECT_NEAR(scratchRows().at(0).flResaPu, 0.9 * 1000 / 0.75 * 0.925, 1e-9);
}

TEST_F(CondeSearch, NoiseRelaxationStartsAtTheRoundedTargetAndStopsAtTheFirstFind)
{
    // Sound power filter: 85 % to 105 % of the step. A 58.5 dB(A) model
    // enters at step 56 (up to 58.8), a 59.5 one from 57 (up to 59.85), a
    // 60.5 one from 58 (up to 60.9).
    addRange(53, 0);
    addModel(53, {QStringLiteral("S A"), 1000, 58.5});
    addModel(53, {QStringLiteral("S B"), 1000, 59.5});
    addModel(53, {QStringLiteral("S C"), 1000, 60.5});
    StSelConde sel = conditions(53, 1000);
    sel.iSonType = 1;
    sel.flSonRef = 56.5; // halves to even: 56, only A
    select(sel);
    EXPECT_EQ(codes(), Codes{QStringLiteral("S A")});
    EXPECT_DOUBLE_EQ(scratchRows().at(0).flSonTot, 58.5);

    sel.flSonRef = 57.5; // 58: all three at once
    select(sel);
    EXPECT_EQ(codes(), (Codes{QStringLiteral("S A"), QStringLiteral("S B"), QStringLiteral("S C")}));

    // A quiet target is relaxed step by step until the range yields: from 40
    // nothing until 56 takes A; the range is not rated again at 58.
    sel.flSonRef = 40;
    select(sel);
    EXPECT_EQ(codes(), Codes{QStringLiteral("S A")});

    // The window's limits are inclusive and compared as numbers: at 70 the
    // window is 59.5 to 73.5 dB(A).
    addRange(55, 0);
    addModel(55, {QStringLiteral("L 59.4"), 1000, 59.4});
    addModel(55, {QStringLiteral("L 59.5"), 1000, 59.5});
    addModel(55, {QStringLiteral("L 73.5"), 1000, 73.5});
    addModel(55, {QStringLiteral("L 73.6"), 1000, 73.6});
    StSelConde edges = conditions(55, 1000);
    edges.iSonType = 1;
    edges.flSonRef = 70;
    select(edges);
    EXPECT_EQ(codes(), (Codes{QStringLiteral("L 59.5"), QStringLiteral("L 73.5")}));

    // A target above 120 rates nothing.
    sel.flSonRef = 121;
    select(sel);
    EXPECT_TRUE(scratchRows().empty());
}

TEST_F(CondeSearch, SoundOfSeveralUnitsAndAtADistance)
{
    addRange(54, 0);
    addModel(54, {QStringLiteral("D 600"), 600, 80, 50});
    StSelConde sel = conditions(54, 1100); // two units
    select(sel);
    StItem row = scratchRows().at(0);
    EXPECT_EQ(row.iNumUnit, 2);
    EXPECT_NEAR(row.flSonTot, flSonTotN(51, 2), 1e-9); // the catalogue's pressure level

    sel.iSonType = 2;
    sel.flSonRef = 50;
    sel.flDistance = 20;
    select(sel);
    row = scratchRows().at(0);
    double d = 20;
    EXPECT_DOUBLE_EQ(row.flSonTot, flSonDist(d, flSonTotN(50, 2), 500, 54, true));
    EXPECT_DOUBLE_EQ(row.flDbaMet, 20);
}

TEST_F(CondeSearch, OrientationAndMotorTemperature)
{
    addRange(55, 0);
    addModel(55, {QStringLiteral("H only"), 1000, 80, 50, 60, 2});
    addModel(55, {QStringLiteral("V hot"), 1000, 80, 50, 39.5, 1});
    addModel(55, {QStringLiteral("V edge"), 1000, 80, 50, 40, 1});
    StSelConde sel = conditions(55, 1000);
    select(sel);
    const std::vector<StItem> rows = scratchRows();
    ASSERT_EQ(codes(), (Codes{QStringLiteral("V edge"), QStringLiteral("V hot")}));
    EXPECT_EQ(rows[0].iWarnTem, kFalse); // exactly the condensing temperature
    EXPECT_EQ(rows[1].iWarnTem, kTrue);

    sel.iAirFlow = 2;
    select(sel);
    EXPECT_EQ(codes(), Codes{QStringLiteral("H only")});

    // No group for the orientation: nothing found.
    exec(QStringLiteral("DELETE FROM Hot_Item WHERE iFami=9 AND iFluType=2"));
    vClearItmAppo();
    EXPECT_EQ(bCondeSelezione(sel, unitFactors()), 0);
}

TEST_F(CondeSearch, VerificationRatesTheChosenModelAlone)
{
    addRange(56, 1);
    addModel(56, {QStringLiteral("W 2000"), 2000, 80, 50, 42});
    StSelConde sel = conditions(56, 0);
    sel.flTCond = 45;
    sel.flNCo = 0.9;
    StItem chosen;
    chosen.iFami = 9;
    chosen.iGamm = 56;
    chosen.szCod = QStringLiteral("W 2000");
    vClearItmAppo();
    ASSERT_TRUE(bCondeVerifica(sel, stCondeFactors(45, 25, 0, sel.szRefrig, 0), chosen));
    const std::vector<StItem> rows = scratchRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].flResaPu, 2000 / 0.75 * 0.9, 1e-9); // method 1: flNCo, not the linear law
    EXPECT_EQ(rows[0].iWarnTem, kTrue);
    EXPECT_EQ(rows[0].iNumUnit, 1);
    EXPECT_EQ(rows[0].flMargin, 0);
    EXPECT_DOUBLE_EQ(rows[0].flSonTot, 51);
    EXPECT_DOUBLE_EQ(rows[0].flDbaMet, 10);

    chosen.szCod = QStringLiteral("missing");
    vClearItmAppo();
    EXPECT_FALSE(bCondeVerifica(sel, unitFactors(), chosen));
    EXPECT_TRUE(scratchRows().empty());
}

TEST(CondeRequirement, FromCondenserOrRefrigeratingCapacity)
{
    StSelConde sel;
    sel.iCapMode = 2;
    sel.flCapCond = 10;
    sel.flTCond = 40;
    sel.flTAir = 25;
    sel.flVCo = 0.95;
    sel.flNCo = 0.9;
    const StCondeFactors f{1.2, 1.1, 0.97, 0.925};
    vCondeRequirement(sel, f);
    EXPECT_DOUBLE_EQ(sel.flQCond, 10000);
    EXPECT_DOUBLE_EQ(sel.flQReqV, 10000 * 1.2 / (0.925 * 0.95 * 0.97));
    EXPECT_DOUBLE_EQ(sel.flQReqN, 10000 / (1.1 * 0.9 * 0.925 * 0.97));

    sel.iCapMode = 1;
    sel.flCapFrig = 10;
    sel.flTEvap = -10;
    sel.flCompType = kComprHermetic;
    vCondeRequirement(sel, f);
    EXPECT_NEAR(sel.flFattCond, 1.33986, 5e-6);
    EXPECT_DOUBLE_EQ(sel.flQCond, 10000 * sel.flFattCond);
}
