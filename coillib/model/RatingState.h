#pragma once
// The working state of one rating, handed from step to step: the engine's
// own steps and the model routines a rating calls (the circuit checks, the
// air-side drop, the fan balance) read and write it instead of the module
// variables. A rating starts from startOfRating() and publishes the state
// into the library's module variables (Globals.h), where the result output
// and the caller read them, once at its end, whether it ended with a result,
// a code or a fault.
//
// The interface members behind those routines (clCalcComuni::CheckNrRetus
// and the like) are called outside a rating too: they run the same routine
// on a state read from the module variables and publish it again.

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

    // Carried from one rating to the next: a rating starts with the values
    // the last one left (startOfRating).
    float NalimRiserva = 0;             // circuits before the last lowering of the circuit count
    float ResaMassima = 0;              // largest capacity the air stream can give, kW
    float TempRiferimento = 0;          // the fluid temperature ResaMassima was formed with, °C
    float PressioneVent = 0;            // fan pressure kept between the fan balance's steps, Pa
    int32_t ContaVent = 0;              // fan balance steps
    std::string DisposizioneTubi;       // "Staggered" or "On line"
};

// The state a rating starts from: the values above a rating starts with,
// and the carried ones as the module variables hold them.
RatingState startOfRating(const ModuleState &module);

// The whole state as the module variables hold it (a routine called
// outside a rating works on it).
RatingState stateOf(const ModuleState &module);

// Writes the state into the module variables of the same names.
void publish(const RatingState &state, ModuleState &module);

} // namespace brumo::engine
