#pragma once
// The coil's fluid pressure drop with the turbulent friction law
// f = 0.046 Re^-0.2 (plus 15 % for bends), the choice of the headers by the
// rule of Batt.Seldiacoll, and the pressure drop of the headers:
//
//   0  no header, no header drop
//   1  the header the caller gave (Coll.Dcoll, Calcoli.Ncoll)
//   2  the header pipe whose bore fits 0.6 times the inner section of the
//      circuits it feeds, adding headers until one fits (at most three
//      unless the calculation is the customer's own)
//   3  the standard header of table "Sp007" for geometry keys "09", "08"
//      and "05" (not for a fan coil)
//   other values: the current Coll.Dcoll and one header
//
// The header drop adds the entry into and the exit from the tubes (the
// contraction coefficient of the section ratio), the two connections, the
// friction along the header with the flow falling branch by branch, and the
// two connection stubs of the coil. π is taken as 3.142.
//
// calc_dpr works at the design point, calc_dpr10 at the second operating
// point, whose flow it derives first. Both read the header pipes through the
// tables of HeaderTables.h (no database query once a pipe has been read).

#include "coillib/model/RatingState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brumo {
class Calcoli;
struct Parts;
}

namespace brumo::engine::headers {

// The inner diameter (mm) a header needs to give the circuits it feeds 0.6
// times their inner section.
float requiredDiameter(float Dit, float Nalim, int headers);

// The header pipe code for a required inner diameter rounded to whole mm;
// empty from 98 mm up (no pipe: one more header).
std::string pipeCodeFor(int requiredDiameter);

// The contraction coefficient of the tube-to-header section ratio r.
double contractionCoefficient(double r);

struct Input
{
    uint8_t rule = 0;               // Batt.Seldiacoll
    uint8_t Ncoll = 0;              // headers as set (rule 1)
    bool vf1 = false;               // the customer's own calculation: no limit of three headers
    std::string Ottim;              // geometry key
    uint8_t Applicazione = 0;       // 1 fan coil
    std::string Geometria;
    float nr = 0;                   // rows
    float Dcoll = 0;                // inner header diameter in use, m
    // The routine's arguments.
    float Nalim = 0, Palt = 0, Ntubi = 0, Dit = 0, Denl = 0, Viscl = 0;
    float leq = 0;                  // equivalent length of one circuit, m
    float reynolds = 0;             // in the tubes
    float velocity = 0;             // in the tubes, m/s
    float massFlow = 0;             // of the coil, kg/s
};

struct Output
{
    std::optional<float> coilDrop;              // the coil's drop, kPa (dpr or Dpr10)
    std::optional<uint8_t> Ncoll;
    std::optional<std::string> Mn;
    std::optional<float> DcollExt, Dcoll, SpColl, ProfSTD;
    std::optional<float> headerDrop;            // the result, kPa
};

// Sets EspAttrito, FattoreAttrito and PerditaUnitaria of the state.
void compute(const Input &in, RatingState &state, Output &out);

} // namespace brumo::engine::headers

namespace brumo::engine {

// The header drop (kPa) at the design point; the coil's drop goes into
// Calcoli.dpr and the chosen header into Calcoli.Ncoll and Coll. The
// arguments are Batt.Nalim, Aletta.Palt, Batt.Ntubi, Tubi.Dit, Calcoli.Denl,
// Calcoli.Ul, Calcoli.Viscl and Refrig.Portglo.
float calc_dpr(Calcoli &calc, RatingState &state, float Nalim, float Palt, float Ntubi, float Dit, float Denl,
               float Ul, float Viscl, float Portglo);

// The same with the flow in the tubes given (the capacity pass hands over
// the fluid side's results this way): calc_dpr takes the Reynolds number
// from Calcoli.rel.
struct TubeFlow
{
    float Nalim, Palt, Ntubi, Dit, Denl, Viscl;
    float velocity;     // m/s
    float reynolds;
    float massFlow;     // of the coil, kg/s
};
float headerDropAt(const Parts &parts, RatingState &state, const TubeFlow &flow);

// The same at the second operating point: its flow first (Refrig.Portglo10,
// Calcoli.portpercirc), the coil's drop into Batt.Dpr10. Ul and Portglo are
// not used.
float calc_dpr10(Calcoli &calc, RatingState &state, float Nalim, float Palt, float Ntubi, float Dit, float Denl,
                 float Ul, float Viscl, float Portglo);

} // namespace brumo::engine
