#include "CatalogueFixture.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Globals.h"

// The collector, refrigerant and model rows read here are the test's own.
class Loaders : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        if (!HasFatalFailure())
            loadRows(QStringLiteral("loaders.sql"));
    }
};

TEST_F(Loaders, HeaderFoundOrRecordUnchanged)
{
    StCol col;
    col.iCodColl = 4;
    ASSERT_TRUE(iLoadCol(col));
    EXPECT_DOUBLE_EQ(col.flDiaInt, 51.0);
    EXPECT_DOUBLE_EQ(col.flDiaEst, 54.0);
    EXPECT_EQ(col.szDiaGas, QStringLiteral("2\""));

    StCol missing{99, 1.5, 2.5, QStringLiteral("x")};
    EXPECT_FALSE(iLoadCol(missing));
    EXPECT_EQ(missing.flDiaInt, 1.5);
    EXPECT_EQ(missing.szDiaGas, QStringLiteral("x"));
    EXPECT_EQ(sink.count(), 0); // a missing row is no error
}

TEST_F(Loaders, RefrigerantRowWithItsBandsAndLawCode)
{
    StFre fre;
    fre.szDes = QStringLiteral("  R407C ");
    ASSERT_TRUE(iLoadFre(fre));
    EXPECT_EQ(fre.szDes, QStringLiteral("R407C"));
    EXPECT_EQ(fre.flVT[0], -45);
    EXPECT_EQ(fre.flVT[9], 20);
    EXPECT_DOUBLE_EQ(fre.flVF[8], 0.95);
    EXPECT_DOUBLE_EQ(fre.flNF[0], 0.80);
    EXPECT_DOUBLE_EQ(fre.flVCo, 0.93);
    EXPECT_EQ(fre.iCalT, 1);

    // The law code is read as a number and rounded half to even; a name with
    // an apostrophe matches the stored acute accent.
    exec(QStringLiteral("INSERT INTO TbFre (szDes, iCalT, flVCo) VALUES ('R´X1', 2.5, 0.9), ('R´X2', 3.5, 0.9)"));
    StFre x1, x2;
    x1.szDes = QStringLiteral("R'X1");
    x2.szDes = QStringLiteral("R'X2");
    ASSERT_TRUE(iLoadFre(x1));
    ASSERT_TRUE(iLoadFre(x2));
    EXPECT_EQ(x1.iCalT, 2);
    EXPECT_EQ(x2.iCalT, 4);

    StFre unknown;
    unknown.szDes = QStringLiteral("R999");
    unknown.flVCo = 7;
    EXPECT_FALSE(iLoadFre(unknown));
    EXPECT_EQ(unknown.flVCo, 7);
}

TEST_F(Loaders, RangeTakesItsWholeTypeMask)
{
    exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, szDes, iCalc, iFlgScam, iDefSbri) "
                        "VALUES (9, 40, 41, 'Doppio uso', 1, 21, 4)"));
    StGam gam;
    gam.iType = ptAeroe;
    gam.iFami = 40;
    gam.iGamm = 41;
    ASSERT_TRUE(iLoadGam(gam));
    EXPECT_EQ(gam.iType, 9);
    EXPECT_EQ(gam.szDes, QStringLiteral("Doppio uso"));
    EXPECT_EQ(gam.iCalc, 1);
    EXPECT_EQ(gam.iFlgScam, 21);
    EXPECT_EQ(gam.iDefSbri, 4);

    gam.iType = ptConde; // the range is not a condenser range
    EXPECT_FALSE(iLoadGam(gam));
    EXPECT_EQ(gam.iType, ptConde);
}

TEST_F(Loaders, LanguageRowOrItsDefaults)
{
    const int16 saved = giLang;
    giLang = 1;
    vLoadLng();
    EXPECT_EQ(gstLng.i_Ndx, 1);
    EXPECT_EQ(gstLng.szLng, QStringLiteral("English"));
    EXPECT_EQ(gstLng.szBrin, QStringLiteral("HlpBrin_E.jpg"));

    giLang = 7;
    vLoadLng();
    EXPECT_EQ(gstLng.i_Ndx, 0);
    EXPECT_EQ(gstLng.szLng, QStringLiteral("ITALIAN"));
    for (const QString &p : {gstLng.szAero, gstLng.szCond, gstLng.szBrin, gstLng.szDryC, gstLng.szCong})
        EXPECT_EQ(p, QStringLiteral("SorryNotImg.Jpg"));
    giLang = saved;
}

