#pragma once
// An SQLite database file as it lies on the disk, seen without opening it
// as a database: what its header says and what the file system says of it.
// The open of a connection reads it twice: first to refuse at once a file
// that is no database or is cut short (the cheap check of every open),
// then to tell whether the file is the one last found sound (its state
// against the record, foundation/DatabaseRecord.h), which spares the check
// that reads every page; the close reads it again, to tell whether anyone
// but the program wrote it meanwhile ("The start's caching rules" in
// ARCHITECTURE.md).

#include <QString>
#include <QtGlobal>

struct DatabaseFileState
{
    bool bRead = false;       // the file could be looked at
    // The system's error (errno) of the open or of the header's read that
    // failed; 0 when the file was opened and its header read, or it is
    // shorter than a header.
    int systemError = 0;
    quint64 device = 0;       // the file's identity on its file system
    quint64 inode = 0;
    qint64 size = 0;          // bytes
    qint64 modifiedNs = 0;    // last modification, nanoseconds since 1970
    // Last change of the file or of what the file system keeps of it: any
    // write moves it, and no program can set it back (a writer that puts
    // the modification time back still moves this one).
    qint64 changedNs = 0;
    bool bSqliteHeader = false; // begins as an SQLite database does
    int pageSize = 0;         // bytes a page, from the header (0: not a valid size)
    quint32 headerPages = 0;  // the pages the header counts, 0 when it does not vouch for them
    quint32 changeCounter = 0; // the header's file change counter
    // The formats the header names: a reader must know both to read the
    // file (the read version, byte 19: 1 or 2; the schema format, 0 to 4).
    // The write version (byte 18) is not judged: a file whose write version
    // is above 2 is one SQLite reads and does not write, so it opens for
    // reading only and its writes are refused as a read-only file's are.
    int readVersion = 0;
    quint32 schemaFormat = 0;
    // Its write-ahead log holds pages not yet in the file: then the file
    // alone is not the database (another program may be writing it, or
    // stopped before its pages reached the file).
    bool bLogged = false;

    // The header is an SQLite database's, of formats SQLite reads, and the
    // file holds every page it counts: a file that is something else, or
    // cut short, is refused without reading more of it. With pages in its log the file may be
    // shorter than the header says until they are copied back, so the
    // length is not judged then.
    bool bSound() const;
    // The state as one line of text (identity, size, time, change
    // counter): two equal texts mean the same file, unchanged. Empty when
    // the file could not be looked at or has pages in its log, a state
    // that is never taken for a known one.
    QString szState() const;
    // The same file, not written since by anyone: identity, size, both
    // times and the header's change counter all as in `other`.
    bool bUntouchedSince(const DatabaseFileState &other) const;
};

// The state of the database file at path now.
DatabaseFileState databaseFileState(const QString &path);

// Reads every byte of the file at path by plain system calls: the system's
// error (errno) of the first read that fails, 0 when the whole file reads.
// A file SQLite finds damaged may only lie on a disk that fails its reads
// (where a failing page can come back short, and SQLite reads it as
// damage): this tells the two apart.
int iFileReadError(const QString &path);
