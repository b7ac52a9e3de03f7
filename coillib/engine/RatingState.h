#pragma once
// The working state of one rating, handed from step to step. A rating starts
// from a fresh RatingState{} (the values below are those a rating starts
// with); the steps read and write it, and the rating publishes it into the
// library's module variables (Globals.h) at the step boundaries, where the
// result output and the model's routines read them.

#include "coillib/model/Circuits.h"

#include <cstdint>
#include <string>

namespace brumo {
struct ModuleState;
}

namespace brumo::engine {

// The friction law of the straight tubes until a header routine has run.
constexpr float kStartFrictionExponent = -0.24f;

struct RatingState
{
    // Driver and capacity iteration.
    std::string FaseCalcolo;            // phase label, for the run-time failure message
    int32_t CodiceErrore = 0;
    int16_t ContaPassi = 0;
    int32_t ContaSmorzamento = 0;
    int16_t CalcoloSecco = 0;           // -1: rate a cooling coil dry
    float CapAria = 0;                  // air capacity rate
    float XSatSuperficie = 0;           // saturated humidity ratio at the mean surface
    float XUscita10 = 0;                // outlet humidity ratio at the second point
    float FattoreAria = 0;              // air factor of the air-side law
    float PtrCalc = 0;                  // row pitch of the exchange surface, m
    // Automatic tubes per circuit.
    float TubiPerCircuito = 0;
    float DPTotale = 0;
    circuits::Optimisation StatoOttimizzazione = circuits::Optimisation::none;
    float RappSensibile = 0;

    // Fluid side and headers.
    float TMediaFluido = 0;             // mean fluid temperature, °C
    float EspAttrito = kStartFrictionExponent;   // Reynolds exponent of the friction law
    float SezioneTubo = 0;              // inner section of one tube, m²
    float FattoreAttrito = 0;           // friction factor
    float PerditaUnitaria = 0;          // fluid pressure drop per metre of tube, Pa/m
    uint8_t FuoriRange = 0;             // 1: a fluid temperature outside the fluid's range
    // In the flow modes the outlet temperature is unknown until a pass of
    // this rating has computed it (the input check clears it to 0): only
    // then is it tested against the fluid's range.
    bool outletComputed = false;
};

// Writes the rating's values into the module variables of the same names.
void publish(const RatingState &state, ModuleState &module);

} // namespace brumo::engine
