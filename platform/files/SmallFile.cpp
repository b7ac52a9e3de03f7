#include "platform/files/SmallFile.h"

#include "platform/files/Descriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int iOpenToRead(const QString &path, LinkAtName link)
{
    // O_NONBLOCK: the open of a FIFO without a writer returns at once,
    // and so does a read of it; a regular file reads as ever.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (link == LinkAtName::Refused)
        flags |= O_NOFOLLOW;
    return ::open(QFile::encodeName(path).constData(), flags);
}

SmallFileRead readSmallFile(int fd, qint64 maxBytes, QByteArray &bytes)
{
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return SmallFileRead::Failed;
    if (!S_ISREG(st.st_mode))
        return SmallFileRead::NotRegular;
    if (st.st_size > maxBytes)
        return SmallFileRead::TooLarge;
    QByteArray read(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < read.size()) {
        const ssize_t n = ::pread(fd, read.data() + done, size_t(read.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return SmallFileRead::Failed;
        if (n == 0)
            break;
        done += n;
        if (done > maxBytes)
            return SmallFileRead::TooLarge;
        if (done == read.size())
            read.resize(std::min<qsizetype>(read.size() * 2, qsizetype(maxBytes) + 1));
    }
    read.truncate(done);
    bytes = std::move(read);
    return SmallFileRead::Read;
}

SmallFileRead readSmallFile(const QString &path, qint64 maxBytes, QByteArray &bytes, LinkAtName link)
{
    bytes.clear();
    // What stands at the name is looked at first, so that a device is not
    // even opened (an open may act on one); the open's own look decides.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const int looked = link == LinkAtName::Refused ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st);
    if (looked != 0 && errno == ENOENT)
        return SmallFileRead::Missing;
    if (looked == 0 && !S_ISREG(st.st_mode))
        return SmallFileRead::NotRegular;
    const Descriptor file(iOpenToRead(path, link));
    if (!file.isOpen())
        return errno == ENOENT ? SmallFileRead::Missing : errno == ELOOP ? SmallFileRead::NotRegular : SmallFileRead::Failed;
    return readSmallFile(file.get(), maxBytes, bytes);
}
