#include "platform/AppFolder.h"

#include "platform/component/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The folder set (empty: the executable's), held since it was set.
QString g_folder;
CHeldFolder g_held;
QString g_name = QStringLiteral("Tovira32");

const CHeldFolder &heldFolder()
{
    if (!g_folder.isEmpty())
        return g_held;
    // Found as the component layer finds the registry beside the program,
    // and held from the first call (the start's lock).
    static const CHeldFolder executable(QFile::decodeName(QByteArray::fromStdString(
        component::folderOf(component::modulePathOf(reinterpret_cast<const void *>(&szAppFolder))))));
    return executable;
}
} // namespace

QString szAppFolder()
{
    return heldFolder().path();
}

QString szAppFile(const QString &name)
{
    return heldFolder().filePath(name);
}

void vSetAppFolder(const QString &folder)
{
    g_folder = folder;
    g_held = folder.isEmpty() ? CHeldFolder() : CHeldFolder(folder);
}

QString szAppName()
{
    return g_name;
}

void vSetAppName(const QString &name)
{
    g_name = name;
}

QString szResolvePathUnder(const QString &base, const QString &name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(path) && QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = base;
    bool matching = QFileInfo(base).isDir();
    for (const QString &part : parts) {
        QString next = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(current);
            if (!QFileInfo::exists(dir.filePath(part))) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                next.clear();
                for (const QString &e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = e;
                        break;
                    }
                }
                if (next.isEmpty()) {
                    next = part;
                    matching = false;
                }
            }
        }
        current = current.isEmpty() ? next : current + u'/' + next;
        if (matching && !QFileInfo(current).isDir())
            matching = false;
    }
    return current;
}

QString szResolvePath(const QString &name)
{
    return szResolvePathUnder(szAppFolder(), name);
}

ScopedAppFolder::ScopedAppFolder(const QString &folder)
    : m_previous(g_folder),
      m_previousHeld(g_held)
{
    vSetAppFolder(folder);
}

ScopedAppFolder::~ScopedAppFolder()
{
    g_folder = m_previous;
    g_held = m_previousHeld;
}
