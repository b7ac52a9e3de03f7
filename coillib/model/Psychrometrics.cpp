#include "coillib/model/Psychrometrics.h"

#include "coillib/model/Failure.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/Solvers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace brumo::psychro {

namespace {

constexpr double kKelvin = 273.15;
constexpr double kEpsilon = 0.62198;          // molar mass ratio water / dry air
constexpr double kAirGas = 8314.41 / 28.9645; // gas constant of dry air, J/(kg K)

// Hyland-Wexler coefficients, ice (C1..C7) and water (C8..C13).
constexpr double C1 = -5674.536, C2 = 6.3925247, C3 = -0.009677893, C4 = 6.221157E-07,
                 C5 = 2.0747826E-09, C6 = -9.484024E-13, C7 = 4.1635017;
constexpr double C8 = -5800.2207, C9 = 1.3914993, C10 = -0.04864024, C11 = 4.1764768E-05,
                 C12 = -1.4452093E-08, C13 = 6.545967;

// Double-precision forms, shared by the Single routines and by the
// saturation search, which needs a finer temperature than a Single near the
// boiling point.
double pstFormula(double t)
{
    const double T = finite(t) + kKelvin;
    double lnp;
    if (t >= 0.0)
        lnp = divide(C8, T) + C9 + C10 * T + C11 * T * T + C12 * T * T * T + C13 * logarithm(T);
    else
        lnp = divide(C1, T) + C2 + C3 * T + C4 * T * T + C5 * T * T * T + C6 * T * T * T * T + C7 * logarithm(T);
    return exponential(lnp);
}

// A rating asks for the saturation pressure of the same few temperatures
// pass after pass (the fluid inlet, the surface and fluid states once they
// settle): the thread remembers its last results, each in a slot chosen by
// the temperature's bits. A slot holds the exact result of the formula.
struct PstMemo
{
    static constexpr int kSlots = 64;
    double t[kSlots];
    double p[kSlots];
};

constexpr PstMemo emptyMemo()
{
    PstMemo m{};
    for (double &t : m.t)
        t = std::numeric_limits<double>::quiet_NaN();   // equals no temperature
    return m;
}

double pstD(double t)
{
    thread_local constinit PstMemo memo = emptyMemo();
    const uint64_t bits = std::bit_cast<uint64_t>(t);
    const size_t slot = (bits * 0x9E3779B97F4A7C15ull) >> 58;   // the top 6 bits: 0 .. 63
    if (memo.t[slot] == t)
        return memo.p[slot];
    const double p = pstFormula(t);
    memo.t[slot] = t;
    memo.p[slot] = p;
    return p;
}

double equ20D(double pv, double ptot) { return divide(kEpsilon * pv, ptot - pv); }
double equ30D(double t, double x) { return finite(t + x * (2501.0 + 1.805 * t)); }

double saturatedEnthalpy(double t, double ptot) { return equ30D(t, equ20D(pstD(t), ptot)); }

// The relative slope of the saturation pressure, d(ln p)/dT in 1/K, on the
// branch of t.
double pstSlope(double t)
{
    const double T = t + kKelvin;
    if (t >= 0.0)
        return divide(5800.2207, T * T) - 0.04864024 + 8.3529536E-05 * T - 4.335628E-08 * T * T + divide(6.545967, T);
    return divide(5674.536, T * T) - 0.009677893 + 1.2442314E-06 * T + 6.2243477E-09 * T * T
           - 3.7936095E-12 * T * T * T + divide(4.1635017, T);
}

// uspec and calc_ent of a state whose saturation pressure ps = pst(t) is
// known.
float uspecOfPst(float ur, float p, float ps)
{
    const double pv = double(ur) / 100.0 * ps;
    return toSingle(equ20D(toSingle(pv), toSingle(1000.0 * p)));
}
float entOfPst(float t, float ur, float p, float ps) { return toSingle(equ30D(t, uspecOfPst(ur, p, ps))); }

// The stop rules and bounds of the searches.
constexpr double kRugiTolerance = 0.01;     // Pa of vapour pressure
constexpr int kRugiMaxSteps = 201;
constexpr double kEntinvTolerance = 0.01;   // kJ/kg
constexpr int kEntinvMaxHalvings = 200;
constexpr int kEntinvNewtonSteps = 60;      // each halves the bracket at least when Newton cannot step
constexpr float kEntinvLow = -150.0f, kEntinvHigh = 150.0f;
constexpr double kUmidoTolerance = 0.001;   // kJ/kg
constexpr double kUmidoClosedWidth = 1e-9;  // °C: the bracket has closed on a step

} // namespace

float pst(float t) { return toSingle(pstD(t)); }

float dpst(float t) { return toSingle(double(pst(t)) * pstSlope(t)); }

float equ20(float pv, float ptot) { return toSingle(equ20D(pv, ptot)); }

float equ23(float gs, float p, float ptot)
{
    return toSingle(divide(gs, 1.0 - divide(p, ptot) * (1.0 - gs)) * 100.0);
}

float equ26(float t, float x, float ptot)
{
    return toSingle(divide(kAirGas * (double(t) + kKelvin) * (1.0 + 1.6078 * x), ptot));
}

float equ30(float t, float x) { return toSingle(equ30D(t, x)); }

float calc_daentt(float h, float x) { return toSingle(divide(double(h) - 2501.0 * x, 1.0 + 1.805 * x)); }

float calc_calcaaa1(float t) { return toSingle(2501.0 + 1.805 * t); }

float uspec(float t, float ur, float p) { return uspecOfPst(ur, p, pst(t)); }

