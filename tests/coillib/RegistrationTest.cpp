// Registrations of two component libraries, the coil library and one of the
// tests' with two classes of its own, into one registry, as a build and an
// administrator run them: each in a process of its own, at the same moment,
// and over whatever stands at the registry's names. No registration loses
// another's entries, nor replaces what it could not read.
#include "coillib/interface/BrumoH2OS.h"
#include "platform/component/Registry.h"
#include "platform/files/FileEntry.h"
#include "platform/files/WholeFile.h"
#include "RegistrationTool.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"
#include "support/ProgramFolder.h"
#include "support/ScopedLocale.h"
#include "support/SparseFile.h"
#include "support/TwoClassLibrary.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace component;
using namespace std::chrono_literals;

namespace {

class Registration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::unsetenv("TOVIRA_REGISTRY");
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(folder.ownCopy(QStringLiteral("libBrumoH2OS.so")));
        ASSERT_TRUE(place.isValid());
        coil = QFileInfo(folder.file(QStringLiteral("libBrumoH2OS.so"))).canonicalFilePath().toStdString();
        second = QFileInfo(QStringLiteral(TOVIRA_TWO_CLASS_LIBRARY)).canonicalFilePath().toStdString();
        ASSERT_FALSE(second.empty());
        reg = place.filePath(QStringLiteral("Components.reg"));
        // The coil library's classes as the build registered them.
        for (RegistryEntry e : Registry(folder.file(QStringLiteral("Components.reg")).toStdString()).entries())
            coilEntries.push_back({e.clsid, e.name, coil});
        ASSERT_EQ(coilEntries.size(), 9u);
        secondEntries = {{twoclass::kFirst, "TwoClass.First", second}, {twoclass::kSecond, "TwoClass.Second", second}};
    }
    void TearDown() override { vSetWholeFileTestHook({}); }

    // The registry at `path` holding `entries`, written by the tool's own
    // means (its lock file made with it).
    static void vWriteRegistry(const QString &path, const std::vector<RegistryEntry> &entries)
    {
        bRemoveEntry(path);
        ASSERT_TRUE(Registry(path.toStdString()).add(entries));
    }

    // The tool run on the registry of the test.
    ToolRun tool(std::vector<std::string> arguments) const { return {std::move(arguments), reg.toStdString()}; }

    // The libraries and the place of the shared folder within reach of every
    // user; the registry there.
    QString sharedRegistry() const
    {
        for (const QString &path : {folder.path(), place.path()})
            EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        return place.filePath(QStringLiteral("shared/Components.reg"));
    }

    // The tool run by `user` on the registry `registry`.
    static ChildResult runAs(const TestUser &user, const QString &registry, std::vector<std::string> arguments)
    {
        ToolRun tool{std::move(arguments), registry.toStdString()};
        tool.as = user;
        return runRegistrationTool(tool);
    }

    // A run of the tool refused: it ended at once with 1, saying that it
    // cannot write the registry and why.
    void vExpectRefused(const ChildResult &r, const QByteArray &cause) const
    {
        EXPECT_TRUE(r.finished) << "the tool never returned";
        EXPECT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.output.contains("cannot write the registry file " + QFile::encodeName(reg) + ": " + cause))
            << r.output.constData();
    }

    ProgramFolder folder;
    QTemporaryDir place;
    std::string coil;
    std::string second;
    QString reg;
    std::vector<RegistryEntry> coilEntries;
    std::vector<RegistryEntry> secondEntries;
};

// Entries as comparable lines, sorted.
QStringList linesOf(const std::vector<RegistryEntry> &entries)
{
    QStringList lines;
    for (const RegistryEntry &e : entries)
        lines << QString::fromStdString(e.clsid.toString() + ' ' + e.name + ' ' + e.libraryPath);
    lines.sort();
    return lines;
}

