#pragma once
// The program's note of its whole-file writes, "<program name>.SAV" in the
// program folder (platform/files/WriteNote.h says what a note holds), and
// the start's clean-up after a write a kill cut short.
//
// The program's own files (configuration, its backup, the database
// record) and the lists written for the user ("Stampa su File") are
// written so, each by a CWriteNote of this note. A PDF of a sheet takes a
// name that is free (the printing layer knows no note): it links straight
// under it.

#include "platform/files/WriteNote.h"

#include <QString>

// The note, by the path the program acts on it by (it follows the program
// folder, szAppFile).
QString szWriteNotePath();

// Removes what a write cut short left, as the program's note names it
// (vRemoveWriteLeftovers(szWriteNotePath())). The start runs it once it
// holds the instance lock, so no write of this folder is under way.
void vRemoveWriteLeftovers();
