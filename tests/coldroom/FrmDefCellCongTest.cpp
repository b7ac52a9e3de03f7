// The freezing and blast-chilling window driven as a user drives it, after
// a confirmed room definition: its checks, the estimate of the shift and
// its dialog, and "&Ok" with its load sheet.
#include "ColdRoomFixture.h"
#include "RoomSteps.h"
#include "CaptionCheck.h"
#include "support/LayoutCheck.h"

#include "coldroom/FreezeTime.h"
#include "coldroom/FrmDefCellCong.h"
#include "foundation/Units.h"
#include "platform/RegionalSettings.h"
#include "platform/print/RecordingSurface.h"
#include "shell/FrmDefTrn.h"
#include "shell/PrtForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>

using namespace coldroom;

namespace {

using F = FrmDefCellCong;

// Lamb freezes at -1.9 degC.
void fillFreezing(F &frm)
{
    typeInto(frm.Txt(F::txTCell), QStringLiteral("-30"));
    typeInto(frm.Txt(F::txTLoad), QStringLiteral("10"));
    typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("-18"));
    typeInto(frm.Txt(F::txProdDay), QStringLiteral("500"));
    typeInto(frm.Txt(F::txOtherLoad), QStringLiteral("0"));
    typeInto(frm.Txt(F::txHours), QStringLiteral("8"));
}

void fillBlast(F &frm)
{
    typeInto(frm.Txt(F::txTCell), QStringLiteral("2"));
    typeInto(frm.Txt(F::txTLoad), QStringLiteral("65"));
    typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("4"));
    typeInto(frm.Txt(F::txProdDay), QStringLiteral("300"));
    typeInto(frm.Txt(F::txOtherLoad), QStringLiteral("100"));
    typeInto(frm.Txt(F::txHours), QStringLiteral("2"));
}

// The estimate's frames shown and filled for the sphere of the worked
// example: 100 mm, 3 m/s, 1.5 W/(m K), 1000 kg/m3.
void fillSphere(F &frm)
{
    frm.Cmd(F::cmdTurno)->click();
    frm.Opt(F::opSfera)->setChecked(true);
    typeInto(frm.Txt(F::txDim0), QStringLiteral("100"));
    typeInto(frm.Txt(F::txAirVel), QStringLiteral("3"));
    typeInto(frm.Txt(F::txCondFrozen), QStringLiteral("1.5"));
    typeInto(frm.Txt(F::txSpecWeight), QStringLiteral("1000"));
}

// Reads the sheet's labels and leaves it; answers the customer dialog.
ModalScript sheetScript(std::map<QString, QString> &seen)
{
    return ModalScript({
        {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Verdi"))},
        {QStringLiteral("PrtCelProc"),
         [&seen](QDialog &d) {
             auto &p = dynamic_cast<shell::PrtForm &>(d);
             for (const auto &l : p.sheet().layout().labels)
                 seen[l.name] = p.caption(l.name);
             p.Cmd(shell::PrtForm::cmdExit)->click();
         }},
    });
}

class FreezingTest : public ColdRoomTest
{
protected:
    void open(int appl = apFreezing)
    {
        start();
        defineRoom(appl, kCatMeat, kRowLamb);
        sink.clear();
    }
    // The product of the worked example: freezing at -1.5 degC, latent heat
    // 250 kJ/kg.
    void workedExampleProduct()
    {
        gstPro.flTConge = -1.5;
        gstPro.flCalLat = 250;
    }
};

} // namespace

