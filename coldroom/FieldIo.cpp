#include "coldroom/FieldIo.h"

#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"
#include "foundation/Units.h"
#include "platform/TextBox.h"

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

} // namespace coldroom
