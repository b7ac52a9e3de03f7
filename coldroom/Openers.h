#pragma once
// The cold-room windows the main window opens, registered with the shell's
// registry of window openers (the shell does not know this folder).

namespace coldroom {

// Registers the openers of the cold-room windows; the program calls it once
// at its start.
void vRegisterColdRoomOpeners();

} // namespace coldroom
