#include "StartupFixture.h"

#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/print/PainterSurface.h"
#include "platform/ComboBox.h"
#include "shell/FanSpeed.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"
#include "shell/TechSheet.h"
#include "support/Screenshot.h"

#include <QFileInfo>
#include <QFontMetrics>

using namespace shell;

namespace {

PrtKind kindOf(int16 type)
{
    switch (type) {
    case ptAeroe: return PrtKind::AeroE;
    case ptConde: return PrtKind::Conde;
    case ptDryCo: return PrtKind::DryCo;
    default: return PrtKind::Brine;
    }
}

// Where a model of the sample catalogue is: family, range, code.
struct Model
{
    int16 type;
    int16 fam;
    int16 gam;
    const char *cod;
};
const Model kUnitCooler{ptAeroe, 2, 13, "UIM 250-4.5"};
const Model kCondenser{ptConde, 3, 1, "CCO 245-2"};
const Model kDryCooler{ptDryCo, 5, 5, "DCO 350-4"};
const Model kBrineCooler{ptBrine, 8, 17, "BCI 250-7"};

class TechSheetTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        ASSERT_TRUE(bStartUp());
    }

    // The sheet of a model, as a selection window fills it.
    std::unique_ptr<PrtForm> sheet(const Model &m, int16 orient = 2, const QString &des = {},
                                   const QString &sfx = {}, int16 variant = 0)
    {
        auto frm = std::make_unique<PrtForm>(kindOf(m.type));
        vPrtFormReset(*frm);
        item = StItem();
        item.iFami = m.fam;
        item.iGamm = m.gam;
        item.szCod = QString::fromUtf8(m.cod);
        vFillTechSheet(*frm, item, m.type, orient, des, sfx, variant);
        return frm;
    }

    void sql(const QString &statement)
    {
        ASSERT_TRUE(goDatabase().Execute(kCatalogue, statement)) << statement.toStdString();
    }

    static QString tx(const PrtForm &frm, const char *label) { return frm.caption(QString::fromLatin1(label)); }

    StItem item;
};

} // namespace

// A unit cooler's sheet in the metric system: every row it has, with
// captions, units and values from the catalogue, its own drawing, and the
// dimension grid filled but hidden.
TEST_F(TechSheetTest, UnitCoolerSheetShowsTheModelsCatalogueData)
{
    const auto frm = sheet(kUnitCooler, 4, QStringLiteral("Sbrinamento elettrico"), QStringLiteral("ED"));
    const std::pair<const char *, const char *> expected[] = {
        {"T000", "Peso"}, {"T001", "kg"}, {"T002", "67.000"},
        {"T020", "Superficie esterna"}, {"T030", "Capacità circuito"},
        {"T023", "Attacco entrata"}, {"T024", ""}, {"T025", "12 mm"},
        {"T033", "Attacco uscita"}, {"T035", "28 mm"},
        {"T040", "Passo alette"}, {"T042", "4.5"},
        {"T043", "Attacco scarico"}, {"T045", "3/4\""},
        {"T060", "Sbrinamento"}, {"T061", "ED"}, {"T062", "Sbrinamento elettrico"},
        {"T063", "Assorbimento totale"}, {"T064", "Watt"}, {"T065", "3400"},
        {"T080", "Ventilatori"}, {"T081", "n."}, {"T082", "2"},
        {"T083", "Diametro"}, {"T085", "500"},
        {"T090", "Portata aria"}, {"T093", "Freccia"},
        {"T103", "Velocità di rotazione"}, {"T104", "g/min"}, {"T105", "1350"},
        {"T110", "Alimentazione"}, {"T112", "400V / 3ph / 50Hz"},
        {"T120", "Assorbimento totale"}, {"T121", "A"}, {"T122", "2.3"},
        {"T123", "Potenza totale"}, {"T124", "Watt"}, {"T125", "1200"},
        // Rows of other product types stay empty.
        {"T003", ""}, {"T005", ""}, {"T100", ""}, {"T113", ""}, {"T130", ""}, {"T140", ""}, {"T150", ""},
        // A drawing with its values on it: no dimension lines.
        {"P003", ""}, {"P013", ""},
        {"Q000", "A"}, {"Q001", "1590"}, {"Q010", "F"}, {"Q011", "650"}, {"Q102", "H"}, {"Q103", "700"},
    };
    for (const auto &[label, text] : expected)
        EXPECT_EQ(tx(*frm, label), QString::fromUtf8(text)) << label;
    EXPECT_FALSE(tx(*frm, "T022").isEmpty());
    EXPECT_FALSE(tx(*frm, "T092").isEmpty());
    EXPECT_FALSE(frm->labelVisible(QStringLiteral("Q000")));

    EXPECT_TRUE(gszTecImg.endsWith(QStringLiteral("IMG/TecS/TUC13F2.jpg"))) << gszTecImg.toStdString();
    EXPECT_FALSE(frm->sheet().picture(QStringLiteral("TechImg")).isNull());
    // The routine loaded the model into the caller's record.
    EXPECT_EQ(item.szAtBaOu, QStringLiteral("28 mm"));
    EXPECT_EQ(sink.count(), 0);
}

