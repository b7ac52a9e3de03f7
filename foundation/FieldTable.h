#pragma once
// The field table of a data-entry window: one row a numeric field, with the
// unit it is typed in, where its value is kept and how a value is refused.
// A window reads a field through its row: the table stores the value in the
// row's target and answers with the message of a refusal (empty when the
// value is accepted). Showing that message, moving the focus and emptying
// the field stay with the window, as each kind of window does them.

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

// How a field's typed value is read and shown, beside the unit indexes.
inline constexpr int kUnitDt = -2;    // a temperature difference (K, or degrees F without offset)
inline constexpr int kUnitCount = -1; // a whole number without unit
inline constexpr int kUnitPlain = -3; // a number read as typed, in no unit

// The check of a row's kind, run after the row's rules.
enum class FieldCheck {
    None,
    Range,    // lo <= v <= hi, else "lo <= caption <= hi" (bounds in the display unit)
    Positive, // v > 0, else "0 < caption"
    Count,    // lo <= n <= hi, else "0 <= caption <= hi + 1"
    Required, // v > 0, else "Campo obbligatorio"
};

// A rule on a field's value, often against another field's: the value is
// refused when the predicate holds, with the message (given the field's
// caption).
struct FieldRule
{
    std::function<bool(double)> refuses;
    std::function<QString(const QString &caption)> message;
};

// A rule refused where refuses holds, with the message "lo <= caption <= hi"
// (the bounds in the display unit of the unit index).
FieldRule rangeRule(std::function<bool(double)> refuses, double lo, double hi, int unit);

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
};

// What reading a field through its row gave.
struct FieldReading
{
    double value = 0;
    QString refusal; // empty: accepted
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

    // Reads the text through the row: the value (computed, or read in the
    // row's unit) is stored in the target, then checked.
    static FieldReading read(const FieldRow &row, const QString &text, const QString &caption);

    // The metric value of a text typed in a unit.
    static double value(const QString &text, int unit);
    // The message when the row refuses the value, else empty.
    static QString refusal(const FieldRow &row, double value, const QString &caption);

private:
    std::vector<FieldRow> m_rows;
};

// The text of a number in a field: the value in the display form of a unit
// (kUnitDt: a temperature difference; kUnitCount: the trimmed whole number).
QString szFmtField(double value, int unit);
