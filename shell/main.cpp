// Tovira32: the program's entry point.
#include "coldroom/Openers.h"
#include "platform/GuardedApplication.h"
#include "selection/Openers.h"
#include "selection/ProgramFiles.h"
#include "shell/Artwork.h"
#include "shell/ShellOpeners.h"
#include "shell/Startup.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    CGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovira32"));
    QApplication::setWindowIcon(shell::icoProgram());

    // The windows the main window opens register their openers here, each
    // through its own folder's registration (shell/WindowOpeners.h).
    shell::vRegisterShellOpeners();
    selection::vRegisterOpeners();
    coldroom::vRegisterColdRoomOpeners();

    // The files of the program are known by what the start left, whatever
    // names them later.
    const int rc = shell::Main(vRecordProgramFiles);
    // A second instance does not wait for the fonts its start began to
    // load: it ends at once, leaving the application as it is under them.
    if (shell::bFontsLoading())
        std::_Exit(rc);
    return rc;
}
