// The start-up on damaged program folders and contested locks: it ends with
// one message that says what is wrong and where, a non-zero exit, and the
// files as they were. Starts that can end the process run in a child.
#include "StartupFixture.h"

#include "catalogue/Products.h"
#include "foundation/Dictionary.h"
#include "platform/InstanceLock.h"
#include "platform/files/FileEntry.h"
#include "platform/RuntimeError.h"
#include "shell/FrmMain.h"
#include "support/ChildProcess.h"
#include "support/DatabaseFaults.h"
#include "support/FailingDisk.h"
#include "support/FolderFiles.h"
#include "support/SmallFilesystem.h"
#include "support/SparseFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace shell;

namespace {

// Sends every message of the child to the parent: title, unit separator,
// text, record separator.
class PipeSink : public IMessageSink
{
public:
    explicit PipeSink(int fd) : m_fd(fd) {}
    int show(const MsgRequest &r) override
    {
        vWriteAll(m_fd, (r.title + QChar(0x1f) + r.text + QChar(0x1e)).toUtf8());
        return kAnsOk;
    }

private:
    int m_fd;
};

struct Start
{
    ChildResult child;
    QStringList texts;
};

// Runs the program's Main in a child; a main window that opens is closed at
// once. `before` runs in the child first.
Start startInChild(const std::function<bool()> &before = {}, int timeoutMs = 30000)
{
    Start s;
    s.child = runInChild([&before](int fd) {
        PipeSink sink(fd);
        setMessageSink(&sink);
        if (before && !before())
            return 77;
        QTimer::singleShot(0, [] {
            if (FrmMain::instance())
                FrmMain::instance()->close();
        });
        return Main();
    }, timeoutMs);
    for (const QByteArray &record : s.child.output.split('\x1e')) {
        if (!record.isEmpty())
            s.texts << QString::fromUtf8(record).section(QChar(0x1f), 1);
    }
    return s;
}

// Runs statements on a database file of the test's copy. The file is left
// in write-ahead-log mode, as the program leaves every database it has
// opened once, so the bytes tell whether the start-up wrote anything.
void vChangeDatabase(const QString &path, QStringList statements)
{
    statements << QStringLiteral("PRAGMA journal_mode=WAL");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
}

// The page size and the first page of a table, read before the file is
// harmed.
std::pair<int, int> tablePage(const QString &path, const QString &table)
{
    std::pair<int, int> page{0, 0};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pages"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                page.first = q.value(0).toInt();
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(table);
            if (q.exec() && q.next())
                page.second = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pages"));
    return page;
}

enum class Harm { Missing, Empty, Truncated, Random, DamagedPage, DamagedInPlace, NoTable, NoColumn, OutOfRange };

struct Damage
{
    const char *what;
    const char *file;
    const char *connection;
    Harm harm;
    long error;
};

class StartupDamage : public StartupTest, public ::testing::WithParamInterface<Damage>
{
protected:
    void harm(const QString &path, Harm h)
    {
        switch (h) {
        case Harm::Missing: ASSERT_TRUE(QFile::remove(path)); break;
        case Harm::Empty: ASSERT_TRUE(QFile::resize(path, 0)); break;
        case Harm::Truncated: ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2)); break;
        case Harm::Random: {
            QByteArray noise(int(QFileInfo(path).size()), '\0');
            QRandomGenerator gen(24);
            for (char &c : noise)
                c = char(gen.bounded(256));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(noise);
            break;
        }
        case Harm::DamagedPage: {
            // The header and the schema stay sound; one table's first page
            // is overwritten, as a bad sector or a cut copy leaves it.
            const auto [size, root] = tablePage(path, QStringLiteral("TbCat"));
            ASSERT_GT(size, 0);
            ASSERT_GT(root, 1);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(qint64(root - 1) * size));
            f.write(QByteArray(64, '\x7f'));
            break;
        }
        case Harm::DamagedInPlace: {
            // A start found the file sound; then a page of a table every
            // start reads is harmed in place, the file's size and time kept,
            // so that the next start does not read the file whole.
            ASSERT_TRUE(bStartUp());
            vCloseConnections();
            const bool catalogue = path.endsWith(QStringLiteral("Tovira.db"));
            ASSERT_TRUE(bDamageTablePageInPlace(path, catalogue ? QStringLiteral("TbCat") : QStringLiteral("TbLng")));
            sink.clear();
            break;
        }
        case Harm::NoTable: vChangeDatabase(path, {QStringLiteral("DROP TABLE TbCat")}); break;
        case Harm::NoColumn: vChangeDatabase(path, {QStringLiteral("ALTER TABLE TbIso DROP COLUMN flCondut")}); break;
        case Harm::OutOfRange:
            vChangeDatabase(path, {QStringLiteral("UPDATE TbCat SET iCodCate = 70000 WHERE rowid = (SELECT MIN(rowid) FROM TbCat)")});
            break;
        }
    }
};

} // namespace

// No exception escapes, one message names the file and the connection, the
// exit is non-zero, and the file is left as it was (a missing one is not
// created).
TEST_P(StartupDamage, EndsWithOneMessageAndLeavesTheFile)
{
    const Damage &d = GetParam();
    const QString path = folder.file(QString::fromUtf8(d.file));
    harm(path, d.harm);
    const QByteArray before = readBytes(path);

    const Start s = startInChild();
    ASSERT_TRUE(s.child.finished) << "the start-up hung";
    ASSERT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
    EXPECT_NE(s.child.exitCode, 0);
    ASSERT_EQ(s.texts.size(), 1) << s.texts.join(QStringLiteral(" | ")).toStdString();
    const QString &text = s.texts.first();
    EXPECT_TRUE(text.startsWith(QString::number(d.error) + u' ')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Database: ") + path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Connessione: ") + QString::fromUtf8(d.connection))) << text.toStdString();
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Tovira32.lock"))));
}

