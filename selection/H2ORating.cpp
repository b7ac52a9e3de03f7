/*
 * Rates one model through the coil library. iRate puts the item's geometry, the selected header
 * variant and the window's Conditions onto the shared calculation object and its Batt, Refrig and
 * Coll sub-objects, runs Calcolo, then copies the results into the item, the result record and an
 * Outcome. Every put and get goes through a wrapper that turns a library exception into
 * CRuntimeError naming the member. The two iRateModel overloads build Conditions from each
 * window's record and write the computed fluid value back; szRateError turns a library code into
 * text.
 */
#include "selection/H2ORating.h"

#include "catalogue/CollVariants.h"
#include "catalogue/Loaders.h"
#include "foundation/Dictionary.h"
#include "platform/RuntimeError.h"
#include "selection/H2OLibrary.h"

#include <cmath>

using brumo::_Calcoli;
using component::RefPtr;

namespace {

// What a rating reads of either window's conditions.
struct Conditions
{
    bool brine = true;
    // Chooses between the library's two modes: flow given and outlet temperature computed, or the
    // reverse.
    bool flowMode = false; // the fluid flow is given, else the outlet temperature
    double tAir = 0;
    double urAir = 0;
    double tInFlu = 0;
    double tOutFlu = 0;
    // Divided by the unit count before it reaches the library.
    double porFlu = 0; // l/h of all units
    double reserve = 0;
    double dpMax = 0;
    double altitude = 0;
    // 99 marks the user fluid, whose properties come from gstFluid.
    int16 codFlu = 0;
    double f0 = 0;
};

// What a rating gives back besides the item and the result record.
struct Outcome
{
    double tOutFlu = 0;  // Refrig.tuscfl
    double volx = 0;     // flow at the second operating point
};

int16 roundHalfEven(double v)
{
    return int16(std::nearbyint(v));
}

// The run-time error of a member the library refused to take or give.
CRuntimeError refused(const char *member, const std::exception &e)
{
    return CRuntimeError(kErrLibraryValue, szTranslate(QStringLiteral("La libreria di calcolo non accetta il valore di"))
                                               + u' ' + QLatin1String(member) + QStringLiteral(": ")
                                               + QString::fromUtf8(e.what()));
}

// Runs one put; a value the library refuses ends the Calcolo, naming the
// member.
template <typename Put>
void put(const char *member, Put &&set)
{
    try {
        set();
    } catch (const CRuntimeError &) {
        // A CRuntimeError raised inside the put passes on unchanged instead of being caught by the
        // std::exception handler below and rewrapped as a refused value.
        throw;
    } catch (const std::exception &e) {
        throw refused(member, e);
    }
}

// Reads one result, with the same report as a put.
template <typename Get>
auto get(const char *member, Get &&read) -> decltype(read())
{
    // Unlike put, any std::exception here is reported as refused, CRuntimeError included if it
    // derives from it.
    try {
        return read();
    } catch (const std::exception &e) {
        throw refused(member, e);
    }
}

int16 iRate(StItem &item, StRateRes &res, int16 k, int16 mode, const Conditions &in, const StOpz &scam, Outcome &out)
{
    // A variant with no circuits returns 0 before the library object is even created, leaving res
    // as the caller left it.
    if (iSetCollVar(item, k) == 0)
        return 0;

    _Calcoli &calc = goCalcoli();
    RefPtr<brumo::_clBatteria> batt;
    RefPtr<brumo::_clRefrigeranti> refrig;
    RefPtr<brumo::_clCollettori> coll;
    put("Batt", [&] { batt = calc.Batt(); });
    put("Refrig", [&] { refrig = calc.Refrig(); });
    put("Coll", [&] { coll = calc.Coll(); });
    // A null sub-object is reported like a library that cannot be created.
    if (!batt || !refrig || !coll)
        vRaiseNoLibrary({});

    // Kept as lambdas so that the two window orders below share one body.
    const auto circuitsAndTubes = [&] {
        put("Batt.Nalim", [&] { batt->set_Nalim(item.iCircuit); });
        put("Batt.Ntubi", [&] { batt->set_Ntubi(item.iNumTubi); });
    };
    const auto headers = [&] {
        put("Ncoll", [&] {
            calc.set_Ncoll(item.colleN(k));
            // A header count of 0 read back is replaced by 1.
            if (calc.Ncoll() == 0)
                calc.set_Ncoll(1);
        });
    };

    put("Refrig.gol", [&] { refrig->set_gol(0); });
    // Brine puts circuits and tubes before the headers, the dry cooler the headers first.
    if (in.brine) {
        circuitsAndTubes();
        headers();
    } else {
        headers();
        circuitsAndTubes();
    }
    put("Batt.nr", [&] { batt->set_nr(item.iNumRang); });
    // The capacity reserve is put only when the coil has rows.
    if (item.iNumRang > 0)
        put("Batt.RiservaDiResa", [&] { batt->set_RiservaDiResa(in.reserve); });
    put("Batt.Lpacco", [&] { batt->set_Lpacco(item.flLenPac); });
    put("Batt.pa", [&] { batt->set_pa(item.flPasAle); });
    put("Batt.Tariaingr", [&] { batt->set_Tariaingr(in.tAir); });
    put("Batt.Urariaingr", [&] { batt->set_Urariaingr(in.urAir); });
    put("Batt.Mass", [&] { batt->set_Mass(0); });
    put("Batt.Portaria", [&] { batt->set_Portaria(item.flPorAri); });
    // flCo1 carries the fin material as a float and is rounded to a whole value before the put.
    put("Batt.TypAll", [&] { batt->set_TypAll(std::nearbyint(double(scam.flCo1))); });
    // The geometry code goes in as decimal text, 42 becoming "42".
    put("Ottim", [&] { calc.set_Ottim(std::to_string(item.iGeomCod)); });
    put("Refrig.tingrfl", [&] { refrig->set_tingrfl(in.tInFlu); });
    if (in.flowMode) {
        put("poscmbbatacqua", [&] { calc.set_poscmbbatacqua(1); });
        // Per-unit flow: 3000 l/h for 3 units puts 1000; a count of 0 or less is taken as 1.
        put("Refrig.PortVolFlu", [&] { refrig->set_PortVolFlu(in.porFlu / std::max<int16>(item.iNumUnit, 1)); });
    } else {
        put("poscmbbatacqua", [&] { calc.set_poscmbbatacqua(0); });
        put("Refrig.tuscfl", [&] { refrig->set_tuscfl(in.tOutFlu); });
    }
    // For the user fluid the library gets its name and properties directly, with a wide
    // temperature range; viscosity is scaled by one millionth, 1500 becoming 0.0015.
    if (in.codFlu == 99) {
        put("Refrig.Posrefr", [&] { refrig->set_Posrefr("-01"); });
        put("Refrig.tempmin", [&] { refrig->set_tempmin(-1000); });
        put("Refrig.tempmax", [&] { refrig->set_tempmax(1000); });
        put("Refrig.Nome", [&] { refrig->set_Nome(gstFluid.szNome.toStdString()); });
        put("Denl", [&] { calc.set_Denl(gstFluid.flDen); });
        put("cpl", [&] { calc.set_cpl(gstFluid.flCsp); });
        put("condl", [&] { calc.set_condl(gstFluid.flCond); });
        put("Viscl", [&] { calc.set_Viscl(gstFluid.flVisc / 1000000.0); });
    } else {
        // Other fluids pass f0 as text with up to 15 significant digits, 0.25 giving "0.25".
        put("Refrig.Posrefr", [&] { refrig->set_Posrefr(QString::number(in.f0, 'g', 15).toStdString()); });
    }
    StCol col;
    col.iCodColl = item.iCollett;
    // A known header sends its internal diameter divided by 1000 (32 becomes 0.032) with
    // Seldiacoll 1; an unknown one sends 0 with Seldiacoll 2.
    if (iLoadCol(col)) {
        put("Coll.Dcoll", [&] { coll->set_Dcoll(col.flDiaInt / 1000.0); });
        put("Batt.Seldiacoll", [&] { batt->set_Seldiacoll(1); });
    } else {
        put("Coll.Dcoll", [&] { coll->set_Dcoll(0); });
        put("Batt.Seldiacoll", [&] { batt->set_Seldiacoll(2); });
    }
    put("Batt.ec", [&] { batt->set_ec(0); });
    put("Batt.PatmoAlt", [&] { batt->set_PatmoAlt(0); });
    // Brine always rates at altitude 0; only the dry cooler passes the window's altitude.
    put("Batt.Altitudine", [&] { batt->set_Altitudine(in.brine ? 0.0 : in.altitude); });
    put("Batt.TubiNoUtil", [&] { batt->set_TubiNoUtil(in.brine ? 1 : 0); });
    if (in.brine)
        put("Batt.ntsalt", [&] { batt->set_ntsalt(item.flFattC1); });
    put("Batt.Flag1", [&] { batt->set_Flag1(1); });
    put("Applicazione", [&] { calc.set_Applicazione(0); });
    // Out-of-catalogue rating puts again some members set above, so these later values are the
    // ones Calcolo sees; Seldiacoll 2 applies even when the header was found.
    if (mode == 2) {
        if (in.brine)
            put("Batt.TubiNoUtil", [&] { batt->set_TubiNoUtil(2); });
        put("Batt.NalimNts", [&] { batt->set_NalimNts(2); });
        put("Batt.Seldiacoll", [&] { batt->set_Seldiacoll(2); });
        put("Batt.MaxDPR", [&] { batt->set_MaxDPR(in.dpMax); });
        put("Tovira", [&] { calc.set_Tovira(1); });
    } else {
        put("Batt.NalimNts", [&] { batt->set_NalimNts(0); });
    }
    put("Batt.LatoAlim", [&] { batt->set_LatoAlim(0); });
    put("Batt.NrReTus", [&] { batt->set_NrReTus(0); });
    put("typeoutput", [&] { calc.set_typeoutput(0); });
    put("TypeErrorOutput", [&] { calc.set_TypeErrorOutput(0); });
    put("Lambri", [&] { calc.set_Lambri(1); });

    const int16 code = get("Calcolo", [&] { return calc.Calcolo(); });
    // A nonzero code leaves item and res untouched.
    if (code != 0)
        return code;

    res.iOk = kTrue;
    res.iCollNdx = item.iCollNdx;
    res.iCollett = item.collet(k);
    res.iCircuit = item.iCircuit;
    // Header plus coil, and the mass flow as litres per hour, in single
    // precision as the library holds them.
    const float dp = get("Coll.DPcoll", [&] { return coll->DPcoll(); }) + get("dpr", [&] { return calc.dpr(); });
    item.flDtReal = dp;
    res.flDpTot = dp;
    const float resa = get("resa", [&] { return calc.resa(); });
    item.flResaUn = resa;
    item.flResaPu = resa;
    res.flResa = resa;
    const float denl = get("Denl", [&] { return calc.Denl(); });
    // Global flow divided by density, times 3600 and 1000: 0.5 with density 1000 gives 1800 l/h.
    const float flow = get("Refrig.Portglo", [&] { return refrig->Portglo(); }) / denl * 3600.0f * 1000.0f;
    // A zero density gives an infinite or NaN flow, stored as 0.
    item.flPorFlu = std::isfinite(flow) ? flow : 0.0;
    res.flPorFlu = item.flPorFlu;
    out.tOutFlu = get("Refrig.tuscfl", [&] { return refrig->tuscfl(); });
    item.flTUsFlu = out.tOutFlu;
    out.volx = get("volx", [&] { return calc.volx(); });
    if (!in.brine) {
        // Distance between the allowed and the actual drop: limit 50 and drop 42.5 give 7.5.
        item.flDeltaP = std::fabs(in.dpMax - item.flDtReal);
        res.flDeltaP = item.flDeltaP;
        item.flDeltaS = 0;
        item.flTArUsc = get("tariausc", [&] { return calc.tariausc(); });
    }
    if (mode == 2) {
        // The library's chosen header diameter, header count and circuits go into the variant-0
        // fields.
        item.iCollet0 = roundHalfEven(get("Coll.DcollExt", [&] { return coll->DcollExt(); }));
        item.iColleN0 = get("Ncoll", [&] { return calc.Ncoll(); });
        item.iCircui0 = roundHalfEven(get("Batt.Nalim", [&] { return batt->Nalim(); }));
    }
    return 0;
}

} // namespace

