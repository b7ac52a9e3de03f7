#pragma once
// The files the program and the coil library use: the program and the
// library themselves, the configuration and its backup, the databases (with
// their journals), the component registry, the instance lock, the library's
// settings and database, and the pictures. A file written on the user's
// behalf, such as a result list, must never take the place of one of them.

#include <QString>

// The file of the program that `path` names, or an empty text when it names
// none. The name is resolved as the file system does: "./", "..", a link
// (symbolic or hard) and a letter case the file system folds all lead to
// the same file; a link that leads to no file yet is followed to the name it
// would make. A relative name is taken in the program folder.
QString szProgramFile(const QString &path);
