/*
 * Registers three openers, one per cold-room window. Each opener builds its window over the given
 * owner and runs it modally, so the window lasts only for that call.
 */
#include "coldroom/Openers.h"

#include "coldroom/FrmDefCell.h"
#include "coldroom/FrmDefCellCong.h"
#include "coldroom/FrmDefCellCons.h"
#include "shell/WindowOpeners.h"

namespace coldroom {

void vRegisterColdRoomOpeners()
{
    shell::vRegisterOpener(shell::Wnd::DefCell, [](QWidget *owner) {
        FrmDefCell frm(owner);
        frm.exec();
    });
    shell::vRegisterOpener(shell::Wnd::DefCellCons, [](QWidget *owner) {
        FrmDefCellCons frm(owner);
        frm.exec();
    });
    shell::vRegisterOpener(shell::Wnd::DefCellCong, [](QWidget *owner) {
        FrmDefCellCong frm(owner);
        frm.exec();
    });
}

} // namespace coldroom