// As it opens: the estimate's frames and "Calcola" hidden, "Piastra" and
// "Unidirezionale" chosen, the product's frozen conductivity and specific
// weight offered. Blast chilling offers no estimate and no frozen
// conductivity.
TEST_F(FreezingTest, Opens)
{
    open();
    {
        F frm;
        EXPECT_EQ(frm.caption(), "Definizione della cella di congelamento");
        EXPECT_EQ(frm.Frm(F::frProduct)->title(), "Prodotto: Agnello");
        EXPECT_EQ(frm.Lbl(F::lblProValue)->text(), "-1.9");
        for (int f : {F::frShape, F::frAirFlow, F::frProps})
            EXPECT_TRUE(frm.Frm(f)->isHidden()) << f;
        EXPECT_TRUE(frm.Cmd(F::cmdCalcola)->isHidden());
        EXPECT_FALSE(frm.Cmd(F::cmdTurno)->isHidden());
        EXPECT_TRUE(frm.Opt(F::opPiastra)->isChecked());
        EXPECT_TRUE(frm.Opt(F::opOneDir)->isChecked());
        EXPECT_EQ(frm.Txt(F::txCondFrozen)->text(), "1.560");
        EXPECT_EQ(frm.Txt(F::txSpecWeight)->text(), "1030.00");
        EXPECT_EQ(frm.Lbl(60 + F::txHours)->text(), "[h]");
        EXPECT_EQ(aszLayoutFaults(frm).join(QLatin1Char('\n')).toStdString(), "");
        frm.Cmd(F::cmdTurno)->click();
        EXPECT_EQ(aszLayoutFaults(frm).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(aszCaptionsNotInDictionary(frm, {frm.Frm(F::frProduct)->title()}), QStringList());
    }
    defineRoom(apBlast, kCatMeat, kRowLamb);
    F blast;
    EXPECT_TRUE(blast.Cmd(F::cmdTurno)->isHidden());
    EXPECT_EQ(blast.Lbl(F::txCondFrozen)->text(), QString::fromUtf8("Conducibilità del prodotto"));
    EXPECT_TRUE(blast.Txt(F::txCondFrozen)->text().isEmpty());
    EXPECT_EQ(aszCaptionsNotInDictionary(blast, {blast.Frm(F::frProduct)->title()}), QStringList());
}

// "Calcolo approssimato del turno" shows the estimate's frames with
// "Calcola" and hides them again; the shape options show the dimensions
// each shape has.
TEST_F(FreezingTest, EstimateFramesAndShapes)
{
    open();
    F frm;
    frm.Cmd(F::cmdTurno)->click();
    for (int f : {F::frShape, F::frAirFlow, F::frProps})
        EXPECT_FALSE(frm.Frm(f)->isHidden()) << f;
    EXPECT_FALSE(frm.Cmd(F::cmdCalcola)->isHidden());
    struct Case { int option; bool length, depth; };
    for (const Case &c : {Case{F::opSfera, false, false}, Case{F::opCilindro, true, false}, Case{F::opPiastra, true, true}}) {
        frm.Opt(c.option)->setChecked(true);
        EXPECT_EQ(!frm.Txt(F::txDim1)->isHidden(), c.length) << c.option;
        EXPECT_EQ(!frm.Lbl(60 + F::txDim2)->isHidden(), c.depth) << c.option;
    }
    frm.Cmd(F::cmdTurno)->click();
    EXPECT_TRUE(frm.Frm(F::frShape)->isHidden());
    EXPECT_TRUE(frm.Cmd(F::cmdCalcola)->isHidden());
}

// Every check with its message, in both applications; the refused field is
// emptied. The bounds the checks accept pass.
TEST_F(FreezingTest, ChecksAndTheirMessages)
{
    struct Case { int appl; bool estimate; int field; const char *typed; const char *message; };
    const Case cases[] = {
        {apFreezing, false, F::txTCell, "-35", nullptr},
        // The room lies below the freezing point, -1.9 degC for lamb.
        {apFreezing, false, F::txTCell, "-35.1", "-35 <= Temperatura cella < -1.9"},
        {apFreezing, false, F::txTCell, "-1.9", "-35 <= Temperatura cella < -1.9"},
        {apFreezing, false, F::txTCell, "-2", nullptr},
        {apFreezing, false, F::txTLoad, "-1.9", nullptr},
        {apFreezing, false, F::txTLoad, "-2", "T Carico >= T Congelamento"},
        {apFreezing, false, F::txTCoreFin, "-30", nullptr},
        {apFreezing, false, F::txTCoreFin, "-1.9", nullptr},
        {apFreezing, false, F::txTCoreFin, "-1.8", "T Cella <= T Finale <= T Congelamento"},
        {apFreezing, false, F::txTCoreFin, "-30.1", "T Cella <= T Finale <= T Congelamento"},
        {apFreezing, false, F::txProdDay, "0", nullptr},
        {apFreezing, false, F::txProdDay, "-1", "0 <= Carico per turno"},
        {apFreezing, false, F::txOtherLoad, "-1", "0 <= Altro carico termico"},
        {apFreezing, false, F::txHours, "-1", "0 <= Durata del turno"},
        // The loads are spread over the shift: none is refused at "&Ok".
        {apFreezing, false, F::txHours, "0", "0 < Durata del turno"},
        {apFreezing, true, F::txDim0, "0", "0 < Altezza / Diametro"},
        {apFreezing, true, F::txDim2, "0", "0 < Profondità"},
        {apFreezing, true, F::txAirVel, "0", "0 < Velocita'"},
        {apFreezing, true, F::txCondFrozen, "0", "0 < Conducibilita' del prodotto congelato"},
        {apFreezing, true, F::txSpecWeight, "0", "0 < Peso specifico"},
        {apBlast, false, F::txTCell, "0.1", nullptr},
        {apBlast, false, F::txTCell, "18", nullptr},
        {apBlast, false, F::txTCell, "0", "0.1 <= Temperatura cella <= 18"},
        {apBlast, false, F::txTCell, "18.5", "0.1 <= Temperatura cella <= 18"},
        {apBlast, false, F::txTCoreFin, "2", nullptr},
        {apBlast, false, F::txTCoreFin, "18", nullptr},
        {apBlast, false, F::txTCoreFin, "1.9", "T Cella <= T Finale <= 18"},
        {apBlast, false, F::txTCoreFin, "18.1", "T Cella <= T Finale <= 18"},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.appl) + " " + std::to_string(c.field) + " " + c.typed);
        defineRoom(c.appl, kCatMeat, kRowLamb);
        sink.clear();
        F frm;
        if (c.appl == apBlast) {
            fillBlast(frm);
            if (c.field == F::txTCell)
                typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("18"));
        } else {
            fillFreezing(frm);
            // The product's centre ends no colder than the room.
            if (c.field == F::txTCell)
                typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("-1.9"));
        }
        if (c.estimate) {
            frm.Cmd(F::cmdTurno)->click();
            typeInto(frm.Txt(F::txDim0), QStringLiteral("50"));
            typeInto(frm.Txt(F::txDim1), QStringLiteral("200"));
            typeInto(frm.Txt(F::txDim2), QStringLiteral("100"));
            typeInto(frm.Txt(F::txAirVel), QStringLiteral("3"));
        }
        typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
        std::map<QString, QString> seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        if (!c.message) {
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(frm.result(), QDialog::Accepted);
            EXPECT_EQ(script.answered().value(1), "PrtCelProc");
        } else {
            EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
            EXPECT_TRUE(frm.Txt(c.field)->text().isEmpty());
            EXPECT_NE(frm.result(), QDialog::Accepted);
            EXPECT_EQ(gstCell.iCalculated, 0);
            EXPECT_TRUE(script.answered().isEmpty());
        }
    }
}

