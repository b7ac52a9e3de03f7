#pragma once
// A file written whole or not at all, for the program and the coil library
// alike: the bytes go to a temporary file beside the target, which takes the
// target's name only once every byte is on the disk.
//
// The folder is opened once, at the start, and every step acts in that
// folder; a link at the target's name is replaced, never followed (nothing
// is written where the link points), so what stands at the name is all a
// write can change. Before the rename the path must still lead to that
// folder, else nothing is replaced.

#include "platform/files/FileEntry.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

// What a caller may learn or decide on the way. A step that answers false
// stops the write: the temporary file goes and the name keeps what it holds.
struct WholeFileSteps
{
    // Once every byte is in the temporary file, before it is synced to the
    // disk: the temporary file's path, what it is and the bytes in it.
    std::function<bool(const QString &temporary, const FileEntry &file, const QByteArray &bytes)> written;
    // Just before the temporary file takes the name: what stands at the
    // name at that moment.
    std::function<bool(const FileEntry &atName)> mayReplace;
};

// Writes the bytes over the file at path, under a temporary name made of the
// target's name, a dot and six letters. A write that fails (a full disk, a
// file-size limit, a folder that cannot be written) is found before the
// rename: the answer is false, *reason (when given) says why, the target
// keeps its bytes and no temporary file is left. The file gets *permissions
// when given; otherwise a file that exists keeps its own. An existing file
// that may not be written, or a folder at the name, is not replaced.
bool bWriteWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                     const WholeFileSteps &steps = {});
