// The check of a database file at its open, and the damage a read meets
// later. A file the database record names as last found sound, in the same
// state, is not read whole again; one that is not (changed, copied over,
// never seen) is. So a page harmed in place with the file's size and time
// kept goes unseen at the open, and is reported at the first read that
// meets it, never read as data.
#include "DatabaseFixture.h"

#include "foundation/DatabaseRecord.h"
#include "platform/RuntimeError.h"
#include "support/DatabaseFaults.h"
#include "support/FaultVfs.h"

#include <QSqlQuery>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kConn = QStringLiteral("TOVIRA");

QString szBuiltCatalogue()
{
    return QDir(ProgramFolder::builtFolder()).filePath(QStringLiteral("Tovira.db"));
}

// Sets the file's modification time to the one it had, to the nanosecond.
bool bKeepTime(const QString &path, const std::function<bool()> &change)
{
    struct stat before {};
    if (::stat(QFile::encodeName(path).constData(), &before) != 0 || !change())
        return false;
    const timespec times[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Writes bytes at an offset of the file.
bool bWriteAt(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}

// Where the first page of a table lies in the file, read before the file
// is opened by the program; 0 when it cannot be found.
qint64 iTablePageAt(const QString &path, const QString &table)
{
    qint64 at = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("page-at"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA page_size")) && q.next()) {
            const qint64 size = q.value(0).toLongLong();
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(table);
            if (q.exec() && q.next() && q.value(0).toLongLong() > 1)
                at = (q.value(0).toLongLong() - 1) * size;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("page-at"));
    return at;
}

// Writes over the start of the page at that offset as a program that is
// not SQLite does (dd with conv=notrunc): plain system calls on the file.
bool bWritePageBytes(const QString &path, qint64 at)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const QByteArray bytes(64, '\x7f');
    const bool written = ::pwrite(fd, bytes.constData(), size_t(bytes.size()), off_t(at)) == bytes.size();
    return ::close(fd) == 0 && written;
}

} // namespace

class DatabaseCheckTest : public DatabaseTest
{
protected:
    QString path() const { return folder.file(QStringLiteral("Tovira.db")); }

    // A fresh copy of the shipped catalogue, opened once (found sound and
    // noted), closed, then harmed in place in a table the open never reads.
    void freshCatalogueHarmedAfterAnOpen()
    {
        QFile::remove(path());
        ASSERT_TRUE(QFile::copy(szBuiltCatalogue(), path()));
        ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(db.OpenConnection(kConn));
        db.CloseConnection(kConn);
        ASSERT_FALSE(szDatabaseRecord(QStringLiteral("file ") + path()).isEmpty());
        ASSERT_TRUE(bDamageTablePageInPlace(path(), QStringLiteral("ColdItem")));
        sink.clear();
    }

    // The message of a damaged catalogue, as the open and a read give it.
    QString szDamaged() const
    {
        return QStringLiteral("Unrecognized database format.\nDatabase: ") + path() + QStringLiteral("\nConnessione: TOVIRA");
    }

    // Reads the harmed table: the damage is raised with the file named.
    void expectDamageRaised()
    {
        CRecordset rs;
        try {
            db.RSOpen(kConn, QStringLiteral("SELECT * FROM ColdItem"), rs);
            ADD_FAILURE() << "the damaged page was read as data";
        } catch (const CRuntimeError &e) {
            EXPECT_EQ(e.number(), kErrBadDatabase);
            EXPECT_EQ(e.text(), szDamaged());
        }
        EXPECT_FALSE(rs.IsOpen());
    }
};

// Each way the file may differ from the one found sound has it read whole
// at the open, which finds the harm and refuses the file with its message;
// the same file, as it was, opens without being read whole.
TEST_F(DatabaseCheckTest, AFileIsReadWholeAtItsOpenUnlessItIsTheOneFoundSound)
{
    struct Case
    {
        const char *what;
        std::function<bool(const QString &path, const QString &record)> change;
        bool readWhole;
    };
    const Case cases[] = {
        {"as it was", [](const QString &, const QString &) { return true; }, false},
        {"its time moved",
         [](const QString &path, const QString &) {
             const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 0}};
             return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
         },
         true},
        {"copied over itself",
         [](const QString &path, const QString &) {
             return bKeepTime(path, [&path] {
                 const QString copy = path + QStringLiteral(".copy");
                 return QFile::copy(path, copy) && QFile::remove(path) && QFile::rename(copy, path);
             });
         },
         true},
        {"its header's change counter moved",
         [](const QString &path, const QString &) {
             return bKeepTime(path, [&path] { return bWriteAt(path, 24, QByteArray("\x7f\x7f\x7f\x7f", 4)); });
         },
         true},
        {"no record", [](const QString &, const QString &record) { return QFile::remove(record); }, true},
        {"a foreign record",
         [](const QString &, const QString &record) {
             QFile f(record);
             return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("not a record\n") > 0;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        freshCatalogueHarmedAfterAnOpen();
        ASSERT_TRUE(c.change(path(), szDatabaseRecordPath()));
        if (c.readWhole) {
            EXPECT_FALSE(db.OpenConnection(kConn));
            ASSERT_EQ(sink.count(), 1);
            EXPECT_EQ(sink.lastText(), QStringLiteral("3343 ") + szDamaged());
            continue;
        }
        ASSERT_TRUE(db.OpenConnection(kConn));
        EXPECT_EQ(sink.count(), 0);
        expectDamageRaised();
        db.CloseConnection(kConn);
    }
}

