#pragma once
// The about box: product name, version, release date and operating system,
// and a button that starts the system-information program.

#include "shell/ShellDialog.h"

namespace shell {

class FrmAbout : public CShellDialog
{
    Q_OBJECT
public:
    enum : int { cmdOK = 0, cmdSysInfo = 1 };

    explicit FrmAbout(QWidget *parent = nullptr);

    // Starts the system-information program, or says that there is none.
    void vSysInfo();

protected:
    void vCmdClick(int i) override;
};

// The program's version as "major.minor.revision" ("3.5.1").
QString szProgVersion();

// Shows the about box modally over owner.
void vShowAbout(QWidget *owner);

} // namespace shell
