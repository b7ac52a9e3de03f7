#pragma once
// The windows the main window opens live in folders above the shell
// (selection, cold room) or are added to the shell later. Each of them
// registers an opener here once, from the program's start (main.cpp); the
// main window enables a button or menu entry only when the window behind it
// has an opener, so nothing pretends to work.

#include <functional>

class QWidget;

namespace shell {

enum class Wnd {
    DefCell,      // cold-room definition
    DefCellCons,  // storage room
    DefCellCong,  // freezing and blast-chilling room
    SelAeroe,     // unit-cooler selection
    SelConde,     // condenser selection
    SelBrine,     // brine-cooler selection
    SelDryCo,     // dry-cooler selection
    Setup,        // settings window
    MiniCfg,      // first-run settings form
    About,        // about window
    Cart,         // cart window
    Hlp,          // help window
};

// Shows the window modally over `owner` and returns when it has closed.
using WndOpener = std::function<void(QWidget *owner)>;

// Registers (or, with an empty opener, removes) the opener of a window.
void vRegisterOpener(Wnd wnd, WndOpener opener);
bool bHasOpener(Wnd wnd);
// Runs the opener under the top-level guard; false when the window has
// none.
bool bOpenWnd(Wnd wnd, QWidget *owner);
// Forgets every opener (tests).
void vClearOpeners();

} // namespace shell
