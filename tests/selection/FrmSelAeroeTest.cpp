#include "AeroeWindowFixture.h"

#include "catalogue/SelectionFormulas.h"
#include "foundation/Dictionary.h"
#include "foundation/Units.h"
#include "platform/ImageBox.h"
#include "selection/Openers.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"
#include "ScratchFaultChecks.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

using F = FrmSelAeroe;

namespace {

int dictionaryRows()
{
    QSqlQuery q(goDatabase().Connection(QStringLiteral("DICTIO"))->Database());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM TBDICTIONARY")) && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// The window lays out cleanly in both languages, and every caption it shows
// is in the dictionary (none is added while it opens).
TEST_F(AeroeWindowTest, LayoutHoldsInBothLanguages)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        open(lang);
        const int rows = dictionaryRows();
        reopen();
        EXPECT_EQ(dictionaryRows(), rows);
        EXPECT_EQ(aszLayoutFaults(*frm), QStringList());
        EXPECT_EQ(aszCaptionsCut(*frm), QStringList());
        if (QString::fromUtf8(lang) == u"0") {
            // The captions as designed (Italian), but for the unit labels the
            // window writes at load.
            QList<const QWidget *> units;
            for (int i = 0; i <= F::txtMinUnit; ++i)
                if (QLabel *l = frm->Lbl.value(CSelWindow::kLblUnit + i))
                    units << l;
            EXPECT_EQ(aszCaptionsNotInDictionary(*frm, units), QStringList());
        }
        // The grid's columns fit its width and show their whole captions.
        const QFontMetrics fm(frm->TG->view()->horizontalHeader()->font());
        int total = 0;
        for (int c = 0; c < frm->TG->columnCount(); ++c) {
            const int width = frm->TG->view()->columnWidth(c);
            total += width;
            for (const QString &line : frm->TG->columnCaption(0, c).split(QStringLiteral("\r\n")))
                EXPECT_LE(fm.horizontalAdvance(line) + 10, width) << line.toStdString();
        }
        EXPECT_LE(total, frm->TG->view()->viewport()->width());
        frm->Opt(1)->click();
        EXPECT_EQ(aszLayoutFaults(*frm), QStringList());
        EXPECT_EQ(aszCaptionsCut(*frm), QStringList());
        EXPECT_EQ(dictionaryRows(), rows);
        frm.reset();
        shell::vCloseConnections();
    }
}

