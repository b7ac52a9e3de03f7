#include "coldroom/Openers.h"

#include "coldroom/FrmDefCell.h"
#include "shell/WindowOpeners.h"

namespace coldroom {

void vRegisterColdRoomOpeners()
{
    shell::vRegisterOpener(shell::Wnd::DefCell, [](QWidget *owner) {
        FrmDefCell frm(owner);
        frm.exec();
    });
}

} // namespace coldroom
