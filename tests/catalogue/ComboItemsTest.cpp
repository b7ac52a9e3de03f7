#include "CatalogueFixture.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Pictures.h"
#include "foundation/Dictionary.h"
#include "platform/ComboBox.h"

namespace {

class ComboItems : public CatalogueTest
{
protected:
    ComboBox list;
    int clicks = 0;

    void SetUp() override
    {
        CatalogueTest::SetUp();
        loadRows(QStringLiteral("combo_items.sql"));
        loadRows(QStringLiteral("combo_items_dictio.sql"), QStringLiteral("DICTIO"));
        QObject::connect(&list, &ComboBox::click, [this] { ++clicks; });
    }

    QStringList visibleTexts(const ComboBox &c) const
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i).left(100).trimmed();
        return out;
    }

    void choose(ComboBox &c, const QString &visible)
    {
        for (int i = 0; i < c.listCount(); ++i)
            if (c.list(i).left(100).trimmed() == visible) {
                c.setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << visible.toStdString();
    }
};

} // namespace

TEST(CboFields, NumbersAtTheirFixedWidths)
{
    ScopedRegionalSettings comma(QStringLiteral(","), QStringLiteral("."));
    struct I { int16 v; const char *text; };
    for (const I c : {I{0, "-    0"}, I{12, "-   12"}, I{-5, "-   -5"}, I{32767, "-32767"}, I{-32768, "--3276"}})
        EXPECT_EQ(szCboFldI(c.v), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(szCboFldF(12.5), QLatin1Char('-') + QString(16, QLatin1Char(' ')) + QStringLiteral("12,5"));
    EXPECT_EQ(szCboFldF(1.0 / 3.0).size(), 21);
    EXPECT_EQ(flCboFloat(QStringLiteral("x") + szCboFldF(-0.25), 3), -0.25);
    // A long exponent costs digits, never the exponent's end.
    EXPECT_EQ(szCboFldF(-3.5705447495256938e+99), QStringLiteral("--3,5705447495257e+99"));
    EXPECT_DOUBLE_EQ(flCboFloat(QStringLiteral("x") + szCboFldF(-1.23456789012345e-300), 3), -1.234567890123e-300);
    EXPECT_EQ(szFixLen(QStringLiteral("abc"), 5, false), QStringLiteral("abc  "));
    EXPECT_EQ(szFixLen(QStringLiteral("abcdef"), 5, false), QStringLiteral("abcde"));
    // Positions are 1-based: the value of a field "at 102" fills 102..106.
    const QString item = szFixLen(QStringLiteral("R"), 100, false) + szCboFldI(3) + szCboFldI(12);
    EXPECT_EQ(item.mid(100, 6), QStringLiteral("-    3"));
    EXPECT_EQ(item.mid(106, 6), QStringLiteral("-   12"));
    EXPECT_EQ(iCboInt(item, 102), 3);
    EXPECT_EQ(iCboInt(item, 108), 12);
    EXPECT_EQ(iCboInt(QStringLiteral("abc"), 102), 0);
}

TEST_F(ComboItems, EachKindOfItemHasItsFixedLayout)
{
    // Each kind's item: its total length and the position of its last number.
    vLoadGamCbo(list, ptAeroe, 0, 0);
    ASSERT_GE(list.listCount(), 2);
    EXPECT_EQ(list.list(1).size(), 184);
    EXPECT_EQ(iCboInt(list.list(1), 180), 2); // iDefSbri of the first unit-cooler range

    list.show();
    vLoadItemCbo(list, ptBrine, 7, 16, 3);
    ASSERT_GE(list.listCount(), 1);
    EXPECT_EQ(list.list(0).size(), 214);
    EXPECT_EQ(iCboInt(list.list(0), 210), 2); // iStdAlim

    vLoadOptCbo(list, opzCarr, 0, 8);
    ASSERT_EQ(list.listCount(), 4);
    const QString stop = list.text(); // bit value 8: the AISI 316 casing, which stops
    EXPECT_EQ(stop.size(), 209);
    EXPECT_EQ(stop.mid(100, 50).trimmed(), QStringLiteral("Carrozzeria AISI 316 fornibile solo su richiesta"));
    EXPECT_EQ(stop.mid(150, 5), QStringLiteral("X6   "));
    EXPECT_EQ(iCboInt(stop, 157), 1);
    EXPECT_EQ(iCboInt(stop, 163), 3);
    EXPECT_EQ(flCboFloat(stop, 169), 1.0);
    EXPECT_EQ(flCboFloat(stop, 190), 0.0);

    vLoadRefHdrCbo(list);
    EXPECT_EQ(list.list(0).size(), 106);
    ComboBox fluids;
    vLoadRefBdyCbo(list, fluids);
    ASSERT_EQ(fluids.listCount(), 1);
    EXPECT_EQ(fluids.list(0).size(), 190);
    EXPECT_EQ(flCboFloat(fluids.list(0), 171), 2.0); // flF3 of water
}

TEST_F(ComboItems, FamilyListStartsWithTuttiWhichMeansNoFilter)
{
    exec(QStringLiteral("INSERT INTO TbFam (iType, iFami, iFlag, iFlgT, iNdxV, szDes) VALUES (3, 30, 4, 5, 0, ?)"),
         {QString(120, QLatin1Char('L'))});
    vLoadFamCbo(list, ptAeroe);
    ASSERT_FALSE(list.isHidden());
    EXPECT_EQ(visibleTexts(list), (QStringList{QStringLiteral("Tutti"), QString(100, QLatin1Char('L')),
                                                QStringLiteral("Aeroevaporatori commerciali"),
                                                QStringLiteral("Aeroevaporatori industriali")}));
    EXPECT_EQ(list.listIndex(), 0);
    StFam fam{9, 9, QStringLiteral("x"), 9, 9};
    vParseFamCbo(list, ptAeroe, fam);
    EXPECT_EQ(fam.iType, ptAeroe);
    EXPECT_EQ(fam.iFami, 0);
    EXPECT_TRUE(fam.szDes.isEmpty());

    list.setListIndex(1);
    vParseFamCbo(list, ptAeroe, fam);
    EXPECT_EQ(fam.iType, 3);
    EXPECT_EQ(fam.iFami, 30);
    EXPECT_EQ(fam.iFlag, 4);
    EXPECT_EQ(fam.iFlgT, 5);
    EXPECT_EQ(fam.szDes, QString(50, QLatin1Char('L')));
    EXPECT_EQ(list.list(1).size(), 124);
}

TEST_F(ComboItems, RangeListByFamilyAndAirFlowBit)
{
    vLoadGamCbo(list, ptConde, 0, 1); // vertical air flow: CCO is horizontal only
    EXPECT_EQ(visibleTexts(list).mid(1),
              (QStringList{QStringLiteral("CMD - Condensatori 500 mm"), QStringLiteral("CIN - Condensatori industriali 630 mm"),
                           QStringLiteral("CSL - Condensatori silenziati 800 mm")}));
    vLoadGamCbo(list, ptConde, 3, 0);
    EXPECT_EQ(list.listCount(), 3);

    choose(list, QStringLiteral("CMD - Condensatori 500 mm"));
    StGam gam;
    gam.szImg = QStringLiteral("kept");
    vParseGamCboFlg(list, ptConde, gam);
    EXPECT_EQ(gam.iFami, 3);
    EXPECT_EQ(gam.iGamm, 2);
    EXPECT_EQ(gam.iFlgF, 3);
    EXPECT_EQ(gam.iFlgScam, 31);
    EXPECT_EQ(gam.iDefAlim, 2);
    EXPECT_EQ(gam.szDes, QStringLiteral("CMD - Condensatori 500 mm"));
    EXPECT_EQ(gam.szImg, QStringLiteral("kept"));

    StGam plain;
    plain.iFlgScam = 7;
    vParseGamCbo(list, ptConde, plain);
    EXPECT_EQ(plain.iGamm, 2);
    EXPECT_EQ(plain.iFlgScam, 7); // the option fields are not read
    list.setListIndex(0);
    vParseGamCboFlg(list, ptConde, plain);
    EXPECT_EQ(plain.iType, ptConde);
    EXPECT_EQ(plain.iGamm, 0);
    EXPECT_EQ(plain.iFlgScam, 0);
}

TEST_F(ComboItems, ModelListByVersionBitAndItsItem)
{
    vLoadItemCbo(list, ptAeroe, 2, 13, 3); // a hidden list is not touched
    EXPECT_EQ(list.listCount(), 0);
    list.show();
    vLoadItemCbo(list, ptAeroe, 2, 13, 3);
    EXPECT_EQ(list.listCount(), 16); // both fan speeds
    vLoadItemCbo(list, ptAeroe, 2, 13, 2);
    EXPECT_EQ(list.listCount(), 8);
    for (const QString &t : visibleTexts(list))
        EXPECT_TRUE(t.endsWith(QStringLiteral(" L"))) << t.toStdString();

    vLoadItemCbo(list, ptBrine, 7, 16, 3);
    choose(list, QStringLiteral("BCM 250-4.5"));
    StItem item;
    item.flResaUn = 5;
    vParseItemCbo(list, item);
    EXPECT_EQ(item.szCod, QStringLiteral("BCM 250-4.5"));
    EXPECT_EQ(item.iFami, 7);
    EXPECT_EQ(item.iGamm, 16);
    EXPECT_EQ(item.iCircui0, 18);
    EXPECT_EQ(item.iCircui4, 2);
    EXPECT_GT(item.iCollet0, 0);
    EXPECT_EQ(item.iStdAlim, 2);
    EXPECT_EQ(item.flResaUn, 5); // not part of the item
    list.hide();
    vParseItemCbo(list, item);
    EXPECT_TRUE(item.szCod.isEmpty());
    EXPECT_EQ(item.iCircui0, 0);
}

TEST_F(ComboItems, OptionListByMaskWithItsDefault)
{
    vLoadOptCbo(list, opzScam, 0, 0);
    EXPECT_EQ(list.listCount(), 5);
    EXPECT_EQ(list.listIndex(), 0);
    vLoadOptCbo(list, opzScam, 5, 4); // bits 0 and 2, bit value 4 chosen
    ASSERT_EQ(list.listCount(), 2);
    StOpz opz;
    vGetOptCbo(list, opz);
    EXPECT_EQ(opz.iBitP, 2);
    EXPECT_EQ(opz.szDes, QStringLiteral("Tubi rame - alette rame"));
    EXPECT_EQ(opz.szSfx, QStringLiteral("CU"));
    EXPECT_FLOAT_EQ(opz.flCo0, 1.03f);
    EXPECT_FLOAT_EQ(opz.flCo1, 2.0f);
    vLoadOptCbo(list, opzScam, 10, 0); // bits 1 and 3, default bit 0 absent: first entry
    EXPECT_EQ(list.listIndex(), 0);
    vGetOptCbo(list, opz);
    EXPECT_EQ(opz.iBitP, 1);
}

TEST_F(ComboItems, OptionItemDecodesUnderACommaLocale)
{
    ScopedRegionalSettings comma(QStringLiteral(","), QStringLiteral("."));
    vLoadOptCbo(list, opzScam, 0, 1);
    choose(list, QStringLiteral("Tubi rame - alette alluminio preverniciato"));
    StOpz opz;
    vParseOptStr(list.text(), opz);
    EXPECT_FLOAT_EQ(opz.flCo0, 0.98f);
    EXPECT_FLOAT_EQ(opz.flCo1, 3.0f);
    EXPECT_EQ(list.text().mid(167, 21).remove(QLatin1Char(' ')), QStringLiteral("-0,98"));
}

TEST_F(ComboItems, AStopOptionShowsItsMessageAndGoesBack)
{
    vLoadOptCbo(list, opzScam, 0, 0);
    StOpz opz;
    EXPECT_FALSE(iChkOptStop(list, opz, QStringLiteral("Scambiatore")));
    EXPECT_EQ(sink.count(), 0);

    choose(list, QStringLiteral("Tubi inox - alette alluminio"));
    EXPECT_TRUE(iChkOptStop(list, opz, QStringLiteral("Scambiatore")));
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.lastText(),
              QStringLiteral("Scambiatore\nTubi inox - alette alluminio\nVersione inox fornibile solo su richiesta"));
    EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(list.listIndex(), 0);
}

