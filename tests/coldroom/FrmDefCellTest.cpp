// The room definition window driven as a user drives it.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"
#include "CaptionCheck.h"
#include "support/LayoutCheck.h"
#include "support/UserInput.h"

#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "coldroom/FrmDefCell.h"
#include "coldroom/FrmSelIso.h"
#include "coldroom/Openers.h"
#include "coldroom/LoadModel.h"
#include "foundation/Units.h"
#include "platform/DataGrid.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace coldroom;

namespace {

using F = FrmDefCell;

QStringList surfaceTexts(const FrmDefCell &frm, int column)
{
    QStringList t;
    for (int i = 0; i < kSurfaceCount; ++i)
        t << frm.Txt(column + i)->text();
    return t;
}

} // namespace

// As it opens: a new room (the record reset), the categories with the first
// one's products, the application names, the default options and units;
// the reload button only after a finished calculation, "Libero" only with
// its feature bit.
TEST_F(ColdRoomTest, RoomWindowOpensOnANewRoom)
{
    start();
    gstCell.flWidth = 7;
    gstCell.iCalculated = -1;
    gstCellLast.iReloaded = -1;
    {
        FrmDefCell frm;
        EXPECT_EQ(frm.caption(), "Definizione della cella frigo");
        EXPECT_EQ(gstCell.flWidth, 0);
        EXPECT_EQ(gstCell.iCalculated, 0);
        EXPECT_EQ(gstCellLast.iReloaded, 0);
        EXPECT_TRUE(frm.Cmd(F::cmdReload)->isHidden());
        EXPECT_EQ(frm.Cmb(F::cmbCat)->listCount(), goCat().count());
        EXPECT_EQ(frm.Cmb(F::cmbCat)->listIndex(), 0);
        EXPECT_EQ(frm.Cmb(F::cmbCat)->list(0), "  1 - Carne");
        EXPECT_GT(frm.TG->array()->rowCount(), 0);
        EXPECT_EQ(frm.TG->currentRow(), 0);
        for (int a = apFresh; a <= apFree; ++a)
            EXPECT_EQ(frm.Opt(F::opAppl + a)->text(), gaAppl[std::size_t(a)].szDes);
        EXPECT_EQ(frm.Opt(F::opAppl + apFree)->text(), "Libero");
        EXPECT_FALSE(frm.Opt(F::opAppl + apFree)->isHidden());
        EXPECT_TRUE(frm.Opt(F::opInterna)->isChecked());
        EXPECT_TRUE(frm.Opt(F::opMedio)->isChecked());
        EXPECT_TRUE(frm.Opt(F::opAppl + apFresh)->isChecked());
        EXPECT_EQ(frm.Lbl(60)->text(), "[m]");
        EXPECT_EQ(frm.Lbl(63)->text(), QString::fromUtf8("[°C]"));
        EXPECT_EQ(frm.Lbl(64)->text(), "[%]");
        EXPECT_EQ(frm.Lbl(131)->text(), QString::fromUtf8("[Watt/m°C]"));
        EXPECT_EQ(frm.Lbl(121)->text(), "[mm]");
        EXPECT_FALSE(frm.Txt(F::txIsoDes)->isEnabled());
        EXPECT_TRUE(frm.Img(0)->hasPicture());
        EXPECT_EQ((aszLayoutFaults(frm) + aszCaptionsCut(frm)).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(aszCaptionsNotInDictionary(frm, QStringList{}), QStringList());
    }
    gstCellLast.iCalculated = -1;
    const std::int16_t mask = giFeatMask;
    giFeatMask = 2;
    {
        FrmDefCell frm;
        EXPECT_FALSE(frm.Cmd(F::cmdReload)->isHidden());
        EXPECT_TRUE(frm.Opt(F::opAppl + apFree)->isHidden());
    }
    giFeatMask = mask;
}

// Wall A's material goes to every surface still without one, another
// surface's only to that surface; each takes the default thickness, a
// thickness typed before included.
TEST_F(ColdRoomTest, InsulationOfWallAFillsTheEmptySurfaces)
{
    start();
    FrmDefCell frm;
    chooseIso(frm, sfFloor, kIsoXps);
    EXPECT_EQ(surfaceTexts(frm, F::txIsoDes),
              QStringList({"", "", "", "", "Polistirene estruso (XPS)", ""}));
    EXPECT_EQ(frm.Txt(F::txIsoCond + sfFloor)->text(), ".034");
    EXPECT_EQ(frm.Txt(F::txIsoThick + sfFloor)->text(), "100");

    chooseIso(frm, sfWallA, kIsoPur);
    const QString pur = QStringLiteral("Poliuretano espanso (PUR)");
    EXPECT_EQ(surfaceTexts(frm, F::txIsoDes), QStringList({pur, pur, pur, pur, "Polistirene estruso (XPS)", pur}));
    EXPECT_EQ(surfaceTexts(frm, F::txIsoCond), QStringList({".022", ".022", ".022", ".022", ".034", ".022"}));
    EXPECT_EQ(surfaceTexts(frm, F::txIsoThick), QStringList({"100", "100", "100", "100", "100", "100"}));

    typeInto(frm.Txt(F::txIsoThick + sfWallB), QStringLiteral("80"));
    chooseIso(frm, sfWallB, kIsoPir);
    EXPECT_EQ(frm.Txt(F::txIsoDes + sfWallB)->text(), "Poliisocianurato (PIR)");
    EXPECT_EQ(frm.Txt(F::txIsoThick + sfWallB)->text(), "100");
    EXPECT_EQ(frm.Txt(F::txIsoDes + sfWallC)->text(), pur);

    // Leaving the chooser with "&Uscita" changes nothing.
    onNextModal([](QDialog &d) { dynamic_cast<FrmSelIso &>(d).Cmd(cmdExit)->click(); });
    frm.Cmd(sfCeiling)->click();
    EXPECT_EQ(giLastCmd, cmdExit);
    EXPECT_EQ(frm.Txt(F::txIsoDes + sfCeiling)->text(), pur);
}

// Leaving the outside temperature copies it, as the field shows it once
// left, into the surfaces whose outside temperature is still empty.
TEST_F(ColdRoomTest, OutsideTemperatureGoesToEmptySurfaces)
{
    start();
    FrmDefCell frm;
    frm.show();
    typeInto(frm.Txt(F::txTOut + sfFloor), QStringLiteral("15"));
    focusTo(frm.Txt(F::txTExt));
    if (QApplication::focusWidget() != frm.Txt(F::txTExt))
        GTEST_SKIP() << "no keyboard focus on this display";
    typeInto(frm.Txt(F::txTExt), QStringLiteral("32"));
    focusTo(frm.Txt(F::txUrExt));
    EXPECT_EQ(surfaceTexts(frm, F::txTOut), QStringList({"32.0", "32.0", "32.0", "32.0", "15", "32.0"}));
    // Only the empty ones, also the next time.
    typeInto(frm.Txt(F::txTOut + sfWallA), QString());
    focusTo(frm.Txt(F::txTExt));
    typeInto(frm.Txt(F::txTExt), QStringLiteral("25"));
    focusTo(frm.Txt(F::txLength));
    EXPECT_EQ(surfaceTexts(frm, F::txTOut), QStringList({"25.0", "32.0", "32.0", "32.0", "15", "32.0"}));
    // The focus selects a field's whole text.
    focusTo(frm.Txt(F::txTExt));
    EXPECT_EQ(frm.Txt(F::txTExt)->selectedText(), "25.0");
    frm.close();
}

// "&Ok" pressed by its access key with the focus still in the outside
// temperature confirms the room as leaving the field first would: the
// empty surfaces take that temperature (86 F is 30 degC).
TEST_F(ColdRoomTest, OkByItsAccessKeyFromTheOutsideTemperatureFillsTheSurfaces)
{
    for (bool imperial : {false, true}) {
        SCOPED_TRACE(imperial ? "English, imperial" : "Italian, metric");
        startIn(imperial);
        FrmDefCell frm;
        vShowActive(&frm);
        typeInto(frm.Txt(F::txLength), QStringLiteral("16"));
        typeInto(frm.Txt(F::txWidth), QStringLiteral("13"));
        typeInto(frm.Txt(F::txHeight), QStringLiteral("10"));
        typeInto(frm.Txt(F::txUrExt), QStringLiteral("50"));
        chooseIso(frm, sfWallA, kIsoPur);
        chooseProduct(frm, kCatFruit, kRowApples);
        vShowActive(&frm);
        vType(frm.Txt(F::txTExt), QString::fromLatin1(imperial ? "86" : "30"));
        ASSERT_EQ(QApplication::focusWidget(), frm.Txt(F::txTExt));
        sink.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&frm] { return !frm.isVisible(); }, 1000));
        EXPECT_EQ(sink.texts(), QStringList());
        EXPECT_EQ(frm.result(), QDialog::Accepted);
        for (int i = 0; i < kSurfaceCount; ++i)
            EXPECT_NEAR(gstCell.aflTOut[std::size_t(i)], 30.0, 1e-9) << i;
        frm.close();
    }
}

