// The single-instance lock of a program folder, as starts of the program
// meet it: held by an instance that runs (this user's, another user's, one
// of another machine), left by one that has ended however it ended, or
// something at its name that is no lock. Each start is a CInstanceLock, in
// this process or in a child of its own, which may become another user of
// this machine (support/TestUsers.h) where this process may.
#include "platform/InstanceLock.h"
#include "platform/files/FileEntry.h"
#include "support/ChildProcess.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"
#include "support/SparseFile.h"
#include "support/TestUsers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <ctime>
#include <functional>
#include <optional>

#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *szStateName(CInstanceLock::State state)
{
    switch (state) {
    case CInstanceLock::State::Free: return "Free";
    case CInstanceLock::State::Held: return "Held";
    case CInstanceLock::State::Running: return "Running";
    case CInstanceLock::State::OtherUser: return "OtherUser";
    case CInstanceLock::State::OtherHost: return "OtherHost";
    case CInstanceLock::State::Abandoned: return "Abandoned";
    case CInstanceLock::State::Unreadable: return "Unreadable";
    case CInstanceLock::State::CannotCreate: return "CannotCreate";
    case CInstanceLock::State::DiskFull: return "DiskFull";
    case CInstanceLock::State::Changing: return "Changing";
    }
    return "?";
}

// The owner, group and rights of what stands at the path, as "uid:gid mode";
// empty when nothing does.
std::string statusOf(const QString &path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return std::to_string(st.st_uid) + ':' + std::to_string(st.st_gid) + ' '
        + QByteArray::number(st.st_mode & 07777, 8).rightJustified(4, '0').toStdString();
}