// Captions and units follow the configured language and unit system.
TEST_F(TechSheetTest, CaptionsAndUnitsFollowLanguageAndUnitSystem)
{
    vCloseConnections();
    setKey("LINGUA", "1");
    setKey("SISTEMA METRICO", "1");
    ASSERT_TRUE(bStartUp());
    const auto frm = sheet(kCondenser, 1);
    EXPECT_EQ(tx(*frm, "T000"), QStringLiteral("Weight"));
    EXPECT_EQ(tx(*frm, "T001"), gaUnits[umMass].szUm.trimmed());
    EXPECT_NE(tx(*frm, "T001"), QStringLiteral("kg"));
    EXPECT_EQ(tx(*frm, "T003"), QStringLiteral("Air flow direction"));
    EXPECT_EQ(tx(*frm, "T104"), QStringLiteral("rpm"));
    EXPECT_EQ(tx(*frm, "T123"), QStringLiteral("Power input"));
    EXPECT_EQ(tx(*frm, "T160"), QStringLiteral("Nominal capacity"));
    // Weight in pounds: the catalogue's kilograms converted.
    StItem metric = item;
    EXPECT_NEAR(tx(*frm, "T002").toDouble(), metric.fl__Peso / 0.45359237, 1.0);
}

// What depends on the product type: the air-flow direction, the motor
// connection, poles, sound, efficiency class, the nominal capacity and the
// caption of the power row.
TEST_F(TechSheetTest, RowsDependOnTheProductTypeAndOrientation)
{
    struct Case
    {
        Model m;
        int16 orient;
        const char *t005;    // air-flow direction
        const char *drawing; // end of the drawing's name
        const char *t102;    // motor connection
        const char *t123;    // caption of the power row
        bool sound, poles, efficiency, nominal, drain, circuits;
    };
    const Case cases[] = {
        {kCondenser, 1, "V", "_TCD01F2V.jpg", "Star", "Potenza assorbita", true, true, true, true, false, false},
        {kCondenser, 2, "H", "_TCD01F2H.jpg", "Star", "Potenza assorbita", true, true, true, true, false, false},
        {kDryCooler, 1, "V", "_TDC05F3V.jpg", "Star", "Potenza totale", true, true, false, false, false, true},
        {kDryCooler, 7, "H", "_TDC05F3H.jpg", "Star", "Potenza totale", true, true, false, false, false, true},
        {kUnitCooler, 1, "", "TUC13F2.jpg", "", "Potenza totale", false, false, false, false, true, false},
        {kBrineCooler, 1, "", "TBC17F2.jpg", "", "Potenza totale", false, false, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.m.cod) + " orientation " + std::to_string(c.orient));
        const auto frm = sheet(c.m, c.orient);
        EXPECT_EQ(tx(*frm, "T005"), QString::fromLatin1(c.t005));
        EXPECT_EQ(tx(*frm, "T003").isEmpty(), *c.t005 == 0);
        EXPECT_TRUE(gszTecImg.endsWith(QString::fromLatin1(c.drawing))) << gszTecImg.toStdString();
        EXPECT_EQ(tx(*frm, "T102"), QString::fromLatin1(c.t102));
        EXPECT_EQ(tx(*frm, "T123"), QString::fromUtf8(c.t123));
        EXPECT_EQ(!tx(*frm, "T132").isEmpty(), c.sound);
        EXPECT_EQ(!tx(*frm, "T115").isEmpty(), c.poles);
        EXPECT_EQ(!tx(*frm, "T152").isEmpty(), c.efficiency);
        EXPECT_EQ(!tx(*frm, "T162").isEmpty(), c.nominal);
        EXPECT_EQ(!tx(*frm, "T045").isEmpty(), c.drain);
        EXPECT_EQ(!tx(*frm, "T095").isEmpty(), c.drain); // air throw: the coolers
        EXPECT_EQ(!tx(*frm, "T142").isEmpty(), c.circuits);
        // Every drawing of the catalogue is in the program folder.
        EXPECT_TRUE(QFileInfo::exists(gszTecImg));
    }

    // A condenser without sound power or efficiency class, with fans in
    // delta and without poles.
    sql(QStringLiteral("UPDATE Hot_Item SET flLivSon=0, szDesGe0='', iDelStar=1, iNumPoli=0 WHERE szCod='CCO 245-2'"));
    const auto frm = sheet(kCondenser);
    EXPECT_EQ(tx(*frm, "T130"), QString());
    EXPECT_EQ(tx(*frm, "T150"), QString());
    EXPECT_EQ(tx(*frm, "T113"), QString());
    EXPECT_EQ(tx(*frm, "T102"), QStringLiteral("Delta"));
    sql(QStringLiteral("UPDATE Hot_Item SET iDelStar=2 WHERE szCod='CCO 245-2'"));
    EXPECT_EQ(tx(*sheet(kCondenser), "T100"), QString());
}

