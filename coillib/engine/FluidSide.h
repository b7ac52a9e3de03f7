#pragma once
// The fluid side of a coil with water, brine or glycol in its tubes.
//
// At the design point (calc_latofluido, once per pass of the capacity
// iteration) the fluid is evaluated at its mean temperature, its state is
// completed (the mass flow when the outlet temperature is given, the outlet
// temperature when a flow is given), and the flow per circuit, the velocity,
// the Reynolds, Prandtl and Nusselt numbers, the inside coefficient
//   hil = condl / Dit x 0.025 Re^0.8 Pr^0.33
// and the straight-tube pressure drop of one circuit
//   dp = 2 f rho u^2 / Dit x leq,   f = 0.1 Re^EspAttrito
// follow. A fluid temperature outside the fluid's valid range is flagged in
// RatingState::FuoriRange; the rating ends with 1028 on it.
//
// At the second operating point (calc_latofluido10) the mass flow that
// carries the second point's capacity with the design point's fluid
// temperatures gives the straight-tube pressure drop at that flow.
//
// π is taken as 3.142 in every section. Every intermediate value is held as
// a Single, as the properties that carry it; the outputs are formed as they
// are computed, so after a fault those formed before it are there to keep.

#include "coillib/model/RatingState.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace brumo {
class Calcoli;
struct Parts;
}

namespace brumo::engine::fluidside {

constexpr double kPi = 3.142;

// The fluid's liquid properties at a temperature (°C): density kg/m³,
// specific heat J/(kg K), kinematic viscosity m²/s, conductivity W/(m K).
struct Properties
{
    float Denl = 0, cpl = 0, Viscl = 0, condl = 0;
};
using PropertiesAt = std::function<Properties(float temperature)>;

// Fluid input modes (Calcoli.poscmbbatacqua).
enum FluidMode : uint8_t { outletGiven = 0, volumeFlowGiven = 1, massFlowGiven = 2 };

struct Input
{
    float Dit = 0;                  // inner tube diameter, m
    float tingrfl = 0, tuscfl = 0;  // fluid inlet and outlet, °C
    float tempmin = 0, tempmax = 0; // the fluid's valid range, °C
    uint8_t mode = 0;               // FluidMode; other values change neither flow nor outlet
    float resa = 0;                 // capacity estimate of the pass, kW
    float Tariaingr = 0;            // air inlet, °C
    float Nalim = 0;                // circuits
    float PortVolFlu = 0;           // volume flow, l/h (mode 1)
    float Portglo = 0;              // mass flow, kg/s (given in mode 2)
    float leq = 0;                  // equivalent length of one circuit, m
    PropertiesAt propertiesAt;
};

struct Output
{
    std::optional<Properties> properties;
    std::optional<float> volglo;    // l/s
    std::optional<float> Portglo;   // kg/s
    std::optional<float> tuscfl;    // °C
    std::optional<float> massFlow;  // kg/s, the coil's flow the results are formed with
    std::optional<float> portpercirc, Ul, prl, rel, nul, hil;
    std::optional<float> dpr;       // straight-tube drop of one circuit, kPa
};

// The design point. Writes TMediaFluido, SezioneTubo, FattoreAttrito,
// PerditaUnitaria, FuoriRange and outletComputed of the state; reads
// EspAttrito.
void designPoint(const Input &in, RatingState &state, Output &out);

// The flow of the second operating point: the mass flow that carries Resa10
// with the design point's fluid temperatures, and its share per circuit.
struct SecondPointInput
{
    float Dit = 0, tingrfl = 0, tuscfl = 0;
    float Resa10 = 0;               // kW
    float Nalim = 0;
    PropertiesAt propertiesAt;
};

struct SecondPointFlow
{
    std::optional<Properties> properties;
    std::optional<float> Portglo10;     // kg/s
    std::optional<float> portpercirc;   // kg/s
};

// Writes SezioneTubo and TMediaFluido of the state.
void secondPointFlow(const SecondPointInput &in, RatingState &state, SecondPointFlow &out);

// The Prandtl number and the straight-tube drop of one circuit (kPa) at the
// second point's flow (complete), with the properties it was formed with;
// writes FattoreAttrito and PerditaUnitaria of the state.
struct SecondPointDrop
{
    std::optional<float> prl;
    std::optional<float> dpr;
};
void secondPointDrop(float Dit, float leq, const SecondPointFlow &flow, RatingState &state, SecondPointDrop &out);

// The routines on the current calculation: they read its properties,
// evaluate the fluid through Refrig.Refral and write their results back.
//
// designPointOn evaluates the design point with the capacity `resa` (kW)
// of a pass, writes its results into the properties and returns them (the
// straight-tube drop is the caller's); the out-of-range flag is left in
// state.FuoriRange. calc_latofluido does the same with Calcoli.resa and
// returns the design point's straight-tube drop (kPa).
Output designPointOn(Calcoli &calc, RatingState &state, float resa);
// The same with the calculation's parts looked up once by the caller.
Output designPointOn(const Parts &parts, RatingState &state, float resa);

// The fluid's last evaluation within one capacity iteration. With the
// outlet given, every pass evaluates the fluid at the same mean
// temperature: the properties already hold what Refrig.Refral would write
// again, so it runs only when the temperature changes.
struct LastEvaluation
{
    std::optional<float> temperature;
    Properties properties;
};
Output designPointOn(const Parts &parts, RatingState &state, float resa, LastEvaluation &last);
float calc_latofluido(Calcoli &calc, RatingState &state);
// calc_latofluido10 returns the second point's straight-tube drop (kPa).
float calc_latofluido10(Calcoli &calc, RatingState &state);
// The second point's flow, written into Refrig.Portglo10 and
// Calcoli.portpercirc (calc_latofluido10 and the header drop of the second
// point start with it).
SecondPointFlow flowAtSecondPoint(Calcoli &calc, RatingState &state);

} // namespace brumo::engine::fluidside
