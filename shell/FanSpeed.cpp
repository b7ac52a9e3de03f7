#include "shell/FanSpeed.h"

#include "foundation/Dictionary.h"
#include "platform/ComboBox.h"

std::int16_t iVelVent(const ComboBox &list)
{
    if (list.isHidden())
        return 3;
    return list.text().trimmed() == szTranslate(QString::fromUtf8(kszHighSpeed)).trimmed() ? 1 : 2;
}
