#include "support/FaultVfs.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

namespace faultvfs {

namespace {

// The armed fault and the database it hits.
std::mutex g_mutex;
std::string g_target;
std::atomic<Fault> g_fault{Fault::None};
std::atomic<int> g_opened{0};

sqlite3_vfs *g_real = nullptr;  // the layer underneath (the system's default)
sqlite3_vfs g_vfs{};

// One open file: ours, then the file of the layer underneath in the same
// allocation (SQLite allocates szOsFile bytes for it).
struct FaultFile
{
    sqlite3_file base;
    const char *name; // as SQLite named it; valid until the file is closed
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

FaultFile *of(sqlite3_file *f)
{
    return reinterpret_cast<FaultFile *>(f);
}

const sqlite3_io_methods *realMethods(sqlite3_file *f)
{
    return of(f)->real()->pMethods;
}

// True when the file belongs to the armed database (the file itself, or one
// named after it: "-wal", "-journal", "-shm").
bool bTargeted(const char *name)
{
    if (!name)
        return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    return !g_target.empty() && std::strncmp(name, g_target.c_str(), g_target.size()) == 0;
}

bool bFaulty(sqlite3_file *f, Fault fault)
{
    return g_fault.load() == fault && bTargeted(of(f)->name);
}

int xClose(sqlite3_file *f)
{
    return realMethods(f)->xClose(of(f)->real());
}

// The bytes a disk that fails its reads cannot read: past the first 4 KiB,
// unless a test names others.
std::atomic<sqlite3_int64> g_firstFailingByte{4096};
std::atomic<sqlite3_int64> g_endOfFailingBytes{std::numeric_limits<sqlite3_int64>::max()};

int xRead(sqlite3_file *f, void *buf, int amount, sqlite3_int64 offset)
{
    if (offset + amount > g_firstFailingByte && offset < g_endOfFailingBytes && bFaulty(f, Fault::ReadError)) {
        errno = EIO;
        return SQLITE_IOERR_READ;
    }
    return realMethods(f)->xRead(of(f)->real(), buf, amount, offset);
}

int xWrite(sqlite3_file *f, const void *buf, int amount, sqlite3_int64 offset)
{
    if (bFaulty(f, Fault::DiskFull))
        return SQLITE_FULL;
    return realMethods(f)->xWrite(of(f)->real(), buf, amount, offset);
}

int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return realMethods(f)->xTruncate(of(f)->real(), size);
}

int xSync(sqlite3_file *f, int flags)
{
    if (bFaulty(f, Fault::SyncFails)) {
        errno = EIO;
        return SQLITE_IOERR_FSYNC;
    }
    return realMethods(f)->xSync(of(f)->real(), flags);
}

int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realMethods(f)->xFileSize(of(f)->real(), size);
}

int xLock(sqlite3_file *f, int level)
{
    return realMethods(f)->xLock(of(f)->real(), level);
}

int xUnlock(sqlite3_file *f, int level)
{
    return realMethods(f)->xUnlock(of(f)->real(), level);
}

int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return realMethods(f)->xCheckReservedLock(of(f)->real(), out);
}

int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return realMethods(f)->xFileControl(of(f)->real(), op, arg);
}

int xSectorSize(sqlite3_file *f)
{
    return realMethods(f)->xSectorSize(of(f)->real());
}

int xDeviceCharacteristics(sqlite3_file *f)
{
    return realMethods(f)->xDeviceCharacteristics(of(f)->real());
}

// The system's error behind an armed fault; 0 for none, or for one that
// SQLite reports without asking (a full disk).
int iArmedError()
{
    switch (g_fault.load()) {
    case Fault::IndexFull: return ENOSPC;
    case Fault::IndexIoError:
    case Fault::SyncFails:
    case Fault::ReadError: return EIO;
    default: return 0;
    }
}

// The same, for a fault of the index only.
int iIndexError()
{
    const Fault fault = g_fault.load();
    return fault == Fault::IndexFull || fault == Fault::IndexIoError ? iArmedError() : 0;
}

int xShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **out)
{
    if (const int error = iIndexError(); error != 0 && bTargeted(of(f)->name)) {
        *out = nullptr;
        errno = error;
        return SQLITE_IOERR_SHMSIZE;
    }
    return realMethods(f)->xShmMap(of(f)->real(), page, size, extend, out);
}

int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return realMethods(f)->xShmLock(of(f)->real(), offset, n, flags);
}

void xShmBarrier(sqlite3_file *f)
{
    realMethods(f)->xShmBarrier(of(f)->real());
}

int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return realMethods(f)->xShmUnmap(of(f)->real(), deleteFlag);
}

int xFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    return realMethods(f)->xFetch(of(f)->real(), offset, amount, out);
}

int xUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *p)
{
    return realMethods(f)->xUnfetch(of(f)->real(), offset, p);
}

// The files of the layer underneath all have methods of version 3 on Linux,
// which these forward.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    FaultFile *f = of(file);
    f->base.pMethods = nullptr;
    f->name = name;
    const bool targeted = bTargeted(name);
    if (targeted && g_fault.load() == Fault::ReadOnlyOpen && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, f->real(), flags, outFlags);
    // Closed through us only when the layer underneath opened it.
    if (f->real()->pMethods) {
        if (f->real()->pMethods->iVersion < 3) {
            f->real()->pMethods->xClose(f->real());
            return SQLITE_CANTOPEN;
        }
        f->base.pMethods = &kMethods;
    }
    if (rc == SQLITE_OK && targeted)
        ++g_opened;
    return rc;
}

int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_real->xDelete(g_real, name, syncDir);
}

int xAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_real->xAccess(g_real, name, flags, out);
}

int xFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

void *xDlOpen(sqlite3_vfs *, const char *name)
{
    return g_real->xDlOpen(g_real, name);
}

void xDlError(sqlite3_vfs *, int size, char *out)
{
    g_real->xDlError(g_real, size, out);
}

void (*xDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return g_real->xDlSym(g_real, handle, symbol);
}

void xDlClose(sqlite3_vfs *, void *handle)
{
    g_real->xDlClose(g_real, handle);
}

int xRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_real->xRandomness(g_real, size, out);
}

int xSleep(sqlite3_vfs *, int microseconds)
{
    return g_real->xSleep(g_real, microseconds);
}

int xCurrentTime(sqlite3_vfs *, double *out)
{
    return g_real->xCurrentTime(g_real, out);
}

int xGetLastError(sqlite3_vfs *, int size, char *out)
{
    // SQLite asks for the system's error once the failure has come back up
    // to it; an armed fault answers its own.
    if (const int error = iArmedError(); error != 0)
        return error;
    return g_real->xGetLastError(g_real, size, out);
}

int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return g_real->xCurrentTimeInt64(g_real, out);
}

} // namespace

bool bInstall()
{
    static const bool installed = [] {
        g_real = sqlite3_vfs_find(nullptr);
        if (!g_real || g_real->iVersion < 2)
            return false;
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = int(sizeof(FaultFile)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "tovira-faults";
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xDlOpen = xDlOpen;
        g_vfs.xDlError = xDlError;
        g_vfs.xDlSym = xDlSym;
        g_vfs.xDlClose = xDlClose;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
        g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
    }();
    return installed;
}

void vArm(const QString &path, Fault fault)
{
    // SQLite names the files by their full path, links resolved.
    const QFileInfo info(path);
    const QString full = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_target = full.toStdString();
    }
    g_opened = 0;
    g_fault = fault;
}

void vFailReadsOf(qint64 first, qint64 end)
{
    g_firstFailingByte = first;
    g_endOfFailingBytes = end;
}

void vDisarm()
{
    vFailReadsOf(4096, std::numeric_limits<qint64>::max());
    g_fault = Fault::None;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_target.clear();
}

int iOpenedFiles()
{
    return g_opened.load();
}

} // namespace faultvfs
