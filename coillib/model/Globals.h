#pragma once
// The library's module variables: one set per thread that uses the library
// (the objects are used only on the thread that created them; nothing is
// locked). Reach them with globals().Name; the names are the library's own.
//
// A routine that keeps private working values between its own steps keeps
// them in its own file (a thread_local there), not here.

#include "platform/component/Unknown.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brumo {

class Calcoli;
class Connection;

// The notification-area icon shown while a rating runs.
struct TrayIconRecord
{
    uint32_t id = 0;
    bool added = false;
    std::string tip;
};

struct ModuleState
{
    component::RefPtr<Calcoli> CalcoliCorrente;   // the current calculation object
    std::shared_ptr<Connection> Connessione;      // the one open database connection
    std::string StringaConnessione;               // how Connessione was opened (no credentials)
    TrayIconRecord IconaTray;
    std::string RefrCaricato;                     // key of the fluid row held by Refrig
    std::string FaseCalcolo;                      // phase label of the rating
    int32_t CodiceErrore = 0;
    uint8_t FuoriRange = 0;
    int16_t ContaPassi = 0;
    int32_t ContaSmorzamento = 0;
    int32_t ContaVent = 0;
    float TubiPerCircuito = 0;
    float DPTotale = 0;
    std::string StatoOttimizzazione;              // "", "ok", "ok1", "ok15", "ok16"
    float RappSensibile = 0;
    float FattoreAria = 0;
    float PtrCalc = 0;
    std::string DisposizioneTubi;                 // "Staggered" or "On line"
    float NalimRiserva = 0;
    float ResaMassima = 0;
    float TempRiferimento = 0;
    float PressioneVent = 0;
    // Working values the rating's steps hand to each other.
    float TMediaFluido = 0;
    float EspAttrito = 0;
    float SezioneTubo = 0;
    float FattoreAttrito = 0;
    float PerditaUnitaria = 0;
    float CapAria = 0;
    int16_t CalcoloSecco = 0;
    float XSatSuperficie = 0;
    float XUscita10 = 0;
};

ModuleState &globals();
// False once this thread's module variables have been destroyed (at thread
// or process exit); an object released after that touches none of them.
bool globalsAlive();

// The current Calcoli object (CalcoliCorrente); raises CalcError
// errObjectNotSet when this thread has created none.
Calcoli &current();

// Removes the notification icon of a record; the result output installs it.
// The destruction step of Calcoli calls it (a no-op until installed).
// Installing one returns the one it replaces.
using TrayIconRemover = void (*)(TrayIconRecord &);
TrayIconRemover setTrayIconRemover(TrayIconRemover remover);
void removeTrayIcon(TrayIconRecord &record);

} // namespace brumo
