#include "CatalogueFixture.h"

#include "catalogue/Pictures.h"
#include "foundation/Units.h"
#include "platform/VariantArray.h"

#include <QFileInfo>

// The family, range and model rows read here are the test's own.
class Pictures : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        if (!HasFatalFailure())
            loadRows(QStringLiteral("pictures.sql"));
    }
};

TEST_F(Pictures, FamilyRangeAndModelPictures)
{
    EXPECT_EQ(szImgFam(StFam{ptBrine, 7, {}, 0, 0}), QStringLiteral("FamBC7.jpg"));
    EXPECT_TRUE(szImgFam(StFam{ptAeroe, 7, {}, 0, 0}).isEmpty()); // family 7 is no unit-cooler family
    StGam gam;
    gam.iType = ptConde;
    gam.iFami = 4;
    gam.iGamm = 3;
    EXPECT_EQ(szImgGam(gam), QStringLiteral("GamCD03.jpg"));
    exec(QStringLiteral("UPDATE TbGam SET szImg=NULL WHERE iGamm=3 AND iFami=4"));
    EXPECT_TRUE(szImgGam(gam).isEmpty());

    EXPECT_EQ(szImgItm(ptAeroe, 2, 13, QStringLiteral(" UIM 250-4.5 ")), QStringLiteral("UC13F2.jpg"));
    EXPECT_EQ(szImgItm(ptDryCo, 6, 7, QStringLiteral("DIN 380-5")), QStringLiteral("DC07F3.jpg"));
    EXPECT_TRUE(szImgItm(ptBrine, 2, 13, QStringLiteral("UIM 250-4.5")).isEmpty()); // not a brine cooler
    EXPECT_TRUE(szImgItm(ptCell, 2, 13, QStringLiteral("UIM 250-4.5")).isEmpty());
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(Pictures, ACodeWithAnApostropheFindsItsStoredForm)
{
    exec(QStringLiteral("INSERT INTO ColdItem (iFami, iGamm, szCod, iItmType, szImgFre) "
                        "VALUES (1, 11, 'UCC D´ANGOLO', 1, 'angolo.jpg')"));
    EXPECT_EQ(szImgItm(ptAeroe, 1, 11, QStringLiteral("UCC D'ANGOLO")), QStringLiteral("angolo.jpg"));
    EXPECT_TRUE(szImgItm(ptAeroe, 1, 11, QStringLiteral("x' OR '1'='1")).isEmpty());
}

TEST(PictureNames, DrawingByTypeAndOrientation)
{
    StItem item;
    item.szImgFrT = QStringLiteral(" frt ");
    item.szImgH2T = QStringLiteral("h2t");
    item.szImgFrH = QStringLiteral("frh");
    item.szImgFrV = QStringLiteral("frv");
    item.szImgH2H = QStringLiteral("h2h");
    item.szImgH2V = QStringLiteral("h2v");
    struct Case { int16 type, orient; const char *name; };
    for (const Case c : {Case{ptAeroe, 1, "frt"}, Case{ptAeroe, 2, "frt"}, Case{ptConde, 1, "frv"},
                         Case{ptConde, 2, "frh"}, Case{ptDryCo, 1, "h2v"}, Case{ptDryCo, 0, "h2h"},
                         Case{ptBrine, 1, "h2t"}, Case{ptCell, 2, "h2t"}})
        EXPECT_EQ(szImgTec(item, c.type, c.orient), QString::fromLatin1(c.name)) << c.type << "/" << c.orient;

    EXPECT_EQ(szItmTable(ptAeroe), QStringLiteral("ColdItem"));
    EXPECT_EQ(szItmTable(ptBrine), QStringLiteral("ColdItem"));
    EXPECT_EQ(szItmTable(ptConde), QStringLiteral("Hot_Item"));
    EXPECT_EQ(szItmTable(ptDryCo), QStringLiteral("Hot_Item"));
    EXPECT_TRUE(szItmTable(ptCell).isEmpty());
    EXPECT_TRUE(szItmTable(0).isEmpty());
}

TEST_F(Pictures, DefaultDrawingIsInTheProgramFolder)
{
    const QString path = szImgTecDef(ptConde);
    EXPECT_TRUE(path.startsWith(folder.path()));
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(szImgTecDef(ptAeroe), path);
}

TEST(CaptionUm, UnitLineCentredUnderTheCaption)
{
    const QString saved = gaUnits[20].szUm;
    gaUnits[20].szUm = QStringLiteral(" kWh ");  // "[ kWh ]", 7 characters
    struct Case { const char *text; const char *expected; };
    for (const Case c : {Case{"Capacita", "Capacita\r\n[ kWh ]"},             // 8 vs 7: no blank
                         Case{"Potenza", "Potenza\r\n[ kWh ]"},               // equal
                         Case{"Resa totale!", "Resa totale!\r\n  [ kWh ]"},   // 12 vs 7: 5 -> 2
                         Case{"Ore", "  Ore\r\n[ kWh ]"},                     // 3 vs 7: 4 -> 2
                         Case{"Ab", "  Ab\r\n[ kWh ]"}})                      // 2 vs 7: 5 -> 2
        EXPECT_EQ(szCaptionUm(QString::fromLatin1(c.text), 20), QString::fromLatin1(c.expected)) << c.text;
    gaUnits[20].szUm = QStringLiteral("m3/h");  // "[ m3/h ]", 8 characters
    EXPECT_EQ(szCaptionUm(QStringLiteral("Portata aria"), 20), QStringLiteral("Portata aria\r\n  [ m3/h ]"));
    gaUnits[20].szUm = QStringLiteral("kg");    // "[ kg ]", 6 characters
    EXPECT_EQ(szCaptionUm(QStringLiteral("Peso"), 20), QStringLiteral(" Peso\r\n[ kg ]"));
    gaUnits[20].szUm = QString();
    EXPECT_EQ(szCaptionUm(QStringLiteral("Nr"), 20), QStringLiteral(" Nr\r\n[  ]"));
    gaUnits[20].szUm = saved;
}

TEST(ArrHasRows, EmptyOrNot)
{
    VariantArray xa;
    xa.redim(-1, 2);
    EXPECT_FALSE(iArrHasRows(xa));
    xa.redim(0, 2);
    EXPECT_TRUE(iArrHasRows(xa));
}
