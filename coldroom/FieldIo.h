#pragma once
// Reading and refusing the data-entry fields of the cold-room windows. A
// field is typed in the display unit of its unit index; the windows keep
// and compute metric values and write them back in the display format.

#include <QString>

class FieldTable;
class Form;
class QWidget;
class TextBox;

namespace coldroom {

// The metric value of a field typed in the display unit of the unit index
// (a value the window wrote, while the user has not typed over it, whole);
// an empty or non-numeric text reads as 0.
double flFieldIn(const TextBox *box, int unit);
// Writes a metric value into a field in its unit's display format, the
// value held whole behind the rounded text.
void vFieldOut(TextBox *box, double value, int unit);
// Shows a text the program sets from its beginning (a long text shows its
// start, not its end).
void vSetText(TextBox *box, const QString &text);
// Refuses a field: the message is shown as built, the field takes the focus
// and is emptied. Returns true, the checks' "failed".
bool bRefuseField(TextBox *box, const QString &message);
// Reads field i of the form through its row of the table (a field without
// a row is not checked): the value stored, the field rewritten when the row
// says so and a value was read (a whole number as such, a number in no unit
// as the program shows numbers), and a refusal shown as bRefuseField does.
// True when refused.
bool bChkTableField(Form &form, const FieldTable &table, int i);
// The focus to a field (or any control) without emptying it.
void vFocus(QWidget *control);

} // namespace coldroom
