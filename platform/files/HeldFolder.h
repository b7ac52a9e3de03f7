#pragma once
// A folder kept open for as long as the process runs (the program folder,
// the coil library's folder), so that the files written and removed there
// are found in the folder itself, not under the path the folder had: a
// folder renamed or moved meanwhile still takes them, and a folder made
// since at its old path (another installation) is never touched.
//
// A file of a held folder is named through the folder's descriptor,
// "/proc/self/fd/<n>/<name>": every call that opens, writes or removes by
// path acts in the held folder, whatever path names it now, and such a path
// may be kept (the instance lock removes its file by it as the program
// ends). It means nothing to a user or to another program: szPathNow turns
// it into the path that names the file now, for a message.

#include <QString>

class CHeldFolder
{
public:
    // No folder: paths are made from the empty path.
    CHeldFolder() = default;
    // Holds the folder that `path` names now. Its descriptor is never
    // closed, so a path made from it never comes to lead elsewhere; a
    // folder held already is not opened again. A folder that cannot be
    // opened (or a system without /proc) is not held: its paths are then
    // made from `path` as given.
    explicit CHeldFolder(const QString &path);

    // The folder's path now, for a message, for another program and for
    // reading by name.
    QString path() const;
    // The path by which to open, write or remove the file `name` in the
    // folder, the folder itself for an empty name.
    QString filePath(const QString &name) const;

private:
    QString m_given;
    int m_folder = -1;
};

// The path that names the same file now: a path through a held folder
// becomes the folder's path now followed by the rest; any other path comes
// back as it is.
QString szPathNow(const QString &path);
