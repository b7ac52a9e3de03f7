// A program folder that belongs to a user, which root starts too (an
// administrator trying the installation, a script run with sudo), or that
// the members of a group share: what one user's run makes, replaces or
// leaves there (its lock, when it was ended by a signal) never stops
// another user's, and the owner's own runs go on as before. Every run is
// the built program started as a user starts it (support/StartedProgram.h).
#include "StartupFixture.h"

#include "platform/InstanceLock.h"
#include "platform/files/FileEntry.h"
#include "support/FolderFiles.h"
#include "support/StartedProgram.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/file.h>
#include <sys/stat.h>
#include <utime.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

using AnotherUsersFolder = StartupTest;

// Every file and folder under `root` as "<path relative to root> <uid>", for
// those that are not links to the build's own files (the program, the
// library, the pictures), which a copy shares with the build.
QStringList ownersUnder(const QString &root)
{
    QStringList owners;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st{};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_nlink > 1))
            continue;
        owners << QDir(root).relativeFilePath(path) + u' ' + QString::number(st.st_uid);
    }
    owners.sort();
    return owners;
}

// The steps of a user who opens "&Setup", types a company over the one
// shown, saves with "&Ok" and closes the program.
QStringList savingSteps(const QString &company)
{
    return {QStringLiteral("window Tovira32"), QStringLiteral("menu &Setup"), QStringLiteral("key Ctrl+A"),
            QStringLiteral("type ") + company, QStringLiteral("click &Ok"), QStringLiteral("window Tovira32"),
            QStringLiteral("close")};
}

const QString kSaved = QStringLiteral("message Affinchè le modifiche abbiano effetto é necessario uscire da programma");

// Gives the copy of the program folder, its folders and every file in it
// but the links to the build's files, to `owner`:`group`, the folders with
// `folderMode`; where the group may write the folders, it may write the
// files too. False where this process may not give them.
bool bGiveCopy(const ProgramFolder &folder, uid_t owner, gid_t group, mode_t folderMode)
{
    QStringList given{folder.path()};
    QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        given << it.next();
    for (const QString &path : given) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st{};
        if (::lstat(name.constData(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_nlink > 1))
            continue;
        const mode_t mode = S_ISDIR(st.st_mode) ? folderMode : (st.st_mode & 07777) | (folderMode & S_IWGRP);
        if (::chown(name.constData(), owner, group) != 0 || ::chmod(name.constData(), mode) != 0)
            return false;
    }
    return true;
}

// A start of the program in `folder` by a user whose home, and working
// folder, is `home`; the registry the program folder's own.
ProgramStart startOf(const ProgramFolder &folder, const QString &home)
{
    ProgramStart start;
    start.command = folder.file(QStringLiteral("Tovira32"));
    start.workingDir = home;
    start.environment = {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("TOVIRA_REGISTRY="),
                         QStringLiteral("HOME=") + home};
    return start;
}

// A start that shows the main window and closes it: the driver tells only
// that its steps are done.
const QStringList kShowAndClose{QStringLiteral("window Tovira32"), QStringLiteral("close")};

} // namespace