// In English with imperial units each bound is the one the check applies,
// in degrees F with the field's decimal: the freezing room from -35 degC
// (-31 F) to below the freezing point of the first meat in English, beef
// carcass, -2.2 degC (28.04 F, shown 28); the blast room from 0.1 degC
// (32.18 F, shown 32.2) to 18 degC (64.4 F).
TEST_F(FreezingTest, ChecksInEnglishAndImperialUnits)
{
    struct Case { int appl; int field; const char *typed; const char *message; };
    const char *freezing = "-31 °F <= Room temperature < 28 °F";
    const char *blast = "32.2 °F <= Room temperature <= 64.4 °F";
    const Case cases[] = {
        {apFreezing, F::txTCell, "-31.1", freezing}, {apFreezing, F::txTCell, "28", freezing},
        {apFreezing, F::txTCell, "-31", nullptr},    {apFreezing, F::txTCell, "27.9", nullptr},
        {apFreezing, F::txTLoad, "27.9", "T loading >= T freezing"}, {apFreezing, F::txTLoad, "28.1", nullptr},
        {apFreezing, F::txTCoreFin, "28.1", "T room <= T final <= T freezing"},
        {apFreezing, F::txTCoreFin, "27.8", "T room <= T final <= T freezing"},
        {apFreezing, F::txTCoreFin, "27.9", nullptr},
        {apFreezing, F::txProdDay, "-1", "0 <= Load per shift"}, {apFreezing, F::txProdDay, "0", nullptr},
        {apFreezing, F::txDim0, "0", "0 < Height / Diameter"},   {apFreezing, F::txDim0, "0.001", nullptr},
        {apBlast, F::txTCell, "32.1", blast},  {apBlast, F::txTCell, "64.5", blast},
        {apBlast, F::txTCell, "64.4", nullptr}, {apBlast, F::txTCell, "32.2", nullptr},
        {apBlast, F::txTCoreFin, "64.5", "T room <= T final <= 64.4 °F"},
        {apBlast, F::txTCoreFin, "32.1", "T room <= T final <= 64.4 °F"},
        {apBlast, F::txTCoreFin, "32.2", nullptr}, {apBlast, F::txTCoreFin, "64.4", nullptr},
    };
    start(1, 1);
    for (int appl : {apFreezing, apBlast}) {
        defineRoom(appl, kCatMeat, kRowLamb);
        F frm;
        for (const Case &c : cases) {
            if (c.appl != appl)
                continue;
            SCOPED_TRACE(std::to_string(c.appl) + " " + std::to_string(c.field) + " " + c.typed);
            sink.clear();
            typeInto(frm.Txt(c.field), QString::fromUtf8(c.typed));
            EXPECT_EQ(frm.iChkFldCong(c.field), c.message != nullptr);
            EXPECT_EQ(sink.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        }
    }
}

// "Calcola" on the worked example: the dialog shows the four times as hours
// and minutes, "&Ok" writes the sum into the shift field as "5.61";
// "&Uscita" leaves the field as it was. The record keeps its millimetres.
TEST_F(FreezingTest, EstimateOfTheWorkedExample)
{
    open();
    workedExampleProduct();
    F frm;
    fillFreezing(frm);
    fillSphere(frm);
    QStringList shown;
    {
        ModalScript script({{QStringLiteral("FrmDefTrn"), [&shown](QDialog &d) {
                                 auto &trn = dynamic_cast<Form &>(d);
                                 for (int i = 0; i < 4; ++i)
                                     shown << trn.Txt(i)->text();
                                 trn.Cmd(cmdOk)->click();
                             }}});
        frm.Cmd(F::cmdCalcola)->click();
    }
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(shown, QStringList({" 0h 10", " 2h 49", " 2h 36", " 5h 36"}));
    EXPECT_NEAR(gflTimeFreeze, 2.8300, 5e-5);
    EXPECT_NEAR(gflTimeSubCool, 2.6038, 5e-5);
    EXPECT_NEAR(gflTimeCool, 0.1725, 5e-5);
    EXPECT_NEAR(gflTimeMin, 5.6063, 5e-5);
    EXPECT_EQ(frm.Txt(F::txHours)->text(), "5.61");
    EXPECT_EQ(gstCell.iShape, shSphere);
    EXPECT_EQ(gstCell.iAirFlow, afOneDir);
    EXPECT_EQ(gstCell.aflShapeDim[0], 100);

    // Rejected with "&Uscita": the shift stays as typed.
    typeInto(frm.Txt(F::txHours), QStringLiteral("7"));
    {
        ModalScript script(
            {{QStringLiteral("FrmDefTrn"), [](QDialog &d) { dynamic_cast<Form &>(d).Cmd(cmdExit)->click(); }}});
        frm.Cmd(F::cmdCalcola)->click();
        EXPECT_EQ(script.answered(), QStringList({"FrmDefTrn"}));
    }
    EXPECT_EQ(gflTimeMin, 0);
    EXPECT_NEAR(gflTimeFreeze, 2.8300, 5e-5);
    EXPECT_EQ(frm.Txt(F::txHours)->text(), "7");
    EXPECT_EQ(gstCell.aflShapeDim[0], 100);

    // A shift under an hour is written without its leading zero.
    typeInto(frm.Txt(F::txDim0), QStringLiteral("20"));
    {
        ModalScript script({{QStringLiteral("FrmDefTrn"), [](QDialog &d) { dynamic_cast<Form &>(d).Cmd(cmdOk)->click(); }}});
        frm.Cmd(F::cmdCalcola)->click();
    }
    ASSERT_LT(gflTimeMin, 1.0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.\\d\\d$")).match(frm.Txt(F::txHours)->text()).hasMatch())
        << frm.Txt(F::txHours)->text().toStdString();
    EXPECT_EQ(frm.Txt(F::txHours)->text(), szFmtMask(gflTimeMin, QStringLiteral("##.00"), QStringLiteral(".")));
}

// The estimate refuses what its formulas cannot take, with a message and
// without its dialog; a field check comes first. Nothing is written.
TEST_F(FreezingTest, EstimateRefusals)
{
    open();
    workedExampleProduct();
    F frm;
    fillFreezing(frm);
    fillSphere(frm);
    typeInto(frm.Txt(F::txHours), QStringLiteral("6"));
    gflTimeMin = 3;

    struct Case { std::function<void()> setUp; const char *message; };
    const Case cases[] = {
        {[&] { typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("-30")); }, "T Cella < T Finale"},
        {[&] {
             typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("-18"));
             frm.Opt(F::opPiastra)->setChecked(true);
             frm.Opt(F::opMultiDir)->setChecked(true);
             typeInto(frm.Txt(F::txDim0), QStringLiteral("20"));
             typeInto(frm.Txt(F::txDim1), QStringLiteral("200"));
             typeInto(frm.Txt(F::txDim2), QStringLiteral("10"));
         },
         "Dimensioni del blocco fuori dal campo della stima"},
        {[&] { typeInto(frm.Txt(F::txAirVel), QStringLiteral("0")); }, "0 < Velocita'"},
    };
    for (const Case &c : cases) {
        c.setUp();
        sink.clear();
        ModalScript script({{QStringLiteral("FrmDefTrn"), [](QDialog &d) { d.reject(); }}});
        frm.Cmd(F::cmdCalcola)->click();
        EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
        EXPECT_TRUE(script.answered().isEmpty());
        EXPECT_EQ(gflTimeMin, 3);
        EXPECT_EQ(frm.Txt(F::txHours)->text(), "6");
    }
}

