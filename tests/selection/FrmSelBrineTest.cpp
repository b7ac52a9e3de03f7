// The brine-cooler window driven as its user drives it: typing, choosing
// in its lists, pressing its buttons, reading its grid and its messages.
#include "H2OWindowFixture.h"

#include "catalogue/ComboItems.h"
#include "foundation/Database.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/ImageBox.h"
#include "selection/FrmSelBrine.h"
#include "selection/H2OResults.h"
#include "shell/FrmDefRef.h"
#include "shell/StaticTables.h"
#include "catalogue/Pictures.h"
#include "ScratchFaultChecks.h"

#include <QRegularExpression>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

using F = FrmSelBrine;
using BrineWindowTest = H2OWindowTest<FrmSelBrine>;

TEST(BrineHumidity, EstimateFromTheTemperatures)
{
    struct Case { double air, in, out; int16 ur; };
    for (const Case &c : {Case{20, 7, 12, 68}, Case{60, 5, 10, 100}, Case{0, -8, -4, 85}, Case{-20, -10, -5, 100},
                          Case{30, 28, 29, 100}}) {
        EXPECT_EQ(iUrEstimate(c.air, c.in, c.out), c.ur) << c.air << " " << c.in << " " << c.out;
    }
}

TEST_F(BrineWindowTest, OpensReadyForASelection)
{
    open();
    EXPECT_EQ(frm->caption(), QStringLiteral("Selezione Brine Cooler"));
    EXPECT_TRUE(frm->Opt(0)->isChecked());
    // The feature mask 3 does not offer the calculation out of the catalogue.
    EXPECT_TRUE(frm->Cmd(F::cmdOutCat)->isHidden());
    for (int i : {CSelWindow::cmdTech, CSelWindow::cmdCart, CSelWindow::cmdFile})
        EXPECT_TRUE(frm->Cmd(i)->isHidden()) << i;
    EXPECT_EQ(txt(F::txtDpMax)->text(), QStringLiteral("70.00"));
    EXPECT_EQ(txt(F::txtReserve)->text(), QStringLiteral("0"));
    EXPECT_EQ(txt(F::txtCapacity)->text(), QString());
    EXPECT_EQ(txt(F::txtTAir)->text(), QString());
    EXPECT_EQ(frm->Lbl(60)->text(), QStringLiteral("[kW]"));
    EXPECT_EQ(frm->Lbl(62)->text(), QStringLiteral("[°C]"));
    EXPECT_EQ(frm->Lbl(65)->text(), QStringLiteral("[kPa]"));
    // Outlet temperature given: the humidity is estimated unless ticked.
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbFlu2)->text()), QStringLiteral("Temperatura uscita fluido"));
    EXPECT_FALSE(frm->Chk(0)->isHidden());
    EXPECT_FALSE(frm->Chk(0)->isChecked());
    EXPECT_TRUE(txt(F::txtUr)->isHidden());
    EXPECT_FALSE(frm->Lbl(F::txtUr)->isHidden());
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbFluCat)->text()), QStringLiteral("Acqua"));
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbFlu)->text()), QStringLiteral("Acqua"));
    EXPECT_EQ(shownEntries(F::cmbFam), (QStringList{QStringLiteral("Tutti"), QStringLiteral("Brine cooler commerciali"),
                                                    QStringLiteral("Brine cooler industriali")}));
    EXPECT_EQ(cmb(F::cmbGam)->listCount(), 5);
    EXPECT_FALSE(cmb(F::cmbPasAle)->isHidden());
    EXPECT_EQ(shownEntries(F::cmbPasAle).value(0).trimmed(), QStringLiteral("Tutti"));
    EXPECT_GT(cmb(F::cmbPasAle)->listCount(), 2);
    EXPECT_TRUE(cmb(F::cmbItem)->isHidden());
    EXPECT_TRUE(cmb(F::cmbSpeed)->isHidden());
    EXPECT_TRUE(cmb(F::cmbCirc)->isHidden());
    for (int c = F::cmbScam; c <= F::cmbSbri; ++c)
        EXPECT_GT(cmb(c)->listCount(), 0) << c;
    EXPECT_EQ(frm->TG->columnCount(), 15);
    EXPECT_EQ(frm->TG->columnCaption(0, 6), szCaptionUm(QStringLiteral("DPR"), umPressDrop));
    EXPECT_TRUE(frm->TG->columnHidden(0));
    EXPECT_TRUE(frm->TG->columnHidden(11));
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    EXPECT_TRUE(frm->Img(0)->picturePath().endsWith(QStringLiteral("DefH2OF.jpg"), Qt::CaseInsensitive));
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(BrineWindowTest, FeatureMaskOffersTheCalculationOutOfTheCatalogue)
{
    open();
    const std::int16_t saved = giFeatMask;
    giFeatMask = 7;
    reopen();
    EXPECT_FALSE(frm->Cmd(F::cmdOutCat)->isHidden());
    giFeatMask = saved;
}

