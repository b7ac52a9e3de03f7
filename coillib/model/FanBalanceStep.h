#pragma once
// The fan balance as a rating step on the current calculation (current()):
// FanCurve.h's gestvent with the coil's properties, the fan pressure and the
// step counter kept in the rating state and the flow bracket in the fan's
// Port1 and Port2. The interface member clVentilatori::gestvent runs it on
// the module variables.

#include "coillib/interface/BrumoH2OS.h"
#include "coillib/model/FanCurve.h"
#include "coillib/model/RatingState.h"

#include <cstdint>

namespace brumo::fans {

// The fan curve of a fan record's four points and of the polynomial of
// another record: the balance and calc_Curva always take the polynomial of
// the current calculation's fans.
FanCurve curveOf(const _clVentilatori &points, const _clVentilatori &polynomial);

// One step of the balance for `fan`: 0 balanced, 1 failed, 2 rate again.
uint8_t gestvent(_clVentilatori &fan, engine::RatingState &state);

} // namespace brumo::fans
