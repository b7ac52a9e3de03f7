#include "foundation/WriteNote.h"

#include "platform/AppFolder.h"
#include "platform/files/Descriptor.h"
#include "platform/files/SmallFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The first line, which tells the note from any other file of its name.
// Earlier versions kept a note for the settings save alone, under its own
// head; such a note is read alike.
const QString kNoteHead = QStringLiteral("Whole-file writes under way");
const QString kSaveNoteHead = QStringLiteral("Settings save under way");

// The fields of a note line: the file's name (or path), device, inode,
// generation, size and digest.
constexpr int kNoteFields = 6;

// Notes of a few writes; a note grown beyond this is no note of ours.
constexpr qint64 kMaxNoteBytes = 1024 * 1024;

QByteArray fileDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A temporary name of the whole-file writer: a name, a dot and six letters.
bool bTemporaryName(const QString &name)
{
    static const QRegularExpression temporary(QStringLiteral("^.+\\.[A-Za-z]{6}$"));
    return temporary.match(name).hasMatch();
}

// The temporary file as the note names it: by its name alone in the
// program folder, else by the path that names it now.
QString szNotedName(const QString &temporary)
{
    const QFileInfo info(temporary);
    const FileEntry folder = fileEntryBehind(AT_FDCWD, info.absolutePath());
    const FileEntry program = fileEntryBehind(AT_FDCWD, szAppFile(QString()));
    if (folder.exists() && folder.device == program.device && folder.inode == program.inode)
        return info.fileName();
    return szPathNow(info.absoluteFilePath());
}

// The path a note line's name leads to.
QString szNotedPath(const QString &noted)
{
    return noted.startsWith(u'/') ? noted : szAppFile(noted);
}

// Whether the file at path is the temporary file a note line describes,
// as the write made it: the same file (device, inode and generation), the
// user's own, with the bytes the write put in it. A file made by anyone
// else, also under the same name and under the inode number the write's
// file had, differs in one of them.
bool bNotedFile(const QString &path, const QStringList &fields)
{
    const FileEntry entry = fileEntryAt(path);
    if (entry.kind != FileEntry::Kind::File || entry.owner != uint(::geteuid())
        || QString::number(entry.device) != fields[1] || QString::number(entry.inode) != fields[2])
        return false;
    const Descriptor file(iOpenToRead(path));
    if (!file.isOpen() || QString::number(iFileGeneration(file.get())) != fields[3])
        return false;
    bool sized = false;
    const qint64 size = fields[4].toLongLong(&sized);
    QByteArray bytes;
    return sized && readSmallFile(file.get(), size, bytes) == SmallFileRead::Read
        && QString::number(bytes.size()) == fields[4] && QString::fromLatin1(fileDigest(bytes)) == fields[5];
}

} // namespace

QString szWriteNotePath()
{
    return szAppFile(szAppName() + QStringLiteral(".SAV"));
}

CWriteNote::CWriteNote()
    : m_file(szWriteNotePath())
{
}

void CWriteNote::vMake()
{
    m_tried = true;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    // A note that could not be written whole (a full disk) is taken back: a
    // broken one would look like a file of the user's and stay.
    m_made = bAppend(kNoteHead);
    if (!m_made) {
        m_file.close();
        QFile::remove(m_file.fileName());
    }
}

CWriteNote::~CWriteNote()
{
    if (m_made) {
        m_file.close();
        QFile::remove(m_file.fileName());
    }
}

WholeFileSteps CWriteNote::steps(WholeFileSteps steps)
{
    steps.written = [this, written = std::move(steps.written)](const QString &temporary, int file,
                                                                const QByteArray &bytes) {
        return (!written || written(temporary, file, bytes)) && bNote(temporary, file, bytes);
    };
    return steps;
}

bool CWriteNote::bNote(const QString &temporary, int file, const QByteArray &bytes)
{
    if (!m_tried)
        vMake();
    if (!m_made)
        return true;
    const FileEntry entry = fileEntryOf(file);
    return bAppend(QStringList{szNotedName(temporary), QString::number(entry.device), QString::number(entry.inode),
                               QString::number(iFileGeneration(file)), QString::number(bytes.size()),
                               QString::fromLatin1(fileDigest(bytes))}
                       .join(u'\t'));
}

bool CWriteNote::bAppend(const QString &line)
{
    // One whole line at a time, in one write, on the disk before the write
    // goes on.
    const QByteArray bytes = line.toUtf8() + '\n';
    return m_file.write(bytes) == bytes.size() && m_file.flush() && ::fsync(m_file.handle()) == 0;
}

void vRemoveWriteLeftovers()
{
    const QString notePath = szWriteNotePath();
    // Only a note of this user's own can be the program's: a link, a FIFO,
    // or a file of another user's, is left alone.
    const FileEntry noteEntry = fileEntryAt(notePath);
    if (noteEntry.kind != FileEntry::Kind::File || noteEntry.owner != uint(::geteuid()))
        return;
    QByteArray text;
    if (readSmallFile(notePath, kMaxNoteBytes, text) != SmallFileRead::Read)
        return;
    // An empty note is one a write had made when it was cut short, before
    // it wrote a line: it holds nothing of anyone's and would keep every
    // later write from making its own.
    if (text.isEmpty()) {
        QFile::remove(notePath);
        return;
    }
    // Whole lines only: one cut short by the kill tells nothing.
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    lines.removeLast();
    if (lines.value(0) != kNoteHead && lines.value(0) != kSaveNoteHead)
        return; // a file of the user's
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != kNoteFields || !bTemporaryName(QFileInfo(fields[0]).fileName()))
            continue;
        const QString path = szNotedPath(fields[0]);
        if (bNotedFile(path, fields))
            QFile::remove(path);
    }
    QFile::remove(notePath);
}