// "&Ok": the loads over the shift with no air-change and no packaging load,
// the compressor hours set to the shift, the room kept with its totals and
// the sheet titled by the application; the estimate's lines only when its
// frames are shown. Without them the calculation has no shape, whatever an
// earlier one left in the record (a restore then shows no estimate).
TEST_F(FreezingTest, OkComputesKeepsAndShowsTheSheet)
{
    open();
    gstCell.iShape = shCylinder;
    gstCell.flAirVel = 2;
    {
        F frm;
        fillFreezing(frm);
        std::map<QString, QString> seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
        EXPECT_EQ(giLastCmd, cmdOk);
        EXPECT_EQ(gstCell.iCalculated, -1);
        EXPECT_EQ(gstCell.flTimeBase, 8);
        EXPECT_EQ(gstCell.flCompHours, 8);
        EXPECT_EQ(gstCell.flQAirChange, 0);
        EXPECT_EQ(gstCell.flQPack, 0);
        EXPECT_GT(gstCell.flQProduct, 0);
        EXPECT_NEAR(gstCell.flQHourly, gstCell.flQTotal / 8, 1e-9);
        EXPECT_EQ(gstCellLast.flQHourly, gstCell.flQHourly);
        EXPECT_EQ(gstCell.iShape, 0);
        EXPECT_EQ(gstCellLast.iShape, 0);
        EXPECT_EQ(seen["PRT"], "Definizione cella di congelamento");
        EXPECT_EQ(seen["Cus"], "Verdi");
        EXPECT_EQ(seen["F090"], "TOTALE");
        EXPECT_EQ(seen["F103"], "8.00");
        EXPECT_EQ(seen["H200"], "");
        EXPECT_EQ(seen["B080"], "");
    }
    {
        F frm;
        fillFreezing(frm);
        frm.Cmd(F::cmdTurno)->click();
        frm.Opt(F::opMultiDir)->setChecked(true);
        typeInto(frm.Txt(F::txDim0), QStringLiteral("50"));
        typeInto(frm.Txt(F::txDim1), QStringLiteral("200"));
        typeInto(frm.Txt(F::txDim2), QStringLiteral("100"));
        typeInto(frm.Txt(F::txAirVel), QStringLiteral("3"));
        std::map<QString, QString> seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
        EXPECT_EQ(script.answered(), QStringList({"PrtCelProc"}));
        EXPECT_EQ(gstCell.iShape, shSlab);
        EXPECT_EQ(gstCell.iAirFlow, afMultiDir);
        EXPECT_EQ(seen["H200"], "Piastra");
        EXPECT_EQ(seen["H202"], "50 x 200 x 100");
        EXPECT_EQ(seen["B081"], "Pluridirezionale");
    }
    defineRoom(apBlast, kCatMeat, kRowLamb);
    F blast;
    fillBlast(blast);
    std::map<QString, QString> seen;
    ModalScript script = sheetScript(seen);
    blast.Cmd(cmdOk)->click();
    ASSERT_EQ(blast.result(), QDialog::Accepted);
    EXPECT_EQ(seen["PRT"], "Definizione cella di abbattimento");
    EXPECT_EQ(seen["B001"], "Abbattimento");
}