// Water-side connections: the header of the chosen variant, with the number
// of headers in front when there are more than one; the circuits of the
// variant.
TEST_F(TechSheetTest, WaterConnectionsCountTheHeadersOfTheVariant)
{
    // Variant 2 of the brine cooler gets n headers of code 4 (2"), 10 circuits.
    struct Case
    {
        int headers;
        int code;
        const char *connection;
    };
    const Case cases[] = {
        {3, 4, "3 x 2\""}, {2, 4, "2 x 2\""}, {1, 4, "2\""}, {0, 4, "2\""},
        {2, 99, "2 x "}, // a header missing from "TbCol": the prefix alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.headers);
        sql(QStringLiteral("UPDATE ColdItem SET iCollet2=%1, iColleN2=%2, iCircui2=10 WHERE szCod='BCI 250-7'")
                .arg(c.code)
                .arg(c.headers));
        const auto frm = sheet(kBrineCooler, 4, {}, {}, 2);
        EXPECT_EQ(tx(*frm, "T025"), QString::fromUtf8(c.connection));
        EXPECT_EQ(tx(*frm, "T035"), QString::fromUtf8(c.connection));
        EXPECT_EQ(tx(*frm, "T142"), QStringLiteral("10"));
        EXPECT_EQ(item.iCollNdx, 2);
        EXPECT_EQ(item.iCollett, c.code);
    }
    // Another variant index counts the headers of variant 0 and selects no
    // header: the catalogue row names none of its own.
    const auto frm = sheet(kDryCooler, 2, {}, {}, 9);
    EXPECT_EQ(tx(*frm, "T025"), QStringLiteral("2 x "));
    EXPECT_EQ(tx(*sheet(kDryCooler, 2, {}, {}, 0), "T025"), QStringLiteral("2 x 2\""));

    StItem col;
    col.iCollett = 3;
    EXPECT_EQ(szAttacco(col), QStringLiteral("1 1/2\""));
    col.iCollett = 0;
    EXPECT_EQ(szAttacco(col), QString());
}

