#include "platform/files/WholeFile.h"

#include "platform/files/Descriptor.h"
#include "platform/files/FileOwner.h"
#include "platform/files/HeldFolder.h"
#include "platform/files/NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void(WholeFileMoment)> &testHook()
{
    static std::function<void(WholeFileMoment)> hook;
    return hook;
}

void vAtMoment(WholeFileMoment moment)
{
    if (testHook())
        testHook()(moment);
}

QString szError(int error)
{
    return qt_error_string(error);
}

bool bSameFolder(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class NameTaken {
    Renamed,     // the file has the name, and nothing came out of it
    Exchanged,   // the file has the name, and what stood there has the temporary name
    NameChanged, // the name was not as the last look saw it: nothing was done
    Failed,      // errno says why
};

// The temporary file renamed over the target's name, replacing whatever
// stands there.
NameTaken renameOver(int folder, const QByteArray &temporary, const QByteArray &target)
{
    return ::renameat(folder, temporary.constData(), folder, target.constData()) == 0 ? NameTaken::Renamed
                                                                                       : NameTaken::Failed;
}

// The temporary file takes the target's name: by trading places with what
// stands there (`occupied`, as the last look saw), or, where nothing does,
// only while the name is still free. Where the file system can do neither,
// it is renamed over it.
NameTaken takeName(int folder, const QByteArray &temporary, const QByteArray &target, bool occupied)
{
    if (::renameat2(folder, temporary.constData(), folder, target.constData(),
                    occupied ? RENAME_EXCHANGE : RENAME_NOREPLACE)
        == 0)
        return occupied ? NameTaken::Exchanged : NameTaken::Renamed;
    if (errno == (occupied ? ENOENT : EEXIST))
        return NameTaken::NameChanged;
    if (errno != EINVAL && errno != ENOSYS)
        return NameTaken::Failed;
    return renameOver(folder, temporary, target);
}

} // namespace

