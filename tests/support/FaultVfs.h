#pragma once
// A file layer under SQLite for the tests (a VFS over the system's default
// one, as SQLite's own tests use) that makes the files of one database fail
// on demand, in this process and without root:
//
//   DiskFull      every write answers "disk full" (SQLITE_FULL), as a write
//                 does on a full disk;
//   SyncFails     every sync answers an I/O error (SQLITE_IOERR_FSYNC, the
//                 system's EIO behind it), as a disk that cannot make its
//                 data durable does;
//   ReadError     every read past the file's first 4 KiB (or of the bytes
//                 vFailReadsOf names) answers an I/O error
//                 (SQLITE_IOERR_READ, EIO), as a disk with bad sectors does;
//   ReadOnlyOpen  the database opens for reading only, as a file on a
//                 read-only mount or without write permission opens;
//   IndexFull     the index of the write-ahead log ("-shm") cannot be made:
//                 SQLite's map of it answers an I/O error with "no space
//                 left on device" behind it, as on a full disk;
//   IndexIoError  the same with "input/output error" behind it, as on a disk
//                 that failed.
//
// Qt's SQLite driver on Debian uses the system's libsqlite3, the library the
// tests link: once the layer is installed it is SQLite's default, so every
// connection opened from then on goes through it, and it passes everything
// through unchanged while nothing is armed.

#include <QString>
#include <QtGlobal>

namespace faultvfs {

enum class Fault { None, DiskFull, SyncFails, ReadError, ReadOnlyOpen, IndexFull, IndexIoError };

// Makes the layer SQLite's default file layer (once; later calls change
// nothing). False when SQLite refuses it.
bool bInstall();

// Arms a fault for the files of the database at `path`: the database file
// itself and the files SQLite keeps beside it (its write-ahead log, its
// journal). Writes and syncs fail from now on; ReadOnlyOpen acts on the
// files opened from now on. Arming again replaces the fault.
void vArm(const QString &path, Fault fault);
void vDisarm();

// The bytes of the file whose reads fail under ReadError: from `first` to
// before `end` (until vDisarm, which goes back to every byte past 4 KiB).
void vFailReadsOf(qint64 first, qint64 end);

// How many files of the armed database were opened through the layer since
// it was armed: 0 after a reopen means the connection does not use the
// system's SQLite, and no fault can reach it.
int iOpenedFiles();

} // namespace faultvfs
