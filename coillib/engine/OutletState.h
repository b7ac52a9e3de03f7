#pragma once
// What follows a converged capacity iteration: the two tests that send a
// cooling coil back to be rated dry, the outlet air state with the sensible
// capacity, and the rules of the automatic tubes per circuit, which walk the
// tubes per circuit towards the largest allowed fluid pressure drop.

#include "coillib/model/RatingState.h"

#include <optional>
#include <string>

namespace brumo {
class Calcoli;
}

namespace brumo::engine::outlet {

// A cooling fluid that stays above the dew point of the inlet air: the wet
// result is dropped and the coil is rated dry.
bool dryBeforeOutlet(int16_t CalcoloSecco, float tr, float tingrfl, float Tariaingr);
// A wet result whose total capacity is below its sensible one.
bool dryAfterOutlet(float tingrfl, float Tariaingr, float resa, float qqsens);

struct Input
{
    int16_t CalcoloSecco = 0;
    float Tariaingr = 0, tingrfl = 0, Patm = 0;
    float resa = 0;             // kW
    float CapAria = 0;          // W/K (dry)
    double E = 0;               // exp factor of the last pass
    float xingr = 0, entingr = 0, entusc = 0, entmediasup = 0, tmediasup = 0;
    float Massica = 0, cparia = 0;
};

struct Output
{
    std::optional<float> tariausc, tmediasup, xusc, qqsens, urariausc;
    std::optional<float> XSatSuperficie;
};

// The outlet air state: dry, the temperature the capacity gives and the
// inlet humidity; wet, the point of the condition line through the inlet
// and the saturated surface state at the outlet enthalpy, moved onto the
// saturation curve when it lies beyond it.
void compute(const Input &in, Output &out);

// The automatic tubes per circuit: the first rule that holds gives the new
// tubes per circuit and state; none when the circuits stay.
struct CircuitChange
{
    float nts1;
    circuits::Optimisation state;
};
std::optional<CircuitChange> circuitRule(circuits::Optimisation state, float DPTotale, float MaxDPR, float nts1,
                                         float Ntubitot, float TubiPerCircuito);

// On the current calculation: the outlet state into its properties.
void outletState(Calcoli &calc, RatingState &rating, double E);

// On the current calculation: the fluid drop the circuit rules compare
// (with the second point's when one is asked for), then the rule; true when
// the circuits changed and the coil must be rated again.
bool automaticCircuits(Calcoli &calc, RatingState &rating);

} // namespace brumo::engine::outlet