TEST_F(BrineWindowTest, ColdRoomResultIsHandedOver)
{
    open();
    gstCell.iCalculated = kTrue;
    gstCell.flTCell = 2;
    gstCell.flTExt = 32;
    gstCell.flQHourly = 5432;
    reopen();
    EXPECT_EQ(txt(F::txtTAir)->text(), szFmtUnit(2, umTemp));
    EXPECT_EQ(txt(F::txtCapacity)->text(), szFmtUnit(5.432, umPowerKw));
}

// Family -> range -> model -> circuits, as a user picks them.
TEST_F(BrineWindowTest, CascadeFromFamilyToCircuits)
{
    open();
    ASSERT_TRUE(choose(F::cmbFam, QStringLiteral("Brine cooler industriali")));
    EXPECT_EQ(shownEntries(F::cmbGam),
              (QStringList{QStringLiteral("Tutti"), QStringLiteral("BCI - Brine cooler industriali 500 mm"),
                           QStringLiteral("BCG - Brine cooler industriali 630 mm")}));
    EXPECT_TRUE(cmb(F::cmbSpeed)->isHidden());
    EXPECT_TRUE(frm->Img(0)->picturePath().contains(QStringLiteral("FamBC8"), Qt::CaseInsensitive)
                || frm->Img(0)->picturePath().endsWith(QStringLiteral("DefH2OF.jpg"), Qt::CaseInsensitive));
    ASSERT_TRUE(choose(F::cmbGam, QStringLiteral("BCG")));
    // Only the fin pitches of the range remain.
    EXPECT_EQ(shownEntries(F::cmbPasAle).size(), 3); // "Tutti", 7.0 and 10.0

    frm->Opt(1)->click();
    EXPECT_TRUE(cmb(F::cmbPasAle)->isHidden());
    ASSERT_FALSE(cmb(F::cmbItem)->isHidden());
    EXPECT_EQ(shownEntries(F::cmbItem).size(), 8);
    EXPECT_EQ(shownEntries(F::cmbItem).value(0), QStringLiteral("BCG 263-7"));
    // The capacity, reserve and pressure-drop fields go with their labels.
    for (int i : {F::txtCapacity, F::txtReserve, F::txtDpMax}) {
        EXPECT_TRUE(txt(i)->isHidden()) << i;
        EXPECT_TRUE(frm->Lbl(i)->isHidden()) << i;
    }
    // One "W" entry per header variant with circuits.
    ASSERT_FALSE(cmb(F::cmbCirc)->isHidden());
    EXPECT_EQ(shownEntries(F::cmbCirc), (QStringList{QStringLiteral("W18"), QStringLiteral("W9"),
                                                     QStringLiteral("W6"), QStringLiteral("W3"), QStringLiteral("W2")}));
    // All ranges, then a model of another family: range and family follow it.
    ASSERT_TRUE(choose(F::cmbFam, QStringLiteral("Tutti")));
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbGam)->text()), QStringLiteral("BCC - Brine cooler compatti 450 mm"));
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbFam)->text()), QStringLiteral("Brine cooler commerciali"));
    EXPECT_EQ(shownEntries(F::cmbCirc).size(), 4);
    EXPECT_TRUE(frm->Img(0)->picturePath().contains(QStringLiteral("BC15F2"), Qt::CaseInsensitive));

    // Back in Selezione the fields come back with their texts.
    frm->Opt(0)->click();
    EXPECT_EQ(txt(F::txtDpMax)->text(), QStringLiteral("70.00"));
    EXPECT_FALSE(txt(F::txtDpMax)->isHidden());
    EXPECT_TRUE(cmb(F::cmbCirc)->isHidden());
}