// A room filled in and confirmed: the record holds it in metric units, the
// product is current, the window closes with "&Ok".
TEST_F(ColdRoomTest, ConfirmedRoomFillsTheRecords)
{
    start();
    FrmDefCell frm;
    fillRoom(frm);
    frm.Opt(F::opEsterna)->setChecked(true);
    frm.Opt(F::opIntenso)->setChecked(true);
    chooseIso(frm, sfFloor, kIsoXps);
    typeInto(frm.Txt(F::txTOut + sfFloor), QStringLiteral("12.5"));
    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    EXPECT_EQ(gstCell.flLength, 5);
    EXPECT_EQ(gstCell.flWidth, 4);
    EXPECT_EQ(gstCell.flHeight, 3);
    EXPECT_EQ(gstCell.flTExt, 30);
    EXPECT_EQ(gstCell.flUrExt, 50);
    // The fields are written back in their display format.
    EXPECT_EQ(frm.Txt(F::txLength)->text(), "5.000");
    EXPECT_EQ(frm.Txt(F::txTExt)->text(), "30.0");
    EXPECT_EQ(gstCell.iExtern, 1);
    EXPECT_EQ(gstCell.iTraffic, 2);
    EXPECT_EQ(gstCell.iAppl, apFresh);
    EXPECT_EQ(gstCell.aszIsoDes[sfWallA], "Poliuretano espanso (PUR)");
    EXPECT_DOUBLE_EQ(gstCell.aflIsoCond[sfWallA], 0.022);
    EXPECT_DOUBLE_EQ(gstCell.aflIsoCond[sfFloor], 0.034);
    EXPECT_EQ(gstCell.aflIsoThick[sfCeiling], 100);
    EXPECT_EQ(gstCell.aflTOut[sfFloor], 12.5);
    EXPECT_EQ(gstCell.aflTOut[sfCeiling], 30);
    EXPECT_EQ(gstCell.iCatIdx, kCatFruit);
    EXPECT_EQ(gstCell.lProBook, kRowApples);
    EXPECT_EQ(gstCell.szCatDes, "5 - Frutta");
    EXPECT_EQ(gstPro.szDesTra, "Mele");
    EXPECT_EQ(gstPro.iFlag0, 1);
    EXPECT_EQ(goPro().szGetDesPro(), "Mele");
    EXPECT_EQ(gstCell.iCalculated, 0);
}

