#pragma once
// The note the program keeps while it writes a file whole
// (platform/files/WholeFile.h) and the start's clean-up after a write a
// kill cut short.
//
// A whole-file write makes its file without a name, fills and syncs it,
// and links it straight under the file's name when nothing stands there.
// To replace a file it needs a name for it meanwhile (the file's name, a
// dot and six letters), which it takes just before the rename: a kill
// between the two leaves that temporary file. So each temporary name is
// noted first in "<program name>.SAV" in the program folder, once the
// file's bytes are on the disk and before the name leads to it: the name
// (with its path when the file is not in the program folder), the file's
// device, inode and generation (which tell it from a file made later under
// a freed inode number), its size and the SHA-256 of its bytes, separated
// by tabs, each line on the disk before the write goes on. The note is made
// when a write first needs a temporary name (where a file of its name is
// there already, the write goes on without one) and removed when the write
// ends, whichever way.
//
// The program's own files (configuration, its backup, the database
// record) and the lists written for the user ("Stampa su File") are
// written so. A PDF of a sheet takes a name that is free (the printing
// layer knows no note): it links straight under it.

#include "platform/files/WholeFile.h"

#include <QFile>
#include <QString>

// The note, by the path the program acts on it by (it follows the program
// folder, szAppFile).
QString szWriteNotePath();

// The note of one write, or of a few made one after the other (a settings
// save writes the backup, then the file).
class CWriteNote
{
public:
    CWriteNote();
    ~CWriteNote();
    CWriteNote(const CWriteNote &) = delete;
    CWriteNote &operator=(const CWriteNote &) = delete;

    // The steps of a write noted here: the given ones, with every
    // temporary file noted before its name leads to it. A temporary file
    // the note cannot take stops the write (it could not be told from a
    // user's).
    WholeFileSteps steps(WholeFileSteps steps = {});

private:
    void vMake();
    bool bNote(const QString &temporary, int file, const QByteArray &bytes);
    bool bAppend(const QString &line);

    QFile m_file;
    bool m_tried = false;
    bool m_made = false;
};

// Removes what a write cut short left: each temporary file the note names,
// when it is that very file (the user's own, same device, inode,
// generation, size and digest, a name of the temporary form); then the
// note. A file of that form made by anyone else, before, during or after
// the write, under that very name too, stays. Where the file system makes
// no file without a name (a network share), a temporary file is named when
// it is made, and one killed before its note stays. A note that is not
// this user's program note (another user's, a link, a file of other
// content) is left alone. The start runs it once it holds the instance
// lock, so no write of this folder is under way.
void vRemoveWriteLeftovers();
