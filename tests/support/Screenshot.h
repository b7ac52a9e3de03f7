#pragma once
// Screenshots of the windows, written by the tests into the folder
// "screenshots" of the build tree, where they can be looked at after a run.

#include <QString>

class QWidget;

// The path of a screenshot of that name (".png" added); the folder is made.
QString szShotPath(const QString &name);
// Renders the widget and writes it as name.png; false when nothing could
// be rendered or written.
bool bSaveShot(QWidget *w, const QString &name);
