#pragma once
// The coil library's type library "BrumoH2OS": the identifiers of its classes
// and interfaces and the interfaces themselves. Both the program and the
// library include this header; the program creates Calcoli by its class
// identifier through the component layer and calls it through these
// interfaces only.
//
// The properties of every interface are generated from its member table,
// coillib/interface/<class>.def, one line per member in interface order:
//
//   BRUMO_PROPERTY(Type, name)              plain storage: name() returns the value,
//                                           set_name(v) stores it (checked, see below)
//   BRUMO_PROPERTY_HANDWRITTEN(Type, name)  the same, but the class writes its own
//                                           set_name (a setter that does more than store)
//   BRUMO_PART(class, name)                 a part object of Calcoli: name() returns it,
//                                           creating it on first use; set_name(p) replaces
//                                           it, p may be null
//   BRUMO_PRIVATE(Type, name)               storage of the class only, not on the interface
//
// Each line ends with a comment: the unit in brackets, then the meaning.
// The unit is the one the library holds the value in; "[set mm, read m]"
// marks the lengths whose setter takes millimetres and divides them by
// 1000. "[-]" is a pure number or a count, "[code]" a coded choice, "[flag]"
// a yes/no value, "[text]" a text, "[part]" a part object. The kind follows
// in brackets where it helps: input (set before Calcolo), switch, result,
// working (passed between the steps of a rating), fluid (the last fluid
// evaluation), slot (kept and returned, read by nothing in the library).
//
// Types: Single (float; set from a double through brumo::toSingle, which
// raises CalcError on an overflow or a non-finite value), Byte (uint8_t,
// brumo::toByte), Integer (int16_t, brumo::toInteger), Long (int32_t,
// brumo::toLong), both rounding halves to even and checking the range,
// Boolean (bool) and String (std::string, UTF-8).
//
// Adding a property to a class: add its line, with its unit and meaning, to
// the class's .def table at its place in the interface order; nothing else
// (for a _HANDWRITTEN one, also define `void <class>::set_<name>(arg)` in
// the class's .cpp, storing into m_<name>).
// Adding a method: declare it pure virtual under "Methods" in the interface
// below, declare the override in coillib/model/<class>.h and define it in a
// .cpp of your own folder (model/, output/ or engine/): the three folders
// link as one library, so a model class may have members defined in output/
// or engine/.

#include "coillib/interface/PropertyTypes.h"
#include "platform/component/Unknown.h"

#include <cstdint>
#include <string>

namespace brumo {

using component::Guid;
using component::RefPtr;

constexpr Guid LIBID_BrumoH2OS{0x6C333333, 0x36FD, 0x432F, {0x9C, 0xCE, 0xDF, 0xB2, 0x4F, 0x32, 0xB5, 0x94}};

constexpr Guid CLSID_Calcoli{0xB7D8C385, 0x817A, 0x4C51, {0x82, 0x62, 0x55, 0x6C, 0x2C, 0x71, 0xE2, 0xAF}};
constexpr Guid CLSID_clBatteria{0xF1E4BDB9, 0x2877, 0x405F, {0xB8, 0x24, 0x27, 0x09, 0x1F, 0x3B, 0xF9, 0xC8}};
constexpr Guid CLSID_clCollettori{0x3C27003F, 0x1037, 0x42CD, {0x9A, 0x8A, 0x78, 0x00, 0x2F, 0x0E, 0x24, 0x14}};
constexpr Guid CLSID_clAletta{0x47E52323, 0x06C0, 0x4FD3, {0x95, 0x9E, 0x1C, 0x9F, 0x37, 0x85, 0xB1, 0xD8}};
constexpr Guid CLSID_clTubi{0xCD9A5CA2, 0x9D4D, 0x446D, {0xA6, 0x6F, 0x04, 0xA6, 0xC5, 0x2A, 0x81, 0xC8}};
constexpr Guid CLSID_clbundle{0xF8C9821F, 0x6211, 0x4277, {0xAF, 0x91, 0xE6, 0x24, 0xB6, 0xFB, 0x31, 0x7E}};
constexpr Guid CLSID_clRefrigeranti{0xDCF4B434, 0xEE34, 0x4D60, {0xB8, 0x37, 0xEC, 0x19, 0x5B, 0x97, 0xD5, 0x60}};
constexpr Guid CLSID_clVentilatori{0x660DA9FC, 0xADEB, 0x4735, {0x8E, 0x08, 0x01, 0x52, 0x3B, 0x67, 0x5E, 0x29}};
constexpr Guid CLSID_clCalcComuni{0x05F63A45, 0x53DE, 0x4B06, {0xB6, 0x11, 0xD2, 0xA5, 0xB5, 0x86, 0x80, 0xB1}};

struct _clCollettori;
struct _clVentilatori;
struct _clTubi;
struct _clRefrigeranti;
struct _clBatteria;
struct _clAletta;
struct _clCalcComuni;
struct _clbundle;
struct _Calcoli;

#define BRUMO_PROPERTY(T, name) \
    virtual prop::T::value name() const = 0; \
    virtual void set_##name(prop::T::arg value) = 0;
#define BRUMO_PROPERTY_HANDWRITTEN(T, name) BRUMO_PROPERTY(T, name)
#define BRUMO_PART(cls, name) \
    virtual RefPtr<_##cls> name() = 0; \
    virtual void set_##name(_##cls *part) = 0;
#define BRUMO_PRIVATE(T, name)

struct _clCollettori : component::IUnknown
{
    static constexpr Guid iid{0x2A079E03, 0x55DD, 0x4C74, {0xA2, 0x45, 0x2E, 0x68, 0x6A, 0x43, 0xE6, 0x74}};

#include "coillib/interface/clCollettori.def"

