#pragma once
// Makes a connection's database refuse writes the ways it does for real.
// In this process, without root:
//
//   Locked        a second connection of its own holds the write lock, as
//                 another program does;
//   QueryOnly     the connection itself refuses writes (PRAGMA query_only);
//   ReadOnlyFile  the connection is reopened on a database that opens for
//                 reading only, as on a read-only mount (support/FaultVfs.h);
//   DiskFull      every write of the database's files answers "disk full"
//                 (FaultVfs);
//   SyncFails     every sync of the database's files fails (FaultVfs); the
//                 connection starts on an empty write-ahead log, so its next
//                 commit writes and syncs the log's header, as the first
//                 commit after each checkpoint does.
//   WriteVersion  the connection is reopened on the file with its header's
//                 write version (byte 18) set to 3, a version SQLite reads
//                 and does not write: it opens for reading only.
//
// With root, the same faults on real file systems:
//
//   ReadOnlyMount the file is mounted read-only over itself and the
//                 connection reopened on it;
//   FullMount     the file is copied onto a small file system (tmpfs), the
//                 connection reopened on the copy and the file system filled.
//
// bDamageTablePageInPlace harms a page of a closed file in place, the
// damage only a read tells.
//
// start() answers false, with why(), where a fault cannot be made (the
// mounts without root); the tests of the mounts then skip, those of the
// faults in process fail (FaultSet below). stop() (also on destruction)
// ends the fault and reopens the connection as it was.
//
// Header only: it needs the foundation, which every test folder above the
// platform links.

#include "foundation/Config.h"
#include "foundation/Database.h"
#include "support/FaultVfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <span>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

class DatabaseFault
{
public:
    enum Kind { Locked, QueryOnly, ReadOnlyFile, DiskFull, SyncFails, WriteVersion, ReadOnlyMount, FullMount };

    // The faults every machine can make, and those that need root.
    static constexpr std::array<Kind, 6> kInProcess{Locked, QueryOnly, ReadOnlyFile, DiskFull, SyncFails, WriteVersion};
    static constexpr std::array<Kind, 2> kMounts{ReadOnlyMount, FullMount};

    DatabaseFault(CDatabase &db, CConfig &cfg, QString name)
        : m_db(db), m_cfg(cfg), m_name(std::move(name))
    {
    }
    ~DatabaseFault() { stop(); }
    DatabaseFault(const DatabaseFault &) = delete;
    DatabaseFault &operator=(const DatabaseFault &) = delete;

    static const char *kindName(Kind kind)
    {
        switch (kind) {
        case Locked: return "locked";
        case QueryOnly: return "query-only";
        case ReadOnlyFile: return "read-only file";
        case DiskFull: return "disk full";
        case SyncFails: return "sync fails";
        case WriteVersion: return "write version 3";
        case ReadOnlyMount: return "read-only mount";
        case FullMount: return "full mount";
        }
        return "";
    }

    // What the connection makes of the fault, and the line of a message
    // that says why (CDatabase::szFailureLines): empty for a failure
    // without a reason of its own.
    static DbFault dbFault(Kind kind)
    {
        switch (kind) {
        case Locked: return DbFault::Locked;
        case QueryOnly:
        case ReadOnlyFile:
        case WriteVersion:
        case ReadOnlyMount: return DbFault::ReadOnly;
        case DiskFull:
        case FullMount: return DbFault::Full;
        case SyncFails: return DbFault::IoError;
        }
        return DbFault::Other;
    }
    static QString szReasonLine(Kind kind)
    {
        switch (dbFault(kind)) {
        case DbFault::Locked: return QStringLiteral("Il database è in uso da un altro programma\n");
        case DbFault::ReadOnly: return QStringLiteral("Il database è di sola lettura\n");
        case DbFault::Full: return QStringLiteral("Spazio su disco esaurito\n");
        case DbFault::IoError: return QStringLiteral("Il disco ha risposto con un errore di lettura o scrittura\n");
        case DbFault::Unreadable:
        case DbFault::None:
        case DbFault::Damaged:
        case DbFault::Other: break;
        }
        return {};
    }