float calc_ent(float t, float ur, float p) { return entOfPst(t, ur, p, pst(t)); }

float urx(float t, float x, float p)
{
    const float ptot = toSingle(1000.0 * p);
    const float ps = pst(t);
    const float xs = equ20(ps, ptot);
    const float gs = toSingle(divide(x, xs));
    return equ23(gs, ps, ptot);
}

float calc_trug(float t, float ur, float p)
{
    return rugi(t, uspec(t, ur, p), toSingle(1000.0 * p));
}

float rugi(float t, float x, float ptot)
{
    const double pv = divide(double(x) * ptot, double(x) + kEpsilon);
    const solve::Solution<float> dew = solve::newton(
        t, solve::StopRule<double>{kRugiTolerance, kRugiMaxSteps}, [&](float ti) { return double(pst(ti)) - pv; },
        [](float ti) { return dpst(ti); });
    // Not settled within the steps: the last iterate stands.
    return dew.value;
}

float entinv(float h, float p, float start)
{
    const double ptot = 1000.0 * double(p);
    // At and above the boiling point of water at this pressure no air is
    // saturated: its enthalpy counts as above every target (it grows
    // without bound towards that point), so the search stays below it.
    const double tooHot = -1.0;

    // Newton's method on the saturated enthalpy from the start point, kept
    // inside the bracket; it settles in a few steps where the bisection
    // below takes some twenty.
    if (!(start > kEntinvLow && start < kEntinvHigh))
        start = kEntinvStart;
    const solve::Solution<float> near = solve::safeguardedNewton(
        start, kEntinvLow, kEntinvHigh, solve::StopRule<double>{kEntinvTolerance, kEntinvNewtonSteps}, [&](float t) {
            const double ps = pstD(t);
            if (ps >= ptot)
                return solve::Slope<double>{tooHot, 0.0};
            const double residual = double(h) - entOfPst(t, 100.0f, p, toSingle(ps));
            // d/dt of t + x (2501 + 1.805 t), x = eps ps / (ptot - ps)
            const double x = kEpsilon * ps / (ptot - ps);
            const double dx = kEpsilon * ptot * ps * pstSlope(t) / ((ptot - ps) * (ptot - ps));
            return solve::Slope<double>{residual, -(1.0 + 1.805 * x + (2501.0 + 1.805 * t) * dx)};
        });
    if (near.converged)
        return near.value;

    // No enthalpy of saturated air within the bracket meets it (or Newton
    // did not settle): the bisection, which ends at the bracket's end.
    const solve::Solution<float> sat = solve::bisect(
        kEntinvLow, kEntinvHigh, solve::StopRule<double>{kEntinvTolerance, kEntinvMaxHalvings}, [&](float t) {
            return pstD(t) >= ptot ? tooHot : double(h) - calc_ent(t, 100.0f, p);
        });
    // Not met within the halvings: the last midpoint stands.
    return sat.value;
}

float umido(float ts, float tr, float h, float ptot)
{
    // The answer must lie between the saturated enthalpies of the bounds;
    // otherwise the tolerance could never be met.
    const double hLow = saturatedEnthalpy(tr, ptot), hHigh = saturatedEnthalpy(ts, ptot);
    if (!(double(h) >= hLow - 0.001 && double(h) <= hHigh + 0.001))
        raise(errInvalidCall, "No saturated air between " + text::plainDigits(tr) + " and " + text::plainDigits(ts)
                                  + " °C has the enthalpy " + text::plainDigits(h) + " kJ/kg");

    // The saturated enthalpy steps at 0 °C, where the ice formula gives way
    // to the water one; an enthalpy inside that step is met at 0 °C once the
    // interval has closed on it.
    const solve::Solution<double> sat = solve::bisect(
        double(tr), double(ts), solve::StopRule<double>{kUmidoTolerance, kUmidoMaxHalvings - 1, kUmidoClosedWidth},
        [&](double t) { return double(h) - saturatedEnthalpy(t, ptot); });
    // Out of halvings (the last one forms this midpoint, not evaluated): the
    // middle of what is left.
    return toSingle(sat.converged ? sat.value : solve::midpoint(sat.low, sat.high));
}

float tbu(float t, float ur, float p)
{
    const float ptot = toSingle(1000.0 * p);
    const float x = uspec(t, ur, p);
    const float h = equ30(t, x);
    const float tr = rugi(t, x, ptot);
    return umido(t, tr, h, ptot);
}

float denariaum(float t, float ur, float p, float normal)
{
    if (normal != 0.0f)
        return normal;
    const float v = equ26(t, uspec(t, ur, p), toSingle(1000.0 * p));
    return toSingle(divide(1.0, v));
}

float denariaumus(float t, float x, float p, float normal)
{
    if (normal != 0.0f)
        return normal;
    const float v = equ26(t, x, toSingle(1000.0 * p));
    return toSingle(divide(1.0, v));
}

float cparial(float x, float normal)
{
    if (normal != 0.0f)
        return 1025.15f;
    return toSingle(1006.0 + 1845.0 * x);
}

float pressatm(float z)
{
    const double m = z;
    return toSingle(101.325 - (m * m * -4.450828e-9 + m * 0.0001164149) * 101.325);
}

double altitude(float p)
{
    const double q = p;
    return floorInt(1.773E-05 * q * q * q * q - 0.0089438 * q * q * q + 1.9014 * q * q - 268.39 * q + 15109.0);
}

float calc_viscdinaria(float t) { return toSingle(1.712952E-05 + 4.861422E-08 * t); }
float calc_condarial(float t) { return toSingle(0.02418005 + 7.744056E-05 * t); }

} // namespace brumo::psychro
