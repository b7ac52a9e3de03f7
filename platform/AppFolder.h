#pragma once
// The program folder (where the program, its configuration, databases and
// pictures live) and the one path helper for the file names held in the
// data and the configuration.
//
// The folder is held from the first time it is asked for, at the start
// (platform/files/HeldFolder.h): renamed or moved while the program runs,
// it is still the program folder, and a folder made since at its old path
// is another one.

#include "platform/files/HeldFolder.h"

#include <QString>

// The program folder's path now; the folder of the running executable
// until another is set (tests point it at a temporary copy of the program
// folder): the real folder of the file the kernel runs, whatever path or
// link it was started by and wherever the working directory is. For
// messages, for reading by name and for other programs.
QString szAppFolder();
void vSetAppFolder(const QString &folder);

// The path by which the program opens, writes or removes its own file
// `name` in the program folder (the folder itself for an empty name): it
// leads into the folder itself whatever path names it now, and may be kept.
// Not a text for the user: szPathNow (platform/files/HeldFolder.h) gives
// the path that names the file now.
QString szAppFile(const QString &name);

// The program's file name without extension ("Tovira32"): the configuration
// file is named after it.
QString szAppName();
void vSetAppName(const QString &name);

// Turns a file name from the data into a path under the program folder:
// backslashes become "/", a leading separator is dropped, and each component
// is matched without regard to case against what exists ("Img\FreF\A.JPG"
// finds "img/FreF/a.jpg"). Components that do not exist are kept as written.
// An absolute path that exists as given is returned unchanged.
QString szResolvePath(const QString &name);

// szResolvePath under another base folder.
QString szResolvePathUnder(const QString &base, const QString &name);

// Installs a program folder for the lifetime of the object.
class ScopedAppFolder
{
public:
    explicit ScopedAppFolder(const QString &folder);
    ~ScopedAppFolder();
    ScopedAppFolder(const ScopedAppFolder &) = delete;
    ScopedAppFolder &operator=(const ScopedAppFolder &) = delete;

private:
    QString m_previous;
    CHeldFolder m_previousHeld;
};