INSTANTIATE_TEST_SUITE_P(
    StartupTest, StartupDamage,
    ::testing::Values(Damage{"CatalogueMissing", "Tovira.db", "TOVIRA", Harm::Missing, kErrFileNotFound},
                      Damage{"CatalogueEmpty", "Tovira.db", "TOVIRA", Harm::Empty, kErrBadDatabase},
                      Damage{"CatalogueTruncated", "Tovira.db", "TOVIRA", Harm::Truncated, kErrBadDatabase},
                      Damage{"CatalogueRandom", "Tovira.db", "TOVIRA", Harm::Random, kErrBadDatabase},
                      Damage{"CatalogueWithADamagedPage", "Tovira.db", "TOVIRA", Harm::DamagedPage, kErrBadDatabase},
                      Damage{"CatalogueDamagedInPlaceAfterAStart", "Tovira.db", "TOVIRA", Harm::DamagedInPlace,
                             kErrBadDatabase},
                      Damage{"CatalogueWithoutATable", "Tovira.db", "TOVIRA", Harm::NoTable, kErrTableMissing},
                      Damage{"CatalogueWithoutAColumn", "Tovira.db", "TOVIRA", Harm::NoColumn, kErrItemNotFound},
                      Damage{"CatalogueValueOutOfRange", "Tovira.db", "TOVIRA", Harm::OutOfRange, kErrOverflow},
                      Damage{"DictionaryMissing", "Dictio.db", "DICTIO", Harm::Missing, kErrFileNotFound},
                      Damage{"DictionaryEmpty", "Dictio.db", "DICTIO", Harm::Empty, kErrBadDatabase},
                      Damage{"DictionaryTruncated", "Dictio.db", "DICTIO", Harm::Truncated, kErrBadDatabase},
                      Damage{"DictionaryRandom", "Dictio.db", "DICTIO", Harm::Random, kErrBadDatabase},
                      Damage{"DictionaryDamagedInPlaceAfterAStart", "Dictio.db", "DICTIO", Harm::DamagedInPlace,
                             kErrBadDatabase}),
    [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.what); });

namespace {

QString lockPath(const ProgramFolder &folder)
{
    return folder.file(QStringLiteral("Tovira32.lock"));
}

// A lock file in QLockFile's layout: process, program, host and, when
// given, the machine identifier.
void writeLock(const QString &path, qint64 pid, const QString &host, const QByteArray &machine = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' + host.toUtf8() + '\n');
    if (!machine.isEmpty())
        f.write(machine + '\n');
}

bool bConnected(const QString &name)
{
    return goDatabase().Connection(name) != nullptr;
}

// Drops the powers that let a process write where its permissions say it
// may not (a test may run as root).
bool bDropFileOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective = data[1].effective = 0;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

// A configuration without the keys the program needs, or garbage that
// happens to hold a key line: one message names the file and every missing
// key, and the start ends there (the connection does not say again that its
// data source is missing); no box per key.
TEST_F(StartupTest, ConfigurationWithoutUsableKeysShowsOneMessage)
{
    QByteArray noise(3000, '\0');
    QRandomGenerator gen(11);
    for (char &c : noise)
        c = char(gen.bounded(256));
    const QByteArray contents[] = {"this=is not a configuration\r\n\\\\ nor is this\r\n", noise + "\n=\n"};
    for (const QByteArray &content : contents) {
        sink.clear();
        {
            QFile f(cfgPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        EXPECT_EQ(Main(), 1);
        ASSERT_EQ(sink.count(), 1) << sink.messages().back().text.toStdString();
        const QString keys = sink.messages()[0].text;
        EXPECT_TRUE(keys.startsWith(QStringLiteral("Chiavi mancanti nel file di configurazione\n") + cfgPath()));
        for (const char *key : {"SOCIETA", "LINGUA", "BIGGESTBRINECOOLER", "TOVIRADATABASE", "DICTIOPROVIDER"})
            EXPECT_TRUE(keys.contains(QString::fromUtf8(key))) << key;
        EXPECT_FALSE(bConnected(kConnTovira));
        EXPECT_FALSE(QFile::exists(lockPath(folder)));
    }
    // A file without a single key line answers every key silently: the
    // connection's own message is then the only one.
    sink.clear();
    writeCfg({QStringLiteral("garbage without any key")});
    EXPECT_EQ(Main(), 1);
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Database NOT specified !"));
}

// --- The instance lock -----------------------------------------------------

// A program folder that cannot be written: the lock cannot be made, which
// is not another instance. The message names the folder; the exit is
// non-zero; nothing else is read or opened.
TEST_F(StartupTest, ReadOnlyFolderSaysSoAndEnds)
{
    const QByteArray catalogue = readBytes(folder.file(QStringLiteral("Tovira.db")));
    const auto mode = QFile::permissions(folder.path());
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                         | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString path = folder.path();
    const Start s = startInChild([&path] {
        // Only where the folder is now really closed to this process.
        return bDropFileOverride() && !QFile(QDir(path).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    });
    QFile::setPermissions(folder.path(), mode);
    if (s.child.exitCode == 77)
        GTEST_SKIP() << "this process can write a read-only folder";
    ASSERT_TRUE(s.child.finished && s.child.exited);
    EXPECT_EQ(s.child.exitCode, 1);
    ASSERT_EQ(s.texts.size(), 1);
    EXPECT_EQ(s.texts.first(), QStringLiteral("Impossibile creare il file di blocco: la cartella del programma deve "
                                              "essere scrivibile.\n")
                                   + QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_FALSE(QFile::exists(lockPath(folder)));
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("Tovira.db"))), catalogue);
}

// A lock left by another computer is never taken over: the message names
// the computer, the process and the file to delete, and the program ends
// before it reads its configuration.
TEST_F(StartupTest, LockOfAnotherComputerIsReported)
{
    writeLock(lockPath(folder), 4242, QStringLiteral("banco-prova-7"));
    const QByteArray lock = readBytes(lockPath(folder));
    ASSERT_TRUE(QFile::remove(cfgPath()));
    EXPECT_EQ(Main(), 1);
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Il programma risulta in uso su un altro computer.\n"
                                                      "Computer: banco-prova-7\nProcesso: 4242\n"
                                                      "Se il programma non è in uso, cancellare il file di blocco:\n")
                                           + lockPath(folder));
    EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(readBytes(lockPath(folder)), lock);
    EXPECT_FALSE(bConnected(kConnTovira));
}

// A lock of this host name but another machine identifier (a program
// folder restored from another machine, a cloned machine or container) is
// another computer's, whether or not its process number runs here: the
// start says so, naming the computer and the file, and ends with 1.
TEST_F(StartupTest, LockOfAMachineOfTheSameNameIsAnotherComputer)
{
    const QString host = QSysInfo::machineHostName();
    for (qint64 pid : {QCoreApplication::applicationPid(), qint64(999999999)}) {
        SCOPED_TRACE(pid);
        sink.clear();
        writeLock(lockPath(folder), pid, host, "0123456789abcdef0123456789abcdef");
        const QByteArray lock = readBytes(lockPath(folder));
        EXPECT_EQ(Main(), 1);
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.messages()[0].text,
                  QStringLiteral("Il programma risulta in uso su un altro computer.\nComputer: ") + host
                      + QStringLiteral(" (0123456789abcdef0123456789abcdef)\nProcesso: ") + QString::number(pid)
                      + QStringLiteral("\nSe il programma non è in uso, cancellare il file di blocco:\n")
                      + lockPath(folder));
        EXPECT_EQ(readBytes(lockPath(folder)), lock);
        EXPECT_FALSE(bConnected(kConnTovira));
    }
}

