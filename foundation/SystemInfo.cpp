#include "foundation/SystemInfo.h"

#include "platform/AppFolder.h"

#include <QFileInfo>
#include <QSysInfo>

bool iFileExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(szResolvePath(path));
    return info.exists() && !info.isDir();
}

QString szGetWinVer()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + u' '
        + QSysInfo::kernelVersion() + u')';
}
