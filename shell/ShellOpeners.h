#pragma once
// Registers the openers of the shell's own windows that the start-up and
// the main window open (settings, first-run form, about box, help window,
// cart),
// so the main window enables the entries behind them.

namespace shell {

void vRegisterShellOpeners();

} // namespace shell
