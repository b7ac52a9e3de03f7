#pragma once
// Value conversions with one fixed rule for empty, null and non-numeric
// values. They read the regional separators and nothing else: no database,
// no configuration, no message box.

#include <QString>
#include <QVariant>

#include <cstdint>

// An invalid QVariant is an empty (never set) value, a null one a database
// null; both give 0 or an empty text, as does a value that is not numeric.
// Numeric: a number, a Boolean (true is -1), or a text that reads as a
// number under the regional separators; a date is not.
double flVar(const QVariant &value);
// Rounded to the nearest integer, an exact half to the even neighbour; a
// value outside the range raises CRuntimeError 6 (Overflow).
std::int16_t iVar(const QVariant &value);
std::int32_t lVar(const QVariant &value);
// The value as text without blanks around it; a number with the regional
// decimal separator.
QString szVar(const QVariant &value);

// True when the value is numeric in the sense above; its number in *out.
bool iIsNumeric(const QVariant &value, double *out = nullptr);

// Removes blanks (spaces only) around a text; tabs stay.
QString szTrimSpaces(const QString &text);
