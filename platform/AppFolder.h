#pragma once
// The program folder (where the program, its configuration, databases and
// pictures live) and the one path helper for the file names held in the
// data and the configuration.

#include <QString>

// The program folder; the folder of the running executable until another
// is set (tests point it at a temporary copy of the program folder): the
// real folder of the file the kernel runs, whatever path or link it was
// started by and wherever the working directory is.
QString szAppFolder();
void vSetAppFolder(const QString &folder);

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
};