TEST_F(AeroeWindowTest, OpensReadyForASelection)
{
    open();
    EXPECT_EQ(frm->caption(), QStringLiteral("Selezione Aeroevaporatore"));
    EXPECT_TRUE(frm->Opt(0)->isChecked());
    EXPECT_EQ(frm->iMode(), 0);
    // No grid button shows before a result.
    for (int i : {CSelWindow::cmdTech, CSelWindow::cmdPrint, CSelWindow::cmdCart, CSelWindow::cmdFile})
        EXPECT_TRUE(frm->Cmd(i)->isHidden()) << i;
    EXPECT_TRUE(cmb(F::cmbItem)->isHidden());
    EXPECT_TRUE(cmb(F::cmbSpeed)->isHidden());
    EXPECT_TRUE(txt(F::txtUrCell)->isHidden());
    EXPECT_FALSE(txt(F::txtUrCell)->isEnabled());
    EXPECT_EQ(txt(F::txtMinUnit)->text(), QStringLiteral("1"));
    EXPECT_EQ(txt(F::txtTCell)->text(), QString());
    EXPECT_EQ(frm->Lbl(60)->text(), QStringLiteral("[°C]"));
    EXPECT_EQ(frm->Lbl(64)->text(), QStringLiteral("[kW]"));
    EXPECT_EQ(cmb(F::cmbRefrig)->text().trimmed(), QStringLiteral("R404A"));
    EXPECT_EQ(shownEntries(F::cmbFam),
              (QStringList{QStringLiteral("Tutti"), QStringLiteral("Aeroevaporatori commerciali"),
                           QStringLiteral("Aeroevaporatori industriali")}));
    EXPECT_EQ(cmb(F::cmbGam)->listCount(), 5);
    // Without a cold-room result the applications 0 to 4 and the free one.
    EXPECT_EQ(cmb(F::cmbAppl)->listCount(), 6);
    EXPECT_EQ(shownEntries(F::cmbSpeed), (QStringList{QStringLiteral("Alta velocita'"), QStringLiteral("Bassa velocita'")}));
    // Every option list holds its options, each on its range default.
    for (int c = F::cmbScam; c <= F::cmbSbri; ++c)
        EXPECT_GT(cmb(c)->listCount(), 1) << c;
    EXPECT_EQ(frm->TG->columnCount(), 10);
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
    EXPECT_TRUE(frm->Img(0)->picturePath().endsWith(QStringLiteral("DefFreF.jpg"), Qt::CaseInsensitive));
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(AeroeWindowTest, ColdRoomResultIsHandedOver)
{
    open();
    vResetCell(gstCell);
    gstCell.iCalculated = kTrue;
    gstCell.iAppl = apFresh;
    gstCell.flTCell = 2;
    gstCell.flQHourly = 5432;
    reopen();
    EXPECT_EQ(txt(F::txtTCell)->text(), QStringLiteral("2.0"));
    EXPECT_EQ(txt(F::txtCapacity)->text(), szFmtUnit(5.432, umPowerKw));
    EXPECT_FALSE(txt(F::txtUrCell)->isHidden()); // application 0 shows the humidity
    EXPECT_EQ(frm->Lbl(63)->text(), QStringLiteral("[%]"));
    // The room's application applies: no list to choose from.
    EXPECT_TRUE(cmb(F::cmbAppl)->isHidden());

    gstCell.iAppl = apFrozen;
    reopen();
    EXPECT_TRUE(txt(F::txtUrCell)->isHidden());
    // Without a finished calculation nothing is taken.
    gstCell.iCalculated = 0;
    reopen();
    EXPECT_EQ(txt(F::txtTCell)->text(), QString());
    EXPECT_EQ(txt(F::txtCapacity)->text(), QString());
}

// Leaving a temperature field keeps the three temperatures and the humidity
// consistent.
TEST_F(AeroeWindowTest, FieldLinksOnLeavingAField)
{
    open();
    // The user types the room temperature and clicks into the evaporating
    // temperature.
    vType(txt(F::txtTCell), QStringLiteral("5"));
    vLeave(txt(F::txtTCell), txt(F::txtTEvap));
    EXPECT_EQ(txt(F::txtTCell)->text(), QStringLiteral("5.0"));
    vType(txt(F::txtTEvap), QStringLiteral("0"));
    vLeave(txt(F::txtTEvap), cmb(F::cmbRefrig));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("5.0"));
    EXPECT_EQ(txt(F::txtUrCell)->text(), QStringLiteral("90"));
    EXPECT_NEAR(flUrFromDt(5), 89.84, 0.01);

    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("8"), cmb(F::cmbRefrig));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-3.0"));
    EXPECT_EQ(txt(F::txtUrCell)->text(), szFmtUnit(flUrFromDt(8), umPercent));
    // The room temperature moves the evaporation: the difference, typed
    // last, stays.
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("2"), cmb(F::cmbRefrig));
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QStringLiteral("8.0"));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("-6.0"));
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(AeroeWindowTest, ApplicationsFollowTheRoomTemperature)
{
    open();
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("-30"), cmb(F::cmbRefrig));
    EXPECT_EQ(shownEntries(F::cmbAppl), (QStringList{gaAppl[apLong].szDes, gaAppl[apFreezing].szDes, gaAppl[apFree].szDes}));
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("-2"), cmb(F::cmbRefrig));
    EXPECT_EQ(shownEntries(F::cmbAppl),
              (QStringList{gaAppl[apFresh].szDes, gaAppl[apFrozen].szDes, gaAppl[apFreezing].szDes, gaAppl[apFree].szDes}));
    EXPECT_EQ(cmb(F::cmbAppl)->listIndex(), 0);
    EXPECT_FALSE(cmb(F::cmbAppl)->isHidden());
}

