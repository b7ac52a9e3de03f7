#pragma once
// Checks of the windows' input fields: the ranges a field's value lies in,
// and the texts of the messages a window shows when a value is missing, is
// no number or lies outside its bounds. Bounds and values are metric; they
// are shown in the unit system in force.

#include <QString>

#include <cstdint>
#include <limits>

// How a field's typed value is read and shown, beside the unit indexes.
inline constexpr int kUnitDt = -2;    // a temperature difference (K, or degrees F without offset)
inline constexpr int kUnitCount = -1; // a whole number without unit (a typed decimal is refused)
inline constexpr int kUnitPlain = -3; // a number read as typed, in no unit

// The message of a required field left empty, naming it: "Campo
// obbligatorio" translated, ": " and the field's caption as the window shows
// it (without the "&" of an access key or a closing ":"). Every window says
// a missing entry with it.
QString szRequiredText(const QString &caption);

// The message of a decimal typed into a count: "Numero intero richiesto"
// translated, ": " and the count's range ("1 <= caption <= 14").
QString szWholeNumberText(const QString &rangeText);

// The range a field's check applies, with metric bounds: each side a bound
// that is open (the bound itself is refused, shown "<"), closed (accepted,
// shown "<=") or absent (infinite). A range is written in the forms below,
// each read as the message it gives: boundsAbove(0).upTo(100) is
// "0 < caption <= 100", boundsFrom(-40).upTo(60) "-40 <= caption <= 60".
struct FieldBounds
{
    double lo = -std::numeric_limits<double>::infinity();
    bool bLoOpen = false;
    double hi = std::numeric_limits<double>::infinity();
    bool bHiOpen = false;
    bool bHiFirst = false; // the upper bound named first: "hi > caption"

    // The range closed above at the bound: "... caption <= bound".
    constexpr FieldBounds upTo(double bound) const
    {
        FieldBounds b = *this;
        b.hi = bound;
        b.bHiOpen = false;
        return b;
    }
    // The range open above at the bound: "... caption < bound".
    constexpr FieldBounds below(double bound) const
    {
        FieldBounds b = *this;
        b.hi = bound;
        b.bHiOpen = true;
        return b;
    }
};
constexpr FieldBounds boundsFrom(double lo) // "lo <= caption"
{
    return {lo, false};
}
constexpr FieldBounds boundsAbove(double lo) // "lo < caption"
{
    return {lo, true};
}
constexpr FieldBounds boundsUpTo(double hi) // "caption <= hi"
{
    return FieldBounds{}.upTo(hi);
}
constexpr FieldBounds boundsBelow(double hi) // "caption < hi"
{
    return FieldBounds{}.below(hi);
}
constexpr FieldBounds boundsUnder(double hi) // "hi > caption": below hi, the bound named first
{
    FieldBounds b = boundsBelow(hi);
    b.bHiFirst = true;
    return b;
}

// A bound as a check applies it in the unit system in force, for a field of
// a unit index (or kUnitDt, kUnitPlain, kUnitCount). In the metric system
// and for a unit that is the same in both systems it is the bound itself.
// In the imperial system it is the bound converted to the field's unit with
// the unit's decimals, rounded towards the accepted side (a lower bound up,
// an upper one down, unless it is that number already), as a value typed
// in the field reads: the message shows exactly the bound the check
// applies, and no value beyond the metric bound is accepted.
double flBoundInForce(double bound, int unit, bool bUpper);

// The text of a bound as the check applies it: its number in the field's
// unit (general form); in the imperial system followed by the unit's text
// where the number is not the metric one ("64.4 F", "20000 ft"; not for a
// unit the same in both systems, nor for a 0 that is 0 in both).
QString szBoundText(double bound, int unit, bool bUpper);

// The value lies in the range as the check applies it in the unit system in
// force. A value typed in the other system comes back from its conversion a
// few units of the last binary digit off a closed bound (64.4 degF is
// 18.000000000000004 degC): a difference of that order counts as equal, so
// a bound that the message shows is accepted when it is typed, and refused
// when it is open.
bool bInBounds(double value, const FieldBounds &bounds, int unit);

// The message of a value outside the range: "lo < caption <= hi", each side
// with the operator of its kind and only when it is bounded, the bounds as
// szBoundText gives them ("hi > caption" for a range that names its upper
// bound first).
QString szBoundsText(const FieldBounds &bounds, const QString &caption, int unit);

// The message of a text a number field does not take (pasted, dropped, or
// left in it): "Valore non valido" translated, ": " and the text, cut to a
// readable length.
QString szInvalidValueText(const QString &text);

// A number in its general form: up to 15 significant digits, the decimal
// separator in use, no grouping, scientific notation for very large or very
// small numbers.
QString szGeneralNumber(double value);
