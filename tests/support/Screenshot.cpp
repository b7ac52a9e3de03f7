/*
 * Builds paths under TOVIRA_SHOT_DIR, creating each folder, and saves a widget's grabbed image
 * there as a PNG file.
 */
#include "support/Screenshot.h"

#include <QDir>
#include <QImage>
#include <QWidget>

QString szShotFile(const QString &area, const QString &fileName)
{
    const QDir dir(QString::fromUtf8(TOVIRA_SHOT_DIR) + QLatin1Char('/') + area);
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}

QString szShotPath(const QString &name)
{
    // An empty area leaves the file at the folder's top level.
    return szShotFile(QString(), name + QStringLiteral(".png"));
}

bool bSaveShot(QWidget *w, const QString &name)
{
    const QImage shot = w->grab().toImage();
    return !shot.isNull() && shot.save(szShotPath(name));
}