// Every check with its bounds and message: an accepted value stays, a
// refused one gives its message, is emptied and keeps the focus. The values
// are put in the fields whole (the masks would not let 18.01 be typed).
TEST_F(AeroeWindowTest, ChecksAcceptAndRefuseWithTheirMessages)
{
    struct Case { int field; const char *value; const char *message; };
    const Case cases[] = {
        {F::txtTCell, "18", nullptr},
        {F::txtTCell, "18.01", "-35 <= Temperatura cella <= 18"},
        {F::txtTCell, "-35", nullptr},
        {F::txtTCell, "-35.5", "-35 <= Temperatura cella <= 18"},
        {F::txtTCell, "", "Campo obbligatorio: Temperatura cella"}, // an empty field is no 0
        {F::txtTCell, "-", "Valore non valido: \"-\""},
        {F::txtDeltaT, "3.19", nullptr},
        {F::txtDeltaT, "3.18", "3.19 <= Delta T <= 10.1"},
        {F::txtDeltaT, "10.1", nullptr},
        {F::txtDeltaT, "10.11", "3.19 <= Delta T <= 10.1"},
        {F::txtDeltaT, "", "Campo obbligatorio: Delta T"},
        {F::txtTEvap, "-45.1", nullptr},
        {F::txtTEvap, "14.82", "-45.1 <= Temperatura evaporazione <= 14.81"},
        {F::txtTEvap, "", "Campo obbligatorio: Temperatura evaporazione"},
        {F::txtCapacity, "0", "0 < Capacità"},
        {F::txtCapacity, "", "Campo obbligatorio: Capacità"},
        {F::txtCapacity, "0.01", nullptr},
        // The range the check applies; a decimal is refused as one, never
        // rounded or joined to the digits.
        {F::txtMinUnit, "0", "1 <= Minimo numero di unità in cella <= 14"},
        {F::txtMinUnit, "15", "1 <= Minimo numero di unità in cella <= 14"},
        {F::txtMinUnit, "1.5", "Numero intero richiesto: 1 <= Minimo numero di unità in cella <= 14"},
        {F::txtMinUnit, "2.0", "Numero intero richiesto: 1 <= Minimo numero di unità in cella <= 14"},
        {F::txtMinUnit, "14", nullptr},
        {F::txtMinUnit, "1", nullptr},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in field " + std::to_string(c.field));
        sink.clear();
        txt(c.field)->setText(QString::fromUtf8(c.value));
        const bool refused = frm->iChkField(c.field);
        EXPECT_EQ(refused, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(txt(c.field)->text(), QString());
            EXPECT_TRUE(txt(c.field)->hasFocus());
        } else {
            EXPECT_EQ(sink.count(), 0);
        }
    }
    // Fields 0 and 4 are shown again in their display form, field 5 as a number.
    txt(F::txtTCell)->setText(QStringLiteral("-3"));
    txt(F::txtCapacity)->setText(QStringLiteral("12.5"));
    txt(F::txtMinUnit)->setText(QStringLiteral("02"));
    for (int i : {F::txtTCell, F::txtCapacity, F::txtMinUnit})
        EXPECT_FALSE(frm->iChkField(i));
    EXPECT_EQ(txt(F::txtTCell)->text(), QStringLiteral("-3.0"));
    EXPECT_EQ(txt(F::txtCapacity)->text(), szFmtUnit(12.5, umPowerKw));
    EXPECT_EQ(txt(F::txtMinUnit)->text(), QStringLiteral("2"));
}