// A start of the program in a process of its own, as `user` where given:
// it tries the lock of the folder (at once, or once it reads a byte from
// `go`, so that several start at the same moment) and tells what it found, as
// "<state> <holder's pid> <holder's user>", then holds what it took until
// it ends: by exiting, which lets the lock go, or by a signal.
class StartInChild
{
public:
    StartInChild(const QString &folder, std::optional<TestUser> user = std::nullopt, int go = -1)
    {
        int told[2], end[2];
        if (::pipe2(told, O_CLOEXEC) != 0 || ::pipe2(end, O_CLOEXEC) != 0)
            return;
        std::fflush(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(told[0]);
            ::close(end[1]);
            if (user && !bBecome(*user)) {
                vWriteAll(told[1], "cannot change user\n");
                ::_exit(0);
            }
            char byte = 0;
            if (go >= 0)
                (void)::read(go, &byte, 1);
            CInstanceLock lock(folder, QStringLiteral("Tovira32"));
            lock.tryLock();
            vWriteAll(told[1], QByteArray(szStateName(lock.state())) + ' ' + QByteArray::number(lock.holderPid())
                                   + ' ' + lock.holderUser().toUtf8() + '\n');
            // The signal to end by, or 0 (or the test gone): exit.
            int signal = 0;
            if (::read(end[0], &signal, sizeof signal) == sizeof signal && signal != 0)
                ::kill(::getpid(), signal);
            lock.unlock();
            ::_exit(0);
        }
        ::close(told[1]);
        ::close(end[0]);
        m_told = told[0];
        m_end = end[1];
    }
    ~StartInChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_told, m_end})
            if (fd >= 0)
                ::close(fd);
    }
    StartInChild(const StartInChild &) = delete;
    StartInChild &operator=(const StartInChild &) = delete;

    pid_t pid() const { return m_pid; }
    // The pipe the start tells by: readable once it has told.
    int toldPipe() const { return m_told; }

    // What the start found (waited for up to 10 s), without the line's end.
    QByteArray told()
    {
        if (m_said.isEmpty()) {
            pollfd p{m_told, POLLIN, 0};
            char buffer[256];
            while (!m_said.endsWith('\n') && ::poll(&p, 1, 10000) == 1) {
                const ssize_t n = ::read(m_told, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                m_said += QByteArray(buffer, int(n));
            }
        }
        return m_said.trimmed();
    }

    // Ends the start by the signal (0: it exits) and waits for it; the
    // signal it ended by, or 0.
    int end(int signal = 0)
    {
        if (m_pid <= 0)
            return -1;
        vWriteAll(m_end, QByteArray(reinterpret_cast<const char *>(&signal), sizeof signal));
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t m_pid = -1;
    int m_told = -1;
    int m_end = -1;
    QByteArray m_said;
};

// A folder the test gives to `owner`:`group` with `mode`; false where this
// process may not.
bool bGiveFolder(const QString &folder, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray path = QFile::encodeName(folder);
    return ::chown(path.constData(), owner, group) == 0 && ::chmod(path.constData(), mode) == 0;
}

} // namespace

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
    struct Case { QByteArray content; CInstanceLock::State state; qint64 pid; QByteArray host; QByteArray machine; };
    const Case cases[] = {
        {"4242\nTovira32\nbanco-prova-7\n", CInstanceLock::State::OtherHost, 4242, "banco-prova-7", ""},
        {"not a lock", CInstanceLock::State::Unreadable, 0, "", ""},
        {self + "\nTovira32\n" + host + "\nclone-of-another-machine\n", CInstanceLock::State::OtherHost,
         QCoreApplication::applicationPid(), host, "clone-of-another-machine"},
        {"999999999\nTovira32\n" + host + "\nclone-of-another-machine\nboot\n", CInstanceLock::State::OtherHost,
         999999999, host, "clone-of-another-machine"},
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

// A lock file that no process holds was left by an instance that has
// ended, whatever process it names: one that no longer runs, one that runs
// but is no instance (the test's parent), a lock of an older layout
// without machine and boot. It is taken over: the start holds a lock file
// of its own at the name, readable by all, naming it; a second start finds
// that one held.
TEST(InstanceLock, ALockFileNoProcessHoldsIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tovira32.lock"));
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    struct Case
    {
        const char *what;
        QByteArray content;
    };
    const Case cases[] = {
        {"a process that no longer runs", "999999999\nTovira32\n" + host + '\n' + machine + "\nboot\n"},
        {"a process that runs but holds nothing",
         QByteArray::number(::getppid()) + "\nTovira32\n" + host + '\n' + machine + '\n'},
        {"an older layout", "999999999\nTovira32\n" + host + '\n'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bWriteBytes(path, c.content));
        const FileEntry left = fileEntryAt(path);
        CInstanceLock lock(dir.path(), QStringLiteral("Tovira32"));
        ASSERT_TRUE(lock.tryLock());
        EXPECT_EQ(lock.state(), CInstanceLock::State::Held);
        EXPECT_NE(fileEntryAt(path), left);
        EXPECT_TRUE(readBytes(path).startsWith(QByteArray::number(::getpid()) + '\n')) << readBytes(path).constData();
        EXPECT_EQ(statusOf(path), std::to_string(::geteuid()) + ':' + std::to_string(::getegid()) + " 0644");
        CInstanceLock second(dir.path(), QStringLiteral("Tovira32"));
        EXPECT_FALSE(second.tryLock());
        EXPECT_EQ(second.state(), CInstanceLock::State::Running);
        EXPECT_EQ(second.holderPid(), ::getpid());
        lock.unlock();
        EXPECT_FALSE(fileEntryAt(path).exists());
    }
}

// An instance ended by a signal (a logout's TERM or HUP, a Ctrl+C's INT, a
// kill) leaves its lock file: the next start takes it over.
TEST(InstanceLock, ARunEndedByASignalLeavesALockTheNextStartTakesOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tovira32.lock"));
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
        SCOPED_TRACE(::strsignal(signal));
        StartInChild ended(dir.path());
        const pid_t pid = ended.pid();
        ASSERT_EQ(ended.told(), "Held 0");
        ASSERT_EQ(ended.end(signal), signal);
        ASSERT_TRUE(readBytes(path).startsWith(QByteArray::number(pid) + '\n')) << "the run left no lock";
        StartInChild next(dir.path());
        EXPECT_EQ(next.told(), "Held 0");
        EXPECT_EQ(next.end(), 0);
        EXPECT_FALSE(fileEntryAt(path).exists());
    }
}

// Starts at the same moment over a lock that an ended run left: one takes
// it over, every other finds it held by that one (none takes it too, none
// is told anything else).
TEST(InstanceLock, OfStartsAtOnceOverALeftLockOneTakesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tovira32.lock"));
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(bWriteBytes(path, "999999999\nTovira32\n" + QSysInfo::machineHostName().toUtf8() + '\n'));
        int go[2];
        ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
        std::vector<std::unique_ptr<StartInChild>> starts;
        for (int i = 0; i < 6; ++i)
            starts.push_back(std::make_unique<StartInChild>(dir.path(), std::nullopt, go[0]));
        // Each child holds the pipe's ends too: each is let go by a byte.
        ASSERT_EQ(::write(go[1], "gogogo", 6), 6);
        ::close(go[0]);
        ::close(go[1]);
        QByteArrayList told;
        pid_t holder = -1;
        for (auto &start : starts) {
            told << start->told();
            if (told.last() == "Held 0")
                holder = start->pid();
        }
        ASSERT_EQ(told.count("Held 0"), 1) << told.join(" | ").constData();
        EXPECT_EQ(told.count("Running " + QByteArray::number(holder)), 5) << told.join(" | ").constData();
        for (auto &start : starts)
            start->end();
        EXPECT_FALSE(fileEntryAt(path).exists());
    }
}

