// The coil designation: tube size, row pitch, fin material, tubes per row,
// rows, finned length, fin pitch, coil type and circuits, one field after
// the other without separators ("1232A2404120025WXX08").
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/clCalcComuni.h"
#include "coillib/output/DisplayText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brumo {

namespace {

using output::twoDigit;
using text::plainDigits;

bool whole(double v) { return v == std::floor(v); }

std::string plainWhole(double v) { return plainDigits(toSingle(v)); }

// "(a+b)": a number split into two halves, the larger one last.
std::string halves(float n, bool secondIsRest)
{
    const double h = double(n) / 2.0;
    if (whole(h))
        return "(" + plainWhole(h) + "+" + plainWhole(h) + ")";
    const double a = floorInt(h);
    return "(" + plainWhole(a) + "+" + plainWhole(secondIsRest ? double(n) - a : a + 1.0) + ")";
}

// "(a+b+c)": a number split into three, the rest in the last.
std::string thirds(float n)
{
    const double t = double(n) / 3.0;
    if (whole(t))
        return "(" + plainWhole(t) + "+" + plainWhole(t) + "+" + plainWhole(t) + ")";
    const double a = floorInt(t);
    return "(" + plainWhole(a) + "+" + plainWhole(a) + "+" + plainWhole(double(n) - 2.0 * a) + ")";
}

// The zone list of differentiated fin pitches: "(21/25/30)", "(21/25/)",
// "()". Only three zones exist; a larger count lists those three.
std::string zoneList(const _clBatteria &batt, float (_clBatteria::*const zone[3])() const)
{
    const int zones = std::min<int>(batt.NumPassiDifferenziati(), 3);
    std::string s = "(";
    for (int i = 0; i < zones; ++i)
        s += twoDigit((batt.*zone[i])()) + (i == 2 ? "" : "/");
    return s + ")";
}

std::string tubesPerRow(const _clAletta &aletta, float ntubi)
{
    if (ntubi == 0.0f)
        return "XX";
    const std::string &fin = aletta.TipoAletta();
    if ((fin == "1332c" && ntubi > 52.0f) || (fin == "1022c" && ntubi > 96.0f))
        return halves(ntubi, false);
    return twoDigit(ntubi);
}

std::string finnedLength(float lpacco)
{
    if (lpacco == 0.0f)
        return "XXXX";
    const float mm = toSingle(double(lpacco) * 1000.0);
    const char *zeros = mm < 10.0f ? "000" : mm < 100.0f ? "00" : mm < 1000.0f ? "0" : "";
    return zeros + plainDigits(mm);
}

// Tenths of a millimetre, the last two digits below 100, else the last three.
std::string finPitch(float pa)
{
    const int16_t tenths = toInteger(double(pa) * 10000.0);
    const std::string digits = std::to_string(tenths);
    const size_t keep = tenths < 100 ? 2 : 3;
    return digits.size() > keep ? digits.substr(digits.size() - keep) : digits;
}

std::string circuits(uint8_t ncoll, float nalim)
{
    switch (ncoll) {
    case 1: return twoDigit(nalim);
    case 2: return halves(nalim, true);
    case 3: return thirds(nalim);
    default: return "(BOO)";
    }
}

} // namespace

std::string clCalcComuni::siglaalCom()
{
    Calcoli &calc = current();
    const RefPtr<_clAletta> aletta = calc.Aletta();
    const RefPtr<_clBatteria> batt = calc.Batt();
    const RefPtr<_clTubi> tubi = calc.Tubi();
    const bool differentiated = batt->PaDiff() == 1;
    static constexpr float (_clBatteria::*pitches[3])() const = {
        &_clBatteria::PassoAlette1, &_clBatteria::PassoAlette2, &_clBatteria::PassoAlette3};
    static constexpr float (_clBatteria::*zoneTubes[3])() const = {
        &_clBatteria::PassoNumTubiAlt1, &_clBatteria::PassoNumTubiAlt2, &_clBatteria::PassoNumTubiAlt3};

    std::string s = tubi->Dit() == 0.0f ? "XX" : aletta->dit_st();
    if (aletta->Ptr() == 0.0f)
        s += "XX";
    else
        s += aletta->Geometria() == "1022" && batt->nr() == 1.0f ? "25" : aletta->ptr_st();
    s += batt->pa() == 0.0f ? "X" : aletta->Matale();
    s += tubesPerRow(*aletta, batt->Ntubi());
    if (batt->nr() == 0.0f)
        s += "XX";
    else
        s += differentiated ? zoneList(*batt, zoneTubes) : twoDigit(batt->nr());
    s += finnedLength(batt->Lpacco());
    if (batt->pa() == 0.0f)
        s += "XX";
    else
        s += differentiated ? zoneList(*batt, pitches) : finPitch(batt->pa());
    s += batt->TipoBatt();
    s += "XX";
    s += circuits(calc.Ncoll(), batt->Nalim());
    return s;
}

std::string Calcoli::siglaal() { return CalcComuni()->siglaalCom(); }

} // namespace brumo
