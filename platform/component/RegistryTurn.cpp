#include "platform/component/RegistryTurn.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace component {

namespace {

// The lock file open for reading and writing, or -1 with errno: a lock
// taken through a descriptor open for reading alone would let a user who
// may only read the registry hold every registration up. It is made when
// missing, for its maker alone, until it matches the registry.
// O_NONBLOCK: a FIFO made at the name meanwhile does not hold the open up.
int iOpenLock(const char *path)
{
    return ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
}

// The process that holds a lock of the file open as `lock` (flock), as the
// system lists it in /proc/locks; 0 when it names none.
long iLockHolder(int lock)
{
    struct stat st{};
    if (::fstat(lock, &st) != 0)
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:56789 0 EOF"; a process that
    // waits for the lock is listed with "->" before the kind.
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> file) || kind != "FLOCK")
            continue;
        unsigned devMajor = 0, devMinor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &devMajor, &devMinor, &inode) == 3 && devMajor == major(st.st_dev)
            && devMinor == minor(st.st_dev) && inode == st.st_ino && pid > 0)
            return pid;
    }
    return 0;
}

// Gives the lock file open as `lock` the registry's owner and group, and
// reading and writing to each class that may write the registry (see
// RegistryTurn::matchRegistry).
void vMatchLockTo(int lock, const std::string &registryPath)
{
    struct stat registry{};
    struct stat held{};
    if (::lstat(registryPath.c_str(), &registry) != 0 || !S_ISREG(registry.st_mode) || ::fstat(lock, &held) != 0)
        return;
    // The owner first, so that the rights given below go to the registry's
    // users. A process that may not give the lock file away (not root)
    // still sets its rights where it owns the file; elsewhere the system
    // refuses both and the file stays as it is.
    const bool owned = held.st_uid == registry.st_uid && held.st_gid == registry.st_gid;
    if (!owned && ::fchown(lock, registry.st_uid, registry.st_gid) != 0 && errno != EPERM)
        return;
    mode_t mode = 0;
    for (const mode_t write : {S_IWUSR, S_IWGRP, S_IWOTH})
        if (registry.st_mode & write)
            mode |= write | (write << 1); // each class's read bit lies next above its write bit
    if ((held.st_mode & 07777) != mode)
        ::fchmod(lock, mode);
}

// Takes the lock of the registry's lock file into `lock`; why not, when it
// cannot (empty once taken). A lock file its rights do not match yet (one
// an older tool made for everyone to read) is matched to the registry as
// soon as it is open, before the wait: from then on no one who may only
// read the registry can open it.
std::string szTakeLock(Descriptor &lock, const std::string &registryPath)
{
    const std::string path = registryLockPath(registryPath);
    const std::string notRegular = "its lock file " + path + " is not a regular file; delete it";
    // What stands at the name is looked at first, so that a device there is
    // never opened (an open may act on one).
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return notRegular;
    lock.reset(iOpenLock(path.c_str()));
    if (!lock.isOpen()) {
        if (errno == ELOOP)
            return notRegular;
        if (errno == EROFS) {
            std::error_code ec;
            const auto folder = std::filesystem::absolute(path, ec).parent_path();
            return "its folder " + folder.string() + " is read-only";
        }
        return "cannot open its lock file " + path + " for writing: " + std::strerror(errno);
    }
    if (::fstat(lock.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return notRegular;
    vMatchLockTo(lock.get(), registryPath);
    // Another registration holds its turn for the few milliseconds of a
    // read and a write: the lock is asked for again until the time is up.
    const auto deadline = std::chrono::steady_clock::now() + RegistryTurn::kWait;
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return "cannot lock its lock file " + path + ": " + std::strerror(errno);
        if (std::chrono::steady_clock::now() >= deadline) {
            const long holder = iLockHolder(lock.get());
            return "its lock file " + path + " has been held by another process"
                + (holder > 0 ? " (pid " + std::to_string(holder) + ")" : std::string()) + " for "
                + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(RegistryTurn::kWait).count())
                + " s; try again once it has let it go";
        }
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
    : m_registryPath(registryPath)
    , m_error(szTakeLock(m_lock, registryPath))
{
    if (!m_error.empty())
        m_lock.close();
}

void RegistryTurn::matchRegistry() const
{
    if (taken())
        vMatchLockTo(m_lock.get(), m_registryPath);
}

} // namespace component
