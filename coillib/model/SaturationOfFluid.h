#pragma once
// The saturation searches over the valid range of the current calculation's
// fluid (SaturationSearch.h), evaluating it through Refrig.Refral.

#include <string>

namespace brumo::saturation {

// Saturation temperature (°C) of the fluid `Posrefr` at the pressure `pres`.
float invtp(const std::string &Posrefr, float pres);

// The vapour end of the glide whose mean lies at `tgas` (°C).
float calc_tgasdatmedioglide(const std::string &Posrefr, float tgas);

} // namespace brumo::saturation
