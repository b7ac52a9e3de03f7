#pragma once
// Memory the program has freed goes back to the system once a window is
// gone: the allocator otherwise keeps the pages of what a closed window
// held (its pictures, a printed page's buffers) for later use, and the
// program's resident memory would only grow from window to window.

// Gives the freed pages of the heap back to the system now.
void vGiveBackFreedMemory();

// Does it once the events now pending have run (a window that is being
// destroyed is then gone whole, its window image included); several calls
// before that run it once.
void vGiveBackFreedMemorySoon();