// The same freezing room rated by an Italian user in metric units and by an
// English one in imperial units, each imperial figure converted by hand from
// the metric one to the decimals of its field: the room and persimmons of
// the storage test (20 x 15 x 10 ft, 86 F outside; freezing at 29.3 F, 0.910
// and 0.418 Btu/lb F, 120 Btu/lb), at -22 F (-30 degC), loaded at 50 F (10
// degC) and frozen to -0.4 F (-18 degC) at the centre, 1102.311 lb (500 kg)
// in a shift of 8 h, 505 Btu/h (148 W) of other load. Every load agrees
// within 0.01 %, and each sheet prints the product's heats as they were
// typed.
TEST_F(FreezingTest, SameLoadsInEitherUnitSystem)
{
    struct Typed
    {
        int lang;
        TypedRoom room;
        const char *tCell, *tLoad, *tCore, *prodDay, *other;
    };
    const Typed typed[2] = {
        {0, {"6,096", "4,572", "3,048", "30", "-1,5", "3,81", "1,75", "279,12", "0"}, "-30", "10", "-18", "500", "148"},
        {1, {"20", "15", "10", "86", "29.3", "0.910", "0.418", "120", "0"}, "-22", "50", "-0.4", "1102.311", "505"},
    };
    StCell rated[2];
    std::map<QString, QString> sheets[2];
    for (int sys : {0, 1}) {
        SCOPED_TRACE(sys);
        const Typed &t = typed[sys];
        start(t.lang, sys);
        defineTypedRoom(apFreezing, t.room);
        F frm;
        fillFreezing(frm);
        typeInto(frm.Txt(F::txTCell), QString::fromUtf8(t.tCell));
        typeInto(frm.Txt(F::txTLoad), QString::fromUtf8(t.tLoad));
        typeInto(frm.Txt(F::txTCoreFin), QString::fromUtf8(t.tCore));
        typeInto(frm.Txt(F::txProdDay), QString::fromUtf8(t.prodDay));
        typeInto(frm.Txt(F::txOtherLoad), QString::fromUtf8(t.other));
        ModalScript script = sheetScript(sheets[sys]);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted) << sink.texts().join(QLatin1Char('|')).toStdString();
        rated[sys] = gstCell;
        shell::vCloseConnections();
    }
    EXPECT_DOUBLE_EQ(rated[1].flTimeBase, 8);
    const struct
    {
        const char *name;
        double StCell::*load;
    } loads[] = {
        {"transmission", &StCell::flQTrans}, {"fans", &StCell::flQFans},   {"product", &StCell::flQProduct},
        {"other", &StCell::flQOther},        {"total", &StCell::flQTotal}, {"hourly", &StCell::flQHourly},
    };
    for (const auto &l : loads) {
        const double metric = rated[0].*l.load;
        EXPECT_GT(metric, 0) << l.name;
        EXPECT_NEAR(rated[1].*l.load, metric, 1e-4 * metric) << l.name;
    }
    const char *heats[] = {"H122", "H142", "H152", "H162"};
    const QStringList printed[2] = {{"-1.5", "3.81", "279.12", "1.75"}, {"29.3", ".910", "120.000", ".418"}};
    for (int sys : {0, 1})
        for (int i = 0; i < int(std::size(heats)); ++i)
            EXPECT_EQ(sheets[sys][QString::fromLatin1(heats[i])], printed[sys][i]) << sys << " " << heats[i];
}

