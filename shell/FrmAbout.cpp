#include "shell/FrmAbout.h"

#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/SystemInfo.h"
#include "platform/AppFolder.h"
#include "platform/MessageSink.h"
#include "platform/SystemInfoProgram.h"
#include "platform/Twips.h"
#include "shell/StsBar.h"

#include <QFont>
#include <QFrame>
#include <QLabel>

namespace shell {

namespace {

const CtlSpec kaLayout[] = {
    {Ctl::Image, 0, 180, 180, 480, 480},
    {Ctl::Label, 1, 1080, 240, 3435, 255, ""},
    {Ctl::Label, 0, 720, 720, 840, 255, "Version:"},
    {Ctl::Label, 3, 1560, 720, 735, 255, ""},
    {Ctl::Label, 8, 720, 1080, 840, 255, "Released:"},
    {Ctl::Label, 4, 1560, 1080, 1995, 255, "November 2005"},
    {Ctl::Label, 5, 120, 2280, 1035, 255, "Running on:"},
    // Two lines for a long system name, between the two rules.
    {Ctl::Label, 6, 1200, 2220, 3315, 390, ""},
    {Ctl::CommandButton, FrmAbout::cmdSysInfo, 480, 3120, 1155, 375, "&SysInfo"},
    {Ctl::CommandButton, FrmAbout::cmdOK, 3000, 3120, 1155, 375, "&OK"},
};

// The two rules across the box, at these heights (twips), from 120 to 4500.
constexpr int kaRuleTop[] = {2160, 2640};

} // namespace

QString szProgVersion()
{
    return QStringLiteral("%1.%2.%3").arg(TOVIRA_VERSION_MAJOR).arg(TOVIRA_VERSION_MINOR).arg(TOVIRA_VERSION_PATCH);
}

FrmAbout::FrmAbout(QWidget *parent) : CShellDialog(parent, -1, false)
{
    vLoadForm("FrmAbout", "Informazioni su...", 4605, 3600, kaLayout);
    vSetDefaultCmd(cmdOK);
    setWindowFlags(windowFlags() | Qt::Tool);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    setFont(small);
    Lbl(6)->setWordWrap(true);
    Lbl(6)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    move(twipsToPx(45), twipsToPx(330));
    for (int top : kaRuleTop) {
        auto *rule = new QFrame(client());
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        rule->setGeometry(twipsRect(120, top - 15, 4380, 30));
        addControl(rule);
    }
    Img(0)->setStretch(true);
    Img(0)->loadPicture(szResolvePath(QStringLiteral("Img\\About.png")));

    setCaption(QStringLiteral("About ") + kProgName);
    Lbl(1)->setText(kProgName.trimmed());
    Lbl(3)->setText(szProgVersion());
    Lbl(6)->setText(szGetWinVer());
    vSetStsBar(szTranslate(QStringLiteral("Informazioni")), QString());
}

void FrmAbout::vCmdClick(int i)
{
    if (i == cmdSysInfo)
        vSysInfo();
    else
        close();
}

void FrmAbout::vSysInfo()
{
    if (!bStartSystemInfo())
        iMsgBox(QStringLiteral("System Information Is Unavailable At This Time"), MsgButtons::Ok, MsgIcon::None);
}

void vShowAbout(QWidget *owner)
{
    FrmAbout frm(owner);
    frm.exec();
}

} // namespace shell
