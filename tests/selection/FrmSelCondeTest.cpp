#include "CondeWindowFixture.h"

#include "foundation/Dictionary.h"
#include "foundation/Units.h"
#include "platform/ImageBox.h"
#include "selection/CondeLaws.h"
#include "selection/CondeSearch.h"
#include "selection/Openers.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"
#include "shell/WindowOpeners.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "ScratchFaultChecks.h"

#include <QHeaderView>
#include <QTableView>

namespace {

QString joined(const QStringList &faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

// The window lays out cleanly in both languages and in each of its states,
// and every caption it shows is in the dictionary.
TEST_F(CondeWindowTest, LayoutHoldsInBothLanguagesAndEveryMode)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        open(lang);
        // The captions as designed (Italian) are in the dictionary, but for
        // the texts the window writes at load: unit labels and suffixes.
        QList<const QWidget *> written{frm->Lbl(CSelWindow::kLblSuffix)};
        for (int i = 0; i <= F::txtAltit; ++i)
            written << frm->Lbl(CSelWindow::kLblUnit + i);
        const bool italian = QString::fromUtf8(lang) == u"0";
        auto check = [&](const char *state) {
            SCOPED_TRACE(state);
            EXPECT_EQ(joined(aszLayoutFaults(*frm)).toStdString(), "");
            if (italian) {
                EXPECT_EQ(joined(aszCaptionsNotInDictionary(*frm, written)).toStdString(), "");
            }
            EXPECT_EQ(joined(aszCaptionsCut(*frm)).toStdString(), "");
        };
        check("from the condenser capacity");
        ASSERT_TRUE(choose(F::cmbCapMode, szTranslate(QStringLiteral("Selezione da capacita' frigorifera"))));
        check("from the refrigerating capacity");
        vClick(frm->Opt(F::optVer));
        check("Verifica");
        // The grid's columns fit its width and show their whole captions.
        const QFontMetrics fm(frm->TG->view()->horizontalHeader()->font());
        int total = 0;
        for (int c = 0; c < frm->TG->columnCount(); ++c) {
            const int width = frm->TG->view()->columnWidth(c);
            total += width;
            for (const QString &line : frm->TG->columnCaption(0, c).split(QStringLiteral("\r\n")))
                EXPECT_LE(fm.horizontalAdvance(line) + 6, width) << line.toStdString();
        }
        EXPECT_LE(total, frm->TG->view()->viewport()->width());
        frm.reset();
        shell::vCloseConnections();
    }
}

TEST_F(CondeWindowTest, OpensOnTheCondenserCapacity)
{
    open();
    EXPECT_EQ(frm->caption(), QStringLiteral("Selezione del condensatore"));
    EXPECT_EQ(frm->iMode(), 0);
    EXPECT_EQ(cmb(F::cmbCapMode)->listIndex(), 1);
    EXPECT_EQ(shownEntries(F::cmbCapMode), (QStringList{QStringLiteral("Selezione da capacita' frigorifera"),
                                                        QStringLiteral("Selezione da capacita' del condensatore")}));
    // Only the condenser capacity is asked for, and it has the focus.
    for (int i : {F::txtQFrig, F::txtTEvap})
        EXPECT_TRUE(txt(i)->isHidden()) << i;
    EXPECT_TRUE(cmb(F::cmbCompr)->isHidden());
    EXPECT_FALSE(txt(F::txtQCond)->isHidden());
    EXPECT_TRUE(txt(F::txtQCond)->isEnabled());
    EXPECT_TRUE(txt(F::txtQCond)->hasFocus());
    EXPECT_EQ(txt(F::txtAltit)->text(), QStringLiteral("0"));
    EXPECT_EQ(txt(F::txtMinUnit)->text(), QStringLiteral("1"));
    EXPECT_EQ(frm->Lbl(62)->text(), QStringLiteral("[kW]"));
    EXPECT_EQ(frm->Lbl(63)->text(), QStringLiteral("[°C]"));
    EXPECT_EQ(frm->Lbl(65)->text(), QStringLiteral("[m]"));
    EXPECT_TRUE(frm->Opt(F::optFlowV)->isChecked());
    // No noise limit until one is asked for.
    EXPECT_TRUE(frm->Opt(F::optNoiseNo)->isChecked());
    EXPECT_TRUE(frm->Opt(F::optPressure)->isChecked());
    EXPECT_TRUE(frm->Frm(F::frmNoise)->isHidden());
    EXPECT_EQ(cmb(F::cmbRefrig)->text().trimmed(), QStringLiteral("R404A"));
    EXPECT_EQ(shownEntries(F::cmbCompr), (QStringList{QStringLiteral("(Semi)ermetico"), QStringLiteral("Aperto")}));
    // The ranges that blow vertically, "Tutti" first (the compact range
    // blows horizontally only).
    const QStringList ranges = shownEntries(F::cmbModel);
    ASSERT_EQ(ranges.size(), 4);
    EXPECT_EQ(ranges[0], QStringLiteral("Tutti"));
    EXPECT_TRUE(ranges[1].startsWith(QStringLiteral("CMD")));
    // No grid button shows before a result.
    for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile})
        EXPECT_TRUE(frm->Cmd(i)->isHidden()) << i;
    EXPECT_EQ(frm->Cmd(CSelWindow::cmdHelp)->text(), QStringLiteral("&?"));
    EXPECT_EQ(frm->TG->columnCount(), 9);
    EXPECT_FALSE(frm->TG->view()->isColumnHidden(8));
    EXPECT_TRUE(frm->Img(0)->picturePath().endsWith(QStringLiteral("DefFreH.jpg"), Qt::CaseInsensitive));
    EXPECT_EQ(sink.count(), 0);
}

