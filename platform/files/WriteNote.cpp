#include "platform/files/WriteNote.h"

#include "platform/files/FileOwner.h"
#include "platform/files/HeldFolder.h"
#include "platform/files/SmallFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The first line, which tells a note from any other file of its name.
// Earlier versions kept a note for the settings save alone, under its own
// head; such a note is read alike.
const QString kNoteHead = QStringLiteral("Whole-file writes under way");
const QString kSaveNoteHead = QStringLiteral("Settings save under way");

// What ends the name of a note beside the file written.
const QString kBesideEnd = QStringLiteral(".SAV");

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

// Whether `entry` is the name of a note beside the file `name`: that
// name, a dot, six letters and ".SAV".
bool bNoteBeside(const QString &entry, const QString &name)
{
    const qsizetype letters = name.size() + 1;
    if (entry.size() != letters + 6 + kBesideEnd.size() || !entry.startsWith(name + u'.') || !entry.endsWith(kBesideEnd))
        return false;
    for (const QChar c : entry.mid(letters, 6))
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

// Takes a lock of the open file `fd` of the kind given (F_WRLCK for the
// note's maker, F_RDLCK for a clean-up, which a writer's lock refuses) on
// the whole file, without waiting; false with errno (EAGAIN or EACCES:
// another open file holds it).
bool bLock(int fd, short kind)
{
    struct flock lock{};
    lock.l_type = kind;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool bHeldByAnother(int error)
{
    return error == EAGAIN || error == EACCES;
}

// Whether the file `noted` (a name in the folder, or a path) is the
// temporary file a note line describes, as the write made it: the same
// file (device, inode and generation) with the bytes the write put in it.
// A file made by anyone else, also under the same name and under the inode
// number the write's file had, differs in one of them. In the note's own
// folder it is the write's whoever owns it now (a write gives its file the
// owner of the file it replaces, or of the folder); elsewhere only a file
// of this user's is taken, and only from a note of this user's.
bool bNotedFile(int folder, const QString &noted, const QStringList &fields, bool ownNote)
{
    const FileEntry entry = fileEntryAt(folder, noted);
    const bool inFolder = !noted.contains(u'/');
    if (entry.kind != FileEntry::Kind::File || (!inFolder && (!ownNote || entry.owner != uint(::geteuid())))
        || QString::number(entry.device) != fields[1] || QString::number(entry.inode) != fields[2])
        return false;
    const Descriptor file(
        ::openat(folder, QFile::encodeName(noted).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen() || QString::number(iFileGeneration(file.get())) != fields[3])
        return false;
    bool sized = false;
    const qint64 size = fields[4].toLongLong(&sized);
    QByteArray bytes;
    return sized && readSmallFile(file.get(), size, bytes) == SmallFileRead::Read
        && QString::number(bytes.size()) == fields[4] && QString::fromLatin1(fileDigest(bytes)) == fields[5];
}

// Removes what the note `name` in the folder names, then the note; see
// vRemoveWriteLeftovers.
void vClearNote(int folder, const QString &name, NotePlace place)
{
    // Only a note of this user's own, or of the folder's owner (a write in
    // a folder of another user's gives its note to that user), can be one
    // of ours: a link, a FIFO, or a file of any other user's, is left alone.
    const QByteArray noteName = QFile::encodeName(name);
    const FileEntry entry = fileEntryAt(folder, name);
    const bool ownNote = entry.owner == uint(::geteuid());
    if (entry.kind != FileEntry::Kind::File || !(ownNote || entry.owner == fileEntryOf(folder).owner))
        return;
    const Descriptor note(::openat(folder, noteName.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!note.isOpen() || fileEntryOf(note.get()) != entry)
        return;
    // A note its writer holds is a write under way. (Where the file system
    // keeps no locks, no note beside a file is made; the program's own
    // note, which only its start reads, is read all the same.)
    if (!bLock(note.get(), F_RDLCK) && (bHeldByAnother(errno) || place == NotePlace::Beside))
        return;
    QByteArray text;
    if (readSmallFile(note.get(), kMaxNoteBytes, text) != SmallFileRead::Read)
        return;
    const auto removeNote = [&] {
        if (fileEntryAt(folder, name) == entry)
            ::unlinkat(folder, noteName.constData(), 0);
    };
    // An empty note is one a write had made when it was cut short, before
    // it wrote a line: it holds nothing of anyone's and would keep every
    // later write from making its own.
    if (text.isEmpty()) {
        removeNote();
        return;
    }
    // Whole lines only: one cut short by the kill tells nothing.
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    lines.removeLast();
    if (lines.value(0) != kNoteHead && lines.value(0) != kSaveNoteHead)
        return; // a file of the user's
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == kNoteFields && bTemporaryName(QFileInfo(fields[0]).fileName())
            && bNotedFile(folder, fields[0], fields, ownNote))
            ::unlinkat(folder, QFile::encodeName(fields[0]).constData(), 0);
    }
    removeNote();
}

} // namespace

CWriteNote::CWriteNote(const QString &path, NotePlace place)
    : m_path(path)
    , m_place(place)
{
}

void CWriteNote::vMake()
{
    m_tried = true;
    const QFileInfo info(m_path);
    m_folder.reset(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_folder.isOpen())
        return;
    // A note beside the file takes a name that is free; should a clean-up
    // have it before this write holds it (and so take it for a cut write's),
    // the write makes another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_name = m_place == NotePlace::AtPath ? info.fileName() : szTemporaryName(info.fileName()) + kBesideEnd;
        const QByteArray name = QFile::encodeName(m_name);
        m_note.reset(::openat(m_folder.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!m_note.isOpen()) {
            if (errno == EEXIST && m_place == NotePlace::Beside)
                continue;
            return;
        }
        // In a folder of another user's the note is that user's, as every
        // file a write makes there: a note left by a write cut short then
        // stops neither that user's writes nor their clean-up.
        bGiveFolderOwner(m_note.get(), m_folder.get());
        const FileEntry made = fileEntryOf(m_note.get());
        const bool held = bLock(m_note.get(), F_WRLCK);
        const int lockError = errno;
        const bool named = fileEntryAt(m_folder.get(), m_name) == made;
        // A note that could not be written whole (a full disk) is taken
        // back: a broken one would look like a file of the user's and stay.
        m_made = (held || m_place == NotePlace::AtPath) && named && bAppend(kNoteHead);
        if (m_made)
            return;
        if (named)
            ::unlinkat(m_folder.get(), name.constData(), 0);
        m_note.close();
        // Another name only when a clean-up had this one. A file system that
        // keeps no locks gets no note beside a file: a clean-up could not
        // tell it from a cut write's.
        const bool cleanedUp = held ? !named : bHeldByAnother(lockError);
        if (m_place == NotePlace::AtPath || !cleanedUp)
            return;
    }
}

CWriteNote::~CWriteNote()
{
    // The note goes while it is held; its lock goes as its descriptor
    // closes.
    if (m_made && fileEntryAt(m_folder.get(), m_name) == fileEntryOf(m_note.get()))
        ::unlinkat(m_folder.get(), QFile::encodeName(m_name).constData(), 0);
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
    // The temporary file by its name alone in the note's folder, else by
    // the path that names it now.
    const QFileInfo info(temporary);
    const FileEntry folder = fileEntryBehind(AT_FDCWD, info.absolutePath());
    const FileEntry own = fileEntryOf(m_folder.get());
    const QString noted = folder.exists() && folder.device == own.device && folder.inode == own.inode
        ? info.fileName()
        : szPathNow(info.absoluteFilePath());
    const FileEntry entry = fileEntryOf(file);
    return bAppend(QStringList{noted, QString::number(entry.device), QString::number(entry.inode),
                               QString::number(iFileGeneration(file)), QString::number(bytes.size()),
                               QString::fromLatin1(fileDigest(bytes))}
                       .join(u'\t'));
}

bool CWriteNote::bAppend(const QString &line)
{
    // One whole line at a time, in one write, on the disk before the write
    // goes on.
    const QByteArray bytes = line.toUtf8() + '\n';
    ssize_t n = -1;
    do
        n = ::write(m_note.get(), bytes.constData(), size_t(bytes.size()));
    while (n < 0 && errno == EINTR);
    return n == bytes.size() && ::fsync(m_note.get()) == 0;
}

void vRemoveWriteLeftovers(const QString &notePath)
{
    const QFileInfo info(notePath);
    const Descriptor folder(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        vClearNote(folder.get(), info.fileName(), NotePlace::AtPath);
}

void vRemoveWriteLeftoversBeside(const QString &path)
{
    const QFileInfo info(path);
    DIR *dir = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!dir)
        return;
    QStringList notes;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (bNoteBeside(name, info.fileName()))
            notes << name;
    }
    for (const QString &note : notes)
        vClearNote(::dirfd(dir), note, NotePlace::Beside);
    ::closedir(dir);
}
