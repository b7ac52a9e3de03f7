#include "platform/AppFolder.h"
#include "platform/InstanceLock.h"
#include "platform/RecordingMessageSink.h"
#include "platform/RegionalSettings.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileEntry.h"
#include "support/ChildProcess.h"
#include "support/FolderFiles.h"
#include "support/SparseFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include <sys/stat.h>

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(PathHelper, DataFileNamesFindFilesWithoutRegardToCase)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Img/FreF/DefFreF.jpg")));
    touch(dir.filePath(QStringLiteral("IMG/TecS/Draw.Jpg")));
    touch(dir.filePath(QStringLiteral("Img/SorryNotImg.Jpg")));
    ScopedAppFolder folder(dir.path());
    const QString base = dir.path() + u'/';

    struct Case { const char *name; const char *expected; };
    const Case cases[] = {
        {"Img\\FreF\\DefFreF.jpg", "Img/FreF/DefFreF.jpg"},
        {"img\\fref\\deffref.JPG", "Img/FreF/DefFreF.jpg"},
        {"\\IMG\\TecS\\draw.jpg", "IMG/TecS/Draw.Jpg"},
        {"Img\\SorryNotImg.Jpg", "Img/SorryNotImg.Jpg"},
        {"Img/FreF//DefFreF.jpg", "Img/FreF/DefFreF.jpg"},
        // Components that do not exist are kept as written.
        {"Img\\FreF\\Missing.jpg", "Img/FreF/Missing.jpg"},
        {"Img\\NoFolder\\x.jpg", "Img/NoFolder/x.jpg"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(szResolvePath(QString::fromUtf8(c.name)), base + QString::fromUtf8(c.expected)) << c.name;

    // An absolute path that exists is taken as it is.
    const QString absolute = dir.filePath(QStringLiteral("Img/FreF/DefFreF.jpg"));
    EXPECT_EQ(szResolvePath(absolute), absolute);
}

TEST(PathHelper, ProgramFolderAndNameCanBeSetAndRestored)
{
    const QString before = szAppFolder();
    {
        ScopedAppFolder folder(QStringLiteral("/some/where"));
        EXPECT_EQ(szAppFolder(), QStringLiteral("/some/where"));
    }
    EXPECT_EQ(szAppFolder(), before);
    EXPECT_EQ(szAppName(), QStringLiteral("Tovira32"));
}

TEST(MessageSink, RecordingSinkAnswersFromItsScript)
{
    ScopedRecordingSink sink;
    sink.answer(kAnsNo);
    EXPECT_EQ(iMsgBox(QStringLiteral("Q1"), MsgButtons::YesNo, MsgIcon::Question), kAnsNo);
    // Without a script: OK for an OK box, Yes for a question.
    EXPECT_EQ(iMsgBox(QStringLiteral("Q2"), MsgButtons::YesNo, MsgIcon::Question), kAnsYes);
    EXPECT_EQ(iMsgBox(QStringLiteral("E"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("GetCfg")), kAnsOk);
    sink.setDefaultAnswer(kAnsNo);
    sink.answer(kAnsYes);
    EXPECT_EQ(iMsgBox(QStringLiteral("Q3"), MsgButtons::YesNo, MsgIcon::Question), kAnsYes);
    EXPECT_EQ(iMsgBox(QStringLiteral("Q4"), MsgButtons::YesNo, MsgIcon::Question), kAnsNo);
    ASSERT_EQ(sink.count(), 5);
    EXPECT_EQ(sink.texts(), (QStringList{"Q1", "Q2", "E", "Q3", "Q4"}));
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
    EXPECT_EQ(sink.messages()[2].title, QStringLiteral("GetCfg"));
}

TEST(MessageSink, ScopedSinksNestAndRestore)
{
    IMessageSink *outer = &messageSink();
    {
        ScopedRecordingSink a;
        {
            ScopedRecordingSink b;
            iMsgBox(QStringLiteral("inner"), MsgButtons::Ok, MsgIcon::None);
            EXPECT_EQ(b.count(), 1);
        }
        iMsgBox(QStringLiteral("outer"), MsgButtons::Ok, MsgIcon::None);
        EXPECT_EQ(a.texts(), QStringList{QStringLiteral("outer")});
    }
    EXPECT_EQ(&messageSink(), outer);
}

TEST(RuntimeGuard, ShowsTheStandardBoxAndGoesOn)
{
    ScopedRecordingSink sink;
    int after = 0;
    struct Case { const char *name; std::function<void()> code; QString text; };
    const Case cases[] = {
        {"overflow", [] { throw CRuntimeError(kErrOverflow); }, QStringLiteral("6 Overflow")},
        {"own text", [] { throw CRuntimeError(53, QStringLiteral("File not found")); }, QStringLiteral("53 File not found")},
        {"other exception", [] { throw std::runtime_error("boom"); }, QStringLiteral("-2147467259 boom")},
    };
    for (const Case &c : cases) {
        sink.clear();
        EXPECT_FALSE(vGuard(c.code)) << c.name;
        ++after;
        ASSERT_EQ(sink.count(), 1) << c.name;
        EXPECT_EQ(sink.lastText(), c.text) << c.name;
        EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
        EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);
    }
    EXPECT_EQ(after, 3);

    sink.clear();
    EXPECT_TRUE(vGuard([] {}));
    EXPECT_EQ(sink.count(), 0);
}

TEST(RuntimeGuard, ErrorCarriesNumberAndStandardText)
{
    const CRuntimeError e(kErrNoCurrentRecord);
    EXPECT_EQ(e.number(), 3021);
    EXPECT_TRUE(e.text().startsWith(QLatin1String("Either BOF or EOF is True")));
    EXPECT_EQ(szErrorMessage(kErrOverflow), QStringLiteral("6 Overflow"));
    EXPECT_EQ(szErrorText(12345), QStringLiteral("Application-defined or object-defined error"));
}

TEST(RegionalSettings, SystemLocaleUnlessReplaced)
{
    EXPECT_EQ(regionalSettings().decimalSeparator(), QLocale::system().decimalPoint());
    {
        ScopedRegionalSettings italian(QStringLiteral(","), QStringLiteral("."));
        EXPECT_EQ(regionalSettings().decimalSeparator(), QStringLiteral(","));
        EXPECT_EQ(regionalSettings().thousandsSeparator(), QStringLiteral("."));
        {
            ScopedRegionalSettings english(QStringLiteral("."), QStringLiteral(","));
            EXPECT_EQ(regionalSettings().decimalSeparator(), QStringLiteral("."));
        }
        EXPECT_EQ(regionalSettings().decimalSeparator(), QStringLiteral(","));
    }
    EXPECT_EQ(regionalSettings().decimalSeparator(), QLocale::system().decimalPoint());
}

// A locale with separators of its own gives them; the C/POSIX locale names
// none, so the configured decimal symbol is the one in use there, with no
// thousands separator (the configured "," must not also group digits).
TEST(RegionalSettings, LocaleWithoutSeparatorsTakesTheConfiguredSymbol)
{
    struct Case { const char *locale; const char *configured; const char *decimal; const char *thousands; };
    const Case cases[] = {
        {"C", ",", ",", ""},     {"C", ".", ".", ""},      {"C", "", ".", ""},
        {"it_IT", ".", ",", "."}, {"en_US", ",", ".", ","}, {"de_DE", "", ",", "."},
    };
    for (const Case &c : cases) {
        setFallbackDecimalSeparator(QString::fromUtf8(c.configured));
        const CSystemRegionalSettings rs{QLocale(QString::fromUtf8(c.locale))};
        EXPECT_EQ(rs.decimalSeparator(), QString::fromUtf8(c.decimal)) << c.locale << " / " << c.configured;
        EXPECT_EQ(rs.thousandsSeparator(), QString::fromUtf8(c.thousands)) << c.locale << " / " << c.configured;
    }
    setFallbackDecimalSeparator(QString());
}

TEST(InstanceLock, OnlyOneInstanceHoldsTheProgramFolder)
{
    QTemporaryDir dir;
    CInstanceLock first(dir.path(), QStringLiteral("Tovira32"));
    CInstanceLock second(dir.path(), QStringLiteral("Tovira32"));
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock()); // holding it already
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Tovira32.lock"))));
    EXPECT_FALSE(second.tryLock());
    first.unlock();
    EXPECT_TRUE(second.tryLock());
}