std::vector<RegistryEntry> joined(std::vector<RegistryEntry> a, const std::vector<RegistryEntry> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The owner, group, rights and number of links of what stands at the path
// (a link not followed), as "uid:gid mode links"; empty when nothing does.
std::string statusOf(const QString &path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    char status[64];
    std::snprintf(status, sizeof status, "%u:%u %04o %lu", unsigned(st.st_uid), unsigned(st.st_gid),
                  unsigned(st.st_mode & 07777), static_cast<unsigned long>(st.st_nlink));
    return status;
}

// An empty folder at `path` that a group shares: root's and the group's,
// set-group-ID, 2775; false where this process may not give it.
bool bMakeSharedFolder(const QString &path)
{
    QDir(path).removeRecursively();
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkdir(path) && ::chown(name.constData(), 0, kSharingGroup) == 0 && ::chmod(name.constData(), 02775) == 0;
}

// A process of the user nobody (65534) that opens the lock file for
// reading alone, locks it as a registration does (flock) and holds it until
// the object goes. `told` says how far it came: "held", or why not.
struct ReadOnlyHolder
{
    explicit ReadOnlyHolder(const QByteArray &lock)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        std::fflush(nullptr);
        pid = ::fork();
        if (pid == 0) {
            const auto tell = [&](const std::string &what) {
                vWriteAll(fds[1], QByteArray::fromStdString(what));
                ::close(fds[1]);
            };
            if (!bBecome(kNobody)) {
                tell(std::string("cannot change user to nobody here: ") + std::strerror(errno));
                ::_exit(0);
            }
            const int fd = ::open(lock.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                tell(std::string("cannot open the lock file: ") + std::strerror(errno));
                ::_exit(0);
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                tell(std::string("cannot lock the lock file: ") + std::strerror(errno));
                ::_exit(0);
            }
            tell("held");
            ::sleep(60);
            ::_exit(0);
        }
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char buffer[256];
        if (::poll(&p, 1, 10000) == 1) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            told = QByteArray(buffer, int(qMax<ssize_t>(n, 0)));
        }
        ::close(fds[0]);
    }
    ~ReadOnlyHolder()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    ReadOnlyHolder(const ReadOnlyHolder &) = delete;
    ReadOnlyHolder &operator=(const ReadOnlyHolder &) = delete;

    pid_t pid = -1;
    QByteArray told;
};

} // namespace

// One registration in a process of its own is held between its read of the
// registry and its rename (the whole-file write's moment for tests) for up
// to 2 s, while the tool registers or unregisters the other library. The
// tool waits its turn and ends with 0 once the held one has written; the
// registry then holds every entry of both, and nothing of a library
// unregistered.
TEST_F(Registration, TwoRegistrationsAtOnceKeepEveryEntry)
{
    struct Case
    {
        const char *what;
        std::vector<RegistryEntry> before;
        std::vector<RegistryEntry> held; // registered by the held process
        bool heldRemoves;                // ... or unregistered
        std::vector<std::string> tool;
        std::vector<RegistryEntry> after;
    };
    const Case cases[] = {
        {"the second library's registration held while the tool registers the coil library", {}, secondEntries,
         false, {coil}, joined(coilEntries, secondEntries)},
        {"the coil library's registration held while the tool registers the second library", {}, coilEntries, false,
         {second}, joined(coilEntries, secondEntries)},
        {"the second library's unregistration held while the tool registers the coil library", secondEntries,
         secondEntries, true, {coil}, coilEntries},
        {"the coil library's registration held while the tool unregisters the second library", secondEntries,
         coilEntries, false, {"-u", second}, coilEntries},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vWriteRegistry(reg, c.before);
        const ChildResult held = runInChild(
            [&](int out) {
                pid_t other = -1;
                int endedWhileHeld = -1;
                vSetWholeFileTestHook([&](WholeFileMoment moment) {
                    if (moment != WholeFileMoment::Replacing || other >= 0)
                        return;
                    other = startRegistrationTool(tool(c.tool), out);
                    endedWhileHeld = iExitCodeWithin(other, 2s);
                });
                std::vector<Guid> ids;
                for (const RegistryEntry &e : c.held)
                    ids.push_back(e.clsid);
                const Registry registry(reg.toStdString());
                const bool written = c.heldRemoves ? Registry(registry).remove(ids) : Registry(registry).add(c.held);
                const int code = endedWhileHeld >= 0 ? endedWhileHeld : iExitCodeWithin(other, 30s);
                vWriteAll(out, QByteArray("\ntool ended while held: ") + (endedWhileHeld >= 0 ? "yes" : "no")
                                   + "\ntool exit: " + QByteArray::number(code) + '\n');
                return written ? 0 : 1;
            },
            60000);
        ASSERT_TRUE(held.finished) << "the held registration never ended";
        ASSERT_TRUE(held.exited) << "signal " << held.signal;
        EXPECT_EQ(held.exitCode, 0) << held.output.constData();
        EXPECT_TRUE(held.output.contains("tool ended while held: no")) << held.output.constData();
        EXPECT_TRUE(held.output.contains("tool exit: 0\n")) << held.output.constData();
        EXPECT_EQ(linesOf(Registry(reg.toStdString()).entries()), linesOf(c.after));
    }
}

