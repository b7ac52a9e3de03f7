/*
 * Gives the path of a file in an area's subfolder of TOVIRA_SHOT_DIR, creating that folder first.
 */
#include "support/Screenshots.h"

#include <QDir>

QString szShotFile(const QString &area, const QString &fileName)
{
    const QDir dir(QString::fromUtf8(TOVIRA_SHOT_DIR) + QLatin1Char('/') + area);
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}
