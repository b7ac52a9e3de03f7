#include "platform/component/RegistryTurn.h"

#include "platform/files/FileEntry.h"
#include "platform/files/FileOwner.h"
#include "platform/files/NewFile.h"

#include <QByteArray>
#include <QFile>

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

// How the lock file is opened: never through a link, never waiting on a
// FIFO made at the name meanwhile.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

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

// The rights of the lock file of a registry of mode `registry`: reading and
// writing for each of owner, group and others that may write it, nothing
// for the rest.
mode_t lockModeFor(mode_t registry)
{
    mode_t mode = 0;
    for (const mode_t write : {S_IWUSR, S_IWGRP, S_IWOTH})
        if (registry & write)
            mode |= write | (write << 1); // each class's read bit lies next above its write bit
    return mode;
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

// Gives the lock file open as `lock` the owner and group of the registry
// `registryName` in the folder open as `folder`, and reading and writing
// to each class that may write it (lockModeFor), when it is the
// registration's own (`made` by it, see bOwnLock): each where this process
// may give it. Any other file is left as it is.
void vMatchLockTo(int lock, bool made, int folder, const std::string &registryName)
{
    struct stat registry{};
    struct stat held{};
    if (::fstatat(folder, registryName.c_str(), &registry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(registry.st_mode)
        || ::fstat(lock, &held) != 0)
        return;
    // Asked again after the write, as the file may have been given another
    // name since the open.
    if (!bOwnLock(held, made, registry.st_uid))
        return;
    // The owner first, so that the rights given below go to the registry's
    // users; what the system refuses stays as it is.
    if (!bGiveOwner(lock, registry.st_uid, registry.st_gid))
        return;
    const mode_t mode = lockModeFor(registry.st_mode);
    if ((held.st_mode & 07777) != mode)
        ::fchmod(lock, mode);
}

// Whether the name in the folder open as `folder` still leads to the file
// open as `file`.
bool bStillAtName(int folder, const std::string &name, int file)
{
    return fileEntryAt(folder, QFile::decodeName(QByteArray::fromStdString(name))) == fileEntryOf(file);
}

// Makes the lock file `name` in the folder open as `folder` as it is to
// stay, held, and gives it its name while the name is free: its
// descriptor, or -1 with errno (EEXIST: the name was taken meanwhile).
// Beside a registry it takes the registry's owner, group and rights (each
// where this process may give them); beside none, the folder's owner and
// group in a folder of another user's, and the rights a registry made now
// would have (the umask's, as for the lock file made new).
int iMakeLock(int folder, const std::string &name, const std::string &registryName)
{
    NewFile made(folder, QByteArray::fromStdString(name), 0666);
    struct stat registry{};
    struct stat own{};
    if (!made.isOpen() || ::fstat(made.get(), &own) != 0)
        return -1;
    const bool beside = ::fstatat(folder, registryName.c_str(), &registry, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(registry.st_mode);
    const bool given = beside ? bGiveOwner(made.get(), registry.st_uid, registry.st_gid)
                              : bGiveFolderOwner(made.get(), folder);
    if (!given || ::fchmod(made.get(), lockModeFor(beside ? registry.st_mode : own.st_mode)) != 0)
        return -1;
    // No one else can hold a file without a name: it takes the name held.
    if (::flock(made.get(), LOCK_EX | LOCK_NB) != 0 || !made.bName())
        return -1;
    return made.release();
}

// Whether this user may write the registry, `exists` a regular file at its
// name in the folder open as `folder`: the file where it exists, else the
// folder, where it would be made. 0, or why not (EACCES: this user may not;
// EROFS: no one may).
int iRegistryWriteError(int folder, const std::string &registryName, bool exists)
{
    return ::faccessat(folder, exists ? registryName.c_str() : ".", W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Why the lock file at `path` could not be opened, errno telling.
std::string szCannotOpen(const std::string &path, int folder, const std::string &name, bool mayWrite)
{
    const int error = errno;
    if (error == ELOOP)
        return szNotRegular(path);
    if (error == EROFS) {
        std::error_code ec;
        const auto place = std::filesystem::absolute(path, ec).parent_path();
        return "its folder " + place.string() + " is read-only";
    }
    struct stat held{};
    if (error == EACCES && mayWrite && ::fstatat(folder, name.c_str(), &held, AT_SYMLINK_NOFOLLOW) == 0)
        return "its lock file " + path + " is " + szUserName(held.st_uid) + "'s and may not be opened by this user; "
            + kDeleteIt;
    return "cannot open its lock file " + path + " for writing: " + std::strerror(error);
}

// Takes the lock of the registry's lock file into `lock`; why not, when it
// cannot (empty once taken); `made` says whether this registration made
// the lock file. A lock file its rights do not match yet (one an older tool
// made for everyone to read) is matched to the registry as soon as it is
// open, before the wait: from then on no one who may only read the registry
// can open it. A lock file that is no regular file or has another name is
// refused and left as it is; one that is not the registration's own but
// has one name (another user's) gives the turn as it stands. A lock file
// whose name is gone, or leads to another file, once its turn is given (a
// refused registration removed the lock file it made) gives no turn: the
// lock file at the name is taken anew.
std::string szTakeLock(Descriptor &folder, Descriptor &lock, bool &made, const std::string &registryPath,
                       const std::string &name, const std::string &registryName)
{
    const std::string path = registryLockPath(registryPath);
    const std::string folderPath = std::filesystem::path(path).parent_path().string();
    folder.reset(::open(folderPath.empty() ? "." : folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return "cannot open its folder " + folderPath + ": " + std::strerror(errno);
    struct stat st{};
    const bool exists =
        ::fstatat(folder.get(), registryName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    const int writeError = iRegistryWriteError(folder.get(), registryName, exists);
    const bool mayWrite = writeError == 0;
    // A user who may not write the registry makes and holds nothing, and is
    // told so before the lock file is looked at; one who may not read it
    // either, that it cannot be read, as the read would say. (What the
    // registry is meanwhile is asked again under the turn: the read and
    // the write look at the file itself.)
    if ((writeError == EACCES || writeError == EPERM) && exists) {
        if (::faccessat(folder.get(), registryName.c_str(), R_OK, AT_EACCESS) == 0)
            return "this user may not write it";
        return std::string("it cannot be read: ") + std::strerror(errno);
    }
    const auto deadline = std::chrono::steady_clock::now() + RegistryTurn::kWait;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = false;
        // What stands at the name is looked at first, so that a device
        // there is never opened (an open may act on one).
        if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return "cannot look at its lock file " + path + ": " + std::strerror(errno);
            lock.reset(iMakeLock(folder.get(), name, registryName));
            if (lock.isOpen()) {
                made = true;
                return {};
            }
            if (errno == EEXIST)
                continue;
            return szCannotOpen(path, folder.get(), name, mayWrite);
        }
        if (!S_ISREG(st.st_mode))
            return szNoLock(st, path);
        // Opened for reading and writing; a user who may write the
        // registry but not this lock file (another user's, open to its
        // readers) holds it through a descriptor open for reading.
        lock.reset(::openat(folder.get(), name.c_str(), O_RDWR | kOpenFlags));
        if (!lock.isOpen() && errno == EACCES && mayWrite)
            lock.reset(::openat(folder.get(), name.c_str(), O_RDONLY | kOpenFlags));
        if (!lock.isOpen()) {
            if (errno == ENOENT)
                continue;
            return szCannotOpen(path, folder.get(), name, mayWrite);
        }
        if (::fstat(lock.get(), &st) != 0)
            return "cannot look at its lock file " + path + ": " + std::strerror(errno);
        if (std::string noLock = szNoLock(st, path); !noLock.empty())
            return noLock;
        vMatchLockTo(lock.get(), false, folder.get(), registryName);
        // Another registration holds its turn for the few milliseconds of a
        // read and a write: the lock is asked for again until the time is up.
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
        if (bStillAtName(folder.get(), name, lock.get()))
            return {};
        lock.close();
    }
    return "its lock file " + path + " kept changing while this registration waited; try again";
}

} // namespace

std::string registryLockPath(const std::string &registryPath)
{
    return registryPath + ".lock";
}

RegistryTurn::RegistryTurn(const std::string &registryPath)
    : m_lockName(std::filesystem::path(registryLockPath(registryPath)).filename().string())
    , m_registryName(std::filesystem::path(registryPath).filename().string())
    , m_error(szTakeLock(m_folder, m_lock, m_made, registryPath, m_lockName, m_registryName))
{
    if (!m_error.empty())
        m_lock.close();
}

RegistryTurn::~RegistryTurn()
{
    if (!taken() || !m_made || m_kept)
        return;
    // Only while the name is still this turn's lock file, which it holds:
    // no other registration has it meanwhile.
    if (bStillAtName(m_folder.get(), m_lockName, m_lock.get()))
        ::unlinkat(m_folder.get(), m_lockName.c_str(), 0);
}

void RegistryTurn::vKeep()
{
    if (!taken())
        return;
    m_kept = true;
    vMatchLockTo(m_lock.get(), m_made, m_folder.get(), m_registryName);
}

} // namespace component
