#include "selection/ProgramFiles.h"

#include "catalogue/Loaders.h"
#include "coillib/interface/BrumoH2OS.h"
#include "foundation/Config.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "platform/AppFolder.h"
#include "platform/InstanceLock.h"
#include "platform/component/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace {

// What SQLite keeps beside a database while it writes it.
const char *const kaszJournals[] = {"-journal", "-wal", "-shm"};
// The folders of the pictures, under the program folder (any letter case).
constexpr QLatin1String kPictures("img");

// Every file of the program and the library by its path; some may not exist
// (the backup before the first save, the lock of a program that is not
// running, the note of a settings save, the journal of a database at rest).
QStringList aszFiles()
{
    const QDir app(szAppFolder());
    const QString name = szAppName();
    QStringList files{app.filePath(name), QCoreApplication::applicationFilePath(), CInstanceLock().fileName()};
    files << CConfig::aszOwnFiles();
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
    files << QString::fromStdString(registry) << app.filePath(QStringLiteral("Components.reg"));
    if (const auto entry = component::Registry(registry).find(brumo::CLSID_Calcoli))
        libraries << QString::fromStdString(entry->libraryPath);
    for (const QString &library : libraries) {
        const QDir data(QFileInfo(library).dir().filePath(QStringLiteral("data")));
        files << library << data.filePath(QStringLiteral("Brumo.cfg")) << data.filePath(QStringLiteral("Brumo.db"));
    }
    return files;
}

bool bSameFile(const QString &a, const QString &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), ec) && !ec;
}

// Whether the existing file `path` lies in a picture folder of the program.
bool bInPictureFolder(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo &folder : QDir(szAppFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (folder.fileName().compare(kPictures, Qt::CaseInsensitive) == 0
            && file.startsWith(folder.canonicalFilePath() + QLatin1Char('/')))
            return true;
    return false;
}

// Where a name leads: the links at its end followed, also to a name that
// does not exist (a dangling link), in a bounded number of steps.
QString szLinkEnd(const QString &path)
{
    QFileInfo at(path);
    for (int step = 0; step < 40 && at.isSymLink(); ++step)
        at.setFile(at.symLinkTarget());
    return at.absoluteFilePath();
}

} // namespace

QString szProgramFile(const QString &path)
{
    const QString target = QDir(szAppFolder()).absoluteFilePath(path);
    const QFileInfo info(target);
    const QStringList files = aszFiles();
    if (info.exists()) {
        for (const QString &file : files)
            if (bSameFile(target, file))
                return QDir::toNativeSeparators(QDir::cleanPath(file));
        if (info.isFile() && bInPictureFolder(target))
            return QDir::toNativeSeparators(info.canonicalFilePath());
        return {};
    }
    // A file that does not exist yet: one of ours by its place and name
    // (the backup before the first save, the lock, a journal), also where a
    // dangling link leads.
    const QFileInfo end(szLinkEnd(target));
    const QString place = QFileInfo(end.absolutePath()).canonicalFilePath();
    if (place.isEmpty())
        return {};
    const QString resolved = QDir(place).filePath(end.fileName());
    for (const QString &file : files) {
        const QFileInfo own(file);
        const QString ownPlace = QFileInfo(own.absolutePath()).canonicalFilePath();
        if (!ownPlace.isEmpty() && QDir(ownPlace).filePath(own.fileName()) == resolved)
            return QDir::toNativeSeparators(QDir::cleanPath(file));
    }
    return {};
}
