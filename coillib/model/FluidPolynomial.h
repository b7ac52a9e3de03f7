#pragma once
// The property polynomials of the fluid table: every property of a fluid row
// is c0 + c1 T + ... + c6 T^6 with T in degrees Celsius, no offset and no
// scaling. The terms are added from the highest power down, in double; the
// whole powers are formed by products, which give the same stored (float)
// values as the general power function at a thirtieth of its cost (the
// fluid is evaluated on every pass of the capacity iteration).

#include "coillib/model/Failure.h"

#include <array>

namespace brumo::fluid {

// Coefficients c0 .. c6 (index = power of T).
using Coefficients = std::array<double, 7>;
using SingleCoefficients = std::array<float, 7>;

// t^1 .. t^6 by successive products: whole powers, as exact as the general
// power function to a few units in the last place of a double, far below
// what the float results can show, and many times faster. Inline, as the
// fluid is evaluated on every pass.
inline std::array<double, 7> powers(double t)
{
    std::array<double, 7> p{1.0};
    for (int k = 1; k <= 6; ++k)
        p[k] = p[k - 1] * t;
    return p;
}

inline double polynomial(double t, const Coefficients &c)
{
    const auto p = powers(finite(t));
    double sum = 0.0;
    for (int k = 6; k >= 1; --k)   // from the highest power down
        sum += c[k] * p[k];
    return finite(sum + c[0]);
}

// The single-precision form used for the liquid viscosity: variable and
// coefficients are floats, the sum is formed in double and rounded to float.
inline float polynomialSingle(float t, const SingleCoefficients &c)
{
    const auto p = powers(finite(t));
    double sum = 0.0;
    for (int k = 6; k >= 1; --k)
        sum += static_cast<double>(c[k]) * p[k];
    return toSingle(sum + c[0]);
}

// Coefficients given highest power first, as the public evaluators take them.
inline double polynomialHighFirst(double x, double c6, double c5, double c4, double c3, double c2, double c1, double c0)
{
    return polynomial(x, {c0, c1, c2, c3, c4, c5, c6});
}

} // namespace brumo::fluid