    bool start(Kind kind)
    {
        stop();
        m_file = m_db.DataSource(m_name);
        m_kind = kind;
        m_active = true;
        switch (kind) {
        case Locked: {
            QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kLockName);
            lock.setDatabaseName(m_file);
            return (lock.open() && QSqlQuery(lock).exec(QStringLiteral("BEGIN IMMEDIATE"))) || fail("no lock");
        }
        case QueryOnly:
            return exec(QStringLiteral("PRAGMA query_only=ON")) || fail("no query_only");
        case ReadOnlyFile:
        case DiskFull:
        case SyncFails:
            if (!faultvfs::bInstall())
                return fail("SQLite refuses the test file layer");
            vCloseMerged();
            faultvfs::vArm(m_file, kind == ReadOnlyFile ? faultvfs::Fault::ReadOnlyOpen
                                   : kind == DiskFull   ? faultvfs::Fault::DiskFull
                                                        : faultvfs::Fault::SyncFails);
            if (!reopen())
                return fail("no reopen");
            return faultvfs::iOpenedFiles() > 0 || fail("the SQL driver does not use the system's SQLite");
        case WriteVersion:
            vCloseMerged();
            if (!bSetWriteVersion(3, &m_writeVersion))
                return reopen(), fail("the header could not be written");
            return reopen() || fail("no reopen");
        case ReadOnlyMount:
            vCloseMerged();
            if (!run({QStringLiteral("--bind"), m_file, m_file}))
                return reopen(), fail("mount --bind refused");
            m_mounted = m_file;
            if (!run({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_file}))
                return reopen(), fail("read-only remount refused");
            return reopen() || fail("no reopen");
        case FullMount: {
            vCloseMerged();
            const QString dir = QFileInfo(m_file).dir().filePath(QStringLiteral("full-fs"));
            QDir().mkpath(dir);
            const qint64 size = QFileInfo(m_file).size() + 256 * 1024;
            if (!run({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                      QStringLiteral("size=%1").arg(size), QStringLiteral("tmpfs"), dir}))
                return reopen(), fail("tmpfs mount refused");
            m_mounted = dir;
            const QString copy = QDir(dir).filePath(QFileInfo(m_file).fileName());
            m_key = m_name + QStringLiteral("DataBase");
            m_oldValue = m_cfg.GetCfg(m_key);
            if (!QFile::copy(m_file, copy))
                return reopen(), fail("no copy");
            m_cfg.SetCfg(m_key, copy);
            if (!reopen())
                return fail("no reopen on the copy");
            // Fill what is left: the next page the database writes finds no room.
            QFile filler(QDir(dir).filePath(QStringLiteral("filler")));
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return fail("no filler");
            const QByteArray block(4096, '\0');
            while (filler.write(block) == block.size()) {
            }
            return true;
        }
        }
        return false;
    }

    void stop()
    {
        if (!m_active)
            return;
        m_active = false;
        switch (m_kind) {
        case Locked:
            {
                QSqlDatabase lock = QSqlDatabase::database(kLockName, false);
                QSqlQuery(lock).exec(QStringLiteral("ROLLBACK"));
                lock.close();
            }
            QSqlDatabase::removeDatabase(kLockName);
            break;
        case QueryOnly:
            exec(QStringLiteral("PRAGMA query_only=OFF"));
            break;
        case ReadOnlyFile:
        case DiskFull:
        case SyncFails:
            faultvfs::vDisarm();
            m_db.CloseConnection(m_name);
            reopen();
            break;
        case WriteVersion:
            m_db.CloseConnection(m_name);
            bSetWriteVersion(m_writeVersion);
            reopen();
            break;
        case ReadOnlyMount:
        case FullMount:
            m_db.CloseConnection(m_name);
            if (!m_mounted.isEmpty())
                run({QStringLiteral("-l"), m_mounted}, QStringLiteral("umount"));
            m_mounted.clear();
            if (!m_key.isEmpty())
                m_cfg.SetCfg(m_key, m_oldValue);
            m_key.clear();
            reopen();
            break;
        }
    }

    QString why() const { return m_why; }

