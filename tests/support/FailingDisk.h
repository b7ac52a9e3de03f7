#pragma once
// A failing disk: the files of a folder seen through a file system in user
// space (FUSE) mounted on a temporary folder of its own, where reads of one
// file fail with an input/output error from a byte on, as a disk's bad
// sectors do. The kernel itself answers the reader: read() and pread()
// fail with EIO, and touching a mapped page that cannot be read ends the
// process by SIGBUS. Everything else (writes, renames, locks, the shared
// memory of a write-ahead log) passes through to the folder.
//
// The server is a program of its own (tests-bin/failing_disk,
// FailingDiskServer.cpp), so a test that forks is not affected by it.
// Mounting needs /dev/fuse and the right to mount; where either is missing
// the object is not valid and the test skips. When the object goes away it
// stops the server and the mount is undone, within seconds whatever the
// server does.
//
// The kernel reads the file by pages of 4 KiB: a page holding a failing
// byte fails whole, and a read that reaches it ends short before it.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FailingDisk
{
public:
    // Returns once the mount answers, or not valid.
    explicit FailingDisk(const QString &sourceFolder);
    ~FailingDisk();
    FailingDisk(const FailingDisk &) = delete;
    FailingDisk &operator=(const FailingDisk &) = delete;

    bool isValid() const { return m_mounted; }
    // Why the disk could not be made, or why a fault was refused.
    QString errorText() const { return m_error; }
    // The mount point: the source folder's files are under it.
    QString path() const;

    // From now on every read of the file `name` (a path under path(), the
    // file standing there now) that reaches byte `offset` or beyond fails:
    // 0 fails every read, 4096 every one past the first page. Pages of it
    // read before fail as well. False, with errorText(), when there is no
    // such file. Another call replaces the fault.
    bool bFailReads(const QString &name, qint64 offset);
    // Every read succeeds again.
    bool bStopFailing();

private:
    bool bSetFault(const QByteArray &fault);

    QTemporaryDir m_dir; // the mount point and the server's messages
    QProcess m_server;
    bool m_mounted = false;
    QString m_error;
};
