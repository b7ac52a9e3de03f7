#pragma once
// What a test reads and writes of the files in a folder, by plain Qt file
// calls beside the code under test: a file's bytes, bytes written over a
// file, what stands at a name removed, and the names a folder holds.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// The file's bytes; "(none)" when it cannot be opened.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The bytes written over the file, whole; false when they could not be.
inline bool bWriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Whatever stands at the name removed: a file, a link, a FIFO, or a
// folder with all it holds; false when nothing could be.
inline bool bRemoveEntry(const QString &path)
{
    return QFile::remove(path) || QDir(path).removeRecursively();
}

// Every name in the folder, hidden ones too, sorted.
inline QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
