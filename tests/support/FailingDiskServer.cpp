// The server of the tests' failing disk (support/FailingDisk.h): a file
// system in user space (libfuse3) that passes the files of one folder
// through onto a mount point, and whose reads of one file fail with an
// input/output error from a byte on, as a disk's bad sectors do.
//
//   failing_disk <source folder> <mount point> [<offset> <file name>]
//
// With the last two arguments the file (a path under the source folder)
// fails from the start: every read that reaches byte <offset> or beyond
// answers EIO, so offset 0 fails every read. While mounted, the extended
// attribute "user.failing_disk.reads" of the mount's root sets the same
// ("<offset> <file name>"; empty: no read fails). The failing file is the
// one at that name when the fault is set, known by its inode, and the pages
// of it the kernel holds are dropped, so a page read before fails as well.
//
// Every file the kernel knows is held by a descriptor of its own (O_PATH),
// so a file removed while open still answers as on a disk. Every open()
// drops the pages the kernel holds of the file (no keep_cache), and the
// kernel asks for one page a read, so a page before <offset> is never
// refused for the sake of one after it; attributes and names are asked for
// every time. Locks are left to the kernel, which keeps them for the mount
// as for any file system of one machine.
//
// Runs in the foreground until SIGTERM (or its parent's end), then unmounts.

#define FUSE_USE_VERSION 31
#include <fuse_lowlevel.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kFaultAttribute[] = "user.failing_disk.reads";
// One page a read request (the kernel's pages are of this size), given both
// as a mount option and at the start of the session, as libfuse asks.
constexpr unsigned kMaxRead = 4096;

// A file the kernel knows, by the number handed to it (its address), until
// the kernel forgets it as often as it was told of it.
struct Inode
{
    int fd = -1; // O_PATH
    dev_t device = 0;
    ino_t number = 0;
    uint64_t lookups = 0;
};

// The failing file and its first failing byte.
struct Fault
{
    bool armed = false;
    dev_t device = 0;
    ino_t number = 0;
    off_t from = 0;
};

fuse_session *g_session = nullptr;
Inode g_root; // the source folder
std::mutex g_mutex; // the two below
std::map<std::pair<dev_t, ino_t>, Inode *> g_inodes;
Fault g_fault;

Inode &inodeOf(fuse_ino_t ino) { return ino == FUSE_ROOT_ID ? g_root : *reinterpret_cast<Inode *>(ino); }

// The file itself, through its descriptor, for calls that take a path.
std::string pathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

int fileOf(const fuse_file_info *fi) { return int(fi->fh); }

// errno when the call failed, else 0.
int errorOf(int rc) { return rc < 0 ? errno : 0; }