// Typing as a user: the masks keep what a field takes, and leaving a field
// with a refused value gives the message, empties it and keeps the focus.
TEST_F(AeroeWindowTest, TypingAndLeavingAField)
{
    open();
    // A decimal more than the field shows goes in: the field rounds it, and
    // the check sees it.
    vType(txt(F::txtTCell), QStringLiteral("18.01"));
    EXPECT_EQ(txt(F::txtTCell)->text(), QStringLiteral("18.01"));
    vType(txt(F::txtTCell), QStringLiteral("18.5"));
    vLeave(txt(F::txtTCell), cmb(F::cmbRefrig));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("-35 <= Temperatura cella <= 18")});
    EXPECT_EQ(txt(F::txtTCell)->text(), QString());
    EXPECT_TRUE(txt(F::txtTCell)->hasFocus());
    sink.clear();
    vType(txt(F::txtTCell), QStringLiteral("18"));
    vLeave(txt(F::txtTCell), cmb(F::cmbRefrig));
    EXPECT_EQ(sink.count(), 0);
    EXPECT_EQ(txt(F::txtTCell)->text(), QStringLiteral("18.0"));
    // Tab from the room temperature through the empty difference: it stays
    // empty and says nothing until "&Calcolo" asks for it.
    vType(txt(F::txtTCell), QStringLiteral("2"));
    vLeave(txt(F::txtTCell));
    EXPECT_TRUE(txt(F::txtDeltaT)->hasFocus());
    vLeave(txt(F::txtDeltaT));
    EXPECT_EQ(sink.count(), 0);
    EXPECT_EQ(txt(F::txtDeltaT)->text(), QString());
    EXPECT_EQ(txt(F::txtTEvap)->text(), QString());
    // A refused difference is refused when it is left.
    vType(txt(F::txtDeltaT), QStringLiteral("2"));
    vLeave(txt(F::txtDeltaT));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("3.19 <= Delta T <= 10.1")});
    EXPECT_TRUE(txt(F::txtDeltaT)->hasFocus());
    // Clicking from a refused difference into a refused evaporating
    // temperature gives one message, not an endless exchange of the focus.
    sink.clear();
    vType(txt(F::txtDeltaT), QStringLiteral("2"));
    txt(F::txtTEvap)->setText(QStringLiteral("20"));
    vLeave(txt(F::txtDeltaT), txt(F::txtTEvap));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("3.19 <= Delta T <= 10.1")});
    EXPECT_TRUE(txt(F::txtDeltaT)->hasFocus());
    // Letters do not reach a number field.
    vType(txt(F::txtMinUnit), QStringLiteral("a3"));
    EXPECT_EQ(txt(F::txtMinUnit)->text(), QStringLiteral("3"));
}

TEST_F(AeroeWindowTest, ColdRoomApplicationBoundsTheRoomTemperature)
{
    open();
    gstCell.iCalculated = kTrue;
    gstCell.iAppl = apFrozen; // -25 to -2
    gstCell.flTCell = -20;
    reopen();
    EXPECT_TRUE(frm->iChkField(F::txtTCell) == false);
    txt(F::txtTCell)->setText(QStringLiteral("-1"));
    EXPECT_TRUE(frm->iChkField(F::txtTCell));
    EXPECT_EQ(sink.lastText(), QStringLiteral("-25 <= Temperatura cella <= -2"));
    gstCell.iAppl = apFresh; // -2 to 30: 25 passes it, then fails -35..18
    reopen();
    txt(F::txtTCell)->setText(QStringLiteral("25"));
    EXPECT_TRUE(frm->iChkField(F::txtTCell));
    EXPECT_EQ(sink.lastText(), QStringLiteral("-35 <= Temperatura cella <= 18"));
}

