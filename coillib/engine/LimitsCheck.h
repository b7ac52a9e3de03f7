#pragma once
// The limits check of a coil against its fin geometry (ControlloLimiti):
// tubes per row (given or derived from the finned height), finned length,
// rows and the fin pitch of the fin material, each against the limits of the
// loaded geometry row. The first limit exceeded gives the error code and the
// limit that its message shows.

#include <cstdint>
#include <string>

namespace brumo {
class Calcoli;
}

namespace brumo::engine::limits {

struct Input
{
    std::string Geometria;              // empty: no geometry loaded, no limits
    uint8_t Flag1 = 0;                  // 1 tubes per row given, 0 derived from the height
    float Ntubi = 0;
    float Palt = 0;                     // tube pitch, m
    float Lpacco = 0;                   // finned length, m
    uint8_t NrReTus = 0;                // rows are checked only when given (0)
    float nr = 0;
    float pa = 0;                       // fin pitch, m
    std::string Matale;                 // fin material letter
    int16_t maxtubi = 0, mintubi = 0;
    int16_t maxlp = 0, minlp = 0;       // mm
    int16_t maxranghi = 0, minranghi = 0;
    float maxpassoal[4] = {}, minpassoal[4] = {};   // mm, for "A", "C", "P", "H"; 0 = no range
};

struct Output
{
    int32_t id = 0;                     // 0 or 1030 to 1040
    std::string value;                  // the limit, as the message appends it
};

Output check(const Input &in);

} // namespace brumo::engine::limits

namespace brumo::engine {

// Checks the coil of the current inputs against the loaded geometry and
// shows the message of a limit exceeded (when messages are on); 0 or the
// error code.
int32_t ControlloLimiti(Calcoli &calc);

} // namespace brumo::engine