// The entry of the file behind `pathFd` (taken over), counted as one more
// lookup of its inode; 0 or an errno.
int entryOf(int pathFd, fuse_entry_param *entry)
{
    if (pathFd < 0)
        return errno;
    struct stat st{};
    if (::fstatat(pathFd, "", &st, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        ::close(pathFd);
        return error;
    }
    std::lock_guard lock(g_mutex);
    Inode *&inode = g_inodes[{st.st_dev, st.st_ino}];
    if (inode)
        ::close(pathFd);
    else
        inode = new Inode{pathFd, st.st_dev, st.st_ino, 0};
    ++inode->lookups;
    *entry = fuse_entry_param{};
    entry->ino = fuse_ino_t(inode);
    entry->attr = st;
    return 0;
}

void replyEntry(fuse_req_t req, int pathFd)
{
    fuse_entry_param entry;
    if (const int error = entryOf(pathFd, &entry))
        fuse_reply_err(req, error);
    else
        fuse_reply_entry(req, &entry);
}

// The entry of `name` in `parent` once `rc` says it was made.
void replyMade(fuse_req_t req, int rc, fuse_ino_t parent, const char *name)
{
    if (rc != 0)
        fuse_reply_err(req, errno);
    else
        replyEntry(req, ::openat(inodeOf(parent).fd, name, O_PATH | O_NOFOLLOW));
}

void forgetOne(fuse_ino_t ino, uint64_t count)
{
    if (ino == FUSE_ROOT_ID)
        return;
    std::lock_guard lock(g_mutex);
    Inode *inode = &inodeOf(ino);
    inode->lookups -= count;
    if (inode->lookups == 0) {
        g_inodes.erase({inode->device, inode->number});
        ::close(inode->fd);
        delete inode;
    }
}

void replyAttr(fuse_req_t req, fuse_ino_t ino, const fuse_file_info *fi)
{
    struct stat st{};
    const int rc = fi ? ::fstat(fileOf(fi), &st)
                      : ::fstatat(inodeOf(ino).fd, "", &st, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW);
    if (rc != 0)
        fuse_reply_err(req, errno);
    else
        fuse_reply_attr(req, &st, 0);
}

int setAttributes(const Inode &inode, const struct stat &attr, int toSet, const fuse_file_info *fi)
{
    const std::string path = pathOf(inode.fd);
    if (toSet & FUSE_SET_ATTR_MODE) {
        if ((fi ? ::fchmod(fileOf(fi), attr.st_mode) : ::chmod(path.c_str(), attr.st_mode)) != 0)
            return errno;
    }
    if (toSet & (FUSE_SET_ATTR_UID | FUSE_SET_ATTR_GID)) {
        const uid_t uid = (toSet & FUSE_SET_ATTR_UID) ? attr.st_uid : uid_t(-1);
        const gid_t gid = (toSet & FUSE_SET_ATTR_GID) ? attr.st_gid : gid_t(-1);
        if (::fchownat(inode.fd, "", uid, gid, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
    }
    if (toSet & FUSE_SET_ATTR_SIZE) {
        if ((fi ? ::ftruncate(fileOf(fi), attr.st_size) : ::truncate(path.c_str(), attr.st_size)) != 0)
            return errno;
    }
    if (toSet & (FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME)) {
        timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
        if (toSet & FUSE_SET_ATTR_ATIME)
            times[0] = (toSet & FUSE_SET_ATTR_ATIME_NOW) ? timespec{0, UTIME_NOW} : attr.st_atim;
        if (toSet & FUSE_SET_ATTR_MTIME)
            times[1] = (toSet & FUSE_SET_ATTR_MTIME_NOW) ? timespec{0, UTIME_NOW} : attr.st_mtim;
        if ((fi ? ::futimens(fileOf(fi), times) : ::utimensat(AT_FDCWD, path.c_str(), times, 0)) != 0)
            return errno;
    }
    return 0;
}

// "<offset> <file name>", or empty for none; 0 or an errno.
int setFault(const std::string &text)
{
    Fault fault;
    if (!text.empty()) {
        char *end = nullptr;
        errno = 0;
        const long long from = std::strtoll(text.c_str(), &end, 10);
        if (errno != 0 || end == text.c_str() || from < 0 || *end != ' ' || end[1] == '\0')
            return EINVAL;
        struct stat st{};
        if (::fstatat(g_root.fd, end + 1, &st, 0) != 0)
            return errno;
        if (!S_ISREG(st.st_mode))
            return EINVAL;
        fault = Fault{true, st.st_dev, st.st_ino, off_t(from)};
    }
    fuse_ino_t known = 0;
    {
        std::lock_guard lock(g_mutex);
        g_fault = fault;
        if (const auto it = g_inodes.find({fault.device, fault.number}); fault.armed && it != g_inodes.end())
            known = fuse_ino_t(it->second);
    }
    // The pages of it read before must not answer for the disk. Outside the
    // lock: dropping them may wait for reads, which take it.
    if (known != 0 && g_session)
        fuse_lowlevel_notify_inval_inode(g_session, known, 0, 0);
    return 0;
}

bool readFails(const Inode &inode, off_t offset, size_t size)
{
    std::lock_guard lock(g_mutex);
    return g_fault.armed && inode.device == g_fault.device && inode.number == g_fault.number
           && offset + off_t(size) > g_fault.from;
}

// A folder being listed: its entries read at the first request (again at
// each that starts over), then handed out by their index.
struct Listing
{
    DIR *stream = nullptr;
    std::vector<std::pair<std::string, struct stat>> entries;
};

void onInit(void *, fuse_conn_info *conn) { conn->max_read = kMaxRead; }

void onLookup(fuse_req_t req, fuse_ino_t parent, const char *name)
{
    replyEntry(req, ::openat(inodeOf(parent).fd, name, O_PATH | O_NOFOLLOW));
}

void onForget(fuse_req_t req, fuse_ino_t ino, uint64_t count)
{
    forgetOne(ino, count);
    fuse_reply_none(req);
}

void onForgetMulti(fuse_req_t req, size_t count, fuse_forget_data *forgets)
{
    for (size_t i = 0; i < count; ++i)
        forgetOne(forgets[i].ino, forgets[i].nlookup);
    fuse_reply_none(req);
}

void onGetattr(fuse_req_t req, fuse_ino_t ino, fuse_file_info *fi) { replyAttr(req, ino, fi); }

void onSetattr(fuse_req_t req, fuse_ino_t ino, struct stat *attr, int toSet, fuse_file_info *fi)
{
    if (const int error = setAttributes(inodeOf(ino), *attr, toSet, fi))
        fuse_reply_err(req, error);
    else
        replyAttr(req, ino, fi);
}

void onReadlink(fuse_req_t req, fuse_ino_t ino)
{
    char target[PATH_MAX + 1];
    const ssize_t n = ::readlinkat(inodeOf(ino).fd, "", target, sizeof target - 1);
    if (n < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    target[n] = '\0';
    fuse_reply_readlink(req, target);
}

void onMkdir(fuse_req_t req, fuse_ino_t parent, const char *name, mode_t mode)
{
    replyMade(req, ::mkdirat(inodeOf(parent).fd, name, mode), parent, name);
}

void onSymlink(fuse_req_t req, const char *target, fuse_ino_t parent, const char *name)
{
    replyMade(req, ::symlinkat(target, inodeOf(parent).fd, name), parent, name);
}

void onLink(fuse_req_t req, fuse_ino_t ino, fuse_ino_t parent, const char *name)
{
    const int rc = ::linkat(AT_FDCWD, pathOf(inodeOf(ino).fd).c_str(), inodeOf(parent).fd, name, AT_SYMLINK_FOLLOW);
    replyMade(req, rc, parent, name);
}

void onUnlink(fuse_req_t req, fuse_ino_t parent, const char *name)
{
    fuse_reply_err(req, errorOf(::unlinkat(inodeOf(parent).fd, name, 0)));
}

void onRmdir(fuse_req_t req, fuse_ino_t parent, const char *name)
{
    fuse_reply_err(req, errorOf(::unlinkat(inodeOf(parent).fd, name, AT_REMOVEDIR)));
}

void onRename(fuse_req_t req, fuse_ino_t parent, const char *name, fuse_ino_t newParent, const char *newName,
              unsigned int flags)
{
    fuse_reply_err(req, errorOf(::renameat2(inodeOf(parent).fd, name, inodeOf(newParent).fd, newName, flags)));
}

void onOpen(fuse_req_t req, fuse_ino_t ino, fuse_file_info *fi)
{
    const int fd = ::open(pathOf(inodeOf(ino).fd).c_str(), fi->flags & ~O_NOFOLLOW);
    if (fd < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fi->fh = uint64_t(fd);
    fuse_reply_open(req, fi);
}

void onCreate(fuse_req_t req, fuse_ino_t parent, const char *name, mode_t mode, fuse_file_info *fi)
{
    const int fd = ::openat(inodeOf(parent).fd, name, (fi->flags | O_CREAT) & ~O_NOFOLLOW, mode);
    if (fd < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_entry_param entry;
    if (const int error = entryOf(::open(pathOf(fd).c_str(), O_PATH), &entry)) {
        ::close(fd);
        fuse_reply_err(req, error);
        return;
    }
    fi->fh = uint64_t(fd);
    fuse_reply_create(req, &entry, fi);
}

void onRead(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset, fuse_file_info *fi)
{
    if (readFails(inodeOf(ino), offset, size)) {
        fuse_reply_err(req, EIO);
        return;
    }
    std::vector<char> buffer(size);
    const ssize_t n = ::pread(fileOf(fi), buffer.data(), size, offset);
    if (n < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_reply_buf(req, buffer.data(), size_t(n));
}

void onWrite(fuse_req_t req, fuse_ino_t, const char *bytes, size_t size, off_t offset, fuse_file_info *fi)
{
    const ssize_t n = ::pwrite(fileOf(fi), bytes, size, offset);
    if (n < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_reply_write(req, size_t(n));
}

void onFlush(fuse_req_t req, fuse_ino_t, fuse_file_info *) { fuse_reply_err(req, 0); }

void onRelease(fuse_req_t req, fuse_ino_t, fuse_file_info *fi)
{
    ::close(fileOf(fi));
    fuse_reply_err(req, 0);
}

void onFsync(fuse_req_t req, fuse_ino_t, int dataOnly, fuse_file_info *fi)
{
    fuse_reply_err(req, errorOf(dataOnly ? ::fdatasync(fileOf(fi)) : ::fsync(fileOf(fi))));
}

void onOpendir(fuse_req_t req, fuse_ino_t ino, fuse_file_info *fi)
{
    const int fd = ::openat(inodeOf(ino).fd, ".", O_RDONLY | O_DIRECTORY);
    DIR *stream = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!stream) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        fuse_reply_err(req, error);
        return;
    }
    fi->fh = uint64_t(uintptr_t(new Listing{stream, {}}));
    fuse_reply_open(req, fi);
}

void onReaddir(fuse_req_t req, fuse_ino_t, size_t size, off_t offset, fuse_file_info *fi)
{
    Listing &listing = *reinterpret_cast<Listing *>(uintptr_t(fi->fh));
    if (offset == 0) {
        listing.entries.clear();
        ::rewinddir(listing.stream);
        while (const dirent *entry = ::readdir(listing.stream)) {
            struct stat st{};
            st.st_ino = entry->d_ino;
            st.st_mode = mode_t(DTTOIF(entry->d_type));
            listing.entries.emplace_back(entry->d_name, st);
        }
    }
    std::vector<char> buffer(size);
    size_t used = 0;
    for (size_t i = size_t(offset); i < listing.entries.size(); ++i) {
        const auto &[name, st] = listing.entries[i];
        const size_t needed = fuse_add_direntry(req, buffer.data() + used, size - used, name.c_str(), &st, off_t(i + 1));
        if (needed > size - used)
            break;
        used += needed;
    }
    fuse_reply_buf(req, buffer.data(), used);
}

void onReleasedir(fuse_req_t req, fuse_ino_t, fuse_file_info *fi)
{
    Listing *listing = reinterpret_cast<Listing *>(uintptr_t(fi->fh));
    ::closedir(listing->stream);
    delete listing;
    fuse_reply_err(req, 0);
}

void onStatfs(fuse_req_t req, fuse_ino_t)
{
    struct statvfs st{};
    if (::fstatvfs(g_root.fd, &st) != 0) {
        fuse_reply_err(req, errno);
        return;
    }
    fuse_reply_statfs(req, &st);
}

void onSetxattr(fuse_req_t req, fuse_ino_t ino, const char *name, const char *value, size_t size, int)
{
    // Nothing but the fault: ENOTSUP (not ENOSYS, which the kernel would
    // remember for every later call).
    if (ino != FUSE_ROOT_ID || std::strcmp(name, kFaultAttribute) != 0) {
        fuse_reply_err(req, ENOTSUP);
        return;
    }
    fuse_reply_err(req, setFault(std::string(value, size)));
}

fuse_lowlevel_ops operations()
{
    fuse_lowlevel_ops ops{};
    ops.init = onInit;
    ops.lookup = onLookup;
    ops.forget = onForget;
    ops.forget_multi = onForgetMulti;
    ops.getattr = onGetattr;
    ops.setattr = onSetattr;
    ops.readlink = onReadlink;
    ops.mkdir = onMkdir;
    ops.symlink = onSymlink;
    ops.link = onLink;
    ops.unlink = onUnlink;
    ops.rmdir = onRmdir;
    ops.rename = onRename;
    ops.open = onOpen;
    ops.create = onCreate;
    ops.read = onRead;
    ops.write = onWrite;
    ops.flush = onFlush;
    ops.release = onRelease;
    ops.fsync = onFsync;
    ops.opendir = onOpendir;
    ops.readdir = onReaddir;
    ops.releasedir = onReleasedir;
    ops.statfs = onStatfs;
    ops.setxattr = onSetxattr;
    return ops;
}

int usage()
{
    std::fprintf(stderr, "usage: failing_disk <source folder> <mount point> [<offset> <file name>]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 5)
        return usage();
    // Ends with the test that started it, unmounting, whatever ended that.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);

    struct stat st{};
    g_root.fd = ::open(argv[1], O_PATH | O_DIRECTORY);
    if (g_root.fd < 0 || ::fstat(g_root.fd, &st) != 0) {
        std::fprintf(stderr, "failing_disk: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    g_root.device = st.st_dev;
    g_root.number = st.st_ino;
    if (argc == 5) {
        if (const int error = setFault(std::string(argv[3]) + ' ' + argv[4])) {
            std::fprintf(stderr, "failing_disk: %s %s: %s\n", argv[3], argv[4], std::strerror(error));
            return 1;
        }
    }

    fuse_args args = FUSE_ARGS_INIT(0, nullptr);
    fuse_opt_add_arg(&args, argv[0]);
    fuse_opt_add_arg(&args, "-o");
    const std::string options =
        "fsname=failing_disk,subtype=failing_disk,default_permissions,max_read=" + std::to_string(kMaxRead);
    fuse_opt_add_arg(&args, options.c_str());
    const fuse_lowlevel_ops ops = operations();
    fuse_session *session = fuse_session_new(&args, &ops, sizeof ops, nullptr);
    fuse_opt_free_args(&args);
    if (!session)
        return 1;
    int rc = 1;
    if (fuse_set_signal_handlers(session) == 0) {
        if (fuse_session_mount(session, argv[2]) == 0) {
            g_session = session;
            rc = fuse_session_loop_mt(session, 0) == 0 ? 0 : 1;
            fuse_session_unmount(session);
        }
        fuse_remove_signal_handlers(session);
    }
    fuse_session_destroy(session);
    return rc;
}