// The defrost rows follow the suffix of the chosen defrost option, compared
// without regard to case.
TEST_F(TechSheetTest, DefrostRowsFollowTheSuffix)
{
    struct Case
    {
        Model m;
        const char *sfx;
        const char *t060, *t061, *t063, *t064;
        bool value; // T065 written
    };
    const Case cases[] = {
        {kUnitCooler, "ed", "Sbrinamento", "ed", "Assorbimento totale", "Watt", true},
        {kBrineCooler, "ED", "Sbrinamento", "ED", "Assorbimento totale", "Watt", true},
        {kUnitCooler, "WD", "Sbrinamento", "WD", "Assorbimento totale", "l/h", true},
        {kBrineCooler, "wd", "Sbrinamento", "wd", "Sbrinamento", "", true},
        {kUnitCooler, "HG", "Sbrinamento", "HG", "", "", false},
        {kBrineCooler, "", "", "", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.m.cod) + " " + c.sfx);
        const auto frm = sheet(c.m, 4, QStringLiteral("Descrizione"), QString::fromLatin1(c.sfx));
        EXPECT_EQ(tx(*frm, "T060"), QString::fromUtf8(c.t060));
        EXPECT_EQ(tx(*frm, "T061"), QString::fromUtf8(c.t061));
        EXPECT_EQ(tx(*frm, "T062"), *c.sfx ? QStringLiteral("Descrizione") : QString());
        EXPECT_EQ(tx(*frm, "T063"), QString::fromUtf8(c.t063));
        EXPECT_EQ(tx(*frm, "T064"), QString::fromUtf8(c.t064));
        EXPECT_EQ(!tx(*frm, "T065").isEmpty(), c.value);
    }
    // Water defrost shows the water flow, electric defrost the heaters' power.
    EXPECT_EQ(tx(*sheet(kUnitCooler, 4, {}, QStringLiteral("WD")), "T065"), QStringLiteral("670"));
    EXPECT_EQ(tx(*sheet(kUnitCooler, 4, {}, QStringLiteral("ED")), "T065"), QStringLiteral("3400"));
}

// A drawing whose name begins with "_" shows the letters only: the values
// go into two lines under it. Other drawings leave the lines empty.
TEST_F(TechSheetTest, DimensionLinesUnderADrawingOfLettersOnly)
{
    struct Case
    {
        const char *drawing;
        const char *dims; // SET clause of the dimensions
        const char *p003, *p013;
    };
    const Case cases[] = {
        {"_TUC14F2.jpg", "szQuotaA='500', szQuotaB='300'", "A 500  B 300  ", ""},
        {"_TUC14F2.jpg", "szQuotaA='500', szQuotaC=' 320 ', szQuotaG='45'", "A 500  C 320  G 45", ""},
        {"_TUC14F2.jpg", "szQuotaH='10', szQuotaJ='7', szQuotaR='20'", "", "H 10  R 20"},
        {"_Missing.jpg", "szQuotaA='500'", "A 500  ", ""},
        {"TUC14F2.jpg", "szQuotaA='500'", "", ""},
    };
    const QString clear = QStringLiteral("szQuotaA='', szQuotaB='', szQuotaC='', szQuotaD='', szQuotaE='', "
                                         "szQuotaF='', szQuotaG='', szQuotaH='', szQuotaJ='', szQuotaR=''");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.drawing) + " " + c.dims);
        sql(QStringLiteral("UPDATE ColdItem SET %1 WHERE szCod='UIM 250-4.5'").arg(clear));
        sql(QStringLiteral("UPDATE ColdItem SET szImgFrT='%1', %2 WHERE szCod='UIM 250-4.5'")
                .arg(QString::fromLatin1(c.drawing), QString::fromLatin1(c.dims)));
        const auto frm = sheet(kUnitCooler);
        EXPECT_EQ(tx(*frm, "P003"), QString::fromLatin1(c.p003));
        EXPECT_EQ(tx(*frm, "P013"), QString::fromLatin1(c.p013));
    }
    // The missing drawing gave way to the default drawing.
    sql(QStringLiteral("UPDATE ColdItem SET szImgFrT='_Missing.jpg' WHERE szCod='UIM 250-4.5'"));
    const auto frm = sheet(kUnitCooler);
    EXPECT_EQ(gszTecImg, szImgTecDef(ptAeroe));
    EXPECT_FALSE(frm->sheet().picture(QStringLiteral("TechImg")).isNull());
    // So does a model without a drawing.
    sql(QStringLiteral("UPDATE ColdItem SET szImgFrT='' WHERE szCod='UIM 250-4.5'"));
    gszTecImg.clear();
    sheet(kUnitCooler);
    EXPECT_EQ(gszTecImg, szImgTecDef(ptAeroe));

    // The sample condensers and dry coolers share drawings of letters only.
    const auto dry = sheet(kDryCooler);
    EXPECT_EQ(tx(*dry, "P003"), QStringLiteral("A 2250  B 606  C 760  D 2050  E 506  F 640  "));
    EXPECT_EQ(tx(*dry, "P013"), QString());
}

