#include "platform/InstanceLock.h"

#include "platform/AppFolder.h"
#include "platform/files/Descriptor.h"
#include "platform/files/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// A lock file that another instance has just created may not hold its
// content yet: it is read again for this long before it counts as unreadable.
constexpr int kSettleMs = 200;

// A lock file names a process, a program, a host and a machine in a few
// lines; a file beyond this is no lock.
constexpr qint64 kMaxLockBytes = 64 * 1024;

// The machine identifier a lock file names: its fourth line (process,
// program, host, machine, ...), empty in a file without one.
QString machineIdOf(const QString &lockFile)
{
    QByteArray bytes;
    if (readSmallFile(lockFile, kMaxLockBytes, bytes) != SmallFileRead::Read)
        return {};
    const QList<QByteArray> lines = bytes.split('\n');
    return lines.size() >= 4 ? QString::fromUtf8(lines[3].trimmed()) : QString();
}

// Whether the folder has no room left for a lock file: QLockFile tells
// only that the file could not be made or filled. A file without a name
// is made there and given a lock's bytes, which fails as the lock did
// (no block or no inode left, the user's quota spent, or this process's
// file-size limit, which leaves no room alike), and goes when closed.
// Where no file is made without a name, the file system's own count of
// what is free says it.
bool bNoRoomIn(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const auto full = [](int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; };
    const Descriptor file(::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file.isOpen()) {
        const char bytes[128] = {};
        ssize_t n;
        do
            n = ::write(file.get(), bytes, sizeof bytes);
        while (n < 0 && errno == EINTR);
        return n < 0 && full(errno);
    }
    if (full(errno))
        return true;
    struct statvfs fs {};
    return ::statvfs(path.constData(), &fs) == 0 && (fs.f_bavail == 0 || (fs.f_files > 0 && fs.f_favail == 0));
}

} // namespace

CInstanceLock::CInstanceLock()
    : CInstanceLock(szAppFile(QString()), szAppName())
{
}

CInstanceLock::CInstanceLock(const QString &folder, const QString &name)
    : m_fileName(QDir(folder).filePath(name + QStringLiteral(".lock"))),
      m_lock(std::make_unique<QLockFile>(m_fileName))
{
    // An instance is never stale while its process lives.
    m_lock->setStaleLockTime(0);
}

QString CInstanceLock::fileName() const
{
    return szPathNow(m_fileName);
}

QString CInstanceLock::folder() const
{
    return szPathNow(QFileInfo(m_fileName).absolutePath());
}

bool CInstanceLock::tryLock()
{
    if (m_locked)
        return true;
    m_holderPid = 0;
    m_holderHost.clear();
    m_holderMachineId.clear();
    // What stands at the name is looked at first, without waiting and
    // without following a link: only a regular file of a lock's size is
    // read as a lock. Anything else (a FIFO, which would hold the start up
    // for good, a link to a device, a folder, a huge file) is a lock that
    // does not say who holds it; it is left as it is.
    QByteArray content;
    if (bRefused(readSmallFile(m_fileName, kMaxLockBytes, content))) {
        m_state = State::Unreadable;
        return false;
    }
    m_locked = m_lock->tryLock(0);
    qint64 pid = 0;
    QString host, app;
    if (!m_locked && m_lock->error() == QLockFile::LockFailedError && !m_lock->getLockInfo(&pid, &host, &app))
        m_locked = m_lock->tryLock(kSettleMs);
    if (m_locked) {
        m_state = State::Held;
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        readHolder();
    else if (m_lock->error() == QLockFile::UnknownError && bNoRoomIn(QFileInfo(m_fileName).absolutePath()))
        m_state = State::DiskFull;
    else
        m_state = State::CannotCreate;
    return false;
}

void CInstanceLock::readHolder()
{
    QString app;
    if (!m_lock->getLockInfo(&m_holderPid, &m_holderHost, &app)) {
        m_state = State::Unreadable;
        return;
    }
    m_holderMachineId = machineIdOf(m_fileName);
    // A lock of this machine whose process had ended was taken over by
    // tryLock: the one that stays is held by a running instance.
    const bool sameHost = m_holderHost.isEmpty() || m_holderHost == QSysInfo::machineHostName();
    const bool sameMachine = m_holderMachineId.isEmpty()
        || m_holderMachineId == QString::fromUtf8(QSysInfo::machineUniqueId());
    const bool local = sameHost && sameMachine;
    m_state = local ? State::Running : State::OtherHost;
}

void CInstanceLock::unlock()
{
    if (m_locked)
        m_lock->unlock();
    m_locked = false;
    m_state = State::Free;
}
