#include "selection/Openers.h"

#include "selection/FrmSelAeroe.h"
#include "shell/WindowOpeners.h"

namespace selection {

void vRegisterOpeners()
{
    shell::vRegisterOpener(shell::Wnd::SelAeroe, [](QWidget *owner) {
        FrmSelAeroe frm(owner);
        frm.exec();
    });
}

} // namespace selection