// A lock left by a process of this computer that has ended is taken over:
// the program starts as usual.
TEST_F(StartupTest, LockOfAnEndedProcessIsTakenOver)
{
    writeLock(lockPath(folder), 999999999, QSysInfo::machineHostName()); // no such process
    bool bShown = false;
    QTimer::singleShot(0, [&bShown] {
        bShown = FrmMain::instance() != nullptr;
        if (FrmMain::instance())
            FrmMain::instance()->close();
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(sink.count(), 0);
    EXPECT_FALSE(QFile::exists(lockPath(folder)));
}

// The program itself started as a second instance, its fonts' thread at
// work: it ends at once, with 0, without a word and without a crash (it
// does not wait for the fonts, nor tear them down under their thread).
TEST_F(StartupTest, TheProgramAsASecondInstanceEndsAtOnceAndCleanly)
{
    CInstanceLock first(folder.path(), QStringLiteral("Tovira32"));
    ASSERT_TRUE(first.tryLock());
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(folder.file(QStringLiteral("Tovira32")), {});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
    EXPECT_TRUE(first.isLocked());
}

// A live instance in the same folder: the second one ends at once and
// silently, before it reads anything (here not even its configuration);
// also where the system does not tell the user an instance runs as (no
// /proc), since this user may signal it.
TEST_F(StartupTest, LiveInstanceEndsTheSecondBeforeItReadsAnything)
{
    CInstanceLock first;
    ASSERT_TRUE(first.tryLock());
    ASSERT_TRUE(QFile::remove(cfgPath()));
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "the system tells the instance's user" : "the system does not tell its user");
        if (!told)
            vSetProcessUserTestHook([](qint64) { return std::optional<uid_t>(); });
        EXPECT_EQ(Main(), 0);
        vSetProcessUserTestHook({});
        EXPECT_EQ(sink.count(), 0) << (sink.count() ? sink.messages()[0].text.toStdString() : std::string());
        EXPECT_FALSE(bConnected(kConnTovira));
        EXPECT_TRUE(first.isLocked());
    }
}

// A FIFO at the lock's name, where no lock file of an instance can be: the
// start neither waits for a writer nor ends silently; it says the lock
// cannot be read, naming the file to delete, and ends with 1, the FIFO as
// it was.
TEST_F(StartupTest, AFifoAtTheLocksNameIsSaidAndEndsTheStart)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockPath(folder)).constData(), 0644), 0);
    const Start s = startInChild({}, 10000);
    ASSERT_TRUE(s.child.finished) << "the start waited on the lock";
    ASSERT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
    EXPECT_EQ(s.child.exitCode, 1);
    EXPECT_EQ(s.texts, QStringList{QStringLiteral("Il file di blocco non è leggibile.\n"
                                                  "Se il programma non è in uso, cancellare il file di blocco:\n")
                                   + lockPath(folder)});
    EXPECT_EQ(fileEntryAt(lockPath(folder)).kind, FileEntry::Kind::Other);
}

// --- Messages that name the cause ------------------------------------------

namespace {

// The start-up's own checks come before its dictionary opens, so a start
// shows them as written, in Italian; their texts go through the dictionary
// all the same. Each language is seen in a child that has started once in
// that language, read the dictionary whole and closed its databases: the
// dictionary's texts then answer as the next start fails.
enum class Language { Italian, English };

struct Lead
{
    const char *italian;
    const char *english;
    QString in(Language l) const { return QString::fromUtf8(l == Language::Italian ? italian : english); }
};

const char *szLanguageName(Language l)
{
    return l == Language::Italian ? "Italian" : "English";
}

class StartMessages : public StartupTest
{
protected:
    // Runs the program's Main in a child once `make` has set up what the
    // case needs (in the child, after the start in the language).
    Start startIn(Language language, const std::function<bool()> &make)
    {
        setKey("LINGUA", language == Language::Italian ? "0" : "1");
        return startInChild(
            [&make] {
                if (!bStartUp())
                    return false;
                goDictionary().vLoadWhole();
                vCloseConnections();
                return make();
            });
    }

    // A start that ended with 1 and one message: the lead in the language,
    // the database's file and its connection.
    static void vExpectDatabaseMessage(const Start &s, const Lead &lead, Language language, const QString &path,
                                       const char *connection)
    {
        const Lead connectionLead{"Connessione", "Connection"};
        EXPECT_TRUE(s.child.finished) << "the start waited on the database";
        EXPECT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
        EXPECT_EQ(s.child.exitCode, 1);
        EXPECT_EQ(s.texts, QStringList{lead.in(language) + QStringLiteral("\nDatabase: ") + path + u'\n'
                                       + connectionLead.in(language) + QStringLiteral(": ")
                                       + QString::fromUtf8(connection)});
    }
};

} // namespace

// A disk with no room for the lock file (a file-size limit of the process,
// which fails the lock's write as a full disk does; a full small file
// system, where this process may mount one): the start says that the disk
// is full, not that the folder must be writable, naming the folder, in
// either language, and ends with 1; no lock file is left.
class LockOnAFullDisk : public StartMessages, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(LockOnAFullDisk, SaysTheDiskIsFull)
{
    std::unique_ptr<SmallFilesystem> disk;
    QString lockFolder = folder.path();
    if (GetParam() == FaultSet::OnRealMounts) {
        disk = std::make_unique<SmallFilesystem>(16);
        if (!disk->isValid())
            GTEST_SKIP() << "cannot mount a small file system: " << disk->errorText().toStdString();
        ASSERT_TRUE(disk->bFillLeaving(0));
        lockFolder = disk->path();
    }
    const Lead lead{"Impossibile creare il file di blocco: il disco è pieno.",
                    "The lock file cannot be created: the disk is full."};
    for (const Language language : {Language::Italian, Language::English}) {
        SCOPED_TRACE(szLanguageName(language));
        const FaultSet set = GetParam();
        const Start s = startIn(language, [set, &lockFolder] {
            if (set == FaultSet::OnRealMounts) {
                vSetAppFolder(lockFolder);
                return true;
            }
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            return setrlimit(RLIMIT_FSIZE, &none) == 0;
        });
        ASSERT_TRUE(s.child.finished) << "the start-up hung";
        ASSERT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
        EXPECT_EQ(s.child.exitCode, 1);
        EXPECT_EQ(s.texts, QStringList{lead.in(language) + u'\n' + QFileInfo(lockFolder).absoluteFilePath()});
        EXPECT_FALSE(QFile::exists(QDir(lockFolder).filePath(QStringLiteral("Tovira32.lock"))));
    }
}

INSTANTIATE_TEST_SUITE_P(, LockOnAFullDisk, kFaultSets, szFaultSetName);

