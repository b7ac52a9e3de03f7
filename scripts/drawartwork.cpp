// Draws the main window's background picture and the program icon at their
// shipped sizes, for the program to carry instead of drawing them at every
// start.
//
//   drawartwork <folder>
//
// writes background.rgb32 and icon_<size>.argb32 into the folder: the
// pixels as the program's images hold them (shell/Artwork.cpp), with no
// header and nothing to decode.

#include "platform/files/WholeFile.h"
#include "shell/ArtworkDrawing.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The image's pixels as they lie in memory, written whole or not at all.
bool bWritePixels(const QImage &img, const QString &path)
{
    QString reason;
    if (bWriteWholeFile(path, QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes()), &reason))
        return true;
    std::fprintf(stderr, "drawartwork: %s\n", qPrintable(reason));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawartwork <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "drawartwork: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = bWritePixels(shell::imgMainBackground(shell::kMainBackgroundSize),
                           dir.filePath(QStringLiteral("background.rgb32")));
    for (int s : shell::kaiIconSizes)
        ok = bWritePixels(shell::imgProgramIcon(s), dir.filePath(QStringLiteral("icon_%1.argb32").arg(s))) && ok;
    if (!ok) {
        std::fprintf(stderr, "drawartwork: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
