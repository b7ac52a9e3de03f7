#pragma once
// The picture the storage window shows beside its room humidity field: the
// relative humidity at which the main groups of goods keep best, so the
// user need not look it up.

#include <QPixmap>
#include <QSize>

namespace coldroom {

// Drawn in code with the texts translated into the language in use.
QPixmap pixHumidityGuide(const QSize &size);

} // namespace coldroom