// The main window's button and its menu entry open the window.
TEST_F(CondeWindowTest, MainWindowOpensIt)
{
    open();
    frm.reset();
    selection::vRegisterOpeners();
    shell::FrmMain main;
    ASSERT_TRUE(main.bLoad());
    main.vEnableWindows();
    int shown = 0;
    auto closeIt = [&](QWidget *w) {
        auto *conde = qobject_cast<FrmSelConde *>(w);
        ASSERT_NE(conde, nullptr);
        ++shown;
        vClick(conde->Cmd(CSelWindow::cmdExit));
    };
    vOnNextModal(closeIt);
    vClick(main.Cmd(shell::FrmMain::cmdConde));
    vOnNextModal(closeIt);
    main.MnuCal(shell::FrmMain::cmdConde)->trigger();
    EXPECT_EQ(shown, 2);
}

// The cold room hands over its outside temperature and hourly load: the
// window opens in the mode that asks for the load, with the load in it and
// the focus there, and the first "&Calcolo" needs only the evaporating and
// condensing temperatures. The load survives a second pick of that mode;
// without a cold-room result the window opens on the condenser capacity.
TEST_F(CondeWindowTest, ColdRoomResultIsHandedOver)
{
    open();
    gstCell.iCalculated = kTrue;
    gstCell.flTExt = 32;
    gstCell.flQHourly = 12345;
    reopen();
    EXPECT_EQ(cmb(F::cmbCapMode)->listIndex(), 0);
    EXPECT_FALSE(txt(F::txtQFrig)->isHidden());
    EXPECT_FALSE(txt(F::txtQCond)->isEnabled());
    EXPECT_TRUE(txt(F::txtQFrig)->hasFocus());
    EXPECT_EQ(txt(F::txtTAria)->text(), szFmtUnit(32, umTemp));
    EXPECT_EQ(txt(F::txtQFrig)->text(), szFmtUnit(12.345, umPowerKw));
    ASSERT_TRUE(choose(F::cmbCapMode, QStringLiteral("Selezione da capacita' frigorifera")));
    EXPECT_EQ(txt(F::txtQFrig)->text(), szFmtUnit(12.345, umPowerKw));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QString());
    vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-10"));
    vTypeAndLeave(txt(F::txtTCond), QStringLiteral("47"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->stSel().iCapMode, 1);
    EXPECT_DOUBLE_EQ(frm->stSel().flCapFrig, 12.345);
    EXPECT_EQ(frm->stSel().iSonType, 0);
    EXPECT_GT(frm->xaGrid.rowCount(), 0);
    gstCell.iCalculated = 0;
    reopen();
    EXPECT_EQ(cmb(F::cmbCapMode)->listIndex(), 1);
    EXPECT_EQ(txt(F::txtTAria)->text(), QString());
}

// As it opens, the first "&Calcolo" with the capacity and the two
// temperatures selects: no noise level is asked for.
TEST_F(CondeWindowTest, FirstCalcoloNeedsNoNoiseLevel)
{
    open();
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->stSel().iSonType, 0);
    EXPECT_GT(frm->xaGrid.rowCount(), 0);
}

