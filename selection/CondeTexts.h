#pragma once
// The option texts of a condenser result. The "XJ" suffix is a factory
// variant that the printed sheet and the cart leave out of the options.

#include "catalogue/Records.h"

// The options on the printed sheet for a row whose model code is szCod: for
// a code that starts with "QVR" or holds "XJ", every "XJ" is removed with
// the separator it leaves ("AB - XJ - CD" -> "AB - CD"); others keep szSfx.
QString szCondeSheetOptions(const QString &szSfx, const QString &szCod);
// The options of a cart row of range iGamm: in range 2 the text is cut at
// "XJ" ("AB - XJ" -> "AB ", "XJ - CD" -> "CD"); others keep the trimmed szSfx.
QString szCondeCartOptions(const QString &szSfx, int16 iGamm);
