#pragma once
// The catalogue models one query lets through, read once as records, and
// the part of them that later, narrower queries take. A search that asks
// for the same models again under a condition that moves (a sound window
// that follows the number of units or the step of a relaxation) reads each
// model's columns once and asks the database only which rows the condition
// keeps, in which order.

#include "catalogue/Records.h"

#include <QString>
#include <QVariantList>

#include <unordered_map>
#include <vector>

class CModelRows
{
public:
    // Reads the models of szSql, which selects "rowid AS iRow" and every
    // column, as records of product type iType; false when the query fails
    // (nothing read).
    bool bRead(const QString &szSql, const QVariantList &params, int16 iType);
    // Every model read, in the order of its query.
    std::vector<const StItem *> all() const;
    // The models read that szSql, which selects "rowid AS iRow", returns,
    // in its order; none when it fails.
    std::vector<const StItem *> taken(const QString &szSql, const QVariantList &params) const;

private:
    std::vector<StItem> m_rows;
    std::unordered_map<qint64, std::size_t> m_byRow; // rowid -> index in m_rows
};