// In the imperial system a temperature is typed in degrees F, stored in
// degrees C and written back in degrees F.
TEST_F(FreezingTest, ImperialUnits)
{
    start(0, 1);
    defineRoom(apFreezing, kCatMeat, kRowLamb);
    F frm;
    typeInto(frm.Txt(F::txTCell), QStringLiteral("-22"));
    EXPECT_FALSE(frm.iChkFldCong(F::txTCell));
    EXPECT_NEAR(gstCell.flTCell, -30, 1e-9);
    EXPECT_EQ(frm.Txt(F::txTCell)->text(), "-22.0");
    EXPECT_EQ(frm.Lbl(60 + F::txDim0)->text(), "[in]");
    // The product's conductivity and specific weight, shown in inch-pound
    // units, are taken whole, as the metric window takes them.
    for (int i : {F::txCondFrozen, F::txSpecWeight})
        EXPECT_FALSE(frm.iChkFldCong(i)) << i;
    EXPECT_DOUBLE_EQ(gstCell.flCondFrozen, gstPro.flConCgl);
    EXPECT_DOUBLE_EQ(gstCell.flSpecWeight, gstPro.flPesSpe);
}

// After "Ca&rico ultimo calcolo" the window shows the last calculation's
// figures, its shape and its air flow, with the estimate's frames its
// shape came from; a calculation without them restores none.
TEST_F(FreezingTest, RestoresTheLastCalculation)
{
    open();
    {
        F frm;
        fillFreezing(frm);
        frm.Cmd(F::cmdTurno)->click();
        frm.Opt(F::opCilindro)->setChecked(true);
        frm.Opt(F::opMultiDir)->setChecked(true);
        typeInto(frm.Txt(F::txDim0), QStringLiteral("80"));
        typeInto(frm.Txt(F::txDim1), QStringLiteral("300"));
        typeInto(frm.Txt(F::txAirVel), QStringLiteral("2.5"));
        std::map<QString, QString> seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
    }
    reloadRoom();
    {
        F frm;
        EXPECT_EQ(frm.Txt(F::txTCell)->text(), "-30.0");
        EXPECT_EQ(frm.Txt(F::txTCoreFin)->text(), "-18.0");
        EXPECT_EQ(frm.Txt(F::txHours)->text(), "8.00");
        EXPECT_EQ(frm.Txt(F::txDim0)->text(), "80");
        EXPECT_EQ(frm.Txt(F::txAirVel)->text(), "2.500");
        EXPECT_TRUE(frm.Opt(F::opCilindro)->isChecked());
        EXPECT_TRUE(frm.Opt(F::opMultiDir)->isChecked());
        EXPECT_FALSE(frm.Frm(F::frShape)->isHidden());
        EXPECT_FALSE(frm.Cmd(F::cmdCalcola)->isHidden());
    }
    // A new room calculated without the estimate.
    defineRoom(apFreezing, kCatMeat, kRowLamb);
    {
        F frm;
        fillFreezing(frm);
        std::map<QString, QString> seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
    }
    reloadRoom();
    F frm;
    EXPECT_EQ(frm.Txt(F::txHours)->text(), "8.00");
    EXPECT_TRUE(frm.Frm(F::frShape)->isHidden());
    EXPECT_TRUE(frm.Cmd(F::cmdCalcola)->isHidden());
}