TEST_F(ComboItems, SuffixesOfTheChosenOptions)
{
    ComboBox a, b, c, d;
    vLoadOptCbo(a, opzScam, 0, 2);  // "AP"
    vLoadOptCbo(b, opzCarr, 0, 1);  // no suffix
    vLoadOptCbo(c, opzSbri, 0, 2);  // "E"
    vLoadOptCbo(d, opzMoto, 0, 2);  // "EC"
    EXPECT_EQ(szGetOptSfx(a), QStringLiteral("AP - "));
    EXPECT_TRUE(szGetOptSfx(b).isEmpty());
    EXPECT_EQ(szJoinCboDes(3, &a, &b, &c, &d), QStringLiteral("AP - E"));
    EXPECT_EQ(szJoinCboDes(4, &a, &b, &c, &d), QStringLiteral("AP - E - EC"));
    EXPECT_EQ(szJoinCboDes(3, &b, &b, &b), QString());
    EXPECT_EQ(szJoinCboDes(3, &b, &b, &c), QStringLiteral("E"));
    c.hide();
    EXPECT_EQ(szJoinCboDes(3, &b, &b, &c), QString());
}

TEST_F(ComboItems, FluidCategoriesAndTheirFluids)
{
    ComboBox cats, fluids;
    vLoadRefBdyCbo(cats, fluids); // no category yet: nothing happens
    EXPECT_EQ(fluids.listCount(), 0);
    vLoadRefHdrCbo(cats);
    EXPECT_EQ(visibleTexts(cats), (QStringList{QStringLiteral("Acqua"), QStringLiteral("Glicole etilenico"),
                                                QStringLiteral("Glicole propilenico"), QStringLiteral("Fluido utente")}));
    EXPECT_EQ(iCboInt(cats.list(3), 102), 99);
    cats.setListIndex(1);
    vLoadRefBdyCbo(cats, fluids);
    ASSERT_EQ(fluids.listCount(), 3);
    fluids.setListIndex(1);
    StRefBdy fluid;
    vParseRefBdyCbo(fluids, fluid);
    EXPECT_EQ(fluid.szDes, QStringLiteral("Glicole etilenico 30%"));
    EXPECT_EQ(fluid.iCodi, 2);
    EXPECT_EQ(fluid.flF0, 3);
    EXPECT_EQ(fluid.flF1, 30);
    EXPECT_DOUBLE_EQ(fluid.flF2, -14.1);
    EXPECT_EQ(fluid.flF3, -9);
}

