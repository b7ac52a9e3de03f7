/*
 * Checks how rated H2O candidates become results. vBrineGridRow and vDryGridRow each fill one
 * VariantArray row from an StItem and its selection record, and they OR any warning into a warn
 * mask that the caller shares across rows. iCartQty reads the unit count back out of the units
 * cell. vFillPrtBrine and vFillPrtDry turn a filled grid, that mask and a caption callback into a
 * print record indexed by field, for one selected row. eVerifyBrine and eVerifyDry rate one named
 * model through a rating function and list it in the ItmAppo scratch table.
 */
#include "H2OSearchFixture.h"

#include "foundation/Dictionary.h"
#include "platform/VariantArray.h"
#include "support/QtPrinters.h"
#include "selection/H2OResults.h"
#include "selection/SelWindow.h"
#include "shell/PrtRecord.h"
#include "shell/StaticTables.h"

class H2OResults : public H2OSearchTest
{
protected:
    void SetUp() override
    {
        H2OSearchTest::SetUp();
        // Italian, whatever language an earlier test left.
        goDictionary().vLanguageIN(0);
        goDictionary().vLanguageOUT(0);
        // Initialize comes after both languages are set, so the dictionary loads Italian.
        goDictionary().Initialize();
        shell::vFillStaticTables();
        // The identity translation keeps the static-table captions as they are, so they compare as
        // literal text.
        shell::vTranslateStaticTables([](const QString &t) { return t; });
        // Resets the fluid so the user fluid set in BrinePrintRecord does not leak into other
        // tests.
        vResetFluid(gstFluid);
    }

    // The captions the windows' labels carry, by index.
    static QString label(int i)
    {
        // Only indices 0, 1, 3, 4 and 5 have captions; any other index gives "L<i>", so rec[83]
        // being "L111" shows that the print record asked for caption 111.
        switch (i) {
        case 0: return QStringLiteral("Capacità richiesta");
        case 1: return QStringLiteral("Temperatura ingresso fluido");
        case 3: return QStringLiteral("Temperatura aria");
        case 4: return QStringLiteral("Umidità relativa");
        case 5: return QStringLiteral("Max perdita di carico");
        default: return QStringLiteral("L%1").arg(i);
        }
    }

    // The expected cells are built from these values: 10.5 kW per unit times n gives the total
    // column, iCollNdx 1 gives column 15, flDbaMet 10 gives the metres column, and 2 motors of 800
    // give "2 x 800".
    static StItem rated(const QString &cod, int16 n)
    {
        StItem it;
        it.iFami = 9;
        it.iGamm = 90;
        it.szCod = cod;
        it.szDes = cod + QStringLiteral(" W16");
        it.szPasAle = QStringLiteral("7");
        it.iNumUnit = n;
        it.flResaUn = it.flResaPu = 10.5;
        it.flMargin = 5;
        it.flDtReal = 31.4;
        it.flTUsFlu = -4.2;
        it.flPorFlu = 1000;
        it.flPorAri = 5000;
        it.flSupUni = 60;
        it.flFrecci = 18;
        it.iCollNdx = 1;
        it.iSelType = kSelTypeH2O;
        it.iNumMoto = 2;
        it.flDiaVen = 800;
        it.flSonTot = 51;
        it.flDbaMet = 10;
        it.flTMaxMo = 60;
        return it;
    }
};

