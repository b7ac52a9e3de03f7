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

} // namespace

std::string registryLockPath(const std::string &registryPath)
{
    return registryPath + ".lock";
}

RegistryTurn::RegistryTurn(const std::string &registryPath, std::chrono::milliseconds wait)
{
    const std::string path = registryLockPath(registryPath);
    const std::string notRegular = "its lock file " + path + " is not a regular file; delete it";
    // What stands at the name is looked at first, so that a device there is
    // never opened (an open may act on one).
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        m_error = notRegular;
        return;
    }
    Descriptor lock(iOpenLock(path.c_str()));
    if (!lock.isOpen()) {
        m_error = errno == ELOOP ? notRegular : "cannot open its lock file " + path + ": " + std::strerror(errno);
        return;
    }
    if (::fstat(lock.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = notRegular;
        return;
    }
    // Another registration holds its turn for the few milliseconds of a
    // read and a write: the lock is asked for again until the time is up.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            m_error = "cannot lock its lock file " + path + ": " + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_error = "another registration has held its lock file " + path + " for "
                + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count())
                + " s; try again once it has ended";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_lock.reset(lock.release());
}

} // namespace component
