// The failing disk of the database tests (support/FailingDisk.h), on a real
// mount: the folder passed through as SQLite uses it, and reads that fail
// in the kernel, for read() and for a mapped page alike.

#include "platform/files/Descriptor.h"
#include "support/ChildProcess.h"
#include "support/FailingDisk.h"
#include "support/FolderFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kPage = 4096;

// Bytes that differ from page to page (a period of 251).
QByteArray patterned(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

// What a pread answers: the bytes read, or the error.
struct ReadAnswer
{
    QByteArray bytes;
    int error = 0;
};

ReadAnswer preadAt(int fd, qint64 offset, int length)
{
    ReadAnswer answer;
    answer.bytes.resize(length);
    const ssize_t n = ::pread(fd, answer.bytes.data(), size_t(length), off_t(offset));
    if (n < 0) {
        answer.error = errno;
        answer.bytes.clear();
    } else {
        answer.bytes.resize(n);
    }
    return answer;
}

// The first row the statement answers, values joined by '|' ("" for no
// row), or "error: " and SQLite's message.
QString answerOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return QStringLiteral("error: ") + q.lastError().databaseText();
    QStringList values;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
    return values.join(QLatin1Char('|'));
}

// Runs the statements in a connection that is alone in its scope; the
// answer of the last one.
QString answerInOwnConnection(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("failing-disk-") + path;
    QString answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            answer = QStringLiteral("error: ") + db.lastError().databaseText();
        else
            for (const QString &sql : statements)
                answer = answerOf(db, sql);
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

} // namespace

TEST(FailingDisk, PassesTheFolderThroughAsSqliteUsesIt)
{
    QTemporaryDir source;
    FailingDisk disk(source.path());
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a failing disk: " << disk.errorText().toStdString();
    const QString mounted = disk.path();
    const QByteArray bytes = patterned(3 * kPage + 123);
    ASSERT_TRUE(bWriteBytes(source.filePath(QStringLiteral("in.bin")), bytes));

    // Read whole through the mount, written through it to the folder.
    EXPECT_EQ(readBytes(mounted + QStringLiteral("/in.bin")), bytes);
    ASSERT_TRUE(bWriteBytes(mounted + QStringLiteral("/out.bin"), bytes.left(kPage + 1)));
    EXPECT_EQ(readBytes(source.filePath(QStringLiteral("out.bin"))), bytes.left(kPage + 1));

    // A file made only where nothing stands, a name given only where none is.
    const QByteArray in = encoded(mounted + QStringLiteral("/in.bin"));
    const QByteArray out = encoded(mounted + QStringLiteral("/out.bin"));
    const QByteArray moved = encoded(mounted + QStringLiteral("/moved.bin"));
    errno = 0;
    EXPECT_EQ(::open(in.constData(), O_RDWR | O_CREAT | O_EXCL, 0644), -1);
    EXPECT_EQ(errno, EEXIST);
    errno = 0;
    EXPECT_NE(::renameat2(AT_FDCWD, out.constData(), AT_FDCWD, in.constData(), RENAME_NOREPLACE), 0);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readBytes(source.filePath(QStringLiteral("in.bin"))), bytes);
    ASSERT_EQ(::renameat2(AT_FDCWD, out.constData(), AT_FDCWD, moved.constData(), RENAME_NOREPLACE), 0);
    EXPECT_EQ(entriesIn(source.path()), (QStringList{QStringLiteral("in.bin"), QStringLiteral("moved.bin")}));

    // A file removed while open is gone at once, not kept under another
    // name, and its descriptor still truncates, reads and syncs.
    {
        Descriptor file(::open(moved.constData(), O_RDWR));
        ASSERT_TRUE(file.isOpen());
        ASSERT_EQ(::unlink(moved.constData()), 0);
        EXPECT_EQ(entriesIn(source.path()), QStringList{QStringLiteral("in.bin")});
        EXPECT_EQ(entriesIn(mounted), QStringList{QStringLiteral("in.bin")});
        EXPECT_EQ(::ftruncate(file.get(), 10), 0);
        struct stat st{};
        ASSERT_EQ(::fstat(file.get(), &st), 0);
        EXPECT_EQ(st.st_size, 10);
        EXPECT_EQ(preadAt(file.get(), 0, 100).bytes, bytes.left(10));
        EXPECT_EQ(::fdatasync(file.get()), 0);
        EXPECT_TRUE(file.close());
    }

    // A byte-range lock taken here (as SQLite takes its locks) holds for
    // another process.
    Descriptor file(::open(in.constData(), O_RDWR));
    ASSERT_TRUE(file.isOpen());
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 100;
    lock.l_len = 1;
    ASSERT_EQ(::fcntl(file.get(), F_SETLK, &lock), 0);
    const pid_t self = ::getpid();
    const ChildResult other = runInChild(
        [&](int) {
            const int fd = ::open(in.constData(), O_RDWR);
            struct flock wanted = lock;
            if (fd < 0 || ::fcntl(fd, F_GETLK, &wanted) != 0)
                return 1;
            if (wanted.l_type != F_WRLCK || wanted.l_pid != self)
                return 2;
            wanted = lock;
            return ::fcntl(fd, F_SETLK, &wanted) != 0 && (errno == EAGAIN || errno == EACCES) ? 0 : 3;
        },
        10000);
    EXPECT_TRUE(other.finished);
    EXPECT_EQ(other.exitCode, 0) << "1: no lock test, 2: the lock not seen, 3: taken again";
}