TEST_F(H2OResults, BrineGridRowsStarAFinPitchTooTightForTheAir)
{
    struct Case { double limTem, tAir, fluMode; const char *units; bool warn; const char *fluid; };
    // The star is set when limTem lies above the air temperature. The fluid column shows the
    // units' total flow in outlet mode (1000 × 3 = 3000) and the outlet temperature in flow mode.
    const Case cases[] = {
        {-25, 0, 2, "  3 x", false, "3000"},  // outlet given: the flow of the units
        {-25, -25, 1, "  3 x", false, "-4.2"}, // equal is not above; flow given: the outlet temperature
        {4, 0, 2, "* 3 x", true, "3000"},
    };
    for (const Case &c : cases) {
        StSelBrine sel;
        sel.flTAir = c.tAir;
        sel.flFluMode = c.fluMode;
        VariantArray xa;
        // redim(0, …) gives exactly one row, row 0.
        xa.redim(0, kBrineGridCols);
        int16 warn = 0;
        vBrineGridRow(xa, 0, rated(QStringLiteral("BC 1"), 3), c.limTem, sel, warn);
        EXPECT_EQ(xa.value(0, 2).toString(), QString::fromLatin1(c.units));
        EXPECT_EQ((warn & kWarnStar) != 0, c.warn);
        EXPECT_EQ(xa.value(0, 8).toString(), QString::fromLatin1(c.fluid));
        EXPECT_EQ(xa.value(0, 3).toString(), QStringLiteral("BC 1 W16"));
        // 31.500 = 10.5 × 3 units.
        EXPECT_EQ(xa.value(0, 5).toString(), QStringLiteral("31.500"));
        EXPECT_EQ(xa.value(0, 14).toString(), QStringLiteral("BC 1"));
        EXPECT_EQ(xa.value(0, 15).toString(), QStringLiteral("1"));
        // Reading the units cell back gives the 3 units again.
        EXPECT_EQ(iCartQty(xa.value(0, 2).toString()), 3);
    }
}

TEST_F(H2OResults, DryGridRowsNameTheAirFlowAndStarHotMotors)
{
    struct Case { int16 fluType, airFlow; double tOut; int16 sonType; const char *des; const char *units; const char *metres; };
    // Fluid type 3 appends V or H according to iAirFlow, while type 1 appends nothing. Sound type
    // 1 leaves the metres column empty, and an air outlet of 61, which is above 60, stars the row.
    const Case cases[] = {
        {3, 1, 38, 0, "DC 1 W16 V", "  2 x", "10"},
        {3, 2, 38, 2, "DC 1 W16 H", "  2 x", "10"},
        {1, 1, 61, 1, "DC 1 W16", "* 2 x", ""},
    };
    for (const Case &c : cases) {
        StSelDryCo sel;
        sel.iAirFlow = c.airFlow;
        sel.iSonType = c.sonType;
        sel.iFluMode = 2;
        StItem it = rated(QStringLiteral("DC 1"), 2);
        it.iFluType = c.fluType;
        it.flTArUsc = c.tOut;
        VariantArray xa;
        xa.redim(0, kDryGridCols);
        int16 warn = 0;
        vDryGridRow(xa, 0, it, sel, warn);
        EXPECT_EQ(xa.value(0, 3).toString(), QString::fromLatin1(c.des));
        EXPECT_EQ(xa.value(0, 2).toString(), QString::fromLatin1(c.units));
        EXPECT_EQ(warn, c.tOut > 60 ? kWarnStar : 0);
        EXPECT_EQ(xa.value(0, 12).toString(), QString::fromLatin1(c.metres));
        EXPECT_EQ(xa.value(0, 10).toString(), QStringLiteral("2 x 800"));
        EXPECT_EQ(xa.value(0, 15).toString(), QStringLiteral("DC 1"));
        // 21.000 = 10.5 × 2 units.
        EXPECT_EQ(xa.value(0, 4).toString(), QStringLiteral("21.000"));
    }
}

TEST(H2OCart, QuantityDropsTheStarAndTheTimesSign)
{
    // The leading star or spaces and the trailing " x" are dropped.
    const std::pair<const char *, int16> cases[] = {{"* 12 x", 12}, {"  3 x", 3}, {"* 3 x", 3}, {"1 x", 1}};
    for (const auto &[cell, qty] : cases)
        EXPECT_EQ(iCartQty(QString::fromLatin1(cell)), qty) << cell;
}

