#include "ShellDialogFixture.h"

#include "catalogue/Records.h"
#include "foundation/Globals.h"
#include "shell/Artwork.h"
#include "shell/DialogResult.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"
#include "shell/WindowOpeners.h"
#include "platform/AddressOpener.h"
#include "platform/AppFolder.h"
#include "platform/RecordingMessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "support/NothingOpens.h"
#include "support/ProgramFolder.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QDesktopServices>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace shell;

namespace {

// Records the links the main window hands to the desktop.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class FrmMainTest : public ::testing::Test
{
protected:
    // The main window takes its single-instance lock in the program folder.
    ProgramFolder folder;
    ScopedAppFolder appFolder{folder.path()};

    void SetUp() override
    {
        vClearOpeners();
        vFillStaticTables();
    }
    void TearDown() override { vClearOpeners(); }
};

} // namespace

// Buttons stand at their designed places (15 twips a pixel) with their
// captions.
TEST_F(FrmMainTest, ButtonsStandAtTheirPlaces)
{
    FrmMain frm;
    struct Btn { int i; const char *caption; int left, top, width; };
    const Btn btns[] = {
        {0, "Cella", 240, 220, 2100},
        {1, "Aeroevaporatori", 2580, 220, 2100},
        {2, "Condensatori", 4920, 220, 2100},
        {3, "Brine Cooler", 7260, 220, 2100},
        {4, "Dry Cooler", 9600, 220, 2100},
        {5, "Credits", 240, 7040, 1300},
        {6, "Site", 1800, 7040, 1300},
        {7, "Contacts", 3360, 7040, 1300},
    };
    ASSERT_EQ(frm.Cmd.count(), 8);
    for (const Btn &b : btns) {
        const QPushButton *cmd = frm.Cmd(b.i);
        EXPECT_EQ(cmd->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(cmd->geometry(), twipsRect(b.left, b.top, b.width, 300)) << b.i;
        EXPECT_EQ(cmd->font().bold(), b.i < 5) << b.i;
    }
    EXPECT_EQ(frm.width(), twipsToPx(11880));
    // The bottom row of buttons stays above the status bar.
    frm.show();
    EXPECT_LE(frm.Cmd(5)->mapTo(&frm, QPoint(0, frm.Cmd(5)->height())).y(), frm.Sts->y());
}

// The entries of windows without an opener are disabled; registering an
// opener enables exactly its button and menu entry; the cart entry shows
// only with the cart window's opener.
TEST_F(FrmMainTest, OnlyWindowsWithAnOpenerAreOffered)
{
    FrmMain frm;
    frm.bLoad();
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(frm.Cmd(i)->isEnabled()) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(frm.MnuCal(i)->isEnabled()) << i;
    EXPECT_FALSE(frm.MnuSvc(1)->isEnabled());
    EXPECT_FALSE(frm.MnuSvc(0)->isVisible());
    EXPECT_FALSE(frm.MnuSvc(0)->isEnabled());
    EXPECT_TRUE(frm.Cmd(6)->isEnabled());
    EXPECT_TRUE(frm.Cmd(7)->isEnabled());
    EXPECT_TRUE(frm.MnuExit(0)->isEnabled());

    QStringList opened;
    vRegisterOpener(Wnd::SelConde, [&opened](QWidget *) { opened << QStringLiteral("SelConde"); });
    vRegisterOpener(Wnd::Setup, [&opened](QWidget *) { opened << QStringLiteral("Setup"); });
    vRegisterOpener(Wnd::Cart, [&opened](QWidget *) { opened << QStringLiteral("Cart"); });
    frm.vEnableWindows();
    EXPECT_TRUE(frm.Cmd(2)->isEnabled());
    EXPECT_TRUE(frm.MnuCal(2)->isEnabled());
    EXPECT_FALSE(frm.Cmd(1)->isEnabled());
    EXPECT_TRUE(frm.MnuSvc(1)->isEnabled());
    EXPECT_TRUE(frm.MnuSvc(0)->isVisible());
    EXPECT_TRUE(frm.MnuSvc(0)->isEnabled());

    frm.Cmd(2)->click();
    frm.MnuCal(2)->trigger();
    frm.MnuSvc(1)->trigger();
    frm.MnuSvc(0)->trigger();
    EXPECT_EQ(opened, (QStringList{"SelConde", "SelConde", "Setup", "Cart"}));
}

// The cold-room button shows only when the feature mask offers it; its menu
// entry does not depend on the mask.
TEST_F(FrmMainTest, ColdRoomButtonFollowsTheFeatureMask)
{
    vRegisterOpener(Wnd::DefCell, [](QWidget *) {});
    const std::int16_t saved = giFeatMask;
    struct Case { std::int16_t mask; bool shown; };
    for (const Case &c : {Case{3, true}, Case{2, true}, Case{1, false}, Case{5, false}}) {
        giFeatMask = c.mask;
        FrmMain frm;
        frm.bLoad();
        EXPECT_EQ(!frm.Cmd(FrmMain::cmdCella)->isHidden(), c.shown) << c.mask;
        EXPECT_EQ(frm.Cmd(FrmMain::cmdCella)->isEnabled(), c.shown) << c.mask;
        EXPECT_TRUE(frm.MnuCal(0)->isEnabled()) << c.mask;
    }
    giFeatMask = saved;
}

// After the cold-room definition its application decides which window
// follows: freezing shows its help page first, blast chilling goes straight
// to the freezing-room window, every other application to the storage room;
// a definition left with "&Uscita", or closed without a result, opens
// nothing more.
TEST_F(FrmMainTest, ColdRoomDefinitionChoosesTheRoomWindow)
{
    struct Case { std::int16_t lastCmd; std::int16_t appl; QStringList opened; std::int16_t context; };
    const Case cases[] = {
        {cmdOk, apFreezing, {"DefCell", "Hlp 3", "DefCellCong 3"}, apFreezing},
        {cmdOk, apBlast, {"DefCell", "DefCellCong 4"}, apBlast},
        {cmdOk, apFresh, {"DefCell", "DefCellCons"}, 0},
        {cmdOk, apLong, {"DefCell", "DefCellCons"}, 0},
        {cmdOk, apFree, {"DefCell", "DefCellCons"}, 0},
        {cmdExit, apFreezing, {"DefCell"}, 0},
        // Closed in a way that records nothing, after an earlier dialog's
        // "&Ok": the stale result must not confirm the room.
        {0, apFresh, {"DefCell"}, 0},
    };
    for (const Case &c : cases) {
        QStringList opened;
        vRegisterOpener(Wnd::DefCell, [&](QWidget *) {
            opened << QStringLiteral("DefCell");
            if (c.lastCmd != 0)
                giLastCmd = c.lastCmd;
            gstCell.iAppl = c.appl;
        });
        vRegisterOpener(Wnd::Hlp, [&](QWidget *) { opened << QStringLiteral("Hlp %1").arg(giContext); });
        vRegisterOpener(Wnd::DefCellCong, [&](QWidget *) { opened << QStringLiteral("DefCellCong %1").arg(giContext); });
        vRegisterOpener(Wnd::DefCellCons, [&](QWidget *) { opened << QStringLiteral("DefCellCons"); });
        giContext = 0;
        FrmMain frm;
        ASSERT_TRUE(frm.bLoad());
        giLastCmd = cmdOk;
        frm.Cmd(FrmMain::cmdCella)->click();
        EXPECT_EQ(opened, c.opened) << c.appl << " " << c.lastCmd;
        EXPECT_EQ(giContext, c.context) << c.appl;
        // The menu entry does the same.
        opened.clear();
        giLastCmd = cmdOk;
        frm.MnuCal(0)->trigger();
        EXPECT_EQ(opened, c.opened) << c.appl << " (menu)";
    }
}

// A run-time error in a window the main window opened shows the standard
// box; the main window takes its status bar back and the next click opens
// the window again.
TEST_F(FrmMainTest, AnErrorInAnOpenedWindowShowsTheBoxAndTheNextClickWorks)
{
    ScopedRecordingSink sink;
    int opened = 0;
    vRegisterOpener(Wnd::SelConde, [&](QWidget *) {
        vSetStsBar(gaTitles[tiSelCond].szTitle, gaTitles[tiSelCond].szKey);
        if (++opened == 1)
            throw CRuntimeError(kErrNoCurrentRecord);
    });
    FrmMain frm;
    ASSERT_TRUE(frm.bLoad());
    frm.show();
    frm.Cmd(FrmMain::cmdConde)->click();
    EXPECT_EQ(sink.texts(), QStringList({"3021 " + szErrorText(kErrNoCurrentRecord)}));
    EXPECT_EQ(frm.Sts->szPanelText(3).toStdString(), "Main");
    frm.Cmd(FrmMain::cmdConde)->click();
    frm.MnuCal(FrmMain::cmdConde)->trigger();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(sink.count(), 1);
}

// The cold-room chain lets events through between its windows: a click that
// arrives meanwhile is dropped, and the window behind it opens on the next
// click once the chain has ended.
TEST_F(FrmMainTest, AClickWhileTheColdRoomChainRunsIsDropped)
{
    QStringList opened;
    FrmMain frm;
    vRegisterOpener(Wnd::DefCell, [&](QWidget *) {
        opened << QStringLiteral("DefCell");
        giLastCmd = cmdOk;
        gstCell.iAppl = apFresh;
        // Clicks queued while the definition is open arrive in the chain's
        // pause before the room window.
        QMetaObject::invokeMethod(&frm, [&] { frm.Cmd(FrmMain::cmdAeroe)->click(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&frm, [&] { frm.MnuSvc(1)->trigger(); }, Qt::QueuedConnection);
    });
    vRegisterOpener(Wnd::DefCellCons, [&](QWidget *) { opened << QStringLiteral("DefCellCons"); });
    vRegisterOpener(Wnd::SelAeroe, [&](QWidget *) { opened << QStringLiteral("SelAeroe"); });
    vRegisterOpener(Wnd::Setup, [&](QWidget *) { opened << QStringLiteral("Setup"); });
    ASSERT_TRUE(frm.bLoad());
    frm.vEnableWindows();
    frm.Cmd(FrmMain::cmdCella)->click();
    QApplication::processEvents();
    EXPECT_EQ(opened, QStringList({"DefCell", "DefCellCons"}));
    frm.Cmd(FrmMain::cmdAeroe)->click();
    frm.MnuSvc(1)->trigger();
    EXPECT_EQ(opened, QStringList({"DefCell", "DefCellCons", "SelAeroe", "Setup"}));
}

// When a window it opened has closed, the main window is active again and
// its own title and help key replace what that window wrote.
TEST_F(FrmMainTest, ClosedWindowGivesTheStatusBarBackToTheMainWindow)
{
    vRegisterOpener(Wnd::SelConde, [](QWidget *) { vSetStsBar(gaTitles[tiSelCond].szTitle, gaTitles[tiSelCond].szKey); });
    vRegisterOpener(Wnd::Setup, [](QWidget *) { vSetStsBar(gaTitles[tiSetup].szTitle, gaTitles[tiSetup].szKey); });
    FrmMain frm;
    ASSERT_TRUE(frm.bLoad());
    frm.show();
    for (QAction *open : {frm.MnuCal(FrmMain::cmdConde), frm.MnuSvc(1)}) {
        open->trigger();
        EXPECT_EQ(frm.Sts->szPanelText(2).toStdString(), "Tovira32") << open->text().toStdString();
        EXPECT_EQ(frm.Sts->szPanelText(3).toStdString(), "Main") << open->text().toStdString();
    }
}

// Loading the main window resets both cold-room records.
TEST_F(FrmMainTest, LoadResetsTheColdRoomRecords)
{
    gstCell.iAppl = apBlast;
    gstCell.iReloaded = 1;
    gstCellLast.iReloaded = 1;
    StCell fresh;
    vResetCell(fresh);
    FrmMain frm;
    ASSERT_TRUE(frm.bLoad());
    EXPECT_EQ(gstCell.iAppl, fresh.iAppl);
    EXPECT_EQ(gstCell.iReloaded, 0);
    EXPECT_EQ(gstCellLast.iReloaded, 0);
}

// Escape does not end the program; "&Chiudi" unloads the window.
TEST_F(FrmMainTest, OnlyClosingUnloadsTheWindow)
{
    FrmMain frm;
    ASSERT_TRUE(frm.bLoad());
    frm.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&frm, &esc);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.bUnloaded());
    frm.MnuExit(0)->trigger();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(frm.bUnloaded());
}

// "Site" and "Contacts" go to the desktop's handlers for the web and mail.
TEST_F(FrmMainTest, LinksGoToTheDesktop)
{
    LinkRecorder rec;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &rec, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &rec, "open");
    FrmMain frm;
    frm.Cmd(FrmMain::cmdSite)->click();
    frm.Cmd(FrmMain::cmdContacts)->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(rec.urls.size(), 2);
    EXPECT_EQ(rec.urls[0], QUrl(QString::fromUtf8(FrmMain::kszSiteUrl)));
    EXPECT_EQ(rec.urls[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(rec.urls[1].path(), QString::fromUtf8(FrmMain::kszContactMail));
}

// Where the desktop opens neither address (no web browser, no mail program),
// the window says so and shows the address, in the language of the user
// interface, in a message whose text can be selected and copied.
using MainWindowStarted = ShellDialogTest;

TEST_F(MainWindowStarted, AnAddressNothingOpensIsShownToCopy)
{
    NothingOpens nothing;
    struct Case
    {
        const char *lang;
        const char *lead;
    } cases[] = {{"0", "Impossibile aprire l'indirizzo:\n"}, {"1", "The address could not be opened:\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        setKey("LINGUA", c.lang);
        vStart();
        vShowActive(main.get());
        vClick(main->Cmd(FrmMain::cmdSite));
        vClick(main->Cmd(FrmMain::cmdContacts));
        const QString lead = QString::fromUtf8(c.lead);
        EXPECT_EQ(sink.texts(), (QStringList{lead + QStringLiteral("https://www.vek-coils.example/"),
                                             lead + QStringLiteral("info@vek-coils.example")}));
    }
    const QUrl site(QStringLiteral("https://www.vek-coils.example/"));
    const QUrl mail(QStringLiteral("mailto:info@vek-coils.example"));
    EXPECT_EQ(nothing.asked, (QList<QUrl>{site, mail, site, mail}));

    QMessageBoxSink real;
    bool selectable = false;
    vOnNextModal([&](QWidget *box) {
        for (const QLabel *l : box->findChildren<QLabel *>())
            if (l->text().endsWith(QStringLiteral("info@vek-coils.example")))
                selectable = l->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
    });
    IMessageSink *recording = setMessageSink(&real);
    vClick(main->Cmd(FrmMain::cmdContacts));
    setMessageSink(recording);
    EXPECT_TRUE(selectable);
}

// The main window lays its status bar out on every resize.
TEST_F(FrmMainTest, ResizingTheWindowLaysOutTheStatusBar)
{
    FrmMain frm;
    frm.setMinimumSize(0, 0);
    frm.client()->setMinimumSize(0, 0);
    frm.show();
    frm.resize(300, 400);  // 4500 twips
    EXPECT_TRUE(frm.Sts->panel(2)->isHidden());
    EXPECT_EQ(frm.Sts->panel(1)->iWidthTwips(), frm.width() * 15);
    frm.resize(792, 400);
    EXPECT_FALSE(frm.Sts->panel(2)->isHidden());
    EXPECT_EQ(frm.Sts->panel(1)->iWidthTwips(), 792 * 15 - 6900);
}

// At the designed width every window title, help key, date and time shows
// in full in its panel: a panel whose text is wider than its designed width
// widens at the company panel's expense rather than cut the text, also when
// the company's name is longer than its panel.
TEST_F(FrmMainTest, StatusBarShowsEveryTitleInFull)
{
    const QString saved = gszSocieta;
    gszSocieta = QStringLiteral("Impianti Frigoriferi e Condizionamento dell'Aria Rossi & Figli S.p.A. - Sede di Reggio Emilia");
    FrmMain frm;
    frm.show();
    QApplication::processEvents();
    const auto fits = [&frm](int panel) {
        const QLabel *p = frm.Sts->panel(panel);
        const int room = p->contentsRect().width() - 2 * p->indent();
        return p->fontMetrics().horizontalAdvance(p->text()) <= room;
    };
    for (const StTitle &t : gaTitles) {
        vSetStsBar(t.szTitle, t.szKey);
        QApplication::processEvents();
        EXPECT_TRUE(fits(2)) << t.szTitle.toStdString();
        EXPECT_TRUE(fits(3)) << t.szKey.toStdString();
    }
    EXPECT_TRUE(fits(4)) << frm.Sts->szPanelText(4).toStdString();
    EXPECT_TRUE(fits(5)) << frm.Sts->szPanelText(5).toStdString();
    // The company keeps the rest of the bar, and a long name never widens
    // the window.
    EXPECT_GT(frm.Sts->panel(1)->width(), frm.width() / 4);
    EXPECT_EQ(frm.width(), twipsToPx(11880));
    gszSocieta = saved;
}

// The main window shows without the program icon and the application gets
// it right after the window's first frame, for every window after it.
TEST_F(FrmMainTest, ProgramIconFollowsTheFirstFrame)
{
    FrmMain frm;
    frm.bLoad();
    frm.vHoldBackTillFirstFrame();
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    frm.show();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), icoProgram().cacheKey());
    EXPECT_EQ(frm.windowIcon().cacheKey(), icoProgram().cacheKey());
    frm.close();
}

#include "FrmMainTest.moc"