// A range with two fan speeds shows the speed list, which then filters the
// fin pitches; a model with the high speed only puts it on high.
TEST_F(BrineWindowTest, TwoSpeedRangeShowsTheSpeedList)
{
    open();
    auto exec = [](const QString &sql) { ASSERT_TRUE(goDatabase().Execute(QStringLiteral("TOVIRA"), sql)) << sql.toStdString(); };
    exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes, iFlgF) VALUES (8, 7, 40, 99, 'BCV', 2)"));
    exec(QStringLiteral("INSERT INTO ColdItem (iFami, iGamm, szCod, szDes, szPasAle, flPasAle, iItmType, iFluType, iNdxVisu, iCircui0, iCollet0) "
                        "VALUES (7, 40, 'BCV 1', 'BCV 1', '4.5', 4.5, 8, 1, 1, 10, 3), (7, 40, 'BCV 2', 'BCV 2', '7.0', 7, 8, 2, 2, 10, 3)"));
    reopen();
    ASSERT_TRUE(choose(F::cmbGam, QStringLiteral("BCV")));
    ASSERT_FALSE(cmb(F::cmbSpeed)->isHidden());
    EXPECT_EQ(shownEntries(F::cmbPasAle).size(), 2); // high speed: 4.5 only
    vChoose(cmb(F::cmbSpeed), 1);
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbPasAle)->list(1)).trimmed(), QStringLiteral("7.0"));
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCV 2")));
    EXPECT_EQ(cmb(F::cmbSpeed)->listIndex(), 1);
    vChoose(cmb(F::cmbSpeed), 0);
    EXPECT_EQ(shownEntries(F::cmbItem), QStringList{QStringLiteral("BCV 1")});
}

// "Portata fluido" makes the second fluid field a flow and always shows the
// humidity; back on the outlet temperature the check box decides.
TEST_F(BrineWindowTest, SecondFluidFieldAndHumidity)
{
    open();
    vType(txt(F::txtFlu2), QStringLiteral("12"));
    ASSERT_TRUE(choose(F::cmbFlu2, QStringLiteral("Portata fluido")));
    EXPECT_EQ(txt(F::txtFlu2)->text(), QString());
    EXPECT_EQ(frm->Lbl(62)->text(), QStringLiteral("[l/h]"));
    EXPECT_TRUE(frm->Chk(0)->isHidden());
    EXPECT_FALSE(txt(F::txtUr)->isHidden());
    EXPECT_FALSE(frm->Lbl(64)->isHidden());
    ASSERT_TRUE(choose(F::cmbFlu2, QStringLiteral("Temperatura uscita fluido")));
    EXPECT_EQ(frm->Lbl(62)->text(), QStringLiteral("[°C]"));
    EXPECT_FALSE(frm->Chk(0)->isHidden());
    EXPECT_FALSE(frm->Chk(0)->isChecked());
    EXPECT_TRUE(txt(F::txtUr)->isHidden());
    frm->Chk(0)->click();
    EXPECT_FALSE(txt(F::txtUr)->isHidden());
    frm->Chk(0)->click();
    EXPECT_TRUE(txt(F::txtUr)->isHidden());
}

// Choosing the user fluid's category opens its dialog first; the fluid it
// stores is what the rating sends.
TEST_F(BrineWindowTest, UserFluidThroughItsDialog)
{
    open();
    bool shown = false;
    vOnNextModal([&](QWidget *w) {
        auto *dlg = qobject_cast<shell::FrmDefRef *>(w);
        ASSERT_NE(dlg, nullptr);
        shown = true;
        const char *values[] = {"Salamoia", "1150", "3300", "0.52", "4"};
        for (int i = 0; i < 5; ++i)
            vType(dlg->Txt(i), QString::fromUtf8(values[i]));
        vClick(dlg->Cmd(101));
    });
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Fluido utente")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(gstFluid.szNome, QStringLiteral("Salamoia"));
    EXPECT_DOUBLE_EQ(gstFluid.flDen, 1150);
    EXPECT_EQ(shownEntries(F::cmbFlu), QStringList{QString::fromUtf8("Fluido definito dall´utente")});
    // Another category refills the fluids without a dialog.
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    EXPECT_EQ(shownEntries(F::cmbFlu).size(), 3);
}

