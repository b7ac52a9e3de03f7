// The insulation chooser and the insulation, packaging and product editors
// driven as a user drives them.
#include "ColdRoomFixture.h"
#include "CaptionCheck.h"
#include "support/LayoutCheck.h"

#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "coldroom/FrmDefMat.h"
#include "coldroom/FrmDefPro.h"
#include "coldroom/FrmSelIso.h"
#include "foundation/FieldTable.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/DataGrid.h"
#include "support/UserInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace coldroom;

namespace {

constexpr int kCatFruit = 5; // category code of "Frutta"

// A new product as a user types it; the specific heat above freezing is
// left with Tab so that the values that follow from it appear.
void typeProduct(FrmDefPro &dlg, const QString &des, const QString &tFreeze, const QString &cp0)
{
    typeInto(dlg.Txt(FrmDefPro::txDes), des);
    typeInto(dlg.Txt(FrmDefPro::txTConge), tFreeze);
    focusTo(dlg.Txt(FrmDefPro::txCpBefore));
    typeInto(dlg.Txt(FrmDefPro::txCpBefore), cp0);
    focusTo(dlg.Txt(FrmDefPro::txResp));
}

} // namespace

// The specific heat above freezing gives the water content, the specific
// heat below freezing and the latent heat: 3.6 kJ/(kg K) -> W = (3.6 -
// 0.837) / 0.0335 = 82.478 %, c1 = 0.0126 W + 0.837 = 1.87622, L = 3.34 W =
// 275.48 kJ/kg, each shown with its field's decimals and held whole behind
// them. "&Ok" adds the product in capitals to the current category
// as one that may be frozen and takes no water; a second one of the same
// name in other letters is refused.
TEST_F(ColdRoomTest, ProductEditorDerivesAndAdds)
{
    start();
    goCat().vSetPtr(kCatFruit);
    const int count = goPro().count();
    {
        FrmDefPro dlg;
        dlg.show();
        EXPECT_EQ(dlg.Frm(0)->title(), "Categoria : Frutta");
        EXPECT_EQ(dlg.Lbl(63)->text(), QString::fromUtf8("[kJ/kg°C]"));
        EXPECT_FALSE(dlg.Txt(FrmDefPro::txWater)->isEnabled());
        focusTo(dlg.Txt(FrmDefPro::txDes));
        if (QApplication::focusWidget() != dlg.Txt(FrmDefPro::txDes))
            GTEST_SKIP() << "no keyboard focus on this display";
        typeProduct(dlg, QStringLiteral("mela"), QStringLiteral("-1.5"), QStringLiteral("3.6"));
        EXPECT_EQ(sink.texts(), QStringList());
        EXPECT_NEAR(flFieldValue(dlg.Txt(FrmDefPro::txWater), umPercent2), 82.478, 5e-4);
        EXPECT_NEAR(flFieldValue(dlg.Txt(FrmDefPro::txCpAfter), umSpecHeat), 1.87622, 1e-5);
        EXPECT_NEAR(flFieldValue(dlg.Txt(FrmDefPro::txLatent), umLatHeat), 275.475, 5e-4);
        EXPECT_EQ(dlg.Txt(FrmDefPro::txWater)->text(), "82.48");
        EXPECT_EQ(dlg.Txt(FrmDefPro::txCpAfter)->text(), "1.88");
        EXPECT_EQ(dlg.Txt(FrmDefPro::txLatent)->text(), "275.48");
        EXPECT_EQ(dlg.Txt(FrmDefPro::txCpBefore)->text(), "3.60");
        typeInto(dlg.Txt(FrmDefPro::txResp), QStringLiteral(".3"));
        dlg.Cmd(cmdOk)->click();
        EXPECT_EQ(sink.texts(), QStringList());
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(giLastCmd, cmdOk);
        // The fields read back, in their display format.
        EXPECT_EQ(dlg.Txt(FrmDefPro::txLatent)->text(), "275.48");
        EXPECT_EQ(dlg.Txt(FrmDefPro::txCpAfter)->text(), "1.88");
    }
    ASSERT_EQ(goPro().count(), count + 1);
    EXPECT_EQ(goPro().szGetDesPro(), "MELA");
    EXPECT_EQ(gstPro.szDesTra, "MELA");
    EXPECT_EQ(gstPro.iCodCate, kCatFruit);
    EXPECT_EQ(gstPro.iPri_Key, 0);
    EXPECT_EQ(gstPro.flTConge, -1.5);
    EXPECT_DOUBLE_EQ(gstPro.flCalSp0, 3.6);
    EXPECT_NEAR(gstPro.flUmReFr, 82.4776, 1e-4);
    EXPECT_NEAR(gstPro.flCalSp1, 1.87622, 1e-5);
    EXPECT_NEAR(gstPro.flCalLat, 275.475, 1e-3);
    EXPECT_DOUBLE_EQ(gstPro.flCalRes, 0.3);
    EXPECT_EQ(gstPro.iFlag0, 0);
    EXPECT_EQ(gstPro.iFlag1, 1);
    const StPro &added = goPro().entry(count);
    EXPECT_EQ(added.szDesTra, "MELA");
    EXPECT_EQ(added.iCodCate, kCatFruit);

    FrmDefPro again;
    again.show();
    focusTo(again.Txt(FrmDefPro::txDes));
    typeProduct(again, QStringLiteral("Mela"), QStringLiteral("-1"), QStringLiteral("3.5"));
    sink.clear();
    again.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList("Product already defined"));
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(goPro().count(), count + 1);
}

