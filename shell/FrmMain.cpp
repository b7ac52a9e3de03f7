#include "shell/FrmMain.h"

#include "catalogue/Records.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "platform/AddressOpener.h"
#include "platform/FreedMemory.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "shell/Artwork.h"
#include "shell/DialogResult.h"
#include "shell/StaticTables.h"
#include "shell/Startup.h"
#include "shell/WindowOpeners.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>

namespace shell {

const char *const FrmMain::kszSiteUrl = "https://www.vek-coils.example/";
const char *const FrmMain::kszContactMail = "info@vek-coils.example";

namespace {

FrmMain *gpFrmMain = nullptr;

// Designed width of the window and height of its client area above the
// status bar, in twips.
constexpr int kFormWidth = 11880;
constexpr int kClientHeight = 7890 - CStsBar::kHeight;

const CtlSpec kaLayout[] = {
    {Ctl::CommandButton, 0, 240, 220, 2100, 300, "Cella"},
    {Ctl::CommandButton, 1, 2580, 220, 2100, 300, "Aeroevaporatori"},
    {Ctl::CommandButton, 2, 4920, 220, 2100, 300, "Condensatori"},
    {Ctl::CommandButton, 3, 7260, 220, 2100, 300, "Brine Cooler"},
    {Ctl::CommandButton, 4, 9600, 220, 2100, 300, "Dry Cooler"},
    {Ctl::CommandButton, 5, 240, 7040, 1300, 300, "Credits"},
    {Ctl::CommandButton, 6, 1800, 7040, 1300, 300, "Site"},
    {Ctl::CommandButton, 7, 3360, 7040, 1300, 300, "Contacts"},
};

// The window each of the first five buttons opens.
constexpr Wnd kaCmdWnd[] = {Wnd::DefCell, Wnd::SelAeroe, Wnd::SelConde, Wnd::SelBrine, Wnd::SelDryCo};

} // namespace

FrmMain::FrmMain(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    // A main window, not a dialog: it can be minimised and maximised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setCaption(QStringLiteral("Tovira - VEK"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clrMainBack());
    setPalette(pal);

    setDesignSize(kFormWidth, kClientHeight);
    build(kaLayout);
    for (int i = 0; i <= cmdDryCo; ++i) {
        QFont f = Cmd(i)->font();
        f.setBold(true);
        Cmd(i)->setFont(f);
    }
    on(FormEvent::CmdClick, [this](int i) { vCmdClick(i); });
    vBuildMenus();

    Sts = new CStsBar(this);
    Sts->setObjectName(QStringLiteral("Sts"));
    layout()->addWidget(Sts);

    // The designed size is where the window starts; it may be resized
    // (the status bar follows), never below its buttons' height.
    client()->installEventFilter(this);
    adjustSize();
    client()->setMinimumSize(twipsToPx(kFormWidth) / 3, twipsToPx(7340) + 4);
    client()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    vEnableWindows();
    if (!gpFrmMain)
        gpFrmMain = this;
}

FrmMain::~FrmMain()
{
    if (gpFrmMain == this)
        gpFrmMain = nullptr;
}

FrmMain *FrmMain::instance()
{
    return gpFrmMain;
}

void FrmMain::vBuildMenus()
{
    MnuMain.insert(0, addMenu(QStringLiteral("S&ervizio")));
    MnuMain.insert(1, addMenu(QStringLiteral("&Calcolo")));
    MnuMain.insert(2, addMenu(QStringLiteral("&Uscita")));

    MnuSvc.insert(0, addMenuItem(MnuMain(0), QStringLiteral("&Carrello")));
    connect(MnuSvc(0), &QAction::triggered, this, guardedSlot([this] { vMenuWnd(Wnd::Cart); }));
    MnuSvc.insert(1, addMenuItem(MnuMain(0), QStringLiteral("&Setup")));
    connect(MnuSvc(1), &QAction::triggered, this, guardedSlot([this] { vMenuWnd(Wnd::Setup); }));

    for (int i = 0; i <= cmdDryCo; ++i) {
        MnuCal.insert(i, addMenuItem(MnuMain(1), QString::fromUtf8(kaLayout[i].caption)));
        connect(MnuCal(i), &QAction::triggered, this, guardedSlot([this, i] { vCmdClick(i); }));
    }

    MnuExit.insert(0, addMenuItem(MnuMain(2), QStringLiteral("&Chiudi")));
    connect(MnuExit(0), &QAction::triggered, this, &QWidget::close);
}

void FrmMain::vEnableWindows()
{
    for (int i = 0; i <= cmdDryCo; ++i) {
        const bool bHas = bHasOpener(kaCmdWnd[i]);
        Cmd(i)->setEnabled(bHas);
        MnuCal(i)->setEnabled(bHas);
    }
    // The cold-room button depends on the feature mask as well; its menu
    // entry does not.
    const bool bCell = (giFeatMask & ftCell) != 0;
    Cmd(cmdCella)->setVisible(bCell);
    Cmd(cmdCella)->setEnabled(bCell && bHasOpener(Wnd::DefCell));
    Cmd(cmdCredits)->setEnabled(bHasOpener(Wnd::About));
    // The cart can be looked at and printed without adding to it first.
    MnuSvc(0)->setVisible(bHasOpener(Wnd::Cart));
    MnuSvc(0)->setEnabled(bHasOpener(Wnd::Cart));
    MnuSvc(1)->setEnabled(bHasOpener(Wnd::Setup));
}

bool FrmMain::bLoad()
{
    if (m_bLoaded)
        return true;
    m_bLoaded = true;

    vTranslateForm(*this);
    vEnableWindows();
    vResetCell(gstCell);
    vResetCell(gstCellLast);
    gstCell.iReloaded = 0;
    gstCellLast.iReloaded = 0;
    return true;
}

void FrmMain::vHoldBackTillFirstFrame()
{
    m_bHeldBack = true;
    QApplication::setWindowIcon(QIcon());
}

void FrmMain::vActivate()
{
    setCaption(gszProgName.trimmed() + QLatin1Char(' ') + gszVersion.trimmed());
    vSetStsBar(gaTitles[tiMain].szTitle, gaTitles[tiMain].szKey);
}

bool FrmMain::bShowWnd(Wnd wnd)
{
    if (!bOpenWnd(wnd, this))
        return false;
    if (isVisible())
        vActivate();
    return true;
}

void FrmMain::vMenuWnd(Wnd wnd)
{
    if (m_bBusy)
        return;
    const QScopedValueRollback busy(m_bBusy, true);
    bShowWnd(wnd);
}

void FrmMain::vCmdClick(int i)
{
    // The cold-room chain lets events through between its windows: a click
    // that arrives meanwhile is dropped, not run inside this one.
    if (m_bBusy)
        return;
    const QScopedValueRollback busy(m_bBusy, true);
    switch (i) {
    case cmdCella:
        // After a confirmed room definition its application decides which
        // room window follows. A definition closed without a result leaves
        // "&Uscita", never an earlier dialog's "&Ok".
        giLastCmd = cmdExit;
        if (!bShowWnd(Wnd::DefCell) || giLastCmd != cmdOk)
            break;
        switch (gstCell.iAppl) {
        case apFreezing:
            // The freezing room's help page comes first.
            giContext = apFreezing;
            bShowWnd(Wnd::Hlp);
            QApplication::processEvents();
            bShowWnd(Wnd::DefCellCong);
            break;
        case apBlast:
            giContext = apBlast;
            bShowWnd(Wnd::DefCellCong);
            break;
        default:
            QApplication::processEvents();
            bShowWnd(Wnd::DefCellCons);
            break;
        }
        break;
    case cmdAeroe:
    case cmdConde:
    case cmdBrine:
    case cmdDryCo:
        bShowWnd(kaCmdWnd[i]);
        break;
    case cmdCredits:
        bShowWnd(Wnd::About);
        break;
    case cmdSite:
        vLnk2Vek(this, QString::fromUtf8(kszSiteUrl), 0);
        break;
    case cmdContacts:
        vLnk2Vek(this, QStringLiteral("mailto:") + QString::fromUtf8(kszContactMail), 0);
        break;
    default:
        break;
    }
}

void FrmMain::On_About()
{
    setCursor(Qt::WaitCursor);
    bShowWnd(Wnd::About);
    unsetCursor();
}

void FrmMain::vLnk2Vek(QWidget *, const QString &szURL, int)
{
    const QUrl url(szURL);
    if (addressOpener().open(url))
        return;
    // No browser or mail program takes it: the address, for the user to
    // copy (a mail address without its "mailto:").
    const QString address = url.scheme() == QLatin1String("mailto") ? url.path() : szURL;
    iMsgBox(szTranslate(QStringLiteral("Impossibile aprire l'indirizzo:")) + QLatin1Char('\n') + address, MsgButtons::Ok,
            MsgIcon::Information);
}

bool FrmMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        vActivate();
    return Form::event(e);
}