TEST_F(CondeWindowTest, ModesShowTheirFields)
{
    open();
    // From the refrigerating capacity: capacity, evaporation and compressor
    // are asked; the condenser capacity is the calculation's.
    txt(F::txtQCond)->setText(QStringLiteral("50"));
    ASSERT_TRUE(choose(F::cmbCapMode, QStringLiteral("Selezione da capacita' frigorifera")));
    for (QWidget *w : std::initializer_list<QWidget *>{txt(F::txtQFrig), txt(F::txtTEvap), cmb(F::cmbCompr),
                                                       frm->Lbl(F::kLblCompr)})
        EXPECT_FALSE(w->isHidden());
    EXPECT_FALSE(txt(F::txtQCond)->isEnabled());
    EXPECT_EQ(txt(F::txtQCond)->text(), QString());
    EXPECT_TRUE(txt(F::txtQFrig)->hasFocus());
    // Verifica: the conditions, orientation, refrigerant, model and options.
    vClick(frm->Opt(F::optVer));
    for (QWidget *w : std::initializer_list<QWidget *>{cmb(F::cmbCapMode), txt(F::txtQCond), txt(F::txtQFrig),
                                                       txt(F::txtMinUnit), frm->Frm(F::frmNoise)})
        EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(frm->Cmd(CSelWindow::cmdCart)->isHidden());
    EXPECT_TRUE(shownEntries(F::cmbModel).at(0).startsWith(QStringLiteral("CMD 150-3")));
    // Back to Selezione: the mode from the condenser capacity again.
    vClick(frm->Opt(F::optSel));
    EXPECT_EQ(cmb(F::cmbCapMode)->listIndex(), 1);
    EXPECT_FALSE(txt(F::txtQCond)->isHidden());
    EXPECT_TRUE(txt(F::txtQCond)->isEnabled());
    EXPECT_TRUE(txt(F::txtQFrig)->isHidden());
    EXPECT_TRUE(frm->Cmd(CSelWindow::cmdCart)->isHidden());
    EXPECT_EQ(shownEntries(F::cmbModel).at(0), QStringLiteral("Tutti"));
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(CondeWindowTest, NoiseControls)
{
    open();
    vClick(frm->Opt(F::optNoiseNo));
    EXPECT_TRUE(frm->Frm(F::frmNoise)->isHidden());
    vClick(frm->Opt(F::optNoiseYes));
    EXPECT_FALSE(frm->Frm(F::frmNoise)->isHidden());
    // The sound power needs no distance: the distance column goes too.
    vClick(frm->Opt(F::optPower));
    EXPECT_TRUE(txt(F::txtDistMt)->isHidden());
    EXPECT_TRUE(frm->Lbl(F::txtDistMt)->isHidden());
    EXPECT_TRUE(frm->TG->view()->isColumnHidden(8));
    EXPECT_TRUE(frm->TG->columnCaption(0, 7).startsWith(gaszGridCap[13]));
    vClick(frm->Opt(F::optPressure));
    EXPECT_FALSE(txt(F::txtDistMt)->isHidden());
    EXPECT_FALSE(frm->TG->view()->isColumnHidden(8));
    EXPECT_TRUE(frm->TG->columnCaption(0, 7).startsWith(gaszGridCap[12]));
}

// With a sound power the distance column stays hidden when a Calcolo fills
// the grid again.
TEST_F(CondeWindowTest, SoundPowerResultHasNoDistanceColumn)
{
    open();
    withNoise();
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    vClick(frm->Opt(F::optPower));
    vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("80"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(frm->TG->view()->isColumnHidden(8));
}

// The noise limit's fields show exactly while a Selezione asks for one, through
// every change of mode and of the switch, and the Calcolo reads them exactly
// then.
TEST_F(CondeWindowTest, NoiseFieldsFollowTheSwitchInEveryMode)
{
    open();
    const auto shown = [this] { return !frm->Frm(F::frmNoise)->isHidden(); };
    ASSERT_TRUE(frm->Opt(F::optNoiseNo)->isChecked());
    EXPECT_FALSE(shown());
    vClick(frm->Opt(F::optVer));
    EXPECT_FALSE(shown());
    vClick(frm->Opt(F::optSel));
    EXPECT_TRUE(frm->Opt(F::optNoiseNo)->isChecked());
    EXPECT_FALSE(shown());
    withNoise();
    EXPECT_TRUE(shown());
    vType(txt(F::txtSonLev), QStringLiteral("60"));
    vType(txt(F::txtDistMt), QStringLiteral("5"));
    vClick(frm->Opt(F::optVer));
    EXPECT_FALSE(shown());
    noNoise();
    EXPECT_FALSE(shown());
    withNoise();
    EXPECT_FALSE(shown()); // a Verifica has no noise limit
    vClick(frm->Opt(F::optSel));
    EXPECT_TRUE(shown());

    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"));
    calcolo();
    EXPECT_EQ(frm->stSel().iSonType, 2) << sink.texts().join(QLatin1Char('|')).toStdString();
    noNoise();
    vClick(frm->Opt(F::optVer));
    vClick(frm->Opt(F::optSel));
    EXPECT_FALSE(shown());
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"));
    calcolo();
    EXPECT_EQ(frm->stSel().iSonType, 0);
    EXPECT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// The orientation lists the ranges that allow it; a range that allows only
// one sets it, and a range chosen stays chosen when the orientation changes
// and it allows the new one.
TEST_F(CondeWindowTest, OrientationFiltersTheList)
{
    open();
    vClick(frm->Opt(F::optFlowH));
    QStringList ranges = shownEntries(F::cmbModel);
    ASSERT_EQ(ranges.size(), 5);
    EXPECT_TRUE(ranges[1].startsWith(QStringLiteral("CCO")));
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("CCO")));
    EXPECT_TRUE(frm->Opt(F::optFlowH)->isChecked());
    EXPECT_TRUE(frm->Img(0)->picturePath().contains(QStringLiteral("GamCD01"), Qt::CaseInsensitive));
    // Both ways: the range is kept through the change.
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("CIN")));
    vClick(frm->Opt(F::optFlowV));
    EXPECT_TRUE(cmb(F::cmbModel)->text().startsWith(QStringLiteral("CIN")));
    // The compact range does not blow vertically: back to "Tutti".
    vClick(frm->Opt(F::optFlowH));
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("CCO")));
    vClick(frm->Opt(F::optFlowV));
    EXPECT_TRUE(frm->Opt(F::optFlowV)->isChecked());
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbModel)->text()), QStringLiteral("Tutti"));
    // A range chooses its default options.
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("CSL")));
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QString());
    ASSERT_TRUE(choose(F::cmbScam, QStringLiteral("Tubi rame - alette rame")));
    ASSERT_TRUE(choose(F::cmbMoto, QStringLiteral("Ventilatori elettronici")));
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QStringLiteral("CU - EC"));
    EXPECT_EQ(sink.count(), 0);
}