// Who holds a lock that cannot be taken: an instance of this machine that
// runs, or one that the lock says runs on another machine; a lock file
// without a holder is unreadable.
TEST(InstanceLock, SaysWhoHoldsTheLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tovira32.lock"));
    CInstanceLock first(dir.path(), QStringLiteral("Tovira32"));
    ASSERT_TRUE(first.tryLock());
    EXPECT_EQ(first.state(), CInstanceLock::State::Held);
    CInstanceLock second(dir.path(), QStringLiteral("Tovira32"));
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.state(), CInstanceLock::State::Running);
    EXPECT_EQ(second.holderPid(), QCoreApplication::applicationPid());
    first.unlock();

    // A lock of this host name written on another machine (a restored
    // folder, a cloned machine) names another machine identifier: that is
    // another computer, whether its process number runs here or not.
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray app = QCoreApplication::applicationName().toUtf8();
    struct Case { QByteArray content; CInstanceLock::State state; qint64 pid; QByteArray host; QByteArray machine; };
    const Case cases[] = {
        {"4242\nTovira32\nbanco-prova-7\n", CInstanceLock::State::OtherHost, 4242, "banco-prova-7", ""},
        {"not a lock", CInstanceLock::State::Unreadable, 0, "", ""},
        {self + "\nTovira32\n" + host + "\nclone-of-another-machine\n", CInstanceLock::State::OtherHost,
         QCoreApplication::applicationPid(), host, "clone-of-another-machine"},
        {"999999999\nTovira32\n" + host + "\nclone-of-another-machine\nboot\n", CInstanceLock::State::OtherHost,
         999999999, host, "clone-of-another-machine"},
        // A live holder of this machine is only believed while its process
        // is the program the lock names (the test's own process here).
        {self + "\n" + app + "\n" + host + "\n" + QSysInfo::machineUniqueId() + "\n", CInstanceLock::State::Running,
         QCoreApplication::applicationPid(), host, QSysInfo::machineUniqueId()},
    };
    for (const Case &c : cases) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.content);
        }
        CInstanceLock lock(dir.path(), QStringLiteral("Tovira32"));
        EXPECT_FALSE(lock.tryLock()) << c.content.constData();
        EXPECT_EQ(lock.state(), c.state) << c.content.constData();
        EXPECT_EQ(lock.holderPid(), c.pid);
        EXPECT_EQ(lock.holderHost(), QString::fromUtf8(c.host));
        EXPECT_EQ(lock.holderMachineId(), QString::fromUtf8(c.machine));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.content); // never taken over
    }

    // What stands at the name but a regular file of a lock's size does not
    // say who holds it either, and is never waited for nor read whole: a
    // FIFO (whose open waits for a writer), links (to a device, to a lock
    // file), a folder, a lock file grown huge. Each is left as it is.
    QFile::remove(path);
    bWriteBytes(dir.filePath(QStringLiteral("a lock")), self + "\nTovira32\n" + host + "\n");
    struct Thing { const char *what; std::function<bool()> make; };
    const Thing things[] = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a link to a lock file", [&] { return QFile::link(dir.filePath(QStringLiteral("a lock")), path); }},
        {"a folder", [&] { return QDir().mkdir(path); }},
        {"a lock file of 100 MB", [&] { return bWriteBytes(path, "7") && bGrowSparse(path, qint64(100) << 20); }},
    };
    for (const Thing &t : things) {
        SCOPED_TRACE(t.what);
        ASSERT_TRUE(t.make());
        const FileEntry before = fileEntryAt(path);
        const ChildResult r = runInChild(
            [&](int) {
                CInstanceLock lock(dir.path(), QStringLiteral("Tovira32"));
                if (lock.tryLock())
                    return 1;
                return lock.state() == CInstanceLock::State::Unreadable && lock.holderPid() == 0 ? 0 : 2;
            },
            10000);
        EXPECT_TRUE(r.finished) << "the lock was waited for";
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(fileEntryAt(path), before);
        if (!QFile::remove(path))
            QDir().rmdir(path);
    }
}

TEST(InstanceLock, LockLeftByADeadInstanceIsTakenOver)
{
    QTemporaryDir dir;
    {
        // A lock file naming a process that no longer runs.
        QFile f(dir.filePath(QStringLiteral("Tovira32.lock")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("999999999\n");
        f.write(QCoreApplication::applicationName().toUtf8() + "\n");
        f.write(QSysInfo::machineHostName().toUtf8() + "\n");
    }
    CInstanceLock lock(dir.path(), QStringLiteral("Tovira32"));
    EXPECT_TRUE(lock.tryLock());
}