// What the user typed below the specific heat above freezing stays when the
// user only passes through it: -1, 3,6, then 1,88 and 280 over the proposed
// 1.876 and 275.48, and 0; a click into the specific heat and Tab away keep
// 1,88 and 280, and "&Ok" stores them. Another specific heat proposes its
// values again: 3,7 kJ/kg K gives W = 2.863 / 0.0335 = 85.463 %, 0.0126 W +
// 0.837 = 1.91383 and 3.34 W = 285.445 kJ/kg.
TEST_F(ColdRoomTest, ProductEditorKeepsWhatWasTypedBelowTheSpecificHeat)
{
    start();
    goCat().vSetPtr(kCatFruit);
    using P = FrmDefPro;
    const auto field = [](P &dlg, int i, const char *text) {
        focusTo(dlg.Txt(i));
        ASSERT_EQ(QApplication::focusWidget(), dlg.Txt(i));
        typeInto(dlg.Txt(i), QString::fromUtf8(text));
    };
    {
        P dlg;
        dlg.show();
        field(dlg, P::txDes, "Kaki");
        field(dlg, P::txTConge, "-1");
        field(dlg, P::txCpBefore, "3,6");
        field(dlg, P::txCpAfter, "1,88");
        field(dlg, P::txLatent, "280");
        field(dlg, P::txResp, "0");
        focusTo(dlg.Txt(P::txCpBefore));
        focusTo(dlg.Txt(P::txCpAfter));
        EXPECT_EQ(dlg.Txt(P::txCpAfter)->text(), "1.88");
        EXPECT_EQ(dlg.Txt(P::txLatent)->text(), "280.00");
        dlg.Cmd(cmdOk)->click();
        EXPECT_EQ(sink.texts(), QStringList());
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(gstPro.flCalSp0, 3.6);
        EXPECT_DOUBLE_EQ(gstPro.flCalSp1, 1.88);
        EXPECT_DOUBLE_EQ(gstPro.flCalLat, 280);
    }
    {
        P dlg;
        dlg.show();
        field(dlg, P::txCpBefore, "3,6");
        field(dlg, P::txCpAfter, "1,88");
        field(dlg, P::txLatent, "280");
        field(dlg, P::txCpBefore, "3,7");
        focusTo(dlg.Txt(P::txResp));
        EXPECT_NEAR(flFieldValue(dlg.Txt(P::txCpAfter), umSpecHeat), 1.91383, 1e-5);
        EXPECT_NEAR(flFieldValue(dlg.Txt(P::txLatent), umLatHeat), 285.445, 1e-3);
        EXPECT_EQ(dlg.Txt(P::txCpAfter)->text(), "1.91");
        EXPECT_EQ(dlg.Txt(P::txLatent)->text(), "285.45");
    }
    // The values below typed first and "&Ok" pressed from the specific heat
    // itself (its accelerator leaves the focus there): they stay, and the
    // water content is the specific heat's, 85.463 %.
    P dlg;
    dlg.show();
    field(dlg, P::txDes, "Loti");
    field(dlg, P::txTConge, "-1");
    field(dlg, P::txCpAfter, "1,88");
    field(dlg, P::txLatent, "280");
    field(dlg, P::txCpBefore, "3,7");
    sink.clear();
    dlg.Cmd(cmdOk)->click();
    EXPECT_EQ(sink.texts(), QStringList());
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(gstPro.flCalSp1, 1.88);
    EXPECT_DOUBLE_EQ(gstPro.flCalLat, 280);
    EXPECT_NEAR(gstPro.flUmReFr, 85.463, 1e-3);
}