// In English with imperial units each bound shows in degrees F with the
// field's one decimal and the unit, and is the bound the check applies:
// -35..18 degC is -31..64.4 F; a difference of 3.19..10.1 K is
// 5.742..18.18 F, whose shown bounds are 5.8 and 18.1 (inside the metric
// band); an evaporation of -45.1..14.81 degC is -49.18..58.658 F, shown
// -49.1..58.6; the frozen room's -25..-2 degC is -13..28.4 F.
TEST_F(AeroeWindowTest, MessagesInEnglishAndImperialUnits)
{
    const char *room = "-31 °F <= Room temperature <= 64.4 °F";
    const char *dt = "5.8 °F <= Delta T <= 18.1 °F";
    const char *evap = "-49.1 °F <= Evaporating temperature <= 58.6 °F";
    open("1", "1");
    expectFieldChecks({
        {F::txtTCell, "64.5", room},  {F::txtTCell, "64.4", nullptr},
        {F::txtTCell, "-31.1", room}, {F::txtTCell, "-31", nullptr},
        {F::txtDeltaT, "5.7", dt},    {F::txtDeltaT, "5.75", dt}, {F::txtDeltaT, "5.8", nullptr},
        {F::txtDeltaT, "18.2", dt},   {F::txtDeltaT, "18.15", dt}, {F::txtDeltaT, "18.1", nullptr},
        {F::txtTEvap, "58.7", evap},  {F::txtTEvap, "58.6", nullptr},
        {F::txtTEvap, "-49.2", evap}, {F::txtTEvap, "-49.1", nullptr},
        {F::txtCapacity, "0", "0 < Capacity"}, {F::txtCapacity, "0.001", nullptr},
        {F::txtMinUnit, "15", "1 <= Minimum number of units <= 14"}, {F::txtMinUnit, "14", nullptr},
        {F::txtMinUnit, "1.5", "Whole number required: 1 <= Minimum number of units <= 14"},
        {F::txtTCell, "", "Required field: Room temperature"},
    });
    // With a frozen room's load the room temperature lies in its range.
    gstCell.iCalculated = kTrue;
    gstCell.iAppl = apFrozen;
    gstCell.flTCell = -20;
    reopen();
    const char *frozen = "-13 °F <= Room temperature <= 28.4 °F";
    expectFieldChecks({
        {F::txtTCell, "28.5", frozen}, {F::txtTCell, "-13.1", frozen},
        {F::txtTCell, "28.4", nullptr}, {F::txtTCell, "-13", nullptr},
    });
    vResetCell(gstCell);
    reopen();
    // A temperature difference converts by 9/5 alone.
    txt(F::txtDeltaT)->setText(QStringLiteral("14.4")); // 8 K
    EXPECT_FALSE(frm->iChkField(F::txtDeltaT));
    // 32 degF room, 18 degF difference: 14 degF evaporation, 10 K.
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("32"));
    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("18"), cmb(F::cmbRefrig));
    EXPECT_EQ(txt(F::txtTEvap)->text(), QStringLiteral("14.0"));
    EXPECT_EQ(txt(F::txtUrCell)->text(), szFmtUnit(flUrFromDt(10), umPercent));
}

TEST_F(AeroeWindowTest, CascadeFamilyRangeModel)
{
    open();
    // A family narrows the ranges.
    ASSERT_TRUE(choose(F::cmbFam, QStringLiteral("Aeroevaporatori industriali")));
    EXPECT_EQ(shownEntries(F::cmbGam).size(), 3);
    EXPECT_EQ(frm->stFam().iFami, 2);
    // A range with two fan speeds shows the speed list.
    ASSERT_TRUE(choose(F::cmbGam, QStringLiteral("UIM")));
    EXPECT_EQ(frm->stGam().iGamm, 13);
    EXPECT_FALSE(cmb(F::cmbSpeed)->isHidden());
    EXPECT_TRUE(frm->Img(0)->picturePath().contains(QStringLiteral("UC13"), Qt::CaseInsensitive));
    // Verifica lists the models of the range at the chosen speed.
    frm->Opt(1)->click();
    EXPECT_FALSE(cmb(F::cmbItem)->isHidden());
    EXPECT_TRUE(frm->Cmd(CSelWindow::cmdCart)->isHidden());
    const QStringList high = shownEntries(F::cmbItem);
    ASSERT_FALSE(high.isEmpty());
    ASSERT_TRUE(choose(F::cmbSpeed, QStringLiteral("Bassa")));
    const QStringList low = shownEntries(F::cmbItem);
    ASSERT_FALSE(low.isEmpty());
    EXPECT_NE(high, low);
    // A model keeps its family and range chosen and sets the options.
    cmb(F::cmbItem)->setListIndex(1);
    EXPECT_EQ(frm->stItem().iGamm, 13);
    EXPECT_EQ(frm->stFam().iFami, 2);
    EXPECT_TRUE(cmb(F::cmbGam)->text().startsWith(QStringLiteral("UIM")));
    EXPECT_EQ(cmb(F::cmbSpeed)->listIndex(), 1);
    // Back to Selezione: no model list, the cart button still hidden.
    frm->Opt(0)->click();
    EXPECT_TRUE(cmb(F::cmbItem)->isHidden());
    EXPECT_TRUE(frm->Cmd(CSelWindow::cmdCart)->isHidden());

    // With "Tutti" families, a range of family 2 moves the family list there.
    ASSERT_TRUE(choose(F::cmbFam, QStringLiteral("Tutti")));
    EXPECT_EQ(cmb(F::cmbGam)->listCount(), 5);
    ASSERT_TRUE(choose(F::cmbGam, QStringLiteral("UIB")));
    EXPECT_TRUE(cmb(F::cmbFam)->text().startsWith(QStringLiteral("Aeroevaporatori industriali")));
    EXPECT_TRUE(cmb(F::cmbGam)->text().startsWith(QStringLiteral("UIB")));
    EXPECT_TRUE(cmb(F::cmbSpeed)->isHidden()); // one speed only
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(AeroeWindowTest, OptionsShowTheirSuffixes)
{
    open();
    // "Tutti" ranges: every option list on its first entry, no suffix.
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QString());
    // A range chooses its default options: electric defrost.
    ASSERT_TRUE(choose(F::cmbGam, QStringLiteral("UCC")));
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QStringLiteral("ED"));
    ASSERT_TRUE(choose(F::cmbScam, QStringLiteral("Tubi rame - alette rame")));
    ASSERT_TRUE(choose(F::cmbMoto, QStringLiteral("Ventilatori elettronici")));
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QStringLiteral("CU - EC - ED"));
}

