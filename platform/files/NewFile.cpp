#include "platform/files/NewFile.h"

#include "platform/files/FileEntry.h"
#include "platform/files/WholeFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool bWriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

int iOpenNameless(int folder, int access, mode_t mode)
{
    return ::openat(folder, ".", O_TMPFILE | access | O_CLOEXEC, mode);
}

bool bNamelessUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR;
}

bool bGiveName(int file, int folder, const QByteArray &name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    if (::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // No /proc: by the descriptor itself, where the process may.
    return ::linkat(file, "", folder, name.constData(), AT_EMPTY_PATH) == 0;
}

NewFile::NewFile(int folder, const QByteArray &name, mode_t mode) : m_folder(folder), m_name(name)
{
    m_file.reset(iOpenNameless(folder, O_RDWR, mode));
    if (m_file.isOpen() || !bNamelessUnsupported(errno))
        return;
    // A name taken (by a file, a link or anything else) is never opened:
    // another is drawn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = QFile::encodeName(szTemporaryName(QFile::decodeName(name)));
        m_file.reset(::openat(folder, temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (m_file.isOpen()) {
            m_temporary = temporary;
            return;
        }
        if (errno != EEXIST)
            return;
    }
}

NewFile::~NewFile()
{
    // Only the file this object made goes, under the name it gave it.
    if (!m_temporary.isEmpty() && m_file.isOpen()
        && fileEntryAt(m_folder, QFile::decodeName(m_temporary)) == fileEntryOf(m_file.get()))
        ::unlinkat(m_folder, m_temporary.constData(), 0);
}

bool NewFile::bName()
{
    if (m_temporary.isEmpty())
        return bGiveName(m_file.get(), m_folder, m_name);
    // Moved to the name only while it is free, so that it never has two.
    if (::renameat2(m_folder, m_temporary.constData(), m_folder, m_name.constData(), RENAME_NOREPLACE) == 0) {
        m_temporary.clear();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that renames without flags: a second name, then the
    // temporary one goes.
    if (::linkat(m_folder, m_temporary.constData(), m_folder, m_name.constData(), 0) != 0)
        return false;
    ::unlinkat(m_folder, m_temporary.constData(), 0);
    m_temporary.clear();
    return true;
}

int NewFile::release()
{
    return m_file.release();
}
