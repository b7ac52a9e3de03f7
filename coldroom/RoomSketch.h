#pragma once
// The picture of the room window's dimensions frame, drawn in code: the room
// as a box seen from the front, with its walls lettered as the surface
// buttons name them (A front, B right, C back, D left) and the three
// dimensions along their edges.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace coldroom {

// The captions are the window's (translated) captions of the length, width
// and height fields.
QPixmap pixRoomSketch(const QSize &size, const QString &length, const QString &width, const QString &height);

} // namespace coldroom
