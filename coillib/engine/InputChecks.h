#pragma once
// The input checks that open every rating (CalcComuni.Controlli): in a fixed
// order they check that every switch holds one of its values, check the
// inputs of the chosen design, circuit, air and fluid modes and clear the
// inputs those modes do not use, load the fin geometry when none is loaded,
// set the fin material's letter and conductivity, and check the fluid and
// refrigerant temperatures against the air. The first check that fails
// gives the rating's error code.
//
// Besides the checks the library has always made, it refuses what no coil
// can have: counts of rows, circuits, tubes per circuit, tubes per row,
// unused tubes and fans that are not whole (or not positive; no unused tubes
// below 0), flows that are not positive, an altitude or atmospheric pressure
// outside the range of the pressure formula (psychro::pressatm), a fixed air
// density that is not air's, and a switch (a mode, rule, kind or type of the
// interface) or a coil type outside the values it has: such a value leaves a
// quantity of the rating unset or stale (a fluid flow that nothing balances).
// The switches whose every other value has a meaning of its own stay
// unchecked: TypeErrorOutput (not 1: silent), typeoutput (no output),
// Lambri (not 1: the icon), PatmoAlt (not 0: the caller's pressure), device
// (not 0: a device) and TypAll 6 to 255 (the material as loaded or given).
//
// check() forms its outputs as it goes: after a failure (or a fault of the
// geometry load) the outputs of the steps before it are there to be kept.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brumo::engine::inputs {

// The fin material of a fin-material code (Batt.TypAll 1 to 5): its letter
// and conductivity in W/(m K).
struct FinMaterial
{
    const char *letter;
    float conductivity;
};
std::optional<FinMaterial> finMaterial(uint8_t TypAll);

// The fixed air densities a caller may give (kg/m³): air from 100 °C at the
// lowest pressure the rating takes (31.7 kPa, 0.30 kg/m³) to -60 °C at the
// highest (140.8 kPa, 2.3 kg/m³), with a margin.
inline constexpr float kLeastAirDensity = 0.2f;
inline constexpr float kMostAirDensity = 3.0f;

// A text without the blanks around it.
std::string trimmed(const std::string &s);
// The fluid named "Aria Compressa" (blanks around the name allowed).
bool isCompressedAir(const std::string &fluidName);

struct Input
{
    // switches besides the modes below
    uint8_t LatoAlim = 0;       // circuit connections: 0 same side, 1 opposite
    uint8_t Seldiacoll = 0;     // header rule 0 to 3
    uint8_t TipoVent = 0;       // fan curve: 0 four points, 1 polynomial
    uint8_t Orientvent = 0;     // the fans' air: 0 leaving, 1 entering, 2 entering at standard density
    uint8_t gol = 0;            // the fluid row used 0 as it is, 1 as a liquid, 2 as a gas
    uint8_t TipoTubo = 0;       // tube type 0 to 3
    // design mode
    bool NrReTusPippo = false;
    uint8_t NrReTus = 0;
    float nr = 0, Resa10 = 0;
    // circuits
    uint8_t NalimNts = 0;
    float Nalim = 0, nts = 0, MaxDPR = 0;
    // tubes: per row when given (Flag1 not 0), and unused when given
    uint8_t Flag1 = 0;
    float Ntubi = 0;
    uint8_t TubiNoUtil = 0;
    float ntsalt = 0;
    // coil and air
    float Lpacco = 0;           // m
    float Lungeqagg = 0;        // m, added to each circuit
    float Urariaingr = 0;       // %
    uint8_t Mass = 0;
    float Portaria = 0, Massica = 0, Vf = 0;
    float NumeroFans = 0;       // air from the fan curve (Mass 3)
    float Tariaingr = 0;        // °C
    float Patm = 0;             // kPa
    uint8_t PatmoAlt = 0;       // 0: Patm follows the altitude
    float Altitudine = 0;       // m
    float Normal = 0;           // kg/m³, fixed air density; 0: computed
    float FKCorr = 0;
    std::string TipoBatt;       // "W", "E", "C"
    uint8_t TypAll = 0;
    // fluid
    uint8_t poscmbbatacqua = 0;
    float PortVolFlu = 0, Portglo = 0;
    float tingrfl = 0, tuscfl = 0;
    std::string Posrefr;
    std::string fluidName;      // Refrig.Nome
    // refrigerant coils
    float tcond = 0, sott = 0, teva = 0, surr = 0;
    float dt = 0;               // glide left by the last fluid evaluation
    uint8_t device = 0;
    // fin geometry: loaded when none is and the calculation is not the
    // customer's own; loadGeometry answers 0 when the row was found.
    bool geometryLoaded = false;
    bool vf1 = false;
    std::function<int16_t()> loadGeometry;
};

struct Output
{
    int32_t id = 0;             // 0, or the code of the failing check
    int32_t textId = 0;         // the code whose text the message shows
    std::string suffix;         // appended to the text (" Min Value is ... C°")

    // Inputs the checks set (cleared for the modes not chosen, or corrected).
    std::optional<float> TariaUsc10, Resa10, nr;
    std::optional<float> nts, MaxDPR, Nalim;
    std::optional<float> Massica, Vf, Portaria;
    std::optional<float> Portglo, PortVolFlu, tuscfl;
    std::optional<float> FKCorr;
    std::optional<FinMaterial> material;
};

void check(const Input &in, Output &out);

} // namespace brumo::engine::inputs