void FrmMain::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    // The window is active as soon as it shows, also where no window
    // manager reports the activation.
    vActivate();
}

void FrmMain::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    vResizeStsBar(*this, *Sts);
}

void FrmMain::keyPressEvent(QKeyEvent *e)
{
    // Escape closes dialogs, not the program.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    Form::keyPressEvent(e);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *e)
{
    // The client area shows the background picture.
    if (watched == client() && e->type() == QEvent::Paint) {
        if (m_imgBack.size() != client()->size())
            m_imgBack = imgMainBack(client()->size());
        QPainter p(client());
        p.drawImage(0, 0, m_imgBack);
        if (m_bHeldBack) {
            m_bHeldBack = false;
            QTimer::singleShot(0, this, [] {
                QApplication::setWindowIcon(icoProgram());
                vGuard(vStoreStartWrites);
                vGiveBackFreedMemory();
            });
        }
        return true;
    }
    return Form::eventFilter(watched, e);
}

void FrmMain::done(int r)
{
    if (!m_bUnloaded) {
        m_bUnloaded = true;
        vCloseConnections();
    }
    Form::done(r);
}

void vSetStsBar(const QString &szTitle, const QString &szKey)
{
    FrmMain *frm = FrmMain::instance();
    if (!frm)
        return;
    frm->Sts->vSetPanelText(1, gszSocieta);
    frm->Sts->vSetPanelText(2, szTitle);
    frm->Sts->vSetPanelText(3, szKey);
}

bool bGetStsBar(QString &szTitle, QString &szKey)
{
    FrmMain *frm = FrmMain::instance();
    if (!frm)
        return false;
    szTitle = frm->Sts->szPanelText(2);
    szKey = frm->Sts->szPanelText(3);
    return true;
}

} // namespace shell
