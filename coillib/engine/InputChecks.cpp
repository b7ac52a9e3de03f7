#include "coillib/engine/InputChecks.h"

#include "coillib/engine/ErrorMessages.h"
#include "coillib/engine/KeepOnFault.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/Psychrometrics.h"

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

    // 1. Design mode.
    if (!in.NrReTusPippo) {
        switch (in.NrReTus) {
        case 0:   // rows given
            if (in.nr <= 0.0f) {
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
    case 0:   // circuits given; only exactly 0 fails
        if (in.Nalim == 0.0f) {
            fail(out, 1004);
            return;
        }
        out.nts = 0.0f;
        out.MaxDPR = 0.0f;
        break;
    case 1:   // tubes per circuit given
        if (in.nts <= 0.0f) {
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

    // 5. Air flow.
    switch (in.Mass) {
    case 0:
        if (in.Portaria == 0.0f) {
            fail(out, 1009);
            return;
        }
        out.Massica = 0.0f;
        out.Vf = 0.0f;
        break;
    case 1:
        if (in.Massica == 0.0f) {
            fail(out, 1010);
            return;
        }
        out.Portaria = 0.0f;
        out.Vf = 0.0f;
        break;
    case 2:
        if (in.Vf == 0.0f) {
            fail(out, 1011);
            return;
        }
        out.Massica = 0.0f;
        out.Portaria = 0.0f;
        break;
    default:   // 3, the fan curve, and any other value
        break;
    }

    // 6. Fluid flow.
    switch (in.poscmbbatacqua) {
    case 0:   // outlet temperature given
        out.Portglo = 0.0f;
        out.PortVolFlu = 0.0f;
        break;
    case 1:
        if (in.PortVolFlu == 0.0f) {
            fail(out, 1014);
            return;
        }
        out.Portglo = 0.0f;
        out.tuscfl = 0.0f;
        break;
    case 2:
        if (in.Portglo == 0.0f) {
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

int32_t clCalcComuni::Controlli()
{
    using namespace engine;
    Calcoli &calc = current();
    RefPtr<_clBatteria> batt = calc.Batt();
    RefPtr<_clRefrigeranti> fluid = calc.Refrig();
    RefPtr<_clAletta> fin = calc.Aletta();

    inputs::Input in;
    in.NrReTusPippo = batt->NrReTusPippo();
    in.NrReTus = batt->NrReTus();
    in.nr = batt->nr();
    in.Resa10 = batt->Resa10();
    in.NalimNts = batt->NalimNts();
    in.Nalim = batt->Nalim();
    in.nts = batt->nts();
    in.MaxDPR = batt->MaxDPR();
    in.Lpacco = batt->Lpacco();
    in.Lungeqagg = batt->Lungeqagg();
    in.Urariaingr = batt->Urariaingr();
    in.Mass = batt->Mass();
    in.Portaria = batt->Portaria();
    in.Massica = batt->Massica();
    in.Vf = batt->Vf();
    in.Tariaingr = batt->Tariaingr();
    in.Patm = batt->Patm();
    in.FKCorr = batt->FKCorr();
    in.TipoBatt = batt->TipoBatt();
    in.TypAll = batt->TypAll();
    in.poscmbbatacqua = calc.poscmbbatacqua();
    in.PortVolFlu = fluid->PortVolFlu();
    in.Portglo = fluid->Portglo();
    in.tingrfl = fluid->tingrfl();
    in.tuscfl = fluid->tuscfl();
    in.Posrefr = fluid->Posrefr();
    in.fluidName = fluid->Nome();
    in.tcond = fluid->tcond();
    in.sott = fluid->sott();
    in.teva = fluid->teva();
    in.surr = fluid->surr();
    in.dt = calc.dt();
    in.device = calc.device();
    in.geometryLoaded = !inputs::trimmed(fin->Nome()).empty();
    in.vf1 = calc.vf1();
    in.loadGeometry = [&] { return fin->CaricaGeometria(calc.Ottim(), in.TipoBatt, in.vf1); };

    inputs::Output out;
    runKeeping([&] { inputs::check(in, out); }, [&] {
        if (out.TariaUsc10) batt->set_TariaUsc10(*out.TariaUsc10);
        if (out.Resa10) batt->set_Resa10(*out.Resa10);
        if (out.nr) batt->set_nr(*out.nr);
        if (out.nts) batt->set_nts(*out.nts);
        if (out.MaxDPR) batt->set_MaxDPR(*out.MaxDPR);
        if (out.Nalim) batt->set_Nalim(*out.Nalim);
        if (out.Massica) batt->set_Massica(*out.Massica);
        if (out.Vf) batt->set_Vf(*out.Vf);
        if (out.Portaria) batt->set_Portaria(*out.Portaria);
        if (out.Portglo) fluid->set_Portglo(*out.Portglo);
        if (out.PortVolFlu) fluid->set_PortVolFlu(*out.PortVolFlu);
        if (out.tuscfl) fluid->set_tuscfl(*out.tuscfl);
        if (out.material) {
            fin->set_Matale(out.material->letter);
            fin->set_condal(out.material->conductivity);
        }
        if (out.FKCorr) batt->set_FKCorr(*out.FKCorr);
    });
    if (out.id != 0)
        reportError(calc, out.textId, out.suffix);
    return out.id;
}

} // namespace brumo