TEST(FailingDisk, ReadsOfTheFailingFileFailFromTheOffsetOn)
{
    QTemporaryDir source;
    FailingDisk disk(source.path());
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a failing disk: " << disk.errorText().toStdString();
    const QByteArray bytes = patterned(4 * kPage + 100);
    ASSERT_TRUE(bWriteBytes(source.filePath(QStringLiteral("disk.bin")), bytes));
    ASSERT_TRUE(bWriteBytes(source.filePath(QStringLiteral("other.bin")), bytes));

    // Open and read whole before any fault: the pages the kernel holds of
    // them must not answer for the disk.
    Descriptor failing(::open(encoded(disk.path() + QStringLiteral("/disk.bin")).constData(), O_RDONLY));
    Descriptor other(::open(encoded(disk.path() + QStringLiteral("/other.bin")).constData(), O_RDONLY));
    ASSERT_TRUE(failing.isOpen() && other.isOpen());
    ASSERT_EQ(preadAt(failing.get(), 0, bytes.size()).bytes, bytes);
    ASSERT_EQ(preadAt(other.get(), 0, bytes.size()).bytes, bytes);

    struct Case
    {
        const char *what;
        qint64 failingFrom;
        int fd;
        qint64 at;
        int length;
        int error; // or 0, and then the bytes read
        int read;
    };
    const Case cases[] = {
        {"the header, failing past the first page", kPage, failing.get(), 0, 100, 0, 100},
        {"the first page whole", kPage, failing.get(), 0, kPage, 0, kPage},
        {"the first failing byte", kPage, failing.get(), kPage, 1, EIO, 0},
        {"a page further on", kPage, failing.get(), 2 * kPage, 100, EIO, 0},
        {"a read across the failing byte ends short before it", kPage, failing.get(), kPage - 96, 200, 0, 96},
        {"another file of the disk", kPage, other.get(), 2 * kPage, 100, 0, 100},
        {"the header, failing from byte 0", 0, failing.get(), 0, 100, EIO, 0},
        {"the last page, partly filled", 4 * kPage, failing.get(), 4 * kPage, 100, EIO, 0},
        {"the page before it", 4 * kPage, failing.get(), 3 * kPage, kPage, 0, kPage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(disk.bFailReads(QStringLiteral("disk.bin"), c.failingFrom)) << disk.errorText().toStdString();
        const ReadAnswer answer = preadAt(c.fd, c.at, c.length);
        EXPECT_EQ(answer.error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(answer.bytes, bytes.mid(c.at, c.read));
        }
    }

    ASSERT_TRUE(disk.bStopFailing());
    EXPECT_EQ(preadAt(failing.get(), 0, bytes.size()).bytes, bytes);
    EXPECT_EQ(readBytes(disk.path() + QStringLiteral("/disk.bin")), bytes);

    // Only a file that is there can fail.
    EXPECT_FALSE(disk.bFailReads(QStringLiteral("missing.bin"), 0));
    EXPECT_TRUE(disk.errorText().contains(QStringLiteral("missing.bin"))) << disk.errorText().toStdString();
}

TEST(FailingDisk, AMappedPageThatCannotBeReadEndsTheReaderBySigbus)
{
    QTemporaryDir source;
    FailingDisk disk(source.path());
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a failing disk: " << disk.errorText().toStdString();
    const QByteArray bytes = patterned(4 * kPage);
    ASSERT_TRUE(bWriteBytes(source.filePath(QStringLiteral("mapped.bin")), bytes));
    const QByteArray path = encoded(disk.path() + QStringLiteral("/mapped.bin"));

    // Mapped and read whole before the fault, as a database's pages are; the
    // first page still reads, the third ends the process.
    const ChildResult reader = runInChild(
        [&](int fd) {
            // The system's own end of a process that touches such a page,
            // not a sanitizer's report of it.
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            ::sigaction(SIGBUS, &byDefault, nullptr);
            const int file = ::open(path.constData(), O_RDONLY);
            void *map = ::mmap(nullptr, size_t(bytes.size()), PROT_READ, MAP_SHARED, file, 0);
            if (map == MAP_FAILED)
                return 1;
            const volatile char *pages = static_cast<const char *>(map);
            if (QByteArray(const_cast<const char *>(pages), bytes.size()) != bytes)
                return 2;
            if (!disk.bFailReads(QStringLiteral("mapped.bin"), kPage))
                return 3;
            vWriteAll(fd, QByteArray(1, pages[10]));
            vWriteAll(fd, QByteArray(1, pages[2 * kPage + 10]));
            return 0;
        },
        20000);
    EXPECT_TRUE(reader.finished);
    EXPECT_EQ(reader.signal, SIGBUS) << "the reader ended with " << reader.exitCode;
    EXPECT_EQ(reader.output, bytes.mid(10, 1));
}

TEST(FailingDisk, ADatabaseInWalModeIsSharedThroughItUntilItsReadsFail)
{
    QTemporaryDir source;
    FailingDisk disk(source.path());
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a failing disk: " << disk.errorText().toStdString();

    // Made elsewhere and copied onto the disk.
    QTemporaryDir elsewhere;
    const QString made = elsewhere.filePath(QStringLiteral("made.db"));
    ASSERT_EQ(answerInOwnConnection(made, {QStringLiteral("CREATE TABLE t (n INTEGER)"),
                                           QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                                          "FROM c WHERE n < 100) INSERT INTO t SELECT n FROM c")}),
              QString());
    const QString copied = disk.path() + QStringLiteral("/copied.db");
    ASSERT_TRUE(QFile::copy(made, copied));

    const QString name = QStringLiteral("failing-disk-wal");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(copied);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        ASSERT_EQ(answerOf(db, QStringLiteral("PRAGMA journal_mode=WAL")), QStringLiteral("wal"));
        ASSERT_EQ(answerOf(db, QStringLiteral("INSERT INTO t VALUES (1000)")), QString());
        EXPECT_EQ(entriesIn(source.path()),
                  (QStringList{QStringLiteral("copied.db"), QStringLiteral("copied.db-shm"), QStringLiteral("copied.db-wal")}));

        // Another process reads the row from the log and writes its own,
        // through the log's index mapped from the disk by both.
        QProcess other;
        other.start(QStringLiteral("sqlite3"),
                    {copied, QStringLiteral("SELECT count(*), sum(n) FROM t; INSERT INTO t VALUES (2000);")});
        if (!other.waitForFinished(20000)) {
            other.kill();
            other.waitForFinished(5000);
        }
        EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        EXPECT_EQ(other.readAllStandardOutput(), QByteArray("101|6050\n"));
        EXPECT_EQ(answerOf(db, QStringLiteral("SELECT count(*), sum(n) FROM t")), QStringLiteral("102|8050"));
    }
    QSqlDatabase::removeDatabase(name);

    // The last close folded the log into the file, which alone is left.
    EXPECT_EQ(entriesIn(source.path()), QStringList{QStringLiteral("copied.db")});
    EXPECT_EQ(answerInOwnConnection(copied, {QStringLiteral("SELECT count(*) FROM t")}), QStringLiteral("102"));

    // Failing from its first byte, the file's header cannot be read.
    ASSERT_TRUE(disk.bFailReads(QStringLiteral("copied.db"), 0));
    EXPECT_EQ(answerInOwnConnection(copied, {QStringLiteral("SELECT count(*) FROM t")}),
              QStringLiteral("error: disk I/O error"));
}
