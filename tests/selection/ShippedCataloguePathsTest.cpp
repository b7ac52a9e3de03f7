// The paths that only some catalogue rows open, run on the catalogue the
// program ships (no row is inserted or changed here): the condensers' factory
// variant "XJ" and their "QVR" models, a motor with no stated connection, the
// fin-pitch marker at its limit temperature, the brine coolers' two fan
// speeds, two headers and skipped tubes, and the dry coolers that blow one
// way only.
#include "AeroeWindowFixture.h"
#include "CondeWindowFixture.h"
#include "H2OWindowFixture.h"

#include "foundation/Database.h"
#include "foundation/Units.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelDryCo.h"
#include "shell/DialogResult.h"
#include "shell/FrmCart.h"
#include "shell/FrmDefCus.h"
#include "shell/PrtForm.h"

#include <functional>

using shell::PrtForm;

namespace {

// Clicks "&Stampa" of a selection window, gives the customer dialog a
// reference when it comes, and runs `inspect` on the preview.
void preview(CSelWindow &frm, const std::function<void(PrtForm &)> &inspect)
{
    bool seen = false;
    const auto onPreview = [&](QWidget *w) {
        auto *prt = qobject_cast<PrtForm *>(w);
        ASSERT_NE(prt, nullptr);
        seen = true;
        inspect(*prt);
    };
    vOnNextModal([&](QWidget *w) {
        auto *cus = qobject_cast<shell::FrmDefCus *>(w);
        if (!cus) {
            onPreview(w);
            return;
        }
        vOnNextModal(onPreview);
        vType(cus->Txt(0), QStringLiteral("Rossi"));
        vClick(cus->Cmd(cmdOk));
    });
    vClick(frm.Cmd(CSelWindow::cmdPrint));
    EXPECT_TRUE(seen);
}

// "&Aggiungi al carrello" on the current row (the customer dialog, when it
// comes, is left with Ok); returns the option text the cart stored.
QString addToCart(CSelWindow &frm)
{
    bool shown = false;
    const auto onCart = [&](QWidget *c) {
        auto *cart = qobject_cast<shell::FrmCart *>(c);
        ASSERT_NE(cart, nullptr);
        shown = true;
        vClick(cart->Cmd(shell::FrmCart::cmdExit));
    };
    vOnNextModal([&](QWidget *w) {
        auto *cus = qobject_cast<shell::FrmDefCus *>(w);
        if (!cus) {
            onCart(w);
            return;
        }
        vOnNextModal(onCart);
        vClick(cus->Cmd(cmdOk));
    });
    frm.vCmdClick(CSelWindow::cmdCart);
    EXPECT_TRUE(shown);
    CRecordset rs;
    if (!goDatabase().RSOpen(QStringLiteral("TOVIRA"), QStringLiteral("SELECT szOpt FROM TbCart ORDER BY iRowN DESC"), rs)
        || rs.Eof())
        return QStringLiteral("(no cart row)");
    return rs.Value(QStringLiteral("szOpt")).toString();
}

// The first grid row whose model column starts with the text, -1 when none.
int rowStarting(const DataGrid &grid, int rows, const QString &start)
{
    for (int r = 0; r < rows; ++r)
        if (grid.cellText(r, 1).startsWith(start))
            return r;
    return -1;
}

} // namespace

// ------------------------------------------------------------------ condensers

