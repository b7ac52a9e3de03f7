#pragma once
// A file written whole or not at all, for the program and the coil library
// alike: the bytes go to a temporary file beside the target, which takes the
// target's name only once every byte is on the disk.
//
// The folder is opened once, at the start, and every step acts in that
// folder; a link at the target's name is replaced, never followed (nothing
// is written where the link points), so what stands at the name is all a
// write can change. Before the rename the path must still lead to that
// folder, else nothing is replaced. A path through a held folder
// (HeldFolder.h) leads to that folder whatever path names it now; a reason
// names the file by the path that names it now.
//
// Where the file system can (most local ones), the file is made without a
// name, filled and synced; then, when nothing stands at the target's name,
// it takes that name itself (only if it is still free): it never has
// another. To replace what stands there it is given a temporary name first,
// which it takes only if that name is still free: a write cut short at any
// moment leaves either no temporary file or one that holds every byte and
// that the step `written` has seen under that name beforehand (so a caller
// can note it, WriteNote.h). Elsewhere (a network share) the
// temporary file is made under its name and filled.

#include "platform/files/FileEntry.h"
#include "platform/files/FileOwner.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// What a caller may learn or decide on the way. A step that answers false
// stops the write: the temporary file goes and the name keeps what it holds.
struct WholeFileSteps
{
    // Whether the write may go on in the folder it opened: asked once the
    // folder is open, before anything is made in it, and again just before
    // the file takes the name. `folder` is the folder as it was
    // opened (a descriptor, valid during the call), whatever the path leads
    // to now; `atName` is what stands at the name at that moment.
    std::function<bool(int folder, const FileEntry &atName)> mayWriteIn;
    // Once every byte is in the temporary file and on the disk: the path the
    // temporary file takes, the file (a descriptor, valid during the call)
    // and the bytes in it. Where the file system makes files without a name,
    // nothing stands at that path yet (the file takes it right after, when
    // it is still free; else another path is drawn and the step is asked
    // again); elsewhere the file is there. Not asked for a file that takes
    // the target's name itself, having had no other.
    std::function<bool(const QString &temporary, int file, const QByteArray &bytes)> written;
    // For a caller that must see what it replaces: where given, the file
    // takes the name of what stands there by trading places with it
    // (renameat2, RENAME_EXCHANGE), and this step is asked whether what came
    // out is the file meant to be replaced. `outgoing` is the temporary name
    // in `folder` under which it lies now. An answer of false puts it back
    // (the two trade places again) and stops the write; on true it goes. A
    // name that nothing holds is taken only while it is still free. A name
    // that changed between the last look (mayWriteIn) and the exchange is
    // looked at again. Where the file system can do neither (EINVAL), the
    // file is renamed over the name right after the last look, as without
    // this step.
    std::function<bool(int folder, const QString &outgoing)> replaced;
};

// Writes the bytes over the file at path, under a temporary name made of the
// target's name, a dot and six letters. A write that fails (a full disk, a
// file-size limit, a folder that cannot be written) is found before the
// rename: the answer is false, *reason (when given) says why, *systemError
// (when given) is the system's error of the call that failed (0 when the
// write was stopped by a check of its own or a step), the target
// keeps its bytes and no temporary file is left. Whose the file is
// (FileOwner.h): given `like`, that owner, group and rights; else a file
// that exists keeps its own; else, in a folder of another user's, the file
// is that user's, with the rights the writer makes a file with. Owner and
// group are given where this process may (root gives both, another user a
// group of its own). An existing file that may not be written, or a folder
// at the name, is not replaced.
bool bWriteWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     std::optional<FileOwnership> like = std::nullopt, const WholeFileSteps &steps = {},
                     int *systemError = nullptr);

// A temporary name of the file `name`: the name, a dot and six letters
// drawn at random.
QString szTemporaryName(const QString &name);

// For tests: a function run at these moments of every write, so that a test
// can change what the path leads to at that very moment (a folder swapped
// for a link to another). Empty by default.
enum class WholeFileMoment {
    OpeningTheFolder, // the folder of the path is about to be opened
    Replacing,        // the write's own checks are done, the caller's last look and the rename
                      // (or the link of a new file under the name) come next
    TakingTheName,    // the caller's last look is done: the rename (the exchange, the link of a
                      // new file under the name) comes next
};
void vSetWholeFileTestHook(std::function<void(WholeFileMoment)> hook);
