/*
 * Maps each preview kind to its built-in layout resource and returns the layout loaded from it.
 */
#include "shell/PrtKinds.h"

namespace shell {

namespace {

const char *fileOf(PrtKind kind)
{
    switch (kind) {
    case PrtKind::AeroE: return ":/sheets/PrtAeroE.txt";
    case PrtKind::Conde: return ":/sheets/PrtConde.txt";
    case PrtKind::Brine: return ":/sheets/PrtBrine.txt";
    case PrtKind::DryCo: return ":/sheets/PrtDryCo.txt";
    case PrtKind::CelCons: return ":/sheets/PrtCelCons.txt";
    case PrtKind::CelProc: return ":/sheets/PrtCelProc.txt";
    case PrtKind::Cart: return ":/sheets/PrtCart.txt";
    }
    // Reached only for a value outside the listed kinds; it gives an empty path.
    return "";
}

} // namespace

const PrtLayout &prtLayout(PrtKind kind)
{
    return loadPrtLayout(QString::fromLatin1(fileOf(kind)));
}

} // namespace shell
