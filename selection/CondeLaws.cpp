/*
 * Computes the condenser correction factors. The heat-rejection factor is a quartic in the
 * evaporating temperature whose five coefficients are cubics in the condensing temperature, with
 * one coefficient set per compressor type. stCondeFactors gathers the temperature-difference,
 * linear, air-temperature and altitude factors for one set of conditions, and bUsable checks that
 * each factor can be divided by.
 */
#include "selection/CondeLaws.h"

#include <array>
#include <cmath>

namespace {

// One coefficient Ai = ai3 tk^3 + ai2 tk^2 + ai1 tk + ai0 of the quartic in
// the evaporating temperature.
struct Cubic
{
    double a3, a2, a1, a0;
    double at(double tk) const
    {
        return a3 * std::pow(tk, 3.0) + a2 * std::pow(tk, 2.0) + a1 * tk + a0;
    }
};
using HeatRejectionSet = std::array<Cubic, 5>;

const HeatRejectionSet kOpen = {{
    {-7.498907e-07, 0.0001466774, -0.002481316, 1.092801},
    {-8.323209e-08, 1.008776e-05, -0.0004823179, 0.002583107},
    {7.105536e-09, -9.069573e-07, 3.878789e-05, -0.0005107016},
    {5.663864e-10, -7.370045e-08, 3.157385e-06, -4.478544e-05},
    {9.410194e-12, -1.226122e-09, 5.278253e-08, -7.481165e-07},
}};

const HeatRejectionSet kHermetic = {{
    {-7.362216e-06, 0.001099575, -0.0465092, 1.822588},
    {6.91941e-07, -8.556722e-05, 0.003389264, -0.0512304},
    {2.628886e-08, -4.635511e-06, 0.0002525092, -0.004295255},
    {-6.635157e-09, 7.402222e-07, -2.628116e-05, 0.0002925112},
    {-1.54339e-10, 1.808476e-08, -6.805372e-07, 8.219468e-06},
}};

bool bDivisor(double f)
{
    return std::isfinite(f) && f > 0;
}

} // namespace

double flFattCond(double tk, double te, double compr)
{
    // Any value other than exactly 1, such as 2 or 0, picks the hermetic set.
    const HeatRejectionSet &set = compr == kComprOpen ? kOpen : kHermetic;
    double f = set[0].at(tk);
    // Adds Ai(tk) x te^i for i from 1 to 4 to A0(tk), which gives the quartic in te.
    for (int i = 1; i < 5; ++i)
        f += set[std::size_t(i)].at(tk) * std::pow(te, double(i));
    return f;
}

double flFattDt(double tk, double ta, const QString &szFre)
{
    const double d = tk - ta;
    // Only the exact name takes the cubic law; any other refrigerant uses 15/d, so tk 40 and ta 25
    // give d 15 and a factor of 1.
    if (szFre == QLatin1String("R407C"))
        return 1 / (3.06244237e-06 * std::pow(d, 3.0) - 0.000248649711 * std::pow(d, 2.0) + 0.0817882866 * d
                    - 0.17917751);
    return 15 / d;
}

double flFattLin(double tk, double ta, int iCalT)
{
    const double d = tk - ta;
    // Any nonzero iCalT chooses the steeper slope; at d 15 that gives about 1.0006, and the other
    // slope gives about 0.9998.
    if (iCalT != 0)
        return 0.0767033622 * d - 0.15;
    return 0.0667034835 * d - 0.000771909952;
}

double flFattTAria(double ta)
{
    const double c = 2.22860285e-06 * std::pow(ta, 3.0) - 0.00021014837 * std::pow(ta, 2.0) + 0.00305857253 * ta
                     + 1.02387476;
    // The cubic is computed first but replaced by exactly 1 when ta is within 1 K of 25, so 24.5
    // gives 1 while 26 keeps the cubic.
    if (std::fabs(ta - 25) < 1)
        return 1;
    return c;
}

double flFattAlt(double h)
{
    // A height of 1000 m gives 0.925.
    if (h <= 0)
        return 1;
    return 1 - 7.5e-05 * h;
}

bool StCondeFactors::bUsable() const
{
    // Each factor must be finite and positive; d = 0 makes 15/d infinite, which fails the check.
    return bDivisor(flDt) && bDivisor(flLin) && bDivisor(flTAria) && bDivisor(flAlt);
}

StCondeFactors stCondeFactors(double tk, double ta, double h, const QString &szFre, int iCalT)
{
    return {flFattDt(tk, ta, szFre), flFattLin(tk, ta, iCalT), flFattTAria(ta), flFattAlt(h)};
}
