// A file written whole or not at all, on real files and real links: the
// write replaces what stands at the name and never writes where a link
// points; it acts in the folder it opened, and replaces nothing when the
// path no longer leads there or when the caller's last look refuses.
#include "platform/files/WholeFile.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class WholeFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;     // the folder written in
    QTemporaryDir outside; // another folder, where links point
    QString in(const QString &name) const { return dir.filePath(name); }
    QString out(const QString &name) const { return outside.filePath(name); }
};

// Whether the file system of the folder makes files without a name.
bool bMakesNamelessFiles(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// A link at the name, to a file or to none, through another link or not, is
// replaced by the file written; where it pointed nothing is written or made.
TEST_F(WholeFile, ALinkAtTheNameIsReplacedNeverFollowed)
{
    ASSERT_TRUE(bWriteBytes(out(QStringLiteral("kept.txt")), "not to be touched"));
    struct Case { const char *what; QString target; QString kept; };
    const Case cases[] = {
        {"a link to a file", out(QStringLiteral("kept.txt")), out(QStringLiteral("kept.txt"))},
        {"a link to no file", out(QStringLiteral("new.txt")), out(QStringLiteral("new.txt"))},
        {"a link relative to its folder", QStringLiteral("sibling.txt"), in(QStringLiteral("sibling.txt"))},
        {"a link to a link to a file", in(QStringLiteral("chain")), out(QStringLiteral("kept.txt"))},
    };
    ASSERT_TRUE(QFile::link(out(QStringLiteral("kept.txt")), in(QStringLiteral("chain"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = in(QStringLiteral("list.txt"));
        QFile::remove(name);
        ASSERT_TRUE(QFile::link(c.target, name));
        const QByteArray keptBefore = readBytes(c.kept);
        QString reason;
        ASSERT_TRUE(bWriteWholeFile(name, "the list", &reason)) << reason.toStdString();
        EXPECT_FALSE(QFileInfo(name).isSymLink());
        EXPECT_EQ(readBytes(name), "the list");
        EXPECT_EQ(readBytes(c.kept), keptBefore);
        EXPECT_EQ(entriesIn(outside.path()), QStringList{QStringLiteral("kept.txt")});
    }
    EXPECT_EQ(entriesIn(dir.path()), (QStringList{QStringLiteral("chain"), QStringLiteral("list.txt")}));
}

// The steps see the temporary file once it holds every byte (before its name
// leads to it, where the file system makes files without a name), and what
// stands at the name before anything is made and just before it is
// replaced; a step that refuses leaves the name as it was and no temporary
// file.
TEST_F(WholeFile, StepsSeeTheWrittenFileAndMayStopTheReplace)
{
    const QString name = in(QStringLiteral("list.txt"));
    ASSERT_TRUE(bWriteBytes(name, "old list"));
    const bool nameless = bMakesNamelessFiles(dir.path());
    QString temporary;
    FileEntry made;
    QList<FileEntry> seen;
    WholeFileSteps steps;
    steps.written = [&](const QString &path, int file, const QByteArray &bytes) {
        temporary = path;
        made = fileEntryOf(file);
        EXPECT_EQ(bytes, "new list");
        // No name leads to the file yet where it can be made without one.
        QStringList there{QStringLiteral("list.txt")};
        if (!nameless)
            there << QFileInfo(path).fileName();
        EXPECT_EQ(entriesIn(dir.path()), there);
        if (!nameless) {
            EXPECT_EQ(readBytes(path), "new list");
        }
        return true;
    };
    steps.mayWriteIn = [&](int folder, const FileEntry &atName) {
        EXPECT_EQ(fileEntryOf(folder), fileEntryAt(dir.path()));
        seen << atName;
        return seen.size() < 2;
    };
    QString reason;
    EXPECT_FALSE(bWriteWholeFile(name, "new list", &reason, std::nullopt, steps));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(QFileInfo(temporary).dir().canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_TRUE(QFileInfo(temporary).fileName().contains(QRegularExpression(QStringLiteral("^list\\.txt\\.[A-Za-z]{6}$"))))
        << temporary.toStdString();
    EXPECT_EQ(made.kind, FileEntry::Kind::File);
    EXPECT_EQ(seen, (QList<FileEntry>{fileEntryAt(name), fileEntryAt(name)}));
    EXPECT_EQ(readBytes(name), "old list");
    EXPECT_EQ(entriesIn(dir.path()), QStringList{QStringLiteral("list.txt")});

    // A written step that refuses stops the write as well, and so does the
    // first look at the folder, before anything is made in it.
    steps.written = [](const QString &, int, const QByteArray &) { return false; };
    steps.mayWriteIn = nullptr;
    EXPECT_FALSE(bWriteWholeFile(name, "new list", nullptr, std::nullopt, steps));
    EXPECT_EQ(readBytes(name), "old list");
    EXPECT_EQ(entriesIn(dir.path()), QStringList{QStringLiteral("list.txt")});
    bool written = false;
    steps.written = [&](const QString &, int, const QByteArray &) { return written = true; };
    steps.mayWriteIn = [](int, const FileEntry &) { return false; };
    EXPECT_FALSE(bWriteWholeFile(name, "new list", nullptr, std::nullopt, steps));
    EXPECT_FALSE(written);
    EXPECT_EQ(entriesIn(dir.path()), QStringList{QStringLiteral("list.txt")});
}

// The folder of the path is swapped for a link to another folder right as
// the write opens it: the steps are shown the folder actually opened, and
// the write acts there alone.
TEST_F(WholeFile, TheStepsSeeTheFolderActuallyOpened)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    vSetWholeFileTestHook([&](WholeFileMoment moment) {
        if (moment != WholeFileMoment::OpeningTheFolder)
            return;
        EXPECT_TRUE(QDir(dir.path()).rename(QStringLiteral("sub"), QStringLiteral("sub.old")));
        EXPECT_TRUE(QFile::link(outside.path(), in(QStringLiteral("sub"))));
    });
    QList<FileEntry> folders;
    WholeFileSteps steps;
    steps.mayWriteIn = [&](int folder, const FileEntry &) {
        folders << fileEntryOf(folder);
        return true;
    };
    QString reason;
    EXPECT_TRUE(bWriteWholeFile(in(QStringLiteral("sub/list.txt")), "the list", &reason, std::nullopt, steps))
        << reason.toStdString();
    vSetWholeFileTestHook({});
    EXPECT_EQ(folders, (QList<FileEntry>{fileEntryAt(outside.path()), fileEntryAt(outside.path())}));
    EXPECT_EQ(readBytes(out(QStringLiteral("list.txt"))), "the list");
    EXPECT_EQ(entriesIn(in(QStringLiteral("sub.old"))), QStringList());
}

// The folder of the path is swapped for a link to another folder while the
// bytes are written: the rename would land in the folder opened at the
// start, which the path no longer names, so nothing is replaced in either.
TEST_F(WholeFile, AFolderSwappedOnTheWayReplacesNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString name = in(QStringLiteral("sub/data.db"));
    ASSERT_TRUE(bWriteBytes(name, "the user's file"));
    ASSERT_TRUE(bWriteBytes(out(QStringLiteral("data.db")), "another folder's file"));
    WholeFileSteps steps;
    steps.written = [&](const QString &, int, const QByteArray &) {
        EXPECT_TRUE(QDir(dir.path()).rename(QStringLiteral("sub"), QStringLiteral("sub.old")));
        EXPECT_TRUE(QFile::link(outside.path(), in(QStringLiteral("sub"))));
        return true;
    };
    QString reason;
    EXPECT_FALSE(bWriteWholeFile(name, "the list", &reason, std::nullopt, steps));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readBytes(in(QStringLiteral("sub.old/data.db"))), "the user's file");
    EXPECT_EQ(readBytes(out(QStringLiteral("data.db"))), "another folder's file");
    EXPECT_EQ(entriesIn(in(QStringLiteral("sub.old"))), QStringList{QStringLiteral("data.db")});
    EXPECT_EQ(entriesIn(outside.path()), QStringList{QStringLiteral("data.db")});
}

// What stands at a name, looked at without following a link.
TEST_F(WholeFile, EntriesDescribeTheNameItself)
{
    ASSERT_TRUE(bWriteBytes(in(QStringLiteral("file")), "x"));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), in(QStringLiteral("dangling"))));
    ASSERT_TRUE(QFile::link(in(QStringLiteral("file")), in(QStringLiteral("link"))));
    EXPECT_EQ(fileEntryAt(in(QStringLiteral("missing"))).kind, FileEntry::Kind::None);
    EXPECT_EQ(fileEntryAt(in(QStringLiteral("file"))).kind, FileEntry::Kind::File);
    EXPECT_EQ(fileEntryAt(dir.path()).kind, FileEntry::Kind::Folder);
    const FileEntry dangling = fileEntryAt(in(QStringLiteral("dangling")));
    EXPECT_EQ(dangling.kind, FileEntry::Kind::Link);
    EXPECT_EQ(dangling.linkTarget, QStringLiteral("nowhere"));
    const FileEntry link = fileEntryAt(in(QStringLiteral("link")));
    EXPECT_EQ(link.kind, FileEntry::Kind::Link);
    EXPECT_NE(link.inode, fileEntryAt(in(QStringLiteral("file"))).inode);
}