TEST_F(ComboItems, CircuitsFinPitchesAndSpeed)
{
    StItem item;
    item.iCircui0 = 4;
    item.iCircui2 = 6;
    vLoadCircCbo(list, item);
    EXPECT_EQ(visibleTexts(list), (QStringList{QStringLiteral("W4"), QStringLiteral("W6")}));

    exec(QStringLiteral("INSERT INTO ColdItem (iFami, iGamm, szCod, iItmType, iFluType, szPasAle, flPasAle) "
                        "VALUES (7, 15, 'LUNGO', 8, 1, '12345678901234567890ABC', 4.5)"));
    vLoadPasAleCbo(list, 7, 15, 3);
    ASSERT_GE(list.listCount(), 4);
    EXPECT_EQ(list.list(0), QString(15, QLatin1Char(' ')) + QStringLiteral("Tutti"));
    QStringList pitches;
    for (int i = 1; i < list.listCount(); ++i) {
        EXPECT_EQ(list.list(i).size(), 20);
        pitches << list.list(i).trimmed();
    }
    pitches.sort();
    EXPECT_EQ(pitches, (QStringList{QStringLiteral("4.5"), QStringLiteral("45678901234567890ABC"),
                                    QStringLiteral("7.0")}));

    ComboBox speed;
    speed.addItemText(QStringLiteral("Alta velocita'"));
    speed.addItemText(QStringLiteral("Bassa velocita'"));
    speed.show();
    vSetSpeedCbo(speed, 1, 1);
    EXPECT_TRUE(speed.isHidden());
    vSetSpeedCbo(speed, 3, 2);
    EXPECT_FALSE(speed.isHidden());
    EXPECT_EQ(speed.listIndex(), 1);
    vSetSpeedCbo(speed, 3, 1);
    EXPECT_EQ(speed.listIndex(), 0);
}