// A lock that another user's run left, where this process may become other
// users: in a folder a group shares (set-group-ID, 2775), a member's run
// under umask 022, whose lock the other members may not write; root's run
// in a member's folder; a lock of root's that an earlier version left in a
// member's folder. The next start of another user takes it over where the
// folder lets that user replace it, and the lock file it makes is the
// folder owner's, else its own with the folder's group; the user of the
// ended run starts as before. Where the user may not make files in the
// folder (root's folder), it is told that, whatever lock stands there;
// where it may but may not replace the lock (a folder all may write, with
// the sticky bit), it is told that the lock was left, and by whom. Either
// leaves the lock as it is.
TEST(InstanceLock, ALockAnotherUsersRunLeftIsTakenOverWhereItsFolderLetsIt)
{
    QTemporaryDir place;
    ASSERT_TRUE(bGiveFolder(place.path(), 0, 0, 0755));
    const QString folder = place.filePath(QStringLiteral("tovira"));
    const QString path = folder + QStringLiteral("/Tovira32.lock");
    const std::string a = std::to_string(kMemberA.uid);
    const std::string b = std::to_string(kMemberB.uid);
    const std::string group = std::to_string(kSharingGroup);
    struct Case
    {
        const char *what;
        uid_t folderOwner;
        gid_t folderGroup;
        mode_t folderMode;
        const TestUser *ended;  // whose run ended by a signal; none: an earlier version's lock of root's
        const TestUser *next;
        const char *told;       // what the next start is told
        std::string leftStatus; // the left lock's owner and rights
        std::string nextStatus; // the lock file the next start holds
    };
    const Case cases[] = {
        {"a member's run in a folder the group shares", 0, kSharingGroup, 02775, &kMemberA, &kMemberB, "Held 0",
         a + ':' + group + " 0644", b + ':' + group + " 0644"},
        {"root's run in a member's folder", kMemberA.uid, kMemberA.gid, 0755, &kRoot, &kMemberA, "Held 0",
         a + ':' + a + " 0644", a + ':' + a + " 0644"},
        {"an earlier version's lock of root's in a member's folder", kMemberA.uid, kMemberA.gid, 0755, nullptr,
         &kMemberA, "Held 0", "0:0 0644", a + ':' + a + " 0644"},
        {"root's run in root's folder", 0, 0, 0755, &kRoot, &kMemberA, "CannotCreate 0", "0:0 0644", {}},
        {"a member's run in a folder all may write, with the sticky bit", 0, 0, 01777, &kMemberB, &kMemberA,
         "Abandoned 999999999 " "64992", b + ':' + b + " 0644", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(folder));
        if (!bGiveFolder(folder, c.folderOwner, c.folderGroup, c.folderMode))
            GTEST_SKIP() << "cannot give a folder to another user here: " << std::strerror(errno);
        pid_t endedPid = 999999999;
        if (c.ended) {
            StartInChild ended(folder, *c.ended);
            if (ended.told().startsWith("cannot change user"))
                GTEST_SKIP() << "cannot change user here";
            ASSERT_EQ(ended.told(), "Held 0");
            endedPid = ended.pid();
            ASSERT_EQ(ended.end(SIGKILL), SIGKILL);
        } else {
            ASSERT_TRUE(bWriteBytes(path, "999999999\nTovira32\n" + QSysInfo::machineHostName().toUtf8() + '\n'));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        }
        ASSERT_EQ(statusOf(path), c.leftStatus);
        const QByteArray left = readBytes(path);

        StartInChild next(folder, *c.next);
        if (next.told().startsWith("cannot change user"))
            GTEST_SKIP() << "cannot change user here";
        EXPECT_EQ(next.told(), QByteArray(c.told).replace("999999999", QByteArray::number(endedPid)));
        if (c.nextStatus.empty()) {
            EXPECT_EQ(readBytes(path), left) << "a lock that was not taken over changed";
            EXPECT_EQ(statusOf(path), c.leftStatus);
            continue;
        }
        EXPECT_EQ(statusOf(path), c.nextStatus);
        EXPECT_TRUE(readBytes(path).startsWith(QByteArray::number(next.pid()) + '\n'));
        // Killed too: the user of the run before takes its lock over.
        EXPECT_EQ(next.end(SIGKILL), SIGKILL);
        if (c.ended) {
            StartInChild again(folder, *c.ended);
            EXPECT_EQ(again.told(), "Held 0");
            EXPECT_EQ(again.end(), 0);
            EXPECT_FALSE(fileEntryAt(path).exists());
        }
    }
}

