#pragma once
// Tube and circuit bookkeeping of the coil: tubes per row from the finned
// height, rows enough for the circuits, and the tubes per circuit made even
// (feed and return on the same side) or odd (opposite sides).
//
// The rating's circuit steps that keep the coil record consistent
// (`verifica`, `Verifica2`) and judge a finished rating against the required
// capacity (`CheckNrRetus`) are built on these (CircuitSteps.h).

#include <cstdint>
#include <limits>
#include <string>

namespace brumo::circuits {

// The row counters are Integers: a search for a row count that reaches
// this bound without an answer overflows (errOverflow).
inline constexpr int16_t kRowCounterLimit = std::numeric_limits<int16_t>::max();

// The answer of `CheckNrRetus` on a finished rating.
enum CapacityCheck : uint8_t {
    capacityAccepted = 0,   // the coil gives what is asked, or nothing is asked
    rateAgain = 1,          // circuits or rows changed: rate the coil again
    tooManyRows = 2,        // one row more would pass the fin's largest row count
    aboveAirCapacity = 3,   // more is asked than the air stream can give
};

// Where the walk of the automatic tubes per circuit and of the capacity check
// stands. The module variable holds it as its text ("", "ok", "ok1", "ok15",
// "ok16").
enum class Optimisation : uint8_t {
    none,           // ""
    skippedTubes,   // "ok": once more with skipped tubes allowed
    fewerTubes,     // "ok1": two tubes per circuit fewer for a drop too high
    oneTubeMore,    // "ok15": one tube per circuit more for a drop too low
    oneTubeFewer,   // "ok16": one tube fewer again; the walk ends
};
std::string optimisationText(Optimisation state);
// The state of a text; any text not in the list above reads as none.
Optimisation optimisationFrom(const std::string &text);

// Tubes per row: the finned height over the tube pitch (same unit), to the
// nearest whole number, halves to even.
int16_t calc_nrTubi(float alt1Pacco, float palt);

// Rows: the smallest r >= 1 for which the whole part of ntubi*r / nalim is
// at least 2 (posalim 0, feeds on the same side) or 1 (posalim 1, opposite
// sides); 1 for any other posalim. ntubi*r is an Integer and overflows past
// 32767, as does the row counter when no row count can ever do (ntubi 0).
int16_t calc_nrRanghi(int16_t ntubi, int16_t nalim, uint8_t posalim);

// Tubes per circuit of ntot tubes in nalim circuits: d = the whole part of
// ntot / nalim, made even for feed side 0 and odd for any other, never
// above d.
int32_t calc_ntscircuito(int16_t ntot, int32_t nalim, uint8_t latoAlim);

// Row counts that the maker never builds: 7, 9 and 11 rows are raised by one.
bool isSkippedRowCount(float nr);

// Tubes per circuit of the automatic circuiting for 8, 10 and 12 rows
// (4, 5, 6); 0 for any other row count.
float tubesPerCircuitForRows(float nr);

} // namespace brumo::circuits