TEST_F(ComboItems, FindersChooseTheEntryOrLeaveTheLast)
{
    vLoadGamCbo(list, ptDryCo, 0, 0);
    clicks = 0;
    vFindGamCbo(list, ptDryCo, 6, 7);
    StGam gam;
    vParseGamCbo(list, ptDryCo, gam);
    EXPECT_EQ(gam.iGamm, 7);
    EXPECT_EQ(clicks, list.listIndex() + 1); // one click per entry tried
    vFindGamCbo(list, ptDryCo, 6, 99);
    EXPECT_EQ(list.listIndex(), list.listCount() - 1);
    vFindGamCbo(list, ptDryCo, 0, 0);
    EXPECT_EQ(list.listIndex(), 0); // "Tutti" decodes to code 0

    vLoadFamCbo(list, ptBrine);
    vFindFamCbo(list, ptBrine, 8);
    StFam fam;
    vParseFamCbo(list, ptBrine, fam);
    EXPECT_EQ(fam.iFami, 8);
    ComboBox empty;
    vFindFamCbo(empty, ptBrine, 8);
    EXPECT_EQ(empty.listIndex(), -1);
}

TEST_F(ComboItems, AFailingQueryLeavesTheListEmptyAndShown)
{
    exec(QStringLiteral("DROP TABLE TbOpz"));
    list.addItemText(QStringLiteral("old"));
    vLoadOptCbo(list, opzScam, 0, 0);
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_FALSE(list.isHidden());
    EXPECT_EQ(sink.count(), 1); // the database object's message
}

TEST_F(ComboItems, TranslatedListsAndTheirTutti)
{
    goDictionary().vLanguageIN(0);
    goDictionary().vLanguageOUT(1);
    goDictionary().Initialize();
    vLoadFamCbo(list, ptDryCo);
    EXPECT_EQ(visibleTexts(list).mid(1),
              (QStringList{QStringLiteral("Compact dry coolers"), QStringLiteral("Industrial dry coolers")}));
    StFam fam;
    vParseFamCbo(list, ptDryCo, fam);
    EXPECT_EQ(fam.iFami, 0); // the translated "Tutti" is no filter
    list.setListIndex(2);
    vParseFamCbo(list, ptDryCo, fam);
    EXPECT_EQ(fam.iFami, 6);
    goDictionary().vLanguageOUT(0);
    goDictionary().Initialize();
}
