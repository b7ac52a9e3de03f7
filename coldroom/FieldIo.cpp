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
    return flVar(varUnitIn(box->text(), unit));
}

void vFieldOut(TextBox *box, double value, int unit)
{
    vSetText(box, szFmtUnit(value, unit));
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
    vFocus(box);
    box->clear();
    return true;
}

bool bChkTableField(Form &form, const FieldTable &table, int i)
{
    const FieldRow *row = table.row(i);
    if (!row)
        return false;
    TextBox *box = form.Txt(i);
    const FieldReading r = FieldTable::read(*row, box->text(), form.Lbl(i)->text());
    if (row->bShow) {
        if (std::holds_alternative<std::int16_t *>(row->target))
            vSetText(box, szFmtUnitI(*std::get<std::int16_t *>(row->target), row->unit));
        else if (row->unit == kUnitPlain)
            vSetText(box, szVar(r.value));
        else
            vFieldOut(box, r.value, row->unit);
    }
    return !r.refusal.isEmpty() && bRefuseField(box, r.refusal);
}

} // namespace coldroom