// A registration that does not get its turn within 10 s (another process
// holds the lock file all that time, here a registration) says so, naming
// the registry, its lock file and the process that holds it, and ends with
// 1; the registry holds what the other wrote.
TEST_F(Registration, AToolThatCannotGetItsTurnSaysSoAndEndsWith1)
{
    vWriteRegistry(reg, {});
    const ChildResult held = runInChild(
        [&](int out) {
            vWriteAll(out, "holder " + QByteArray::number(::getpid()) + '\n');
            bool ran = false;
            vSetWholeFileTestHook([&](WholeFileMoment moment) {
                if (moment != WholeFileMoment::Replacing || ran)
                    return;
                ran = true;
                const ChildResult r = runRegistrationTool(tool({coil}));
                vWriteAll(out, r.output + "\ntool exit: " + QByteArray::number(r.finished ? r.exitCode : -1) + '\n');
            });
            return Registry(reg.toStdString()).add(secondEntries) ? 0 : 1;
        },
        90000);
    ASSERT_TRUE(held.finished) << "the held registration never ended";
    ASSERT_TRUE(held.exited) << "signal " << held.signal;
    EXPECT_EQ(held.exitCode, 0) << held.output.constData();
    EXPECT_TRUE(held.output.contains("tool exit: 1\n")) << held.output.constData();
    const QByteArray holder = held.output.mid(7, held.output.indexOf('\n') - 7);
    EXPECT_TRUE(held.output.contains("cannot write the registry file " + QFile::encodeName(reg) + ": its lock file "
                                     + QFile::encodeName(reg) + ".lock has been held by another process (pid "
                                     + holder + ") for 10 s"))
        << held.output.constData();
    EXPECT_EQ(linesOf(Registry(reg.toStdString()).entries()), linesOf(secondEntries));
}

// A process of the user nobody, who may read the registry but not write
// it, tries to take the registry's turn and hold it: it opens the lock file
// for reading alone, the one way it could, and locks it. Neither the lock
// file a registration of this version made nor one an earlier version left
// open to all (which the registration before brings to the registry's
// rights) opens to it, and the tool registers and ends with 0.
TEST_F(Registration, AUserWhoMayOnlyReadTheRegistryCannotHoldItsTurn)
{
    // nobody may reach the registry's folder, and read what it holds.
    ASSERT_EQ(::chmod(QFile::encodeName(place.path()).constData(), 0755), 0);
    const QByteArray lock = QFile::encodeName(reg) + ".lock";
    struct Case
    {
        const char *what;
        bool leftOpenToAll;
    };
    const Case cases[] = {
        {"a lock file a registration made", false},
        {"a lock file an earlier version left open to all", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bRemoveEntry(reg);
        bRemoveEntry(QFile::decodeName(lock));
        if (c.leftOpenToAll) {
            const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::fchmod(fd, 0644), 0);
            ::close(fd);
        }
        vWriteRegistry(reg, secondEntries);
        ASSERT_EQ(QFileInfo(reg).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);

        const ReadOnlyHolder holder(lock);
        if (holder.told.startsWith("cannot change user"))
            GTEST_SKIP() << holder.told.constData();
        EXPECT_EQ(holder.told, QByteArray("cannot open the lock file: ") + std::strerror(EACCES));
        // A turn held by the user would end the tool with 1 once it had
        // waited for it.
        const ChildResult r = runRegistrationTool(tool({coil}));
        ASSERT_TRUE(r.finished) << "the tool never returned";
        EXPECT_EQ(r.exitCode, 0) << r.output.constData();
        EXPECT_EQ(linesOf(Registry(reg.toStdString()).entries()), linesOf(joined(coilEntries, secondEntries)));
    }
}