TEST_F(AeroeWindowTest, CalcoloFillsTheGrid)
{
    open();
    conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    const StSelAeroe &s = frm->stSel();
    EXPECT_EQ(s.flCapacity, 9000);
    EXPECT_EQ(s.flTCell, 2);
    EXPECT_EQ(s.flDeltaT, 8);
    EXPECT_EQ(s.flTEvap, -6);
    EXPECT_EQ(s.szRefrig, QStringLiteral("R448A"));
    EXPECT_EQ(s.iSpeed, 3);
    EXPECT_EQ(s.flOptFact, 1);
    EXPECT_EQ(s.iAppl, apFresh);
    const int rows = frm->xaGrid.rowCount();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(frm->TG->currentRow(), 0);
    for (int r = 0; r < rows; ++r) {
        SCOPED_TRACE(cell(r, 1).toStdString());
        // Units: no fin-pitch warning at +2 degC; the evaporating temperature
        // is the room's less the difference found.
        EXPECT_TRUE(cell(r, 0).startsWith(QStringLiteral("  "))) << cell(r, 0).toStdString();
        EXPECT_TRUE(cell(r, 0).endsWith(QStringLiteral(" x")));
        const double dt = cell(r, 5).toDouble();
        EXPECT_GE(dt, 3.19);
        EXPECT_LE(dt, 10.1);
        EXPECT_NEAR(cell(r, 6).toDouble(), 2 - dt, 0.051);
        EXPECT_GT(cell(r, 3).toDouble(), 0);
        EXPECT_EQ(frm->xaGrid.value(r, 13).toString(), cell(r, 1));
    }
}

// A catalogue harmed in place, its size and time kept, in a table no start
// reads: the start that found the file sound before does not read it whole
// again, and the "&Calcolo" that meets the damage says so, naming the file,
// and lists nothing.
TEST_F(AeroeWindowTest, DamageMetByTheCalcoloIsSaidAndNothingListed)
{
    open();
    frm.reset();
    shell::vCloseConnections();
    const QString path = folder.file(QStringLiteral("Tovira.db"));
    ASSERT_TRUE(bDamageTablePageInPlace(path, QStringLiteral("ColdItem")));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("3343 Unrecognized database format.\nDatabase: ") + path
                                        + QStringLiteral("\nConnessione: TOVIRA")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// An empty room temperature is asked for, never taken as 0 degC, in both
// kinds of calculation; a typed 0 is a room temperature like any other.
// Tabbing through the emptied field leaves it empty: no "0" is written in.
TEST_F(AeroeWindowTest, EmptyRoomTemperatureIsAskedFor)
{
    struct Case
    {
        int mode;
        const char *tCell;
        bool refused;
    };
    const Case cases[] = {{0, "", true}, {0, "   ", true}, {0, "0", false}, {1, "", true}, {1, "0", false}};
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " '" + c.tCell + "'");
        frm->Opt(c.mode)->click();
        if (c.mode == 1) {
            ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("UCC 235")));
        }
        txt(F::txtTCell)->setText(QString::fromUtf8(c.tCell));
        vLeave(txt(F::txtTCell));
        if (c.refused) {
            EXPECT_EQ(txt(F::txtTCell)->text().trimmed(), QString());
        }
        vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("8"), cmb(F::cmbRefrig));
        if (c.mode == 0)
            vType(txt(F::txtCapacity), QStringLiteral("9"));
        frm->vClearGrid();
        sink.clear();
        calcolo();
        if (c.refused) {
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Campo obbligatorio: Temperatura cella")});
            EXPECT_TRUE(txt(F::txtTCell)->hasFocus());
            EXPECT_EQ(frm->xaGrid.rowCount(), 0);
        } else {
            EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(frm->stSel().flTCell, 0);
            EXPECT_GT(frm->xaGrid.rowCount(), 0);
        }
    }
}

