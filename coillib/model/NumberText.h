#pragma once
// Numbers as the library writes them into its messages, its result sheet and
// its export file, and the rounding of the display masks. The texts are the
// same whatever the C library's locale is.
//
// The library forms whole numbers in three ways, each with one function:
//   floorInt      the largest whole number not above the value (Failure.h)
//   roundHalfEven the nearest, halves to the even one (Failure.h; every
//                 conversion to an integer property rounds so)
//   roundHalfAway a display mask with a number of decimals: the nearest,
//                 halves away from zero (here)

#include <string>

namespace brumo::text {

// The general number format: up to `digits` significant digits, no trailing
// zeros, no thousands separator, "." as decimal separator, a minus sign for
// a negative value; scientific form ("1.234568E+07", "1E-05") when the
// exponent is below -4 or not below `digits`. A single-precision value gets
// 7 digits, a double-precision one 15.
std::string general(double v, int digits);

// The scientific form with `decimals` decimals in the mantissa, "." as
// separator and at least two exponent digits ("1.306000E-06", "-2.5E+12").
std::string scientificDigits(double v, int decimals);

// The plain digits of a Single: general(v, 7) ("24", "7.5", "-2.01").
std::string plainDigits(float v);

// The platform's default text of a Single: its plain digits with the
// decimal separator of the regional settings.
std::string singleText(float v);

// The decimal separator of the regional settings: the system locale's, or
// the one set (tests run with "," and with "."); an empty one restores the
// system's.
std::string decimalSeparator();
void setDecimalSeparator(const std::string &separator);

// The text of a number with the place of its sign kept: a blank before a
// value that is not negative (" 40", " 0", "-2.01"), "." as separator.
std::string signedText(float v);
std::string signedText(double v);

// The value shown with `decimals` decimals (a format mask such as "0.00"),
// halves away from zero, read back as a number. The rounding works on the
// decimal text of the value: a Single's 7 significant digits, a Double's 15
// (so 2.675 as a Single shows 2.68).
float roundHalfAway(float v, int decimals);
double roundHalfAway(double v, int decimals);

// The same value as text with exactly `decimals` decimals and "." ("0.000").
std::string fixed(float v, int decimals);
std::string fixed(double v, int decimals);

} // namespace brumo::text
