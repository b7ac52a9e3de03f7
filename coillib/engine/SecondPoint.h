#pragma once
// The second operating point: in the design modes where the caller gives a
// duty instead of the rows (a capacity Batt.Resa10 or an outlet air
// temperature Batt.TariaUsc10), the complete air and fluid state at that
// duty once the rating has fixed the coil: the missing one of capacity and
// outlet temperature, the outlet humidity, the sensible capacity, the fluid
// and header pressure drops, and the fluid's volume flow or outlet
// temperature.
//
// The coil cools when the fluid enters colder than the air; a cooling coil
// rated dry works with temperatures, a wet one along the condition line
// h = a + b x through the inlet state and the saturated state at the mean
// surface temperature (h = t + x (2501 + 1.805 t), kJ/kg).

#include "coillib/model/RatingState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brumo {
class Calcoli;
}

namespace brumo::engine::secondpoint {

// Which of the two steps run: the capacity given (A) and the outlet
// temperature given (B). calc_resa10 chooses by Batt.NrReTus, calc_resa10B
// by which duty is non-zero (B tested after A has run).
enum class Choice { byDesignMode, byDuty };

struct Input
{
    Choice choice = Choice::byDesignMode;
    uint8_t NrReTus = 0;
    std::string fluidName;                  // Refrig.Nome
    float Resa10 = 0, TariaUsc10 = 0;       // kW, °C
    float entusc10 = 0;                     // kJ/kg, as the last second point left it
    float Tariaingr = 0, entingr = 0, xingr = 0, xusc = 0;
    float Massica = 0, cparia = 0, Patm = 0;
    float tmediasup = 0, entmediasup = 0;
    float CapAria = 0;                      // W/K
    float XSatSuperficie = 0;               // saturated humidity ratio at the mean surface
    int16_t CalcoloSecco = 0;
    float tingrfl = 0;
};

struct Output
{
    bool skipped = false;                   // nothing to do: every result keeps its value
    std::optional<float> Resa10, TariaUsc10, entusc10, XUscita10, xusc, urariausc10, qqsens10;
    std::optional<float> XSatSuperficie;
};

// Steps A to C: the duty and the outlet air state.
void airState(const Input &in, Output &out);

// Step E: the fluid flow (outlet temperature given, l/h) or the fluid outlet
// temperature (flow given) that carries the second point's capacity.
struct FluidInput
{
    uint8_t mode = 0;                       // Calcoli.poscmbbatacqua
    float Resa10 = 0, Tariaingr = 0, tingrfl = 0, tuscfl = 0;
    float Denl = 0, cpl = 0;
    float volglo = 0;                       // l/s (mode 1)
    float Portglo = 0;                      // kg/s (mode 2)
};
struct FluidOutput
{
    std::optional<float> volx, tuscflx;
};
void fluidState(const FluidInput &in, FluidOutput &out);

// On the current calculation (calc_resa10 and calc_resa10B): the steps above
// and the fluid and header pressure drops at the second point.
void rate(Calcoli &calc, RatingState &rating, Choice choice);

} // namespace brumo::engine::secondpoint
