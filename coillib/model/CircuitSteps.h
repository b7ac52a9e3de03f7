#pragma once
// The rating's circuit steps on the current calculation (current()): they
// keep the coil's tubes, rows and circuits consistent and judge a finished
// rating against the capacity the caller asked for. They read and write the
// coil's properties and the rating state; the interface members
// clCalcComuni::verifica, Verifica2 and CheckNrRetus run them on the module
// variables.

#include "coillib/model/Circuits.h"
#include "coillib/model/RatingState.h"

#include <cstdint>

namespace brumo::circuits {

// Rows for the circuits (design modes), and the automatic circuiting's start
// (TubiPerCircuito, Batt.nts and nts1). Always 0.
int16_t verifica(engine::RatingState &state, bool BlackBox);

// Tubes in all, circuits, tubes per circuit and skipped tubes for the
// circuit mode Batt.NalimNts (NalimRiserva keeps a circuit count that was
// lowered), and the starting capacity Calcoli.resa.
void Verifica2(engine::RatingState &state);

// The rows-and-capacity check of a finished rating (ResaMassima and
// TempRiferimento, then the design mode's judgement).
CapacityCheck CheckNrRetus(engine::RatingState &state);

} // namespace brumo::circuits
