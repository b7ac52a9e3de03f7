#include "coillib/engine/HeaderDrop.h"

#include "coillib/engine/FluidSide.h"
#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/PropertyBinding.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/HeaderTables.h"

#include <cmath>
#include <unordered_map>

namespace brumo::engine::headers {

namespace {

constexpr double kPi = fluidside::kPi;
// A pipe must give its circuits this share of their inner section.
constexpr double kSectionShare = 0.6;
// Headers are counted in a Byte: the search adds them up to this number.
constexpr int kMostHeaders = 255;
// Without the customer's own calculation a coil has at most three headers,
// of the largest pipe.
constexpr int kCatalogueHeaders = 3;
constexpr const char *kLargestPipe = "010160";
// Each of the two connection stubs of the coil is 0.05 m of tube.
constexpr double kStubLength = 0.05;

float section(float diameter) { return toSingle(kPi / 4.0 * double(diameter) * diameter); }

// Loads the pipe of a code into the output, as Calcoli.DCollMnDb loads it
// into Coll; false (nothing changed) when the code has none.
bool loadPipe(const std::string &code, Output &out)
{
    const HeaderPipe *pipe = code.empty() ? nullptr : headerPipe(code);
    if (!pipe)
        return false;
    out.Dcoll = toSingle((pipe->DcollEst - 2.0 * pipe->SpColl) / 1000.0);
    out.DcollExt = toSingle(pipe->DcollEst);
    out.Mn = code;
    out.SpColl = toSingle(pipe->SpColl);
    return true;
}

// Rule 2: one more header while no pipe fits the circuits each one feeds.
void chooseByDiameter(const Input &in, Output &out)
{
    int headers = 1;
    for (;;) {
        out.Ncoll = static_cast<uint8_t>(headers);
        if (loadPipe(pipeCodeFor(toInteger(requiredDiameter(in.Dit, in.Nalim, headers))), out))
            break;
        if (++headers > kMostHeaders)
            raise(errOverflow);
    }
    if (!in.vf1 && headers > kCatalogueHeaders) {
        out.Ncoll = static_cast<uint8_t>(kCatalogueHeaders);
        loadPipe(kLargestPipe, out);
    }
}

// Rule 3: the standard header, for the geometry keys that have one.
void chooseStandard(const Input &in, Output &out)
{
    const bool listed = in.Ottim == "09" || in.Ottim == "08" || in.Ottim == "05";
    if (!listed || in.Applicazione == 1)
        return;
    const StandardHeader &h = standardHeader(in.Geometria, in.Nalim, in.nr);
    out.Dcoll = toSingle(h.Dcoll / 1000.0);
    out.DcollExt = toSingle(h.DcollEst);
    out.Mn = h.MN;
    out.ProfSTD = toSingle(h.ProfSTD);
}

// The sum over the m branches of a header of (1 - i/m)^1.8, i = 0 .. m - 1,
// formed once per branch count.
double branchShares(int m)
{
    thread_local std::unordered_map<int, double> sums;
    auto it = sums.find(m);
    if (it == sums.end()) {
        double sum = 0;
        for (int i = 0; i < m; ++i)
            sum += std::pow(1.0 - double(i) / m, 1.8);
        it = sums.emplace(m, sum).first;
    }
    return it->second;
}

// The drop of the headers (Pa), with the coil's stubs.
double headerDrop(const Input &in, const Output &out, float stubDrop)
{
    const float headerBore = out.Dcoll ? *out.Dcoll : in.Dcoll;
    const float headers = out.Ncoll ? *out.Ncoll : in.Ncoll;
    const float tubeArea = section(in.Dit);
    const float headerArea = section(headerBore);
    const float r = toSingle(divide(tubeArea, headerArea));
    const float k = toSingle(contractionCoefficient(r));
    const double dynamic = double(in.velocity) * in.velocity * in.Denl * 0.5;
    const float entry = toSingle(dynamic * (1.0 - double(r) * r + k));
    const float exit = toSingle(dynamic * (double(r) * r + (1.0 - r) * (1.0 - r) - 1.0));   // a recovery

    const float volume = toSingle(divide(in.massFlow, in.Denl));   // m³/s
    const float connectionVelocity = toSingle(divide(divide(volume, headerArea), headers));
    const float connection = toSingle(1.3 * 0.5 * in.Denl * double(connectionVelocity) * connectionVelocity);

    // Friction along a header: the flow leaves it branch by branch, and the
    // gradients of the branches are summed over the whole length. With the
    // velocity u_i = (1 - i/m) u_0 of branch i, the gradient
    // 2 x 0.046 Re^-0.2 rho u² / D goes as u^1.8: the sum is the first
    // branch's gradient times the sum of (1 - i/m)^1.8.
    const float length = toSingle(divide(double(in.Palt) * in.Ntubi, headers));
    const int branches = toInteger(divide(in.Nalim, headers));
    float friction = 0;
    if (branches > 0) {
        const float u = toSingle(divide(divide(volume, headers), headerArea));
        const float re = toSingle(divide(double(headerBore) * u, in.Viscl));
        const float f = toSingle(divide(0.046, power(re, 0.2)));
        const double first = divide(double(u) * u * 2.0 * f * in.Denl, headerBore);
        friction = toSingle(length * first * branchShares(branches));
    }
    return 2.0 * connection + friction + entry + exit + stubDrop;
}

} // namespace

float requiredDiameter(float Dit, float Nalim, int headers)
{
    const double section = double(Dit) * Dit * (Nalim * kPi / 4.0) * kSectionShare / headers;
    return toSingle(squareRoot(4.0 / kPi * section) * 1000.0);
}

std::string pipeCodeFor(int n)
{
    static constexpr struct { int from; const char *code; } table[] = {
        {98, ""},          // no pipe: one more header
        {75, "010160"},
        {67, "010158"},
        {52, "010127"},
        {40, "010129"},
        {34, "010128"},
        {27, "010114"},
        {21, "010112"},
        {15, "010110"},
    };
    for (const auto &row : table)
        if (n >= row.from)
            return row.code;
    return "010108";
}

double contractionCoefficient(double r)
{
    return ((((( -5.9851 * r + 17.931) * r - 18.243) * r + 7.5135) * r - 1.5499) * r - 0.2481) * r + 0.5814;
}

void compute(const Input &in, RatingState &state, Output &out)
{
    if (in.rule != 1) {
        out.Ncoll = 1;
        out.Mn = std::string();
        out.DcollExt = 0.0f;
    }
    state.EspAttrito = -0.2f;
    state.FattoreAttrito = toSingle(0.046 * power(in.reynolds, -0.2));
    state.PerditaUnitaria =
        toSingle(divide(double(in.velocity) * in.velocity * 2.0 * state.FattoreAttrito * in.Denl, in.Dit));
    out.coilDrop = toSingle(state.PerditaUnitaria / 1000.0 * in.leq * 1.15);   // bends: 15 % more
    const float stubDrop = toSingle(state.PerditaUnitaria * 2.0 * kStubLength);
    out.ProfSTD = 0.0f;

    switch (in.rule) {
    case 0:
        out.headerDrop = 0.0f;
        return;
    case 2:
        chooseByDiameter(in, out);
        break;
    case 3:
        chooseStandard(in, out);
        break;
    default:
        break;
    }
    out.headerDrop = toSingle(headerDrop(in, out, stubDrop) / 1000.0);
}

} // namespace brumo::engine::headers

