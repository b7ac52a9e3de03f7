#pragma once
// The texts of numbers on the result sheet and in the designation, and the
// display rounding of the sheet.

#include <string>

namespace brumo::output {

// The display rounding of the sheet: the value with 3, 2, 1 or no decimals
// as its whole part |floor(x)| is 0, 1 to 9, 10 to 99 or 100 and above
// (ArrotondaVideo2 keeps one decimal from 10 up), halves away from zero.
// A whole part beyond the 32-bit range raises an overflow.
float ArrotondaVideo(float x);
float ArrotondaVideo2(float x);

// The forms of a value on the sheet, with the regional decimal separator.
std::string plain(float v);        // the default text of a Single ("12.5", "1320")
std::string av(float v);           // plain(ArrotondaVideo(v))
std::string av2(float v);          // plain(ArrotondaVideo2(v))
std::string fixed3(float v);       // mask "0.000": exactly three decimals
std::string scientific(float v);   // mask "0.0000E+00" ("1.0040E-06")

// The two-digit form of the designation: the plain digits with "." and a
// leading "0" below 10 (7 gives "07", 24 "24", 112 "112").
std::string twoDigit(float v);

} // namespace brumo::output