TEST_F(BrineWindowTest, OptionsShowTheirSuffixes)
{
    open();
    const auto choose = [&](int list, const QString &sfx) {
        ComboBox *c = cmb(list);
        for (int i = 0; i < c->listCount(); ++i) {
            StOpz o;
            vParseOptStr(c->list(i), o);
            if (o.szSfx.trimmed() == sfx) {
                vChoose(c, i);
                return true;
            }
        }
        return false;
    };
    // Every list on an entry without suffix, then two with one.
    for (int c = F::cmbScam; c <= F::cmbSbri; ++c)
        ASSERT_TRUE(choose(c, QString())) << c;
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QString());
    ComboBox *scam = cmb(F::cmbScam);
    ComboBox *sbri = cmb(F::cmbSbri);
    QString a, b;
    for (int i = 0; i < scam->listCount() && a.isEmpty(); ++i) {
        StOpz o;
        vParseOptStr(scam->list(i), o);
        a = o.szSfx.trimmed();
    }
    for (int i = 0; i < sbri->listCount() && b.isEmpty(); ++i) {
        StOpz o;
        vParseOptStr(sbri->list(i), o);
        b = o.szSfx.trimmed();
    }
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    ASSERT_TRUE(choose(F::cmbScam, a));
    ASSERT_TRUE(choose(F::cmbSbri, b));
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), a + QStringLiteral(" - ") + b);
}

