// The fluid's property polynomials: loading a row of "Refrigeranti" into
// clRefrigeranti and evaluating it at a temperature into Calcoli.

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/FluidPolynomial.h"
#include "coillib/model/Globals.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace brumo {

namespace {

using Self = clRefrigeranti;
using Setter = void (Self::*)(double);
using Getter = float (Self::*)() const;

// One property's seven coefficients, c0 .. c6: their setters, and the
// reading of all seven at once (direct calls, as the fluid is evaluated on
// every pass).
struct CoefficientSet
{
    const char *column;
    std::array<Setter, 7> set;
    fluid::Coefficients (*get)(const Self &);
};

#define BRUMO_COEFFICIENTS(p)                                                                                     \
    CoefficientSet                                                                                                \
    {                                                                                                             \
        #p, {&Self::set_##p##0, &Self::set_##p##1, &Self::set_##p##2, &Self::set_##p##3, &Self::set_##p##4,        \
             &Self::set_##p##5, &Self::set_##p##6},                                                               \
        [](const Self &s) {                                                                                       \
            return fluid::Coefficients{s.p##0(), s.p##1(), s.p##2(), s.p##3(), s.p##4(), s.p##5(), s.p##6()};     \
        }                                                                                                         \
    }

const CoefficientSet kDt = BRUMO_COEFFICIENTS(dt);
const CoefficientSet kPsat = BRUMO_COEFFICIENTS(psat);
const CoefficientSet kHv = BRUMO_COEFFICIENTS(hv);
const CoefficientSet kHl = BRUMO_COEFFICIENTS(hl);
const CoefficientSet kCondl = BRUMO_COEFFICIENTS(condl);
const CoefficientSet kViscl = BRUMO_COEFFICIENTS(viscl);
const CoefficientSet kDenl = BRUMO_COEFFICIENTS(denl);
const CoefficientSet kCpl = BRUMO_COEFFICIENTS(cpl);
const CoefficientSet kCondv = BRUMO_COEFFICIENTS(condv);
const CoefficientSet kDenv = BRUMO_COEFFICIENTS(denv);
const CoefficientSet kCpv = BRUMO_COEFFICIENTS(cpv);
const CoefficientSet kPcr = BRUMO_COEFFICIENTS(pcr);

#undef BRUMO_COEFFICIENTS

// viscv0 is held as text; the other six vapour-viscosity coefficients as numbers.
const std::array<Setter, 6> kViscvSet = {&Self::set_viscv1, &Self::set_viscv2, &Self::set_viscv3,
                                         &Self::set_viscv4, &Self::set_viscv5, &Self::set_viscv6};
const std::array<Getter, 6> kViscvGet = {&Self::viscv1, &Self::viscv2, &Self::viscv3,
                                         &Self::viscv4, &Self::viscv5, &Self::viscv6};

std::string column(const char *p, int k) { return std::string(p) + static_cast<char>('0' + k); }

fluid::Coefficients coefficients(const Self &self, const CoefficientSet &set) { return set.get(self); }

// The text of a number as the vapour-viscosity constant holds it (read back
// with textToNumber).
std::string numberText(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}


std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

// A row of "Refrigeranti" as the stores it makes into the fluid, in the
// loader's order. The connection remembers it per key and use, so the
// reload that every rating makes costs a lookup.
using Store = std::function<void(Self &)>;

// Reads the row, appending its stores; the vapour columns are the coil
// fluid's liquid properties when the gas itself flows through a liquid coil
// (gasAsLiquid and a gas row). A column that cannot be read raises CalcError
// with the stores of the columns before it appended.
void decode(const Recordset &rs, bool gasAsLiquid, std::vector<Store> &stores)
{
    auto put = [&](auto set, auto value) { stores.push_back([set, value](Self &f) { (f.*set)(value); }); };
    auto load = [&](const char *from, const CoefficientSet &into) {
        for (int k = 0; k < 7; ++k)
            put(into.set[k], rs.single(column(from, k)));
    };
    put(&Self::set_tiporef, rs.text("tiporef"));
    put(&Self::set_Posrefr, rs.text("Posizione"));
    put(&Self::set_Nome, rs.text("Nome"));
    put(&Self::set_glicole, rs.boolean("glicole"));
    const std::string gas = rs.text("gas");
    put(&Self::set_gas, gas);
    put(&Self::set_tempmin, rs.single("tempmin"));
    put(&Self::set_tempmax, rs.single("tempmax"));
    for (const CoefficientSet *set : {&kDt, &kPsat, &kHv, &kHl, &kCondl, &kViscl, &kDenl, &kCpl})
        load(set->column, *set);
    if (gasAsLiquid && gas == "G") {
        load("condv", kCondl);
        load("viscv", kViscl);
        load("denv", kDenl);
        load("cpv", kCpl);
    } else {
        load("cpv", kCpv);
        load("pcr", kPcr);
        load("denv", kDenv);
        put(&Self::set_viscv0, numberText(rs.single("viscv0")));
        for (int k = 1; k < 7; ++k)
            put(kViscvSet[k - 1], rs.single(column("viscv", k)));
        load("condv", kCondv);
    }
}

// The decoded rows by key and use.
struct FluidRowMemo
{
    std::map<std::pair<std::string, bool>, std::vector<Store>> rows;
};

} // namespace

void clRefrigeranti::CaricaRefrigerante(const std::string &key)
{
    if (key == "-01") {   // the user fluid: the caller sets its properties in Calcoli
        set_tiporef("<New>");
        return;
    }
    if (key.empty())
        raise(errNoCurrentRow, "No fluid is chosen: the fluid key (Posrefr) is empty");
    const bool gasAsLiquid = gol() == 2 && current().Batt()->TipoBatt() == "W";
    const Connection &connection = connessione();
    auto &rows = connection.memo<FluidRowMemo>().rows;
    auto row = rows.find({key, gasAsLiquid});
    if (row == rows.end()) {
        Recordset rs(connection, "SELECT * FROM \"Refrigeranti\" WHERE \"Posizione\" = ?", {QString::fromStdString(key)});
        if (rs.empty())
            raise(errNoCurrentRow, "The fluid key '" + key + "' is not in the table Refrigeranti");
        std::vector<Store> stores;
        try {
            decode(rs, gasAsLiquid, stores);
        } catch (const CalcError &) {
            // What was read before the failing column is stored.
            for (const Store &store : stores)
                store(*this);
            throw;
        }
        row = rows.emplace(std::make_pair(key, gasAsLiquid), std::move(stores)).first;
    }
    for (const Store &store : row->second)
        store(*this);

    if (gol() == 1)
        set_Nome(Nome() + " LIQUID");
    else if (gol() == 2)
        set_Nome(Nome() + " GAS");
    globals().RefrCaricato = Posrefr();
    m_loadedKey = Posrefr();
}

void clRefrigeranti::Refral(float Temp, const std::string &Refr)
{
    // The row is read once per key and rating: the rating empties
    // RefrCaricato when it starts. This object must hold the row itself
    // (RefrCaricato is shared by every calculation object): properties that
    // were never loaded are no fluid, and evaluating them would pass zero
    // density and specific heat off as a result.
    if (globals().RefrCaricato != Posrefr() || m_loadedKey != Posrefr() || Posrefr().empty())
        CaricaRefrigerante(Posrefr());
    if (Refr == "-01")
        return;

    float t = Temp;
    if (Refr == "01" && Temp > 100.0f)
        t = 100.0f;   // water is never evaluated above boiling

    Calcoli &calc = current();
    calc.set_dt(calc_dt(t, dt6(), dt5(), dt4(), dt3(), dt2(), dt1(), dt0()));

    // The liquid end of a glide lies the glide below.
    const float tl = toSingle(static_cast<double>(t) - calc.dt());
    calc.set_condl(fluid::polynomial(tl, coefficients(*this, kCondl)));
    calc.set_Denl(fluid::polynomial(tl, coefficients(*this, kDenl)));
    calc.set_Viscl(fluid::polynomialSingle(tl, {viscl0(), viscl1(), viscl2(), viscl3(), viscl4(), viscl5(), viscl6()}));
    calc.set_cpl(fluid::polynomial(tl, coefficients(*this, kCpl)));
    calc.set_hl(fluid::polynomial(tl, coefficients(*this, kHl)));

    const std::string coilType = calc.Batt()->TipoBatt();
    if (coilType == "W" && gol() != 0) {
        // A refrigerant row used as the coil's fluid: dynamic viscosity in
        // 1e-7 Pa s to kinematic in m2/s, kJ/(kg K) to J/(kg K).
        calc.set_Viscl(divide(calc.Viscl(), static_cast<double>(calc.Denl()) * 1e7));
        calc.set_cpl(static_cast<double>(calc.cpl()) * 1000.0);
    }
    if (upper(coilType) == "W")
        return;

    calc.set_hv(calc_hv(t, hv6(), hv5(), hv4(), hv3(), hv2(), hv1(), hv0()));
    calc.set_cpv(fluid::polynomial(t, coefficients(*this, kCpv)));
    calc.set_psat(fluid::polynomial(t, coefficients(*this, kPsat)));
    calc.set_pcr(fluid::polynomial(t, coefficients(*this, kPcr)));
    calc.set_condv(fluid::polynomial(t, coefficients(*this, kCondv)));
    fluid::Coefficients viscv{toSingle(textToNumber(viscv0()))};
    for (int k = 1; k < 7; ++k)
        viscv[k] = (this->*kViscvGet[k - 1])();
    calc.set_viscv(fluid::polynomial(t, viscv));
    calc.set_denv(fluid::polynomial(t, coefficients(*this, kDenv)));
}

double clRefrigeranti::calc_hv(double x, double hv6, double hv5, double hv4, double hv3, double hv2, double hv1, double hv0)
{
    return fluid::polynomialHighFirst(x, hv6, hv5, hv4, hv3, hv2, hv1, hv0);
}

double clRefrigeranti::calc_dt(double x, double dt6, double dt5, double dt4, double dt3, double dt2, double dt1, double dt0)
{
    return fluid::polynomialHighFirst(x, dt6, dt5, dt4, dt3, dt2, dt1, dt0);
}

} // namespace brumo
