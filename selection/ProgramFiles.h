#pragma once
// The files the program and the coil library use: the program and the
// library themselves, the configuration and its backup, the databases (with
// their journals), the component registry with its lock file, the instance
// lock, the library's settings and database, and the pictures. A file
// written on the user's behalf, such as a result list, must never take the
// place of one of them.
//
// They are known by identity, not by path: a folder by its device and
// inode, a name by the folder it is in, a file by its device and inode. The
// start records them as it leaves them (vRecordProgramFiles), so a folder
// renamed or moved while the program runs still holds the program's files
// under the path that names it now; what they are at the moment of asking
// counts as well.

#include <QString>

// Records the program's files as they are now: called once the start-up
// has opened the databases, before any window.
void vRecordProgramFiles();

// The file of the program that the name `name` in the folder open as the
// descriptor `folder` is or leads to, for a message: its path, or an empty
// text when it is none. `folderPath` is the path by which the folder was
// reached, for that message. A name of the program in one of the program's
// folders is the program's whether the file exists or not; any other name
// is the program's when it is a link (symbolic or hard) to a file of the
// program or to such a name, or a file in a folder of pictures. A link is
// followed to where it leads, also to a name that does not exist yet.
QString szProgramFileIn(int folder, const QString &folderPath, const QString &name);