namespace {

// The conditions of a rating as the brine and dry windows state them.
Conditions waterConditions(const StSelWater &sel, bool brine, bool flowMode)
{
    Conditions in;
    in.brine = brine;
    in.flowMode = flowMode;
    in.tAir = sel.flTAir;
    in.urAir = sel.flUrAir;
    in.tInFlu = sel.flTInFlu;
    in.tOutFlu = sel.flTOutFlu;
    in.porFlu = sel.flPorFlu;
    in.reserve = sel.flReserve;
    in.dpMax = sel.flDpMax;
    in.codFlu = sel.iCodFlu;
    in.f0 = sel.flF0;
    return in;
}

} // namespace

int16 iRateModel(StItem &item, StRateRes &res, int16 k, int16 mode, StSelBrine &sel, const StOpz &scam)
{
    // Flow mode when flFluMode is 1.
    const Conditions in = waterConditions(sel, true, sel.flFluMode == 1);
    Outcome out;
    const int16 code = iRate(item, res, k, mode, in, scam, out);
    // res.iOk is set only on a completed rating, so a variant skipped for having no circuits
    // writes nothing back.
    if (code == 0 && res.iOk == kTrue) {
        if (in.flowMode)
            sel.flTOutFlu = out.tOutFlu;
        else
            sel.flPorFlu = out.volx;
    }
    return code;
}

