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

#include <cstdint>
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

// Stores into numeric properties. A value that is not finite or does not fit
// raises errOverflow (errInvalidCall for a NaN, the result of an invalid
// operation). Integer conversions round halves to even (std::nearbyint).
float toSingle(double v);
int16_t toInteger(double v);
int32_t toLong(double v);
uint8_t toByte(double v);

// Checked operations on doubles.
double divide(double a, double b);      // errDivByZero when b == 0
double power(double base, double e);    // errInvalidCall for a negative base and a fractional exponent; overflow checked
double squareRoot(double v);            // errInvalidCall for v < 0
double logarithm(double v);             // natural log; errInvalidCall for v <= 0
double exponential(double v);           // errOverflow when the result is not finite
double finite(double v);                // v itself, or errOverflow / errInvalidCall

// A number written as text (a tube type, the vapour-viscosity constant of a
// fluid row): blanks around it are allowed; a text that is not a finite
// number raises errTypeMismatch.
double textToNumber(const std::string &text);

// Whole numbers the way the original forms them.
double roundHalfEven(double v);         // nearest, halves to even
double floorInt(double v);              // largest whole number not above v

} // namespace brumo
