#include "shell/ShellOpeners.h"

#include "shell/FrmHlp.h"
#include "shell/WindowOpeners.h"

namespace shell {

void vRegisterShellOpeners()
{
    vRegisterOpener(Wnd::Hlp, vShowHlp);
}

} // namespace shell