// "&Ok" takes, in every field that still holds the editor's proposal, the
// proposal for the specific heat in force, however it is reached: Alt+O
// leaves the focus in the specific heat, Return moves on from field to
// field and presses "&Ok" from the last, a click goes to the button. 3,6
// kJ/kg K proposes 1.88 and 275.48; 3,7 then gives W = (3.7 - 0.837) /
// 0.0335 = 85.463 %, 0.0126 W + 0.837 = 1.91383 kJ/kg K and 3.34 W =
// 285.445 kJ/kg. A latent heat the user typed (280) stays as typed.
TEST_F(ColdRoomTest, ProductEditorOkProposesForTheSpecificHeatInForce)
{
    start();
    goCat().vSetPtr(kCatFruit);
    using P = FrmDefPro;
    enum How { AltO, Return, Click };
    struct Case { How how; const char *latentTyped; };
    const Case cases[] = {{AltO, nullptr}, {Return, nullptr}, {Click, nullptr}, {AltO, "280"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.how));
        P dlg;
        vShowActive(&dlg);
        vTypeAndLeave(dlg.Txt(P::txDes), QStringLiteral("Kaki"));
        vTypeAndLeave(dlg.Txt(P::txTConge), QStringLiteral("-1"));
        vTypeAndLeave(dlg.Txt(P::txCpBefore), QStringLiteral("3,6"));
        ASSERT_EQ(dlg.Txt(P::txCpAfter)->text(), "1.88");
        ASSERT_EQ(dlg.Txt(P::txLatent)->text(), "275.48");
        if (c.latentTyped)
            vTypeAndLeave(dlg.Txt(P::txLatent), QString::fromLatin1(c.latentTyped));
        vType(dlg.Txt(P::txCpBefore), QStringLiteral("3,7"));
        ASSERT_EQ(QApplication::focusWidget(), dlg.Txt(P::txCpBefore));
        switch (c.how) {
        case AltO:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            break;
        case Return:
            for (int i = 0; i < 10 && dlg.isVisible(); ++i)
                vPressKey(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Click:
            vClick(dlg.Cmd(cmdOk));
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&dlg] { return !dlg.isVisible(); }, 1000));
        EXPECT_EQ(sink.texts(), QStringList());
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(gstPro.flCalSp0, 3.7);
        EXPECT_NEAR(gstPro.flUmReFr, 85.4627, 1e-4);
        EXPECT_NEAR(gstPro.flCalSp1, 1.91383, 1e-5);
        if (c.latentTyped)
            EXPECT_DOUBLE_EQ(gstPro.flCalLat, 280);
        else
            EXPECT_NEAR(gstPro.flCalLat, 285.445, 1e-3);
        goPro().vLoadPro(); // the next "Kaki" is new
    }
}

