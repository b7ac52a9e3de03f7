#pragma once
// The drawing of the main window's background picture and of the program
// icon. The build draws both once at their shipped sizes into pictures that
// the program carries (scripts/drawartwork.cpp); the program draws only a
// background of another size, when the window is resized.

#include <QColor>
#include <QImage>
#include <QSize>

#include <array>

namespace shell {

// The window's background colour: red 96, green 125, blue 204.
QColor clrMainBack();

// The background picture of the main window, drawn for the given size in
// pixels: a finned coil with its tubes and fans over the window's colour.
QImage imgMainBackground(const QSize &size);

// The program icon at one size: a snowflake over a finned-coil block.
QImage imgProgramIcon(int size);

// The sizes the program icon comes in.
inline constexpr std::array<int, 7> kaiIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The size of the main window's client area as designed, in pixels, at
// which the build draws the background picture.
inline constexpr QSize kMainBackgroundSize(792, 504);

} // namespace shell
