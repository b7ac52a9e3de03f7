/*
 * Adapts the foundation field helpers for the cold-room windows: reading a field in its unit,
 * writing a value back with the cursor at the start, focusing only enabled, visible controls, and
 * refusing a field. bChkTableField puts these together: it finds the field's row, reads it, may
 * rewrite the box, and refuses it when the reading carries a refusal.
 */
#include "coldroom/FieldIo.h"

#include "foundation/FieldTable.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/Units.h"
#include "platform/Form.h"
#include "platform/TextBox.h"

#include <QLabel>

namespace coldroom {

double flFieldIn(const TextBox *box, int unit)
{
    return flFieldValue(box, unit);
}

void vFieldOut(TextBox *box, double value, int unit)
{
    vShowFieldValue(box, value, unit);
    box->setCursorPosition(0);
}

void vSetText(TextBox *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void vFocus(QWidget *control)
{
    if (control && control->isEnabled() && !control->isHidden())
        control->setFocus(Qt::OtherFocusReason);
}

bool bRefuseField(TextBox *box, const QString &message)
{
    vMsgErrTxt(message);
    // Only a box whose window is a Form has its refusal noted; any other box skips this step.
    if (auto *form = qobject_cast<Form *>(box->window()))
        form->vNoteRefusal();
    vFocus(box);
    box->clear();
    return true;
}

bool bChkTableField(Form &form, const FieldTable &table, int i)
{
    TextBox *box = form.Txt(i);
    const FieldRow *row = table.row(i, !box->isHidden());
    if (!row)
        return false;
    const FieldReading r = FieldTable::read(*row, *box, form.Lbl(i)->text());
    if (row->bShow && r.bRead) {
        // A whole number as stored.
        if (std::holds_alternative<std::int16_t *>(row->target))
            vFieldOut(box, *std::get<std::int16_t *>(row->target), row->unit);
        else
            vFieldOut(box, r.value, row->unit);
    }
    // bRefuseField runs only for a non-empty refusal, and its true becomes the result.
    return !r.refusal.isEmpty() && bRefuseField(box, r.refusal);
}

} // namespace coldroom
