// The about box and the main window's entries of the shell's windows.
#include "ShellDialogFixture.h"

#include "foundation/SystemInfo.h"
#include "shell/DialogResult.h"
#include "shell/FrmAbout.h"
#include "shell/ShellOpeners.h"
#include "support/UserInput.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

using namespace shell;

// The about box names the program, its version and the operating system,
// and writes its own title with no help key into the status bar.
TEST_F(ShellDialogTest, AboutBoxShowsNameVersionAndSystem)
{
    giLastCmd = 77;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmAbout *>(w);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->caption(), QStringLiteral("About Tovira32"));
        EXPECT_EQ(frm->Lbl(1)->text(), QStringLiteral("Tovira32"));
        EXPECT_EQ(frm->Lbl(3)->text(), QStringLiteral("3.5.1"));
        EXPECT_EQ(frm->Lbl(4)->text(), QStringLiteral("November 2005"));
        EXPECT_EQ(frm->Lbl(6)->text(), szGetWinVer());
        EXPECT_FALSE(frm->Lbl(6)->text().isEmpty());
        EXPECT_TRUE(frm->Img(0)->hasPicture());
        EXPECT_EQ(szStsTitle(), QStringLiteral("Informazioni"));
        EXPECT_EQ(szStsKey(), QString());
        vClick(frm->Cmd(FrmAbout::cmdOK));
    });
    vShowAbout(main.get());
    // The about box records no result.
    EXPECT_EQ(giLastCmd, 77);
    EXPECT_EQ(sink.count(), 0);
}

// "&SysInfo" starts the system-information program when one is installed,
// and otherwise says so; the box stays open either way.
TEST_F(ShellDialogTest, AboutBoxStartsTheSystemInformationProgram)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    FrmAbout frm;
    frm.show();
    vClick(frm.Cmd(FrmAbout::cmdSysInfo));
    EXPECT_TRUE(frm.isVisible());
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.lastText(), QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(sink.messages().value(0).icon, MsgIcon::None);
    EXPECT_EQ(sink.messages().value(0).title, QStringLiteral("Tovira"));

    // An installed program is started (ours writes a file to show it ran).
    const QString ran = bin.filePath(QStringLiteral("ran"));
    QFile script(bin.filePath(QStringLiteral("hardinfo")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(ran).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    sink.clear();
    vClick(frm.Cmd(FrmAbout::cmdSysInfo));
    qputenv("PATH", path);
    EXPECT_EQ(sink.count(), 0);
    for (int i = 0; i < 100 && !QFile::exists(ran); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(ran));
    EXPECT_TRUE(frm.isVisible());
}

// With the shell's openers registered the main window offers "&Setup" and
// "Credits", which open the settings window and the about box.
TEST_F(ShellDialogTest, MainWindowOffersTheShellsWindows)
{
    vClearOpeners();
    main = std::make_unique<FrmMain>();
    EXPECT_FALSE(main->Cmd(FrmMain::cmdCredits)->isEnabled());
    EXPECT_FALSE(main->MnuSvc(1)->isEnabled());

    vRegisterShellOpeners();
    main = std::make_unique<FrmMain>();
    ASSERT_TRUE(main->bLoad());
    main->show();
    EXPECT_TRUE(main->Cmd(FrmMain::cmdCredits)->isEnabled());
    EXPECT_TRUE(main->MnuSvc(1)->isEnabled());
    EXPECT_TRUE(bHasOpener(Wnd::MiniCfg));
    EXPECT_TRUE(bHasOpener(Wnd::Hlp));

    QStringList shown;
    auto record = [&shown](QWidget *w) {
        shown << QString::fromLatin1(w->metaObject()->className());
        w->close();
    };
    vOnNextModal(record);
    vClick(main->Cmd(FrmMain::cmdCredits));
    vOnNextModal(record);
    main->MnuSvc(1)->trigger();
    EXPECT_EQ(shown, (QStringList{"shell::FrmAbout", "shell::FrmSetup"}));
    // Back in the main window, its own pair is in the status bar again.
    EXPECT_EQ(szStsKey(), QStringLiteral("Main"));
    main->close();
}