// A registry of another user's, nobody's, in a folder of theirs, that root
// registers into stays theirs: the new registry has their owner, group and
// rights, the lock file root made is theirs with the registry's rights, and
// they register next.
TEST_F(Registration, ARegistryStaysItsOwnersWhenRootRegistersIntoIt)
{
    const QString lock = reg + QStringLiteral(".lock");
    vWriteRegistry(reg, secondEntries);
    ASSERT_TRUE(bRemoveEntry(lock));
    const QByteArray folderName = QFile::encodeName(place.path());
    if (::chown(folderName.constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give a folder to nobody here: " << std::strerror(errno);
    ASSERT_EQ(::chmod(folderName.constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(reg).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(reg).constData(), 0644), 0);

    const ChildResult byRoot = runRegistrationTool(tool({coil}));
    ASSERT_TRUE(byRoot.finished) << "the tool never returned";
    EXPECT_EQ(byRoot.exitCode, 0) << byRoot.output.constData();
    EXPECT_EQ(linesOf(Registry(reg.toStdString()).entries()), linesOf(joined(coilEntries, secondEntries)));
    EXPECT_EQ(statusOf(reg), "65534:65534 0644 1");
    EXPECT_EQ(statusOf(lock), "65534:65534 0600 1");

    ToolRun byOwner = tool({"-u", second});
    byOwner.as = kNobody;
    const ChildResult r = runRegistrationTool(byOwner);
    if (r.output.startsWith("cannot change user"))
        GTEST_SKIP() << r.output.constData();
    ASSERT_TRUE(r.finished) << "the tool never returned";
    EXPECT_EQ(r.exitCode, 0) << r.output.constData();
    EXPECT_EQ(linesOf(Registry(reg.toStdString()).entries()), linesOf(coilEntries));
    EXPECT_EQ(statusOf(reg), "65534:65534 0644 1");
}

// A registry that the members of a group share, in a folder of the group's
// (root's, set-group-ID, 2775) where each member makes files the group may
// write (umask 002): two members and root, who administers it, register
// and unregister in turn, each ending with 0 and the registry holding every
// entry registered and none unregistered, still the group's to write. Each
// registry written becomes its writer's (only root may give it back) while
// the lock file keeps its maker: a lock file of another user's gives the
// turn as it stands. From an empty folder, after root's first registration
// (its lock file root's) and beside a registry an administrator made for
// the group (root's, 0664, its lock file too). A hard link at the lock
// file's name is still refused, for a member too, and left as it was.
TEST_F(Registration, MembersOfAGroupAndRootTakeTurnsAtARegistryTheyShare)
{
    // The libraries and the shared folder within reach of every user.
    const QString sharedReg = sharedRegistry();
    const QString shared = QFileInfo(sharedReg).path();
    const QByteArray sharedLock = QFile::encodeName(sharedReg) + ".lock";

    enum class Before { Nothing, RootsFirstRegistration, AnAdministratorsRegistry };
    struct Start
    {
        const char *what;
        Before before;
    };
    const Start starts[] = {
        {"an empty folder", Before::Nothing},
        {"after root's first registration", Before::RootsFirstRegistration},
        {"beside an administrator's registry", Before::AnAdministratorsRegistry},
    };
    struct Step
    {
        const TestUser *user;
        const char *who;
        bool registers; // else unregisters
        bool coilLibrary; // else the second library
    };
    const Step turns[] = {
        {&kMemberA, "member A", true, true},   {&kMemberB, "member B", false, true},
        {&kMemberA, "member A", true, true},   {&kMemberB, "member B", true, false},
        {&kRoot, "root", false, true},         {&kMemberA, "member A", false, false},
        {&kMemberB, "member B", true, true},   {&kRoot, "root", true, false},
        {&kMemberA, "member A", false, true},  {&kMemberB, "member B", false, false},
        {&kRoot, "root", true, true},          {&kMemberA, "member A", true, false},
    };
    for (const Start &start : starts) {
        SCOPED_TRACE(start.what);
        if (!bMakeSharedFolder(shared))
            GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);

        // What the registry should hold: the entries of each library
        // registered, as the steps leave them.
        bool coilIn = false, secondIn = false;
        std::vector<Step> steps;
        if (start.before == Before::RootsFirstRegistration)
            steps.push_back({&kRoot, "root", true, false});
        if (start.before == Before::AnAdministratorsRegistry) {
            vWriteRegistry(sharedReg, secondEntries);
            secondIn = true;
            for (const QByteArray &file : {QFile::encodeName(sharedReg), sharedLock}) {
                ASSERT_EQ(::chown(file.constData(), 0, kSharingGroup), 0);
                ASSERT_EQ(::chmod(file.constData(), file == sharedLock ? 0660 : 0664), 0);
            }
        }
        steps.insert(steps.end(), std::begin(turns), std::end(turns));
        for (const Step &step : steps) {
            const std::string &library = step.coilLibrary ? coil : second;
            SCOPED_TRACE(std::string(step.who) + (step.registers ? " registers " : " unregisters ")
                         + (step.coilLibrary ? "the coil library" : "the second library"));
            ToolRun run{step.registers ? std::vector<std::string>{library} : std::vector<std::string>{"-u", library},
                        sharedReg.toStdString()};
            run.as = *step.user;
            const ChildResult r = runRegistrationTool(run);
            if (r.output.startsWith("cannot change user"))
                GTEST_SKIP() << r.output.constData();
            ASSERT_TRUE(r.finished) << "the tool never returned";
            ASSERT_EQ(r.exitCode, 0) << r.output.constData();
            (step.coilLibrary ? coilIn : secondIn) = step.registers;
            std::vector<RegistryEntry> expected;
            if (coilIn)
                expected = coilEntries;
            if (secondIn)
                expected = joined(expected, secondEntries);
            EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()), linesOf(expected));
            struct stat registry{};
            ASSERT_EQ(::lstat(QFile::encodeName(sharedReg).constData(), &registry), 0);
            EXPECT_EQ(registry.st_gid, kSharingGroup);
            EXPECT_EQ(registry.st_mode & 0060, 0060u) << "the group may no longer write it";
        }

        // A hard link at the lock file's name, to a file outside the folder.
        const QString linked = place.filePath(QStringLiteral("a file linked in"));
        ASSERT_TRUE(bWriteBytes(linked, "a file outside the shared folder\n"));
        ASSERT_EQ(::chown(QFile::encodeName(linked).constData(), kMemberA.uid, kSharingGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(linked).constData(), 0664), 0);
        ASSERT_TRUE(bRemoveEntry(QFile::decodeName(sharedLock)));
        ASSERT_EQ(::link(QFile::encodeName(linked).constData(), sharedLock.constData()), 0);
        const std::string linkedStatus = statusOf(linked);
        const QByteArray registryBefore = readBytes(sharedReg);
        ToolRun byMember{{coil}, sharedReg.toStdString()};
        byMember.as = kMemberB;
        const ChildResult refused = runRegistrationTool(byMember);
        ASSERT_TRUE(refused.finished) << "the tool never returned";
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.output.contains("cannot write the registry file " + QFile::encodeName(sharedReg)
                                            + ": its lock file " + sharedLock
                                            + " is also linked elsewhere (2 links); delete it while no "
                                              "registration is running"))
            << refused.output.constData();
        EXPECT_EQ(statusOf(linked), linkedStatus);
        EXPECT_EQ(readBytes(linked), "a file outside the shared folder\n");
        EXPECT_EQ(readBytes(sharedReg), registryBefore);
        ASSERT_TRUE(bRemoveEntry(QFile::decodeName(sharedLock)));
        ASSERT_TRUE(bRemoveEntry(linked));
    }
}

