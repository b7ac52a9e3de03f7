#pragma once
// Why a database could not be used, and how the program says it: the one
// table from SQLite's result, and the system's error behind it, to the
// program's error number and text. The open's look at the file before
// SQLite reads it, the check, every statement and transaction step, and
// the start-up's messages all take the cause from here.
//
//   cause       SQLite's result (system error)              number  text
//   Locked      BUSY, LOCKED                                 3045   "Il database è in uso da un altro programma"
//   ReadOnly    READONLY; IOERR, CANTOPEN (EROFS, EACCES,      75   "Il database è di sola lettura"
//               EPERM, or a place that cannot be written)
//   Unreadable  the file may not be opened or read             75   "Il database non è leggibile"
//   Full        FULL; IOERR, CANTOPEN (ENOSPC, EDQUOT)         61   "Spazio su disco esaurito"
//   IoError     any other IOERR, CANTOPEN                      57   "Il disco ha risposto con un errore di lettura o scrittura"
//   Damaged     CORRUPT, NOTADB; bytes that are no database  3343   the standard text ("Il database è danneggiato" as a reason)
//   Other       anything else (a statement the database      the caller's number (a statement: -2147217900)
//               refused as such)

#include <QString>

class CRuntimeError;

enum class DbFault {
    None,
    Locked,     // another program holds the database (its write lock)
    ReadOnly,   // the database, or the place it lies in, cannot be written
    Unreadable, // the file may not be opened or read (its permissions)
    Full,       // no room left on the disk (or in the database)
    IoError,    // the disk answered an input/output error
    Damaged,    // the file is no database, or is damaged: nothing more is read from it
    Other,
};

// The cause of a failure of SQLite: its result code (primary or extended)
// and the system's error behind it (0 when unknown). When that error does
// not tell (SQLite retries a file for reading after it could not write it,
// and the retry's error is the last one), the place itself is looked at:
// the folder of `databasePath` on a read-only file system, or one this
// process may not write, is a read-only place.
DbFault dbFaultOfSqlite(int sqliteCode, int systemError, const QString &databasePath);

// The cause of a failure of the system's own open or read of the database
// file (errno): no permission is Unreadable, then as above.
DbFault dbFaultOfFileRead(int systemError, const QString &databasePath);

// The faults of the file or of its disk: the database cannot be used as it
// lies, and whatever needed it ends there (a lock or a refused statement is
// not one of them).
bool bFileFault(DbFault fault);

// The error that reports the fault: its number and its text (translated).
// `otherNumber` is the number of a failure without a cause of its own.
CRuntimeError dbFaultError(DbFault fault, long otherNumber);

// The line of a message that says why (translated); empty for None and
// Other.
QString szDbFaultReason(DbFault fault);
