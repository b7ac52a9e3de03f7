#include "foundation/DatabaseFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The database header's first 100 bytes, as SQLite lays them out.
constexpr int kHeaderBytes = 100;
constexpr char kMagic[] = "SQLite format 3"; // with its closing NUL, the first 16 bytes

quint32 bigEndian32(const unsigned char *at)
{
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | quint32(at[3]);
}

// Reads the header of the file open as fd into state.
void vReadHeader(int fd, DatabaseFileState &state)
{
    unsigned char header[kHeaderBytes];
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    if (got < 0)
        state.systemError = errno;
    if (got != kHeaderBytes)
        return;
    state.bSqliteHeader = std::memcmp(header, kMagic, sizeof kMagic) == 0;
    if (!state.bSqliteHeader)
        return;
    // A page of 65536 bytes is written as 1.
    const int pageSize = header[16] << 8 | header[17];
    state.pageSize = pageSize == 1 ? 65536 : pageSize;
    if (state.pageSize < 512 || (state.pageSize & (state.pageSize - 1)) != 0)
        state.pageSize = 0;
    state.changeCounter = bigEndian32(header + 24);
    state.readVersion = header[19];
    state.schemaFormat = bigEndian32(header + 44);
    // The page count vouches for the file only when the version that wrote
    // it (bytes 92 to 95) is the one that last changed the file.
    if (bigEndian32(header + 92) == state.changeCounter)
        state.headerPages = bigEndian32(header + 28);
}

} // namespace

DatabaseFileState databaseFileState(const QString &path)
{
    DatabaseFileState state;
    const QByteArray name = QFile::encodeName(path);
    // Never waited for: a FIFO at the name is no database.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state.systemError = errno;
        return state;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        state.systemError = errno;
    } else if (S_ISREG(st.st_mode)) {
        state.bRead = true;
        state.device = quint64(st.st_dev);
        state.inode = quint64(st.st_ino);
        state.size = qint64(st.st_size);
        state.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        state.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
        vReadHeader(fd, state);
    }
    ::close(fd);
    struct stat log {};
    state.bLogged = ::stat((name + "-wal").constData(), &log) == 0 && log.st_size > 0;
    return state;
}

bool DatabaseFileState::bSound() const
{
    if (!bRead || systemError != 0 || !bSqliteHeader || pageSize == 0)
        return false;
    if (readVersion < 1 || readVersion > 2 || schemaFormat > 4)
        return false;
    return bLogged || size >= qint64(headerPages) * pageSize;
}

QString DatabaseFileState::szState() const
{
    if (!bRead || bLogged)
        return {};
    return QStringLiteral("%1 %2 %3 %4 %5").arg(device).arg(inode).arg(size).arg(modifiedNs).arg(changeCounter);
}

bool DatabaseFileState::bUntouchedSince(const DatabaseFileState &other) const
{
    return bRead && other.bRead && device == other.device && inode == other.inode && size == other.size
        && modifiedNs == other.modifiedNs && changedNs == other.changedNs && changeCounter == other.changeCounter;
}

int iFileReadError(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, chunk.data(), size_t(chunk.size()), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        at += got;
    }
    ::close(fd);
    return error;
}
