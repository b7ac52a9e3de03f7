#pragma once
// A file written whole or not at all, for the program and the coil library
// alike: the bytes go to a temporary file beside the target, which replaces
// the target only once every byte is on the disk.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// Writes the bytes over the file at path. A write that fails (a full disk, a
// file-size limit, a folder that cannot be written) is found before the
// rename: the answer is false, *reason (when given) says why, the target
// keeps its bytes and no temporary file is left. The file gets *permissions
// when given; otherwise a file that exists keeps its own.
bool bWriteWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     std::optional<QFileDevice::Permissions> permissions = std::nullopt);