TEST(H2OPrint, DrySuffixLosesItsXJ)
{
    struct Case { const char *sfx, *des, *out; };
    // The XJ item is removed together with its " - " separator for the QVR descriptions and for
    // "DC XJ 2"; "DC 450" and lower-case "qvr 450" keep it.
    const Case cases[] = {
        {"A - XJ - B", "QVR 450", "A - B"},
        {"XJ - B", "QVR 450", "B"},
        {"A - XJ", "DC XJ 2", "A"},
        {"XJ", "QVR", ""},
        {"A - XJ - B", "DC 450", "A - XJ - B"},
        {"A - XJ - B", "qvr 450", "A - XJ - B"}, // case-sensitive
    };
    for (const Case &c : cases)
        EXPECT_EQ(szTidyDrySuffix(QString::fromLatin1(c.sfx), QString::fromLatin1(c.des)), QString::fromLatin1(c.out))
            << c.sfx << " / " << c.des;
}

TEST_F(H2OResults, BrinePrintRecord)
{
    StSelBrine sel;
    sel.flTAir = 0;
    sel.flUrAir = 85;
    sel.flTInFlu = -8;
    sel.flTOutFlu = -4;
    sel.flFluMode = 2;
    sel.flDpMax = 70;
    sel.flCapacity = 20;
    sel.iCodFlu = 2;
    sel.szFluCat = QStringLiteral("Glicole etilenico");
    sel.szFluDes = QStringLiteral("30 %");
    sel.szSfxList = QStringLiteral("AL - EC");
    sel.szDesSbri = QStringLiteral("Elettrico");
    VariantArray xa;
    // redim(1, …) gives two rows, 0 and 1.
    xa.redim(1, kBrineGridCols);
    int16 warn = 0;
    vBrineGridRow(xa, 0, rated(QStringLiteral("BC 1"), 3), -25, sel, warn);
    // Row 1's limit of 4 lies above the air at 0, so it is starred and sets the star in warn; row
    // 0 is not starred.
    vBrineGridRow(xa, 1, rated(QStringLiteral("BC 2"), 2), 4, sel, warn);
    // The ice flag, added by hand, appends the ice warning to the fluid line in rec[23].
    warn |= kWarnIce;

    struct Case { double reserve; const char *text; };
    // The reserve is printed rounded to a whole number: 12.6 becomes "13".
    for (const Case &c : {Case{0, "0"}, Case{12.6, "13"}, Case{5, "5"}}) {
        sel.flReserve = c.reserve;
        shell::StPrt rec;
        shell::vInitPrtRec(rec, ptBrine, 1);
        vFillPrtBrine(rec, sel, warn, label, xa, 0);
        EXPECT_EQ(rec[37], QString::fromLatin1(c.text));
    }
    shell::StPrt rec;
    shell::vInitPrtRec(rec, ptBrine, 1);
    vFillPrtBrine(rec, sel, warn, label, xa, 0);
    EXPECT_EQ(rec[3], QStringLiteral("Selezione Brine cooler"));
    EXPECT_EQ(rec[5], QStringLiteral("Temperatura aria / Umidità relativa"));
    EXPECT_EQ(rec[7], QStringLiteral("0 / 85"));
    // The outlet-temperature caption appears because flFluMode is 2.
    EXPECT_EQ(rec[17], QStringLiteral("Temperatura uscita fluido"));
    EXPECT_EQ(rec[23], QStringLiteral("Fluido - Glicole etilenico  Pericolo formazione ghiaccio nei tubi"));
    EXPECT_EQ(rec[25], QStringLiteral("30 %"));
    EXPECT_TRUE(rec[41].isEmpty()); // no user fluid
    EXPECT_EQ(rec[83], QStringLiteral("L111"));
    EXPECT_EQ(rec[84], QStringLiteral("Elettrico"));
    EXPECT_EQ(rec[89], QStringLiteral("Capacità richiesta"));
    EXPECT_EQ(rec[137], QStringLiteral("Port. fluido"));
    EXPECT_EQ(rec[148], QStringLiteral("l/h"));
    // The model line joins the units cell, the description and the suffix list; rec[315] holds the
    // units without their leading spaces.
    EXPECT_EQ(rec[307], QStringLiteral("Modello Selezionato:  3 x   BC 1 W16 AL - EC"));
    EXPECT_EQ(rec[315], QStringLiteral("3 x"));
    EXPECT_EQ(rec[324], QStringLiteral("18.0"));
    // A brine cooler has no distance column.
    EXPECT_TRUE(rec[325].isEmpty());
    // The fin-pitch note goes with a starred selected row only.
    EXPECT_TRUE(rec[435].isEmpty());
    shell::vInitPrtRec(rec, ptBrine, 1);
    // Selecting the starred row 1 brings both its star and the fin-pitch note.
    vFillPrtBrine(rec, sel, warn, label, xa, 1);
    EXPECT_EQ(rec[315], QStringLiteral("* 2 x"));
    EXPECT_EQ(rec[435], QStringLiteral("*  Passo alette non consigliato"));

    // The user fluid names itself and its properties.
    sel.iCodFlu = 99;
    sel.szFluCat = QStringLiteral("Fluido utente");
    // The padding around the name is trimmed when it is printed.
    gstFluid.szNome = QStringLiteral(" Salamoia ");
    gstFluid.flDen = 1180;
    gstFluid.flCsp = 3300;
    shell::vInitPrtRec(rec, ptBrine, 1);
    vFillPrtBrine(rec, sel, 0, label, xa, 0);
    EXPECT_EQ(rec[23], QStringLiteral("Fluido - Fluido utente: Salamoia"));
    // For a user fluid, rec[25] shows the density in place of the fluid description.
    EXPECT_EQ(rec[25], QStringLiteral("1180.00"));
    EXPECT_EQ(rec[41], QStringLiteral("Fluido - Calore specifico"));
    EXPECT_EQ(rec[43], QStringLiteral("3300.00"));
}