// Every check with its bound and message.
TEST_F(CondeWindowTest, ChecksAcceptAndRefuseWithTheirMessages)
{
    struct Case { int field; const char *value; const char *message; };
    const Case cases[] = {
        {F::txtQCond, "0", "0 < Capacità del condensatore"},
        {F::txtQCond, "0.1", nullptr},
        {F::txtQFrig, "", "Campo obbligatorio: Capacità frigorifera"},
        {F::txtQFrig, "0", "0 < Capacità frigorifera"},
        {F::txtTAria, "0", "0 < Temperatura aria esterna"},
        {F::txtTAria, "-5", "0 < Temperatura aria esterna"},
        {F::txtTAria, "25", nullptr},
        {F::txtTEvap, "25.5", "Temperatura di evaporazione <= Temperatura aria esterna"},
        {F::txtTEvap, "25", nullptr},
        {F::txtTCond, "25", "Temperatura di condensazione > Temperatura aria esterna"},
        {F::txtTCond, "25.1", nullptr},
        {F::txtAltit, "0", nullptr},
        {F::txtAltit, "1.5", nullptr}, // 1.5 m, not 15
        {F::txtAltit, "-1", "0 <= Altitudine <= 6096"},
        {F::txtAltit, "6096", nullptr},   // 20,000 ft: above the highest sites
        {F::txtAltit, "6097", "0 <= Altitudine <= 6096"},
        {F::txtAltit, "65536", "0 <= Altitudine <= 6096"},
        {F::txtSonLev, "1.5", "2 <= Db(A) <= 120"},
        {F::txtSonLev, "2", nullptr},
        {F::txtSonLev, "120", nullptr},
        {F::txtSonLev, "120.5", "2 <= Db(A) <= 120"},
        {F::txtDistMt, "0", "0 < Metri"},
        {F::txtDistMt, "0.5", nullptr},
        {F::txtMinUnit, "0", nullptr},
        {F::txtMinUnit, "-1", "0 <= Numero unità <= 99"},
        {F::txtMinUnit, "1.5", "Numero intero richiesto: 0 <= Numero unità <= 99"}, // a count: neither 2 nor 15
        {F::txtMinUnit, "100", "0 <= Numero unità <= 99"},
    };
    open();
    // From the refrigerating capacity every capacity and temperature field
    // is shown, and read (a hidden field is not).
    ASSERT_TRUE(choose(F::cmbCapMode, QStringLiteral("Selezione da capacita' frigorifera")));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in field " + std::to_string(c.field));
        sink.clear();
        txt(c.field)->setText(QString::fromUtf8(c.value));
        const bool refused = frm->iChkField(c.field);
        EXPECT_EQ(refused, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(txt(c.field)->text(), QString());
        } else {
            EXPECT_EQ(sink.count(), 0);
        }
    }
    // The temperatures and the altitude are shown again in display form.
    txt(F::txtTAria)->setText(QStringLiteral("30"));
    txt(F::txtAltit)->setText(QStringLiteral("350"));
    EXPECT_FALSE(frm->iChkField(F::txtTAria));
    EXPECT_FALSE(frm->iChkField(F::txtAltit));
    EXPECT_EQ(txt(F::txtTAria)->text(), szFmtUnit(30, umTemp));
    EXPECT_EQ(txt(F::txtAltit)->text(), szFmtUnit(350, umLength0));
}

