#pragma once
// Seeded random ratings through the library's interface: the reference
// coils with their inputs moved over and beyond what a caller may send, and
// the checks that every successful rating must pass. The rating test runs a
// few thousand cases; bench-bin/fuzz_coil_rating runs as many as asked.
//
// A rating either fails with a code or returns 0 with a result a coil can
// give: finite values, an outlet relative humidity of at most 100 %, a fluid
// outlet between the fluid inlet and the air inlet, no water added to the
// air, and the same heat on the air side, the fluid side and in `resa`; and
// from inputs a coil can have: whole tubes, rows and circuits, no unused
// tubes below none, an altitude on Earth (-3000 to 9000 m) with its
// atmospheric pressure, the density of air, air and fluid slower than
// 100 m/s, every switch within the values it has and a coil type "W", "E"
// or "C". Now and then a case sets one switch outside its values (or a coil
// type that is none), which the rating must refuse with that switch's code.

#include "../support/NumberChars.h"
#include "ReferenceCoils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fuzz {

// The switches of the interface with the values each has, 0 to values - 1,
// and the code a rating refuses any other value with (the values past them
// that have a meaning of their own, such as TypeErrorOutput's, are left out);
// a coil type other than "W", "E" and "C" is refused with 1025.
struct Switch
{
    const char *name;
    int values;
    int16_t code;
    void (*set)(brumo::_Calcoli &, double);
};
inline const Switch kSwitches[] = {
    {"Batt.NrReTus", 3, 1002, [](brumo::_Calcoli &c, double v) { c.Batt()->set_NrReTus(v); }},
    {"Batt.NalimNts", 4, 1054, [](brumo::_Calcoli &c, double v) { c.Batt()->set_NalimNts(v); }},
    {"Batt.Flag1", 2, 1055, [](brumo::_Calcoli &c, double v) { c.Batt()->set_Flag1(v); }},
    {"Batt.TubiNoUtil", 3, 1056, [](brumo::_Calcoli &c, double v) { c.Batt()->set_TubiNoUtil(v); }},
    {"Batt.LatoAlim", 2, 1057, [](brumo::_Calcoli &c, double v) { c.Batt()->set_LatoAlim(v); }},
    {"Batt.Seldiacoll", 4, 1058, [](brumo::_Calcoli &c, double v) { c.Batt()->set_Seldiacoll(v); }},
    {"Batt.Mass", 4, 1012, [](brumo::_Calcoli &c, double v) { c.Batt()->set_Mass(v); }},
    {"TipoVent", 2, 1059, [](brumo::_Calcoli &c, double v) { c.set_TipoVent(v); }},
    {"Vent.Orientvent", 3, 1060, [](brumo::_Calcoli &c, double v) { c.Vent()->set_Orientvent(v); }},
    {"poscmbbatacqua", 3, 1013, [](brumo::_Calcoli &c, double v) { c.set_poscmbbatacqua(v); }},
    {"Refrig.gol", 3, 1061, [](brumo::_Calcoli &c, double v) { c.Refrig()->set_gol(v); }},
    // 1 and 3 are taken in the customer's calculation only.
    {"Tubi.TipoTubo", 4, 1062, [](brumo::_Calcoli &c, double v) {
         const bool customer = c.vf1();
         c.set_vf1(true);
         c.Tubi()->set_TipoTubo(v);
         c.set_vf1(customer);
     }},
};
inline constexpr int16_t kBadCoilType = 1025;
inline constexpr int kSwitchCount = int(std::size(kSwitches));

// One generated case: a reference coil with its inputs moved, and the
// inputs that ReferenceCoils' set-up leaves as they are.
struct Case
{
    reference::Coil coil;
    float Lungeqagg = 0;         // m
    std::string sptubSTD;        // the tube wall as text; empty: from the table
    float Normal = 0;            // kg/m³, a fixed air density; 0: computed
    int offSwitch = -1;          // the switch of kSwitches set outside its values, or none
    int offValue = 0;
    std::string TipoBatt = "W";  // the coil type
    std::string what;            // the inputs, for a failure's message

