#pragma once
// A small file read whole, as the program reads its own files (the
// configuration, the database record, the notes of its writes, the
// instance lock): opened without waiting for a writer and without
// blocking, so that a FIFO or a device at the name never holds the reader
// up, and read only when what was opened is a regular file of at most the
// size given. Anything else (a FIFO, a device, a folder, a link to
// /dev/zero, a file grown huge) is refused without a byte read, and the
// answer tells which of the two it was, for a message that names it.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

enum class SmallFileRead {
    Read,       // the bytes are the whole file
    Missing,    // nothing stands at the name
    NotRegular, // no regular file (a FIFO, a device, a folder; a link, where links are not followed)
    TooLarge,   // a regular file beyond the size given
    Failed,     // it could not be opened or read (no permission, an I/O error)
};

// NotRegular or TooLarge: something stands at the name that is not read.
inline bool bRefused(SmallFileRead read)
{
    return read == SmallFileRead::NotRegular || read == SmallFileRead::TooLarge;
}

enum class LinkAtName { Followed, Refused };

// Opens the file at path for reading, without blocking; a link at the
// name is refused (ELOOP) unless followed. -1 with errno.
int iOpenToRead(const QString &path, LinkAtName link = LinkAtName::Refused);

// Reads the file open as fd whole when it is a regular file of at most
// maxBytes (it is checked as opened, then read up to one byte beyond, so
// a file that grows meanwhile is refused too).
SmallFileRead readSmallFile(int fd, qint64 maxBytes, QByteArray &bytes);

// The same for the file at path.
SmallFileRead readSmallFile(const QString &path, qint64 maxBytes, QByteArray &bytes,
                            LinkAtName link = LinkAtName::Refused);
