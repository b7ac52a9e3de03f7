#pragma once
// The field table of a data-entry window: one row a numeric field, with the
// unit it is typed in, where its value is kept and how a value is refused.
// A window reads a field through its row: the table stores the value in the
// row's target and answers with the message of a refusal (empty when the
// value is accepted). Showing that message, moving the focus and emptying
// the field stay with the window, as each kind of window does them.
//
// A field's text is its value only when it is a number: an empty field is
// refused ("Campo obbligatorio" with its caption) unless its row is
// optional (empty: none of it, 0), and a text that is no number is refused
// with what it holds. A value the window showed itself (vShowFieldValue)
// is read back whole, not as its rounded text, until the user types over
// it.

#include "foundation/FieldChecks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class TextBox;

// How a field's typed value is read and shown, beside the unit indexes.
inline constexpr int kUnitDt = -2;    // a temperature difference (K, or degrees F without offset)
inline constexpr int kUnitCount = -1; // a whole number without unit (a typed decimal is refused)
inline constexpr int kUnitPlain = -3; // a number read as typed, in no unit

// The check of a row's kind, run after the row's rules.
enum class FieldCheck {
    None,
    Range,    // lo <= v <= hi, else "lo <= caption <= hi" (szBoundsText)
    Positive, // v > 0, else "0 < caption" (szBoundsText: 32 F for a temperature)
    Count,    // a whole lo <= n <= hi, else "lo <= caption <= hi" (a decimal: szWholeNumberText)
    Required, // v > 0, else "Campo obbligatorio: caption" (szRequiredText)
};

// A rule on a field's value, often against another field's: the value is
// refused when the predicate holds, with the message (given the field's
// caption).
struct FieldRule
{
    std::function<bool(double)> refuses;
    std::function<QString(const QString &caption)> message;
};

// A rule refusing a value outside a range (fixed, or as it stands when the
// field is read), with the message of that range (szBoundsText): the check
// and its message are made from the same bounds.
FieldRule boundsRule(FieldBounds bounds, int unit);
FieldRule boundsRule(std::function<FieldBounds()> bounds, int unit);

// One numeric input field.
struct FieldRow
{
    int index;                  // the field's index in its form
    int unit;                   // unit index, kUnitDt, kUnitCount or kUnitPlain
    FieldCheck check = FieldCheck::None;
    double lo = 0, hi = 0;      // bounds of the check
    bool bShow = false;         // the check rewrites the field in display form
    // Where the value is stored (a whole number: the nearest, within its type).
    std::variant<double *, std::int16_t *> target{};
    std::vector<FieldRule> rules{}; // checked in order, before the kind's check
    // Several rows of one field: each in force while this holds (empty: always).
    std::function<bool()> when{};
    // A field the window fills itself while this row is in force: the value
    // is this, not the typed text.
    std::function<double()> computed{};
    // An empty field is none of the quantity (0), not a missing value.
    bool bOptional = false;
};

// The row, made optional.
FieldRow optionalRow(FieldRow row);

// What reading a field through its row gave.
struct FieldReading
{
    double value = 0;
    QString refusal;    // empty: accepted
    bool bRead = true;  // a value was read (false: empty or no number)
};

class FieldTable
{
public:
    FieldTable() = default;
    explicit FieldTable(std::vector<FieldRow> rows)
        : m_rows(std::move(rows))
    {
    }

    // The row of field index in force now, or null.
    const FieldRow *row(int index) const;

    // Reads a field through the row: the value (computed, held behind the
    // field's text, or its text read in the row's unit) is stored in the
    // target, then checked. An empty text, a text that is no number and a
    // decimal typed into a count are refused before anything is stored.
    static FieldReading read(const FieldRow &row, const TextBox &box, const QString &caption);
    static FieldReading read(const FieldRow &row, const QString &text, const QString &caption);

    // The metric value of a text typed in a unit.
    static double value(const QString &text, int unit);
    // The message when the row refuses the value, else empty.
    static QString refusal(const FieldRow &row, double value, const QString &caption);

private:
    static FieldReading read(const FieldRow &row, const QString &text, const double *held, const QString &caption);

    std::vector<FieldRow> m_rows;
};

// The text of a number in a field: the value in the display form of a unit
// (kUnitDt: a temperature difference; kUnitCount: the trimmed whole number).
QString szFmtField(double value, int unit);

// Shows a metric value in a field in the display form of a unit, and holds
// the value whole behind the rounded text.
void vShowFieldValue(TextBox *box, double value, int unit);
// The metric value of a field: the value held behind its text, else its
// text read in the unit (an empty or non-numeric text reads as 0).
double flFieldValue(const TextBox *box, int unit);
