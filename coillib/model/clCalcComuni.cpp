// The members of the common calculations, each a call into the topic that
// does the work: moist air (Psychrometrics.h), surfaces and air flows
// (AirSurfaces.h), the tube and fin tables (GeometryTables.h), the fan curve
// (FanBalanceStep.h), circuits (Circuits.h and the rating's circuit steps,
// CircuitSteps.h), the air-side drop (AirSideDropStep.h) and the saturation
// searches (SaturationOfFluid.h). The rating's steps run on the module
// variables here (OnModule.h). The input checks and error texts are the
// engine's (engine/InputChecks.cpp, engine/ErrorMessages.cpp), the result
// output's members the output's (output/).

#include "coillib/model/AirSideDropStep.h"
#include "coillib/model/AirSurfaces.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/CircuitSteps.h"
#include "coillib/model/FanBalanceStep.h"
#include "coillib/model/GeometryTables.h"
#include "coillib/model/OnModule.h"
#include "coillib/model/Psychrometrics.h"
#include "coillib/model/SaturationOfFluid.h"
#include "coillib/model/clCalcComuni.h"

namespace brumo {

using engine::RatingState;

// Moist air.
float clCalcComuni::calc_daentt(float entusc, float xusc) { return psychro::calc_daentt(entusc, xusc); }
float clCalcComuni::calc_calcaaa1(float tariausc) { return psychro::calc_calcaaa1(tariausc); }
double clCalcComuni::altitude(float pressatm) { return psychro::altitude(pressatm); }
float clCalcComuni::umido(float ts, float tr, float h, float ptot) { return psychro::umido(ts, tr, h, ptot); }
float clCalcComuni::tbu(float Temp, float ur, float ptot) { return psychro::tbu(Temp, ur, ptot); }
float clCalcComuni::calc_trug(float Temp, float ur, float ptot) { return psychro::calc_trug(Temp, ur, ptot); }
float clCalcComuni::urx(float Temp, float x, float ptot) { return psychro::urx(Temp, x, ptot); }
float clCalcComuni::uspec(float Temp, float ur, float ptot) { return psychro::uspec(Temp, ur, ptot); }
float clCalcComuni::calc_viscdinaria(float Temp) { return psychro::calc_viscdinaria(Temp); }
float clCalcComuni::rugi(float Temp, float x, float ptot) { return psychro::rugi(Temp, x, ptot); }
float clCalcComuni::equ23(float gs, float p, float ptot) { return psychro::equ23(gs, p, ptot); }
float clCalcComuni::entinv(float entmediasup, float Patm) { return psychro::entinv(entmediasup, Patm); }
float clCalcComuni::calc_ent(float Temp, float ur, float Patm) { return psychro::calc_ent(Temp, ur, Patm); }
float clCalcComuni::equ30(float Temp, float x) { return psychro::equ30(Temp, x); }
float clCalcComuni::equ26(float Temp, float x, float ptot) { return psychro::equ26(Temp, x, ptot); }
float clCalcComuni::equ20(float pv, float ptot) { return psychro::equ20(pv, ptot); }
float clCalcComuni::calc_condarial(float Temp) { return psychro::calc_condarial(Temp); }
float clCalcComuni::pst(float Temp) { return psychro::pst(Temp); }
float clCalcComuni::dpst(float Temp) { return psychro::dpst(Temp); }
// The three with the standard air density of the current calculation's coil.
float clCalcComuni::denariaumus(float Temp, float urus, float ptot)
{
    return psychro::denariaumus(Temp, urus, ptot, current().Batt()->Normal());
}
float clCalcComuni::denariaum(float Temp, float ur, float ptot)
{
    return psychro::denariaum(Temp, ur, ptot, current().Batt()->Normal());
}
float clCalcComuni::cparial(float urus) { return psychro::cparial(urus, current().Batt()->Normal()); }

// Tube and fin tables.
float clCalcComuni::Aggdit(float dia, float Sptub, float pa) { return geometry::Aggdit(dia, Sptub, pa); }
float clCalcComuni::Tab19(const std::string &Geometria) { return geometry::Tab19(Geometria); }
float clCalcComuni::TabS05(float dia, float Ntubi, const std::string &TipoTubo)
{
    return geometry::TabS05(dia, Ntubi, TipoTubo);
}
float clCalcComuni::TabS06(const std::string &matal, float pa10, const std::string &Geometria, float nr, float Ntubi)
{
    return geometry::TabS06(matal, pa10, Geometria, nr, Ntubi);
}

// Air flows and surfaces.
float clCalcComuni::calc_vf(float Portaria, float af) { return surfaces::calc_vf(Portaria, af); }
float clCalcComuni::calc_diametroequivalente(float supaletta, float Ntubiutilizzati)
{
    return surfaces::calc_diametroequivalente(supaletta, Ntubiutilizzati);
}
float clCalcComuni::calc_superficiealetta(float Ntubi, float passoaltezza, float nranghi, float passotraranghi)
{
    return surfaces::calc_superficiealetta(Ntubi, passoaltezza, nranghi, passotraranghi);
}
float clCalcComuni::calc_diametroidraulico(float PassoAlette, float spessorealetta, float passoaltezza, float dtc,
                                           float passotraranghi)
{
    return surfaces::calc_diametroidraulico(PassoAlette, spessorealetta, passoaltezza, dtc, passotraranghi);
}
// Bare tubes (no fin pitch) count the coil's own skipped tubes.
float clCalcComuni::calc_supscambioalette(float lungpacco, float PassoAlette, float Ntubi, float nranghi,
                                          float passotraranghi, float passoinaltezza, float dtc,
                                          float spessorealetta, float ntsalt)
{
    return surfaces::calc_supscambioalette(lungpacco, PassoAlette, Ntubi, nranghi, passotraranghi, passoinaltezza,
                                           dtc, spessorealetta, ntsalt,
                                           PassoAlette == 0.0f ? current().Batt()->ntsalt() : 0.0f);
}
float clCalcComuni::calc_suptubi(float Ntubi, float nranghi, float lungpacco, float dtc)
{
    return surfaces::calc_suptubi(Ntubi, nranghi, lungpacco, dtc);
}
float clCalcComuni::calc_supalette(float lungpacco, float PassoAlette, float Ntubi, float nranghi,
                                   float passotraranghi, float Palt, float dtc)
{
    return surfaces::calc_supalette(lungpacco, PassoAlette, Ntubi, nranghi, passotraranghi, Palt, dtc);
}
float clCalcComuni::calc_supint(float diamintubo, float lungpacco, float Ntubi, float nranghi, float ntsalt)
{
    return surfaces::calc_supint(diamintubo, lungpacco, Ntubi, nranghi, ntsalt);
}
float clCalcComuni::calc_supfront(float AltPacco, float lungpacco) { return surfaces::calc_supfront(AltPacco, lungpacco); }
float clCalcComuni::calc_massica(float Portaria, float denaria) { return surfaces::calc_massica(Portaria, denaria); }
float clCalcComuni::calc_portaria(float Massica, float denaria) { return surfaces::calc_portaria(Massica, denaria); }
float clCalcComuni::calc_portariavf(float Vf, float af) { return surfaces::calc_portariavf(Vf, af); }
float clCalcComuni::calc_volint(float Dit, float Lpacco, float Ntubiutil, float Palt, float Nalim)
{
    return surfaces::calc_volint(Dit, Lpacco, Ntubiutil, Palt, Nalim);
}
float clCalcComuni::calc_umf(float pa, float Vf, float Palt, float dtc, float Spal)
{
    return surfaces::calc_umf(pa, Vf, Palt, dtc, Spal);
}
float clCalcComuni::calc_AcquaCond(float m1, float d1, float X1, float X2)
{
    return surfaces::calc_AcquaCond(m1, d1, X1, X2);
}
uint8_t clCalcComuni::calc_stdalette(uint8_t /*TipoEvap*/) { return 0; }
uint8_t clCalcComuni::calc_stdtubi(uint8_t /*TipoEvap*/) { return 0; }

// Fans: the polynomial curve of the current calculation's fans.
float clCalcComuni::calc_Curva(float x, float PercCurva)
{
    return fans::calc_Curva(fans::curveOf(*current().Vent(), *current().Vent()), x, PercCurva);
}
float clCalcComuni::calc_port1(float Mc1, int16_t PercCurva, int16_t NumeroFans)
{
    return fans::calc_port1(Mc1, PercCurva, NumeroFans);
}
float clCalcComuni::calc_port2(float Mc4, int16_t PercCurva, int16_t NumeroFans)
{
    return fans::calc_port2(Mc4, PercCurva, NumeroFans);
}

// Circuits and the rating's circuit steps.
int16_t clCalcComuni::calc_nrTubi(float Alt1Pacco, float Palt) { return circuits::calc_nrTubi(Alt1Pacco, Palt); }
int16_t clCalcComuni::calc_nrRanghi(int16_t Ntubi, int16_t Nalim, uint8_t posalim)
{
    return circuits::calc_nrRanghi(Ntubi, Nalim, posalim);
}
int16_t clCalcComuni::verifica(bool BlackBox)
{
    return onModule([&](RatingState &s) { return circuits::verifica(s, BlackBox); });
}
void clCalcComuni::Verifica2() { onModule([](RatingState &s) { circuits::Verifica2(s); }); }
uint8_t clCalcComuni::CheckNrRetus() { return onModule([](RatingState &s) { return circuits::CheckNrRetus(s); }); }

// The air-side drop of the current rating.
void clCalcComuni::calc_dpv() { onModule([](RatingState &s) { airdrop::calc_dpv(s); }); }

// Saturation searches over the fluid's range.
float clCalcComuni::invtp(const std::string &Posrefr, float pres) { return saturation::invtp(Posrefr, pres); }
float clCalcComuni::calc_tgasdatmedioglide(const std::string &Posrefr, float tgas)
{
    return saturation::calc_tgasdatmedioglide(Posrefr, tgas);
}

} // namespace brumo