// What stands at the lock file's name but the registration's own lock file
// gives no turn: the tool says so, naming the lock file and why, and ends
// with 1; the thing and the registry stay as they were. Neither a FIFO
// (never waited on), a link, also one that leads nowhere (never followed
// nor made), nor a folder is a regular file. A hard link to a file outside
// the folder, which a user who may write the folder can put there, is
// refused beside a registry the tool would write and beside one it would
// refuse only once it had its turn (too large): the file keeps its owner,
// rights and bytes.
TEST_F(Registration, WhatStandsAtTheLockFilesNameIsNeverWaitedOnNorFollowed)
{
    const QString lock = reg + QStringLiteral(".lock");
    const QByteArray lockName = QFile::encodeName(lock);
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("someone's file"));
    ASSERT_TRUE(bWriteBytes(victim, "someone else's file\n"));
    // Another user's file where this process may give one away (root), else
    // its own; readable and writable by its owner and group at least, so a
    // change of its rights shows.
    const QString linked = outside.filePath(QStringLiteral("a file linked in"));
    ASSERT_TRUE(bWriteBytes(linked, "a file outside the registry's folder\n"));
    const bool givenAway = ::chown(QFile::encodeName(linked).constData(), 65534, 65534) == 0;
    ASSERT_EQ(::chmod(QFile::encodeName(linked).constData(), givenAway ? 0664 : 0666), 0);
    const std::string linkedStatus = statusOf(linked);
    const QByteArray notRegular =
        "its lock file " + lockName + " is not a regular file; delete it while no registration is running";
    const QByteArray linkedElsewhere = "its lock file " + lockName
        + " is also linked elsewhere (2 links); delete it while no registration is running";
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        QByteArray cause;
    };
    std::vector<Case> cases = {
        {"a FIFO", [&] { return ::mkfifo(lockName.constData(), 0644) == 0; }, notRegular},
        {"a link to a file outside the folder", [&] { return QFile::link(victim, lock); }, notRegular},
        {"a link that leads nowhere", [&] { return QFile::link(outside.filePath(QStringLiteral("nothing")), lock); },
         notRegular},
        {"a folder", [&] { return QDir().mkdir(lock); }, notRegular},
        {"a hard link to a file outside the folder, beside a registry the tool would write",
         [&] { return ::link(QFile::encodeName(linked).constData(), lockName.constData()) == 0; }, linkedElsewhere},
        {"a hard link to a file outside the folder, beside a registry too large to be written",
         [&] {
             return bGrowSparse(reg, qint64(2) << 20)
                 && ::link(QFile::encodeName(linked).constData(), lockName.constData()) == 0;
         },
         linkedElsewhere},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vWriteRegistry(reg, secondEntries);
        ASSERT_TRUE(bRemoveEntry(lock));
        ASSERT_TRUE(c.make());
        const QByteArray before = readBytes(reg);
        const FileEntry made = fileEntryAt(lock);
        const std::string lockStatus = statusOf(lock);
        const QStringList names = entriesIn(place.path());

        vExpectRefused(runRegistrationTool(tool({coil})), c.cause);
        EXPECT_EQ(fileEntryAt(lock), made);
        EXPECT_EQ(statusOf(lock), lockStatus);
        EXPECT_EQ(readBytes(reg), before);
        EXPECT_EQ(readBytes(victim), "someone else's file\n");
        EXPECT_EQ(readBytes(linked), "a file outside the registry's folder\n");
        EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("nothing"))));
        EXPECT_EQ(entriesIn(place.path()), names);
        bRemoveEntry(lock);
        EXPECT_EQ(statusOf(linked), linkedStatus);
    }
}

