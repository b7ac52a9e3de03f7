#include "foundation/ControlHelpers.h"

#include "foundation/ComboLists.h"
#include "platform/ComboBox.h"
#include "platform/TextBox.h"

void vSelAllText(TextBox *box)
{
    if (box)
        box->setSelection(0, int(box->text().size()));
}

void vLoadCboSql(const QString &connection, ComboBox *combo, const QString &sql, std::int16_t allRows)
{
    if (!combo)
        return;
    combo->clearItems();
    for (const QString &item : aszCboSqlItems(connection, sql, allRows))
        combo->addItemText(item);
    if (combo->listCount() > 0)
        combo->setListIndex(0);
}
