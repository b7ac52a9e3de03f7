#pragma once
// The note kept while a file is written whole (WholeFile.h), and the
// clean-up of what a write that a kill cut short left.
//
// A whole-file write makes its file without a name, fills and syncs it,
// and links it straight under the file's name when nothing stands there.
// To replace a file it needs a name for it meanwhile (the file's name, a
// dot and six letters), which it takes just before the rename: a kill
// between the two leaves that temporary file. So each temporary name is
// noted first, once the file's bytes are on the disk and before the name
// leads to it: the name (by itself when the file lies in the note's
// folder, else with its path), the file's device, inode and generation
// (which tell it from a file made later under a freed inode number), its
// size and the SHA-256 of its bytes, separated by tabs, each line on the
// disk before the write goes on. The note is made when a write first
// needs a temporary name (where a file of its name is there already, the
// write goes on without one) and removed when the write ends, whichever
// way. For the time of the write its maker holds it under a lock of its
// open file (an OFD lock, fcntl(F_OFD_SETLK)), which the system lets go
// when the maker ends, killed or not: a clean-up reads only a note that
// nobody holds, so it never takes a live write's file for a leftover.
//
// A note is either one file at a path given (the program's, which alone
// writes in its folder while it holds its instance lock), or a note of
// each write's own beside the file written (for a file that writers of
// several processes may replace at the same moment, as the coil library's
// export: the library has no instance lock).

#include "platform/files/WholeFile.h"

#include "platform/files/Descriptor.h"

#include <QString>

enum class NotePlace {
    AtPath, // the note is the file at the path given, made only when nothing stands there
    Beside, // a note of this write's own beside the file the path names: its name, a dot,
            // six letters and ".SAV"
};

// The note of one write, or of a few made one after the other (a settings
// save writes the backup, then the file).
class CWriteNote
{
public:
    explicit CWriteNote(const QString &path, NotePlace place = NotePlace::AtPath);
    ~CWriteNote();
    CWriteNote(const CWriteNote &) = delete;
    CWriteNote &operator=(const CWriteNote &) = delete;

    // The steps of a write noted here: the given ones, with every
    // temporary file noted before its name leads to it. A temporary file
    // the note cannot take stops the write (it could not be told from a
    // user's).
    WholeFileSteps steps(WholeFileSteps steps = {});

    // Notes under the temporary name another file as well: the one a write
    // replaces by trading places with it (WholeFileSteps::replaced), open
    // as `file` and holding `bytes` as the writer read it, which lies under
    // that name from the exchange to its removal. A clean-up after a kill
    // removes it only while it is that very file with those bytes: one
    // changed since, or another put at the name meanwhile, stays.
    bool bNoteReplaced(const QString &temporary, int file, const QByteArray &bytes)
    {
        return bNote(temporary, file, bytes);
    }

private:
    void vMake();
    bool bNote(const QString &temporary, int file, const QByteArray &bytes);
    bool bAppend(const QString &line);

    QString m_path;
    NotePlace m_place;
    Descriptor m_folder; // the note's folder, as it was opened
    Descriptor m_note;
    QString m_name; // the note's name in that folder
    bool m_tried = false;
    bool m_made = false;
};

// Removes what writes cut short left: each temporary file a note names,
// when it is that very file (same device, inode, generation, size and
// digest, a name of the temporary form), whoever owns it now where it lies
// in the note's folder (a write gives its file the owner of the file it
// replaces), else only a file of this user's named by a note of this
// user's; then the note. A file of that form made by anyone else, before,
// during or after the write, under that very name too, stays. Where the
// file system makes no file without a name (a network share), a temporary
// file is named when it is made, and one killed before its note stays. A
// note that is neither this user's nor the folder owner's (a note a write
// makes in a folder of another user's is that user's), a link, a file of
// other content, is left alone, and so is a note a live writer holds.
//
// The note at notePath (NotePlace::AtPath).
void vRemoveWriteLeftovers(const QString &notePath);
// The notes beside the file at path (NotePlace::Beside).
void vRemoveWriteLeftoversBeside(const QString &path);
