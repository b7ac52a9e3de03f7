// Identifiers and the registry file of the component layer.
#include "platform/component/Guid.h"
#include "platform/component/Registry.h"
#include "platform/files/WholeFile.h"
#include "support/ChildProcess.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"
#include "support/SparseFile.h"
#include "support/TestUsers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace component;

TEST(ComponentGuid, FormatsAndParsesBothWays)
{
    const Guid id{0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};
    EXPECT_EQ(id.toString(), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(Guid::parse(id.toString()), id);
    EXPECT_EQ(Guid::parse("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"), id);
    for (const char *bad : {"", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FZ",
                            "{0A1B2C3D+4E5F-6071-8293-A4B5C6D7E8F9}", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"})
        EXPECT_FALSE(Guid::parse(bad)) << bad;
}

TEST(ComponentRegistry, AddsReplacesAndRemovesEntries)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Components.reg")).toStdString();
    const Guid a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Guid b{2, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    Registry reg(path);
    EXPECT_TRUE(reg.entries().empty()) << "a missing file reads as empty";
    ASSERT_TRUE(reg.add({{a, "A", "/lib/one.so"}, {b, "B", "/lib/with space/two.so"}}));
    ASSERT_TRUE(reg.add({{a, "A", "/lib/new.so"}}));
    EXPECT_EQ(reg.entries().size(), 2u);
    EXPECT_EQ(reg.find(a)->libraryPath, "/lib/new.so");
    EXPECT_EQ(reg.find(b)->libraryPath, "/lib/with space/two.so");
    ASSERT_TRUE(reg.remove({a}));
    EXPECT_FALSE(reg.find(a));
    EXPECT_TRUE(reg.find(b));
}

TEST(ComponentRegistry, IgnoresLinesItCannotReadAndReportsAWriteFailure)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("Components.reg")).toStdString();
    {
        std::ofstream out(path);
        out << "# comment\r\nnot a line\n{00000001-0002-0003-0405-060708090A0B}\tA\t/lib/a.so\r\n"
               "{bad}\tB\t/lib/b.so\n{00000002-0002-0003-0405-060708090A0B}\tno path\n";
    }
    const auto entries = Registry(path).entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].libraryPath, "/lib/a.so");

    std::string error;
    Registry unwritable(dir.filePath(QStringLiteral("no/such/folder/Components.reg")).toStdString());
    EXPECT_FALSE(unwritable.add({{Guid{}, "X", "/x.so"}}, &error));
    EXPECT_FALSE(error.empty());
}

// A library in the registry's folder is written relative to it, so a folder
// copied or moved elsewhere names its own library; a library elsewhere keeps
// its absolute path, and absolute entries written by hand still read.
TEST(ComponentRegistry, LibrariesOfItsFolderAreRelativeToTheFile)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("Tovira"));
    ASSERT_TRUE(QDir().mkpath(original));
    const std::string path = original.toStdString() + "/Components.reg";
    const Guid a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Guid b{2, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Guid c{3, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    ASSERT_TRUE(Registry(path).add({{a, "A", original.toStdString() + "/libA.so"},
                                    {b, "B", original.toStdString() + "/./plugins/../plugins/libB.so"},
                                    {c, "C", "/usr/lib/libC.so"}}));

    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\tA\tlibA.so\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tB\tplugins/libB.so\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tC\t/usr/lib/libC.so\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(original.toStdString()), std::string::npos) << text;

    // The folder moves: its own libraries move with it.
    const QString moved = dir.filePath(QStringLiteral("Copia di Tovira"));
    ASSERT_TRUE(QDir().rename(original, moved));
    const Registry reg(moved.toStdString() + "/Components.reg");
    EXPECT_EQ(reg.find(a)->libraryPath, moved.toStdString() + "/libA.so");
    EXPECT_EQ(reg.find(b)->libraryPath, moved.toStdString() + "/plugins/libB.so");
    EXPECT_EQ(reg.find(c)->libraryPath, "/usr/lib/libC.so");

    // Rewriting keeps every entry as it was meant.
    ASSERT_TRUE(Registry(reg).remove({b}));
    EXPECT_EQ(reg.find(a)->libraryPath, moved.toStdString() + "/libA.so");
    EXPECT_FALSE(reg.find(b));
    EXPECT_EQ(reg.find(c)->libraryPath, "/usr/lib/libC.so");
}

