#pragma once
// Makes a connection's database refuse writes the ways it does for real:
//
//   Locked     a second connection of its own holds the write lock, as
//              another program does;
//   ReadOnly   the file is mounted read-only over itself and the connection
//              reopened on it;
//   Full       the file is copied onto a small file system (tmpfs), the
//              connection reopened on the copy and the file system filled;
//   QueryOnly  the connection itself refuses writes (PRAGMA query_only): the
//              read-only failure without a mount.
//
// The mounts need root: start() answers false, with why(), where they cannot
// be made, and the test skips. stop() (also on destruction) ends the fault
// and reopens the connection as it was.
//
// Header only: it needs the foundation, which every test folder above the
// platform links.

#include "foundation/Config.h"
#include "foundation/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

class DatabaseFault
{
public:
    enum Kind { Locked, ReadOnly, Full, QueryOnly };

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
        case ReadOnly: return "read-only";
        case Full: return "full";
        case QueryOnly: return "query-only";
        }
        return "";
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
        case ReadOnly:
            vCloseMerged();
            if (!run({QStringLiteral("--bind"), m_file, m_file}))
                return reopen(), fail("mount --bind refused");
            m_mounted = m_file;
            if (!run({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_file}))
                return reopen(), fail("read-only remount refused");
            return reopen() || fail("no reopen");
        case Full: {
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
        case ReadOnly:
        case Full:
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
    QString m_mounted;
    QString m_key, m_oldValue;
    QString m_why;
};