// A file written under a name where nothing stands (a new PDF, a first
// list) has no other name at any moment: killed at each system call of its
// write in turn, a real child process leaves either nothing in the folder
// or the file, whole, under its own name.
TEST_F(WholeFile, ANewFileNeverStandsUnderAnotherName)
{
    ASSERT_TRUE(bMakesNamelessFiles(dir.path()));
    const QString name = in(QStringLiteral("Scheda_20250101_120000.pdf"));
    const QByteArray bytes = QByteArray("%PDF-1.4 the sheet %%EOF").repeated(100);
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 2000) << "the write never ends";
        SCOPED_TRACE("killed at its system call " + std::to_string(call));
        QFile::remove(name);
        const ChildResult r = runKilledAtCall([&] { return bWriteWholeFile(name, bytes) ? 0 : 1; }, call);
        ASSERT_TRUE(r.finished);
        const QStringList there = entriesIn(dir.path());
        EXPECT_TRUE(there.isEmpty() || there == QStringList{QFileInfo(name).fileName()}) << there.join(u' ').toStdString();
        if (!there.isEmpty()) {
            EXPECT_EQ(readBytes(name), bytes);
        }
        if (r.exited) {
            ASSERT_EQ(r.exitCode, 0);
            EXPECT_EQ(readBytes(name), bytes);
            break;
        }
    }
}