// Every check of "&Ok" in its order, each reported once and fixed in turn
// as a user would: the product first, then the fields (width, length,
// height, outside air), then surface by surface its material,
// conductivity, thickness and outside temperature.
TEST_F(ColdRoomTest, OkChecksInTheirOrder)
{
    start();
    FrmDefCell frm;
    chooseProduct(frm, kCatFruit, kRowApples);
    frm.Opt(F::opAppl + apFreezing)->setChecked(true);
    typeInto(frm.Txt(F::txLength), QStringLiteral("0"));
    typeInto(frm.Txt(F::txTExt), QStringLiteral("75"));
    typeInto(frm.Txt(F::txUrExt), QStringLiteral("-5"));

    struct Step { const char *message; std::function<void()> fix; };
    const Step steps[] = {
        {"Applicazione non compatibile con il prodotto selezionato",
         [&] { frm.Opt(F::opAppl + apFresh)->setChecked(true); }},
        // An empty field is missing: it never reads as 0.
        {"Campo obbligatorio: Larghezza", [&] { typeInto(frm.Txt(F::txWidth), QStringLiteral("0")); }},
        {"0 < Larghezza", [&] { typeInto(frm.Txt(F::txWidth), QStringLiteral("4")); }},
        {"0 < Lunghezza", [&] { typeInto(frm.Txt(F::txLength), QStringLiteral("5")); }},
        {"Campo obbligatorio: Altezza", [&] { typeInto(frm.Txt(F::txHeight), QStringLiteral("3")); }},
        {"-40 <= Temperatura aria esterna <= 60", [&] { typeInto(frm.Txt(F::txTExt), QStringLiteral("60")); }},
        {"0 <= Umidita' aria esterna <= 100", [&] { typeInto(frm.Txt(F::txUrExt), QStringLiteral("0")); }},
        {"E' necessario definire un isolante",
         [&] {
             chooseIso(frm, sfWallA, kIsoPur);
             for (int i = sfWallB; i < kSurfaceCount; ++i)
                 typeInto(frm.Txt(F::txTOut + i), QStringLiteral("30"));
             typeInto(frm.Txt(F::txTOut + sfWallA), QStringLiteral("-40.1"));
             typeInto(frm.Txt(F::txIsoCond + sfWallB), QStringLiteral("0"));
         }},
        // Wall A comes before wall B.
        {"-40 <= Temperatura dell'aria Esterna Pareti <= 60",
         [&] { typeInto(frm.Txt(F::txTOut + sfWallA), QStringLiteral("-40")); }},
        {"Conduttività dell'isolante NON valida",
         [&] {
             typeInto(frm.Txt(F::txIsoCond + sfWallB), QStringLiteral(".04"));
             typeInto(frm.Txt(F::txIsoThick + sfFloor), QString());
         }},
        // A surface's value is named by its surface and its column.
        {"Campo obbligatorio: Pavimento, Spessore",
         [&] { typeInto(frm.Txt(F::txIsoThick + sfFloor), QStringLiteral("0")); }},
        {"Spessore isolante > 0", [&] {
             typeInto(frm.Txt(F::txIsoThick + sfFloor), QStringLiteral("120"));
             typeInto(frm.Txt(F::txTOut + sfCeiling), QStringLiteral("60.1"));
         }},
        {"-40 <= Temperatura dell'aria Esterna Pareti <= 60",
         [&] { typeInto(frm.Txt(F::txTOut + sfCeiling), QStringLiteral("60")); }},
    };
    for (const Step &s : steps) {
        sink.clear();
        giLastCmd = 0;
        frm.Cmd(cmdOk)->click();
        EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(s.message)));
        EXPECT_NE(frm.result(), QDialog::Accepted) << s.message;
        s.fix();
    }
    sink.clear();
    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(gstCell.flTExt, 60);
    EXPECT_EQ(gstCell.flUrExt, 0);
    EXPECT_DOUBLE_EQ(gstCell.aflTOut[sfWallA], -40);
    EXPECT_DOUBLE_EQ(gstCell.aflTOut[sfCeiling], 60);
    EXPECT_EQ(gstCell.aflIsoThick[sfFloor], 120);
}