// A lock file that another start holds while it takes it over and that
// never settles (that start stalls for good): the start says, in either
// language, that the lock file keeps changing, naming it, never that the
// process it names runs, and ends with 1; the lock is left as it is.
TEST_F(StartMessages, ALockThatKeepsChangingIsSaidSo)
{
    writeLock(lockPath(folder), 999999999, QSysInfo::machineHostName());
    QFile stalled(lockPath(folder));
    ASSERT_TRUE(stalled.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(stalled.handle(), LOCK_EX | LOCK_NB), 0);
    const QByteArray lock = readBytes(lockPath(folder));
    const Lead lead{"Il file di blocco continua a cambiare: riavviare il programma fra poco.",
                    "The lock file keeps changing: start the program again shortly."};
    for (const Language language : {Language::Italian, Language::English}) {
        SCOPED_TRACE(szLanguageName(language));
        const Start s = startIn(language, [] { return true; });
        ASSERT_TRUE(s.child.finished) << "the start-up hung";
        ASSERT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
        EXPECT_EQ(s.child.exitCode, 1);
        EXPECT_EQ(s.texts, QStringList{lead.in(language) + u'\n' + lockPath(folder)});
        EXPECT_EQ(readBytes(lockPath(folder)), lock);
    }
}

// What stands at the configuration's name but a configuration: something
// that is no regular file (a FIFO, whose open would wait for a writer; a
// folder; a link to a device), a file grown beyond a configuration's size,
// a file this user may not read. Each is said for what it is, with the
// path, in either language, never as a missing file, and the start ends
// with 1 without waiting; the thing is left as it was.
TEST_F(StartMessages, AConfigurationThatCannotBeReadIsSaidForWhatItIs)
{
    const QString path = cfgPath();
    const QByteArray shipped = readBytes(path);
    const Lead notRegular{"Il file di configurazione non è un file regolare:",
                          "The configuration file is not a regular file:"};
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        Lead lead;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return bRemoveEntry(path) && ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; },
         notRegular},
        {"a folder", [&] { return bRemoveEntry(path) && QDir().mkdir(path); }, notRegular},
        {"a link to /dev/zero", [&] { return bRemoveEntry(path) && QFile::link(QStringLiteral("/dev/zero"), path); },
         notRegular},
        {"the configuration grown to 2 MB", [&] { return bGrowSparse(path, qint64(2) << 20); },
         {"Il file di configurazione è troppo grande (più di 1 MB):", "The configuration file is too large (over 1 MB):"}},
        {"a configuration this user may not read",
         [&] { return bDropFileOverride() && QFile::setPermissions(path, QFileDevice::Permissions()); },
         {"Il file di configurazione non è leggibile:", "The configuration file cannot be read:"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const Language language : {Language::Italian, Language::English}) {
            SCOPED_TRACE(szLanguageName(language));
            const Start s = startIn(language, c.make);
            const FileEntry left = fileEntryAt(path);
            ASSERT_TRUE(s.child.finished) << "the start waited on the configuration";
            ASSERT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
            EXPECT_EQ(s.child.exitCode, 1);
            EXPECT_EQ(s.texts, QStringList{c.lead.in(language) + u'\n' + path});
            EXPECT_TRUE(left.exists());
            bRemoveEntry(path);
            QFile shippedFile(path);
            ASSERT_TRUE(shippedFile.open(QIODevice::WriteOnly));
            shippedFile.write(shipped);
        }
    }
}

// What stands at a database's name but a database file, at each door of the
// start (the catalogue, the dictionary): a FIFO, which is never waited for,
// a folder or a link to a device is no regular file, and a file of 20 GB
// that holds nothing is no database; each is said so with the file and the
// connection, in either language, never as a missing file, and the start
// ends with 1.
TEST_F(StartMessages, WhatIsNoDatabaseFileIsSaidForWhatItIs)
{
    const Lead notRegular{"75 Il database non è un file regolare", "75 The database is not a regular file"};
    const Lead noDatabase{"3343 Unrecognized database format.", "3343 Unrecognized database format."};
    struct Case
    {
        const char *what;
        const char *file;
        const char *connection;
        std::function<bool(const QString &)> make;
        Lead lead;
    };
    const auto fifo = [](const QString &p) { return bRemoveEntry(p) && ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; };
    const auto folderAt = [](const QString &p) { return bRemoveEntry(p) && QDir().mkdir(p); };
    const Case cases[] = {
        {"a FIFO", "Tovira.db", "TOVIRA", fifo, notRegular},
        {"a folder", "Tovira.db", "TOVIRA", folderAt, notRegular},
        {"a link to /dev/zero", "Tovira.db", "TOVIRA",
         [](const QString &p) { return bRemoveEntry(p) && QFile::link(QStringLiteral("/dev/zero"), p); }, notRegular},
        {"20 GB of nothing", "Tovira.db", "TOVIRA",
         [](const QString &p) { return bRemoveEntry(p) && bGrowSparse(p, qint64(20) << 30); }, noDatabase},
        {"a FIFO", "Dictio.db", "DICTIO", fifo, notRegular},
        {"a folder", "Dictio.db", "DICTIO", folderAt, notRegular},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        const QString path = folder.file(QString::fromUtf8(c.file));
        const QString copy = path + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::copy(path, copy));
        for (const Language language : {Language::Italian, Language::English}) {
            SCOPED_TRACE(szLanguageName(language));
            vExpectDatabaseMessage(startIn(language, [&] { return c.make(path); }), c.lead, language, path,
                                   c.connection);
            EXPECT_TRUE(fileEntryAt(path).exists());
            ASSERT_TRUE(bRemoveEntry(path) && QFile::copy(copy, path));
        }
        ASSERT_TRUE(QFile::remove(copy));
    }
}

// --- A disk that cannot take the write-ahead log's index --------------------

namespace {

// The record's line of the database file at path (empty when it names none).
QString szRecordLineOf(const QString &recordPath, const QString &path)
{
    const QString key = QStringLiteral("file ") + QFileInfo(path).absoluteFilePath() + u'\t';
    for (const QString &line : QString::fromUtf8(readBytes(recordPath)).split(u'\n'))
        if (line.startsWith(key))
            return line;
    return {};
}

} // namespace