bool bWriteWholeFile(const QString &path, const QByteArray &bytes, QString *reason,
                     std::optional<FileOwnership> like, const WholeFileSteps &steps, int *systemError)
{
    if (systemError)
        *systemError = 0;
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // The text of a system call's failure, its error kept for the caller.
    const auto failedCall = [systemError](int error) {
        if (systemError)
            *systemError = error;
        return szError(error);
    };
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QByteArray folderPath = QFile::encodeName(info.absolutePath());
    if (name.isEmpty())
        return fail(QStringLiteral("No file name given"));
    vAtMoment(WholeFileMoment::OpeningTheFolder);
    const Descriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return fail(failedCall(errno));
    struct stat place{};
    if (::fstat(folder.get(), &place) != 0)
        return fail(failedCall(errno));

    // What the name holds now: a folder is never replaced, a file that may
    // not be written neither; a file keeps its permissions.
    const QByteArray target = QFile::encodeName(name);
    struct stat old{};
    const bool exists = ::fstatat(folder.get(), target.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        failedCall(EISDIR);
        return fail(QStringLiteral("Filename refers to a directory"));
    }
    const bool replacesFile = exists && S_ISREG(old.st_mode);
    if (replacesFile && ::faccessat(folder.get(), target.constData(), W_OK, AT_EACCESS) != 0) {
        failedCall(errno);
        return fail(QStringLiteral("Existing file %1 is not writable").arg(szPathNow(path)));
    }
    const QString stopped = QStringLiteral("The write of %1 was stopped").arg(szPathNow(path));
    if (steps.mayWriteIn && !steps.mayWriteIn(folder.get(), fileEntryAt(folder.get(), name)))
        return fail(stopped);

    // The temporary file: without a name where the file system makes one
    // so, else under a new name (a name that is taken, by a file, a link or
    // anything else, is never opened: another is drawn).
    // Rights of its own come once its owner is given: until then it is the
    // writer's alone.
    const mode_t initialMode = replacesFile || like ? 0600 : 0666;
    QString temporary;
    Descriptor file(iOpenNameless(folder.get(), O_WRONLY, initialMode));
    const bool nameless = file.isOpen();
    if (!nameless && !bNamelessUnsupported(errno))
        return fail(failedCall(errno));
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        temporary = szTemporaryName(name);
        file.reset(::openat(folder.get(), QFile::encodeName(temporary).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, initialMode));
        if (!file.isOpen() && errno != EEXIST)
            return fail(failedCall(errno));
    }
    if (!file.isOpen())
        return fail(failedCall(EEXIST));
    FileEntry made = fileEntryOf(file.get());
    bool named = !nameless;
    const auto temporaryPath = [&] { return info.absolutePath() + QLatin1Char('/') + temporary; };
    const auto discard = [&](const QString &why) {
        file.close();
        // Only the file this write made goes.
        if (named && fileEntryAt(folder.get(), temporary) == made)
            ::unlinkat(folder.get(), QFile::encodeName(temporary).constData(), 0);
        return fail(why);
    };

    // Whose the file is, before its rights (a change of owner may clear
    // mode bits): a file written like another takes that one's owner and
    // rights (they were chosen for the bytes, as a backup's for the file it
    // keeps); a file replaced stays its owner's, as a file written in place
    // would, whoever writes it; a new file in a folder of another user's
    // is the folder owner's, as if that user had made it.
    const std::optional<FileOwnership> owned = like ? like
        : replacesFile ? std::optional<FileOwnership>({old.st_uid, old.st_gid, mode_t(old.st_mode & 07777)})
                       : std::nullopt;
    const bool given =
        owned ? bGiveOwner(file.get(), owned->owner, owned->group) : bGiveFolderOwner(file.get(), folder.get());
    const int giveError = errno;
    made = fileEntryOf(file.get()); // known by its owner too
    if (!given)
        return discard(failedCall(giveError));
    if (owned && ::fchmod(file.get(), owned->mode) != 0)
        return discard(failedCall(errno));
    if (!bWriteAll(file.get(), bytes))
        return discard(failedCall(errno));
    // The bytes reach the disk here: a failure is seen before the rename.
    if (::fsync(file.get()) != 0)
        return discard(failedCall(errno));
    // Where nothing stands at the name, the file takes the name itself,
    // which it does only if the name is still free, and never has another
    // (a name taken meanwhile is replaced as any other, below). The path
    // must still lead to the folder opened at the start.
    bool lastLookDue = true;
    if (nameless && !fileEntryAt(folder.get(), name).exists()) {
        struct stat now{};
        if (::stat(folderPath.constData(), &now) != 0 || !bSameFolder(now, place))
            return discard(QStringLiteral("The folder of %1 was moved or replaced").arg(szPathNow(path)));
        vAtMoment(WholeFileMoment::Replacing);
        lastLookDue = false;
        const FileEntry atName = fileEntryAt(folder.get(), name);
        if (!atName.exists()) {
            if (steps.mayWriteIn && !steps.mayWriteIn(folder.get(), atName))
                return discard(stopped);
            vAtMoment(WholeFileMoment::TakingTheName);
            // Its bytes are on the disk already: the descriptor closes as
            // the write returns.
            if (bGiveName(file.get(), folder.get(), target))
                return true;
            if (errno != EEXIST)
                return discard(failedCall(errno));
        }
    }
    if (nameless) {
        // The step sees the name before it leads to the file.
        for (int attempt = 0; !named; ++attempt) {
            if (attempt == 100)
                return discard(failedCall(EEXIST));
            temporary = szTemporaryName(name);
            if (steps.written && !steps.written(temporaryPath(), file.get(), bytes))
                return discard(stopped);
            named = bGiveName(file.get(), folder.get(), QFile::encodeName(temporary));
            if (!named && errno != EEXIST)
                return discard(failedCall(errno));
        }
    } else if (steps.written && !steps.written(temporaryPath(), file.get(), bytes)) {
        return discard(stopped);
    }
    if (!file.close())
        return discard(failedCall(errno));

    // The rename acts in the folder opened at the start; the path must still
    // lead there.
    struct stat now{};
    if (::stat(folderPath.constData(), &now) != 0 || !bSameFolder(now, place))
        return discard(QStringLiteral("The folder of %1 was moved or replaced").arg(szPathNow(path)));
    if (lastLookDue)
        vAtMoment(WholeFileMoment::Replacing);
    // The caller's last look, then the file takes the name; again when the
    // name changed between the two (which only a caller that checks what it
    // replaces learns). The temporary file must still be the one written.
    const QByteArray temporaryName = QFile::encodeName(temporary);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (fileEntryAt(folder.get(), temporary) != made)
            return discard(stopped);
        const FileEntry atName = fileEntryAt(folder.get(), name);
        if (steps.mayWriteIn && !steps.mayWriteIn(folder.get(), atName))
            return discard(stopped);
        vAtMoment(WholeFileMoment::TakingTheName);
        const NameTaken taken = steps.replaced ? takeName(folder.get(), temporaryName, target, atName.exists())
                                               : renameOver(folder.get(), temporaryName, target);
        if (taken == NameTaken::Renamed)
            return true;
        if (taken == NameTaken::Failed)
            return discard(failedCall(errno));
        if (taken == NameTaken::NameChanged)
            continue;
        // What came out of the name lies under the temporary name now: it
        // goes when it is the file the caller meant to replace, else it is
        // put back.
        const FileEntry outgoing = fileEntryAt(folder.get(), temporary);
        if (steps.replaced(folder.get(), temporary)) {
            if (fileEntryAt(folder.get(), temporary) == outgoing)
                ::unlinkat(folder.get(), temporaryName.constData(), 0);
            return true;
        }
        // Where another process moved names meanwhile, what the exchange back
        // leaves under the temporary name is not this write's file: it stays
        // there, and the reason names it.
        if (::renameat2(folder.get(), temporaryName.constData(), folder.get(), target.constData(), RENAME_EXCHANGE) != 0
            || fileEntryAt(folder.get(), temporary) != made)
            return fail(QStringLiteral("%1 changed while it was written; a file that stood at its name meanwhile is %2 now")
                            .arg(szPathNow(path), szPathNow(temporaryPath())));
        return discard(stopped);
    }
    return discard(stopped);
}

QString szTemporaryName(const QString &name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString temporary = name + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        temporary += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(52)]);
    return temporary;
}

void vSetWholeFileTestHook(std::function<void(WholeFileMoment)> hook)
{
    testHook() = std::move(hook);
}
