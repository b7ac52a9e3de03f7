#include "platform/component/RegistryTurn.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace component {

namespace {

// The lock file open to take its lock, or -1 with errno. It is made when
// missing; one that this user may not write (another user's, a read-only
// folder) is opened for reading, which is enough for the lock. O_NONBLOCK:
// a FIFO made at the name meanwhile does not hold the open up.
int iOpenLock(const char *path)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(path, O_RDWR | O_CREAT | kFlags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS))
        return fd;
    return ::open(path, O_RDONLY | kFlags);
}

// Takes the lock of the lock file at path into `lock`; why not, when it
// cannot (empty once taken).
std::string szTakeLock(Descriptor &lock, const std::string &path)
{
    const std::string notRegular = "its lock file " + path + " is not a regular file; delete it";
    // What stands at the name is looked at first, so that a device there is
    // never opened (an open may act on one).
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return notRegular;
    lock.reset(iOpenLock(path.c_str()));
    if (!lock.isOpen())
        return errno == ELOOP ? notRegular : "cannot open its lock file " + path + ": " + std::strerror(errno);
    if (::fstat(lock.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return notRegular;
    // Another registration holds its turn for the few milliseconds of a
    // read and a write: the lock is asked for again until the time is up.
    const auto deadline = std::chrono::steady_clock::now() + RegistryTurn::kWait;
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return "cannot lock its lock file " + path + ": " + std::strerror(errno);
        if (std::chrono::steady_clock::now() >= deadline)
            return "another registration has held its lock file " + path + " for "
                + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(RegistryTurn::kWait).count())
                + " s; try again once it has ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

} // namespace

std::string registryLockPath(const std::string &registryPath)
{
    return registryPath + ".lock";
}

RegistryTurn::RegistryTurn(const std::string &registryPath)
    : m_error(szTakeLock(m_lock, registryLockPath(registryPath)))
{
    if (!m_error.empty())
        m_lock.close();
}

} // namespace component
