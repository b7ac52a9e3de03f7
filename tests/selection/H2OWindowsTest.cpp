// What the brine-cooler and dry-cooler windows do alike, checked on both:
// one test per behaviour, run once per window, with what differs between
// the windows in the table below.
#include "H2OWindowFixture.h"

#include "foundation/Database.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelDryCo.h"
#include "selection/Openers.h"
#include "shell/FrmMain.h"
#include "shell/StsBar.h"

#include <QApplication>
#include <QImage>
#include <QSqlQuery>

#include <string>
#include <vector>

namespace {

int dictionaryRows()
{
    QSqlQuery q(goDatabase().Connection(QStringLiteral("DICTIO"))->Database());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM TBDICTIONARY")) && q.next() ? q.value(0).toInt() : -1;
}

// An outlet no coil of the window reaches, beyond the air, in a language
// and unit system: refused with the relation; the outlet at the air's
// temperature is rated.
struct OutletCase
{
    const char *lang, *unitSys, *capacity, *tIn, *air, *beyond, *equal;
    const char *message;
};

// What differs between the two windows here.
struct H2OCase
{
    const char *name;        // of the test runs
    int mainCmd;             // the main window's button and menu entry
    const char *caption;     // the window's own
    const char *mainCaption; // what the main window's caption ends with
    const char *statusKey;   // the main window's status panel
    const char *shot;        // the picture of a verification, before "_0" or "_1"
    std::vector<OutletCase> outlets;
};

template <typename Frm>
H2OCase caseOf();

template <>
H2OCase caseOf<FrmSelBrine>()
{
    // No brine cooler warms the fluid above the air.
    return {"Brine", shell::FrmMain::cmdBrine, "Selezione Brine Cooler", " Selezione brine cooler", "SelFH2o",
            "brine_verification",
            {
                {"0", "0", "10", "5", "20", "20.1", "20", "Temperatura uscita fluido <= Temperatura aria"},
                {"1", "1", "10", "41", "68", "68.1", "68", "Fluid outlet temperature <= Air temperature"},
            }};
}

template <>
H2OCase caseOf<FrmSelDryCo>()
{
    // No dry cooler cools the fluid below the air.
    return {"DryCo", shell::FrmMain::cmdDryCo, "Selezione Dry Cooler", " Selezione dry cooler", "SelCH2o",
            "drycooler_verification",
            {
                {"0", "0", "50", "45", "32", "31.9", "32", "Temperatura aria <= Temperatura uscita fluido"},
                {"1", "1", "50", "113", "89.6", "89.5", "89.6", "Air temperature <= Fluid outlet temperature"},
            }};
}

struct WindowName
{
    template <typename Frm>
    static std::string GetName(int)
    {
        return caseOf<Frm>().name;
    }
};

} // namespace

template <typename Frm>
class H2OWindowsTest : public H2OWindowTest<Frm>
{
protected:
    const H2OCase window = caseOf<Frm>();

    // A verification of a catalogue model entered as a user enters it, in
    // the language lang.
    void enterVerification(const char *lang);
};

template <>
void H2OWindowsTest<FrmSelBrine>::enterVerification(const char *lang)
{
    using F = FrmSelBrine;
    vType(txt(F::txtCapacity), QStringLiteral("8"));
    vType(txt(F::txtTInFlu), QStringLiteral("-8"));
    vType(txt(F::txtFlu2), QStringLiteral("-4"));
    vType(txt(F::txtTAir), QStringLiteral("0"));
    ASSERT_TRUE(choose(F::cmbFluCat, QString::fromUtf8(lang[0] == '0' ? "Glicole etilenico" : "Ethylene glycol")));
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbItem, QStringLiteral("BCC 245-4.5")));
}

template <>
void H2OWindowsTest<FrmSelDryCo>::enterVerification(const char *)
{
    using F = FrmSelDryCo;
    vType(txt(F::txtCapacity), QStringLiteral("50"));
    vType(txt(F::txtTInFlu), QStringLiteral("40"));
    vType(txt(F::txtFlu2), QStringLiteral("35"));
    vType(txt(F::txtTAir), QStringLiteral("30"));
    vType(txt(F::txtSonLim), QStringLiteral("45"));
    vType(txt(F::txtDistance), QStringLiteral("10"));
    frm->Opt(1)->click();
    ASSERT_TRUE(choose(F::cmbModel, QStringLiteral("DMD 263-3")));
}

using H2OWindows = ::testing::Types<FrmSelBrine, FrmSelDryCo>;
TYPED_TEST_SUITE(H2OWindowsTest, H2OWindows, WindowName);