// Range 2 offers the fans with a speed controller, suffix "XJ". Its cart rows
// cut the option text at "XJ"; the sheet leaves "XJ" out for a "QVR" model
// only. The motors of the "QVR" models come connected inside: their sheet
// states no motor connection.
TEST_F(CondeWindowTest, FactoryVariantAndQuietModelsOfRangeTwo)
{
    open();
    noNoise();
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("CMD")));
    ASSERT_TRUE(choose(F::cmbScam, QStringLiteral("Tubi rame - alette rame")));
    ASSERT_TRUE(choose(F::cmbMoto, QStringLiteral("Ventilatori con regolatore di giri")));
    EXPECT_EQ(frm->Lbl(CSelWindow::kLblSuffix)->text(), QStringLiteral("CU - XJ"));
    conditions(QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("R404A"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
    const int rows = frm->xaGrid.rowCount();
    const int quiet = rowStarting(*frm->TG, rows, QStringLiteral("QVR "));
    const int plain = rowStarting(*frm->TG, rows, QStringLiteral("CMD "));
    ASSERT_GE(quiet, 0);
    ASSERT_GE(plain, 0);

    struct Case
    {
        int row;
        const char *sheetOptions, *connection;
    };
    for (const Case &c : {Case{quiet, "CU", ""}, Case{plain, "CU - XJ", "Star"}}) {
        SCOPED_TRACE(cell(c.row, 1).toStdString());
        frm->TG->setCurrentRow(c.row);
        EXPECT_EQ(addToCart(*frm), QStringLiteral("CU")); // range 2: cut at "XJ"
        preview(*frm, [&](PrtForm &prt) {
            EXPECT_TRUE(prt.caption(QStringLiteral("F000")).endsWith(QLatin1Char(' ') + cell(c.row, 1) + QLatin1Char(' ')
                                                                     + QString::fromLatin1(c.sheetOptions)))
                << prt.caption(QStringLiteral("F000")).toStdString();
            EXPECT_EQ(prt.caption(QStringLiteral("T102")), QString::fromLatin1(c.connection));
            EXPECT_EQ(prt.caption(QStringLiteral("T100")).isEmpty(), *c.connection == '\0');
        });
    }
    EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// ------------------------------------------------------------------ unit coolers

// The "* " marker of a fin pitch starts one degree below the room temperature
// of its limit row: the 4.5 mm pitch ("TabLimTem": -2 degC) is unmarked at
// -2 degC and marked at -3 degC; the 6 mm pitch (-15 degC) is unmarked in both.
TEST_F(AeroeWindowTest, FinPitchMarkerAtItsLimitTemperature)
{
    struct Case
    {
        const char *room;
        bool marked45;
    };
    for (const Case &c : {Case{"-2", false}, Case{"-3", true}}) {
        SCOPED_TRACE(c.room);
        if (frm)
            reopen();
        else
            open();
        conditions(QString::fromLatin1(c.room), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("R404A"));
        calcolo();
        EXPECT_EQ(sink.count(), 0) << sink.texts().join(QLatin1Char('|')).toStdString();
        bool seen45 = false, seen6 = false;
        for (int r = 0; r < frm->xaGrid.rowCount(); ++r) {
            const double pitch = cell(r, 2).toDouble();
            const bool marked = cell(r, 0).startsWith(QStringLiteral("* "));
            if (pitch == 4.5) {
                seen45 = true;
                EXPECT_EQ(marked, c.marked45) << cell(r, 1).toStdString();
            } else if (pitch == 6) {
                seen6 = true;
                EXPECT_FALSE(marked) << cell(r, 1).toStdString();
            }
        }
        EXPECT_TRUE(seen45);
        EXPECT_TRUE(seen6);
    }
}

// ------------------------------------------------------------------ brine coolers

using ShippedBrine = H2OWindowTest<FrmSelBrine>;

// Range "BCM" has two fan speeds: the speed list shows, the low speed keeps
// only its fin pitch (7 mm) and its models (" L"), a low-speed model puts the
// list on "Bassa velocita'", and a selection at the low speed finds only them.
TEST_F(ShippedBrine, TwoSpeedRangeFiltersPitchesAndModels)
{
    using F = FrmSelBrine;
    open();
    ASSERT_TRUE(choose(F::cmbGam, QStringLiteral("BCM")));
    ASSERT_FALSE(cmb(F::cmbSpeed)->isHidden());
    EXPECT_EQ(ComboBox::visiblePart(cmb(F::cmbSpeed)->text()), QStringLiteral("Alta velocita'"));
    const auto pitches = [&] {
        QStringList out = shownEntries(F::cmbPasAle);
        for (QString &p : out)
            p = p.trimmed();
        return out;
    };
    EXPECT_EQ(pitches(), (QStringList{QStringLiteral("Tutti"), QStringLiteral("4.5"), QStringLiteral("7.0")}));
    ASSERT_TRUE(choose(F::cmbSpeed, QStringLiteral("Bassa velocita'")));
    EXPECT_EQ(pitches(), (QStringList{QStringLiteral("Tutti"), QStringLiteral("7.0")}));

    // A selection at the low speed lists only low-speed models.
    useRealLibrary();
    ASSERT_TRUE(enterGlycolDuty("20", "-8", "-4", "0"));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_GT(frm->xaGrid.rowCount(), 0);
    for (int r = 0; r < frm->xaGrid.rowCount(); ++r)
        EXPECT_TRUE(cell(r, 2).contains(QStringLiteral(" L W"))) << cell(r, 2).toStdString();

    // Verifica: a low-speed model moves the list to the low speed; each
    // speed lists its own models only.
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCM 250-7 L")));
    EXPECT_EQ(cmb(F::cmbSpeed)->listIndex(), 1);
    for (const int speed : {0, 1}) {
        vChoose(cmb(F::cmbSpeed), speed);
        ASSERT_FALSE(shownEntries(F::cmbItem).isEmpty());
        for (const QString &m : shownEntries(F::cmbItem))
            EXPECT_EQ(m.endsWith(QStringLiteral(" L")), speed == 1) << m.toStdString();
    }
}

// A long "BCG" unit feeds its 18-circuit variant through two headers: the
// sheet prints "2 x" before the connection of both.
TEST_F(ShippedBrine, TwoHeadersPrintTheirCount)
{
    using F = FrmSelBrine;
    open();
    useRealLibrary();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCG 463-7")));
    ASSERT_TRUE(choose(F::cmbCirc, QStringLiteral("W18")));
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    ASSERT_TRUE(choose(F::cmbFlu, QStringLiteral("Glicole etilenico 30%")));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    preview(*frm, [](PrtForm &prt) {
        for (const char *label : {"T025", "T035"}) {
            const QString conn = prt.caption(QString::fromLatin1(label));
            EXPECT_TRUE(conn.startsWith(QStringLiteral("2 x ")) && conn.size() > 4) << label << " " << conn.toStdString();
        }
        EXPECT_EQ(prt.caption(QStringLiteral("T142")), QStringLiteral("18"));
    });
}

// The "BCI" coils leave 4 of their 84 tubes unused: the library rates the
// 80 tubes in use.
TEST_F(ShippedBrine, SkippedTubesReachTheLibrary)
{
    using F = FrmSelBrine;
    open();
    useRealLibrary();
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCI 250-7")));
    ASSERT_TRUE(choose(F::cmbCirc, QStringLiteral("W10")));
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    ASSERT_TRUE(choose(F::cmbFluCat, QStringLiteral("Glicole etilenico")));
    ASSERT_TRUE(choose(F::cmbFlu, QStringLiteral("Glicole etilenico 30%")));
    calcolo();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    brumo::_Calcoli &calc = goCalcoli();
    EXPECT_EQ(calc.Batt()->ntsalt(), 4);
    EXPECT_EQ(calc.Batt()->Ntubiutilizzati(), 80);
    EXPECT_EQ(calc.Batt()->nts(), 8); // 10 circuits of 8 tubes
    EXPECT_GT(calc.resa(), 1);
}

// ------------------------------------------------------------------ dry coolers

using ShippedDryCo = H2OWindowTest<FrmSelDryCo>;

// "DSL" blows vertically only, "DOR" horizontally only: each direction lists
// its own range and not the other, a selection finds the models of the
// chosen direction only and names them without a direction (the two-way
// models get it added), and in Verifica a one-way model keeps its direction.
TEST_F(ShippedDryCo, OneWayRangesFollowTheDirection)
{
    using F = FrmSelDryCo;
    struct Case
    {
        int opt;
        QChar letter;
        const char *own, *other;
    };
    for (const Case &c : {Case{F::optV, QLatin1Char('V'), "DSL", "DOR"}, Case{F::optH, QLatin1Char('H'), "DOR", "DSL"}}) {
        SCOPED_TRACE(c.own);
        open();
        useRealLibrary();
        vClick(frm->Opt(c.opt));
        const QString own = QString::fromLatin1(c.own), other = QString::fromLatin1(c.other);
        const auto lists = [&](const QString &prefix) {
            for (const QString &e : shownEntries(F::cmbModel))
                if (e.startsWith(prefix))
                    return true;
            return false;
        };
        EXPECT_TRUE(lists(own));
        EXPECT_FALSE(lists(other));

        // 30 kW of water from 40 to 35 degC with air at 25 degC, all ranges.
        vType(txt(F::txtCapacity), QStringLiteral("30"));
        vType(txt(F::txtTInFlu), QStringLiteral("40"));
        vType(txt(F::txtFlu2), QStringLiteral("35"));
        vType(txt(F::txtTAir), QStringLiteral("25"));
        vClick(frm->Opt(F::optNoiseNo));
        calcolo();
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
        ASSERT_GT(frm->xaGrid.rowCount(), 0);
        bool ownFound = false;
        for (int r = 0; r < frm->xaGrid.rowCount(); ++r) {
            const QString model = cell(r, 2);
            SCOPED_TRACE(model.toStdString());
            EXPECT_FALSE(model.startsWith(other));
            const bool oneWay = model.startsWith(own);
            ownFound = ownFound || oneWay;
            EXPECT_EQ(model.endsWith(QLatin1Char(' ') + c.letter), !oneWay);
        }
        EXPECT_TRUE(ownFound);

        // Verifica: the models of the direction, a one-way model keeps it.
        vClick(frm->Opt(1));
        EXPECT_TRUE(lists(own));
        EXPECT_FALSE(lists(other));
        ASSERT_TRUE(choose(F::cmbModel, own));
        EXPECT_TRUE(frm->Opt(c.opt)->isChecked());
    }
}
