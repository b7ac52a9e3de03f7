#include "support/Screenshot.h"

#include <QDir>
#include <QImage>
#include <QWidget>

QString szShotPath(const QString &name)
{
    const QDir dir(QString::fromUtf8(TOVIRA_SHOT_DIR));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(name + QStringLiteral(".png"));
}

bool bSaveShot(QWidget *w, const QString &name)
{
    const QImage shot = w->grab().toImage();
    return !shot.isNull() && shot.save(szShotPath(name));
}