// The first read that meets the damage raises it with the file named; the
// connection then reads nothing more of the file, and the record forgets
// it: the next open reads it whole and refuses it.
TEST_F(DatabaseCheckTest, DamageMetByAReadEndsAllReadingAndIsCheckedAtTheNextOpen)
{
    freshCatalogueHarmedAfterAnOpen();
    ASSERT_TRUE(db.OpenConnection(kConn));
    CRecordset rs;
    ASSERT_TRUE(db.RSOpen(kConn, QStringLiteral("SELECT * FROM TbFam"), rs)); // a sound page
    expectDamageRaised();
    EXPECT_EQ(db.Connection(kConn)->LastFault(), DbFault::Damaged);
    // Sound pages too are not read any more, nor is anything written.
    try {
        db.RSOpen(kConn, QStringLiteral("SELECT * FROM TbFam"), rs);
        ADD_FAILURE() << "a damaged file was read again";
    } catch (const CRuntimeError &e) {
        EXPECT_EQ(e.number(), kErrBadDatabase);
    }
    EXPECT_THROW(db.Execute(kConn, QStringLiteral("DELETE FROM TbPrt0")), CRuntimeError);
    EXPECT_EQ(szDatabaseRecord(QStringLiteral("file ") + path()), QString());
    EXPECT_EQ(sink.count(), 0);
    db.CloseConnection(kConn);

    EXPECT_FALSE(db.OpenConnection(kConn));
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.lastText(), QStringLiteral("3343 ") + szDamaged());
}

// A statement that fails on a sound file for another reason has the file
// checked whole, which finds nothing: the failure is said as before and
// the connection goes on.
TEST_F(DatabaseCheckTest, AFailureOfASoundFileIsNoDamage)
{
    ASSERT_TRUE(db.OpenConnection(kConn));
    CRecordset rs;
    EXPECT_FALSE(db.RSOpen(kConn, QStringLiteral("SELECT szNoSuchColumn FROM TbFam"), rs));
    ASSERT_EQ(sink.count(), 1);
    EXPECT_FALSE(sink.lastText().startsWith(QStringLiteral("3343"))) << sink.lastText().toStdString();
    EXPECT_NE(db.Connection(kConn)->LastFault(), DbFault::Damaged);
    EXPECT_TRUE(db.RSOpen(kConn, QStringLiteral("SELECT * FROM TbFam"), rs));
    EXPECT_GT(rs.RecordCount(), 0);
}

// In a session, a read that meets a page the disk cannot read (a bad
// sector under one table) ends the action that asked with the cause, the
// file and the connection named: not damage, so the record keeps the file;
// a refused statement is said by its own number as before, and once the
// disk answers again the same read runs.
TEST_F(DatabaseCheckTest, ADiskThatFailsARead)
{
    ASSERT_TRUE(faultvfs::bInstall());
    const qint64 at = iTablePageAt(path(), QStringLiteral("TbCat"));
    ASSERT_GT(at, 0);
    ASSERT_TRUE(db.OpenConnection(kConn));
    db.CloseConnection(kConn);
    const QString recorded = szDatabaseRecord(QStringLiteral("file ") + path());
    ASSERT_FALSE(recorded.isEmpty());
    ASSERT_TRUE(db.OpenConnection(kConn));
    faultvfs::vArm(path(), faultvfs::Fault::ReadError);
    faultvfs::vFailReadsOf(at, at + 4096);
    CRecordset rs;
    for (const char *way : {"a recordset", "rows read one by one"}) {
        SCOPED_TRACE(way);
        try {
            if (std::string(way) == "a recordset")
                db.RSOpen(kConn, QStringLiteral("SELECT * FROM TbCat"), rs);
            else
                db.ReadRows(kConn, QStringLiteral("SELECT * FROM TbCat"), [](QSqlQuery &q) { while (q.next()) {} });
            ADD_FAILURE() << "the page was read";
        } catch (const CRuntimeError &e) {
            EXPECT_EQ(e.number(), kErrDeviceIO);
            EXPECT_EQ(e.text(), QStringLiteral("Il disco ha risposto con un errore di lettura o scrittura\nDatabase: ")
                                    + path() + QStringLiteral("\nConnessione: TOVIRA"));
        }
        EXPECT_EQ(db.Connection(kConn)->LastFault(), DbFault::IoError);
    }
    EXPECT_EQ(sink.count(), 0);
    faultvfs::vDisarm();
    EXPECT_TRUE(db.RSOpen(kConn, QStringLiteral("SELECT * FROM TbCat"), rs));
    EXPECT_GT(rs.RecordCount(), 0);
    EXPECT_FALSE(db.RSOpen(kConn, QStringLiteral("SELECT * FROM NoSuchTable"), rs));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("-2147217900 One or more errors occurred during processing of command.\nDatabase: ")
                                        + path() + QStringLiteral("\nConnessione: TOVIRA")});
    db.CloseConnection(kConn);
    EXPECT_EQ(szDatabaseRecord(QStringLiteral("file ") + path()), recorded);
}

