#pragma once
// The program's seven print-preview sheets and the layout each reads
// (shell/sheets/*.txt, built into the program; the format is the print
// layer's, platform/print/PrtLayout.md).

#include "platform/print/PrtLayout.h"

namespace shell {

// The seven preview windows.
enum class PrtKind { AeroE, Conde, Brine, DryCo, CelCons, CelProc, Cart };
inline constexpr PrtKind kaPrtKinds[] = {PrtKind::AeroE, PrtKind::Conde,   PrtKind::Brine, PrtKind::DryCo,
                                         PrtKind::CelCons, PrtKind::CelProc, PrtKind::Cart};

// The layout of a preview window, read once.
const PrtLayout &prtLayout(PrtKind kind);

} // namespace shell
