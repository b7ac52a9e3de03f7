#include "coillib/model/Failure.h"

#include <charconv>
#include <cmath>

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

namespace detail {

void raiseBadValue(double v) { raise(std::isnan(v) ? errInvalidCall : errOverflow); }

} // namespace detail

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

} // namespace brumo
