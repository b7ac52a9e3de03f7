#include "selection/AeroeLaws.h"

#include <algorithm>
#include <array>

namespace {

// A quartic in the temperature difference: a4 dt^4 + a3 dt^3 + ... + a0.
struct Quartic
{
    double a4, a3, a2, a1, a0;
    double at(double dt) const { return (((a4 * dt + a3) * dt + a2) * dt + a1) * dt + a0; }
};

// The five quartics c, d, e, f, g of one coefficient set: the factor is
// g t^4 + f t^3 + e t^2 + d t + c, t the room temperature.
using CoefficientSet = std::array<Quartic, 5>;

// Set A: room temperature 0 degC and above.
const CoefficientSet kSetA = {{
    {-0.000476996268844232, 0.0139066083356738, -0.151974201202393, 0.828114748001099, -1.36628019809723},
    {0.000135124995722435, -0.003439927008003, 0.0325122326612473, -0.135986596345901, 0.211506053805351},
    {-5.67669212614419e-06, -1.3651160770678e-05, 0.00146614806726575, -0.00791413150727749, 0.0164809413254261},
    {-1.32610512082465e-06, 6.06293615419418e-05, -0.000810120021924376, 0.00383870489895344, -0.00684426352381706},
    {9.73813527593848e-08, -3.68832411368203e-06, 4.58037320640869e-05, -0.000216033775359392, 0.000380190787836909},
}};

// Set B: room temperature below 0 degC.
const CoefficientSet kSetB = {{
    {-0.000472705403808504, 0.0138115659356117, -0.151123851537704, 0.824867248535156, -1.36164605617523},
    {1.11385506897931e-05, -0.000189123762538656, 0.000467744161142036, 0.0060850353911519, -0.0214104987680912},
    {3.2383459824814e-07, 7.16884142093476e-06, -0.000247672287514433, 0.00189988140482455, -0.00417249510064721},
    {3.15858755817188e-10, 5.72627982364792e-07, -1.21454404506948e-05, 8.25109964353032e-05, -0.00017168368503917},
    {7.62657090258578e-11, 4.58977655881653e-09, -1.22113291922687e-07, 8.92076002401154e-07, -1.90522143839189e-06},
}};

} // namespace

double flWetf(double dt, double tc)
{
    double x;
    if (tc < -27)
        x = 1;
    else if (tc <= 0)
        x = 1.15 + 0.0055555 * tc;
    else if (tc <= 5)
        x = 1.15 + 0.04 * tc;
    else
        x = 1.35;
    return x / 0.95 * dt / 8;
}

double flRiduz(double dt, double tc)
{
    const double t = std::min(tc, 12.0);
    const CoefficientSet &set = t >= 0 ? kSetA : kSetB;
    const double c = set[0].at(dt), d = set[1].at(dt), e = set[2].at(dt), f = set[3].at(dt), g = set[4].at(dt);
    return (((g * t + f) * t + e) * t + d) * t + c;
}

double flResaWetf(double flResa, double k, double f)
{
    return flResa * k * f;
}

double flResaRiduz(double flResa, double k, double f)
{
    return flResa * 10 * k * f;
}

double flKCond(int16 method, double dt, double tc)
{
    return method == 1 ? flWetf(dt, tc) : flRiduz(dt, tc);
}

double flResaCorr(int16 method, double flResa, double k, double f, double coScam)
{
    if (method == 1)
        return flResaWetf(flResa, k, f) * coScam;
    return flResaRiduz(flResa, k, f) / 0.86 * coScam;
}
