#pragma once
// The capacity iteration of one rating attempt: from a small starting
// capacity, each pass evaluates the air state and flows, the air-side
// coefficient, the mean surface state, the fin efficiency, the fluid side and
// the header drop, the overall coefficient and the exchanger effectiveness,
// and forms a new capacity; the passes repeat until two capacities differ by
// no more than 0.0001 kW. Where the passes shrink steadily, the next pass is
// started from the capacity they tend to; where they have not settled after
// kPassesBeforeBisection passes, they are bisected.
//
// The coil is rated dry (temperature differences, sensible heat only) or wet
// (enthalpy differences with the saturation slope of moist air). Units:
// temperatures °C, enthalpies kJ/kg dry air, humidity ratios kg/kg, air mass
// flow kg/s, capacity kW, specific heats J/(kg K), pressure kPa, lengths m.
//
// The pieces with fixed values (the air factor, the rows factor, the
// effectiveness, the text of the relative change) are pure functions; the
// iteration itself reads the coil's inputs once per attempt, keeps the
// values of the current pass in a PassValues, and writes them into the
// properties when it ends, also when a fault ends it.

#include "coillib/model/RatingState.h"

#include <cstdint>
#include <limits>
#include <string>

namespace brumo {
class Calcoli;
}

namespace brumo::engine::capacity {

// The passes run while the capacity changes by more than this (kW).
constexpr float kConvergence = 0.0001f;
// After this many passes without convergence a pass is damped.
constexpr int32_t kPassesBeforeDamping = 150;
// Where two plain passes shrink their change by a steady ratio no larger
// than this, and the last changed the capacity by less than 1 - this of
// itself, the next pass starts from the capacity they tend to (Aitken): the
// passes still end only on a change of kConvergence, at the same fixed
// point, in about half as many passes.
constexpr double kMaxAitkenRatio = 0.9;
// Passes that have not converged in this many (far more than any coil that
// converges takes: at most a few hundred) are bisected from then on, once
// one of them went up and one down: they cycle about a point where the
// fin-efficiency fits jump, or they change by less than a Single can tell
// at the capacity; the iteration ends once the bracket is no wider than
// kConvergence (or than the Single spacing there).
constexpr int16_t kPassesBeforeBisection = 1000;
// The pass counter is an Integer: a pass beyond this many overflows it.
constexpr int16_t kPassLimit = std::numeric_limits<int16_t>::max();

// Dry test: the fluid heats the air, or a cooling coil is rated dry.
bool isDry(float tingrfl, float Tariaingr, int16_t CalcoloSecco);

// The air factor of the air-side law (Aletta.Config, Batt.nr, d29).
float airFactor(float Config, float nr, int16_t d29);

// The wet-coil correction of the overall coefficient of an air handling unit.
float rowsFactor(float nr, const std::string &Geometria);

// Effectiveness of the exchanger by the flow arrangement Batt.ec (0 counter,
// 1 parallel, 2 cross); one row is always rated in cross flow.
double effectiveness(double ntu, double cmin, double cmax, uint8_t ec, float nr);

// The relative change of a pass in per cent, truncated to one decimal, and
// its text followed by "%" ("4.7%"), with the regional decimal separator.
float changePercent(float resa, float estimate);
std::string percentText(float change);
std::string changeText(float resa, float estimate);

// The end of a pass: its change `stp` from the capacity it started from,
// its relative change in per cent, and the capacity the next pass starts
// from. After kPassesBeforeDamping passes without convergence a pass is
// damped: the next one starts from the mean of the two capacities, and this
// pass never ends the iteration (stp 1).
struct PassEnd
{
    float resa;         // the capacity of the pass (the mean when damped)
    float next;         // the capacity the next pass starts from
    float stp;
    float change;       // per cent, the number of the progress text
    bool damped;        // the next pass starts from the mean
};
PassEnd endOfPass(float resa, float estimate, int32_t &ContaSmorzamento);

// Runs the capacity iteration of one attempt on the current inputs and
// geometry of `calc`: `calc.resa` holds the converged capacity afterwards,
// and every property the passes compute holds the value of the last pass.
// A fluid temperature out of range stops it with state.FuoriRange = 1.
//
// What the outlet state needs of the last pass.
struct LastPass
{
    double E = 0;           // exp factor of the air stream over the outer surface
    bool outOfRange = false;
};
LastPass iterate(Calcoli &calc, RatingState &state);

} // namespace brumo::engine::capacity
