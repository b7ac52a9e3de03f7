#include "shell/Artwork.h"

#include <QCoreApplication>
#include <QFile>

namespace shell {

namespace {

// The pictures the build drew, carried in the program.
const QString kszBackgroundFile = QStringLiteral(":/artwork/background.png");

QString szIconFile(int size)
{
    return QStringLiteral(":/artwork/icon_%1.png").arg(size);
}

// The icon made once, released with the application.
QIcon *gpIcon = nullptr;

} // namespace

QPixmap pixMainBackground(const QSize &size)
{
    if (size == kMainBackgroundSize) {
        const QPixmap drawn(kszBackgroundFile);
        if (drawn.size() == size)
            return drawn;
    }
    return QPixmap::fromImage(imgMainBackground(size));
}

QIcon icoProgram()
{
    if (!gpIcon) {
        gpIcon = new QIcon;
        // The files are read when a size is first asked for.
        for (int s : kaiIconSizes) {
            if (QFile::exists(szIconFile(s)))
                gpIcon->addFile(szIconFile(s), QSize(s, s));
            else
                gpIcon->addPixmap(QPixmap::fromImage(imgProgramIcon(s)));
        }
        qAddPostRoutine([] {
            delete gpIcon;
            gpIcon = nullptr;
        });
    }
    return *gpIcon;
}

} // namespace shell
