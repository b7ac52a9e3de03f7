#include "platform/InstanceLock.h"

#include "platform/AppFolder.h"
#include "platform/files/FileEntry.h"
#include "platform/files/FileOwner.h"
#include "platform/files/NewFile.h"
#include "platform/files/SmallFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What another start may still change is looked at again this long after
// each look, for this many looks at most: some seconds, which only a lock
// file that never settles uses up (starts that keep making or taking it
// over, a take-over stalled for good). How long a look itself takes does
// not count.
constexpr std::chrono::milliseconds kLookAgainAfter{10};
constexpr int kMaxLooks = 500;

// A lock file names a process, a program, a host and a machine in a few
// lines; a file beyond this is no lock.
constexpr qint64 kMaxLockBytes = 64 * 1024;

// What a lock file says of its holder, one a line: process, program, host,
// machine identifier, boot identifier (the last two may be missing).
struct LockText
{
    qint64 pid = 0; // 0: the file is of no lock's form
    QString program;
    QString host;
    QString machine;
};

LockText lockTextOf(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    LockText text;
    bool number = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
    if (!number || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || lines.size() < 2)
        return text;
    text.pid = pid;
    text.program = QString::fromUtf8(lines.value(1).trimmed());
    text.host = QString::fromUtf8(lines.value(2).trimmed());
    text.machine = QString::fromUtf8(lines.value(3).trimmed());
    return text;
}

// The program a process runs, as a lock file names it: the file name of
// its executable.
QString szProgramOf(qint64 pid)
{
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    return exe.isEmpty() ? QString() : QFileInfo(exe).fileName();
}

// This instance's lock file.
QByteArray lockText()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QString program = szProgramOf(pid);
    if (program.isEmpty())
        program = QCoreApplication::applicationName();
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
        + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// Whether the process runs (on this machine, in this process's view).
