#pragma once
// The library's one failure type and the checked arithmetic that raises it.
//
// The library computes in the manner of its original: properties are Single
// (float), intermediate expressions double, and every arithmetic fault that
// the original raised as a run-time error (division by zero, overflow of a
// Single, Integer, Long or Byte, an invalid argument, a Null or missing
// database value) raises CalcError here. The rating turns any CalcError into
// its run-time error code; nothing is ever passed off as a result with a NaN
// or an infinity in it.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace brumo {

// Run-time error numbers, as the error message shows them.
enum ErrNumber : int {
    errInvalidCall = 5,     // invalid procedure call or argument
    errOverflow = 6,
    errDivByZero = 11,
    errTypeMismatch = 13,
    errPathFileAccess = 75,  // a file could not be written
    errObjectNotSet = 91,
    errInvalidNull = 94,
    errNoCurrentRow = 3021,
    errItemNotFound = 3265,
    errDatabase = 3704,      // the connection or a query failed
};

class CalcError : public std::runtime_error
{
public:
    CalcError(int number, const std::string &description)
        : std::runtime_error(description), m_number(number) {}
    int number() const noexcept { return m_number; }

private:
    int m_number;
};

[[noreturn]] void raise(int number);                             // with the standard text
[[noreturn]] void raise(int number, const std::string &description);
std::string errorText(int number);                               // standard text of a number

// A number written as text (a tube type, the vapour-viscosity constant of a
// fluid row): blanks around it are allowed; a text that is not a finite
// number raises errTypeMismatch.
double textToNumber(const std::string &text);

// The checked arithmetic runs thousands of times in a rating: it is defined
// here, inline, and only the raising of an error is out of line.
namespace detail {
[[noreturn]] void raiseBadValue(double v);   // errInvalidCall for a NaN, else errOverflow
}

// v itself, or errOverflow / errInvalidCall.
inline double finite(double v)
{
    if (!std::isfinite(v)) [[unlikely]]
        detail::raiseBadValue(v);
    return v;
}

// Whole numbers the way the original forms them.
inline double roundHalfEven(double v) { return std::nearbyint(finite(v)); }   // nearest, halves to even
inline double floorInt(double v) { return std::floor(finite(v)); }            // largest whole number not above v

// Stores into numeric properties. A value that is not finite or does not fit
// raises errOverflow (errInvalidCall for a NaN, the result of an invalid
// operation). Integer conversions round halves to even (std::nearbyint).
inline float toSingle(double v)
{
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) [[unlikely]]   // also a NaN
        detail::raiseBadValue(v);
    return static_cast<float>(v);
}

namespace detail {
template <typename T>
T toWhole(double v)
{
    const double r = roundHalfEven(v);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        [[unlikely]] raise(errOverflow);
    return static_cast<T>(r);
}
} // namespace detail

inline int16_t toInteger(double v) { return detail::toWhole<int16_t>(v); }
inline int32_t toLong(double v) { return detail::toWhole<int32_t>(v); }
inline uint8_t toByte(double v) { return detail::toWhole<uint8_t>(v); }

// Checked operations on doubles.

// errDivByZero when b == 0.
inline double divide(double a, double b)
{
    if (b == 0.0) [[unlikely]]
        raise(errDivByZero);
    return finite(finite(a) / b);
}

// errInvalidCall for a negative base and a fractional exponent,
// errDivByZero for zero to a negative power; overflow checked.
inline double power(double base, double e)
{
    finite(base);
    finite(e);
    if (base < 0.0 && e != std::trunc(e)) [[unlikely]]
        raise(errInvalidCall);
    if (base == 0.0 && e < 0.0) [[unlikely]]
        raise(errDivByZero);
    return finite(std::pow(base, e));
}

// errInvalidCall for v < 0.
inline double squareRoot(double v)
{
    if (finite(v) < 0.0) [[unlikely]]
        raise(errInvalidCall);
    return std::sqrt(v);
}

// Natural log; errInvalidCall for v <= 0.
inline double logarithm(double v)
{
    if (finite(v) <= 0.0) [[unlikely]]
        raise(errInvalidCall);
    return std::log(v);
}

// errOverflow when the result is not finite.
inline double exponential(double v) { return finite(std::exp(finite(v))); }

} // namespace brumo
