#pragma once
// A recording stand-in of the coil library's calculation object: it takes
// every property the program puts on Calcoli and on its parts Batt, Refrig
// and Coll, keeps the values (a get reads back what was put), and writes the
// list of puts in order. Calcolo returns a scripted code and, before that,
// leaves scripted results behind. The other parts are absent (null).
//
// Members are named as put: "Ncoll" for Calcoli's own, "Batt.Nalim",
// "Refrig.PortVolFlu", "Coll.Dcoll" for the parts'; values are recorded as
// text (numbers with up to 7 significant digits, as a Single holds them).

#include "coillib/interface/BrumoH2OS.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class RecordingCalcoli;

// The values and the log shared by the stand-in and its parts.
struct RecordingStore
{
    std::vector<std::pair<std::string, std::string>> puts; // member, value
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    int calls = 0;             // Calcolo calls
    int16_t result = 0;        // what Calcolo returns
    std::map<std::string, double> results; // left behind by Calcolo (member -> value)
    std::string failOn;        // a put of this member raises std::runtime_error

    double number(const std::string &member) const;
    std::string text(const std::string &member) const;
    // The value of the last put of a member ("" when never put).
    std::string lastPut(const std::string &member) const;
    // The index in `puts` of the first put of a member at or after `from`
    // (-1 when none).
    int indexOf(const std::string &member, int from = 0) const;
    void putNumber(const std::string &member, double value);
    void putText(const std::string &member, const std::string &value);
};

// Creates the stand-in; the store stays reachable through store().
class RecordingCalcoli
{
public:
    RecordingCalcoli();
    ~RecordingCalcoli();
    component::RefPtr<brumo::_Calcoli> object() const { return m_object; }
    RecordingStore &store() { return *m_store; }

private:
    std::shared_ptr<RecordingStore> m_store;
    component::RefPtr<brumo::_Calcoli> m_object;
};
