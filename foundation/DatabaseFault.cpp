/*
 * Turns a failure into its cause, then the cause into the error and the message line the program
 * shows. dbFaultOfSqlite sorts SQLite's result codes, and dbFaultOfFileRead sorts the system's
 * error of a plain read. Both leave an input/output failure to ioFaultOf, which goes by errno and
 * otherwise looks at the folder itself. dbFaultError and szDbFaultReason find the cause's row in
 * kRows through rowOf.
 */
#include "foundation/DatabaseFault.h"

#include "foundation/StdMessages.h"
#include "platform/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

struct FaultRow
{
    DbFault fault;
    long number;
    const char *text;   // the raised error's text; nullptr: the number's standard text
    const char *reason; // the line that says why in a message
};

// One row per cause; None and Other have none, so rowOf answers nullptr for them. The Damaged row
// has no text, so its error carries the number's standard text.
constexpr FaultRow kRows[] = {
    {DbFault::Locked, kErrDatabaseInUse, "Il database è in uso da un altro programma",
     "Il database è in uso da un altro programma"},
    {DbFault::ReadOnly, kErrPathFileAccess, "Il database è di sola lettura", "Il database è di sola lettura"},
    {DbFault::Unreadable, kErrPathFileAccess, "Il database non è leggibile", "Il database non è leggibile"},
    {DbFault::Full, kErrDiskFull, "Spazio su disco esaurito", "Spazio su disco esaurito"},
    {DbFault::IoError, kErrDeviceIO, "Il disco ha risposto con un errore di lettura o scrittura",
     "Il disco ha risposto con un errore di lettura o scrittura"},
    {DbFault::Damaged, kErrBadDatabase, nullptr, "Il database è danneggiato"},
};

const FaultRow *rowOf(DbFault fault)
{
    for (const FaultRow &row : kRows)
        if (row.fault == fault)
            return &row;
    return nullptr;
}

// The folder of the database can take no new file: its file system is
// mounted read-only, or this process may not write the folder.
bool bReadOnlyPlace(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(databasePath).absolutePath());
    // A statvfs that fails is not taken as an answer: the write check below still decides.
    struct statvfs fs {};
    if (::statvfs(folder.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0)
        return true;
    // AT_EACCESS checks against the effective ids. errno is read only when faccessat failed,
    // because && stops at a success.
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

// The cause of a failing input or output on the file or beside it.
DbFault ioFaultOf(int systemError, const QString &databasePath)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return DbFault::Full;
    case EROFS:
    case EACCES:
    case EPERM:
        return DbFault::ReadOnly;
    case EIO:
        return DbFault::IoError;
    default:
        // Any other error, 0 (unknown) included, is settled by the place: on a read-only mount it
        // gives ReadOnly, otherwise IoError.
        return bReadOnlyPlace(databasePath) ? DbFault::ReadOnly : DbFault::IoError;
    }
}

} // namespace

DbFault dbFaultOfSqlite(int sqliteCode, int systemError, const QString &databasePath)
{
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ (266) & 0xff gives
    // 10, SQLITE_IOERR.
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return DbFault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFault::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DbFault::ReadOnly;
    case SQLITE_FULL:
        return DbFault::Full;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return ioFaultOf(systemError, databasePath);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbFault::Damaged;
    default:
        return DbFault::Other;
    }
}

DbFault dbFaultOfFileRead(int systemError, const QString &databasePath)
{
    // A read refused for lack of permission means the file cannot be read, not that it cannot be
    // written, which ioFaultOf would say.
    if (systemError == EACCES || systemError == EPERM)
        return DbFault::Unreadable;
    return ioFaultOf(systemError, databasePath);
}

bool bFileFault(DbFault fault)
{
    // There is no default, so every cause is listed. Only Locked, Other and None answer false.
    switch (fault) {
    case DbFault::ReadOnly:
    case DbFault::Unreadable:
    case DbFault::Full:
    case DbFault::IoError:
    case DbFault::Damaged:
        return true;
    case DbFault::None:
    case DbFault::Locked:
    case DbFault::Other:
        break;
    }
    return false;
}

CRuntimeError dbFaultError(DbFault fault, long otherNumber)
{
    const FaultRow *row = rowOf(fault);
    // None and Other take the caller's number, with its standard text.
    if (!row)
        return CRuntimeError(otherNumber);
    if (!row->text)
        return CRuntimeError(row->number);
    return CRuntimeError(row->number, szMsgTranslated(QString::fromUtf8(row->text)));
}

QString szDbFaultReason(DbFault fault)
{
    const FaultRow *row = rowOf(fault);
    return row ? szMsgTranslated(QString::fromUtf8(row->reason)) : QString();
}