    // Methods
};

struct _clVentilatori : component::IUnknown
{
    static constexpr Guid iid{0x5B5CCC44, 0x8433, 0x4BF9, {0x81, 0xD8, 0xDA, 0x02, 0x89, 0xE3, 0x90, 0xDF}};

#include "coillib/interface/clVentilatori.def"

    // Methods
    // Four-point fan curve: its segments and the curve at a flow per fan.
    virtual float tratto1(float x) = 0;
    virtual float Tratto(float x, float PercCurva) = 0;
    virtual float tratto2(float x) = 0;
    virtual float tratto3(float x) = 0;
    // One step of the fan/coil balance: 0 balanced, 1 failed, 2 rate again.
    virtual uint8_t gestvent() = 0;
};

struct _clTubi : component::IUnknown
{
    static constexpr Guid iid{0xEFDDA8D8, 0x15B5, 0x4046, {0xAE, 0xFE, 0xA6, 0x9E, 0xCC, 0xC6, 0x2D, 0xD4}};

#include "coillib/interface/clTubi.def"

    // Methods
    // Tube diameter over the fin collars (no fins: pa = 0).
    virtual float calc_dtc(float pa, float Dit, float Sptub, float Spal) = 0;
};

struct _clRefrigeranti : component::IUnknown
{
    static constexpr Guid iid{0x307D2557, 0xE6B1, 0x4A52, {0xA9, 0xA9, 0x28, 0x5D, 0x7A, 0x46, 0x9F, 0x87}};

#include "coillib/interface/clRefrigeranti.def"

    // Methods
    // Evaluates the fluid at Temp (C) into Calcoli, loading the row of
    // Posrefr first when it is not the one loaded.
    virtual void Refral(float Temp, const std::string &Refr) = 0;
    virtual double calc_hv(double x, double hv6, double hv5, double hv4, double hv3, double hv2, double hv1, double hv0) = 0;
    virtual double calc_dt(double x, double dt6, double dt5, double dt4, double dt3, double dt2, double dt1, double dt0) = 0;
};

struct _clBatteria : component::IUnknown
{
    static constexpr Guid iid{0x6ED0D5F2, 0x2152, 0x4B47, {0xBA, 0xB1, 0x24, 0x98, 0xDD, 0xA4, 0xE1, 0xC6}};

#include "coillib/interface/clBatteria.def"

    // Methods
    // Atmospheric pressure (kPa) at the altitude `metri` (m).
    virtual float pressatm(float metri) = 0;
};

struct _clAletta : component::IUnknown
{
    static constexpr Guid iid{0xD2DCE5DD, 0xC092, 0x427E, {0xBA, 0x1B, 0xF3, 0x72, 0x3D, 0xD5, 0x2D, 0x42}};

#include "coillib/interface/clAletta.def"

    // Methods
    // Loads the row of table "Aletta" for a position key and coil type: 0
    // when loaded, 1 when there is none.
    virtual int16_t CaricaGeometria(const std::string &Posizione, const std::string &TipoBatt, bool Cliente) = 0;
    virtual float bi0(float x) = 0;
    virtual float bi1(float x) = 0;
    virtual float bk0(float x) = 0;
    virtual float bk1(float x) = 0;
    virtual float calc_cpa_fpaal(float PassoAlette, const std::string &TipoAl) = 0;
    virtual float calc_npa_fpaal(float PassoAlette, const std::string &TipoAl) = 0;
    virtual float calc_cpaavalut(float Config, float &d27, int16_t nranghi) = 0;
};

struct _clCalcComuni : component::IUnknown
{
    static constexpr Guid iid{0xDC4D13D5, 0xDDAE, 0x49B0, {0x85, 0x94, 0xC4, 0x0A, 0x5B, 0x96, 0x17, 0xEB}};

#include "coillib/interface/clCalcComuni.def"

