#pragma once
// The columns of the model tables and of the scratch tables, each tied to
// the StItem field of the same name, in the orders the loaders read them and
// the scratch rows are written.

#include "catalogue/Records.h"

#include <QString>
#include <QVariant>

#include <variant>
#include <vector>

class CRecordset;

struct ItemColumn
{
    QString name;
    std::variant<int16 StItem::*, double StItem::*, QString StItem::*> field;
};

using ItemColumns = std::vector<ItemColumn>;

// "ColdItem" for types 1 and 8, "Hot_Item" for 2 and 4, empty otherwise.
QString szItmTable(int16 iType);

// The 97 columns common to "ColdItem" and "Hot_Item", in reading order.
const ItemColumns &commonItemColumns();
// The drawings of "ColdItem" models (unit and brine coolers).
const ItemColumns &coldItemColumns();
// The drawings, motor poles and coil type of "Hot_Item" models.
const ItemColumns &hotItemColumns();
// The results of a rated row, in reading order.
const ItemColumns &resultItemColumns();
// The 119 columns of a scratch row that come from the record, in the order
// the row is written ("flLimTem" and "flTArUsc" follow them).
const ItemColumns &scratchItemColumns();

// Reads one column of the recordset's current row into the record: numbers
// with flVar and iVar, texts with szVar. A column missing from the row
// raises the recordset's run-time error.
void vReadItemColumn(StItem &item, const ItemColumn &column, const CRecordset &rs);
// The field's value for a statement parameter: a text trimmed and made safe
// with szSqlText, a number as it stands.
QVariant varItemColumn(const StItem &item, const ItemColumn &column);