// "&Calcolo" stops at the first refused field, in the calculation's order.
TEST_F(CondeWindowTest, CalcoloStopsAtTheFirstRefusal)
{
    open();
    conditions(QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("30"));
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Temperatura di condensazione > Temperatura aria esterna")});
    EXPECT_TRUE(txt(F::txtTCond)->hasFocus());
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// Conditions where a law would divide by zero or a negative factor are
// refused with a message, not rated.
TEST_F(CondeWindowTest, ConditionsOutsideTheLawsAreRefused)
{
    open();
    noNoise();
    conditions(QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("R407C"));
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Condizioni fuori dal campo di calcolo")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    // R404A at 2 K is fine; the altitude law ends at 13.3 km, but the field
    // refuses an altitude above the highest site before (CondeLawsTest
    // keeps the law's own guard).
    ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R404A")));
    txt(F::txtAltit)->setText(QStringLiteral("14000"));
    sink.clear();
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("0 <= Altitudine <= 6096")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// A selection from the condenser capacity on the sample catalogue.
TEST_F(CondeWindowTest, CalcoloFillsTheGrid)
{
    open();
    noNoise();
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    const StSelConde &s = frm->stSel();
    EXPECT_EQ(s.iCapMode, 2);
    EXPECT_EQ(s.flQCond, 40000);
    EXPECT_EQ(s.iAirFlow, 1);
    EXPECT_EQ(s.iSonType, 0);
    EXPECT_EQ(giSelGroups, 3);
    const int rows = frm->xaGrid.rowCount();
    ASSERT_GT(rows, 1);
    EXPECT_LE(rows, 19);
    EXPECT_EQ(frm->TG->currentRow(), 0);
    for (int r = 0; r < rows; ++r) {
        SCOPED_TRACE(cell(r, 1).toStdString());
        EXPECT_TRUE(cell(r, 0).startsWith(QStringLiteral("  "))); // motors fit for 25 degC air
        EXPECT_TRUE(cell(r, 0).endsWith(QStringLiteral(" x")));
        // Every sample model blows both ways: the chosen orientation is added.
        EXPECT_TRUE(cell(r, 1).endsWith(QLatin1Char('V')));
        EXPECT_EQ(frm->xaGrid.value(r, 13).toString() + QLatin1Char('V'), cell(r, 1));
        // The catalogue capacity lies within 10 % of itself below the need
        // and 20 % of itself above it: margins from -9.1 % to +25 %.
        const double margin = cell(r, 3).toDouble();
        EXPECT_GE(margin, -9.2);
        EXPECT_LE(margin, 25.1);
        EXPECT_EQ(cell(r, 4), szFmtUnitDt(15));
        EXPECT_TRUE(cell(r, 6).contains(QStringLiteral(" x ")));
        EXPECT_EQ(cell(r, 8), QStringLiteral("10"));
    }
    EXPECT_FALSE(frm->bTempWarn());
}

// Two groups found and twenty rows stored: the grid shows thirteen; with
// twelve stored it shows twelve.
TEST_F(CondeWindowTest, GridShowsSixRowsPerGroupAndOne)
{
    open();
    exec(QStringLiteral("DELETE FROM Hot_Item WHERE ((iItmType/2)%2)=1"));
    for (int gamm : {60, 61}) {
        exec(QStringLiteral("INSERT INTO TbGam (iType, iFami, iGamm, iNdxV, szDes, iFlgF, iCalc) VALUES (2, 9, ?, 99, ?, 3, 0)"),
             {gamm, QStringLiteral("Prova %1").arg(gamm)});
        for (int k = 0; k < 10; ++k)
            exec(QStringLiteral("INSERT INTO Hot_Item (iFami, iGamm, szCod, szDes, flResaUn, flTMaxMo, iItmType, iFluType, "
                                "iSelMain, iSel_Ndx, iNumMoto, flDiaVen) VALUES (9, ?, ?, ?, 1000, 60, 2, 3, ?, ?, 1, 500)"),
                 {gamm, QStringLiteral("T%1-%2").arg(gamm).arg(k), QStringLiteral("T%1-%2").arg(gamm).arg(k), gamm, k});
    }
    reopen();
    noNoise();
    conditions(QStringLiteral("1"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    calcolo();
    EXPECT_EQ(giSelGroups, 2);
    ASSERT_EQ(frm->xaGrid.rowCount(), 13);
    // The catalogue's order: the first range's ten, then three of the second.
    EXPECT_EQ(frm->xaGrid.value(9, 13).toString(), QStringLiteral("T60-9"));
    EXPECT_EQ(frm->xaGrid.value(12, 13).toString(), QStringLiteral("T61-2"));
    exec(QStringLiteral("DELETE FROM Hot_Item WHERE iGamm=61 AND iSel_Ndx>=2"));
    calcolo();
    EXPECT_EQ(frm->xaGrid.rowCount(), 12);
}

// Air hot enough for the motors to exceed their limit marks the rows.
TEST_F(CondeWindowTest, MotorTemperatureMarksTheRows)
{
    open();
    noNoise();
    conditions(QStringLiteral("40"), QStringLiteral("47"), QStringLiteral("62"), QStringLiteral("R404A"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        EXPECT_TRUE(cell(r, 0).startsWith(QStringLiteral("* "))) << cell(r, 1).toStdString();
    EXPECT_TRUE(frm->bTempWarn());
    // A new calculation clears the warning.
    vTypeAndLeave(txt(F::txtTAria), QStringLiteral("25"));
    vTypeAndLeave(txt(F::txtTCond), QStringLiteral("40"));
    calcolo();
    EXPECT_FALSE(frm->bTempWarn());
}

// From the refrigerating capacity: the heat-rejection factor of the
// compressor type gives the condenser capacity, shown in field 2, and the
// margins are against it.
TEST_F(CondeWindowTest, SelectionFromTheRefrigeratingCapacity)
{
    open();
    noNoise();
    ASSERT_TRUE(choose(F::cmbCapMode, QStringLiteral("Selezione da capacita' frigorifera")));
    vTypeAndLeave(txt(F::txtQFrig), QStringLiteral("30"));
    vTypeAndLeave(txt(F::txtTAria), QStringLiteral("25"));
    vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-10"));
    vTypeAndLeave(txt(F::txtTCond), QStringLiteral("40"));
    ASSERT_TRUE(choose(F::cmbCompr, QStringLiteral("Aperto")));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    const StSelConde &s = frm->stSel();
    EXPECT_EQ(s.iCapMode, 1);
    EXPECT_EQ(s.flCompType, kComprOpen);
    EXPECT_NEAR(s.flFattCond, 1.24384, 5e-6);
    EXPECT_DOUBLE_EQ(s.flQCond, 30000 * s.flFattCond);
    EXPECT_EQ(txt(F::txtQCond)->text(), szFmtUnit(s.flQCond / 1000, umPowerKw));
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    const double capacity = frm->xaGrid.value(0, 3).toString().toDouble() * 1000;
    EXPECT_NEAR(cell(0, 3).toDouble(), (capacity - s.flQCond) * 100 / s.flQCond, 0.6);

    // The condenser capacity shown is the one of the conditions shown: the
    // condensing temperature typed again as it was keeps it, another
    // evaporating temperature takes it away with the result.
    const QString shown = txt(F::txtQCond)->text();
    vTypeAndLeave(txt(F::txtTCond), QStringLiteral("40.0"));
    QApplication::processEvents();
    EXPECT_EQ(txt(F::txtQCond)->text(), shown);
    EXPECT_GT(frm->xaGrid.rowCount(), 0);
    vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-20"));
    QApplication::processEvents();
    EXPECT_EQ(txt(F::txtQCond)->text(), QString());
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// A sound limit at a distance: the levels and the distance of each row.
TEST_F(CondeWindowTest, SoundPressureLimitAtADistance)
{
    open();
    withNoise();
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("45"));
    vTypeAndLeave(txt(F::txtDistMt), QStringLiteral("15"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->stSel().iSonType, 2);
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        EXPECT_EQ(cell(r, 8), QStringLiteral("15"));
    // The sound power: no distance.
    vClick(frm->Opt(F::optPower));
    vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("80"));
    calcolo();
    EXPECT_EQ(frm->stSel().iSonType, 1);
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    EXPECT_EQ(frm->xaGrid.value(0, 9).toString(), QString());
}

TEST_F(CondeWindowTest, VerificaRatesTheChosenModel)
{
    open();
    vClick(frm->Opt(F::optVer));
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("CMD 250-3")));
    vTypeAndLeave(txt(F::txtTAria), QStringLiteral("25"));
    vTypeAndLeave(txt(F::txtTCond), QStringLiteral("45"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("  1 x"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("CMD 250-3V"));
    // 15440 W at 15 K, 20 K here, R404A.
    EXPECT_EQ(cell(0, 2), szFmtUnit(15440 / 0.75 / 1000, umPowerKw));
    EXPECT_EQ(cell(0, 3), QStringLiteral("0"));
    EXPECT_EQ(frm->stSel().szCod, QStringLiteral("CMD 250-3"));
    EXPECT_EQ(frm->stSel().iNumUnit, 1);
}

// Every way a Calcolo is refused after a result, in Selezione (from either
// capacity) and in Verifica: the message, and nothing of the earlier result
// left to print, write or add to the cart (the state record it came from
// was reset).
TEST_F(CondeWindowTest, EveryRefusalLeavesNoResult)
{
    struct Case
    {
        const char *what;
        int mode;      // 0 Selezione from the condenser capacity, 1 Verifica, 2 from the refrigerating capacity
        std::function<void()> refuse;
        const char *message; // the message, or the caption it names
    };
    const auto typed = [this](int field, const char *text) {
        return [this, field, text] { vType(txt(field), QString::fromUtf8(text)); };
    };
    const auto chosen = [this](int list, const char *start) {
        return [this, list, start] { ASSERT_TRUE(choose(list, QString::fromUtf8(start))); };
    };
    const Case cases[] = {
        {"air temperature", 0, typed(F::txtTAria, "0"), "0 < Temperatura aria esterna"},
        {"condensing temperature", 0, typed(F::txtTCond, "25"),
         "Temperatura di condensazione > Temperatura aria esterna"},
        {"altitude", 0, typed(F::txtAltit, "-1"), "Altitudine"},
        {"condenser capacity", 0, typed(F::txtQCond, "0"), "0 < Capacità del condensatore"},
        {"conditions outside the laws", 0,
         [this] {
             ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R407C")));
             vType(txt(F::txtTCond), QStringLiteral("27"));
         },
         "Condizioni fuori dal campo di calcolo"},
        {"sound level", 0,
         [this] {
             withNoise();
             vType(txt(F::txtSonLev), QStringLiteral("1"));
         },
         "2 <= Db(A) <= 120"},
        {"distance", 0,
         [this] {
             withNoise();
             vType(txt(F::txtSonLev), QStringLiteral("60"));
             vType(txt(F::txtDistMt), QStringLiteral("0"));
         },
         "0 < Metri"},
        {"exchanger", 0, chosen(F::cmbScam, "Tubi inox"), "Scambiatore\nTubi inox"},
        {"units", 0, typed(F::txtMinUnit, "-1"), "Numero unità"},
        {"fan motors", 0, chosen(F::cmbMoto, "Ventilatori antideflagranti"), "Motori / Ventilatori\nVentilatori"},
        {"refrigerating capacity", 2, typed(F::txtQFrig, "0"), "0 < Capacità frigorifera"},
        {"evaporating temperature", 2, typed(F::txtTEvap, "30"),
         "Temperatura di evaporazione <= Temperatura aria esterna"},
        {"air temperature in Verifica", 1, typed(F::txtTAria, "0"), "0 < Temperatura aria esterna"},
        {"exchanger in Verifica", 1, chosen(F::cmbScam, "Tubi inox"), "Scambiatore\nTubi inox"},
        {"refrigerant without coefficients", 0,
         [] {
             ASSERT_TRUE(goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM TbFre WHERE szDes='R404A'")));
         },
         "Refrigerante NON trovato"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vClick(frm->Opt(c.mode == 1 ? F::optVer : F::optSel));
        noNoise();
        if (c.mode == 2) {
            ASSERT_TRUE(choose(F::cmbCapMode, QStringLiteral("Selezione da capacita' frigorifera")));
            vTypeAndLeave(txt(F::txtQFrig), QStringLiteral("30"));
            vTypeAndLeave(txt(F::txtTEvap), QStringLiteral("-10"));
        } else if (c.mode == 0) {
            vTypeAndLeave(txt(F::txtQCond), QStringLiteral("40"));
            vTypeAndLeave(txt(F::txtMinUnit), QStringLiteral("1"));
        }
        vTypeAndLeave(txt(F::txtTAria), QStringLiteral("25"));
        vTypeAndLeave(txt(F::txtTCond), QStringLiteral("40"));
        vTypeAndLeave(txt(F::txtAltit), QStringLiteral("0"));
        ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R404A")));
        expectRefusalLeavesNoResult(c.refuse, QString::fromUtf8(c.message));
    }
}

TEST_F(CondeWindowTest, NothingFoundSaysSo)
{
    open();
    noNoise();
    conditions(QStringLiteral("99999"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    // Twenty-four units typed skip every range.
    sink.clear();
    vTypeAndLeave(txt(F::txtQCond), QStringLiteral("40"));
    vTypeAndLeave(txt(F::txtMinUnit), QStringLiteral("24"));
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente")});
}

// In English with imperial units each bound is the one the check applies,
// in the field's unit: the outside air above 0 degC (32 F), the altitude of
// a site up to 20,000 ft (6096 m); the noise level is the same in both.
TEST_F(CondeWindowTest, EnglishAndImperial)
{
    const char *air = "32 °F < Outside air temperature";
    const char *altitude = "0 <= Altitude <= 20000 ft";
    const char *noise = "2 <= dB(A) <= 120";
    open("1", "1");
    EXPECT_EQ(frm->Lbl(F::txtTAria)->text(), QStringLiteral("Outside air temperature"));
    expectFieldChecks({
        {F::txtTAria, "32", air}, {F::txtTAria, "31.9", air}, {F::txtTAria, "32.1", nullptr},
        {F::txtTAria, "77", nullptr}, // 25 degC
    });
    EXPECT_NEAR(frm->stSel().flTAir, 25, 1e-9);
    // The evaporating temperature is shown, and read, from the refrigerating
    // capacity.
    ASSERT_TRUE(choose(F::cmbCapMode, szTranslate(QStringLiteral("Selezione da capacita' frigorifera"))));
    expectFieldChecks({
        {F::txtTEvap, "77.1", "Evaporating temperature <= Outside air temperature"},
        {F::txtTEvap, "77", nullptr},
    });
    ASSERT_TRUE(choose(F::cmbCapMode, szTranslate(QStringLiteral("Selezione da capacita' del condensatore"))));
    expectFieldChecks({
        {F::txtTCond, "77", "Condensing temperature > Outside air temperature"},
        {F::txtTCond, "77.1", nullptr},
        {F::txtAltit, "-1", altitude},    {F::txtAltit, "0", nullptr},
        {F::txtAltit, "20001", altitude}, {F::txtAltit, "20000", nullptr},
    });
    EXPECT_NEAR(frm->stSel().flAltitude, 6096, 1e-6);
    expectFieldChecks({
        {F::txtSonLev, "1.9", noise},     {F::txtSonLev, "2", nullptr},
        {F::txtSonLev, "120.1", noise},   {F::txtSonLev, "120", nullptr},
        {F::txtQCond, "0", "0 < Condenser capacity"}, {F::txtQCond, "0.001", nullptr},
    });
}

// Pictures of the window with a filled grid, in Italian and English.
TEST_F(CondeWindowTest, ScreenshotsWithAFilledGrid)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        open(lang);
        withNoise();
        conditions(QStringLiteral("40"), QStringLiteral("32"), QStringLiteral("47"), QStringLiteral("R404A"));
        vTypeAndLeave(txt(F::txtSonLev), QStringLiteral("50"));
        vTypeAndLeave(txt(F::txtDistMt), QStringLiteral("10"));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("conde_window_%1").arg(QString::fromUtf8(lang))));
        frm.reset();
        shell::vCloseConnections();
    }
}

// A selection while the catalogue database refuses its writes (locked by
// another program, read-only, disk full, a failed sync) lists nothing and
// says so once.
class CondeUnwritable : public CondeWindowTest, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(CondeUnwritable, DatabaseEndsTheCalcolo)
{
    open();
    noNoise();
    conditions(QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    vExpectFaultsEndTheCalcolo(GetParam(), sink, [this] { calcolo(); }, [this] { return frm->xaGrid.rowCount(); });
}

INSTANTIATE_TEST_SUITE_P(, CondeUnwritable, kFaultSets, szFaultSetName);

// The altitude is a length: "1,5" typed is 1.5 m, never 15 m; in feet as
// well (4921.26 ft is 1500 m).
TEST_F(CondeWindowTest, AltitudeTakesDecimals)
{
    for (const char *sys : {"0", "1"}) {
        SCOPED_TRACE(sys);
        open("0", sys);
        const bool imperial = sys[0] == '1';
        conditions(QString::fromUtf8(imperial ? "136.486" : "40"), QString::fromUtf8(imperial ? "89.6" : "32"),
                   QString::fromUtf8(imperial ? "116.6" : "47"), QStringLiteral("R404A"));
        vType(txt(F::txtAltit), QString::fromUtf8(imperial ? "4921,26" : "1,5"));
        calcolo();
        EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(frm->stSel().flAltitude, imperial ? 1500 : 1.5, 1e-3);
        frm.reset();
        shell::vCloseConnections();
    }
}
