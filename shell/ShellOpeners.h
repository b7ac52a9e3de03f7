#pragma once
// Registers the openers of the shell's own windows that the main window
// opens (help window, ...), so it enables the entries behind them.

namespace shell {

void vRegisterShellOpeners();

} // namespace shell
