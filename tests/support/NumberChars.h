#pragma once
// Numbers as text with "." for the tests' records and inputs, whatever the
// C library's locale is (Qt sets it from the user's environment, and
// printf, strtod and std::to_string(double) follow it).

#include <charconv>
#include <cmath>
#include <string>

namespace numberchars {

// As printf's "%.<precision>g" (general), "%.<precision>f" (fixed) or
// "%.<precision>e" (scientific) in the C locale.
inline std::string text(double v, std::chars_format format, int precision)
{
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    return std::string(buf, r.ptr);
}

// As printf's "%a" in the C locale ("0x1.8p+1", "-0x1p-3", "0x0p+0").
inline std::string hex(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::hex);
    const std::string digits(buf, r.ptr);
    return (std::signbit(v) ? "-" : "") + (std::isfinite(v) ? "0x" + digits : digits);
}

// The number a whole text holds, in decimal or as "%a" writes it; false
// when the text is not one number.
inline bool read(const std::string &s, double &v)
{
    const char *b = s.data(), *e = s.data() + s.size();
    const bool negative = b != e && *b == '-';
    const char *digits = b + (negative ? 1 : 0);
    auto format = std::chars_format::general;
    if (e - digits > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits += 2;
        format = std::chars_format::hex;
    }
    if (digits == e || *digits == '-' || *digits == '+')
        return false;
    double magnitude = 0;
    const auto r = std::from_chars(digits, e, magnitude, format);
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    v = negative ? -magnitude : magnitude;
    return true;
}

} // namespace numberchars
