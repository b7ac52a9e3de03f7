#pragma once
// The start-up of the program: configuration and user settings, program
// information, decimal separator, static tables, the two database
// connections, dictionary, translated tables, in-memory catalogues, the
// first-run settings form and the main window. What it reuses from the last
// run and when it writes it back: "The start's caching rules" in
// ARCHITECTURE.md.

#include <QString>

#include <cstdint>
#include <functional>

class CInstanceLock;

namespace shell {

// Names of the two connections.
inline const QString kConnTovira = QStringLiteral("TOVIRA");
inline const QString kConnDictio = QStringLiteral("DICTIO");

// Makes the program folder the current directory, loads the configuration
// file, reads the user settings, sets the program information and the
// decimal separator and builds the static tables and the units table.
// False when the configuration file is missing (its message has been shown):
// the program ends.
bool vInitApplication();

// Reads the user settings from the configuration into the settings
// globals, in the file's documented order. A missing key shows its message
// and leaves the text empty or the number 0.
void vReadUserCfg();

// Feature mask, program name and version, default insulation thickness.
void vSetProgramInfo();

// Static tables with their source texts, then the units table for the unit
// system and decimal separator in force.
void vInitTables();

// Source language Italian, output language the configured one; loads the
// dictionary and the language row.
void vInitDictionary();

// Translates the static tables in place (and fills the grid captions).
void vTranslateTables();

// Loads the in-memory catalogues: insulating and packaging materials,
// product categories, products.
void vLoadCatalogues();

// Stores what a start-up that succeeded left to write, once: the products'
// names written back into the catalogue (CPro::vStoreNames) and the texts
// it added to the dictionary (CDictionary::vEndAdding), each in one
// transaction. The main window runs it right after its first frame; a
// database held by another program is said as each of them says it, and
// the next start writes what this one could not.
void vStoreStartWrites();

// Stores what the start-up left to write (vStoreStartWrites), notes the
// products' list in the database record (CPro::vNoteNames), then closes the
// catalogue and the dictionary connections.
void vCloseConnections();

// Steps 1 to 6 of the start-up: everything before the windows (what it has
// to write waits for vStoreStartWrites). False when
// the program must end (configuration file missing, a connection that
// could not open: a database file that is missing, damaged or lacks a table
// the program needs). A run-time error of a step that reads a database
// (a missing column, a value out of range) is raised with the database and
// its connection named.
bool bStartUp();

// Takes the single-instance lock. False when this instance must end: rc is
// 0 when another instance runs in this folder (nothing is shown), else 1
// after a message that says what is wrong (the folder cannot be written,
// its disk is full, the lock names another computer, the lock cannot be
// read).
bool bTakeInstanceLock(CInstanceLock &lock, int &rc);

// The whole start-up followed by the main window, shown until it closes:
// the application's fonts begin to load on a thread of their own, then the
// instance lock is taken, then the rest runs under the top-level guard.
// `started` runs once the start-up has opened everything, before the main
// window: where the layers above the shell record what the start left.
// Returns the program's exit code: 0 after the main window, and for a
// second instance; non-zero when the start-up failed (its message shown).
// A start that ends at the lock does not wait for the fonts
// (bFontsLoading).
int Main(const std::function<void()> &started = {});

// True while the fonts of a start that ended at the instance lock are
// still loading: the program then ends without tearing the application
// down under their thread.
bool bFontsLoading();

// A setting's number: a numeric text rounded to the nearest integer (an
// exact half to the even neighbour); empty, non-numeric or out of the
// 16-bit range gives 0.
std::int16_t iCfgNumber(const QString &text);

} // namespace shell
