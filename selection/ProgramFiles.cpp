#include "selection/ProgramFiles.h"

#include "catalogue/Loaders.h"
#include "coillib/interface/BrumoH2OS.h"
#include "foundation/Config.h"
#include "foundation/Database.h"
#include "foundation/DatabaseRecord.h"
#include "foundation/Dictionary.h"
#include "platform/AppFolder.h"
#include "platform/InstanceLock.h"
#include "platform/component/Registry.h"
#include "platform/component/RegistryTurn.h"
#include "platform/files/Descriptor.h"
#include "platform/files/FileEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <initializer_list>

#include <fcntl.h>

namespace {

// What SQLite keeps beside a database while it writes it.
const char *const kaszJournals[] = {"-journal", "-wal", "-shm"};
// The folders of the pictures, under the program folder (any letter case).
constexpr QLatin1String kPictures("img");

// Every file of the program and the library by its path; some may not exist
// (the backup before the first save, the lock of a program that is not
// running, the note of a settings save, the journal of a database at rest,
// the database record before the first start).
QStringList aszFiles()
{
    const QDir app(szAppFolder());
    const QString name = szAppName();
    QStringList files{app.filePath(name), QCoreApplication::applicationFilePath(), CInstanceLock().fileName()};
    files << CConfig::aszOwnFiles() << szDatabaseRecordPath();
    for (const QString &conn : {kCatalogue, CDictionary::kConnection}) {
        const QString db = goDatabase().DataSource(conn);
        if (db.isEmpty())
            continue;
        files << db;
        for (const char *journal : kaszJournals)
            files << db + QLatin1String(journal);
    }
    // The registry, the library it names and the library's own files beside it.
    const std::string registry = component::defaultRegistryPath();
    QStringList libraries{app.filePath(QStringLiteral("libBrumoH2OS.so"))};
    const std::string ownRegistry = app.filePath(QStringLiteral("Components.reg")).toStdString();
    for (const std::string &path : {registry, ownRegistry})
        files << QString::fromStdString(path) << QString::fromStdString(component::registryLockPath(path));
    if (const auto entry = component::Registry(registry).find(brumo::CLSID_Calcoli))
        libraries << QString::fromStdString(entry->libraryPath);
    for (const QString &library : libraries) {
        const QDir data(QFileInfo(library).dir().filePath(QStringLiteral("data")));
        files << library << data.filePath(QStringLiteral("Brumo.cfg")) << data.filePath(QStringLiteral("Brumo.db"));
    }
    return files;
}

// One file of the program: its path as the program names it, the folder
// it lies in and its name there, and what it is (when it exists).
struct OwnFile
{
    QString path;
    FileEntry folder;
    QString name;
    FileEntry file;
};

// The program's files, and its folders of pictures.
struct OwnFiles
{
    QList<OwnFile> files;
    QList<FileEntry> pictureFolders;
};

OwnFiles &recorded()
{
    static OwnFiles files;
    return files;
}

// Whether two entries are one file or folder on the file system.
bool bSameObject(const FileEntry &a, const FileEntry &b)
{
    return a.exists() && b.exists() && a.device == b.device && a.inode == b.inode;
}

int iOpenFolder(int at, const QString &path)
{
    return ::openat(at, QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The program's files as the paths that name them lead now.
OwnFiles current()
{
    OwnFiles now;
    QHash<QString, FileEntry> folders;
    QStringList paths = aszFiles();
    paths.removeDuplicates();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString folder = info.absolutePath();
        if (!folders.contains(folder))
            folders.insert(folder, fileEntryBehind(AT_FDCWD, folder));
        now.files << OwnFile{path, folders.value(folder), info.fileName(), fileEntryBehind(AT_FDCWD, path)};
    }
    for (const QFileInfo &folder : QDir(szAppFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.fileName().compare(kPictures, Qt::CaseInsensitive) == 0)
            now.pictureFolders << fileEntryBehind(AT_FDCWD, folder.filePath());
    }
    return now;
}

// Whether the folder open as `folder` is one of the folders of pictures or
// lies under one, at any depth.
bool bInPictures(int folder, const OwnFiles &now, const OwnFiles &start)
{
    Descriptor up(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    for (int depth = 0; depth < 256 && up.isOpen(); ++depth) {
        const FileEntry here = fileEntryOf(up.get());
        for (const OwnFiles *files : {&now, &start})
            for (const FileEntry &pictures : files->pictureFolders)
                if (bSameObject(pictures, here))
                    return true;
        up.reset(iOpenFolder(up.get(), QStringLiteral("..")));
        if (bSameObject(fileEntryOf(up.get()), here))
            return false; // the root
    }
    return false;
}

// A path for a message: the program's own files by the path that names
// them now.
QString szShown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(szPathNow(path)));
}

} // namespace

void vRecordProgramFiles()
{
    recorded() = current();
}

QString szProgramFileIn(int folder, const QString &folderPath, const QString &name)
{
    // A file of the program is shown by the path the program names it with
    // now; one known only from the start, by the path that reached it.
    const OwnFiles now = current();
    const OwnFiles &start = recorded();
    Descriptor here(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    QString place = folderPath;
    QString at = name;
    const auto reached = [&] { return szShown(place + QLatin1Char('/') + at); };
    // A name of the program in a folder of the program, there or where the
    // links at the name lead, in a bounded number of steps.
    for (int step = 0; step < 40 && here.isOpen(); ++step) {
        const FileEntry hereEntry = fileEntryOf(here.get());
        for (const OwnFile &own : now.files)
            if (own.name == at && bSameObject(own.folder, hereEntry))
                return szShown(own.path);
        for (const OwnFile &own : start.files)
            if (own.name == at && bSameObject(own.folder, hereEntry))
                return reached();
        const FileEntry entry = fileEntryAt(here.get(), at);
        if (entry.kind != FileEntry::Kind::Link)
            break;
        const QString &target = entry.linkTarget;
        const qsizetype slash = target.lastIndexOf(u'/');
        const QString way = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : target.left(slash);
        at = target.mid(slash + 1);
        place = QDir::isAbsolutePath(target) ? way : place + QLatin1Char('/') + way;
        here.reset(iOpenFolder(here.get(), way));
        if (at.isEmpty() || at == QLatin1String(".") || at == QLatin1String(".."))
            return {}; // a link to a folder
    }
    // A file of the program under another name (a hard link, a letter case
    // the file system folds).
    const FileEntry behind = fileEntryBehind(folder, name);
    for (const OwnFile &own : now.files)
        if (bSameObject(own.file, behind))
            return szShown(own.path);
    for (const OwnFile &own : start.files)
        if (bSameObject(own.file, behind))
            return reached();
    // A picture.
    if (behind.kind == FileEntry::Kind::File && here.isOpen() && bInPictures(here.get(), now, start))
        return reached();
    return {};
}