// A lock held by a running instance of another user (root's, a member's):
// the start is told who holds it and which process, never that it runs
// itself, and leaves it as it is.
TEST(InstanceLock, ALockHeldByAnotherUsersInstanceNamesThatUser)
{
    QTemporaryDir folder;
    if (!bGiveFolder(folder.path(), 0, kSharingGroup, 02775))
        GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);
    const QString path = folder.filePath(QStringLiteral("Tovira32.lock"));
    struct Case
    {
        const char *what;
        const TestUser *holder;
        const TestUser *next;
        const char *user;
    };
    const Case cases[] = {
        {"root's instance, a member's start", &kRoot, &kMemberA, "root"},
        {"a member's instance, another member's start", &kMemberA, &kMemberB, "64991"},
        {"a member's instance, root's start", &kMemberB, &kRoot, "64992"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartInChild holder(folder.path(), *c.holder);
        if (holder.told().startsWith("cannot change user"))
            GTEST_SKIP() << "cannot change user here";
        ASSERT_EQ(holder.told(), "Held 0");
        const QByteArray held = readBytes(path);
        StartInChild next(folder.path(), *c.next);
        EXPECT_EQ(next.told(), "OtherUser " + QByteArray::number(holder.pid()) + ' ' + c.user);
        EXPECT_EQ(readBytes(path), held);
        EXPECT_EQ(next.end(), 0);
        EXPECT_EQ(holder.end(), 0);
        EXPECT_FALSE(fileEntryAt(path).exists());
    }
}

namespace {

// One of two starts that meet: as a user (none: this process's), who may
// make files in the folder by its rights or not, and whose new files the
// system may refuse although the rights allow them.
struct Starter
{
    std::optional<TestUser> user;
    const char *name = "";     // the user's name, as a start names another's instance
    bool mayMakeFiles = true;  // by the folder's rights
    bool refused = false;      // the system refuses its new files
    uid_t uid() const { return user ? user->uid : ::geteuid(); }
    bool mayHold() const { return mayMakeFiles && !refused; }
};

// A folder, maybe a lock that a killed run left there, and two starts.
struct Meeting
{
    const char *what;
    bool given;                     // the folder given to owner:group with mode, else this process's
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool left;                      // a lock that a killed run of `leftBy` left
    std::optional<TestUser> leftBy;
    Starter slow;                   // the start slowed at one step
    Starter other;                  // the start that runs meanwhile
};

void PrintTo(const Meeting &m, std::ostream *os)
{
    *os << m.what;
}

// What a start that did not take the lock is to be told, where `holder` took
// it, as "<state> <holder's pid> <holder's user>": that the folder must be
// writable, for a start that may not make files there, else who holds it;
// a start whose new files the system refuses may also have met the lock
// where it had to make one of its own.
QByteArrayList toldTo(const Starter &start, const Starter &holder, pid_t holderPid)
{
    if (!start.mayMakeFiles)
        return {"CannotCreate 0"};
    QByteArrayList told{start.uid() == holder.uid()
                            ? "Running " + QByteArray::number(holderPid)
                            : "OtherUser " + QByteArray::number(holderPid) + ' ' + holder.name};
    if (start.refused)
        told << "CannotCreate 0";
    return told;
}

// As long as a loaded machine or a network disk may hold a start at one
// step: far longer than a start that meets no other takes.
constexpr timespec kSlowStep{0, 300'000'000};

class SlowedStart : public ::testing::TestWithParam<Meeting>
{
};

} // namespace