// A refused field is emptied; a refused surface value is not. The outside
// air takes -40 and 60 themselves, and so does a surface, which takes the
// room's outside air when it is left empty.
TEST_F(ColdRoomTest, RefusedFieldsAndBounds)
{
    start();
    struct Case { int field; const char *typed; const char *message; bool emptied; };
    const Case cases[] = {
        {F::txLength, "0", "0 < Lunghezza", true},
        {F::txHeight, "0", "0 < Altezza", true},
        // An emptied field is missing, never 0; a surface keeps its text.
        {F::txHeight, "", "Campo obbligatorio: Altezza", true},
        {F::txTExt, "", "Campo obbligatorio: Temperatura aria esterna", true},
        {F::txTOut + sfWallD, "", "Campo obbligatorio: Parete D, Temp. est.", true},
        {F::txIsoThick + sfCeiling, "", "Campo obbligatorio: Soffitto, Spessore", true},
        {F::txTExt, "-41", "-40 <= Temperatura aria esterna <= 60", true},
        {F::txTExt, "60.1", "-40 <= Temperatura aria esterna <= 60", true},
        {F::txTExt, "-40", nullptr, false},
        {F::txTExt, "60", nullptr, false},
        {F::txUrExt, "-1", "0 <= Umidita' aria esterna <= 100", true},
        {F::txUrExt, "99", nullptr, false},
        {F::txTOut + sfWallD, "60.1", "-40 <= Temperatura dell'aria Esterna Pareti <= 60", false},
        {F::txTOut + sfWallD, "-40.1", "-40 <= Temperatura dell'aria Esterna Pareti <= 60", false},
        {F::txTOut + sfWallD, "60", nullptr, false},
        {F::txTOut + sfWallD, "-40", nullptr, false},
        {F::txIsoCond + sfFloor, "0", "Conduttività dell'isolante NON valida", false},
        {F::txIsoThick + sfCeiling, "0", "Spessore isolante > 0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        FrmDefCell frm;
        fillRoom(frm);
        typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
        sink.clear();
        frm.Cmd(cmdOk)->click();
        if (!c.message) {
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(frm.result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
        EXPECT_EQ(frm.Txt(c.field)->text().isEmpty(), c.emptied);
        EXPECT_NE(frm.result(), QDialog::Accepted);
    }
}

// In English with imperial units the outside air of the room and of each
// surface lies in -40..60 degC, -40..140 F, both bounds included; a length
// of 0 is 0 ft; the humidity is the same in both systems.
TEST_F(ColdRoomTest, RefusedBoundsInEnglishAndImperialUnits)
{
    start(1, 1);
    struct Case { int field; const char *typed; const char *message; };
    const char *air = "-40 °F <= Outside air temperature <= 140 °F";
    const char *walls = "-40 °F <= Outside air temperature of the walls <= 140 °F";
    const Case cases[] = {
        {F::txLength, "0", "0 < Length"},
        {F::txTExt, "-40.1", air}, {F::txTExt, "140.1", air},
        {F::txTExt, "-40", nullptr}, {F::txTExt, "140", nullptr},
        {F::txUrExt, "101", "0 <= Outside air humidity <= 100"}, {F::txUrExt, "100", nullptr},
        {F::txTOut + sfWallD, "-40.1", walls}, {F::txTOut + sfWallD, "140.1", walls},
        {F::txTOut + sfWallD, "-40", nullptr}, {F::txTOut + sfWallD, "140", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        FrmDefCell frm;
        fillRoom(frm);
        typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
        sink.clear();
        frm.Cmd(cmdOk)->click();
        EXPECT_EQ(sink.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(frm.result() == QDialog::Accepted, c.message == nullptr);
    }
}

// "Congelamento" takes only a product that may be frozen; other
// applications take any.
TEST_F(ColdRoomTest, FreezingNeedsAFreezableProduct)
{
    start();
    struct Case { int appl; int category; int row; bool accepted; };
    const Case cases[] = {
        {apFreezing, kCatFruit, kRowApples, false},
        {apFreezing, kCatMeat, 0, true},
        {apBlast, kCatFruit, kRowApples, true},
        {apFrozen, kCatFruit, kRowApples, true},
    };
    for (const Case &c : cases) {
        FrmDefCell frm;
        fillRoom(frm);
        chooseProduct(frm, c.category, c.row);
        frm.Opt(F::opAppl + c.appl)->setChecked(true);
        sink.clear();
        frm.Cmd(cmdOk)->click();
        EXPECT_EQ(frm.result() == QDialog::Accepted, c.accepted) << c.appl;
        if (c.accepted) {
            EXPECT_EQ(gstCell.iAppl, c.appl);
        }
    }
}

// "Ca&rico ultimo calcolo" brings back the last calculation: fields,
// options, surfaces, category and product; the next window learns of it
// from gstCellLast.iReloaded. "&Ok" then confirms the same room.
TEST_F(ColdRoomTest, ReloadOfTheLastCalculation)
{
    start();
    {
        FrmDefCell frm;
        fillRoom(frm);
        frm.Opt(F::opEsterna)->setChecked(true);
        frm.Opt(F::opScarso)->setChecked(true);
        frm.Opt(F::opAppl + apFree)->setChecked(true);
        chooseIso(frm, sfCeiling, kIsoXps);
        typeInto(frm.Txt(F::txIsoThick + sfCeiling), QStringLiteral("150"));
        typeInto(frm.Txt(F::txTOut + sfFloor), QStringLiteral("10"));
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
    }
    // What the storage window does when its calculation finishes.
    gstCell.flQHourly = 2500;
    gstCell.aflQSurf[sfWallA] = 80;
    gstCell.iCalculated = -1;
    vCopyCell(gstCell, gstCellLast);
    const StCell last = gstCellLast;

    FrmDefCell frm;
    ASSERT_FALSE(frm.Cmd(F::cmdReload)->isHidden());
    EXPECT_EQ(gstCell.iCalculated, 0);
    frm.Cmd(F::cmdReload)->click();
    EXPECT_EQ(gstCellLast.iReloaded, -1);
    EXPECT_EQ(gstCell.iCalculated, -1);
    EXPECT_EQ(gstCell.flQHourly, 2500);
    EXPECT_EQ(gstCell.aflQSurf[sfWallA], 0);
    EXPECT_EQ(frm.Txt(F::txLength)->text(), "5.000");
    EXPECT_EQ(frm.Txt(F::txWidth)->text(), "4.000");
    EXPECT_EQ(frm.Txt(F::txHeight)->text(), "3.000");
    EXPECT_EQ(frm.Txt(F::txTExt)->text(), "30.0");
    EXPECT_EQ(frm.Txt(F::txUrExt)->text(), "50");
    EXPECT_TRUE(frm.Opt(F::opEsterna)->isChecked());
    EXPECT_TRUE(frm.Opt(F::opScarso)->isChecked());
    EXPECT_TRUE(frm.Opt(F::opAppl + apFree)->isChecked());
    EXPECT_EQ(frm.Txt(F::txIsoDes + sfCeiling)->text(), "Polistirene estruso (XPS)");
    EXPECT_EQ(frm.Txt(F::txIsoCond + sfCeiling)->text(), ".034");
    EXPECT_EQ(frm.Txt(F::txIsoThick + sfCeiling)->text(), "150");
    EXPECT_EQ(frm.Txt(F::txTOut + sfFloor)->text(), "10.0");
    EXPECT_EQ(frm.Cmb(F::cmbCat)->listIndex(), kCatFruit);
    EXPECT_EQ(frm.TG->currentRow(), kRowApples);

    frm.Cmd(cmdOk)->click();
    ASSERT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(gstCell.flLength, last.flLength);
    EXPECT_EQ(gstCell.iExtern, 1);
    EXPECT_EQ(gstCell.iTraffic, 0);
    EXPECT_EQ(gstCell.iAppl, apFree);
    EXPECT_EQ(gstCell.aflIsoThick, last.aflIsoThick);
    EXPECT_EQ(gstCell.aflIsoCond, last.aflIsoCond);
    EXPECT_EQ(gstCell.aflTOut, last.aflTOut);
    EXPECT_EQ(gstCell.szCatDes, last.szCatDes);
    EXPECT_EQ(gstPro.szDesTra, "Mele");
}

// In the imperial system lengths are typed in feet, thicknesses in inches
// and temperatures in degrees F; the record holds them in metres,
// millimetres and degrees C, and the bounds of the messages are in
// degrees F. The chooser's conductivity and the default thickness, shown
// rounded in inch-pound units, are the metric values themselves.
TEST_F(ColdRoomTest, ImperialUnits)
{
    start(0, 1);
    FrmDefCell frm;
    EXPECT_EQ(frm.Lbl(60)->text(), "[ft]");
    EXPECT_EQ(frm.Lbl(121)->text(), "[in]");
    typeInto(frm.Txt(F::txLength), QStringLiteral("16.404"));
    typeInto(frm.Txt(F::txWidth), QStringLiteral("13.123"));
    typeInto(frm.Txt(F::txHeight), QStringLiteral("9.843"));
    typeInto(frm.Txt(F::txTExt), QStringLiteral("141"));
    typeInto(frm.Txt(F::txUrExt), QStringLiteral("50"));
    chooseIso(frm, sfWallA, kIsoPur);
    EXPECT_EQ(frm.Txt(F::txIsoThick + sfWallA)->text(), "3.937");
    EXPECT_EQ(frm.Txt(F::txIsoCond + sfWallA)->text(), ".0127");
    for (int i = 0; i < kSurfaceCount; ++i)
        typeInto(frm.Txt(F::txTOut + i), QStringLiteral("86"));
    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList("-40 °F <= Temperatura aria esterna <= 140 °F"));
    typeInto(frm.Txt(F::txTExt), QStringLiteral("86"));
    sink.clear();
    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_NEAR(gstCell.flLength, 5.0, 1e-3);
    EXPECT_NEAR(gstCell.flWidth, 4.0, 1e-3);
    EXPECT_NEAR(gstCell.flHeight, 3.0, 1e-3);
    EXPECT_NEAR(gstCell.flTExt, 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(gstCell.aflIsoThick[sfWallA], 100);
    EXPECT_NEAR(gstCell.aflTOut[sfFloor], 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(gstCell.aflIsoCond[sfWallA], 0.022);
    EXPECT_DOUBLE_EQ(gstCell.aflIsoCond[sfCeiling], 0.022);
    EXPECT_EQ(frm.Txt(F::txLength)->text(), "16.404");
}

// "Nuovo prodotto": the editor adds a product to the current category and
// the product list shows it.
TEST_F(ColdRoomTest, NewProductJoinsTheList)
{
    start();
    FrmDefCell frm;
    chooseProduct(frm, kCatFruit, 0);
    const int before = frm.TG->array()->rowCount();
    onNextModal([](QDialog &d) {
        auto &pro = dynamic_cast<Form &>(d);
        typeInto(pro.Txt(0), QStringLiteral("melograno"));
        typeInto(pro.Txt(1), QStringLiteral("-1.6"));
        typeInto(pro.Txt(3), QStringLiteral("3.7"));
        typeInto(pro.Txt(4), QStringLiteral("1.9"));
        pro.Cmd(cmdOk)->click();
    });
    frm.Cmd(F::cmdNewPro)->click();
    EXPECT_EQ(giLastCmd, cmdOk);
    ASSERT_EQ(frm.TG->array()->rowCount(), before + 1);
    QStringList shown;
    for (int r = 0; r < frm.TG->array()->rowCount(); ++r)
        shown << frm.TG->cellText(r, 0);
    EXPECT_TRUE(shown.contains("MELOGRANO")) << shown.join(", ").toStdString();
}

// A material made with "&Nuovo" in the chooser and a product made with
// "Nuovo prodotto" are the ones the room then uses: each list stands on its
// new entry, and "&Ok" of the chooser and of the room take them, however
// many rows stand before them.
TEST_F(ColdRoomTest, NewMaterialAndProductAreTheOnesTheRoomUses)
{
    start();
    FrmDefCell frm;
    fillRoom(frm);
    chooseProduct(frm, kCatFruit, 0);
    const int isoRows = goIso().count();
    ModalScript script({
        {QStringLiteral("FrmSelIso"),
         [](QDialog &d) {
             auto &sel = dynamic_cast<FrmSelIso &>(d);
             sel.Cmd(cmdNew)->click();
             sel.Cmd(cmdOk)->click();
         }},
        {QStringLiteral("FrmDefIso"),
         [](QDialog &d) {
             auto &iso = dynamic_cast<Form &>(d);
             typeInto(iso.Txt(0), QStringLiteral("Sughero nero"));
             typeInto(iso.Txt(1), QStringLiteral(".04"));
             iso.Cmd(cmdOk)->click();
         }},
        {QStringLiteral("FrmDefPro"),
         [](QDialog &d) {
             auto &pro = dynamic_cast<Form &>(d);
             typeInto(pro.Txt(0), QStringLiteral("melograno"));
             typeInto(pro.Txt(1), QStringLiteral("-1.6"));
             typeInto(pro.Txt(3), QStringLiteral("3.7"));
             typeInto(pro.Txt(4), QStringLiteral("1.9"));
             pro.Cmd(cmdOk)->click();
         }},
    });
    frm.Cmd(sfCeiling)->click();
    EXPECT_EQ(surfaceTexts(frm, F::txIsoDes)[sfCeiling], "Sughero nero");
    EXPECT_EQ(frm.Txt(F::txIsoCond + sfCeiling)->text(), szFmtUnit(0.04, umConduct));
    ASSERT_EQ(goIso().count(), isoRows + 1);

    frm.Cmd(F::cmdNewPro)->click();
    const int newRow = frm.TG->array()->rowCount() - 1;
    ASSERT_GT(newRow, 0);
    EXPECT_EQ(frm.TG->currentRow(), newRow);
    EXPECT_EQ(frm.TG->cellText(newRow, 0), "MELOGRANO");
    EXPECT_EQ(script.answered(), (QStringList{"FrmSelIso", "FrmDefIso", "FrmDefPro"}));

    frm.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList());
    ASSERT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(gstPro.szDesTra, "MELOGRANO");
    EXPECT_DOUBLE_EQ(gstPro.flCalSp0, 3.7);
    EXPECT_EQ(gstPro.flTConge, -1.6);
    EXPECT_EQ(gstCell.lProBook, newRow);
    EXPECT_EQ(gstCell.aszIsoDes[sfCeiling], "Sughero nero");
    EXPECT_DOUBLE_EQ(gstCell.aflIsoCond[sfCeiling], 0.04);
    EXPECT_EQ(gstCell.aszIsoDes[sfWallA], "Poliuretano espanso (PUR)");
}

// The main window's "Cella" button and its menu entry open the room
// window, which writes its title into the status bar and the main window's
// caption while it is open; the insulation chooser writes its own title, and
// when it closes the room window's is back.
TEST_F(ColdRoomTest, MainWindowOpensTheRoomWindow)
{
    start();
    vRegisterColdRoomOpeners();
    shell::FrmMain main;
    ASSERT_TRUE(main.bLoad());
    main.show();
    EXPECT_TRUE(main.Cmd(shell::FrmMain::cmdCella)->isEnabled());
    EXPECT_TRUE(main.MnuCal(0)->isEnabled());
    QStringList seen;
    for (const auto &open : {std::function<void()>([&] { main.Cmd(shell::FrmMain::cmdCella)->click(); }),
                             std::function<void()>([&] { main.MnuCal(0)->trigger(); })}) {
        onNextModal([&](QDialog &d) {
            seen << d.objectName() << main.Sts->szPanelText(2) << main.caption();
            auto &room = dynamic_cast<FrmDefCell &>(d);
            onNextModal([&](QDialog &sel) {
                seen << main.Sts->szPanelText(2);
                dynamic_cast<Form &>(sel).Cmd(cmdExit)->click();
            });
            room.Cmd(sfFloor)->click();
            seen << main.Sts->szPanelText(2);
            room.Cmd(cmdExit)->click();
        });
        open();
    }
    const QStringList once = {"FrmDefCell", "Definizione cella", "Tovira32 V3R5M1 Definizione cella",
                              "Selezione isolante", "Definizione cella"};
    EXPECT_EQ(seen, once + once);
    EXPECT_EQ(main.caption(), "Tovira32 V3R5M1");
    EXPECT_EQ(main.Sts->szPanelText(2), "Tovira32");
    EXPECT_EQ(giLastCmd, cmdExit);
    main.close();
}

// The close box counts as "&Uscita": a stale "&Ok" never confirms a room.
TEST_F(ColdRoomTest, CloseBoxCountsAsExit)
{
    start();
    FrmDefCell frm;
    fillRoom(frm);
    frm.show();
    giLastCmd = cmdOk;
    frm.close();
    EXPECT_EQ(giLastCmd, cmdExit);
    EXPECT_NE(frm.result(), QDialog::Accepted);
}