// What stands at the registry's name that a registration cannot read whole
// (a FIFO, a socket, a link, which is not followed, a registry this user
// may not read, one grown past a registry's size), each but the first two
// holding the second library's classes: the tool registering the coil
// library says why it cannot write the registry and ends with 1, and the
// thing is left as it was. A registry it reads whole gets the coil
// library's classes beside the second's.
TEST_F(Registration, ARegistrationNeverReplacesWhatItCouldNotRead)
{
    const QString elsewhere = place.filePath(QStringLiteral("elsewhere.reg"));
    const QByteArray path = QFile::encodeName(reg);
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        QByteArray cause; // empty: the registry is read and merged
        bool withoutFileOverride = false;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return ::mkfifo(path.constData(), 0644) == 0; }, "it is not a regular file"},
        {"a socket",
         [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
             const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             const bool bound = s >= 0 && ::bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
             ::close(s);
             return bound;
         },
         "it is not a regular file"},
        {"a link to a registry elsewhere",
         [&] {
             vWriteRegistry(elsewhere, secondEntries);
             return QFile::link(elsewhere, reg);
         },
         "a link stands at its name, which a registration does not follow"},
        {"a registry this user may not read",
         [&] {
             vWriteRegistry(reg, secondEntries);
             return QFile::setPermissions(reg, QFileDevice::Permissions());
         },
         QByteArray("it cannot be read: ") + cLocaleErrorText(EACCES).c_str(), true},
        {"a registry grown past 1 MiB",
         [&] {
             vWriteRegistry(reg, secondEntries);
             return bGrowSparse(reg, qint64(2) << 20);
         },
         "it is larger than a registry (1 MiB)"},
        {"a registry read whole", [&] {
             vWriteRegistry(reg, secondEntries);
             return true;
         }, {}},
    };
    // The registry's lock file is there before any case.
    vWriteRegistry(reg, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bRemoveEntry(reg));
        ASSERT_TRUE(c.make());
        const FileEntry made = fileEntryAt(reg);
        const qint64 size = QFileInfo(reg).size();
        // Read only a file: a FIFO would hold the test up.
        const auto bytesAtName = [&] { return fileEntryAt(reg).kind == FileEntry::Kind::File ? readBytes(reg) : QByteArray(); };
        const QByteArray bytes = bytesAtName();
        const QByteArray elsewhereBytes = readBytes(elsewhere);
        const QStringList names = entriesIn(place.path());

        ToolRun run = tool({coil});
        run.withoutFileOverride = c.withoutFileOverride;
        const ChildResult r = runRegistrationTool(run);
        ASSERT_TRUE(r.finished) << "the tool never returned";
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(entriesIn(place.path()), names) << r.output.constData();
        if (c.cause.isEmpty()) {
            EXPECT_EQ(r.exitCode, 0) << r.output.constData();
            EXPECT_EQ(linesOf(Registry(reg.toStdString()).entries()), linesOf(joined(coilEntries, secondEntries)));
            continue;
        }
        vExpectRefused(r, c.cause);
        EXPECT_EQ(fileEntryAt(reg), made);
        EXPECT_EQ(QFileInfo(reg).size(), size);
        EXPECT_EQ(bytesAtName(), bytes);
        EXPECT_EQ(readBytes(elsewhere), elsewhereBytes);
    }
}

