#include "coillib/model/Failure.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace brumo {

std::string errorText(int number)
{
    switch (number) {
    case errInvalidCall: return "Invalid procedure call or argument";
    case errOverflow: return "Overflow";
    case errDivByZero: return "Division by zero";
    case errTypeMismatch: return "Type mismatch";
    case errPathFileAccess: return "Path/File access error";
    case errObjectNotSet: return "Object variable or With block variable not set";
    case errInvalidNull: return "Invalid use of Null";
    case errNoCurrentRow: return "Either BOF or EOF is True, or the current record has been deleted";
    case errItemNotFound: return "Item cannot be found in the collection corresponding to the requested name or ordinal";
    case errDatabase: return "The database operation failed";
    default: return "Application-defined or object-defined error";
    }
}

void raise(int number) { throw CalcError(number, errorText(number)); }
void raise(int number, const std::string &description) { throw CalcError(number, description); }

double finite(double v)
{
    if (std::isnan(v))
        raise(errInvalidCall);
    if (!std::isfinite(v))
        raise(errOverflow);
    return v;
}

float toSingle(double v)
{
    finite(v);
    if (std::fabs(v) > static_cast<double>(FLT_MAX))
        raise(errOverflow);
    return static_cast<float>(v);
}

double roundHalfEven(double v) { return std::nearbyint(finite(v)); }
double floorInt(double v) { return std::floor(finite(v)); }

template <typename T>
static T toWhole(double v)
{
    const double r = roundHalfEven(v);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
        raise(errOverflow);
    return static_cast<T>(r);
}

int16_t toInteger(double v) { return toWhole<int16_t>(v); }
int32_t toLong(double v) { return toWhole<int32_t>(v); }
uint8_t toByte(double v) { return toWhole<uint8_t>(v); }

double divide(double a, double b)
{
    if (b == 0.0)
        raise(errDivByZero);
    return finite(finite(a) / b);
}

double power(double base, double e)
{
    finite(base);
    finite(e);
    if (base < 0.0 && e != std::trunc(e))
        raise(errInvalidCall);
    if (base == 0.0 && e < 0.0)
        raise(errDivByZero);
    return finite(std::pow(base, e));
}

double squareRoot(double v)
{
    if (finite(v) < 0.0)
        raise(errInvalidCall);
    return std::sqrt(v);
}

double logarithm(double v)
{
    if (finite(v) <= 0.0)
        raise(errInvalidCall);
    return std::log(v);
}

double textToNumber(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        raise(errTypeMismatch);
    const auto last = text.find_last_not_of(" \t");
    const char *b = text.data() + first, *e = text.data() + last + 1;
    if (*b == '+' && b + 1 < e && *(b + 1) != '-')
        ++b;
    double v = 0.0;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
        raise(errTypeMismatch);
    return v;
}

double exponential(double v) { return finite(std::exp(finite(v))); }

} // namespace brumo
