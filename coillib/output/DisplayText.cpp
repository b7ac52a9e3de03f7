#include "coillib/output/DisplayText.h"

#include "coillib/model/Failure.h"
#include "coillib/model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace brumo::output {

namespace {

// |floor(x)| as a 32-bit whole number.
int64_t wholePart(float x)
{
    const double a = std::fabs(floorInt(x));
    if (a > std::numeric_limits<int32_t>::max())
        raise(errOverflow);
    return static_cast<int64_t>(a);
}

// Decimals of the display masks by the whole part: "0." from 100 up,
// ".0" from 10, ".00" from 1, ".000" below.
int decimalsFor(int64_t a) { return a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : 3; }

std::string regional(std::string s)
{
    const auto point = s.find('.');
    if (point != std::string::npos)
        s.replace(point, 1, text::decimalSeparator());
    return s;
}

} // namespace

float ArrotondaVideo(float x) { return text::roundHalfAway(x, decimalsFor(wholePart(x))); }

// The same masks, but one decimal stays from 10 up.
float ArrotondaVideo2(float x) { return text::roundHalfAway(x, std::max(decimalsFor(wholePart(x)), 1)); }

std::string plain(float v) { return text::singleText(v); }
std::string av(float v) { return plain(ArrotondaVideo(v)); }
std::string av2(float v) { return plain(ArrotondaVideo2(v)); }
std::string fixed3(float v) { return regional(text::fixed(v, 3)); }

std::string scientific(float v)
{
    if (v == 0.0f)
        return regional("0.0000E+00");
    // The Single's seven significant digits, then rounded to five, halves
    // away from zero, as a display mask rounds.
    const std::string digits = text::scientificDigits(v, 6);
    const auto e = digits.find('E');
    int exponent = std::atoi(digits.c_str() + e + 1);
    std::string mantissa = text::fixed(textToNumber(digits.substr(0, e)), 4);
    const bool negative = mantissa[0] == '-';
    if (mantissa.compare(negative ? 1 : 0, 2, "10") == 0) {   // 9.99996 became 10.0000
        mantissa = negative ? "-1.0000" : "1.0000";
        ++exponent;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return regional(mantissa + buf);
}

std::string twoDigit(float v)
{
    const std::string digits = text::plainDigits(v);
    return v < 10.0f ? "0" + digits : digits;
}

} // namespace brumo::output