// The checks of the fields, their messages and what they leave in the field.
TEST_F(BrineWindowTest, ChecksRefuseWithTheirMessages)
{
    open();
    struct Case
    {
        const char *capacity, *tIn, *tOut, *air, *reserve;
        const char *message; // empty: accepted
        int field;           // the field refused (-1: none)
        const char *left;    // its text afterwards
    };
    // A reserve of 0 to 20 % both included; water from 0 degC included.
    const Case cases[] = {
        {"10", "-8", "-4", "0", "25", "0 <= Riserva di resa in % <= 20", F::txtReserve, ""},
        {"10", "-8", "-4", "0", "20.01", "0 <= Riserva di resa in % <= 20", F::txtReserve, ""},
        {"10", "-8", "-4", "0", "-1", "0 <= Riserva di resa in % <= 20", F::txtReserve, ""},
        {"10", "-8", "-4", "0", "-0.01", "0 <= Riserva di resa in % <= 20", F::txtReserve, ""},
        {"0", "-8", "-4", "0", "0", "0 < Capacità richiesta", F::txtCapacity, ""},
        // A missing value is named: the fluid's second one by its list.
        {"", "-8", "-4", "0", "0", "Campo obbligatorio: Capacità richiesta", F::txtCapacity, ""},
        {"10", "-8", "", "0", "0", "Campo obbligatorio: Temperatura uscita fluido", F::txtFlu2, ""},
        {"10", "12", "8", "10", "0", "Temperatura ingresso fluido < Temperatura aria", F::txtTInFlu, ""},
        {"10", "7", "7", "20", "0", "Temperatura ingresso fluido < Temperatura uscita fluido", F::txtTInFlu, ""},
        // The field keeps the value, in the unit's display form.
        {"10", "-0.5", "4", "10", "0", "0 <= Temperatura ingresso fluido", F::txtTInFlu, "-.5"},
        {"10", "-0.01", "4", "10", "0", "0 <= Temperatura ingresso fluido", F::txtTInFlu, ".0"},
        {"10", "0", "4", "10", "0", "", -1, ""},
        {"10", "0.5", "4", "10", "0", "", -1, ""},
        {"10", "2", "6", "10", "20", "", -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        vType(txt(F::txtCapacity), QString::fromUtf8(c.capacity));
        vType(txt(F::txtTInFlu), QString::fromUtf8(c.tIn));
        vType(txt(F::txtFlu2), QString::fromUtf8(c.tOut));
        vType(txt(F::txtTAir), QString::fromUtf8(c.air));
        vType(txt(F::txtReserve), QString::fromUtf8(c.reserve));
        sink.clear();
        calcolo();
        if (c.field < 0) {
            // Accepted: no check speaks (the selection may find nothing).
            for (const auto &m : sink.messages())
                EXPECT_EQ(m.text.toStdString(), "Nessun prodotto rispondente");
            continue;
        }
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.lastText().toStdString(), c.message);
        EXPECT_EQ(txt(c.field)->text().toStdString(), c.left);
        EXPECT_EQ(frm->focusWidget(), txt(c.field));
    }
    // Water at 0.5 °C: no message about it, the danger of ice is flagged.
    vType(txt(F::txtTInFlu), QStringLiteral("0.5"));
    vType(txt(F::txtFlu2), QStringLiteral("4"));
    vType(txt(F::txtTAir), QStringLiteral("10"));
    calcolo();
    EXPECT_TRUE(frm->iWarn() & kWarnIce);
    // Glycol at -5 °C: no water message, no flag.
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    vType(txt(F::txtTInFlu), QStringLiteral("-5"));
    sink.clear();
    calcolo();
    EXPECT_FALSE(frm->iWarn() & kWarnIce);
    EXPECT_NE(sink.lastText(), QStringLiteral("0 <= Temperatura ingresso fluido"));
    // The humidity, hidden, is estimated from the temperatures and shown.
    vType(txt(F::txtTInFlu), QStringLiteral("7"));
    vType(txt(F::txtFlu2), QStringLiteral("12"));
    vType(txt(F::txtTAir), QStringLiteral("20"));
    calcolo();
    EXPECT_DOUBLE_EQ(frm->stSel().flUrAir, 68);
    EXPECT_EQ(txt(F::txtUr)->text(), szFmtUnit(68, umPercent));
    // In flow mode a flow of 0 is refused; a humidity above 100 too.
    ASSERT_TRUE(choose(F::cmbFlu2, QStringLiteral("Portata fluido")));
    vType(txt(F::txtFlu2), QStringLiteral("0"));
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.lastText(), QStringLiteral("0 < Portata fluido"));
    vType(txt(F::txtFlu2), QString());
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.lastText(), QStringLiteral("Campo obbligatorio: Portata fluido"));
    vType(txt(F::txtFlu2), QStringLiteral("3000"));
    for (const char *ur : {"0", "101"}) {
        vType(txt(F::txtUr), QString::fromUtf8(ur));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.lastText().toStdString(), "0 < Umidità relativa <= 100") << ur;
    }
}

// In English with imperial units: water enters from 32 F, the reserve and
// the humidity are the same in both systems, a pressure drop of 0 is 0 psi.
TEST_F(BrineWindowTest, ChecksInEnglishAndImperialUnits)
{
    open("1", "1");
    struct Case
    {
        const char *tIn, *tOut, *air, *reserve, *dp;
        const char *message; // empty: accepted
        int field;
    };
    const char *reserve = "0 <= Capacity reserve in % <= 20";
    const char *water = "32 °F <= Fluid inlet temperature";
    const Case cases[] = {
        {"17.6", "24.8", "32", "20.01", "7", reserve, F::txtReserve},
        {"17.6", "24.8", "32", "-0.01", "7", reserve, F::txtReserve},
        {"17.6", "24.8", "32", "0", "0", "0 < Max pressure drop", F::txtDpMax},
        {"31.9", "39.2", "50", "0", "7", water, F::txtTInFlu},
        {"32", "39.2", "50", "20", "7", "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.message) + " / " + c.tIn + " / " + c.reserve);
        vType(txt(F::txtCapacity), QStringLiteral("34"));
        vType(txt(F::txtTInFlu), QString::fromUtf8(c.tIn));
        vType(txt(F::txtFlu2), QString::fromUtf8(c.tOut));
        vType(txt(F::txtTAir), QString::fromUtf8(c.air));
        vType(txt(F::txtReserve), QString::fromUtf8(c.reserve));
        vType(txt(F::txtDpMax), QString::fromUtf8(c.dp));
        sink.clear();
        calcolo();
        if (c.field < 0) {
            for (const auto &m : sink.messages())
                EXPECT_EQ(m.text.toStdString(), "No matching product");
            continue;
        }
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.lastText().toStdString(), c.message);
        EXPECT_EQ(frm->focusWidget(), txt(c.field));
    }
    ASSERT_TRUE(choose(F::cmbFlu2, QStringLiteral("Fluid flow")));
    vType(txt(F::txtTInFlu), QStringLiteral("44.6"));
    vType(txt(F::txtFlu2), QStringLiteral("800"));
    vType(txt(F::txtTAir), QStringLiteral("77"));
    for (const char *ur : {"0", "101"}) {
        vType(txt(F::txtUr), QString::fromUtf8(ur));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.lastText().toStdString(), "0 < Relative humidity <= 100") << ur;
    }
}

