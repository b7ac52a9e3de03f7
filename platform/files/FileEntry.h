#pragma once
// What stands at a name in a folder, looked at without following a link:
// nothing, a file, a folder, a link (with the text it points to) or
// something else, with the identity of that entry on its file system. Two
// looks that give equal entries saw the same thing at the name.

#include <QString>
#include <QtGlobal>

struct FileEntry
{
    enum class Kind { None, File, Folder, Link, Other };
    Kind kind = Kind::None;
    quint64 device = 0;
    quint64 inode = 0;
    uint owner = 0;     // the user id that owns it
    QString linkTarget; // what a link points to, as written in it

    bool exists() const { return kind != Kind::None; }
    bool operator==(const FileEntry &) const = default;
};

// What stands at `path` now: the folders on the way are followed, the last
// name is not (a link there is described, never followed).
FileEntry fileEntryAt(const QString &path);
// What stands at `name` in the folder open as the descriptor `folder`.
FileEntry fileEntryAt(int folder, const QString &name);
// What the file open as `descriptor` is, whatever name it has now.
FileEntry fileEntryOf(int descriptor);
// What `name` in the folder open as `folder` leads to, the links on the way
// and at its end followed: the file or folder itself, or nothing.
FileEntry fileEntryBehind(int folder, const QString &name);
// The generation the file system gives the file open as `descriptor`, which
// tells apart two files that had one inode number one after the other (ext4,
// XFS and Btrfs keep one); 0 where it keeps none.
quint32 iFileGeneration(int descriptor);
