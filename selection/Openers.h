#pragma once
// Registers the openers of the selection windows with the main window's
// registry (shell/WindowOpeners.h); the program calls it once at start.

namespace selection {

void vRegisterOpeners();

} // namespace selection
