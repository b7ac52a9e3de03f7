#pragma once
// Checks of the windows' input fields: a required field, and the texts of
// the messages a window shows when a value lies outside its bounds. Bounds
// and values are metric; they are shown in the unit system in force.

#include <QString>

#include <cstdint>

// True (after the message "Campo obbligatorio") when the text is empty or
// reads as a number of 0 or below (a text that is no number reads as 0): the
// field table's required check on a field typed in no unit.
bool iChkObbl(const QString &text);

// minimum <= value <= maximum, for a value read from a field. A bound
// typed in the imperial system comes back from the conversion a few units
// of the last binary digit off (64.4 degF is 18.000000000000004 degC): a
// difference of that order counts as equal, so the bound that the range
// message shows is accepted when it is typed.
bool bInFieldRange(double value, double minimum, double maximum);

// "min <= label <= max", the bounds in the display unit of the unit index
// and in their general number form; the label translated when translate is
// not 0.
QString szRangeText(double minimum, double maximum, const QString &label, int unitIndex, int translate);

// value + op + label without blanks ("0<Larghezza").
QString szValueText(double value, const QString &label, const QString &op, int unitIndex, int translate);

// The message of a text a number field does not take (pasted, dropped, or
// left in it): "Valore non valido" translated, ": " and the text, cut to a
// readable length.
QString szInvalidValueText(const QString &text);

// A number in its general form: up to 15 significant digits, the decimal
// separator in use, no grouping, scientific notation for very large or very
// small numbers.
QString szGeneralNumber(double value);