// The file as this program left it is still the one found sound: its own
// writes are noted as it closes the file. A file another connection wrote
// meanwhile is not, nor one another program wrote in place while it was
// open, not through SQLite (plain writes into a page, with its time set
// back or not): the record forgets it, and the next open reads it whole.
TEST_F(DatabaseCheckTest, OnlyTheProgramsOwnChangesKeepAFileKnown)
{
    struct Case
    {
        const char *what;
        std::function<void(qint64 page)> meanwhile; // while the connection is open
        bool known;
    };
    const Case cases[] = {
        {"only this program wrote", [](qint64) {}, true},
        {"another connection wrote too",
         [this](qint64) {
             {
                 QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another"));
                 other.setDatabaseName(path());
                 ASSERT_TRUE(other.open());
                 ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES ('altra')")));
                 other.close();
             }
             QSqlDatabase::removeDatabase(QStringLiteral("another"));
         },
         false},
        {"another program wrote a page in place", [this](qint64 page) { ASSERT_TRUE(bWritePageBytes(path(), page)); },
         false},
        {"another program wrote a page in place and set the time back",
         [this](qint64 page) {
             ASSERT_TRUE(bKeepTime(path(), [&] { return bWritePageBytes(path(), page); }));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path());
        ASSERT_TRUE(QFile::copy(szBuiltCatalogue(), path()));
        ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        const qint64 page = iTablePageAt(path(), QStringLiteral("ColdItem"));
        ASSERT_GT(page, 0);
        ASSERT_TRUE(db.OpenConnection(kConn));
        db.CloseConnection(kConn);
        const QString found = szDatabaseRecord(QStringLiteral("file ") + path()); // as it is now
        ASSERT_FALSE(found.isEmpty());
        ASSERT_TRUE(db.OpenConnection(kConn));
        ASSERT_TRUE(db.Execute(kConn, QStringLiteral("INSERT INTO TbPrt0 (sz0) VALUES ('riga')")));
        c.meanwhile(page);
        db.CloseConnection(kConn);
        const QString left = szDatabaseRecord(QStringLiteral("file ") + path());
        ASSERT_TRUE(bDamageTablePageInPlace(path(), QStringLiteral("ColdItem")));
        sink.clear();
        if (!c.known) {
            EXPECT_EQ(left, QString());
            EXPECT_FALSE(db.OpenConnection(kConn));
            ASSERT_EQ(sink.count(), 1);
            EXPECT_EQ(sink.lastText(), QStringLiteral("3343 ") + szDamaged());
            continue;
        }
        EXPECT_NE(left, found);
        EXPECT_EQ(left.section(u'\t', 1), found.section(u'\t', 1)); // the same generation
        ASSERT_TRUE(db.OpenConnection(kConn));
        EXPECT_EQ(sink.count(), 0);
        expectDamageRaised();
        db.CloseConnection(kConn);
    }
}

// A record that cannot be written (a folder at its name) costs a full
// check at every open, never an open.
TEST_F(DatabaseCheckTest, ARecordThatCannotBeWrittenLeavesTheOpenAsItIs)
{
    ASSERT_TRUE(QDir().mkpath(szDatabaseRecordPath()));
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(db.OpenConnection(kConn));
        db.CloseConnection(kConn);
    }
    EXPECT_EQ(sink.count(), 0);
    EXPECT_TRUE(QFileInfo(szDatabaseRecordPath()).isDir());
}
