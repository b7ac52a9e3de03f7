#pragma once
// The program's main window: five buttons that open the cold-room
// definition and the four selections, three links along the bottom, the
// menus "S&ervizio", "&Calcolo" and "&Uscita", and the status bar into which
// every window writes the company, its title and its help key.

#include "platform/Form.h"
#include "shell/StsBar.h"
#include "shell/WindowOpeners.h"

#include <QImage>

class QAction;
class QMenu;

namespace shell {

class FrmMain : public Form
{
    Q_OBJECT
public:
    // Buttons.
    enum : int {
        cmdCella = 0,
        cmdAeroe = 1,
        cmdConde = 2,
        cmdBrine = 3,
        cmdDryCo = 4,
        cmdCredits = 5,
        cmdSite = 6,
        cmdContacts = 7,
    };

    // The maker's web site and contact mailbox.
    static const char *const kszSiteUrl;
    static const char *const kszContactMail;

    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // The load steps: translation, cold-room reset. True once loaded (the
    // single-instance test comes before the start-up opens anything, in
    // Main).
    bool bLoad();
    bool bLoaded() const { return m_bLoaded; }
    bool bUnloaded() const { return m_bUnloaded; }

    // What the start-up leaves until right after the window's first frame:
    // the program icon, which goes to the window system in all its sizes and
    // costs as much as the rest of the showing (the window shows without
    // it), the start-up's writes (vStoreStartWrites), and the giving back
    // of the memory the start-up freed, which the making of the window has
    // reused as far as it could.
    void vHoldBackTillFirstFrame();

    // The activation steps: caption and the window's own status-bar pair.
    void vActivate();

    // Enables the buttons and menu entries whose windows have an opener.
    void vEnableWindows();

    // A click of Cmd(i); the entries of "&Calcolo" call it with their index.
    // A click while an earlier one is still being handled is ignored.
    void vCmdClick(int i);

    // Opens a link through the address opener (the desktop's handler for
    // it, platform/AddressOpener.h); when nothing takes it, a message shows
    // the address for the user to copy.
    static void vLnk2Vek(QWidget *frm, const QString &szURL, int iWndStyle);

    // Shows the about window (hourglass while it opens).
    void On_About();

    // The main window, or nullptr before it was created.
    static FrmMain *instance();

    // Menus and their entries, by the index the rest of the program uses.
    ControlArray<QMenu> MnuMain;
    ControlArray<QAction> MnuSvc;
    ControlArray<QAction> MnuCal;
    ControlArray<QAction> MnuExit;
    CStsBar *Sts = nullptr;

public slots:
    // Unload: closes both connections; the program ends.
    void done(int r) override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void vBuildMenus();
    // Shows a window modally; when it has closed, this window is the active
    // one again and writes its own status-bar pair, whether or not the
    // window manager reports the activation. False when the window has no
    // opener.
    bool bShowWnd(Wnd wnd);
    // A menu entry that opens a window; ignored while a click is handled.
    void vMenuWnd(Wnd wnd);

    QImage m_imgBack;
    bool m_bLoaded = false;
    bool m_bUnloaded = false;
    bool m_bBusy = false; // a click's handler is running
    bool m_bHeldBack = false;
};

} // namespace shell
