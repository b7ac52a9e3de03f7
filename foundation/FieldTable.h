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
#include <type_traits>
#include <variant>
#include <vector>

class TextBox;

// A range of a field: fixed, or as it stands when the field is read (a
// function giving the bounds, as boundsFrom(tMin).upTo(tMax) of the room in
// force). A row states either in its list: {boundsAbove(0)}, or
// {[] { return boundsAbove(0).upTo(flCapacity); }}.
class FieldRange
{
public:
    FieldRange(FieldBounds bounds)
        : m_fixed(bounds)
    {
    }
    template <typename F>
        requires std::is_invocable_r_v<FieldBounds, F>
    FieldRange(F bounds)
        : m_computed(std::move(bounds))
    {
    }

    // The bounds in force now.
    FieldBounds bounds() const { return m_computed ? m_computed() : m_fixed; }

private:
    FieldBounds m_fixed;
    std::function<FieldBounds()> m_computed;
};

// A rule on a field's value against another field's, or a text of its own:
// the value is refused when the predicate holds, with the message (given
// the field's caption).
struct FieldRule
{
    std::function<bool(double)> refuses;
    std::function<QString(const QString &caption)> message;
};

// One numeric input field. Its value is checked against its ranges, in
// order, each refusing with its own message (szBoundsText), then against
// its rules, in order; a count (kUnitCount) refuses a fraction first, and a
// whole-number target is checked as the whole number it keeps.
struct FieldRow
{
    int index;                  // the field's index in its form
    int unit;                   // unit index, kUnitDt, kUnitCount or kUnitPlain
    // The ranges the value lies in (a count's message of a fraction names
    // the first).
    std::vector<FieldRange> bounds{};
    bool bShow = false;         // the check rewrites the field in display form
    // Where the value is stored (a whole number: the nearest, within its type).
    std::variant<double *, std::int16_t *> target{};
    std::vector<FieldRule> rules{}; // checked in order, after the ranges
    // Several rows of one field: each in force while this holds (empty:
    // always); the first row in force is the field's.
    std::function<bool()> when{};
    // A field the window fills itself while this row is in force: the value
    // is this, not the typed text.
    std::function<double()> computed{};
    // An empty field is none of the quantity (0), not a missing value.
    bool bOptional = false;
    // A value of 0 or below, or a text that is no number, is a missing one
    // ("Campo obbligatorio" with the caption).
    bool bRequired = false;
    // The name the ranges' messages give the field where it is not its
    // caption (translated).
    const char *boundsCaption = nullptr;
    // In force only while its field is shown: a field the window hides is
    // not read (another row of it may then be in force).
    bool bWhileShown = false;
};

// The row, made optional.
FieldRow optionalRow(FieldRow row);
// The row, made required.
FieldRow requiredRow(FieldRow row);
// The row, in force only while its field is shown.
FieldRow shownRow(FieldRow row);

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

    // The row of field index in force now, or null; bShown tells whether
    // the field is shown now (a window's field: !isHidden()).
    const FieldRow *row(int index, bool bShown = true) const;

    // Reads a field through the row: the value (computed, held behind the
    // field's text, or its text read in the row's unit) is stored in the
    // target, then checked. An empty text, a text that is no number and a
    // decimal typed into a count are refused before anything is stored.
    static FieldReading read(const FieldRow &row, const TextBox &box, const QString &caption);
    static FieldReading read(const FieldRow &row, const QString &text, const QString &caption);
    // Reads a field through the row as read does, without storing the value
    // anywhere: what its check would find now (the refusal without a caption).
    static FieldReading peek(const FieldRow &row, const TextBox &box);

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

// True (after the message of szRequiredText) when the text is empty or
// reads as a number of 0 or below (a text that is no number reads as 0): a
// required row's check on a field typed in no unit.
bool iChkObbl(const QString &text, const QString &caption);

// Shows a metric value in a field in the display form of a unit, and holds
// the value whole behind the rounded text.
void vShowFieldValue(TextBox *box, double value, int unit);
// The metric value of a field: the value held behind its text, else its
// text read in the unit (an empty or non-numeric text reads as 0).
double flFieldValue(const TextBox *box, int unit);

// Shows a value the user typed into a field, once he leaves it, in the
// display form of the field's row, the value held whole behind the rounded
// text, as the row's check shows it (a whole number as it is kept); nothing
// is stored or said. Only a row whose check rewrites its field (bShow) and
// only a value its ranges accept: an empty field, a text that is no number,
// a value out of range, a value the program showed and a field without a
// row stay as they are, for the check that asks for them. The row's rules
// are left to that check: they weigh the value against other fields, which
// may still change before it.
void vShowInDisplayForm(const FieldRow *row, TextBox &box);