// Root starts a copy of the program folder that a user owns (its
// configuration 0640) and saves the settings: every file the run made or
// replaced is the user's, the backup with the configuration's rights. The
// user then starts it, saves the settings without any other box, and the
// start brings the database record up to date (a database changed since
// root's run is recorded anew).
TEST_F(AnotherUsersFolder, RootsRunLeavesItUsableByItsOwner)
{
    const TestUser &owner = kMemberA;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The folder, the files a copy holds as its own and the user's home are
    // the user's; the links to the build's files stay as they are.
    if (!bGiveCopy(folder, owner.uid, owner.gid, 0755)
        || ::chown(QFile::encodeName(home.path()).constData(), owner.uid, owner.gid) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here: " << std::strerror(errno);
    const QByteArray cfg = QFile::encodeName(cfgPath());
    ASSERT_EQ(::chmod(cfg.constData(), 0640), 0);
    const QString ownerUid = QString::number(owner.uid);

    ProgramStart start = startOf(folder, home.path());
    const auto run = [&](std::optional<TestUser> as, const QString &company) {
        start.as = as;
        start.steps = savingSteps(company);
        return runProgram(start);
    };

    const ProgramEnd byRoot = run(std::nullopt, QStringLiteral("Amministratore"));
    ASSERT_TRUE(byRoot.finished) << byRoot.told.join(u'\n').toStdString() << byRoot.errors.toStdString();
    EXPECT_EQ(byRoot.exitCode, 0) << byRoot.errors.toStdString();
    EXPECT_EQ(byRoot.told, (QStringList{kSaved, QStringLiteral("done")}));
    EXPECT_TRUE(cfgLines().contains(QStringLiteral("SOCIETA=Amministratore")));
    // Nothing of root's: the files made (the backup, the record) are the
    // user's, and so is every file replaced.
    const QStringList afterRoot = ownersUnder(folder.path());
    for (const QString &made : {QStringLiteral("Tovira32.BCK"), QStringLiteral("Tovira32.CHK")})
        EXPECT_TRUE(afterRoot.contains(made + u' ' + ownerUid)) << afterRoot.join(u'\n').toStdString();
    QStringList notTheOwners;
    for (const QString &line : afterRoot)
        if (!line.endsWith(u' ' + ownerUid))
            notTheOwners << line;
    EXPECT_EQ(notTheOwners, QStringList());
    struct stat backup{};
    ASSERT_EQ(::lstat(QFile::encodeName(folder.file(QStringLiteral("Tovira32.BCK"))).constData(), &backup), 0);
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    EXPECT_EQ(backup.st_gid, owner.gid);

    // A database changed since root's run: the record names its state then.
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    const QByteArray recordAfterRoot = readBytes(record);
    const utimbuf earlier{1700000000, 1700000000};
    ASSERT_EQ(::utime(QFile::encodeName(folder.file(QStringLiteral("Tovira.db"))).constData(), &earlier), 0);

    const ProgramEnd byOwner = run(owner, QStringLiteral("Frigoriferi Rossi"));
    if (byOwner.errors.startsWith("cannot change user"))
        GTEST_SKIP() << byOwner.errors.constData();
    ASSERT_TRUE(byOwner.finished) << byOwner.told.join(u'\n').toStdString() << byOwner.errors.toStdString();
    EXPECT_EQ(byOwner.exitCode, 0) << byOwner.errors.toStdString();
    EXPECT_EQ(byOwner.told, (QStringList{kSaved, QStringLiteral("done")}));
    EXPECT_TRUE(cfgLines().contains(QStringLiteral("SOCIETA=Frigoriferi Rossi")));
    EXPECT_TRUE(QString::fromUtf8(readBytes(folder.file(QStringLiteral("Tovira32.BCK"))))
                    .contains(QStringLiteral("SOCIETA=Amministratore")));
    EXPECT_NE(readBytes(record), recordAfterRoot) << "the record was not brought up to date";
    EXPECT_EQ(ownersUnder(folder.path()), afterRoot);
}

// A run ended by a signal (a logout's TERM or HUP, a Ctrl+C's INT, a kill)
// leaves its lock file, of its user, which another user may not write: in a
// folder that a group shares (root's and the group's, set-group-ID, 2775,
// every file the group's to write), a member's run under umask 022; root's
// run in a member's folder. The other user's next start takes it over and
// shows its main window (it never ends silently), and so does the ended
// run's own user's start after that; the lock goes as the program closes.
TEST_F(AnotherUsersFolder, ARunEndedByASignalStopsNoOtherUser)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 01777), 0);
    TestUser memberA = kMemberA;
    memberA.umask = 022;
    const TestUser root{0, 0, {}, 022};
    struct Case
    {
        const char *what;
        bool shared; // the group's folder, else member A's
        const TestUser *ended;
        const char *signal;
        int number;
        const TestUser *next;
    };
    const Case cases[] = {
        {"a member's run ended by TERM in the group's folder", true, &memberA, "TERM", SIGTERM, &kMemberB},
        {"a member's run ended by INT in the group's folder", true, &memberA, "INT", SIGINT, &kMemberB},
        {"a member's run killed in the group's folder", true, &memberA, "KILL", SIGKILL, &kMemberB},
        {"root's run ended by TERM in a member's folder", false, &root, "TERM", SIGTERM, &kMemberA},
        {"root's run ended by HUP in a member's folder", false, &root, "HUP", SIGHUP, &kMemberA},
    };
    ProgramStart start = startOf(folder, home.path());
    const QString lock = folder.file(QStringLiteral("Tovira32.lock"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool given = c.shared ? bGiveCopy(folder, 0, kSharingGroup, 02775)
                                    : bGiveCopy(folder, kMemberA.uid, kMemberA.gid, 0755);
        if (!given)
            GTEST_SKIP() << "cannot give a folder to another user here: " << std::strerror(errno);

        start.as = *c.ended;
        start.steps = {QStringLiteral("window Tovira32"), QStringLiteral("signal ") + QString::fromUtf8(c.signal)};
        const ProgramEnd ended = runProgram(start);
        if (ended.errors.startsWith("cannot change user"))
            GTEST_SKIP() << ended.errors.constData();
        ASSERT_TRUE(ended.finished) << ended.told.join(u'\n').toStdString() << ended.errors.toStdString();
        ASSERT_FALSE(ended.exited) << "exit " << ended.exitCode << ": " << ended.errors.toStdString();
        ASSERT_EQ(ended.signal, c.number);
        ASSERT_TRUE(fileEntryAt(lock).exists()) << "the ended run left no lock";

        for (const TestUser *user : {c.next, c.ended}) {
            SCOPED_TRACE(user == c.next ? "the other user's start" : "the ended run's user's start");
            start.as = *user;
            start.steps = kShowAndClose;
            const ProgramEnd shown = runProgram(start);
            ASSERT_TRUE(shown.finished) << shown.told.join(u'\n').toStdString() << shown.errors.toStdString();
            EXPECT_EQ(shown.exitCode, 0) << shown.errors.toStdString();
            EXPECT_EQ(shown.told, QStringList{QStringLiteral("done")}) << "the main window did not show";
            EXPECT_FALSE(fileEntryAt(lock).exists());
        }
    }
}

