#pragma once
// A file grown huge without writing its bytes: the file at path (made when
// missing) is extended to `bytes` by a hole that the file system does not
// store, which reads as zeros. A reader sees a file of that size, as it
// would see one filled for real, and the disk stays as it was.

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

inline bool bGrowSparse(const QString &path, qint64 bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool grown = ::ftruncate(fd, off_t(bytes)) == 0;
    return ::close(fd) == 0 && grown;
}