// The window lays out cleanly in both languages, in both modes and with the
// fluid's flow given, and every caption it shows is in the dictionary (none
// is added while it opens).
TYPED_TEST(H2OWindowsTest, LayoutHoldsInBothLanguages)
{
    using F = TypeParam;
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        this->open(lang);
        const int rows = dictionaryRows();
        this->reopen();
        EXPECT_EQ(aszLayoutFaults(*this->frm).join(QLatin1Char('\n')).toStdString(), "");
        expectCaptionsFit(*this->frm);
        this->frm->Opt(1)->click();
        EXPECT_EQ(aszLayoutFaults(*this->frm).join(QLatin1Char('\n')).toStdString(), "");
        ASSERT_TRUE(this->choose(F::cmbFlu2, QString::fromUtf8(lang[0] == '0' ? "Portata" : "Fluid flow")));
        EXPECT_EQ(aszLayoutFaults(*this->frm).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(dictionaryRows(), rows);
        this->frm.reset();
        shell::vCloseConnections();
    }
}

// The main window's button and menu entry open the window, which shows its
// title in the main window's caption and status bar.
TYPED_TEST(H2OWindowsTest, OpensFromTheMainWindow)
{
    const H2OCase &c = this->window;
    this->setKey("LINGUA", "0");
    ASSERT_TRUE(shell::bStartUp());
    selection::vRegisterOpeners();
    shell::FrmMain main;
    ASSERT_TRUE(main.bLoad());
    main.vEnableWindows();
    ASSERT_TRUE(main.Cmd(c.mainCmd)->isEnabled());
    ASSERT_TRUE(main.MnuCal(c.mainCmd)->isEnabled());
    QStringList seen;
    const auto look = [&](QWidget *w) {
        auto *f = qobject_cast<TypeParam *>(w);
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        QApplication::processEvents();
        seen << f->caption() << main.Sts->szPanelText(3);
        EXPECT_TRUE(main.caption().endsWith(QString::fromUtf8(c.mainCaption))) << main.caption().toStdString();
        vClick(f->Cmd(CSelWindow::cmdExit));
    };
    vOnNextModal(look);
    vClick(main.Cmd(c.mainCmd));
    vOnNextModal(look);
    main.MnuCal(c.mainCmd)->trigger();
    const QString caption = QString::fromUtf8(c.caption), key = QString::fromUtf8(c.statusKey);
    EXPECT_EQ(seen, (QStringList{caption, key, caption, key}));
}

// Pictures of the window with a verified model, in Italian and English.
TYPED_TEST(H2OWindowsTest, Screenshots)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        this->open(lang);
        this->enterVerification(lang);
        if (this->HasFatalFailure())
            return;
        this->calcolo();
        ASSERT_EQ(this->frm->xaGrid.rowCount(), 1) << this->sink.lastText().toStdString();
        const QString name = QString::fromUtf8(this->window.shot) + QStringLiteral("_%1").arg(QString::fromUtf8(lang));
        ASSERT_TRUE(bSaveShot(this->frm.get(), name));
        EXPECT_EQ(QImage(szShotPath(name)).size(), this->frm->size());
        this->frm.reset();
        shell::vCloseConnections();
    }
}

// An outlet beyond the air, which no coil of the window reaches (the library
// refuses every rating), is refused at its field with the relation, in
// either language and unit system, before anything is rated; an outlet at
// the air's temperature is rated.
TYPED_TEST(H2OWindowsTest, OutletBeyondTheAirIsRefused)
{
    using F = TypeParam;
    for (const OutletCase &c : this->window.outlets) {
        SCOPED_TRACE(c.lang);
        this->open(c.lang, c.unitSys);
        vType(this->txt(F::txtCapacity), QString::fromUtf8(c.capacity));
        vType(this->txt(F::txtTInFlu), QString::fromUtf8(c.tIn));
        vType(this->txt(F::txtTAir), QString::fromUtf8(c.air));
        vType(this->txt(F::txtFlu2), QString::fromUtf8(c.beyond));
        this->rec.calls = 0;
        this->calcolo();
        EXPECT_EQ(this->sink.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(this->txt(F::txtFlu2)->text(), QString());
        EXPECT_EQ(this->frm->focusWidget(), this->txt(F::txtFlu2));
        EXPECT_EQ(this->rec.calls, 0);
        EXPECT_EQ(this->frm->xaGrid.rowCount(), 0);
        vType(this->txt(F::txtFlu2), QString::fromUtf8(c.equal));
        this->sink.clear();
        this->calcolo();
        EXPECT_GT(this->rec.calls, 0) << this->sink.texts().join(QLatin1Char('|')).toStdString();
        this->frm.reset();
        shell::vCloseConnections();
    }
}
