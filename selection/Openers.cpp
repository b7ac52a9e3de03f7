/*
 * Registers one opener per selection window with the shell. Each opener builds its dialog over the
 * owner and runs it modally with exec, so it returns only once that window closes.
 */
#include "selection/Openers.h"

#include "selection/FrmSelAeroe.h"
#include "selection/FrmSelBrine.h"
#include "selection/FrmSelConde.h"
#include "selection/FrmSelDryCo.h"
#include "shell/WindowOpeners.h"

namespace selection {

void vRegisterOpeners()
{
    shell::vRegisterOpener(shell::Wnd::SelAeroe, [](QWidget *owner) {
        FrmSelAeroe frm(owner);
        frm.exec();
    });
    shell::vRegisterOpener(shell::Wnd::SelConde, [](QWidget *owner) {
        FrmSelConde frm(owner);
        frm.exec();
    });
    shell::vRegisterOpener(shell::Wnd::SelBrine, [](QWidget *owner) {
        FrmSelBrine frm(owner);
        frm.exec();
    });
    shell::vRegisterOpener(shell::Wnd::SelDryCo, [](QWidget *owner) {
        FrmSelDryCo frm(owner);
        frm.exec();
    });
}

} // namespace selection