    // A switch or the coil type outside the values it has.
    bool offValues() const { return offSwitch >= 0 || TipoBatt != "W"; }
    std::string offText() const
    {
        return offSwitch >= 0 ? std::string(kSwitches[offSwitch].name) + " " + std::to_string(offValue)
                              : "Batt.TipoBatt '" + TipoBatt + "'";
    }
};

class Generator
{
public:
    explicit Generator(uint32_t seed) : rng(seed), switchRng(~seed) {}

    Case next()
    {
        static const reference::Coil bases[] = {reference::dryCooler(), reference::chilledWaterCoil(),
                                                reference::brineCooler(), reference::dryCoolerFlowGiven()};
        Case k;
        reference::Coil &c = k.coil;
        c = bases[pick(4)];
        const bool invalid = chance(0.15);   // one input beyond what a coil can have

        c.Portaria = float(c.Portaria * uniform(0.2, 3.0));
        c.Altitudine = chance(0.7) ? 0.0f : float(uniform(-500, 6000));
        c.Tariaingr = float(chance(0.05) ? uniform(50, 99.9) : uniform(-25, 45));
        c.Urariaingr = chance(0.2) ? (chance(0.5) ? 0.0f : 100.0f) : float(uniform(0, 100));
        c.Posrefr = chance(0.5) ? "01" : "03";
        double difference = uniform(1, 35) * (chance(0.5) ? 1 : -1);
        c.tingrfl = float(c.Tariaingr + difference);
        c.flowGiven = chance(0.4);
        if (c.flowGiven) {
            c.tuscfl = 0;
            c.PortVolFlu = float(uniform(100, 20000));
        } else {
            // The outlet moves towards the air's temperature, short of it.
            const double towardsAir = -difference / std::fabs(difference);
            c.tuscfl = float(c.tingrfl + towardsAir * uniform(0.1, 0.95) * std::fabs(difference));
            c.PortVolFlu = 0;
        }
        const float tubes = c.Ntubi * c.nr;
        c.Nalim = float(1 + pick(int(tubes)));
        c.Lpacco_mm = float(c.Lpacco_mm * uniform(0.5, 2.0));
        c.pa_mm = chance(0.5) ? c.pa_mm : float(uniform(1.6, 6.0));
        c.Dcoll = chance(0.7) ? c.Dcoll : 0.0f;
        k.Lungeqagg = chance(0.8) ? 0.0f : float(uniform(0, 5));

        if (invalid) {
            switch (pick(16)) {
            case 0: c.Urariaingr = float(uniform(100.01, 300)); break;
            case 1: c.Urariaingr = float(-uniform(0.01, 50)); break;
            case 2: c.Nalim = tubes + float(1 + pick(100)); break;
            case 3: k.sptubSTD = numberchars::text(-uniform(0.0001, 0.5), std::chars_format::fixed, 6); break;
            case 4: k.sptubSTD = numberchars::text(uniform(0.005, 10), std::chars_format::fixed, 6); break;   // at least half the tube
            case 5: k.Lungeqagg = float(-uniform(0.01, 50)); break;
            case 6: c.Nalim = float(-pick(20)); break;
            case 7:   // an outlet given beyond the air's temperature
                if (!c.flowGiven)
                    c.tuscfl = float(c.Tariaingr - difference * uniform(0.05, 1.0));
                break;
            case 8: c.ntsalt = float(chance(0.5) ? -1 - pick(20) : 0.5 + pick(10)); break;
            case 9: c.Ntubi += float(uniform(0.01, 0.99)); break;
            case 10: c.nr += float(uniform(0.01, 0.99)); break;
            case 11: c.Nalim = std::max(1.0f, c.Nalim - 1.0f) + float(uniform(0.01, 0.99)); break;
            case 12:   // off the Earth, or the pressure formula past its lowest point
                c.Altitudine = float(chance(0.5) ? uniform(9000.5, 2147483648.0) : -uniform(3000.5, 2147483648.0));
                break;
            case 13: k.Normal = float(chance(0.5) ? uniform(3.01, 1e6) : uniform(-10, 0.19)); break;
            case 14: c.Portaria = float(chance(0.5) ? -c.Portaria : c.Portaria * uniform(300, 1e5)); break;
            case 15:
                if (c.flowGiven)
                    c.PortVolFlu = float(chance(0.5) ? -c.PortVolFlu : uniform(5e6, 1e9));
                break;
            }
        }
        // One switch outside its values, or a coil type that is none.
        if (draw(switchRng, 0, 1) < 0.05) {
            static const char *const types[] = {"w", "X", "", " W", "WE"};
            const int which = int(draw(switchRng, 0, kSwitchCount + 1));
            if (which < kSwitchCount) {
                const int values = kSwitches[which].values;
                k.offSwitch = which;
                k.offValue = values + int(draw(switchRng, 0, 256 - values));
            } else {
                k.TipoBatt = types[int(draw(switchRng, 0, 5))];
            }
        }
        std::ostringstream what;
        what << c.name << " | air " << c.Portaria << " m3/h " << c.Tariaingr << " C " << c.Urariaingr << " % alt "
             << c.Altitudine << " | fluid " << c.Posrefr << " in " << c.tingrfl;
        if (c.flowGiven)
            what << " flow " << c.PortVolFlu << " l/h";
        else
            what << " out " << c.tuscfl;
        what << " | tubes " << c.Ntubi << " x " << c.nr << " skipped " << c.ntsalt << " circuits " << c.Nalim
             << " length " << c.Lpacco_mm << " pitch " << c.pa_mm << " header " << c.Dcoll << " added " << k.Lungeqagg
             << " wall '" << k.sptubSTD << "'";
        if (k.Normal != 0)
            what << " density " << k.Normal;
        if (k.offValues())
            what << " | " << k.offText();
        k.what = what.str();
        return k;
    }

private:
    std::mt19937 rng;
    // The switches' own stream: the other inputs of every case stay those
    // its seed has always given.
    std::mt19937 switchRng;