// A database the start opens whose write-ahead log's index ("-shm") cannot
// be made: the disk has no room for it, or answers an I/O error. In process
// through the test file layer (each database, each cause), and where this
// process may mount, on a small file system left with 8 KiB free. The start
// names the cause with the file and the connection, in either language, and
// ends with 1; it says nothing of damage: the file keeps its bytes and the
// record still names it as found sound, and a start with room opens it.
class IndexOnAFaultyDisk : public StartMessages, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(IndexOnAFaultyDisk, NamesTheCauseAndMarksNothingDamaged)
{
    const Lead full{"61 Spazio su disco esaurito", "61 The disk is full"};
    const Lead failed{"57 Il disco ha risposto con un errore di lettura o scrittura",
                      "57 The disk answered with a read or write error"};
    struct Case
    {
        const char *what;
        const char *file;
        const char *connection;
        faultvfs::Fault fault; // None: on a real file system
        Lead lead;
    };
    std::vector<Case> cases;
    std::unique_ptr<SmallFilesystem> disk;
    if (GetParam() == FaultSet::InProcess) {
        ASSERT_TRUE(faultvfs::bInstall());
        cases = {{"no room for the catalogue's index", "Tovira.db", "TOVIRA", faultvfs::Fault::IndexFull, full},
                 {"no room for the dictionary's index", "Dictio.db", "DICTIO", faultvfs::Fault::IndexFull, full},
                 {"an I/O error on the catalogue's index", "Tovira.db", "TOVIRA", faultvfs::Fault::IndexIoError, failed}};
    } else {
        disk = std::make_unique<SmallFilesystem>(2048);
        if (!disk->isValid())
            GTEST_SKIP() << "cannot mount a small file system: " << disk->errorText().toStdString();
        cases = {{"the catalogue on a disk with 8 KiB free", "Tovira.db", "TOVIRA", faultvfs::Fault::None, full}};
    }
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString shipped = folder.file(QString::fromUtf8(c.file));
        QString path = shipped;
        if (disk) {
            // The database on the small disk, named by the configuration.
            path = QDir(disk->path()).filePath(QString::fromUtf8(c.file));
            ASSERT_TRUE(QFile::copy(shipped, path));
            setKey((std::string(c.connection) + "DataBase").c_str(), path.toUtf8().constData());
        }
        const QString kept = folder.file(QStringLiteral("before.db"));
        for (const Language language : {Language::Italian, Language::English}) {
            SCOPED_TRACE(szLanguageName(language));
            // Once the start in the language has closed its databases: the
            // fault, and the file and its record line as the start meets them.
            const Start s = startIn(language, [&] {
                if (c.fault != faultvfs::Fault::None) {
                    faultvfs::vArm(path, c.fault);
                } else if (!disk->bFillLeaving(8192)) {
                    return false;
                }
                return bWriteBytes(kept, readBytes(path))
                    && bWriteBytes(kept + QStringLiteral(".line"), szRecordLineOf(record, path).toUtf8());
            });
            vExpectDatabaseMessage(s, c.lead, language, path, c.connection);
            EXPECT_EQ(readBytes(path), readBytes(kept)) << "the file was changed";
            const QByteArray line = readBytes(kept + QStringLiteral(".line"));
            EXPECT_FALSE(line.isEmpty()) << "the record named the file before";
            EXPECT_EQ(szRecordLineOf(record, path).toUtf8(), line) << "the record forgot the file";

            // With room (or the disk answering again), the next start opens it.
            if (disk)
                QFile::remove(disk->fillerPath());
            const Start again = startInChild();
            ASSERT_TRUE(again.child.finished && again.child.exited);
            EXPECT_EQ(again.child.exitCode, 0) << again.texts.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(again.texts, QStringList());
        }
        if (disk)
            setKey((std::string(c.connection) + "DataBase").c_str(), c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(, IndexOnAFaultyDisk, kFaultSets, szFaultSetName);

// --- The database record ---------------------------------------------------

// What stands at the record's name but a record of a record's size (a FIFO,
// whose open would wait for a writer for good; a link, also to /dev/zero or
// to the record itself; a record grown to 36 MB after another program's line)
// is never waited for nor read: it is no record. The start checks both
// databases whole, which finds a page of the catalogue harmed in place
// (size and time kept) since the last start, and says so; with the
// catalogue sound it starts as ever, and as it ends a record of its own
// takes the name.
TEST_F(StartupTest, WhatIsNoRecordOfItsSizeIsNoRecord)
{
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    const QString tovira = folder.file(QStringLiteral("Tovira.db"));
    const QString pristine = QDir(ProgramFolder::builtFolder()).filePath(QStringLiteral("Tovira.db"));
    QTemporaryDir elsewhere;
    struct Case
    {
        const char *what;
        std::function<bool()> make; // in place of the record the last start wrote
        bool recordUsed;
    };
    const auto replace = [&record](const std::function<bool()> &make) {
        return [&record, make] { return QFile::remove(record) && make(); };
    };
    const QString copy = elsewhere.filePath(QStringLiteral("record"));
    const Case cases[] = {
        {"the record as the program wrote it", [] { return true; }, true},
        {"a FIFO", replace([&] { return ::mkfifo(QFile::encodeName(record).constData(), 0644) == 0; }), false},
        {"a link to /dev/zero", replace([&] { return QFile::link(QStringLiteral("/dev/zero"), record); }), false},
        {"a link to the record", [&] { return QFile::rename(record, copy) && QFile::link(copy, record); }, false},
        {"the record grown to 36 MB after another program's line",
         [&] {
             {
                 QFile f(record);
                 if (!f.open(QIODevice::Append) || f.write("another program's line\tof no use to this one\r\n") < 0)
                     return false;
             }
             return bGrowSparse(record, qint64(36) << 20);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool harmed : {true, false}) {
            SCOPED_TRACE(harmed ? "catalogue harmed in place" : "catalogue sound");
            QFile::remove(copy);
            QFile::remove(record);
            ASSERT_TRUE(QFile::remove(tovira) && QFile::copy(pristine, tovira));
            ASSERT_TRUE(QFile::setPermissions(tovira, QFile::ReadOwner | QFile::WriteOwner));
            ASSERT_TRUE(bStartUp());
            vCloseConnections();
            if (harmed) {
                ASSERT_TRUE(bDamageTablePageInPlace(tovira, QStringLiteral("ColdItem")));
            }
            ASSERT_TRUE(c.make());
            sink.clear();
            const Start s = startInChild({}, 20000);
            ASSERT_TRUE(s.child.finished) << "the start waited on the record";
            ASSERT_TRUE(s.child.exited) << "ended by signal " << s.child.signal;
            if (harmed && !c.recordUsed) {
                EXPECT_EQ(s.child.exitCode, 1);
                ASSERT_EQ(s.texts.size(), 1) << s.texts.join(u'|').toStdString();
                EXPECT_TRUE(s.texts[0].startsWith(QStringLiteral("3343 "))) << s.texts[0].toStdString();
                EXPECT_TRUE(s.texts[0].contains(QStringLiteral("Database: ") + tovira)) << s.texts[0].toStdString();
                continue;
            }
            EXPECT_EQ(s.child.exitCode, 0);
            EXPECT_EQ(s.texts, QStringList());
            const FileEntry left = fileEntryAt(record);
            EXPECT_EQ(left.kind, FileEntry::Kind::File);
            EXPECT_LT(QFileInfo(record).size(), 4096);
            EXPECT_TRUE(readBytes(record).startsWith("Database record 1\r\n"));
        }
    }
}

// The record keeps only the lines it understands for the files the
// program still opens: another program's lines, lines of another form, a
// database the program no longer opens are gone once the program has
// closed its databases (it writes the record anew, although nothing of
// its own changed); its own lines stay, and the start read the list
// again.
TEST_F(StartupTest, TheRecordKeepsOnlyItsOwnLinesForTheFilesInUse)
{
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    ASSERT_TRUE(bStartUp());
    vCloseConnections();
    const QStringList own = QString::fromUtf8(readBytes(record)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(own.size(), 4); // the head, the two databases, the products' list
    QByteArray foreign;
    for (int i = 0; i < 300; ++i)
        foreign += "another program's line " + QByteArray::number(i) + "\r\n";
    {
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(foreign + "file /altro/Tovira.db\t1 2 3 4 5\t1 2 3 4 5\r\nnames\r\nfile relative.db\tx\r\n");
    }
    ASSERT_TRUE(bStartUp());
    EXPECT_TRUE(goPro().bRecordedListServes());
    vCloseConnections();
    QStringList left = QString::fromUtf8(readBytes(record)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(left.size(), 4) << left.join(u'|').toStdString();
    EXPECT_EQ(left[0], own[0]);
    std::sort(left.begin() + 1, left.end());
    QStringList keys = own.mid(1);
    std::sort(keys.begin(), keys.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(left[i + 1].section(u'\t', 0, 0), keys[i].section(u'\t', 0, 0));
}

// --- A writer outside SQLite -------------------------------------------------

// While the program runs, another program writes into a page of the
// catalogue in place, not through SQLite (as dd with conv=notrunc does),
// with its time set back or not; the program then closes as usual. The
// next start does what a start without the record does: it checks the file
// whole and ends with the message that names the file.
TEST_F(StartupTest, AFileWrittenInPlaceByAnotherProgramMeanwhileIsCheckedAtTheNextStart)
{
    const QString tovira = folder.file(QStringLiteral("Tovira.db"));
    const QString pristine = QDir(ProgramFolder::builtFolder()).filePath(QStringLiteral("Tovira.db"));
    for (const bool timeSetBack : {false, true}) {
        SCOPED_TRACE(timeSetBack ? "its time set back" : "its time as the write left it");
        ASSERT_TRUE(QFile::remove(tovira) && QFile::copy(pristine, tovira));
        ASSERT_TRUE(QFile::setPermissions(tovira, QFile::ReadOwner | QFile::WriteOwner));
        const auto [pageSize, root] = tablePage(tovira, QStringLiteral("ColdItem"));
        ASSERT_GT(pageSize, 0);
        ASSERT_GT(root, 1);
        // A first run finds the file sound and records it so.
        ASSERT_TRUE(bStartUp());
        vCloseConnections();
        ASSERT_TRUE(bStartUp());
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(tovira).constData(), &before), 0);
        const int fd = ::open(QFile::encodeName(tovira).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const QByteArray bytes(64, '\x7f');
        ASSERT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), off_t(root - 1) * pageSize), bytes.size());
        ASSERT_EQ(::close(fd), 0);
        if (timeSetBack) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(tovira).constData(), times, 0), 0);
        }
        vCloseConnections();
        sink.clear();

