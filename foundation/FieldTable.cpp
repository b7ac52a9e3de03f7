/*
 * Reads a window's numeric fields through the rows of its table, each row giving a unit, ranges,
 * rules and a target. read takes a computed value, a value held behind the text, or the trimmed
 * text read in the row's unit. It stores that value in the target, then asks refusal for the
 * message. peek runs the same path with a null target of the row's kind, so nothing is stored but
 * a whole-number target still rounds. vShowInDisplayForm uses peek to rewrite an accepted value in
 * the unit's display form.
 */
#include "foundation/FieldTable.h"

#include "foundation/Dictionary.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/TextBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A decimal symbol in a typed text: the one in use, "." or ",".
bool bHasDecimalSymbol(const QString &text)
{
    // The emptiness test matters: QString::contains with an empty string is true, so without it
    // every text would count as having a decimal symbol.
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','))
           || (!szDecSepInForce().isEmpty() && text.contains(szDecSepInForce()));
}

// The message of a value outside a range of the row.
QString szRangeOfRow(const FieldRow &row, const FieldBounds &bounds, const QString &caption)
{
    // boundsCaption is translated each time a message is built, so it follows the language in
    // force.
    const QString name = row.boundsCaption ? szTranslate(QString::fromUtf8(row.boundsCaption)) : caption;
    return szBoundsText(bounds, name, row.unit);
}

// The message of a fraction in a count: it needs a whole number of its range.
QString szWholeCountText(const FieldRow &row, const QString &caption)
{
    // A row without ranges gives an unbounded range, whose message is the bare caption.
    const FieldBounds range = row.bounds.empty() ? FieldBounds{} : row.bounds.front().bounds();
    return szWholeNumberText(szRangeOfRow(row, range, caption));
}

} // namespace

QString szFmtField(double value, int unit)
{
    if (unit == kUnitDt)
        return szFmtUnitDt(value);
    if (unit == kUnitCount)
        return QString::number(qint64(value));
    if (unit == kUnitPlain)
        return szVar(value);
    return szFmtUnit(value, unit);
}

void vShowFieldValue(TextBox *box, double value, int unit)
{
    box->setShownValue(szFmtField(value, unit), value);
}

double flFieldValue(const TextBox *box, int unit)
{
    double held = 0;
    // A held value wins over the text, so a value the program showed is read back unrounded.
    return box->heldValue(&held) ? held : FieldTable::value(box->text(), unit);
}

void vShowInDisplayForm(const FieldRow *row, TextBox &box)
{
    double held = 0;
    // A computed field, or one holding a value the program showed, already shows its display form.
    if (!row || !row->bShow || row->computed || box.heldValue(&held))
        return;
    // Read through the row without its rules.
    FieldRow probe = *row;
    // Without its rules, a value is refused here only by the field's own count, ranges or required
    // check.
    probe.rules.clear();
    const FieldReading r = FieldTable::peek(probe, box);
    if (!r.bRead || !r.refusal.isEmpty())
        return;
    // An int16 target keeps the nearest whole number, so that number is what is shown.
    const bool whole = std::holds_alternative<std::int16_t *>(row->target);
    vShowFieldValue(&box, whole ? std::nearbyint(r.value) : r.value, row->unit);
    // The text from its beginning, as the program shows a value.
    box.setCursorPosition(0);
}

FieldRow optionalRow(FieldRow row)
{
    row.bOptional = true;
    return row;
}

FieldRow requiredRow(FieldRow row)
{
    row.bRequired = true;
    return row;
}

FieldRow shownRow(FieldRow row)
{
    row.bWhileShown = true;
    return row;
}

bool iChkObbl(const QString &text, const QString &caption)
{
    // A required row of field 0 in no unit: an empty text, a non-number, and a value of 0 or below
    // all give szRequiredText.
    const QString refusal = FieldTable::read(requiredRow({0, kUnitPlain}), text, caption).refusal;
    if (!refusal.isEmpty())
        vMsgErrTxt(refusal);
    return !refusal.isEmpty();
}

const FieldRow *FieldTable::row(int index, bool bShown) const
{
    for (const FieldRow &r : m_rows)
        if (r.index == index && (!r.when || r.when()) && (bShown || !r.bWhileShown))
            return &r;
    return nullptr;
}

double FieldTable::value(const QString &text, int unit)
{
    if (unit == kUnitDt)
        return flVar(varUnitInDt(text));
    if (unit == kUnitCount || unit == kUnitPlain)
        return flVar(text);
    return flVar(varUnitIn(text, unit));
}

FieldReading FieldTable::read(const FieldRow &row, const TextBox &box, const QString &caption)
{
    double held = 0;
    return read(row, box.text(), box.heldValue(&held) ? &held : nullptr, caption);
}

FieldReading FieldTable::read(const FieldRow &row, const QString &text, const QString &caption)
{
    return read(row, text, nullptr, caption);
}

FieldReading FieldTable::peek(const FieldRow &row, const TextBox &box)
{
    // Nowhere to store the value: a target of the row's kind, which tells
    // how the value is checked.
    FieldRow probe = row;
    // The target becomes a null pointer of the same alternative, so refusal still checks an int16
    // row as a whole number.
    std::visit([&probe](auto target) { probe.target = decltype(target){nullptr}; }, row.target);
    return read(probe, box, QString());
}

FieldReading FieldTable::read(const FieldRow &row, const QString &text, const double *held, const QString &caption)
{
    FieldReading r;
    if (row.computed) {
        r.value = row.computed();
    } else if (held) {
        r.value = *held;
    } else {
        const QString typed = text.trimmed();
        const bool number = iIsNumeric(typed);
        // An empty optional field is not refused here: it stores 0 and 0 is still checked against
        // the ranges and rules.
        if (typed.isEmpty() && row.bOptional) {
            r.bRead = false; // none: 0, and the field stays empty
        } else if (typed.isEmpty() || (!number && row.bRequired)) {
            return {0, szRequiredText(caption), false};
        } else if (!number) {
            return {0, szInvalidValueText(typed), false};
        } else if (row.unit == kUnitCount && bHasDecimalSymbol(typed)) {
            // A count takes no decimals: "1,5" is neither 1, 2 nor 15.
            return {0, szWholeCountText(row, caption), false};
        } else {
            r.value = value(typed, row.unit);
        }
    }
    std::visit(
        [&r](auto target) {
            if (!target)
                return;
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_integral_v<T>)
                *target = T(std::clamp<double>(std::nearbyint(r.value), std::numeric_limits<T>::min(),
                                               std::numeric_limits<T>::max()));
            else
                *target = T(r.value);
        },
        row.target);
    // The check runs after the value is stored, so the target holds even a refused value.
    r.refusal = refusal(row, r.value, caption);
    return r;
}

QString FieldTable::refusal(const FieldRow &row, double v, const QString &caption)
{
    // A count reached through a held or computed value can still be fractional; it is refused
    // before any range.
    if (row.unit == kUnitCount && v != std::floor(v))
        return szWholeCountText(row, caption);
    // 4.6 for an int16 target is checked as 5, the number actually kept.
    if (std::holds_alternative<std::int16_t *>(row.target))
        v = std::nearbyint(v);
    for (const FieldRange &range : row.bounds) {
        const FieldBounds bounds = range.bounds();
        if (!bInBounds(v, bounds, row.unit))
            return szRangeOfRow(row, bounds, caption);
    }
    for (const FieldRule &rule : row.rules)
        if (rule.refuses(v))
            return rule.message(caption);
    // The required check comes last, after the ranges and the rules.
    if (row.bRequired && v <= 0)
        return szRequiredText(caption);
    return {};
}