// The hidden dimension grid: a letter with a dimension shows it; a letter
// without one keeps what its labels held, except T, which is cleared.
TEST_F(TechSheetTest, DimensionGridClearsTAndKeepsOtherEmptyLetters)
{
    sql(QStringLiteral("UPDATE ColdItem SET szQuotaA=' 1590 ', szQuotaZ='12 ', szQuotaS='', szQuotaT='' "
                       "WHERE szCod='UIM 250-4.5'"));
    PrtForm frm(PrtKind::AeroE);
    vPrtFormReset(frm);
    for (const char *label : {"Q208", "Q209", "Q210", "Q211"})
        frm.setCaption(QString::fromLatin1(label), QStringLiteral("x"));
    StItem it;
    it.iFami = kUnitCooler.fam;
    it.iGamm = kUnitCooler.gam;
    it.szCod = QString::fromLatin1(kUnitCooler.cod);
    vFillTechSheet(frm, it, ptAeroe, 4, {}, {}, 6);
    EXPECT_EQ(frm.caption(QStringLiteral("Q001")), QStringLiteral("1590"));
    EXPECT_EQ(frm.caption(QStringLiteral("Q304")), QStringLiteral("Z"));
    EXPECT_EQ(frm.caption(QStringLiteral("Q208")), QStringLiteral("x"));
    EXPECT_EQ(frm.caption(QStringLiteral("Q209")), QStringLiteral("x"));
    EXPECT_EQ(frm.caption(QStringLiteral("Q210")), QString());
    EXPECT_EQ(frm.caption(QStringLiteral("Q211")), QString());
}

// A model the catalogue does not hold: no rows, no drawing, the drawing of
// the last sheet remembered; the dimension grid shows what the caller's
// record holds.
TEST_F(TechSheetTest, AModelNotFoundLeavesTheSheetEmpty)
{
    gszTecImg = QStringLiteral("earlier.jpg");
    PrtForm frm(PrtKind::Brine);
    vPrtFormReset(frm);
    StItem it;
    it.iFami = 8;
    it.iGamm = 17;
    it.szCod = QStringLiteral("BCI 999-7");
    it.szQuotaB = QStringLiteral("300");
    it.szImgH2T = QStringLiteral("_TBC18F2.jpg");
    vFillTechSheet(frm, it, ptBrine, 4, QStringLiteral("Sbrinamento elettrico"), QStringLiteral("ED"), 1);
    for (const PrtLabelSpec &l : frm.sheet().layout().labels) {
        if (l.name.startsWith(u'T') || l.name.startsWith(u'P')) {
            EXPECT_TRUE(frm.caption(l.name).isEmpty()) << l.name.toStdString();
        }
    }
    EXPECT_TRUE(frm.sheet().picture(QStringLiteral("TechImg")).isNull());
    EXPECT_EQ(gszTecImg, QStringLiteral("earlier.jpg"));
    EXPECT_EQ(frm.caption(QStringLiteral("Q002")), QStringLiteral("B"));
    EXPECT_EQ(frm.caption(QStringLiteral("Q003")), QStringLiteral("300"));
    EXPECT_EQ(sink.count(), 0);
}