// Whose a written file is, whoever writes it (here root, about files and
// folders of nobody's): a file replaced stays its owner's, with its group
// and rights; a file written like another (a backup of logins) takes that
// one's owner, group and rights, also over a file of someone else's; a new
// file in a folder of another user's is that user's, with the rights the
// writer makes files with; a new file in the writer's own folder is the
// writer's. Only root may give a file to another user.
TEST_F(WholeFile, AFileIsItsOwnersWhoeverWritesIt)
{
    constexpr uid_t kNobody = 65534;
    const mode_t umaskNow = ::umask(022);
    ::umask(umaskNow);
    struct Case
    {
        const char *what;
        const char *folder;          // under the test's folder: "mine" or "nobody's"
        std::optional<mode_t> before; // the file at the name before, nobody's with these rights
        std::optional<FileOwnership> like;
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    const Case cases[] = {
        {"a file replaced", "mine", 0640, std::nullopt, kNobody, kNobody, 0640},
        {"a file written like another over a file of nobody's", "mine", 0644,
         FileOwnership{::geteuid(), ::getegid(), 0600}, ::geteuid(), ::getegid(), 0600},
        {"a new file written like a file of nobody's", "mine", std::nullopt, FileOwnership{kNobody, kNobody, 0640},
         kNobody, kNobody, 0640},
        {"a new file in a folder of nobody's", "nobody's", std::nullopt, std::nullopt, kNobody, kNobody,
         0666 & ~umaskNow},
        {"a new file in the writer's own folder", "mine", std::nullopt, std::nullopt, ::geteuid(), ::getegid(),
         0666 & ~umaskNow},
    };
    for (const char *sub : {"mine", "nobody's"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(sub)));
    if (::chown(QFile::encodeName(in(QStringLiteral("nobody's"))).constData(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "cannot give a folder to nobody here: " << std::strerror(errno);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = in(QString::fromUtf8(c.folder));
        const QString name = folder + QStringLiteral("/list.txt");
        const QByteArray path = QFile::encodeName(name);
        QFile::remove(name);
        if (c.before) {
            ASSERT_TRUE(bWriteBytes(name, "the old list"));
            ASSERT_EQ(::chown(path.constData(), kNobody, kNobody), 0);
            ASSERT_EQ(::chmod(path.constData(), *c.before), 0);
        }

        QString reason;
        ASSERT_TRUE(bWriteWholeFile(name, "the new list", &reason, c.like)) << reason.toStdString();
        EXPECT_EQ(readBytes(name), "the new list");
        struct stat st{};
        ASSERT_EQ(::lstat(path.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(entriesIn(folder), QStringList{QStringLiteral("list.txt")});
    }
}