// A value typed into a field shows, once the field is left, as the field
// shows every value (its unit's decimals, no leading zero), and is taken
// whole: in English with imperial units 0.44903 Btu/lb °F below freezing
// shows ".449" as the ".860" above freezing beside it and is stored as
// 0.44903 x 4.1868 = 1.87998 kJ/kg K; 118.4567 Btu/lb shows "118.457"
// (275.53 kJ/kg). In Italian with metric units 1,876 shows "1.88" and 280
// "280.00". A refused or empty value stays as it is until "&Ok".
TEST_F(ColdRoomTest, ProductEditorShowsTypedValuesInTheirFieldsForm)
{
    using P = FrmDefPro;
    struct Case
    {
        int sys;
        const char *tFreeze, *cp0, *cpAfter, *latent, *resp; // typed
        const char *tFreezeShown, *cp0Shown, *cpAfterShown, *latentShown, *respShown;
        double cpAfterKept, latentKept, respKept; // stored, metric
    };
    const double btuPerLbF = 1055.05585262 / 453.59237 / (5.0 / 9.0); // kJ/kg K
    const double btuPerLb = 1055.05585262 / 453.59237;                 // kJ/kg
    const double btuhPerLb = 1055.05585262 / 3600 / 0.45359237;        // W 24h/kg
    const Case cases[] = {
        {0, "-1", "3,6", "1,876", "280", ",3", "-1.0", "3.60", "1.88", "280.00", ".30", 1.876, 280, 0.3},
        {1, "30", ".86", "0.44903", "118.4567", "0.5", "30.0", ".860", ".449", "118.457", ".50", 0.44903 * btuPerLbF,
         118.4567 * btuPerLb, 0.5 * btuhPerLb},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sys);
        start(c.sys, c.sys);
        goCat().vSetPtr(kCatFruit);
        {
            P dlg;
            vShowActive(&dlg);
            vTypeAndLeave(dlg.Txt(P::txDes), QStringLiteral("Kaki"));
            const std::pair<int, const char *> typed[] = {{P::txTConge, c.tFreeze}, {P::txCpBefore, c.cp0},
                                                          {P::txCpAfter, c.cpAfter}, {P::txLatent, c.latent},
                                                          {P::txResp, c.resp}};
            for (const auto &[field, text] : typed)
                vTypeAndLeave(dlg.Txt(field), QString::fromUtf8(text));
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(QStringList({dlg.Txt(P::txTConge)->text(), dlg.Txt(P::txCpBefore)->text(),
                                   dlg.Txt(P::txCpAfter)->text(), dlg.Txt(P::txLatent)->text(), dlg.Txt(P::txResp)->text()}),
                      QStringList({c.tFreezeShown, c.cp0Shown, c.cpAfterShown, c.latentShown, c.respShown}));
            vClick(dlg.Cmd(cmdOk));
            EXPECT_EQ(sink.texts(), QStringList());
            ASSERT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_NEAR(gstPro.flCalSp1, c.cpAfterKept, 1e-12);
            EXPECT_NEAR(gstPro.flCalLat, c.latentKept, 1e-9);
            EXPECT_NEAR(gstPro.flCalRes, c.respKept, 1e-12);
        }
        shell::vCloseConnections();
    }

    // A freezing point at or above 0 is refused at "&Ok", not on the way: it
    // stays as typed, and so does an empty field.
    start();
    P dlg;
    vShowActive(&dlg);
    vTypeAndLeave(dlg.Txt(P::txTConge), QStringLiteral("2"));
    vTypeAndLeave(dlg.Txt(P::txCpAfter), QString());
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(dlg.Txt(P::txTConge)->text(), "2");
    EXPECT_EQ(dlg.Txt(P::txCpAfter)->text(), "");
}

