#pragma once
// Where window tests leave their pictures for a person to look at: the
// folder build/screenshots of the build tree (one subfolder per area).

#include <QString>

// The path of a picture file in build/screenshots/<area>/, the folder made.
QString szShotFile(const QString &area, const QString &fileName);