TEST_F(H2OResults, DryPrintRecord)
{
    StSelDryCo sel;
    sel.flTAir = 32;
    sel.flTInFlu = 45;
    sel.flPorFlu = 17200;
    sel.iFluMode = 1;
    sel.flDpMax = 50;
    sel.flCapacity = 100;
    sel.iMinMoto = 2;
    sel.iSonType = 2;
    sel.flSonLim = 45;
    sel.flDistance = 20;
    sel.szSfxList = QStringLiteral("AL - XJ - 400");
    VariantArray xa;
    xa.redim(1, kDryGridCols);
    int16 warn = 0;
    StItem hot = rated(QStringLiteral("QVR 1"), 2);
    hot.flTArUsc = 61;
    vDryGridRow(xa, 0, rated(QStringLiteral("QVR 2"), 1), sel, warn);
    // Row 1's air outlet of 61, above 60, sets the star in warn, while row 0 (QVR 2, one unit)
    // stays plain.
    vDryGridRow(xa, 1, hot, sel, warn);

    struct Case { int16 mode; double reserve; const char *text; };
    for (const Case &c : {Case{0, 0, "0"}, Case{0, 12.6, "13"}, Case{1, 5, ""}}) {
        sel.iCalcMode = c.mode;
        sel.flReserve = c.reserve;
        shell::StPrt rec;
        // The third argument follows the calculation mode: 1 only for mode 0.
        shell::vInitPrtRec(rec, ptDryCo, c.mode == 0);
        vFillPrtDry(rec, sel, warn, label, xa, 0);
        // In mode 1 no reserve is printed.
        EXPECT_EQ(rec[37], QString::fromLatin1(c.text));
        EXPECT_EQ(rec[29].isEmpty(), c.mode != 0); // the largest pressure drop in Selezione only
    }
    sel.iCalcMode = 0;
    shell::StPrt rec;
    shell::vInitPrtRec(rec, ptDryCo, 1);
    vFillPrtDry(rec, sel, warn, label, xa, 0);
    EXPECT_EQ(rec[3], QStringLiteral("Selezione Dry cooler"));
    EXPECT_EQ(rec[17], QStringLiteral("Portata fluido"));
    // With sound type 2 and a distance of 20, the caption names sound pressure at 20 m; rec[55]
    // holds the limit of 45.
    EXPECT_EQ(rec[53], QStringLiteral("Pressione sonora a 20 m"));
    EXPECT_EQ(rec[55], QStringLiteral("45"));
    EXPECT_TRUE(rec[77].isEmpty()); // line 12 is always empty
    EXPECT_EQ(rec[136], QStringLiteral("T usc.fl."));
    EXPECT_EQ(rec[141], QStringLiteral("A metri"));
    EXPECT_EQ(rec[142], QStringLiteral("nr. unità"));
    EXPECT_EQ(rec[152], QStringLiteral("m"));
    // A "QVR" model's suffix loses its XJ; the distance column is printed.
    EXPECT_EQ(rec[307], QStringLiteral("Modello Selezionato:  1 x   QVR 2 W16 AL - 400"));
    // The distance column is row 0's flDbaMet of 10.
    EXPECT_EQ(rec[325], QStringLiteral("10"));
    // The motor note follows the whole result, not the selected row.
    EXPECT_EQ(rec[435], QStringLiteral("*  Temp. aria troppo elevata per i motori"));

    // Sound type 1 (sound power) drops the metres column, and with warn at 0 no note is printed.
    sel.iSonType = 1;
    shell::vInitPrtRec(rec, ptDryCo, 1);
    vFillPrtDry(rec, sel, 0, label, xa, 0);
    EXPECT_EQ(rec[53], QStringLiteral("Potenza sonora"));
    EXPECT_EQ(rec[140], QStringLiteral("Pot. son. tot."));
    EXPECT_TRUE(rec[141].isEmpty());
    EXPECT_TRUE(rec[152].isEmpty());
    EXPECT_TRUE(rec[325].isEmpty());
    EXPECT_TRUE(rec[435].isEmpty());
}