// The product editor's checks in their order, with their messages: the
// description, the freezing point below 0, the specific heat above freezing
// strictly between 0.837 and 4.187. A specific heat just above 0.837 gives a
// water content just above 0 and a specific heat below freezing just above
// 0.837. The field's mask takes two decimals from the keyboard; the bounds
// themselves arrive as a paste would bring them.
TEST_F(ColdRoomTest, ProductEditorChecks)
{
    start();
    struct Case { const char *des, *tFreeze, *cp0; bool pasted; const char *message; };
    const Case cases[] = {
        {"", "-1", "3", false, "Descrizione obbligatorio"},
        {"Kaki", "0", "3", false, "0 > Punto di congelamento"},
        {"Kaki", "-1", "0.837", true, "0.837 < Calore specifico prima del congelamento < 4.187"},
        {"Kaki", "-1", "4.187", true, "0.837 < Calore specifico prima del congelamento < 4.187"},
        {"Kaki", "-1", ".83", false, "0.837 < Calore specifico prima del congelamento < 4.187"},
        {"Kaki", "-1", "", false, "Campo obbligatorio: Calore specifico prima del congelamento"},
        {"Kaki", "-1", "0.838", true, nullptr},
        {"Kaki", "-1", "4.18", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cp0);
        FrmDefPro dlg;
        typeInto(dlg.Txt(FrmDefPro::txDes), QString::fromUtf8(c.des));
        typeInto(dlg.Txt(FrmDefPro::txTConge), QString::fromUtf8(c.tFreeze));
        if (c.pasted)
            dlg.Txt(FrmDefPro::txCpBefore)->setText(QString::fromUtf8(c.cp0));
        else
            typeInto(dlg.Txt(FrmDefPro::txCpBefore), QString::fromUtf8(c.cp0));
        sink.clear();
        const int count = goPro().count();
        dlg.Cmd(cmdOk)->click();
        if (c.message) {
            EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(goPro().count(), count);
        } else {
            EXPECT_EQ(sink.texts(), QStringList());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(goPro().count(), count + 1);
            // The catalogue as loaded again: the next "Kaki" is new.
            goPro().vLoadPro();
        }
    }

    // Leaving the field checks it at once; a refused value is emptied.
    FrmDefPro dlg;
    dlg.show();
    focusTo(dlg.Txt(FrmDefPro::txCpBefore));
    if (QApplication::focusWidget() != dlg.Txt(FrmDefPro::txCpBefore))
        GTEST_SKIP() << "no keyboard focus on this display";
    dlg.Txt(FrmDefPro::txCpBefore)->setText(QStringLiteral("4.187"));
    sink.clear();
    focusTo(dlg.Txt(FrmDefPro::txResp));
    EXPECT_EQ(sink.texts(), QStringList("0.837 < Calore specifico prima del congelamento < 4.187"));
    EXPECT_EQ(dlg.Txt(FrmDefPro::txCpBefore)->text(), "");
    focusTo(dlg.Txt(FrmDefPro::txCpBefore));
    typeInto(dlg.Txt(FrmDefPro::txCpBefore), QStringLiteral(".84"));
    focusTo(dlg.Txt(FrmDefPro::txResp));
    // W = 0.003 / 0.0335 = 0.0896 %, c1 = 0.837 + 0.0126 * 0.0896 = 0.83813.
    const double w = flFieldValue(dlg.Txt(FrmDefPro::txWater), umPercent2);
    EXPECT_NEAR(w, 0.0895522, 1e-6);
    EXPECT_NEAR(flFieldValue(dlg.Txt(FrmDefPro::txCpAfter), umSpecHeat), 0.8381284, 1e-6);
    EXPECT_EQ(dlg.Txt(FrmDefPro::txWater)->text(), ".09");
    EXPECT_EQ(dlg.Txt(FrmDefPro::txCpAfter)->text(), ".84");
}

// In imperial units the proposed values are in their fields' units and
// decimals: .86 Btu/lb F is 3.600648 kJ/kg K, W = 2.763648 / 0.0335 =
// 82.497 %, c1 = 1.876462 kJ/kg K / 4.1868 = 0.44819 Btu/lb F and L =
// 275.5398 kJ/kg / 2.326 = 118.4608 Btu/lb; each shows whole in its field.
TEST_F(ColdRoomTest, ProductEditorProposesInTheFieldsUnits)
{
    start(1, 1);
    goCat().vSetPtr(kCatFruit);
    FrmDefPro dlg;
    dlg.show();
    focusTo(dlg.Txt(FrmDefPro::txCpBefore));
    typeInto(dlg.Txt(FrmDefPro::txCpBefore), QStringLiteral(".86"));
    focusTo(dlg.Txt(FrmDefPro::txResp));
    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(dlg.Txt(FrmDefPro::txWater)->text(), "82.50");
    EXPECT_EQ(dlg.Txt(FrmDefPro::txCpAfter)->text(), ".448");
    EXPECT_EQ(dlg.Txt(FrmDefPro::txLatent)->text(), "118.461");
    EXPECT_EQ(aszTextsCut(dlg), QStringList());
}