int16 iRateModel(StItem &item, StRateRes &res, int16 k, int16 mode, StSelDryCo &sel, const StOpz &scam)
{
    Conditions in = waterConditions(sel, false, sel.iFluMode == 1);
    in.altitude = sel.flAltitude;
    Outcome out;
    const int16 code = iRate(item, res, k, mode, in, scam, out);
    // The dry cooler writes back only in flow mode, into the window record and into res.flTUsc as
    // well.
    if (code == 0 && res.iOk == kTrue && in.flowMode) {
        sel.flTOutFlu = out.tOutFlu;
        res.flTUsc = out.tOutFlu;
    }
    return code;
}

QString szRateError(int16 code)
{
    QString text;
    try {
        // A std::exception while fetching the text leaves it empty, so only the code is shown.
        if (const RefPtr<brumo::_clCalcComuni> common = goCalcoli().CalcComuni())
            text = QString::fromStdString(common->InsertErrors(code)).trimmed();
    } catch (const std::exception &) {
        // The code still says which failure it was.
    }
    // The library writes its texts in English; the dictionary holds each
    // of them with its Italian.
    text = szTranslateFrom(text, kLibraryLanguage);
    // Code 1024 with text "x" gives "1024 x"; with no text just "1024".
    return text.isEmpty() ? QString::number(code) : QString::number(code) + u' ' + text;
}