TEST_F(H2OResults, VerificationListsTheChosenModel)
{
    // VB's fin pitch of 4.5 mm gives the limit temperature of −2 checked below.
    addBrine(QStringLiteral("VB"), 90, 1, 1, 2, 4.5);
    addDry(QStringLiteral("VD"), 95, 1, 1);
    StSelBrine brine;
    brine.iFami = 9;
    brine.iGamm = 90;
    brine.szCod = QStringLiteral("VB");
    brine.iCollVar = 1;
    // Variant 1 rates at 12 and is listed; variant 0, tried after it, fails with 1028.
    rating.set(QStringLiteral("VB"), {{0, 0, 1028}, {12, 30}});
    ASSERT_EQ(eVerifyBrine(brine, rating.fn()), Verify::Listed);
    std::vector<double> limTem;
    std::vector<StItem> rows = scratchRows(&limTem);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].szDes, QStringLiteral("VB W16"));
    EXPECT_EQ(rows[0].iNumUnit, 1);
    EXPECT_DOUBLE_EQ(rows[0].flResaUn, 12);
    // A verified model is listed with a margin of 0.
    EXPECT_DOUBLE_EQ(rows[0].flMargin, 0);
    EXPECT_DOUBLE_EQ(limTem[0], -2); // 4.5 mm

    // A rating error lists nothing: a capacity never rated is no result.
    exec(QStringLiteral("DELETE FROM ItmAppo"));
    brine.iCollVar = 0;
    EXPECT_EQ(eVerifyBrine(brine, rating.fn()), Verify::Failed);
    EXPECT_TRUE(scratchRows().empty());
    brine.szCod = QStringLiteral("NONE");
    // An unknown code is reported as NotFound, not as Failed.
    EXPECT_EQ(eVerifyBrine(brine, rating.fn()), Verify::NotFound);

    // The same for a dry cooler.
    StSelDryCo dry;
    dry.iFami = 9;
    dry.iGamm = 95;
    dry.szCod = QStringLiteral("VD");
    // Variant 0 fails with 1030; variant 1 rates 80 and brings back an air outlet of 39, which is
    // stored in ItmAppo.
    rating.set(QStringLiteral("VD"), {{0, 0, 1030}, {80, 30, 0, 39}});
    EXPECT_EQ(eVerifyDry(dry, rating.fn()), Verify::Failed);
    EXPECT_TRUE(scratchRows().empty());
    dry.iCollVar = 1;
    ASSERT_EQ(eVerifyDry(dry, rating.fn()), Verify::Listed);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT flTArUsc FROM ItmAppo")).toDouble(), 39);
}