// A registry that is no regular file of a registry's size (a FIFO, whose
// open would wait for a writer for good; a link to /dev/zero, which has no
// end; a file grown huge) reads as empty, at once: the program's start
// reads the registry to know the library's files.
TEST(ComponentRegistry, WhatIsNoRegistryFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Components.reg"));
    const std::string name = path.toStdString();
    struct Case { const char *what; std::function<bool()> make; };
    const Case cases[] = {
        {"a FIFO", [&] { return ::mkfifo(name.c_str(), 0644) == 0; }},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a link to a registry elsewhere", [&] {
             const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.reg"));
             return Registry(elsewhere.toStdString()).add({{Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, "A", "/lib/a.so"}})
                 && QFile::link(elsewhere, path);
         }},
        {"a registry of 100 MB", [&] {
             {
                 std::ofstream out(name);
                 out << "{00000001-0002-0003-0405-060708090A0B}\tA\t/lib/a.so\n";
                 if (!out)
                     return false;
             }
             return bGrowSparse(path, qint64(100) << 20);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        const ChildResult r = runInChild([&](int) { return Registry(name).entries().empty() ? 0 : 1; }, 10000);
        EXPECT_TRUE(r.finished) << "the registry was waited for";
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_TRUE(QFile::remove(path));
    }
}

// A registration killed between the link of its temporary file and the
// rename leaves that file and its note; the next registration removes both
// and keeps a file of the same form that it did not write.
TEST(ComponentRegistry, WhatAKilledWriteLeftGoesWithTheNextWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Components.reg"));
    const Guid a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Guid b{2, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    ASSERT_TRUE(Registry(path.toStdString()).add({{a, "A", "/lib/a.so"}}));
    const QString users = dir.filePath(QStringLiteral("Components.reg.qWeRtY"));
    {
        QFile f(users);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("the user's") == 10);
    }
    const auto names = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    };
    const QStringList before = names();

    const ChildResult killed = runInChild([&](int) {
        vSetWholeFileTestHook([](WholeFileMoment moment) {
            if (moment == WholeFileMoment::Replacing)
                ::kill(::getpid(), SIGKILL);
        });
        return Registry(path.toStdString()).add({{b, "B", "/lib/b.so"}}) ? 0 : 1;
    });
    ASSERT_TRUE(killed.finished);
    ASSERT_EQ(killed.signal, SIGKILL) << "the write never reached its rename";
    EXPECT_EQ(names().size(), before.size() + 2) << "its temporary file and note: " << names().join(u' ').toStdString();
    EXPECT_EQ(Registry(path.toStdString()).entries().size(), 1u);

    ASSERT_TRUE(Registry(path.toStdString()).add({{b, "B", "/lib/b.so"}}));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(Registry(path.toStdString()).entries().size(), 2u);
    QFile f(users);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "the user's");
}

// The lock file of the registry opens only to those who may write the
// registry: once a registration has written it, the lock file has the
// registry's owner and group, and reading and writing for each of owner,
// group and others that may write the registry, nothing for the rest. A
// lock file left open to all by an earlier version, or to too few, is
// brought to that. As root, a registry of another user's and its lock file
// stay that user's.
TEST(ComponentRegistry, ItsLockFileOpensOnlyToThoseWhoMayWriteTheRegistry)
{
    QTemporaryDir dir;
    const QString reg = dir.filePath(QStringLiteral("Components.reg"));
    const QByteArray lock = QFile::encodeName(reg + QStringLiteral(".lock"));
    struct Case
    {
        const char *what;
        mode_t registry;
        int lockBefore; // -1: no lock file
        mode_t lockAfter;
        uid_t owner = ::geteuid(); // of the registry and the lock file
    };
    std::vector<Case> cases = {
        {"a registry only its owner may write, no lock file yet", 0644, -1, 0600},
        {"a registry only its owner may write, a lock file open to all", 0644, 0644, 0600},
        {"a registry its group may write", 0664, 0644, 0660},
        {"a registry all may write", 0666, 0600, 0666},
        {"a registry its owner and group may write, but not read", 0620, -1, 0660},
        {"a registry no one else may read", 0600, 0666, 0600},
    };
    // Only root may give a file to another user.
    if (::geteuid() == 0)
        cases.push_back({"a registry and a lock file of another user's", 0644, 0666, 0600, 65534});
    const Guid a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(reg);
        ::unlink(lock.constData());
        {
            std::ofstream out(reg.toStdString());
            out << "{00000002-0002-0003-0405-060708090A0B}\tB\t/lib/b.so\n";
        }
        ASSERT_EQ(::chmod(QFile::encodeName(reg).constData(), c.registry), 0);
        ASSERT_EQ(::chown(QFile::encodeName(reg).constData(), c.owner, ::getegid()), 0);
        if (c.lockBefore >= 0) {
            const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::fchmod(fd, mode_t(c.lockBefore)), 0);
            EXPECT_EQ(::fchown(fd, c.owner, ::getegid()), 0);
            ::close(fd);
        }

        ASSERT_TRUE(Registry(reg.toStdString()).add({{a, "A", "/lib/a.so"}}));
        EXPECT_EQ(Registry(reg.toStdString()).entries().size(), 2u);
        struct stat registry{}, taken{};
        ASSERT_EQ(::lstat(QFile::encodeName(reg).constData(), &registry), 0);
        ASSERT_EQ(::lstat(lock.constData(), &taken), 0);
        EXPECT_EQ(registry.st_mode & 07777, c.registry);
        EXPECT_EQ(registry.st_uid, c.owner);
        EXPECT_EQ(registry.st_gid, ::getegid());
        EXPECT_EQ(taken.st_mode & 07777, c.lockAfter);
        EXPECT_EQ(taken.st_uid, registry.st_uid);
        EXPECT_EQ(taken.st_gid, registry.st_gid);
    }
}

