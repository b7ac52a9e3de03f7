#pragma once
// Screenshots of the windows, written by the tests into the folder
// "screenshots" of the build tree, where they can be looked at after a run.

#include <QString>

class QWidget;

// The path of a picture file in build/screenshots/<area>/, the folder made.
QString szShotFile(const QString &area, const QString &fileName);
// The path of a screenshot of that name (".png" added) in build/screenshots.
QString szShotPath(const QString &name);
// Renders the widget and writes it as name.png; false when nothing could
// be rendered or written.
bool bSaveShot(QWidget *w, const QString &name);