// Two starts meet, one slowed at one step of its lock (a loaded machine, a
// network disk) while the other runs, at each step in turn: before it
// looks, between its look and its naming of the lock, amid a take-over.
// However long the step took, each start reports
// only what it found for certain: one holds the lock, the other finds that
// one's instance (its own user's, or another user's by name and process),
// never a folder it could write said to be unwritable, a lock said to be
// unreadable, the run that left the lock said to run or to have left it
// for good; a start that may not make files in the folder is told that,
// whatever lock it meets. Never are both held at once, and no lock is left.
TEST_P(SlowedStart, EndsHoldingTheLockOrFindsTheOtherStartsInstance)
{
    const Meeting &m = GetParam();
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString folder = place.filePath(QStringLiteral("tovira"));
    ASSERT_TRUE(QDir().mkdir(folder));
    if (m.given && (!bGiveFolder(place.path(), 0, 0, 0755) || !bGiveFolder(folder, m.owner, m.group, m.mode)))
        GTEST_SKIP() << "cannot give a folder to another user here: " << std::strerror(errno);
    const QString path = folder + QStringLiteral("/Tovira32.lock");
    int call = 1;
    for (bool paused = true; paused; ++call) {
        SCOPED_TRACE("slowed at its system call " + std::to_string(call));
        ASSERT_LT(call, 2000) << "the walk does not end";
        if (m.left) {
            StartInChild ended(folder, m.leftBy);
            if (ended.told().startsWith("cannot change user"))
                GTEST_SKIP() << "cannot change user here";
            ASSERT_EQ(ended.told(), "Held 0");
            ASSERT_EQ(ended.end(SIGKILL), SIGKILL);
            ASSERT_TRUE(fileEntryAt(path).exists());
        }
        int go[2], said[2];
        ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
        StartInChild other(folder, m.other.user, go[0]);
        // Made after the other start: the slowed start's pipe ends with it.
        ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
        std::atomic<bool> slowed{false};
        const ChildResult slow = runPausedAtCall(
            [&] {
                if (m.slow.user && !bBecome(*m.slow.user))
                    return 3;
                CInstanceLock lock(folder, QStringLiteral("Tovira32"));
                lock.tryLock();
                // The walk is of the lock's taking: a step after it ends it.
                const bool taking = slowed;
                vWriteAll(said[1], QByteArray::number(::getpid()) + ' ' + szStateName(lock.state()) + ' '
                                       + QByteArray::number(lock.holderPid()) + ' ' + lock.holderUser().toUtf8()
                                       + '\n');
                // What it took is held till the other start has told.
                if (taking) {
                    pollfd p{other.toldPipe(), POLLIN, 0};
                    ::poll(&p, 1, 10000);
                }
                return taking ? 0 : 1;
            },
            call,
            [&] {
                slowed = true;
                (void)::write(go[1], "g", 1);
                ::nanosleep(&kSlowStep, nullptr);
            },
            KillPointOptions{.refuseNewFiles = m.slow.refused});
        ::close(go[0]);
        ::close(go[1]);
        ::close(said[1]);
        QByteArray line;
        char buffer[256];
        for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
            line += QByteArray(buffer, int(n));
        ::close(said[0]);
        if (slow.exitCode == 3)
            GTEST_SKIP() << "cannot change user here";
        ASSERT_TRUE(slow.finished && slow.exited) << "signal " << slow.signal;
        ASSERT_TRUE(slow.exitCode == 0 || slow.exitCode == 1) << slow.exitCode;
        paused = slow.exitCode == 0;
        const pid_t slowPid = pid_t(line.left(line.indexOf(' ')).toInt());
        const QByteArray slowTold = line.mid(line.indexOf(' ') + 1).trimmed();
        if (!paused) {
            // It took the lock in fewer calls: alone, every step walked.
            EXPECT_EQ(slowTold, m.slow.mayHold() ? "Held 0" : "CannotCreate 0");
            break;
        }
        const QByteArray otherTold = other.told();
        if (otherTold.startsWith("cannot change user"))
            GTEST_SKIP() << "cannot change user here";
        const QByteArray told = "slowed: " + slowTold + ", other: " + otherTold;
        if (slowTold == "Held 0") {
            EXPECT_TRUE(m.slow.mayHold()) << told.constData();
            EXPECT_TRUE(toldTo(m.other, m.slow, slowPid).contains(otherTold)) << told.constData();
        } else {
            ASSERT_EQ(otherTold, "Held 0") << told.constData();
            EXPECT_TRUE(m.other.mayHold()) << told.constData();
            EXPECT_TRUE(toldTo(m.slow, m.other, other.pid()).contains(slowTold)) << told.constData();
        }
        EXPECT_EQ(other.end(), 0);
        EXPECT_FALSE(fileEntryAt(path).exists()) << "a lock was left";
    }
    // Every step of the lock's making and of a take-over was walked.
    EXPECT_GT(call, 10);
}

