// A program folder that belongs to a user, which root starts too (an
// administrator trying the installation, a script run with sudo): what root's
// run makes or replaces there stays the folder owner's, so that the owner's
// own runs go on as before. Both runs are the built program started as a
// user starts it (support/StartedProgram.h), each saving the settings by
// "&Setup".
#include "StartupFixture.h"

#include "support/FolderFiles.h"
#include "support/StartedProgram.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

#include <cerrno>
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
    QStringList given{folder.path(), home.path()};
    QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isDir() || ProgramFolder::isCopied(QDir(folder.path()).relativeFilePath(path)))
            given << path;
    }
    for (const QString &path : given)
        if (::chown(QFile::encodeName(path).constData(), owner.uid, owner.gid) != 0)
            GTEST_SKIP() << "cannot give a folder to another user here: " << std::strerror(errno);
    const QByteArray cfg = QFile::encodeName(cfgPath());
    ASSERT_EQ(::chmod(cfg.constData(), 0640), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString ownerUid = QString::number(owner.uid);

    ProgramStart start;
    start.command = folder.file(QStringLiteral("Tovira32"));
    start.workingDir = home.path();
    start.environment = {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("TOVIRA_REGISTRY="),
                         QStringLiteral("HOME=") + home.path()};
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