// The estimate computes the shift: it asks neither for the shift nor for the
// load per shift, both left empty here. "&Ok" still asks for both, each
// message naming its field.
TEST_F(FreezingTest, EstimateNeedsNeitherTheShiftNorTheLoad)
{
    open();
    F frm;
    typeInto(frm.Txt(F::txTCell), QStringLiteral("-30"));
    typeInto(frm.Txt(F::txTLoad), QStringLiteral("10"));
    typeInto(frm.Txt(F::txTCoreFin), QStringLiteral("-18"));
    fillSphere(frm);
    {
        ModalScript script({{QStringLiteral("FrmDefTrn"), [](QDialog &d) { dynamic_cast<Form &>(d).Cmd(cmdOk)->click(); }}});
        frm.Cmd(F::cmdCalcola)->click();
        EXPECT_EQ(script.answered(), QStringList({"FrmDefTrn"}));
    }
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_GT(gflTimeMin, 0);
    EXPECT_FALSE(frm.Txt(F::txHours)->text().isEmpty());

    struct Step { int field; const char *typed; const char *message; };
    const Step steps[] = {
        {F::txProdDay, "", "Campo obbligatorio: Carico per turno"},
        {F::txHours, "", "Campo obbligatorio: Durata del turno"},
        {F::txHours, "0", "0 < Durata del turno"},
    };
    typeInto(frm.Txt(F::txOtherLoad), QStringLiteral("0"));
    for (const Step &s : steps) {
        SCOPED_TRACE(s.message);
        typeInto(frm.Txt(F::txProdDay), QStringLiteral("500"));
        typeInto(frm.Txt(s.field), QString::fromUtf8(s.typed));
        sink.clear();
        std::map<QString, QString> seen;
        ModalScript script = sheetScript(seen);
        frm.Cmd(cmdOk)->click();
        EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(s.message)));
        EXPECT_NE(frm.result(), QDialog::Accepted);
        EXPECT_TRUE(script.answered().isEmpty());
    }
}