bool bProcessRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Whether the process runs the program a lock names (a process whose
// program the system does not tell, another user's, is taken to).
bool bRunsTheProgram(qint64 pid, const QString &program)
{
    if (!bProcessRuns(pid))
        return false;
    const QString runs = szProgramOf(pid);
    return runs.isEmpty() || runs == program;
}

std::function<std::optional<uid_t>(qint64)> &processUserHook()
{
    static std::function<std::optional<uid_t>(qint64)> hook;
    return hook;
}

// The user a process runs as, where the system tells it.
std::optional<uid_t> processUser(qint64 pid)
{
    if (processUserHook())
        return processUserHook()(pid);
    struct stat st{};
    if (::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

// Whether an error says that this user may not act in the folder.
bool bRefusedHere(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

void vSetProcessUserTestHook(std::function<std::optional<uid_t>(qint64 pid)> hook)
{
    processUserHook() = std::move(hook);
}

CInstanceLock::CInstanceLock()
    : CInstanceLock(szAppFile(QString()), szAppName())
{
}

CInstanceLock::CInstanceLock(const QString &folder, const QString &name)
    : m_fileName(QDir(folder).filePath(name + QStringLiteral(".lock"))),
      m_name(QFile::encodeName(name + QStringLiteral(".lock")))
{
}

CInstanceLock::~CInstanceLock()
{
    unlock();
}

QString CInstanceLock::fileName() const
{
    return szPathNow(m_fileName);
}

QString CInstanceLock::folder() const
{
    return szPathNow(QFileInfo(m_fileName).absolutePath());
}

CInstanceLock::State CInstanceLock::failureOf(int error) const
{
    // No block or no inode left, the user's quota spent, or this process's
    // file-size limit, which leaves no room alike.
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? State::DiskFull : State::CannotCreate;
}

bool CInstanceLock::tryLock()
{
    if (isLocked())
        return true;
    vForgetHolder();
    m_folder.reset(::open(QFile::encodeName(QFileInfo(m_fileName).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_folder.isOpen()) {
        m_state = State::CannotCreate;
        return false;
    }
    // A user who may not make files in the folder can hold no lock there,
    // whatever lock stands there now: that is said first. (Its own rights
    // count, as an open would see them: not those a root process keeps but
    // does not use.)
    if (::faccessat(m_folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0 && (bRefusedHere(errno) || errno == EROFS))
        m_state = State::CannotCreate;
    else
        vLook();
    if (m_state != State::Held) {
        m_folder.close();
        return false;
    }
    // What a lock taken over named is no holder.
    vForgetHolder();
    return true;
}

void CInstanceLock::vLook()
{
    for (int looks = 1; !bLookAtTheName(m_folder.get()); ++looks) {
        // What a look that did not count found is no holder.
        vForgetHolder();
        if (looks == kMaxLooks) {
            m_state = State::Changing;
            return;
        }
        std::this_thread::sleep_for(kLookAgainAfter);
    }
}

void CInstanceLock::vForgetHolder()
{
    m_holderPid = 0;
    m_holderHost.clear();
    m_holderMachineId.clear();
    m_holderUser.clear();
}

bool CInstanceLock::bLookAtTheName(int folder)
{
    // What stands at the name is looked at first, without waiting and
    // without following a link: only a regular file of a lock's size is
    // read as a lock. Anything else (a FIFO, which would hold the start up
    // for good, a link to a device, a folder, a huge file) is a lock that
    // does not say who holds it; it is left as it is.
    struct stat at{};
    if (::fstatat(folder, m_name.constData(), &at, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            m_state = failureOf(errno);
            return true;
        }
        return bMakeLock(folder);
    }
    m_state = State::Unreadable;
    if (!S_ISREG(at.st_mode) || at.st_size > kMaxLockBytes)
        return true;
    const Descriptor read(::openat(folder, m_name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!read.isOpen())
        return errno != ENOENT && errno != ELOOP; // gone or replaced meanwhile: looked at again
    QByteArray bytes;
    if (readSmallFile(read.get(), kMaxLockBytes, bytes) != SmallFileRead::Read)
        return true;
    // Held by a process that runs (EWOULDBLOCK), or by none (taken here);
    // a file system that keeps no such locks tells nothing.
    const bool taken = ::flock(read.get(), LOCK_EX | LOCK_NB) == 0;
    const bool held = !taken && errno == EWOULDBLOCK;
    const LockText text = lockTextOf(bytes);
    // A held lock of no lock's form may be one that an older start is
    // still writing.
    if (text.pid == 0)
        return !held;
    m_holderPid = text.pid;
    m_holderHost = text.host;
    m_holderMachineId = text.machine;
    const bool sameHost = text.host.isEmpty() || text.host == QSysInfo::machineHostName();
    const bool sameMachine = text.machine.isEmpty() || text.machine == QString::fromUtf8(QSysInfo::machineUniqueId());
    if (!sameHost || !sameMachine) {
        m_state = State::OtherHost;
        return true;
    }
    // Where the file system keeps no locks, the process it names tells:
    // it runs the program the lock names, or the lock was left.
    const bool ended = taken || (!held && !bRunsTheProgram(text.pid, text.program));
    if (ended)
        return bTakeOver(folder, read.get());
    const std::optional<uid_t> user = processUser(text.pid);
    if (!user) {
        // The system does not tell the holder's user: a holder that this
        // user may signal counts as this user's. One that no longer runs
        // was left, and another start holds it while it takes it over: it
        // is looked at again.
        if (::kill(pid_t(text.pid), 0) == 0) {
            m_state = State::Running;
            return true;
        }
        m_state = State::OtherUser;
        return errno == EPERM;
    }
    m_state = *user == ::geteuid() ? State::Running : State::OtherUser;
    if (m_state == State::OtherUser)
        m_holderUser = QString::fromStdString(szUserName(*user));
    return true;
}

int CInstanceLock::iPrepare(int folder, NewFile &mine)
{
    if (!mine.isOpen())
        return errno;
    // Read by every user of the folder, to tell who holds it.
    if (!bGiveFolderOwner(mine.get(), folder) || ::fchmod(mine.get(), 0644) != 0 || !bWriteAll(mine.get(), lockText()))
        return errno;
    // Held before it has its name: no start ever finds it unheld. A file
    // system that keeps no locks has the process it names tell.
    ::flock(mine.get(), LOCK_EX | LOCK_NB);
    return 0;
}

bool CInstanceLock::bMakeLock(int folder)
{
    NewFile mine(folder, m_name, 0644);
    if (const int error = iPrepare(folder, mine)) {
        m_state = failureOf(error);
        return true;
    }
    return bTakeName(mine);
}

bool CInstanceLock::bTakeName(NewFile &mine)
{
    if (!mine.bName()) {
        // Another start took the name meanwhile: its lock is looked at.
        const int error = errno;
        m_state = failureOf(error);
        return error != EEXIST;
    }
    m_file.reset(mine.release());
    m_state = State::Held;
    return true;
}

bool CInstanceLock::bTakeOver(int folder, int read)
{
    const FileEntry left = fileEntryOf(read);
    // Whether the name still leads to the file read, which this start
    // holds: where it does not, another start took the lock over
    // meanwhile, and what stands there now is looked at.
    const auto bStillLeft = [&] { return fileEntryAt(folder, QFile::decodeName(m_name)) == left; };
    // What stops this start itself (the folder, the disk) names no holder.
    const auto failed = [&](int error) {
        vForgetHolder();
        m_state = failureOf(error);
        return true;
    };
    NewFile mine(folder, m_name, 0644);
    if (const int error = iPrepare(folder, mine))
        return bStillLeft() && failed(error);
    // The name goes only while it is still the file read: no other start
    // takes it over meanwhile.
    if (!bStillLeft())
        return false;
    if (::unlinkat(folder, m_name.constData(), 0) != 0) {
        const int error = errno;
        if (error == ENOENT || !bStillLeft())
            return false;
        if (!bRefusedHere(error))
            return failed(error);
        // This user may make files in the folder but not replace this one
        // (a folder with the sticky bit): the lock is left to its owner.
        m_state = State::Abandoned;
        m_holderUser = QString::fromStdString(szUserName(left.owner));
        return true;
    }
    return bTakeName(mine);
}

void CInstanceLock::unlock()
{
    if (isLocked()) {
        // The name goes only while it is this instance's lock file.
        if (fileEntryAt(m_folder.get(), QFile::decodeName(m_name)) == fileEntryOf(m_file.get()))
            ::unlinkat(m_folder.get(), m_name.constData(), 0);
        m_file.close();
        m_folder.close();
    }
    m_state = State::Free;
}
