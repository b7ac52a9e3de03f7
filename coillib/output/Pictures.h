#pragma once
// The pictures the library keeps with its result window, drawn by the
// library itself: the maker's logo of the sheet and the working icon.

#include <QImage>

namespace brumo::output {

// The maker's logo, in the proportions of its place on the sheet.
QImage drawMakerLogo();
// The working icon: a small finned coil.
QImage drawWorkingIcon();

} // namespace brumo::output
