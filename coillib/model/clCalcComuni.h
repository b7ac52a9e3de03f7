#pragma once
// The common calculations: psychrometrics, surfaces, geometry tables,
// circuits, air-side pressure drop, checks and output helpers (methods only).
// Part object of Calcoli; its properties come from its member table
// coillib/interface/clCalcComuni.def (see coillib/interface/BrumoH2OS.h for how to add
// a property or a method). It reaches the other parts through current().

#include "coillib/interface/BrumoH2OS.h"
#include "coillib/model/PropertyStore.h"

namespace brumo {

class clCalcComuni final : public component::ComObject<_clCalcComuni>
{
public:
    // Moist air (temperatures °C, relative humidity %, pressures named
    // ptot/Patm in kPa except in umido, rugi, equ20, equ23, equ26: Pa).
    float calc_daentt(float entusc, float xusc) override;
    float calc_calcaaa1(float tariausc) override;
    // Circuits and rows.
    int16_t calc_nrTubi(float Alt1Pacco, float Palt) override;
    int16_t calc_nrRanghi(int16_t Ntubi, int16_t Nalim, uint8_t posalim) override;
    // Inner tube diameter (m) of an outer diameter (mm), wall (m) and fin pitch (m).
    float Aggdit(float dia, float Sptub, float pa) override;
    int16_t verifica(bool BlackBox) override;
    void Verifica2() override;
    double altitude(float pressatm) override;
    float umido(float ts, float tr, float h, float ptot) override;
    float tbu(float Temp, float ur, float ptot) override;
    float calc_trug(float Temp, float ur, float ptot) override;
    float urx(float Temp, float x, float ptot) override;
    float uspec(float Temp, float ur, float ptot) override;
    float calc_viscdinaria(float Temp) override;
    float rugi(float Temp, float x, float ptot) override;
    float equ23(float gs, float p, float ptot) override;
    float entinv(float entmediasup, float Patm) override;
    float calc_ent(float Temp, float ur, float Patm) override;
    float denariaumus(float Temp, float urus, float ptot) override;
    float equ30(float Temp, float x) override;
    float equ26(float Temp, float x, float ptot) override;
    float equ20(float pv, float ptot) override;
    float denariaum(float Temp, float ur, float ptot) override;
    float cparial(float urus) override;
    float calc_condarial(float Temp) override;
    float pst(float Temp) override;
    float dpst(float Temp) override;
    // Tube and fin tables.
    float Tab19(const std::string &Geometria) override;
    float TabS05(float dia, float Ntubi, const std::string &TipoTubo) override;
    // Air and surface quantities (lengths m, flows m³/h or kg/s).
    float calc_vf(float Portaria, float af) override;
    float TabS06(const std::string &matal, float pa10, const std::string &Geometria, float nr, float Ntubi) override;
    // Pressure of the polynomial fan curve of the current calculation's Vent.
    float calc_Curva(float x, float PercCurva) override;
    float calc_diametroequivalente(float supaletta, float Ntubiutilizzati) override;
    float calc_superficiealetta(float Ntubi, float passoaltezza, float nranghi, float passotraranghi) override;
    float calc_diametroidraulico(float PassoAlette, float spessorealetta, float passoaltezza, float dtc,
                                         float passotraranghi) override;
    float calc_supscambioalette(float lungpacco, float PassoAlette, float Ntubi, float nranghi,
                                        float passotraranghi, float passoinaltezza, float dtc, float spessorealetta,
                                        float ntsalt) override;
    float calc_suptubi(float Ntubi, float nranghi, float lungpacco, float dtc) override;
    float calc_supalette(float lungpacco, float PassoAlette, float Ntubi, float nranghi, float passotraranghi,
                                 float Palt, float dtc) override;
    float calc_supint(float diamintubo, float lungpacco, float Ntubi, float nranghi, float ntsalt) override;
    float calc_supfront(float AltPacco, float lungpacco) override;
    // Fan flow brackets (whole coil, m³/h).
    float calc_port1(float Mc1, int16_t PercCurva, int16_t NumeroFans) override;
    float calc_port2(float Mc4, int16_t PercCurva, int16_t NumeroFans) override;
    uint8_t calc_stdalette(uint8_t TipoEvap) override;
    uint8_t calc_stdtubi(uint8_t TipoEvap) override;
    float calc_massica(float Portaria, float denaria) override;
    float calc_portaria(float Massica, float denaria) override;
    float calc_portariavf(float Vf, float af) override;
    float calc_volint(float Dit, float Lpacco, float Ntubiutil, float Palt, float Nalim) override;
    float calc_umf(float pa, float Vf, float Palt, float dtc, float Spal) override;
    // Saturation searches over the fluid's range.
    float invtp(const std::string &Posrefr, float pres) override;
    // The rating's input checks and error messages (defined by the engine).
    int32_t Controlli() override;
    std::string InsertErrors(int32_t nrError) override;
    void MyMsgBox(const std::string &TextErrore, int32_t TypeError, const std::string &TitleError) override;
    float calc_tgasdatmedioglide(const std::string &Posrefr, float tgas) override;
    // Air-side pressure drop of the current rating.
    void calc_dpv() override;
    // The rows-and-capacity check: 0 accept, 1 rate again, 2 too many rows, 3 capacity above the air's.
    uint8_t CheckNrRetus() override;
    // The result output (defined in coillib/output).
    void OutputVideo() override;
    std::string siglaalCom() override;
    void CaricaLogo(uint8_t Cippo) override;
    float calc_AcquaCond(float m1, float d1, float X1, float X2) override;

#include "coillib/model/PropertyMacros.h"
#include "coillib/interface/clCalcComuni.def"
#include "coillib/model/PropertyMacrosEnd.h"
};

} // namespace brumo