// The helpers of the selection windows.
TEST_F(TechSheetTest, PowerSupplyCircuitSuffixAndFanSpeed)
{
    struct Alim { int16 std; const char *des; };
    for (const Alim &a : {Alim{8, "460V / 3ph / 60Hz"}, Alim{1, "400V / 3ph / 50Hz"}, Alim{2, "230V / 1ph / 50Hz"},
                          Alim{6, "230V / 1ph / 60Hz"}, Alim{0, ""}, Alim{-4, ""}, Alim{16, ""}}) {
        StItem it;
        it.iStdAlim = a.std;
        EXPECT_EQ(szOptAlim(it), QString::fromUtf8(a.des)) << a.std;
    }
    StItem it;
    it.iCircuit = 12;
    EXPECT_EQ(szSfxW(it), QStringLiteral(" W12"));
    it.iCircuit = 4;
    EXPECT_EQ(szSfxW(it), QStringLiteral(" W4"));

    QWidget window;
    ComboBox &speed = *new ComboBox(&window);
    speed.addItemText(QString::fromUtf8(kszLowSpeed));
    speed.addItemText(QString::fromUtf8(kszHighSpeed));
    speed.setListIndex(1);
    EXPECT_EQ(iVelVent(speed), 1);
    speed.setListIndex(0);
    EXPECT_EQ(iVelVent(speed), 2);
    speed.setListIndex(1);
    speed.hide();
    EXPECT_EQ(iVelVent(speed), 3);
}

// The catalogue's defrost and power-supply options, in either language,
// fit the labels that show them: the sheet cuts a text to its label's box.
TEST_F(TechSheetTest, EveryOptionTextFitsItsLabel)
{
    // Widths in twips: the surface's font at one unit per twip.
    const PainterSurface twips(nullptr, 1.0, QSize());
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        vCloseConnections();
        setKey("LINGUA", lang);
        ASSERT_TRUE(bStartUp());
        CRecordset rs;
        ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT iOpzT, szDes, szSfx FROM TbOpz "
                                                                   "WHERE iOpzT IN (3, 5)"), rs));
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool defrost = szVar(rs.Value(QStringLiteral("iOpzT"))) == QLatin1String("5");
            const std::pair<const char *, QString> shown[] = {
                {defrost ? "T062" : "T112", szTranslate(szVar(rs.Value(QStringLiteral("szDes"))))},
                {defrost ? "T061" : "T111", defrost ? szVar(rs.Value(QStringLiteral("szSfx"))) : QString()},
            };
            for (PrtKind kind : {PrtKind::AeroE, PrtKind::Brine}) {
                const PrtLayout &layout = prtLayout(kind);
                for (const auto &[name, text] : shown) {
                    if (text.isEmpty())
                        continue;
                    const int i = layout.labelIndex(QString::fromLatin1(name));
                    ASSERT_GE(i, 0) << name;
                    const PrtLabelSpec &label = layout.labels[std::size_t(i)];
                    EXPECT_LE(QFontMetrics(twips.qFont(label.font)).horizontalAdvance(text), label.rect.width())
                        << layout.name.toStdString() << " " << name << " \"" << text.toStdString() << '"';
                }
            }
        }
    }
}

// Filled sheets as the user sees them, in Italian and English: the page of
// a unit cooler with its own drawing and of a dry cooler with a drawing of
// letters and the dimension lines under it.
TEST_F(TechSheetTest, FilledSheetsRenderInBothLanguages)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        vCloseConnections();
        setKey("LINGUA", lang);
        ASSERT_TRUE(bStartUp());
        const QString suffix = QString::fromLatin1(*lang == '0' ? "it" : "en");
        const auto aero = sheet(kUnitCooler, 4, szTranslate(QStringLiteral("Sbrinamento elettrico")),
                                QStringLiteral("ED"));
        const auto dry = sheet(kDryCooler, 1, {}, {}, 1);
        EXPECT_FALSE(tx(*dry, "P003").isEmpty());
        for (PrtForm *frm : {aero.get(), dry.get()}) {
            frm->show();
            EXPECT_TRUE(bSaveShot(frm->fraTop, QStringLiteral("techsheet_%1_%2").arg(frm->objectName(), suffix)));
        }
    }
}