    // Own mappings of the generator's numbers: the same cases on every
    // standard library.
    static double draw(std::mt19937 &g, double low, double high)
    {
        return low + (high - low) * (double(g()) / 4294967296.0);
    }
    double uniform(double low, double high) { return draw(rng, low, high); }
    int pick(int n) { return int(double(rng()) / 4294967296.0 * n); }
    bool chance(double p) { return uniform(0, 1) < p; }
};

// The inputs of a case that differ from its reference coil, to the last
// bit (hex floats), as designated initialisers of a reference::Coil.
inline std::string exactly(const Case &k)
{
    const reference::Coil &c = k.coil;
    std::ostringstream out;
    out << std::hexfloat << ".Ntubi = " << c.Ntubi << ", .nr = " << c.nr << ", .Nalim = " << c.Nalim
        << ", .ntsalt = " << c.ntsalt << ", .Lpacco_mm = " << c.Lpacco_mm << ", .pa_mm = " << c.pa_mm
        << ", .Portaria = " << c.Portaria << ", .Tariaingr = " << c.Tariaingr << ", .Urariaingr = " << c.Urariaingr
        << ", .Altitudine = " << c.Altitudine << ", .Posrefr = \"" << c.Posrefr << "\", .tingrfl = " << c.tingrfl
        << ", .flowGiven = " << (c.flowGiven ? "true" : "false") << ", .tuscfl = " << c.tuscfl
        << ", .PortVolFlu = " << c.PortVolFlu << ", .Dcoll = " << c.Dcoll << " | added " << k.Lungeqagg << " wall '"
        << k.sptubSTD << "' density " << k.Normal;
    if (k.offValues())
        out << " | " << k.offText();
    return out.str();
}

// Sets a case on a Calcoli (or anything with its interface).
template<class Calc>
void setUp(Calc &c, const Case &k)
{
    reference::setUp(c, k.coil);
    c.Batt()->set_Lungeqagg(k.Lungeqagg);
    c.Batt()->set_sptubSTD(k.sptubSTD);
    c.Batt()->set_Normal(k.Normal);
    // The switches ReferenceCoils leaves as they are, back at their values.
    c.set_TipoVent(0);
    c.Vent()->set_Orientvent(0);
    c.Tubi()->set_TipoTubo(0);
    c.Batt()->set_TipoBatt(k.TipoBatt);
    if (k.offSwitch >= 0)
        kSwitches[k.offSwitch].set(c, k.offValue);
}