namespace {

TestUser withUmask(TestUser user, mode_t mask)
{
    user.umask = mask;
    return user;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    , SlowedStart,
    ::testing::Values(
        Meeting{"NoLockTwoStartsOfOneUser", false, 0, 0, 0, false, std::nullopt, {}, {}},
        Meeting{"ALeftLockTwoStartsOfItsUser", false, 0, 0, 0, true, std::nullopt, {}, {}},
        Meeting{"ALeftLockTheSlowStartsNewFilesRefused", false, 0, 0, 0, true, std::nullopt,
                Starter{std::nullopt, "", true, true}, {}},
        Meeting{"ALeftLockMembersOfAGroupInTheirFolder", true, 0, kSharingGroup, 02775, true,
                withUmask(kMemberA, 022), Starter{kMemberB, "64992"}, Starter{kMemberA, "64991"}},
        Meeting{"RootsLeftLockInItsFolderAMemberWhoMayNotWriteThereMeanwhile", true, 0, 0, 0755, true, kRoot,
                Starter{kRoot, "root"}, Starter{kMemberA, "64991", false}},
        Meeting{"RootsLeftLockInItsFolderAMemberWhoMayNotWriteThereSlowed", true, 0, 0, 0755, true, kRoot,
                Starter{kMemberA, "64991", false}, Starter{kRoot, "root"}}),
    [](const ::testing::TestParamInfo<Meeting> &info) { return std::string(info.param.what); });

// Where the system does not tell the user a process runs as (no /proc, as
// in a minimal container): a running holder this user may signal counts as
// this user's, so its second start ends silently (Running); one this user
// may not signal is another user's, whose name is not known. The lock is
// left as it is.
TEST(InstanceLock, AHolderWhoseUserIsNotToldIsThisUsersWhereThisUserMaySignalIt)
{
    vSetProcessUserTestHook([](qint64) { return std::optional<uid_t>(); });
    struct Unhook
    {
        ~Unhook() { vSetProcessUserTestHook({}); }
    } unhook;
    {
        SCOPED_TRACE("an instance of this user");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tovira32.lock"));
        StartInChild holder(dir.path());
        ASSERT_EQ(holder.told(), "Held 0");
        const QByteArray held = readBytes(path);
        CInstanceLock second(dir.path(), QStringLiteral("Tovira32"));
        EXPECT_FALSE(second.tryLock());
        EXPECT_EQ(szStateName(second.state()), std::string("Running"));
        EXPECT_EQ(second.holderPid(), holder.pid());
        EXPECT_EQ(readBytes(path), held);
    }
    SCOPED_TRACE("a member's instance, another member's start");
    QTemporaryDir folder;
    if (!bGiveFolder(folder.path(), 0, kSharingGroup, 02775))
        GTEST_SKIP() << "cannot give a folder to a group here: " << std::strerror(errno);
    StartInChild holder(folder.path(), kMemberA);
    if (holder.told().startsWith("cannot change user"))
        GTEST_SKIP() << "cannot change user here";
    ASSERT_EQ(holder.told(), "Held 0");
    StartInChild next(folder.path(), kMemberB);
    EXPECT_EQ(next.told(), "OtherUser " + QByteArray::number(holder.pid()));
    EXPECT_EQ(next.end(), 0);
    EXPECT_EQ(holder.end(), 0);
}

// A lock file held by a start that stalls for good while it takes it over
// (it names a process that no longer runs): a start looks at it again and
// again, and at last says that it keeps changing, naming no holder, never
// that the process it names runs; the lock is left as it is.
TEST(InstanceLock, ALockThatNeverSettlesIsSaidToKeepChanging)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tovira32.lock"));
    ASSERT_TRUE(bWriteBytes(path, "999999999\nTovira32\n" + QSysInfo::machineHostName().toUtf8() + '\n'
                                      + QSysInfo::machineUniqueId() + "\nboot\n"));
    QFile stalled(path);
    ASSERT_TRUE(stalled.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(stalled.handle(), LOCK_EX | LOCK_NB), 0);
    const QByteArray held = readBytes(path);
    const FileEntry entry = fileEntryAt(path);
    CInstanceLock lock(dir.path(), QStringLiteral("Tovira32"));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_EQ(szStateName(lock.state()), std::string("Changing"));
    EXPECT_EQ(lock.holderPid(), 0);
    EXPECT_EQ(lock.holderUser(), QString());
    EXPECT_EQ(fileEntryAt(path), entry);
    EXPECT_EQ(readBytes(path), held);
}