// A refused check after an earlier result clears the grid with the state.
TEST_F(BrineWindowTest, VerificationRatesTheChosenModelIntoTheGrid)
{
    open();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
    vChoose(cmb(F::cmbCirc), 1); // W8
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    ASSERT_TRUE(choose(F::cmbFlu, QStringLiteral("Glicole etilenico 30%")));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    EXPECT_EQ(cell(0, 2), QStringLiteral("BCC 245-4.5 W8"));
    EXPECT_EQ(cell(0, 4), szFmtUnit(8.25, umPowerKw));
    EXPECT_EQ(cell(0, 6), szFmtUnit(32.5, umPressDrop));
    // What the rating sent: the model's own geometry, the chosen variant,
    // the glycol's row key, the estimated humidity.
    EXPECT_EQ(rec.lastPut("Batt.Nalim"), "8");
    EXPECT_EQ(rec.lastPut("Batt.Lpacco"), "1150");
    EXPECT_EQ(rec.lastPut("Refrig.Posrefr"), "3");
    EXPECT_EQ(rec.lastPut("Batt.Urariaingr"), "85");
    EXPECT_EQ(rec.lastPut("Refrig.tingrfl"), "-8");
    EXPECT_EQ(frm->stSel().iCollVar, 1);
    EXPECT_EQ(frm->stSel().szCod, QStringLiteral("BCC 245-4.5"));

    vType(txt(F::txtTAir), QStringLiteral("-10"));
    calcolo();
    EXPECT_EQ(sink.lastText(), QStringLiteral("Temperatura uscita fluido <= Temperatura aria"));
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// Water from 7 to 12 degC, air at 25 degC and 50 %: the model the list shows
// as Verifica opens, while the family and range lists still say "Tutti", is
// the one rated, and gives what the same model picked from the list gives.
TEST_F(BrineWindowTest, VerificaRatesTheModelShownAtOpening)
{
    open();
    useRealLibrary();
    frm->Opt(1)->click();
    const QString shown = ComboBox::visiblePart(cmb(F::cmbItem)->text()).trimmed();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbFam)->text()).trimmed(), QStringLiteral("Tutti"));
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbGam)->text()).trimmed(), QStringLiteral("Tutti"));
    vType(txt(F::txtTInFlu), QStringLiteral("7"));
    vType(txt(F::txtFlu2), QStringLiteral("12"));
    vType(txt(F::txtTAir), QStringLiteral("25"));
    vClick(frm->Chk(0));
    vType(txt(F::txtUr), QStringLiteral("50"));
    calcolo();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->stSel().szCod, shown);
    EXPECT_TRUE(cell(0, 2).startsWith(shown + QLatin1Char(' '))) << cell(0, 2).toStdString();
    const QStringList atOpening{cell(0, 2), cell(0, 4), cell(0, 6), cell(0, 7)};
    EXPECT_GT(flVar(varUnitIn(cell(0, 4), umPowerKw)), 0);

    ASSERT_TRUE(choose(F::cmbItem, shown));
    calcolo();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((QStringList{cell(0, 2), cell(0, 4), cell(0, 6), cell(0, 7)}), atOpening);
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