        const Start s = startInChild();
        ASSERT_TRUE(s.child.finished && s.child.exited);
        ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Tovira32.CHK"))));
        const Start withoutRecord = startInChild();
        ASSERT_TRUE(withoutRecord.child.finished && withoutRecord.child.exited);
        EXPECT_EQ(s.child.exitCode, withoutRecord.child.exitCode);
        EXPECT_EQ(s.texts, withoutRecord.texts);
        EXPECT_EQ(withoutRecord.texts, QStringList{QStringLiteral("3343 Unrecognized database format.\nDatabase: ") + tovira
                                                   + QStringLiteral("\nConnessione: TOVIRA")});
    }
}

// --- A database's fault named by its cause at every step -------------------

namespace {

// How a case's start is to end: with one message (the lead in either
// language, the file and its connection) and exit 1, or going on to the
// main window without a box.
struct CauseCase
{
    const char *what;
    const char *file;
    const char *connection;
    // The file as the build made it (its rollback journal, never opened by
    // the program, so the start reads it whole), not as the last start
    // left it (in write-ahead-log mode, named by the record).
    bool asBuilt;
    // Makes the fault, in the child, on the database at path, once its
    // bytes are kept; false where it cannot be made there.
    std::function<bool(const QString &path)> make;
    std::optional<Lead> lead; // none: the start goes on
    bool forgotten = false;   // the record forgets the file (it is damaged)
    // Harms the file's bytes first (the fault is in them).
    std::function<bool(const QString &path)> harm = {};
    // The start's change of journal was made before the log's index was
    // found impossible: the header says write-ahead log (its journal bytes
    // and change counter), every page is as it was.
    bool journalChanged = false;
};

// The same pages, the header's journal mode and change counter apart.
QByteArray pagesOf(QByteArray bytes)
{
    for (const int at : {18, 19, 24, 25, 26, 27, 92, 93, 94, 95})
        if (at < bytes.size())
            bytes[at] = 0;
    return bytes;
}

const Lead kFullLead{"61 Spazio su disco esaurito", "61 The disk is full"};
const Lead kDiskLead{"57 Il disco ha risposto con un errore di lettura o scrittura",
                     "57 The disk answered with a read or write error"};
const Lead kReadOnlyLead{"75 Il database è di sola lettura", "75 The database is read-only"};
const Lead kUnreadableLead{"75 Il database non è leggibile", "75 The database cannot be read"};
const Lead kDamagedLead{"3343 Unrecognized database format.", "3343 Unrecognized database format."};

bool bArm(const QString &path, faultvfs::Fault fault)
{
    if (!faultvfs::bInstall())
        return false;
    faultvfs::vArm(path, fault);
    return true;
}

// Writes bytes into the file at offset, in place.
bool bPatch(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

} // namespace

class StartupCauses : public StartMessages
{
protected:
    // Runs the case in either language: the message or the start going on,
    // no signal, the file's bytes as the fault found them, and the record's
    // line of the file kept, or gone for a damaged file.
    void vRun(const CauseCase &c)
    {
        SCOPED_TRACE(c.what);
        const QString path = folder.file(QString::fromUtf8(c.file));
        const QString built = QDir(ProgramFolder::builtFolder()).filePath(QString::fromUtf8(c.file));
        const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
        const QString kept = folder.file(QStringLiteral("before.db"));
        const QByteArray original = readBytes(path);
        for (const Language language : {Language::Italian, Language::English}) {
            SCOPED_TRACE(szLanguageName(language));
            const Start s = startIn(language, [&] {
                if (c.asBuilt && !(QFile::remove(path) && QFile::copy(built, path)
                                   && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)))
                    return false;
                if (c.harm && !c.harm(path))
                    return false;
                return bWriteBytes(kept, readBytes(path))
                    && bWriteBytes(kept + QStringLiteral(".line"), szRecordLineOf(record, path).toUtf8())
                    && c.make(path);
            });
            ASSERT_NE(s.child.exitCode, 77) << "the fault could not be made";
            if (c.lead) {
                vExpectDatabaseMessage(s, *c.lead, language, path, c.connection);
                const QByteArray line = readBytes(kept + QStringLiteral(".line"));
                EXPECT_EQ(szRecordLineOf(record, path).toUtf8(), c.forgotten ? QByteArray() : line);
            } else {
                EXPECT_TRUE(s.child.finished && s.child.exited) << "ended by signal " << s.child.signal;
                EXPECT_EQ(s.child.exitCode, 0);
                EXPECT_EQ(s.texts, QStringList());
                EXPECT_FALSE(szRecordLineOf(record, path).isEmpty()) << "the record forgot the file";
            }
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            if (c.journalChanged)
                EXPECT_EQ(pagesOf(readBytes(path)), pagesOf(readBytes(kept))) << "a page was changed";
            else
                EXPECT_EQ(readBytes(path), readBytes(kept)) << "the file was changed";
            // The file as it was, for the next language or case.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            ASSERT_TRUE(bWriteBytes(path, original));
        }
    }
};