namespace brumo::engine {

namespace {

constexpr auto kInput = bindings(
    BRUMO_READ_AS(Batt, Seldiacoll, rule), BRUMO_READ(calc, Ncoll),        BRUMO_READ(calc, vf1),
    BRUMO_READ(calc, Ottim),               BRUMO_READ(calc, Applicazione), BRUMO_READ(Aletta, Geometria),
    BRUMO_READ(Batt, nr),                  BRUMO_READ(Coll, Dcoll),        BRUMO_READ(calc, leq));
// The chosen header, in this order (the wall's setter reads the diameters);
// the coil's drop is the caller's.
constexpr auto kHeader = bindings(
    BRUMO_WRITE(calc, Ncoll), BRUMO_WRITE(Coll, Dcoll),  BRUMO_WRITE(Coll, DcollExt),
    BRUMO_WRITE(Coll, Mn),    BRUMO_WRITE(Coll, SpColl), BRUMO_WRITE(Coll, ProfSTD));

headers::Input headerInput(const Parts &parts, float Nalim, float Palt, float Ntubi, float Dit, float Denl, float Viscl)
{
    headers::Input in;
    readAll(kInput, parts, in);
    in.Nalim = Nalim;
    in.Palt = Palt;
    in.Ntubi = Ntubi;
    in.Dit = Dit;
    in.Denl = Denl;
    in.Viscl = Viscl;
    return in;
}

} // namespace

float calc_dpr(Calcoli &calc, RatingState &state, float Nalim, float Palt, float Ntubi, float Dit, float Denl,
               float Ul, float Viscl, float Portglo)
{
    return headerDropAt(Parts(calc), state, {Nalim, Palt, Ntubi, Dit, Denl, Viscl, Ul, calc.rel(), Portglo});
}

float headerDropAt(const Parts &parts, RatingState &state, const TubeFlow &flow)
{
    Calcoli &calc = *parts.calc;
    headers::Input in = headerInput(parts, flow.Nalim, flow.Palt, flow.Ntubi, flow.Dit, flow.Denl, flow.Viscl);
    in.reynolds = flow.reynolds;
    in.velocity = flow.velocity;
    in.massFlow = flow.massFlow;
    headers::Output out;
    runKeeping([&] { headers::compute(in, state, out); },
               [&] {
                   if (out.coilDrop) calc.set_dpr(*out.coilDrop);
                   writeAll(kHeader, parts, out);
               });
    return *out.headerDrop;
}

float calc_dpr10(Calcoli &calc, RatingState &state, float Nalim, float Palt, float Ntubi, float Dit, float Denl,
                 float /*Ul*/, float Viscl, float /*Portglo*/)
{
    const fluidside::SecondPointFlow flow = fluidside::flowAtSecondPoint(calc, state);
    const Parts parts(calc);
    headers::Input in = headerInput(parts, Nalim, Palt, Ntubi, Dit, Denl, Viscl);
    // The velocity and Reynolds number of the second point's flow, with the
    // density and viscosity passed in.
    in.velocity = toSingle(divide(*flow.portpercirc, double(Denl) * state.SezioneTubo));
    in.reynolds = toSingle(divide(double(calc.Tubi()->Dit()) * in.velocity, Viscl));
    in.massFlow = *flow.Portglo10;
    headers::Output out;
    runKeeping([&] { headers::compute(in, state, out); },
               [&] {
                   if (out.coilDrop) calc.Batt()->set_Dpr10(*out.coilDrop);
                   writeAll(kHeader, parts, out);
               });
    return *out.headerDrop;
}

} // namespace brumo::engine
