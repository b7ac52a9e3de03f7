/*
 * Binds each shell window identifier to the function that shows it, in the shared opener registry.
 */
#include "shell/ShellOpeners.h"

#include "shell/Cart.h"
#include "shell/FrmAbout.h"
#include "shell/FrmHlp.h"
#include "shell/FrmMiniCfg.h"
#include "shell/FrmSetup.h"
#include "shell/WindowOpeners.h"

namespace shell {

void vRegisterShellOpeners()
{
    vRegisterOpener(Wnd::Setup, vShowSetup);
    vRegisterOpener(Wnd::MiniCfg, vShowMiniCfg);
    vRegisterOpener(Wnd::About, vShowAbout);
    vRegisterOpener(Wnd::Hlp, vShowHlp);
    vRegisterOpener(Wnd::Cart, vShowCart);
}

} // namespace shell
