// Draws the main window's background picture and the program icon at their
// shipped sizes, for the program to carry instead of drawing them at every
// start.
//
//   drawartwork <folder>
//
// writes background.png and icon_<size>.png into the folder.

#include "shell/ArtworkDrawing.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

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
    bool ok = shell::imgMainBackground(shell::kMainBackgroundSize).save(dir.filePath(QStringLiteral("background.png")));
    for (int s : shell::kaiIconSizes)
        ok = shell::imgProgramIcon(s).save(dir.filePath(QStringLiteral("icon_%1.png").arg(s))) && ok;
    if (!ok) {
        std::fprintf(stderr, "drawartwork: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