// Each cause at each step of a start, made in this process: the open's look
// at the file, the check that reads it whole, the start's own writes (its
// change of journal, the texts and names it stores) and a load. A start
// that cannot read what it needs ends with one box naming the cause, the
// file and the connection, exit 1; one that can go on does so without a
// box; only damage has the record forget the file.
TEST_F(StartupCauses, EachCauseAtEachStepIsNamed)
{
    using faultvfs::Fault;
    const auto arm = [](Fault fault) { return [fault](const QString &p) { return bArm(p, fault); }; };
    const auto unreadable = [](const QString &p) {
        return QFile::setPermissions(p, {}) && bDropFileOverride() && !QFile(p).open(QIODevice::ReadOnly);
    };
    const auto schemaFormat5 = [](const QString &p) { return bPatch(p, 44, QByteArray("\0\0\0\5", 4)); };
    // The header's read version (byte 19) and write version (byte 18) set
    // to 3, which no SQLite knows: a file it cannot read, and one it reads
    // and does not write.
    const auto readVersion3 = [](const QString &p) { return bPatch(p, 19, QByteArray("\3", 1)); };
    const auto writeVersion3 = [](const QString &p) { return bPatch(p, 18, QByteArray("\3", 1)); };
    const auto none = [](const QString &) { return true; };
    // The first page of a table the start loads is on a bad sector; the
    // schema and the rest read.
    const auto badPageOfTbCat = [](const QString &p) {
        const auto [size, root] = tablePage(p, QStringLiteral("TbCat"));
        if (size <= 0 || root <= 1 || !bArm(p, faultvfs::Fault::ReadError))
            return false;
        faultvfs::vFailReadsOf(qint64(root - 1) * size, qint64(root) * size);
        return true;
    };
    const auto damagedPage = [](const QString &p) {
        const auto [size, root] = tablePage(p, QStringLiteral("TbCat"));
        return size > 0 && root > 1 && bPatch(p, qint64(root - 1) * size, QByteArray(64, '\x7f'));
    };
    const CauseCase cases[] = {
        // The open: the file itself, before SQLite reads it.
        {"a catalogue the user may not read", "Tovira.db", "TOVIRA", false, unreadable, kUnreadableLead},
        {"a catalogue of a schema format SQLite does not know", "Tovira.db", "TOVIRA", false, none, kDamagedLead, true,
         schemaFormat5},
        {"a catalogue of a read version SQLite does not know", "Tovira.db", "TOVIRA", false, none, kDamagedLead, true,
         readVersion3},
        // Read and never written: the start goes on, its writes wait.
        {"a catalogue of a write version SQLite does not know", "Tovira.db", "TOVIRA", false, none, std::nullopt, false,
         writeVersion3},
        // The open: the log's index, made at the first read in write-ahead-log mode.
        {"no room for the catalogue's index, in write-ahead-log mode", "Tovira.db", "TOVIRA", false,
         arm(Fault::IndexFull), kFullLead},
        {"no room for the catalogue's index, as built", "Tovira.db", "TOVIRA", true, arm(Fault::IndexFull), kFullLead,
         false, {}, true},
        {"no room for the dictionary's index, as built", "Dictio.db", "DICTIO", true, arm(Fault::IndexFull), kFullLead,
         false, {}, true},
        // The check that reads every page.
        {"a page the disk cannot read, at the check", "Tovira.db", "TOVIRA", true, arm(Fault::ReadError), kDiskLead},
        {"a damaged page, at the check", "Tovira.db", "TOVIRA", true, none, kDamagedLead, true, damagedPage},
        // A load: the record names the file, which is not read whole.
        {"a page the disk cannot read, at a load", "Tovira.db", "TOVIRA", false, badPageOfTbCat, kDiskLead},
        // The start's writes: a change of journal that finds no room leaves
        // the file as it was, and the start goes on, as it does when the
        // texts and names it stores find none.
        {"no room for any write, as built", "Tovira.db", "TOVIRA", true, arm(Fault::DiskFull), std::nullopt},
        {"no room for any write, in write-ahead-log mode", "Tovira.db", "TOVIRA", false, arm(Fault::DiskFull),
         std::nullopt},
        {"no room for any write of the dictionary, as built", "Dictio.db", "DICTIO", true, arm(Fault::DiskFull),
         std::nullopt},
    };
    for (const CauseCase &c : cases)
        vRun(c);
}

// The databases in a place that cannot be written: a folder this process
// may not write (in this process, its powers to override permissions
// dropped) or a file system mounted read-only (where this process may
// mount). The files are in write-ahead-log mode, as a start leaves them,
// and their log's index cannot be made there: the start says that the
// database is read-only, not that the disk failed, in either language; the
// files and the record are as they were.
class ReadOnlyPlace : public StartMessages, public ::testing::WithParamInterface<FaultSet>
{
};

