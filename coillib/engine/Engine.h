#pragma once
// The rating engine's entry point: Calcoli::Calcolo hands its object here.

#include <cstdint>

namespace brumo {
class Calcoli;
}

namespace brumo::engine {

// Rates the coil that `calc` describes and returns the rating's result code
// (0 when it was rated; 1024 for a run-time failure, with the phase label in
// FaseCalcolo).
int16_t Calcolo(Calcoli &calc);

} // namespace brumo::engine