// In English with imperial units the product editor's bounds are in the
// fields' units: the freezing point below 0 degC, 32 F; the specific heat
// strictly between 0.837 and 4.187 kJ/(kg K), 0.19991 and 1.00005
// Btu/(lb F), shown with the field's three decimals towards the inside,
// 0.2 and 1.
TEST_F(ColdRoomTest, ProductEditorChecksInEnglishAndImperialUnits)
{
    start(1, 1);
    struct Case { const char *tFreeze, *cp0; const char *message; };
    const char *cp = "0.2 Btu/lb/°F < Specific heat above freezing < 1 Btu/lb/°F";
    const Case cases[] = {
        {"32", "0.8", "32 °F > Freezing point"},
        {"31.9", "0.2", cp},
        {"31.9", "1", cp},
        {"31.9", "0.201", nullptr},
        {"31.9", "0.999", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tFreeze) + " / " + c.cp0);
        FrmDefPro dlg;
        typeInto(dlg.Txt(FrmDefPro::txDes), QStringLiteral("Kaki"));
        typeInto(dlg.Txt(FrmDefPro::txTConge), QString::fromUtf8(c.tFreeze));
        typeInto(dlg.Txt(FrmDefPro::txCpBefore), QString::fromUtf8(c.cp0));
        sink.clear();
        dlg.Cmd(cmdOk)->click();
        EXPECT_EQ(sink.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.message == nullptr);
        if (!c.message)
            goPro().vLoadPro(); // the next "Kaki" is new
    }
}

