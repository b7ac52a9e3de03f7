#pragma once
// The air-side pressure drop as a rating step on the current calculation
// (current()): AirSidePressureDrop.h with the coil's properties, the
// sensible-heat ratio and the row pitch in use kept in the rating state and
// the drop in Calcoli.dpv. The interface member clCalcComuni::calc_dpv runs
// it on the module variables.

#include "coillib/model/RatingState.h"

namespace brumo::airdrop {

void calc_dpv(engine::RatingState &state);

} // namespace brumo::airdrop