// Where another user's instance runs, a member's start shows one box that
// says so, naming the user and process, and ends with 1; the lock stays as
// it was.
TEST_F(AnotherUsersFolder, AnotherUsersLockIsNamedInOneBox)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 01777), 0);
    const QString lock = folder.file(QStringLiteral("Tovira32.lock"));
    ProgramStart start = startOf(folder, home.path());
    start.steps = kShowAndClose;
    start.as = kMemberA;

    // Root's instance (this process) runs in a folder the group shares.
    if (!bGiveCopy(folder, 0, kSharingGroup, 02775))
        GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);
    {
        CInstanceLock running(folder.path(), QStringLiteral("Tovira32"));
        ASSERT_TRUE(running.tryLock());
        const QByteArray held = readBytes(lock);
        const ProgramEnd end = runProgram(start);
        if (end.errors.startsWith("cannot change user"))
            GTEST_SKIP() << end.errors.constData();
        ASSERT_TRUE(end.finished) << end.told.join(u'\n').toStdString();
        EXPECT_EQ(end.exitCode, 1) << end.errors.toStdString();
        EXPECT_EQ(end.told, QStringList{QStringLiteral("message Il programma è in uso da un altro utente. / "
                                                       "Utente: root / Processo: ")
                                        + QString::number(QCoreApplication::applicationPid())});
        EXPECT_EQ(readBytes(lock), held);
    }
}

// A member who may not make files in root's folder (0755) is told so, naming
// the folder, whatever lock stands there: one that root's killed run left,
// which the member could not delete either, or one that root's start holds
// while it takes it over (it names a run that has ended). The start ends
// with 1 and the lock stays as it was.
TEST_F(AnotherUsersFolder, AUserWhoMayNotWriteTheFolderIsToldSoWhateverLockStandsThere)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 01777), 0);
    if (!bGiveCopy(folder, 0, 0, 0755))
        GTEST_SKIP() << "cannot give a folder to another user here: " << std::strerror(errno);
    const QString lock = folder.file(QStringLiteral("Tovira32.lock"));
    ProgramStart start = startOf(folder, home.path());
    const QStringList told{
        QStringLiteral("message Impossibile creare il file di blocco: la cartella del programma deve essere "
                       "scrivibile. / ")
        + QFileInfo(folder.path()).absoluteFilePath()};

    // Root's run, ended.
    start.steps = {QStringLiteral("window Tovira32"), QStringLiteral("signal KILL")};
    const ProgramEnd ended = runProgram(start);
    ASSERT_TRUE(ended.finished && !ended.exited) << ended.told.join(u'\n').toStdString();
    const QByteArray left = readBytes(lock);
    ASSERT_FALSE(left.isEmpty());
    start.as = kMemberA;
    start.steps = kShowAndClose;
    {
        SCOPED_TRACE("a lock root's run left");
        const ProgramEnd end = runProgram(start);
        if (end.errors.startsWith("cannot change user"))
            GTEST_SKIP() << end.errors.constData();
        ASSERT_TRUE(end.finished) << end.told.join(u'\n').toStdString();
        EXPECT_EQ(end.exitCode, 1) << end.errors.toStdString();
        EXPECT_EQ(end.told, told);
        EXPECT_EQ(readBytes(lock), left);
    }

    // Root's start (this process) holds it while it takes it over.
    SCOPED_TRACE("a lock root's start is taking over");
    QFile takenOver(lock);
    ASSERT_TRUE(takenOver.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(takenOver.handle(), LOCK_EX | LOCK_NB), 0);
    const ProgramEnd end = runProgram(start);
    ASSERT_TRUE(end.finished) << end.told.join(u'\n').toStdString();
    EXPECT_EQ(end.exitCode, 1) << end.errors.toStdString();
    EXPECT_EQ(end.told, told);
    EXPECT_EQ(readBytes(lock), left);
}