    // Methods, in interface order. PrtName (first), OutputVideo, siglaalCom
    // and CaricaLogo (after CheckNrRetus) belong to the result output.
    // Moist air (temperatures °C, relative humidity %, pressures named
    // ptot/Patm in kPa except in umido, rugi, equ20, equ23, equ26: Pa).
    virtual float calc_daentt(float entusc, float xusc) = 0;
    virtual float calc_calcaaa1(float tariausc) = 0;
    // Circuits and rows.
    virtual int16_t calc_nrTubi(float Alt1Pacco, float Palt) = 0;
    virtual int16_t calc_nrRanghi(int16_t Ntubi, int16_t Nalim, uint8_t posalim) = 0;
    // Inner tube diameter (m) of an outer diameter (mm), wall (m) and fin pitch (m).
    virtual float Aggdit(float dia, float Sptub, float pa) = 0;
    virtual int16_t verifica(bool BlackBox) = 0;
    virtual void Verifica2() = 0;
    virtual double altitude(float pressatm) = 0;
    virtual float umido(float ts, float tr, float h, float ptot) = 0;
    virtual float tbu(float Temp, float ur, float ptot) = 0;
    virtual float calc_trug(float Temp, float ur, float ptot) = 0;
    virtual float urx(float Temp, float x, float ptot) = 0;
    virtual float uspec(float Temp, float ur, float ptot) = 0;
    virtual float calc_viscdinaria(float Temp) = 0;
    virtual float rugi(float Temp, float x, float ptot) = 0;
    virtual float equ23(float gs, float p, float ptot) = 0;
    virtual float entinv(float entmediasup, float Patm) = 0;
    virtual float calc_ent(float Temp, float ur, float Patm) = 0;
    virtual float denariaumus(float Temp, float urus, float ptot) = 0;
    virtual float equ30(float Temp, float x) = 0;
    virtual float equ26(float Temp, float x, float ptot) = 0;
    virtual float equ20(float pv, float ptot) = 0;
    virtual float denariaum(float Temp, float ur, float ptot) = 0;
    virtual float cparial(float urus) = 0;
    virtual float calc_condarial(float Temp) = 0;
    virtual float pst(float Temp) = 0;
    virtual float dpst(float Temp) = 0;
    // Tube and fin tables.
    virtual float Tab19(const std::string &Geometria) = 0;
    virtual float TabS05(float dia, float Ntubi, const std::string &TipoTubo) = 0;
    // Air and surface quantities (lengths m, flows m³/h or kg/s).
    virtual float calc_vf(float Portaria, float af) = 0;
    virtual float TabS06(const std::string &matal, float pa10, const std::string &Geometria, float nr, float Ntubi) = 0;
    // Pressure of the polynomial fan curve of the current calculation's Vent.
    virtual float calc_Curva(float x, float PercCurva) = 0;
    virtual float calc_diametroequivalente(float supaletta, float Ntubiutilizzati) = 0;
    virtual float calc_superficiealetta(float Ntubi, float passoaltezza, float nranghi, float passotraranghi) = 0;
    virtual float calc_diametroidraulico(float PassoAlette, float spessorealetta, float passoaltezza, float dtc,
                                         float passotraranghi) = 0;
    virtual float calc_supscambioalette(float lungpacco, float PassoAlette, float Ntubi, float nranghi,
                                        float passotraranghi, float passoinaltezza, float dtc, float spessorealetta,
                                        float ntsalt) = 0;
    virtual float calc_suptubi(float Ntubi, float nranghi, float lungpacco, float dtc) = 0;
    virtual float calc_supalette(float lungpacco, float PassoAlette, float Ntubi, float nranghi, float passotraranghi,
                                 float Palt, float dtc) = 0;
    virtual float calc_supint(float diamintubo, float lungpacco, float Ntubi, float nranghi, float ntsalt) = 0;
    virtual float calc_supfront(float AltPacco, float lungpacco) = 0;
    // Fan flow brackets (whole coil, m³/h).
    virtual float calc_port1(float Mc1, int16_t PercCurva, int16_t NumeroFans) = 0;
    virtual float calc_port2(float Mc4, int16_t PercCurva, int16_t NumeroFans) = 0;
    virtual uint8_t calc_stdalette(uint8_t TipoEvap) = 0;
    virtual uint8_t calc_stdtubi(uint8_t TipoEvap) = 0;
    virtual float calc_massica(float Portaria, float denaria) = 0;
    virtual float calc_portaria(float Massica, float denaria) = 0;
    virtual float calc_portariavf(float Vf, float af) = 0;
    virtual float calc_volint(float Dit, float Lpacco, float Ntubiutil, float Palt, float Nalim) = 0;
    virtual float calc_umf(float pa, float Vf, float Palt, float dtc, float Spal) = 0;
    // Saturation temperature (C) of a pressure in bar; -500 when not found.
    virtual float invtp(const std::string &Posrefr, float pres) = 0;
    // The input checks of a rating: 0, or the code of the first that fails
    // (its message shown when the caller asked for messages).
    virtual int32_t Controlli() = 0;
    // The text of an error code, "No description from error" when it has none.
    virtual std::string InsertErrors(int32_t nrError) = 0;
    // Shows a message when the caller asked for messages (TypeErrorOutput 1).
    virtual void MyMsgBox(const std::string &TextErrore, int32_t TypeError, const std::string &TitleError) = 0;
    // Vapour-end temperature of a glide whose mean is tgas; tgas when not found.
    virtual float calc_tgasdatmedioglide(const std::string &Posrefr, float tgas) = 0;
    // Air-side pressure drop of the current rating into Calcoli.dpv.
    virtual void calc_dpv() = 0;
    // The rows-and-capacity check: 0 accept, 1 rate again, 2 too many rows, 3 capacity above the air's.
    virtual uint8_t CheckNrRetus() = 0;
    // The result output: the result window filled with the rating that has
    // just finished (shown modally), the coil designation, and the working
    // icon (1 adds it, 0 removes it, other values do nothing).
    virtual void OutputVideo() = 0;
    virtual std::string siglaalCom() = 0;
    virtual void CaricaLogo(uint8_t Cippo) = 0;
    virtual float calc_AcquaCond(float m1, float d1, float X1, float X2) = 0;
};

struct _clbundle : component::IUnknown
{
    static constexpr Guid iid{0x95A51ABD, 0x1AEE, 0x4AFA, {0x85, 0x6E, 0x68, 0xC3, 0x56, 0xF6, 0x06, 0xF9}};

#include "coillib/interface/clbundle.def"

