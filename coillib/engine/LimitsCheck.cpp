/*
 * Checks a coil's tubes per row, finned length, rows and fin pitch against the loaded geometry's
 * limits, in that order, and stops at the first one out of range. check works on a plain Input and
 * returns the error code with the limit text its message shows, or an empty Output with id 0 when
 * every limit holds. ControlloLimiti fills that Input from the calculation's properties through
 * kInput, copies in the four pitch ranges itself, and reports any error before returning its code.
 */
#include "coillib/engine/LimitsCheck.h"

#include "coillib/engine/ErrorMessages.h"
#include "coillib/model/Calcoli.h"
#include "coillib/model/Failure.h"
#include "coillib/model/NumberText.h"
#include "coillib/model/PropertyBinding.h"

namespace brumo::engine {

namespace limits {

namespace {

// The index of a fin material's pitch range, -1 for a material without one.
int pitchRange(const std::string &Matale)
{
    // The letter's index picks the entry of maxpassoal and minpassoal, so this order must match
    // the order ControlloLimiti copies the ranges in.
    static const char *const letters[] = {"A", "C", "P", "H"};
    for (int i = 0; i < 4; ++i)
        if (Matale == letters[i])
            return i;
    return -1;
}

// Two forms of the limit after the text: with the place of the sign kept
// (" 40"), or the digits of a whole number alone ("2500").
std::string signedLimit(float v) { return text::signedText(v); }
std::string digits(int16_t v) { return std::to_string(v); }

// The finned height in mm of `tubes` tubes of pitch `Palt` m.
std::string heightLimit(float Palt, int16_t tubes)
{
    // Palt 0.025 m and 40 tubes: (250 + 0.5) * 40 / 10 gives 1002.0 before floorInt.
    return text::signedText(floorInt((double(Palt) * 10000.0 + 0.5) * tubes / 10.0));
}

} // namespace

Output check(const Input &in)
{
    if (in.Geometria.empty())
        return {};
    // A Flag1 other than 0 or 1 skips both tube checks.
    if (in.Flag1 == 1) {
        if (in.Ntubi > in.maxtubi)
            return {1030, signedLimit(in.maxtubi)};
        if (in.Ntubi < in.mintubi)
            return {1031, signedLimit(in.mintubi)};
    } else if (in.Flag1 == 0) {
        if (in.Ntubi > in.maxtubi)
            return {1032, heightLimit(in.Palt, in.maxtubi)};
        if (in.Ntubi < in.mintubi)
            return {1033, heightLimit(in.Palt, in.mintubi)};
    }

    // The length in m is turned into mm and rounded to float before it is compared with the
    // whole-number limits: 1.2 m gives 1200.
    const float length = toSingle(double(in.Lpacco) * 1000.0);
    if (length > in.maxlp)
        return {1034, digits(in.maxlp)};
    if (length < in.minlp)
        return {1035, digits(in.minlp)};

    if (in.NrReTus == 0) {
        if (in.nr > in.maxranghi)
            return {1036, digits(in.maxranghi)};
        if (in.nr < in.minranghi)
            return {1037, digits(in.minranghi)};
    }

    // A letter outside the four, or a range with either limit at 0, gives 1038 with no limit text.
    const int range = pitchRange(in.Matale);
    const float largest = range < 0 ? 0.0f : in.maxpassoal[range];
    const float smallest = range < 0 ? 0.0f : in.minpassoal[range];
    if (largest == 0.0f || smallest == 0.0f)
        return {1038, {}};
    const float pitch = toSingle(double(in.pa) * 1000.0);
    if (pitch > largest)
        return {1039, signedLimit(largest)};
    // A pitch a hundredth of a millimetre below the smallest still passes.
    if (pitch < toSingle(double(smallest) - 0.01))
        return {1040, signedLimit(smallest)};
    return {};
}

} // namespace limits

namespace {

constexpr auto kInput = bindings(
    BRUMO_READ(Aletta, Geometria), BRUMO_READ(Batt, Flag1),       BRUMO_READ(Batt, Ntubi),
    BRUMO_READ(Aletta, Palt),      BRUMO_READ(Batt, Lpacco),      BRUMO_READ(Batt, NrReTus),
    BRUMO_READ(Batt, nr),          BRUMO_READ(Batt, pa),          BRUMO_READ(Aletta, Matale),
    BRUMO_READ(Aletta, maxtubi),   BRUMO_READ(Aletta, mintubi),   BRUMO_READ(Aletta, maxlp),
    BRUMO_READ(Aletta, minlp),     BRUMO_READ(Aletta, maxranghi), BRUMO_READ(Aletta, minranghi));

} // namespace

int32_t ControlloLimiti(Calcoli &calc)
{
    const Parts parts(calc);
    const RefPtr<_clAletta> &fin = parts.Aletta;
    limits::Input in;
    readAll(kInput, parts, in);
    // The pitch ranges are not in kInput; they are copied here in the order A, C, P, H that
    // pitchRange indexes.
    const float largest[4] = {fin->maxpassoal1(), fin->maxpassoal2(), fin->maxpassoal3(), fin->maxpassoal4()};
    const float smallest[4] = {fin->minpassoal1(), fin->minpassoal2(), fin->minpassoal3(), fin->minpassoal4()};
    for (int i = 0; i < 4; ++i) {
        in.maxpassoal[i] = largest[i];
        in.minpassoal[i] = smallest[i];
    }

    const limits::Output out = limits::check(in);
    // Only a nonzero code is reported; the code is returned either way.
    if (out.id != 0)
        reportError(calc, out.id, out.value);
    return out.id;
}

} // namespace brumo::engine
