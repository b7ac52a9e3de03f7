#include "coillib/model/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>

// Every number text here is written by std::to_chars and read by
// std::from_chars, which use "." whatever the C library's locale is (a
// program hosting the library may have set it from the user's environment,
// as Qt does).

namespace brumo::text {

namespace {

// `v` as printf's "%.*e" or "%.*g" gives it in the C locale, in capitals
// ("1.5E+07", "INF").
std::string printed(double v, std::chars_format format, int precision)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

// The number a text with "." as separator holds (0 where it holds none).
template<typename T> T valueOf(const std::string &s)
{
    T v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace

std::string general(double v, int digits)
{
    if (v == 0.0)
        return "0";   // never "-0"
    return printed(v, std::chars_format::general, digits);
}

std::string scientificDigits(double v, int decimals) { return printed(v, std::chars_format::scientific, decimals); }

std::string plainDigits(float v) { return general(v, 7); }

namespace {
std::mutex separatorMutex;
std::string separatorSet;
}

std::string decimalSeparator()
{
    {
        std::lock_guard lock(separatorMutex);
        if (!separatorSet.empty())
            return separatorSet;
    }
    return QLocale::system().decimalPoint().toStdString();
}

void setDecimalSeparator(const std::string &separator)
{
    std::lock_guard lock(separatorMutex);
    separatorSet = separator;
}

std::string singleText(float v)
{
    std::string s = plainDigits(v);
    const auto point = s.find('.');
    if (point != std::string::npos)
        s.replace(point, 1, decimalSeparator());
    return s;
}

std::string signedText(float v) { return v < 0.0f ? plainDigits(v) : " " + plainDigits(v); }
std::string signedText(double v) { return v < 0.0 ? general(v, 15) : " " + general(v, 15); }

namespace {

// `v` rounded to `decimals` decimals, halves away from zero, worked on its
// first `significant` decimal digits; the text has exactly `decimals`
// decimals and "." as separator.
std::string roundedText(double v, int decimals, int significant)
{
    if (decimals < 0)
        decimals = 0;
    std::string digits;   // the significant digits, value = digits x 10^scale
    int scale = 0;
    if (v != 0.0 && std::isfinite(v)) {
        const std::string s = scientificDigits(std::fabs(v), significant - 1);
        const auto e = s.find('E');
        for (size_t i = 0; i < e; ++i)
            if (s[i] != '.')
                digits += s[i];
        scale = std::atoi(s.c_str() + e + 1) - (significant - 1);
    }
    if (digits.empty())
        digits = "0";

    // Drop the digits below the last decimal kept, rounding on the first.
    const int drop = -scale - decimals;
    if (drop > 0) {
        if (static_cast<int>(digits.size()) < drop + 1)
            digits.insert(0, drop + 1 - digits.size(), '0');
        const bool up = digits[digits.size() - drop] >= '5';
        digits.resize(digits.size() - drop);
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0)
                ++digits[i];
            else
                digits.insert(0, 1, '1');
        }
    } else {
        digits.append(-drop, '0');   // exact: pad to `decimals` decimals
    }

    // digits now counts `decimals` decimals.
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    const auto nonZero = whole.find_first_not_of('0');
    whole = nonZero == std::string::npos ? "0" : whole.substr(nonZero);
    std::string s = whole;
    if (decimals > 0)
        s += "." + digits.substr(digits.size() - decimals);
    const bool zero = s.find_first_not_of("0.") == std::string::npos;
    return v < 0.0 && !zero ? "-" + s : s;
}

} // namespace

std::string fixed(float v, int decimals) { return roundedText(v, decimals, 7); }
std::string fixed(double v, int decimals) { return roundedText(v, decimals, 15); }

float roundHalfAway(float v, int decimals) { return valueOf<float>(fixed(v, decimals)); }
double roundHalfAway(double v, int decimals) { return valueOf<double>(fixed(v, decimals)); }

} // namespace brumo::text
