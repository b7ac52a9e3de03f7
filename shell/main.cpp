// Tovira32: the program's entry point.
#include "coldroom/Openers.h"
#include "platform/GuardedApplication.h"
#include "selection/Openers.h"
#include "selection/ProgramFiles.h"
#include "shell/Artwork.h"
#include "shell/ShellOpeners.h"
#include "shell/Startup.h"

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
    return shell::Main(vRecordProgramFiles);
}
