/*
 * Turns the status the kernel reports for a name or a descriptor into a FileEntry through one
 * shared converter. A failed look gives a default entry of Kind::None. Looks by name do not follow
 * a link at the name and read its text; fileEntryBehind follows links to their end.
 */
#include "platform/files/FileEntry.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileEntry entryOf(const struct stat &st)
{
    FileEntry entry;
    entry.device = quint64(st.st_dev);
    entry.inode = quint64(st.st_ino);
    entry.owner = uint(st.st_uid);
    if (S_ISREG(st.st_mode)) {
        entry.kind = FileEntry::Kind::File;
    } else if (S_ISDIR(st.st_mode)) {
        entry.kind = FileEntry::Kind::Folder;
    } else if (S_ISLNK(st.st_mode)) {
        entry.kind = FileEntry::Kind::Link;
    } else {
        entry.kind = FileEntry::Kind::Other;
    }
    return entry;
}

FileEntry entryOf(int folder, const QByteArray &name)
{
    struct stat st{};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    FileEntry entry = entryOf(st);
    if (entry.kind == FileEntry::Kind::Link) {
        // The buffer holds the size stat gave for the link plus 256 spare bytes, room for a target
        // that grew since the look. For st_size 10 it is 266 bytes, and only the n bytes
        // readlinkat returns are kept.
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        const ssize_t n = ::readlinkat(folder, name.constData(), target.data(), size_t(target.size()));
        if (n >= 0)
            entry.linkTarget = QFile::decodeName(target.left(n));
    }
    return entry;
}

} // namespace

FileEntry fileEntryAt(const QString &path)
{
    // AT_FDCWD makes a relative path start at the current directory.
    return entryOf(AT_FDCWD, QFile::encodeName(path));
}

FileEntry fileEntryAt(int folder, const QString &name)
{
    return entryOf(folder, QFile::encodeName(name));
}

FileEntry fileEntryOf(int descriptor)
{
    struct stat st{};
    return ::fstat(descriptor, &st) == 0 ? entryOf(st) : FileEntry{};
}

FileEntry fileEntryBehind(int folder, const QString &name)
{
    struct stat st{};
    return ::fstatat(folder, QFile::encodeName(name).constData(), &st, 0) == 0 ? entryOf(st) : FileEntry{};
}

quint32 iFileGeneration(int descriptor)
{
    unsigned int generation = 0;
    return ::ioctl(descriptor, FS_IOC_GETVERSION, &generation) == 0 ? generation : 0;
}