TEST_F(AeroeWindowTest, FinPitchMarkerInAColdRoom)
{
    open();
    conditions(QStringLiteral("-20"), QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("R404A"));
    calcolo();
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    bool marked = false, unmarked = false;
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r) {
        const double pitch = cell(r, 2).toDouble();
        // Pitches 4.5 (-2 degC) and 6 (-15 degC) are not for a room at -20.
        const bool wrong = pitch == 4.5 || pitch == 6;
        EXPECT_EQ(cell(r, 0).startsWith(QStringLiteral("* ")), wrong) << cell(r, 1).toStdString();
        (wrong ? marked : unmarked) = true;
    }
    EXPECT_TRUE(marked);
    EXPECT_TRUE(unmarked);
}

TEST_F(AeroeWindowTest, VerificaRatesTheChosenModel)
{
    open();
    frm->Opt(1)->click();
    EXPECT_TRUE(frm->Txt(F::txtCapacity)->isHidden());
    EXPECT_FALSE(frm->Txt(F::txtMinUnit)->isEnabled());
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("UCC 235")));
    vTypeAndLeave(txt(F::txtTCell), QStringLiteral("0"));
    vTypeAndLeave(txt(F::txtDeltaT), QStringLiteral("8"), cmb(F::cmbRefrig));
    calcolo();
    EXPECT_EQ(sink.count(), 0);
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("  1 x"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("UCC 235-4.5"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("0"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("8.0"));
    EXPECT_EQ(txt(F::txtCapacity)->text(), szFmtUnit(1, umPowerKw));
    EXPECT_EQ(frm->stSel().szCod, QStringLiteral("UCC 235-4.5"));
    EXPECT_EQ(frm->stSel().iCalcMode, 1);
}

TEST_F(AeroeWindowTest, NothingFoundSaysSo)
{
    open();
    // 14 units of the strongest model are not enough for 2 MW.
    conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("2000"), QStringLiteral("R404A"));
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);

    // A refrigerant without coefficients in Verifica: nothing to rate, and
    // the message says why.
    sink.clear();
    frm->Opt(1)->click();
    ASSERT_TRUE(goDatabase().Execute(QStringLiteral("TOVIRA"), QStringLiteral("DELETE FROM TbFre WHERE szDes='R404A'")));
    ASSERT_TRUE(choose(F::cmbRefrig, QStringLiteral("R404A")));
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente\nRefrigerante NON trovato")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

TEST_F(AeroeWindowTest, StoppingOptionEndsTheCalculation)
{
    open();
    conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R404A"));
    calcolo();
    const int rows = frm->xaGrid.rowCount();
    ASSERT_GT(rows, 0);
    sink.clear();
    ASSERT_TRUE(choose(F::cmbMoto, QStringLiteral("Ventilatori antideflagranti")));
    calcolo();
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.lastText(), QStringLiteral("Tipo motoventilatori\nVentilatori antideflagranti ATEX\n"
                                              "Versione ATEX fornibile solo su richiesta"));
    EXPECT_EQ(cmb(F::cmbMoto)->listIndex(), 0);
    EXPECT_EQ(frm->xaGrid.rowCount(), 0); // the last result went with the state
    // A refused field stops it before anything is read further.
    sink.clear();
    vType(txt(F::txtDeltaT), QStringLiteral("11"));
    calcolo();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("3.19 <= Delta T <= 10.1")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// Every way a Calcolo is refused after a result: the message, and nothing