private:
    inline static const QString kLockName = QStringLiteral("database-fault-lock");

    bool exec(const QString &sql)
    {
        CConnection *cn = m_db.Connection(m_name);
        return cn && QSqlQuery(cn->Database()).exec(sql);
    }
    // Everything in the file itself, then the connection closed.
    void vCloseMerged()
    {
        exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        m_db.CloseConnection(m_name);
    }
    bool reopen() { return m_db.OpenConnection(m_name); }
    // Sets the header's write version (byte 18) of the closed file; what
    // it held before into *was, when asked.
    bool bSetWriteVersion(char version, char *was = nullptr)
    {
        QFile file(m_file);
        return file.open(QIODevice::ReadWrite) && file.seek(18) && (!was || file.getChar(was)) && file.seek(18)
            && file.putChar(version) && file.flush();
    }
    bool fail(const char *why)
    {
        m_why = QString::fromLatin1(why);
        return false;
    }
    static bool run(const QStringList &args, const QString &program = QStringLiteral("mount"))
    {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    CDatabase &m_db;
    CConfig &m_cfg;
    QString m_name;
    QString m_file;
    Kind m_kind = Locked;
    bool m_active = false;
    char m_writeVersion = 0; // the header's own while WriteVersion holds
    QString m_mounted;
    QString m_key, m_oldValue;
    QString m_why;
};

// The faults a test runs under, one instance of a parameterised test each:
// those made in this process, which every machine makes, and the real
// mounts, which skip where this process may not mount (not root). The
// instances are named "InProcess" and "OnRealMounts".
enum class FaultSet { InProcess, OnRealMounts };

inline const auto kFaultSets = ::testing::Values(FaultSet::InProcess, FaultSet::OnRealMounts);

inline std::string szFaultSetName(const ::testing::TestParamInfo<FaultSet> &info)
{
    return info.param == FaultSet::InProcess ? "InProcess" : "OnRealMounts";
}

inline void PrintTo(FaultSet set, std::ostream *os)
{
    *os << (set == FaultSet::InProcess ? "InProcess" : "OnRealMounts");
}

inline std::span<const DatabaseFault::Kind> faultKinds(FaultSet set)
{
    if (set == FaultSet::InProcess)
        return DatabaseFault::kInProcess;
    return DatabaseFault::kMounts;
}

// Ends the test of a set with the faults that could not be made ("kind:
// why"): every fault made in process must have been made; mounts that could
// not be made skip the test, saying why.
inline void vEndFaultSet(FaultSet set, const QStringList &notMade)
{
    if (set == FaultSet::InProcess)
        EXPECT_EQ(notMade, QStringList());
    else if (!notMade.isEmpty())
        GTEST_SKIP() << notMade.join(QStringLiteral("; ")).toStdString();
}

// The entry of a fault that could not be made, for vEndFaultSet.
inline QString szNotMade(DatabaseFault::Kind kind, const DatabaseFault &fault)
{
    return QString::fromLatin1(DatabaseFault::kindName(kind)) + QStringLiteral(": ") + fault.why();
}

// Harms the first page of a table of a closed database file in place, as a
// bad sector does: the header and the schema stay sound and the file keeps
// its identity, its size and its time to the nanosecond, so that only
// reading that page tells. False when the page could not be found or the
// file not written.
inline bool bDamageTablePageInPlace(const QString &path, const QString &table)
{
    struct stat before {};
    if (::stat(QFile::encodeName(path).constData(), &before) != 0)
        return false;
    int pageSize = 0;
    int root = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage-in-place"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                pageSize = q.value(0).toInt();
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(table);
            if (q.exec() && q.next())
                root = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage-in-place"));
    if (pageSize <= 0 || root <= 1)
        return false;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(root - 1) * pageSize)
            || f.write(QByteArray(64, '\x7f')) != 64)
            return false;
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}