TEST_F(Loaders, ModelOfTheCatalogue)
{
    StItem item;
    item.iFami = 2;
    item.iGamm = 13;
    item.szCod = QStringLiteral("UIM 250-4.5");
    item.iNumUnit = 3;
    item.flTUsFlu = 4.5;
    ASSERT_TRUE(iLoadItem(item, ptAeroe));
    EXPECT_EQ(item.iItmType, 1);
    EXPECT_GT(item.flResaUn, 5000);
    EXPECT_EQ(item.iNumTubi, 14);
    EXPECT_EQ(item.flPasAle, 4.5);
    EXPECT_EQ(item.szImgFrT, QStringLiteral("TUC13F2.jpg"));
    EXPECT_EQ(item.iNumUnit, 3); // left as it was
    EXPECT_EQ(item.flTUsFlu, 4.5);

    // The type bit is part of the key, and a missing model leaves the record.
    StItem asBrine = item;
    asBrine.flResaUn = 1;
    EXPECT_FALSE(iLoadItem(asBrine, ptBrine));
    EXPECT_EQ(asBrine.flResaUn, 1);
    asBrine.szCod = QStringLiteral("UIM 999");
    EXPECT_FALSE(iLoadItem(asBrine, ptAeroe));
    EXPECT_FALSE(iLoadItem(asBrine, ptCell));
}

// A scratch row holds every column: what vReadItem takes depends on the code.
TEST_F(Loaders, ReadItemTakesTheColumnsOfItsCode)
{
    StItem row;
    row.iFami = 5;
    row.szCod = QStringLiteral("DCO 250-3");
    row.szImgFrT = QStringLiteral("t.jpg");
    row.szImgH2H = QStringLiteral("h.jpg");
    row.iNumPoli = 6;
    row.iCollNdx = 2;
    row.iNumUnit = 3;
    row.flResaPu = 11.5;
    row.flDeltaS = 0.5;
    vClearItmAppo();
    vSaveItmAppo(row, kItmAppo, 0, 0);

    struct Case { int16 code; bool cold, hot, results; };
    for (const Case c : {Case{ptAeroe, true, false, false}, Case{ptBrine, true, false, false},
                         Case{ptConde, false, true, false}, Case{ptDryCo, false, true, false},
                         Case{ptRated, true, true, true}, Case{ptRated2, true, true, true},
                         Case{99, false, false, false}}) {
        CRecordset rs;
        ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM ItmAppo"), rs));
        StItem item;
        item.szImgFrT = item.szImgH2H = QStringLiteral("old");
        item.iNumPoli = 9;
        item.iCollNdx = 9;
        item.flResaPu = 9;
        item.iNumUnit = 9;
        vReadItem(item, rs, c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(item.szCod, QStringLiteral("DCO 250-3"));
        EXPECT_EQ(item.szImgFrT, c.cold ? QStringLiteral("t.jpg") : QString());
        EXPECT_EQ(item.szImgH2H, c.hot ? QStringLiteral("h.jpg") : QString());
        EXPECT_EQ(item.iNumPoli, c.hot ? 6 : 0);
        EXPECT_EQ(item.iCollNdx, c.results ? 2 : 0);
        EXPECT_EQ(item.flResaPu, c.results ? 11.5 : 0);
        EXPECT_EQ(item.flDeltaS, c.results ? 0.5 : 0);
        EXPECT_EQ(item.iNumUnit, c.results ? 3 : 9); // kept unless read
    }
}

TEST(FlgFilter, RequiresTheOptionBitValue)
{
    struct Case { const char *name; int16 bit; const char *expected; };
    for (const Case c : {Case{"Scam", 0, ""}, Case{"Scam", -2, ""}, Case{"Scam", 1, " AND ((iFlgScam/2)%2)=1"},
                         Case{"Scam", 3, " AND ((iFlgScam/8)%2)=1"}, Case{"Sbri", 2, " AND ((iFlgSbri/4)%2)=1"}})
        EXPECT_EQ(szFlgFilter(QString::fromLatin1(c.name), c.bit), QString::fromLatin1(c.expected)) << c.bit;
}