// The chooser opens on the configured default material (on the first row
// when the list has no such row) with the conductivity unit over the second
// column; "&Ok", Enter and a double click choose the current row.
TEST_F(ColdRoomTest, InsulationChooser)
{
    start();
    const std::int16_t saved = giIsoDef;
    giIsoDef = 3;
    {
        FrmSelIso dlg;
        EXPECT_EQ(dlg.TG->currentRow(), 3);
        EXPECT_EQ(dlg.TG->columnCaption(0, 1), QString::fromUtf8("Watt/m°C"));
        EXPECT_EQ(dlg.TG->cellText(0, 0), "Poliuretano espanso (PUR)");
        EXPECT_EQ((aszLayoutFaults(dlg) + aszCaptionsCut(dlg)).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(aszCaptionsNotInDictionary(dlg, {dlg.TG->columnCaption(0, 1)}), QStringList());
        dlg.TG->setCurrentRow(4);
        dlg.Cmd(cmdOk)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(goIso().szGetDesIso(), "Lana di roccia");
        EXPECT_DOUBLE_EQ(goIso().flGetCondut(), 0.038);
    }
    giIsoDef = 99;
    {
        FrmSelIso dlg;
        EXPECT_EQ(dlg.TG->currentRow(), 0);
        dlg.TG->setCurrentRow(2);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(dlg.TG->view(), &enter);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(giLastCmd, cmdOk);
        EXPECT_EQ(goIso().szGetDesIso(), "Polistirene estruso (XPS)");
    }
    {
        FrmSelIso dlg;
        dlg.TG->setCurrentRow(5);
        emit dlg.TG->view()->doubleClicked(dlg.TG->view()->model()->index(5, 0));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(goIso().szGetDesIso(), "Lana di vetro");
    }
    giIsoDef = saved;
}

// "&Nuovo": the insulation editor adds a material (its letters as typed);
// the list comes back standing on it, so that "&Ok" chooses it.
TEST_F(ColdRoomTest, NewInsulatingMaterialFromTheChooser)
{
    start();
    const int count = goIso().count();
    FrmSelIso sel;
    onNextModal([](QDialog &d) {
        auto &iso = dynamic_cast<FrmDefIso &>(d);
        EXPECT_EQ(iso.Lbl(FrmDefMat::lblUnit)->text(), QString::fromUtf8("[Watt/m°C]"));
        typeInto(iso.Txt(FrmDefMat::txDes), QStringLiteral("Sughero nero"));
        typeInto(iso.Txt(FrmDefMat::txValue), QStringLiteral(".04"));
        iso.Cmd(cmdOk)->click();
    });
    sel.Cmd(cmdNew)->click();
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_TRUE(sel.result() != QDialog::Accepted); // the chooser stays open
    ASSERT_EQ(goIso().count(), count + 1);
    EXPECT_EQ(sel.TG->currentRow(), count);
    EXPECT_EQ(sel.TG->cellText(count, 0), "Sughero nero");
    sel.Cmd(cmdOk)->click();
    EXPECT_EQ(sel.result(), QDialog::Accepted);
    EXPECT_EQ(goIso().szGetDesIso(), "Sughero nero");
    EXPECT_DOUBLE_EQ(goIso().flGetCondut(), 0.04);
}

// The material editors' checks: a description, not one already there in
// any letters, and a value above 0.
TEST_F(ColdRoomTest, MaterialEditorChecks)
{
    start();
    struct Case { bool packaging; const char *des, *value; const char *message; };
    const Case cases[] = {
        {false, "", ".03", "Campo obbligatorio: Descrizione"},
        {false, "poliuretano espanso (pur)", ".03", "Insulating already defined"},
        {false, "Aerogel", "", "Campo obbligatorio: Conduttività"},
        {false, "Aerogel", "0", "Campo obbligatorio: Conduttività"},
        {false, "Aerogel", ".015", nullptr},
        {true, "CARTONE", "1.3", "Packaging already defined"},
        {true, "Juta", "", "Campo obbligatorio: Calore specifico"},
        {true, "Juta", "1.36", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.des);
        std::unique_ptr<FrmDefMat> dlg;
        if (c.packaging)
            dlg = std::make_unique<FrmDefImb>();
        else
            dlg = std::make_unique<FrmDefIso>();
        typeInto(dlg->Txt(FrmDefMat::txDes), QString::fromUtf8(c.des));
        typeInto(dlg->Txt(FrmDefMat::txValue), QString::fromUtf8(c.value));
        const int isoCount = goIso().count();
        const int imbCount = goImb().count();
        sink.clear();
        dlg->Cmd(cmdOk)->click();
        if (c.message) {
            EXPECT_EQ(sink.texts(), QStringList(QString::fromUtf8(c.message)));
            EXPECT_NE(dlg->result(), QDialog::Accepted);
            EXPECT_EQ(goIso().count(), isoCount);
            EXPECT_EQ(goImb().count(), imbCount);
            continue;
        }
        EXPECT_EQ(sink.texts(), QStringList());
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        if (c.packaging) {
            ASSERT_EQ(goImb().count(), imbCount + 1);
            EXPECT_EQ(goImb().entry(imbCount).szDes, "Juta");
            EXPECT_DOUBLE_EQ(goImb().entry(imbCount).flCondut, 1.36);
        } else {
            ASSERT_EQ(goIso().count(), isoCount + 1);
            EXPECT_EQ(goIso().szGetDesIso(), "Aerogel");
        }
    }
    // "&Uscita" adds nothing.
    FrmDefImb dlg;
    typeInto(dlg.Txt(FrmDefMat::txDes), QStringLiteral("Sughero"));
    typeInto(dlg.Txt(FrmDefMat::txValue), QStringLiteral("1.8"));
    const int imbCount = goImb().count();
    dlg.Cmd(cmdExit)->click();
    EXPECT_EQ(giLastCmd, cmdExit);
    EXPECT_EQ(goImb().count(), imbCount);
}

// In the imperial system a packaging material's specific heat is typed in
// Btu/(lb F) and kept in kJ/(kg K).
TEST_F(ColdRoomTest, PackagingEditorImperial)
{
    start(0, 1);
    FrmDefImb dlg;
    EXPECT_EQ(dlg.Lbl(FrmDefMat::lblUnit)->text(), "[Btu/lb/°F]");
    typeInto(dlg.Txt(FrmDefMat::txDes), QStringLiteral("Juta"));
    typeInto(dlg.Txt(FrmDefMat::txValue), QStringLiteral(".5"));
    const int count = goImb().count();
    dlg.Cmd(cmdOk)->click();
    ASSERT_EQ(goImb().count(), count + 1);
    EXPECT_DOUBLE_EQ(goImb().entry(count).flCondut, 0.5 * 4.1868); // 1 Btu/lb F = 4.1868 kJ/kg K
}
