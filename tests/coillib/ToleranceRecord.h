#pragma once
// Records with a tolerance per quantity, kept beside the bit-exact records
// (RatingDigits, the recorded result sheets). A bit-exact record tells that
// a result changed; this one tells whether the change was small: a numeric
// change of the rating must pass it without recording it again, and an
// exact record recorded again is judged against it.
//
// The tolerances are those of engineering regression suites: capacities,
// flows, pressure drops and the other physical results to 0.1 % of the
// recorded value, temperatures to 0.01 K; result codes and counts exactly.
//
// A record is text, one quantity a line: "<name> <value>" (the value in
// decimal, or as a hex float as RatingDigits writes it).

#include "support/NumberChars.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tolerance {

enum class Kind {
    exact,         // result codes and counts
    relative,      // capacities, flows, drops, other physical values
    temperature,   // °C
};

constexpr double kRelative = 0.001;      // 0.1 %
constexpr double kTemperature = 0.01;    // K

struct Quantity
{
    const char *name;
    Kind kind;
};

// The largest difference a quantity of the kind may show from its recorded
// value.
inline double allowed(Kind kind, double recorded)
{
    switch (kind) {
    case Kind::exact: return 0.0;
    case Kind::relative: return kRelative * std::fabs(recorded);
    case Kind::temperature: return kTemperature;
    }
    return 0.0;
}

inline bool within(Kind kind, double recorded, double now)
{
    if (std::isnan(recorded) || std::isnan(now))
        return std::isnan(recorded) && std::isnan(now);
    return std::fabs(now - recorded) <= allowed(kind, recorded);
}

// The values of a record by name; a line whose value is no number is left
// out.
inline std::map<std::string, double> values(const std::string &text)
{
    std::map<std::string, double> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto blank = line.rfind(' ');
        if (blank == std::string::npos)
            continue;
        double v = 0;
        if (numberchars::read(line.substr(blank + 1), v))
            out[line.substr(0, blank)] = v;
    }
    return out;
}

// The record of the quantities out of a text of values (RatingDigits'
// lines): "<name> <value>" in decimal, as many digits as a float holds.
inline std::string record(const std::vector<Quantity> &quantities, const std::string &text)
{
    const auto all = values(text);
    std::ostringstream out;
    for (const Quantity &q : quantities) {
        const auto it = all.find(q.name);
        if (it == all.end())
            continue;
        out << q.name << ' ' << numberchars::text(it->second, std::chars_format::general, 9) << '\n';
    }
    return out.str();
}

// What lies outside its tolerance: one text per quantity of `quantities`
// whose value `now` differs from the recorded one by more than its kind
// allows, or that one of the two lacks. Empty when the record holds.
inline std::vector<std::string> outside(const std::vector<Quantity> &quantities, const std::string &recorded,
                                        const std::string &now)
{
    const auto was = values(recorded);
    const auto is = values(now);
    std::vector<std::string> out;
    for (const Quantity &q : quantities) {
        const auto w = was.find(q.name);
        const auto n = is.find(q.name);
        const bool wasGiven = w != was.end(), isGiven = n != is.end();
        if (!wasGiven || !isGiven) {
            if (wasGiven != isGiven)   // both missing: not a quantity of this record
                out.push_back(std::string(q.name) + (wasGiven ? " no longer given" : " not recorded"));
            continue;
        }
        if (!within(q.kind, w->second, n->second)) {
            std::ostringstream m;
            m.precision(9);
            m << q.name << " was " << w->second << ", now " << n->second << " (allowed ±"
              << allowed(q.kind, w->second) << ")";
            out.push_back(m.str());
        }
    }
    return out;
}

} // namespace tolerance