// A device at the registry's name (where this process may make one) is
// never opened nor replaced: the tool says it is no regular file and ends
// with 1, and the device node stays.
TEST_F(Registration, ADeviceAtTheRegistrysNameIsLeftAsItIs)
{
    vWriteRegistry(reg, {});
    ASSERT_TRUE(bRemoveEntry(reg));
    // The numbers of the null device: nothing is lost if one is written.
    if (::mknod(QFile::encodeName(reg).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const FileEntry made = fileEntryAt(reg);
    const QStringList names = entriesIn(place.path());

    vExpectRefused(runRegistrationTool(tool({coil})), "it is not a regular file");
    EXPECT_EQ(fileEntryAt(reg), made);
    struct stat st{};
    ASSERT_EQ(::lstat(QFile::encodeName(reg).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_EQ(entriesIn(place.path()), names);
}

// A member of a group who may read the registry but not write it (member
// A's, A:group 0644; an administrator's, root:group 0644, which the
// administrator later opens to the group, 0664) is refused, and leaves no
// lock file behind: the registry's writers then register and unregister,
// each ending with 0. Where the folder held no lock file, none is left.
TEST_F(Registration, AReadersRefusedRegistrationStopsNoWriter)
{
    const QString sharedReg = sharedRegistry();
    const QString shared = QFileInfo(sharedReg).path();
    struct Case
    {
        const char *what;
        uid_t registryOwner;
        const TestUser *writer; // who may write the registry first
        bool openedToTheGroup;  // then the registry is made 0664, and the reader may write it too
    };
    const Case cases[] = {
        {"member A's registry", kMemberA.uid, &kMemberA, false},
        {"an administrator's registry, later opened to the group", 0, &kRoot, true},
    };
    const auto run = [&](const TestUser &user, std::vector<std::string> arguments) {
        return runAs(user, sharedReg, std::move(arguments));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!bMakeSharedFolder(shared))
            GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);
        vWriteRegistry(sharedReg, secondEntries);
        ASSERT_TRUE(bRemoveEntry(sharedReg + QStringLiteral(".lock")));
        ASSERT_EQ(::chown(QFile::encodeName(sharedReg).constData(), c.registryOwner, kSharingGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(sharedReg).constData(), 0644), 0);

        const ChildResult refused = run(kMemberB, {coil});
        if (refused.output.startsWith("cannot change user"))
            GTEST_SKIP() << refused.output.constData();
        ASSERT_TRUE(refused.finished) << "the tool never returned";
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.output.contains("cannot write the registry file " + QFile::encodeName(sharedReg)
                                            + ": this user may not write it"))
            << refused.output.constData();
        EXPECT_EQ(entriesIn(shared), QStringList{QStringLiteral("Components.reg")});
        EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()), linesOf(secondEntries));

        if (c.openedToTheGroup)
            ASSERT_EQ(::chmod(QFile::encodeName(sharedReg).constData(), 0664), 0);
        std::vector<const TestUser *> writers{c.writer};
        if (c.openedToTheGroup)
            writers.push_back(&kMemberA);
        for (const TestUser *writer : writers) {
            SCOPED_TRACE("writer uid " + std::to_string(writer->uid));
            const ChildResult registered = run(*writer, {coil});
            ASSERT_TRUE(registered.finished) << "the tool never returned";
            EXPECT_EQ(registered.exitCode, 0) << registered.output.constData();
            EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()), linesOf(joined(coilEntries, secondEntries)));
            const ChildResult unregistered = run(*writer, {"-u", coil});
            ASSERT_TRUE(unregistered.finished) << "the tool never returned";
            EXPECT_EQ(unregistered.exitCode, 0) << unregistered.output.constData();
            EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()), linesOf(secondEntries));
        }
    }
}