// What is wrong with the outcome `code` of case k; empty when nothing is: a
// switch outside its values is refused with its code, and a rating that
// returns 0 is a result a coil can give from inputs it can have.
template<class Calc>
std::string violation(Calc &c, const Case &k, int code)
{
    if (k.offValues()) {
        const int refusal = k.offSwitch >= 0 ? kSwitches[k.offSwitch].code : kBadCoilType;
        return code == refusal ? std::string()
                               : k.offText() + " is outside its values, yet gave " + std::to_string(code)
                                     + " (not " + std::to_string(refusal) + ")";
    }
    if (code != 0)
        return {};
    auto b = c.Batt();
    auto f = c.Refrig();
    const float values[] = {c.resa(), c.qqsens(), c.tariausc(), c.urariausc(), c.xusc(), c.dpr(), c.dpv(),
                            c.AcquaCond(), c.Coll()->DPcoll(), f->tuscfl(), f->Portglo(), b->Massica()};
    for (float v : values)
        if (!std::isfinite(v))
            return "a value that is not finite";
    std::ostringstream out;
    // Inputs a coil can have.
    auto whole = [](float v) { return v == std::floor(v); };
    if (!whole(b->Ntubi()) || !whole(b->nr()) || !whole(b->Nalim()) || !whole(b->ntsalt()) || b->ntsalt() < 0.0f)
        out << "tubes, rows, circuits or unused tubes not whole, or unused tubes below none; ";
    if ((b->PatmoAlt() == 0 && (b->Altitudine() < -3000.0f || b->Altitudine() > 9000.0f)) || b->Patm() < 31.6f
        || b->Patm() > 140.8f)
        out << "altitude " << b->Altitudine() << " m, pressure " << b->Patm() << " kPa; ";
    if (b->Normal() != 0.0f && (b->Normal() < 0.2f || b->Normal() > 3.0f))
        out << "air density " << b->Normal() << " kg/m3; ";
    if (c.umf() > 100.0f || c.Ul() > 100.0f)
        out << "air at " << c.umf() << " m/s, fluid at " << c.Ul() << " m/s; ";
    if (c.urariausc() > 100.0f + 0.01f)
        out << "outlet humidity " << c.urariausc() << " %; ";
    if (c.xusc() > c.xingr() + 1e-6f)
        out << "water added to the air; ";
    const float tin = f->tingrfl(), tout = f->tuscfl(), tair = b->Tariaingr();
    const float slack = 0.01f;
    if (tout < std::min(tin, tair) - slack || tout > std::max(tin, tair) + slack)
        out << "fluid outlet " << tout << " outside [" << std::min(tin, tair) << ", " << std::max(tin, tair)
            << "]; ";
    if (c.resa() < 0.0f || c.qqsens() < 0.0f || c.dpr() < 0.0f || c.Coll()->DPcoll() < 0.0f || c.dpv() < 0.0f)
        out << "a negative capacity or pressure drop; ";
    const double resa = c.resa();
    // The iteration's step, the rounding of single precision, and the
    // enthalpy tolerance (0.001 kJ/kg) of the saturated outlet search.
    const double tolerance = 0.005 * std::fabs(resa) + 0.002 + 0.0015 * b->Massica();
    // The air's heat: sensible alone with the library's specific heat when
    // no water condensed, else from the enthalpies of the two states.
    const double dryAir = std::fabs(double(tair) - c.tariausc()) * b->Massica() * c.cparia() / 1000.0;
    const double hIn = double(tair) + double(c.xingr()) * (2501.0 + 1.805 * tair);
    const double hOut = double(c.tariausc()) + double(c.xusc()) * (2501.0 + 1.805 * c.tariausc());
    const double air = c.xusc() == c.xingr() ? dryAir : std::fabs(hIn - hOut) * b->Massica();
    if (std::fabs(air - resa) > tolerance)
        out << "air side " << air << " kW against " << resa << " kW; ";
    const double fluid = double(f->Portglo()) * c.cpl() * std::fabs(double(tin) - tout) / 1000.0;
    if (std::fabs(fluid - resa) > tolerance)
        out << "fluid side " << fluid << " kW against " << resa << " kW; ";
    if (c.qqsens() > resa + tolerance)
        out << "sensible " << c.qqsens() << " kW above the total; ";
    return out.str();
}

} // namespace fuzz
