#include "platform/component/RegistryTurn.h"

#include "platform/files/FileOwner.h"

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
#include <unistd.h>

namespace component {

namespace {

// The lock file open for reading and writing, or -1 with errno: a lock
// taken through a descriptor open for reading alone would let a user who
// may only read the registry hold every registration up. It is made when
// missing, for its maker alone, until it matches the registry; `made` says
// whether this open made it (the one lock file a registration may take for
// its own whoever owns the registry). A name taken between the two opens is
// opened as it stands, one freed between them is made anew.
// O_NONBLOCK: a FIFO made at the name meanwhile does not hold the open up.
int iOpenLock(const char *path, bool &made)
{
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    made = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path, kFlags | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            made = true;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = ::open(path, kFlags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
    }
    return -1;
}

// Whether the lock file, with `held` its status, is the registration's
// own: a file with no other name, that this registration `made` or that
// belongs to `owner`, the registry's. Only such a file is ever given the
// registry's owner and rights: changing any other would give that file
// away. (A lock of another user's with one name is still used for the turn,
// as it stands: in a folder that several users write, the lock keeps the
// owner of whoever made it while the registry takes the owner of each
// writer in turn.)
bool bOwnLock(const struct stat &held, bool made, uid_t owner)
{
    return held.st_nlink <= 1 && (made || held.st_uid == owner);
}

// What a refusal tells the user to do about the lock file: a lock file
// removed while another registration waits on it gives two turns at once.
const std::string kDeleteIt = "delete it while no registration is running";

std::string szNotRegular(const std::string &path)
{
    return "its lock file " + path + " is not a regular file; " + kDeleteIt;
}

// Why the lock file at `path`, with `held` its status, cannot give the
// registration its turn; empty when it can. A hard link to a file
// elsewhere, which a user who may write the folder can put there, gives no
// turn: the turn's rights would be those of a file that is not the lock.
std::string szNoLock(const struct stat &held, const std::string &path)
{
    if (!S_ISREG(held.st_mode))
        return szNotRegular(path);
    if (held.st_nlink > 1)
        return "its lock file " + path + " is also linked elsewhere (" + std::to_string(held.st_nlink) + " links); "
            + kDeleteIt;
    return {};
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
// RegistryTurn::matchRegistry), when it is the registration's own (`made`
// by it, see bOwnLock); any other file is left as it is.
void vMatchLockTo(int lock, bool made, const std::string &registryPath)
{
    struct stat registry{};
    struct stat held{};
    if (::lstat(registryPath.c_str(), &registry) != 0 || !S_ISREG(registry.st_mode) || ::fstat(lock, &held) != 0)
        return;
    // Asked again after the write, as the file may have been given another
    // name since the open.
    if (!bOwnLock(held, made, registry.st_uid))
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
// cannot (empty once taken); `made` says whether this registration made
// the lock file. A lock file its rights do not match yet (one an older tool
// made for everyone to read) is matched to the registry as soon as it is
// open, before the wait: from then on no one who may only read the registry
// can open it. A lock file that is no regular file or has another name is
// refused and left as it is; one that is not the registration's own but
// has one name (another user's) gives the turn as it stands.
std::string szTakeLock(Descriptor &lock, bool &made, const std::string &registryPath)
{
    const std::string path = registryLockPath(registryPath);
    // What stands at the name is looked at first, so that a device there is
    // never opened (an open may act on one).
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return szNoLock(st, path);
    lock.reset(iOpenLock(path.c_str(), made));
    if (!lock.isOpen()) {
        if (errno == ELOOP)
            return szNotRegular(path);
        if (errno == EROFS) {
            std::error_code ec;
            const auto folder = std::filesystem::absolute(path, ec).parent_path();
            return "its folder " + folder.string() + " is read-only";
        }
        return "cannot open its lock file " + path + " for writing: " + std::strerror(errno);
    }
    if (::fstat(lock.get(), &st) != 0)
        return "cannot look at its lock file " + path + ": " + std::strerror(errno);
    if (std::string noLock = szNoLock(st, path); !noLock.empty())
        return noLock;
    // A lock file made in a folder of another user's is that user's until
    // it matches the registry.
    if (made) {
        std::string folderPath = std::filesystem::path(path).parent_path().string();
        const Descriptor folder(::open(folderPath.empty() ? "." : folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.isOpen() || !bGiveFolderOwner(lock.get(), folder.get()))
            return "cannot give its lock file " + path + " its folder's owner: " + std::strerror(errno);
    }
    vMatchLockTo(lock.get(), made, registryPath);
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
    , m_error(szTakeLock(m_lock, m_made, registryPath))
{
    if (!m_error.empty())
        m_lock.close();
}

void RegistryTurn::matchRegistry() const
{
    if (taken())
        vMatchLockTo(m_lock.get(), m_made, m_registryPath);
}

} // namespace component