// A member of a group who may not write the registry, member A's in a
// folder the group shares, whether member B may read it (A:group 0640) or
// not (0600), is refused before its lock file is looked at: the tool ends
// with 1 saying why, and the folder holds the registry alone, as it was.
// Killed at each of its system calls in turn, B's registration leaves the
// folder so too, and member A then registers and unregisters, each ending
// with 0.
TEST_F(Registration, AUserWhoMayNotWriteTheRegistryMakesNoLockFileKilledOrNot)
{
    const QString sharedReg = sharedRegistry();
    const QString shared = QFileInfo(sharedReg).path();
    struct Case
    {
        const char *what;
        mode_t registry;
        QByteArray cause;
    };
    const Case cases[] = {
        {"member B may read the registry but not write it", 0640, "this user may not write it"},
        {"member B may neither read nor write the registry", 0600,
         QByteArray("it cannot be read: ") + cLocaleErrorText(EACCES).c_str()},
    };
    const auto run = [&](const TestUser &user, std::vector<std::string> arguments) {
        return runAs(user, sharedReg, std::move(arguments));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!bMakeSharedFolder(shared))
            GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);
        // Member A's registry, with no lock file beside it.
        const auto vMakeAsRegistry = [&] {
            for (const QString &name : entriesIn(shared))
                ASSERT_TRUE(bRemoveEntry(shared + u'/' + name));
            vWriteRegistry(sharedReg, secondEntries);
            ASSERT_TRUE(bRemoveEntry(sharedReg + QStringLiteral(".lock")));
            ASSERT_EQ(::chown(QFile::encodeName(sharedReg).constData(), kMemberA.uid, kSharingGroup), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(sharedReg).constData(), c.registry), 0);
        };
        ASSERT_NO_FATAL_FAILURE(vMakeAsRegistry());
        const std::string status = statusOf(sharedReg);
        const QByteArray bytes = readBytes(sharedReg);

        const ChildResult refused = run(kMemberB, {coil});
        if (refused.output.startsWith("cannot change user"))
            GTEST_SKIP() << refused.output.constData();
        ASSERT_TRUE(refused.finished) << "the tool never returned";
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.output.contains("cannot write the registry file " + QFile::encodeName(sharedReg) + ": "
                                            + c.cause))
            << refused.output.constData();
        EXPECT_EQ(entriesIn(shared).join(u' ').toStdString(), "Components.reg");

        for (int call = 1;; ++call) {
            ASSERT_LT(call, 2000) << "the registration never ends";
            SCOPED_TRACE("member B killed at its system call " + std::to_string(call));
            ASSERT_NO_FATAL_FAILURE(vMakeAsRegistry());
            const ChildResult byB = runKilledAtCall(
                [&] {
                    if (!bBecome(kMemberB))
                        return 3;
                    return Registry(sharedReg.toStdString()).add(coilEntries) ? 0 : 1;
                },
                call);
            ASSERT_TRUE(byB.finished);
            ASSERT_NE(byB.exitCode, 2) << "the system refuses to watch the calls";
            ASSERT_NE(byB.exitCode, 3) << "cannot change user to member B";
            EXPECT_EQ(entriesIn(shared).join(u' ').toStdString(), "Components.reg");
            EXPECT_EQ(statusOf(sharedReg), status);
            EXPECT_EQ(readBytes(sharedReg), bytes);

            const ChildResult registered = run(kMemberA, {coil});
            ASSERT_TRUE(registered.finished) << "the tool never returned";
            ASSERT_EQ(registered.exitCode, 0) << registered.output.constData();
            EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()), linesOf(joined(coilEntries, secondEntries)));
            const ChildResult unregistered = run(kMemberA, {"-u", coil});
            ASSERT_TRUE(unregistered.finished) << "the tool never returned";
            ASSERT_EQ(unregistered.exitCode, 0) << unregistered.output.constData();
            EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()), linesOf(secondEntries));
            if (byB.exited) {
                EXPECT_EQ(byB.exitCode, 1);
                break;
            }
            ASSERT_EQ(byB.signal, SIGKILL);
        }
    }
}

// A single-name lock file that a user who may write the registry may not
// open for writing, beside a registry the group may write (member A's,
// A:group 0664): one the group may read (root's, 0640) gives member B the
// turn through a descriptor open for reading; one the group may not even
// read (root's, 0600, as an earlier version's registration killed before
// it gave the lock its owner left it) is refused naming its owner, and says
// to delete it while no registration runs. Either lock file stays as it
// was.
TEST_F(Registration, ALockFileAWriterMayNotWriteIsTakenOrItsOwnerNamed)
{
    const QString sharedReg = sharedRegistry();
    const QString shared = QFileInfo(sharedReg).path();
    const QString lock = sharedReg + QStringLiteral(".lock");
    struct Case
    {
        const char *what;
        gid_t lockGroup;
        mode_t lockMode;
        int exitCode;
        QByteArray cause;
    };
    const Case cases[] = {
        {"root's lock file the group may read", kSharingGroup, 0640, 0, {}},
        {"root's lock file the group may not read", 0, 0600, 1,
         "its lock file " + QFile::encodeName(lock)
             + " is root's and may not be opened by this user; delete it while no registration is running"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!bMakeSharedFolder(shared))
            GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);
        vWriteRegistry(sharedReg, secondEntries);
        ASSERT_EQ(::chown(QFile::encodeName(sharedReg).constData(), kMemberA.uid, kSharingGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(sharedReg).constData(), 0664), 0);
        ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), 0, c.lockGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), c.lockMode), 0);
        const std::string lockStatus = statusOf(lock);

        ToolRun byMember{{coil}, sharedReg.toStdString()};
        byMember.as = kMemberB;
        const ChildResult r = runRegistrationTool(byMember);
        if (r.output.startsWith("cannot change user"))
            GTEST_SKIP() << r.output.constData();
        ASSERT_TRUE(r.finished) << "the tool never returned";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output.constData();
        if (c.exitCode != 0)
            EXPECT_TRUE(r.output.contains("cannot write the registry file " + QFile::encodeName(sharedReg) + ": "
                                          + c.cause))
                << r.output.constData();
        EXPECT_EQ(linesOf(Registry(sharedReg.toStdString()).entries()),
                  linesOf(c.exitCode == 0 ? joined(coilEntries, secondEntries) : secondEntries));
        EXPECT_EQ(statusOf(lock), lockStatus);
    }
}