// A library that cannot be created: one message, nothing rated, the grid
// empty; the window goes on.
TEST_F(BrineWindowTest, MissingLibraryGivesOneMessage)
{
    open();
    vSetCalcoli(nullptr);
    setenv("TOVIRA_REGISTRY", folder.file(QStringLiteral("nowhere.reg")).toUtf8().constData(), 1);
    frm->Opt(1)->click();
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    calcolo();
    ASSERT_EQ(sink.count(), 1);
    EXPECT_TRUE(sink.lastText().startsWith(QStringLiteral("429 Oggetto di calcolo della libreria BrumoH2OS non disponibile")))
        << sink.lastText().toStdString();
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    EXPECT_FALSE(bHaveCalcoli());
    EXPECT_TRUE(frm->Cmd(CSelWindow::cmdCalc)->isEnabled());
}

// The chosen model rated by the coil library itself: the grid shows what
// the library computed.
TEST_F(BrineWindowTest, VerificationWithTheLibraryItself)
{
    open();
    useRealLibrary();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    ASSERT_TRUE(choose(F::cmbFlu, QStringLiteral("Glicole etilenico 30%")));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    brumo::_Calcoli &calc = goCalcoli();
    EXPECT_EQ(cell(0, 4), szFmtUnit(calc.resa(), umPowerKw));
    EXPECT_EQ(cell(0, 6), szFmtUnit(calc.Coll()->DPcoll() + calc.dpr(), umPressDrop));
    EXPECT_GT(calc.resa(), 2.5);
}

// A selection for 10 kW with the coil library: every listed row reaches the
// capacity with its units.
TEST_F(BrineWindowTest, SelectionWithTheLibraryItself)
{
    open();
    useRealLibrary();
    ASSERT_TRUE(enterGlycolDuty("10", "-8", "-4", "0"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        EXPECT_GE(flVar(varUnitIn(cell(r, 4), umPowerKw)), 10) << cell(r, 2).toStdString();
}

// A selection while the catalogue database refuses its writes (locked by
// another program, read-only, disk full, a failed sync) lists nothing and
// says so once.
class BrineUnwritable : public BrineWindowTest, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(BrineUnwritable, DatabaseEndsTheCalcolo)
{
    open();
    useRealLibrary();
    ASSERT_TRUE(enterGlycolDuty("10", "-8", "-4", "0"));
    vExpectFaultsEndTheCalcolo(GetParam(), sink, [this] { calcolo(); }, [this] { return frm->xaGrid.rowCount(); });
}

INSTANTIATE_TEST_SUITE_P(, BrineUnwritable, kFaultSets, szFaultSetName);

// A library that refuses every rating: one message for the whole Calcolo,
// with how many ratings failed and the first refusal, in Selezione and in
// Verifica; nothing listed.
TEST_F(BrineWindowTest, RefusedRatingsGiveOneMessage)
{
    open();
    rec.result = 1028;
    ASSERT_TRUE(enterGlycolDuty("10", "-8", "-4", "0"));
    expectEveryRatingRefused();
    if (HasFatalFailure())
        return;

    // The verification of a model the library cannot rate lists nothing and
    // says why.
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente\nCalcoli non riusciti: 1 / 1\n"
                                                       "Primo errore della libreria: 1028")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// The coil library itself refusing every candidate (the glycol colder than
// its table): one message for the whole selection, and for the verification,
// with the library's code and its text in the language in use.
TEST_F(BrineWindowTest, RatingsTheLibraryRefusesSayWhy)
{
    struct Language
    {
        const char *lang;
        const char *noProduct, *failed, *first, *text;
    };
    const Language languages[] = {
        {"0", "Nessun prodotto rispondente", "Calcoli non riusciti", "Primo errore della libreria",
         "La temperatura del fluido è fuori dal campo di validità del fluido."},
        {"1", "No matching product", "Failed ratings", "First error of the library",
         "The fluid temperature is outside the valid range of the fluid."},
    };
    for (const Language &l : languages) {
        SCOPED_TRACE(l.lang);
        open(l.lang);
        useRealLibrary();
        vType(txt(F::txtCapacity), QStringLiteral("10"));
        vType(txt(F::txtTInFlu), QStringLiteral("-45"));
        vType(txt(F::txtFlu2), QStringLiteral("-41"));
        vType(txt(F::txtTAir), QStringLiteral("-35"));
        // Ethylene glycol 30 %: the second category, its second fluid.
        ASSERT_GE(cmb(F::cmbFluCat)->listCount(), 2);
        vChoose(cmb(F::cmbFluCat), 1);
        ASSERT_TRUE(ComboBox::visiblePart(cmb(F::cmbFlu)->list(1)).contains(QStringLiteral("30%")));
        vChoose(cmb(F::cmbFlu), 1);
        const QString first = QString::fromUtf8(l.first) + QStringLiteral(": 1028 ") + QString::fromUtf8(l.text);
        calcolo();
        ASSERT_EQ(sink.count(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
        const QStringList lines = sink.lastText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << sink.lastText().toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8(l.noProduct));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QString::fromUtf8(l.failed) + QStringLiteral(": (\\d+) / \\1$"))
                        .match(lines[1])
                        .hasMatch())
            << lines[1].toStdString();
        EXPECT_EQ(lines[2], first);
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);

        frm->Opt(1)->click();
        ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
        sink.clear();
        calcolo();
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(l.noProduct) + u'\n' + QString::fromUtf8(l.failed)
                                            + QStringLiteral(": 1 / 1\n") + first});
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
        frm.reset();
        shell::vCloseConnections();
    }
}

