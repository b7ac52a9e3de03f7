#include "coillib/engine/InputChecks.h"

#include "coillib/engine/ErrorMessages.h"
#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/PropertyBinding.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/Psychrometrics.h"

#include <cmath>

namespace brumo {

namespace engine::inputs {

std::optional<FinMaterial> finMaterial(uint8_t TypAll)
{
    static constexpr FinMaterial table[] = {
        {"A", 200},   // 1 aluminium
        {"C", 300},   // 2 copper
        {"P", 170},   // 3 pre-painted aluminium
        {"H", 200},   // 4 hydrophilic aluminium
        {"S", 58},    // 5 steel
    };
    if (TypAll < 1 || TypAll > 5)
        return std::nullopt;
    return table[TypAll - 1];
}

std::string trimmed(const std::string &s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool isCompressedAir(const std::string &fluidName) { return trimmed(fluidName) == "Aria Compressa"; }

namespace {

// A count: a whole number.
bool whole(float v) { return v == std::floor(v); }

// A switch of the interface: the values 0 to values - 1 are its own, any
// other is refused with `id`.
struct Switch
{
    uint8_t Input::*field;
    uint8_t values;
    int32_t id;
};

// The switches in the order they are checked.
constexpr Switch kSwitches[] = {
    {&Input::NrReTus, 3, 1002},          // design mode: rows, capacity or outlet air given
    {&Input::NalimNts, 4, 1054},         // circuits, tubes per circuit or largest drop given (3 read as 2)
    {&Input::Flag1, 2, 1055},            // tubes per row from the height, or given
    {&Input::TubiNoUtil, 3, 1056},       // unused tubes: none, given, computed
    {&Input::LatoAlim, 2, 1057},         // circuit connections on the same or opposite sides
    {&Input::Seldiacoll, 4, 1058},       // header: none, given, chosen, standard
    {&Input::Mass, 4, 1012},             // air volume flow, mass flow, face velocity or fan curve
    {&Input::TipoVent, 2, 1059},         // fan curve: four points or polynomial
    {&Input::Orientvent, 3, 1060},       // the fans' air: leaving, entering, entering at standard density
    {&Input::poscmbbatacqua, 3, 1013},   // fluid outlet temperature, volume flow or mass flow given
    {&Input::gol, 3, 1061},              // the fluid row as it is, as a liquid or as a gas
    {&Input::TipoTubo, 4, 1062},         // smooth, inner grooved, cross grooved, with turbulators
};
constexpr int32_t kBadCoilType = 1025;

// The limit a refrigerant check shows after its text.
std::string minValue(const std::string &value) { return " Min Value is " + value + " C°"; }

bool fail(Output &out, int32_t id, int32_t textId = 0, std::string suffix = {})
{
    out.id = id;
    out.textId = textId ? textId : id;
    out.suffix = std::move(suffix);
    return true;
}

// Step 11: the fluid or refrigerant temperatures against the air.
bool checkTemperatures(const Input &in, Output &out)
{
    const float tAir = in.Tariaingr;
    if (in.TipoBatt == "W") {
        const bool outletGiven = in.poscmbbatacqua == 0;
        if (in.tingrfl == tAir)
            return fail(out, 1019);
        // A given outlet lies between the fluid's inlet and the air's
        // temperature: no coil takes the fluid past the air.
        if (outletGiven && tAir < in.tingrfl && (in.tingrfl < in.tuscfl || in.tuscfl < tAir))
            return fail(out, 1020);
        if (outletGiven && tAir > in.tingrfl && (in.tingrfl > in.tuscfl || in.tuscfl > tAir))
            return fail(out, 1021);
        if (isCompressedAir(in.fluidName) && tAir > in.tingrfl)
            return fail(out, 1022);
    } else if (in.TipoBatt == "E") {
        if (toSingle(double(in.tcond) - in.sott) <= in.teva && in.device == 0) {
            // Single precision throughout; no half added before Int here.
            const float hundredths = toSingle(floorInt(toSingle(double(in.teva) * 100.0)));
            const float value = toSingle(toSingle(toSingle(hundredths / 100.0) + double(in.sott)) + 5.0);
            return fail(out, 1042, 0, minValue(text::signedText(value)));
        }
        if (toSingle(double(in.teva) + in.surr) >= tAir) {
            const float scaled = toSingle(double(toSingle(double(in.dt) + in.teva)) * 100.0);
            const double value = floorInt(scaled + 0.5) / 100.0 + 1.0;
            return fail(out, 1044, 0, minValue(text::signedText(value)));
        }
    } else if (in.TipoBatt == "C") {
        const float available = toSingle(double(toSingle(double(in.tcond) - in.sott)) - in.dt);
        if (available <= tAir) {
            const float scaled = toSingle(double(available) * 100.0);
            const double value = floorInt(scaled + 0.5) / 100.0 - 1.0;
            return fail(out, 1041, 0, minValue(text::signedText(value)));
        }
    }
    return false;
}

} // namespace

void check(const Input &in, Output &out)
{
    out = Output{};

    // 0. Every switch holds one of its values, the coil type one of its
    // letters.
    for (const Switch &s : kSwitches)
        if (in.*s.field >= s.values) {
            fail(out, s.id);
            return;
        }
    if (in.TipoBatt != "W" && in.TipoBatt != "E" && in.TipoBatt != "C") {
        fail(out, kBadCoilType);
        return;
    }

    // 1. Design mode.
    if (!in.NrReTusPippo) {
        switch (in.NrReTus) {
        case 0:   // rows given
            if (in.nr <= 0.0f || !whole(in.nr)) {
                fail(out, 1001, 1000);   // the text of 1000 under the code 1001
                return;
            }
            out.TariaUsc10 = 0.0f;
            out.Resa10 = 0.0f;
            break;
        case 1:   // capacity at the second point given
            if (in.Resa10 <= 0.0f) {
                fail(out, 1003);
                return;
            }
            out.nr = 0.0f;
            out.TariaUsc10 = 0.0f;
            break;
        case 2:   // outlet air temperature at the second point given
            out.nr = 0.0f;
            out.Resa10 = 0.0f;
            break;
        default:
            break;
        }
    }

    // 2. Circuits.
    switch (in.NalimNts) {
    case 0:   // circuits given; 0 fails here, fewer than 1 once the tubes are known
        if (in.Nalim == 0.0f || !whole(in.Nalim)) {
            fail(out, 1004);
            return;
        }
        out.nts = 0.0f;
        out.MaxDPR = 0.0f;
        break;
    case 1:   // tubes per circuit given
        if (in.nts <= 0.0f || !whole(in.nts)) {
            fail(out, 1005);
            return;
        }
        out.MaxDPR = 0.0f;
        out.Nalim = 0.0f;
        break;
    case 2:   // largest fluid pressure drop given
        if (in.MaxDPR <= 0.0f) {
            fail(out, 1006);
            return;
        }
        out.Nalim = 0.0f;
        out.nts = 0.0f;
        break;
    default:
        break;
    }

    // The tubes per row and the unused tubes, where the caller gives them:
    // whole numbers, at least one tube per row. (The circuit routines
    // compute the unused tubes in the other modes.)
    if (in.Flag1 != 0 && (in.Ntubi <= 0.0f || !whole(in.Ntubi))) {
        fail(out, 1049);
        return;
    }
    const bool unusedComputed = in.NalimNts == 1 || in.NalimNts == 2 || (in.NalimNts == 0 && in.TubiNoUtil == 2);
    if (!unusedComputed && (in.ntsalt < 0.0f || !whole(in.ntsalt))) {
        fail(out, 1050);
        return;
    }

    // 3, 4. Lengths and humidity: no circuit is shorter than its tubes,
    // and no air holds more water than saturated air.
    if (in.Lpacco <= 0.0f) {
        fail(out, 1007);
        return;
    }
    if (in.Lungeqagg < 0.0f) {
        fail(out, 1046);
        return;
    }
    if (in.Urariaingr < 0.0f || in.Urariaingr > 100.0f) {
        fail(out, 1008);
        return;
    }
    // The air's pressure: an altitude the pressure formula serves, and a
    // pressure (given, or set from the altitude) it gives there.
    const bool altitudeServed = in.Altitudine >= psychro::kLowestAltitude && in.Altitudine <= psychro::kHighestAltitude;
    const bool pressureServed = in.Patm >= psychro::pressatm(psychro::kHighestAltitude)
                                && in.Patm <= psychro::pressatm(psychro::kLowestAltitude);
    if ((in.PatmoAlt == 0 && !altitudeServed) || !pressureServed) {
        fail(out, 1047);
        return;
    }
    if (in.Normal != 0.0f && !(in.Normal >= kLeastAirDensity && in.Normal <= kMostAirDensity)) {
        fail(out, 1048);
        return;
    }

    // 5. Air flow: more than none, from whole fans.
    switch (in.Mass) {
    case 0:
        if (in.Portaria <= 0.0f) {
            fail(out, 1009);
            return;
        }
        out.Massica = 0.0f;
        out.Vf = 0.0f;
        break;
    case 1:
        if (in.Massica <= 0.0f) {
            fail(out, 1010);
            return;
        }
        out.Portaria = 0.0f;
        out.Vf = 0.0f;
        break;
    case 2:
        if (in.Vf <= 0.0f) {
            fail(out, 1011);
            return;
        }
        out.Massica = 0.0f;
        out.Portaria = 0.0f;
        break;
    case 3:   // the fan curve
        if (in.NumeroFans < 1.0f || !whole(in.NumeroFans)) {
            fail(out, 1051);
            return;
        }
        break;
    default:
        break;
    }

    // 6. Fluid flow: more than none.
    switch (in.poscmbbatacqua) {
    case 0:   // outlet temperature given
        out.Portglo = 0.0f;
        out.PortVolFlu = 0.0f;
        break;
    case 1:
        if (in.PortVolFlu <= 0.0f) {
            fail(out, 1014);
            return;
        }
        out.Portglo = 0.0f;
        out.tuscfl = 0.0f;
        break;
    case 2:
        if (in.Portglo <= 0.0f) {
            fail(out, 1015);
            return;
        }
        out.PortVolFlu = 0.0f;
        out.tuscfl = 0.0f;
        break;
    default:
        break;
    }

    // 7. Fin geometry.
    if (!in.geometryLoaded && !in.vf1 && in.loadGeometry() != 0) {
        fail(out, 1016);
        return;
    }

    // 8. Fin material.
    if (in.TypAll == 0) {
        fail(out, 1017);
        return;
    }
    out.material = finMaterial(in.TypAll);

    // 9, 10. Fluid and air-side factor.
    if (in.Posrefr.empty()) {
        fail(out, 1018);
        return;
    }
    if (in.FKCorr <= 0.0f)
        out.FKCorr = 1.0f;

    // 11. Temperatures (the outlet checks only where the outlet is given).
    if (checkTemperatures(in, out))
        return;

    // 12. Saturation pressure of the inlet air above the atmosphere's.
    if (toSingle(double(in.Patm) * 1000.0) < psychro::pst(in.Tariaingr) && in.Urariaingr != 0.0f)
        fail(out, 1029);
}

} // namespace engine::inputs

namespace {

constexpr auto kInput = bindings(
    BRUMO_READ(Batt, NrReTusPippo), BRUMO_READ(Batt, NrReTus),     BRUMO_READ(Batt, nr),
    BRUMO_READ(Batt, Resa10),       BRUMO_READ(Batt, NalimNts),    BRUMO_READ(Batt, Nalim),
    BRUMO_READ(Batt, nts),          BRUMO_READ(Batt, MaxDPR),      BRUMO_READ(Batt, Lpacco),
    BRUMO_READ(Batt, Lungeqagg),    BRUMO_READ(Batt, Urariaingr),  BRUMO_READ(Batt, Mass),
    BRUMO_READ(Batt, Portaria),     BRUMO_READ(Batt, Massica),     BRUMO_READ(Batt, Vf),
    BRUMO_READ(Batt, Tariaingr),    BRUMO_READ(Batt, Patm),        BRUMO_READ(Batt, FKCorr),
    BRUMO_READ(Batt, TipoBatt),     BRUMO_READ(Batt, TypAll),      BRUMO_READ(calc, poscmbbatacqua),
    BRUMO_READ(Refrig, PortVolFlu), BRUMO_READ(Refrig, Portglo),   BRUMO_READ(Refrig, tingrfl),
    BRUMO_READ(Refrig, tuscfl),     BRUMO_READ(Refrig, Posrefr),   BRUMO_READ_AS(Refrig, Nome, fluidName),
    BRUMO_READ(Refrig, tcond),      BRUMO_READ(Refrig, sott),      BRUMO_READ(Refrig, teva),
    BRUMO_READ(Refrig, surr),       BRUMO_READ(calc, dt),          BRUMO_READ(calc, device),
    BRUMO_READ(calc, vf1),          BRUMO_READ(Batt, Flag1),       BRUMO_READ(Batt, Ntubi),
    BRUMO_READ(Batt, TubiNoUtil),   BRUMO_READ(Batt, ntsalt),      BRUMO_READ(Batt, NumeroFans),
    BRUMO_READ(Batt, PatmoAlt),     BRUMO_READ(Batt, Altitudine),  BRUMO_READ(Batt, Normal),
    BRUMO_READ(Batt, LatoAlim),     BRUMO_READ(Batt, Seldiacoll),  BRUMO_READ(calc, TipoVent),
    BRUMO_READ(Vent, Orientvent),   BRUMO_READ(Refrig, gol),       BRUMO_READ(Tubi, TipoTubo));

// The corrected inputs, in this order; the fin material is written after
// Portglo, PortVolFlu and tuscfl, before FKCorr.
constexpr auto kCorrected = bindings(
    BRUMO_WRITE(Batt, TariaUsc10), BRUMO_WRITE(Batt, Resa10),    BRUMO_WRITE(Batt, nr),
    BRUMO_WRITE(Batt, nts),        BRUMO_WRITE(Batt, MaxDPR),    BRUMO_WRITE(Batt, Nalim),
    BRUMO_WRITE(Batt, Massica),    BRUMO_WRITE(Batt, Vf),        BRUMO_WRITE(Batt, Portaria),
    BRUMO_WRITE(Refrig, Portglo),  BRUMO_WRITE(Refrig, PortVolFlu), BRUMO_WRITE(Refrig, tuscfl));

} // namespace

int32_t clCalcComuni::Controlli()
{
    using namespace engine;
    Calcoli &calc = current();
    const Parts parts(calc);
    RefPtr<_clAletta> fin = calc.Aletta();

    inputs::Input in;
    readAll(kInput, parts, in);
    in.geometryLoaded = !inputs::trimmed(fin->Nome()).empty();
    in.loadGeometry = [&] { return fin->CaricaGeometria(calc.Ottim(), in.TipoBatt, in.vf1); };

    inputs::Output out;
    runKeeping([&] { inputs::check(in, out); }, [&] {
        writeAll(kCorrected, parts, out);
        if (out.material) {
            fin->set_Matale(out.material->letter);
            fin->set_condal(out.material->conductivity);
        }
        if (out.FKCorr) parts.Batt->set_FKCorr(*out.FKCorr);
    });
    if (out.id != 0)
        reportError(calc, out.textId, out.suffix);
    return out.id;
}

} // namespace brumo
