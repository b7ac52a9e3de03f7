#pragma once
// The main window's background picture and the program icon, as the
// program shows them: the pictures the build drew, or, for a background of
// another size, a picture drawn now.

#include "shell/ArtworkDrawing.h"

#include <QIcon>

namespace shell {

// The background picture of the main window for the given size in pixels.
QImage imgMainBack(const QSize &size);

// The program icon in its several sizes, made once.
QIcon icoProgram();

} // namespace shell