// Root's registration into a registry of nobody's, in nobody's folder, with
// no lock file yet, killed at each of its system calls in turn, where the
// file system makes files without a name and where it does not: at the lock
// file's name it leaves nothing, or a lock file of nobody's, the registry's
// owner; and nobody's next registration ends well.
TEST(ComponentRegistry, AKilledRegistrationLeavesNoLockFileTheRegistrysOwnerCannotOpen)
{
    QTemporaryDir place;
    ASSERT_EQ(::chmod(QFile::encodeName(place.path()).constData(), 0755), 0);
    const QString folder = place.filePath(QStringLiteral("nobody's"));
    ASSERT_TRUE(QDir().mkdir(folder));
    if (::chown(QFile::encodeName(folder).constData(), kNobody.uid, kNobody.gid) != 0)
        GTEST_SKIP() << "cannot give a folder to nobody here: " << std::strerror(errno);
    const QString reg = folder + QStringLiteral("/Components.reg");
    const QByteArray lock = QFile::encodeName(reg + QStringLiteral(".lock"));
    const Guid first{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Guid second{2, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Guid third{3, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (const bool namelessFiles : {true, false}) {
        SCOPED_TRACE(namelessFiles ? "files made without a name" : "no file without a name");
        for (int call = 1;; ++call) {
            ASSERT_LT(call, 2000) << "the registration never ends";
            SCOPED_TRACE("killed at its system call " + std::to_string(call));
            for (const QString &name : entriesIn(folder))
                ASSERT_TRUE(bRemoveEntry(folder + u'/' + name));
            ASSERT_TRUE(bWriteBytes(reg, QByteArray::fromStdString(first.toString()) + "\tFirst\t/lib/first.so\n"));
            ASSERT_EQ(::chown(QFile::encodeName(reg).constData(), kNobody.uid, kNobody.gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(reg).constData(), 0644), 0);

            KillPointOptions options;
            options.noNamelessFiles = !namelessFiles;
            const ChildResult byRoot = runKilledAtCall(
                [&] { return Registry(reg.toStdString()).add({{second, "Second", "/lib/second.so"}}) ? 0 : 1; }, call,
                {}, options);
            ASSERT_TRUE(byRoot.finished);
            struct stat left{};
            if (::lstat(lock.constData(), &left) == 0) {
                EXPECT_EQ(left.st_uid, kNobody.uid);
                EXPECT_EQ(left.st_gid, kNobody.gid);
                EXPECT_EQ(left.st_mode & 07777, 0600u);
            }

            const ChildResult byNobody = runInChild([&](int out) {
                if (!bBecome(kNobody))
                    return 3;
                std::string error;
                if (Registry(reg.toStdString()).add({{third, "Third", "/lib/third.so"}}, &error))
                    return 0;
                vWriteAll(out, QByteArray::fromStdString(error));
                return 1;
            });
            if (byNobody.exitCode == 3)
                GTEST_SKIP() << "cannot change user to nobody here";
            ASSERT_EQ(byNobody.exitCode, 0) << byNobody.output.constData();
            if (byRoot.exited) {
                ASSERT_EQ(byRoot.exitCode, 0);
                break;
            }
        }
    }
}