// The estimate's shift is shown to the hundredth of an hour ("4,50" with a
// decimal comma), and so it stays after "&Ok", prints on the sheet and on
// paper, and comes back in a restored room; the loads are spread over the
// shift as computed, whole.
TEST_F(FreezingTest, EstimatedShiftShownAndPrintedAsItsFieldShowsIt)
{
    ScopedRegionalSettings comma(QStringLiteral(","), QStringLiteral("."));
    open();
    ScopedPrintRecorder recorder;
    QString shown;
    {
        F frm;
        fillFreezing(frm);
        fillSphere(frm);
        {
            ModalScript script({{QStringLiteral("FrmDefTrn"), [](QDialog &d) { dynamic_cast<Form &>(d).Cmd(cmdOk)->click(); }}});
            frm.Cmd(F::cmdCalcola)->click();
        }
        ASSERT_GT(gflTimeMin, 1);
        // Rounded to two decimals apart from the program's formats.
        shown = QString::number(std::round(gflTimeMin * 100) / 100, 'f', 2).replace(u'.', u',');
        ASSERT_NE(QString::number(gflTimeMin, 'g', 15).replace(u'.', u','), shown);
        EXPECT_EQ(frm.Txt(F::txHours)->text(), shown);

        std::map<QString, QString> seen;
        ModalScript script({
            {QStringLiteral("FrmDefCus"), answerCustomer(QStringLiteral("Verdi"))},
            {QStringLiteral("PrtCelProc"),
             [&seen](QDialog &d) {
                 auto &p = dynamic_cast<shell::PrtForm &>(d);
                 for (const auto &l : p.sheet().layout().labels)
                     seen[l.name] = p.caption(l.name);
                 p.Cmd(shell::PrtForm::cmdPrint)->click();
                 p.Cmd(shell::PrtForm::cmdExit)->click();
             }},
        });
        frm.Cmd(cmdOk)->click();
        ASSERT_EQ(frm.result(), QDialog::Accepted);
        EXPECT_EQ(frm.Txt(F::txHours)->text(), shown);
        EXPECT_EQ(seen["B060"], "Durata del turno");
        EXPECT_EQ(seen["B062"], shown);
        EXPECT_EQ(seen["F001"], shown + " h");
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_NE(recorder.last().text(shown), nullptr);
        EXPECT_EQ(recorder.last().text(QString::number(gflTimeMin, 'g', 15).replace(u'.', u',')), nullptr);
        EXPECT_EQ(gstCell.flHours, gflTimeMin);
        EXPECT_EQ(gstCell.flTimeBase, gflTimeMin);
        EXPECT_DOUBLE_EQ(gstCell.flQHourly, gstCell.flQTotal / gflTimeMin);
    }
    reloadRoom();
    F restored;
    EXPECT_EQ(restored.Txt(F::txHours)->text(), shown);
}