// of the earlier result left to print, write or add to the cart (the state
// record it came from was reset).
TEST_F(AeroeWindowTest, EveryRefusalLeavesNoResult)
{
    struct Case
    {
        const char *what;
        std::function<void()> refuse;
        const char *message; // the message, or the caption it names
    };
    const Case cases[] = {
        {"empty room temperature", [this] { txt(F::txtTCell)->clear(); }, "Campo obbligatorio: Temperatura cella"},
        {"room temperature", [this] { vType(txt(F::txtTCell), QStringLiteral("25")); }, "Temperatura cella"},
        {"temperature difference", [this] { vType(txt(F::txtDeltaT), QStringLiteral("11")); }, "Delta T"},
        {"evaporating temperature", [this] { vType(txt(F::txtTEvap), QStringLiteral("-50")); },
         "Temperatura evaporazione"},
        {"capacity", [this] { vType(txt(F::txtCapacity), QStringLiteral("0")); }, "0 < Capacità"},
        {"units", [this] { vType(txt(F::txtMinUnit), QStringLiteral("15")); }, "Minimo numero di unità in cella"},
        {"exchanger", [this] { ASSERT_TRUE(choose(F::cmbScam, QStringLiteral("Tubi inox"))); }, "Scambiatore\n"},
        {"casing", [this] { ASSERT_TRUE(choose(F::cmbCarr, QStringLiteral("Acciaio inox AISI 316"))); }, "Carrozzeria\n"},
        {"fan motors", [this] { ASSERT_TRUE(choose(F::cmbMoto, QStringLiteral("Ventilatori antideflagranti"))); },
         "Tipo motoventilatori\n"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
        vType(txt(F::txtMinUnit), QStringLiteral("1"));
        expectRefusalLeavesNoResult(c.refuse, QString::fromUtf8(c.message));
    }
}

TEST_F(AeroeWindowTest, MainWindowOpensItAndItWritesTheStatusBar)
{
    open();
    selection::vRegisterOpeners();
    shell::FrmMain main;
    ASSERT_TRUE(main.bLoad());
    main.vEnableWindows();
    EXPECT_TRUE(main.Cmd(shell::FrmMain::cmdAeroe)->isEnabled());
    reopen();
    EXPECT_TRUE(main.caption().endsWith(QStringLiteral(" Selezione aeroevaporatore")));
    frm->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(main.Sts->szPanelText(2), QStringLiteral("Selezione aeroevaporatore"));
    EXPECT_EQ(main.Sts->szPanelText(3), QStringLiteral("SelAero"));
    frm->Cmd(CSelWindow::cmdExit)->click();
    EXPECT_FALSE(frm->isVisible());
    frm.reset();

    // The button and the menu entry open the window; "&Uscita" closes it.
    const std::function<void()> openers[] = {
        [&main] { vClick(main.Cmd(shell::FrmMain::cmdAeroe)); },
        [&main] { main.MnuCal(shell::FrmMain::cmdAeroe)->trigger(); },
    };
    for (const auto &openIt : openers) {
        bool shown = false;
        vOnNextModal([&](QWidget *w) {
            auto *sel = qobject_cast<FrmSelAeroe *>(w);
            ASSERT_NE(sel, nullptr);
            shown = true;
            vClick(sel->Cmd(CSelWindow::cmdExit));
        });
        openIt();
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(sink.count(), 0);
}

// Pictures of the window with a filled grid, in Italian and English.
TEST_F(AeroeWindowTest, ScreenshotsWithAFilledGrid)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        open(lang);
        conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
        calcolo();
        ASSERT_GT(frm->xaGrid.rowCount(), 0);
        const QString name = QStringLiteral("aeroe_selection_%1").arg(QString::fromUtf8(lang));
        ASSERT_TRUE(bSaveShot(frm.get(), name));
        EXPECT_EQ(QImage(szShotPath(name)).size(), frm->size());
        frm.reset();
        shell::vCloseConnections();
    }
}

// A selection while the catalogue database refuses its writes (locked by
// another program, read-only, disk full, a failed sync) lists nothing and
// says so once: never the rows of the selection before.
class AeroeUnwritable : public AeroeWindowTest, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(AeroeUnwritable, DatabaseEndsTheCalcolo)
{
    open();
    conditions(QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("R448A"));
    vExpectFaultsEndTheCalcolo(GetParam(), sink, [this] { calcolo(); }, [this] { return frm->xaGrid.rowCount(); });
}

INSTANTIATE_TEST_SUITE_P(, AeroeUnwritable, kFaultSets, szFaultSetName);