    // Methods
    // Euler numbers of bare tube banks (staggered "_1", in-line "_075") and
    // their corrections; calc_dpbdl puts them together for a bank.
    virtual float legge1_1(float rearia) = 0;
    virtual float legge2_1(float rearia) = 0;
    virtual float legge3_1(float rearia) = 0;
    virtual float legge4_1(float rearia) = 0;
    virtual float legge4k1(float rappbdl, float rearia) = 0;
    virtual float legge4_075(float rearia) = 0;
    virtual float legge3k1(float rappbdl, float rearia) = 0;
    virtual float legge3_075(float rearia) = 0;
    virtual float legge2k1(float rappbdl, float rearia) = 0;
    virtual float legge2_075(float rearia) = 0;
    virtual float legge1k1(float rappbdl, float rearia) = 0;
    virtual float legge1_075(float rearia) = 0;
    virtual float k1_1(float rearia, float rappbdl) = 0;
    virtual float calc_dpbdl(float rearia, float Dit, float Palt, float Sptub, int32_t nranghi, uint8_t Config) = 0;
    virtual float k1_075(float abdl, float bbdl, float rearia, float rappbdl) = 0;
};

struct _Calcoli : component::IUnknown
{
    static constexpr Guid iid{0xD42427D0, 0x3FCA, 0x45AD, {0x9E, 0x3E, 0x62, 0x49, 0xBA, 0x0A, 0x0C, 0xAF}};

#include "coillib/interface/Calcoli.def"

    // Methods
    // Runs one rating; 0 when rated, otherwise an error code.
    virtual int16_t Calcolo() = 0;
    // Load header code `Mn` from "MnCollettori" into Coll.
    virtual void DCollMnDb(const std::string &Mn) = 0;
    // Load the standard header of a geometry, circuit count and row count from "Sp007" into Coll.
    virtual void DCollExtdb(const std::string &Geometria, float Nalim, float nr) = 0;
    // The coil designation.
    virtual std::string siglaal() = 0;
};

#undef BRUMO_PROPERTY
#undef BRUMO_PROPERTY_HANDWRITTEN
#undef BRUMO_PART
#undef BRUMO_PRIVATE

} // namespace brumo