TEST_P(ReadOnlyPlace, IsSaidToBeReadOnly)
{
    const QString place = folder.file(QStringLiteral("place"));
    ASSERT_TRUE(QDir().mkpath(place));
    for (const char *file : {"Tovira.db", "Dictio.db"})
        ASSERT_TRUE(QFile::rename(folder.file(QString::fromUtf8(file)), QDir(place).filePath(QString::fromUtf8(file))));
    setKey("TOVIRADataBase", "place/Tovira.db");
    setKey("DICTIODataBase", "place/Dictio.db");
    const QString path = QDir(place).filePath(QStringLiteral("Tovira.db"));
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    const QString kept = folder.file(QStringLiteral("before.db"));
    const bool mounts = GetParam() == FaultSet::OnRealMounts;
    const QByteArray placeName = QFile::encodeName(place);
    for (const Language language : {Language::Italian, Language::English}) {
        SCOPED_TRACE(szLanguageName(language));
        const Start s = startIn(language, [&] {
            if (!bWriteBytes(kept, readBytes(path))
                || !bWriteBytes(kept + QStringLiteral(".line"), szRecordLineOf(record, path).toUtf8()))
                return false;
            if (mounts)
                return ::mount(placeName.constData(), placeName.constData(), nullptr, MS_BIND, nullptr) == 0
                    && ::mount(nullptr, placeName.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
            return QFile::setPermissions(place, QFile::ReadOwner | QFile::ExeOwner) && bDropFileOverride()
                && !QFile(QDir(place).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
        });
        if (mounts)
            ::umount2(placeName.constData(), MNT_DETACH);
        QFile::setPermissions(place, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (s.child.exitCode == 77) {
            if (mounts)
                GTEST_SKIP() << "cannot mount a read-only file system here";
            FAIL() << "the folder could not be closed to writes";
        }
        vExpectDatabaseMessage(s, kReadOnlyLead, language, path, "TOVIRA");
        EXPECT_EQ(readBytes(path), readBytes(kept)) << "the file was changed";
        EXPECT_EQ(szRecordLineOf(record, path).toUtf8(), readBytes(kept + QStringLiteral(".line")));
    }
}

INSTANTIATE_TEST_SUITE_P(, ReadOnlyPlace, kFaultSets, szFaultSetName);

// A copy of the program never started before (its databases as the build
// made them) and a first start (no decimal symbol yet), on a small file
// system left with 16 KiB, 48 KiB or 256 KiB free, where this process may
// mount: the changes of journal find room, the log's index of the
// catalogue (16 KiB) or of the dictionary (48 KiB) does not, and the start
// ends with one message naming the full disk, the file and the connection,
// in either language, exit 1, before any window, the pages as they were;
// with room for both it goes on without a word.
TEST_F(StartMessages, ANearlyFullDiskEndsAFreshCopysStart)
{
    SmallFilesystem disk(2048);
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.errorText().toStdString();
    const QString built = ProgramFolder::builtFolder();
    struct Case
    {
        int freeKiB;
        const char *file;
        const char *connection; // nullptr: the start goes on
    };
    for (const bool firstStart : {false, true}) {
        SCOPED_TRACE(firstStart ? "a first start" : "a copy never started");
        for (const Case c : {Case{16, "Tovira.db", "TOVIRA"}, Case{48, "Dictio.db", "DICTIO"},
                             Case{256, "Tovira.db", nullptr}}) {
            SCOPED_TRACE(c.freeKiB);
            for (const Language language : {Language::Italian, Language::English}) {
                SCOPED_TRACE(szLanguageName(language));
                setKey("SEPARATORE DECIMALE", ".");
                setKey("TOVIRADataBase", "Tovira.db");
                setKey("DICTIODataBase", "Dictio.db");
                const QString path = QDir(disk.path()).filePath(QString::fromUtf8(c.file));
                const Start s = startIn(language, [&] {
                    // The start in the language is over: the databases as
                    // built alone on the small disk, then the disk filled.
                    QDir(disk.path()).removeRecursively();
                    for (const auto &[file, key] : {std::pair{"Tovira.db", "TOVIRADataBase"},
                                                    std::pair{"Dictio.db", "DICTIODataBase"}}) {
                        const QString to = QDir(disk.path()).filePath(QString::fromUtf8(file));
                        if (!QFile::copy(QDir(built).filePath(QString::fromUtf8(file)), to))
                            return false;
                        setKey(key, to.toUtf8().constData());
                    }
                    if (firstStart)
                        setKey("SEPARATORE DECIMALE", "");
                    return disk.bFillLeaving(qint64(c.freeKiB) * 1024);
                });
                if (c.connection) {
                    vExpectDatabaseMessage(s, kFullLead, language, path, c.connection);
                    EXPECT_EQ(pagesOf(readBytes(path)),
                              pagesOf(readBytes(QDir(built).filePath(QString::fromUtf8(c.file)))));
                } else {
                    EXPECT_TRUE(s.child.finished && s.child.exited);
                    EXPECT_EQ(s.child.exitCode, 0);
                    EXPECT_EQ(s.texts, QStringList());
                }
                QDir(disk.path()).removeRecursively();
            }
        }
    }
}

// The catalogue on a disk that fails its reads, for real (a file system in
// user space, where this process may mount one): the header cannot be
// read, or every page past the first 4 KiB. The start never dies by a
// signal: it ends with one message that the disk failed, the file and the
// connection named, in either language, exit 1; the record still names the
// file as found sound, for the disk is at fault, not the file.
TEST_F(StartMessages, ADiskThatFailsItsReadsIsNamedOnAFailingDisk)
{
    const QString source = folder.file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("Tovira.db")), QDir(source).filePath(QStringLiteral("Tovira.db"))));
    FailingDisk disk(source);
    if (!disk.isValid())
        GTEST_SKIP() << "no failing disk here: " << disk.errorText().toStdString();
    const QString path = QDir(disk.path()).filePath(QStringLiteral("Tovira.db"));
    setKey("TOVIRADataBase", path.toUtf8().constData());
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    const QString kept = folder.file(QStringLiteral("before.db"));
    for (const qint64 failingFrom : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(failingFrom == 0 ? "the header" : "the pages past the first 4 KiB");
        for (const Language language : {Language::Italian, Language::English}) {
            SCOPED_TRACE(szLanguageName(language));
            const Start s = startIn(language, [&] {
                return bWriteBytes(kept, readBytes(path))
                    && bWriteBytes(kept + QStringLiteral(".line"), szRecordLineOf(record, path).toUtf8())
                    && disk.bFailReads(QStringLiteral("Tovira.db"), failingFrom);
            });
            ASSERT_TRUE(disk.bStopFailing()) << disk.errorText().toStdString();
            ASSERT_NE(s.child.exitCode, 77) << disk.errorText().toStdString();
            vExpectDatabaseMessage(s, kDiskLead, language, path, "TOVIRA");
            EXPECT_EQ(readBytes(path), readBytes(kept)) << "the file was changed";
            EXPECT_EQ(szRecordLineOf(record, path).toUtf8(), readBytes(kept + QStringLiteral(".line")));
        }
    }
}