// An input method's text goes through the filter as typed keys do: "1e5"
// committed over the capacity's "1" (or with a composition going on) is
// refused whole, and the Calcolo rates the capacity the field shows.
TEST_F(BrineWindowTest, InputMethodTextIsFilteredAsTyped)
{
    open();
    ASSERT_TRUE(enterGlycolDuty("1", "-8", "-4", "0"));
    // A capacity typed, the focus still in its field.
    TextBox *capacity = txt(F::txtCapacity);
    vType(capacity, QStringLiteral("1"));
    capacity->end(false);
    sink.clear();
    QInputMethodEvent over;
    over.setCommitString(QStringLiteral("1e5"), -1, 1);
    QApplication::sendEvent(capacity, &over);
    EXPECT_EQ(capacity->text(), QStringLiteral("1"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Valore non valido: \"1e5\"")});
    QInputMethodEvent composing(QStringLiteral("5"), {});
    composing.setCommitString(QStringLiteral("e"));
    QApplication::sendEvent(capacity, &composing);
    EXPECT_EQ(capacity->text(), QStringLiteral("1"));
    EXPECT_EQ(sink.count(), 2);
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("2"), -1, 1);
    QApplication::sendEvent(capacity, &done);
    EXPECT_EQ(capacity->text(), QStringLiteral("2"));
    calcolo();
    EXPECT_DOUBLE_EQ(frm->stSel().flCapacity, 2);
}

// A text pasted into the fluid inlet that is no number is refused whole
// with a message: the field keeps what it held, and a "&Calcolo" uses that,
// never a 0 read from the text. A number pasted goes in as if typed.
TEST_F(BrineWindowTest, PastedTextIsNoNumberAndIsRefused)
{
    open();
    ASSERT_TRUE(enterGlycolDuty("10", "-8", "-4", "0"));
    const auto paste = [this](const QString &text) {
        QApplication::clipboard()->setText(text);
        txt(F::txtTInFlu)->setFocus();
        txt(F::txtTInFlu)->selectAll();
        QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(txt(F::txtTInFlu), &ctrlV);
    };
    sink.clear();
    paste(QStringLiteral("fluido"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Valore non valido: \"fluido\"")});
    EXPECT_EQ(txt(F::txtTInFlu)->text(), QStringLiteral("-8") + gszDecSep + QStringLiteral("0"));
    sink.clear();
    paste(QStringLiteral(" -7.5 "));
    EXPECT_EQ(sink.count(), 0);
    EXPECT_EQ(txt(F::txtTInFlu)->text(), QStringLiteral("-7") + gszDecSep + QStringLiteral("5"));
    calcolo();
    EXPECT_DOUBLE_EQ(frm->stSel().flTInFlu, -7.5);

    // A text that reached the field past the filter is refused by the
    // check, not read as 0 and shown as "0".
    txt(F::txtTInFlu)->setText(QStringLiteral("-"));
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Valore non valido: \"-\"")});
    EXPECT_EQ(txt(F::txtTInFlu)->text(), QString());
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}
