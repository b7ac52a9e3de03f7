#include "platform/files/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd)
    {
        close();
        m_fd = fd;
    }
    // Closes it; false when the close reports an error (a write the file
    // system only fails now).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

QString szError(int error)
{
    return qt_error_string(error);
}

// The target's name, a dot and six letters.
QString szTemporaryName(const QString &name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString temporary = name + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        temporary += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(52)]);
    return temporary;
}

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP},  {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto &[permission, bit] : bits)
        if (p.testFlag(permission))
            mode |= bit;
    return mode;
}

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

bool bSameFolder(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool bWriteWholeFile(const QString &path, const QByteArray &bytes, QString *reason,
                     std::optional<QFileDevice::Permissions> permissions, const WholeFileSteps &steps)
{
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QByteArray folderPath = QFile::encodeName(info.absolutePath());
    if (name.isEmpty())
        return fail(QStringLiteral("No file name given"));
    const Descriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return fail(szError(errno));
    struct stat place{};
    if (::fstat(folder.get(), &place) != 0)
        return fail(szError(errno));

    // What the name holds now: a folder is never replaced, a file that may
    // not be written neither; a file keeps its permissions.
    const QByteArray target = QFile::encodeName(name);
    struct stat old{};
    const bool exists = ::fstatat(folder.get(), target.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(QStringLiteral("Filename refers to a directory"));
    const bool replacesFile = exists && S_ISREG(old.st_mode);
    if (replacesFile && ::faccessat(folder.get(), target.constData(), W_OK, AT_EACCESS) != 0)
        return fail(QStringLiteral("Existing file %1 is not writable").arg(path));

    // The temporary file is new: a name that is taken (by a file, a link or
    // anything else) is never opened, another is drawn.
    QString temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        temporary = szTemporaryName(name);
        file.reset(::openat(folder.get(), QFile::encodeName(temporary).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacesFile ? 0600 : 0666));
        if (!file.isOpen() && errno != EEXIST)
            return fail(szError(errno));
    }
    if (!file.isOpen())
        return fail(szError(EEXIST));
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const FileEntry made = fileEntryOf(file.get());
    const auto discard = [&](const QString &why) {
        file.close();
        // Only the file this write made goes.
        if (fileEntryAt(folder.get(), temporary) == made)
            ::unlinkat(folder.get(), temporaryName.constData(), 0);
        return fail(why);
    };
    const QString stopped = QStringLiteral("The write of %1 was stopped").arg(path);

    if (permissions ? ::fchmod(file.get(), modeOf(*permissions)) != 0
                    : replacesFile && ::fchmod(file.get(), old.st_mode & 07777) != 0)
        return discard(szError(errno));
    if (!bWriteAll(file.get(), bytes))
        return discard(szError(errno));
    if (steps.written && !steps.written(info.absolutePath() + QLatin1Char('/') + temporary, made, bytes))
        return discard(stopped);
    // The bytes reach the disk here: a failure is seen before the rename.
    if (::fsync(file.get()) != 0)
        return discard(szError(errno));
    if (!file.close())
        return discard(szError(errno));

    // The rename acts in the folder opened at the start; the path must still
    // lead there, and the temporary file must still be the one written.
    struct stat now{};
    if (::stat(folderPath.constData(), &now) != 0 || !bSameFolder(now, place))
        return discard(QStringLiteral("The folder of %1 was moved or replaced").arg(path));
    if (fileEntryAt(folder.get(), temporary) != made)
        return discard(stopped);
    if (steps.mayReplace && !steps.mayReplace(fileEntryAt(folder.get(), name)))
        return discard(stopped);
    if (::renameat(folder.get(), temporaryName.constData(), folder.get(), target.constData()) != 0)
        return discard(szError(errno));
    return true;
}
