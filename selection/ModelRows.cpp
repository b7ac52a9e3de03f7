/*
 * Reads a query's models once into m_rows and indexes each by its rowid in m_byRow. Later queries
 * that return only rowids are mapped back to those records without reading their columns again.
 */
#include "selection/ModelRows.h"

#include "catalogue/Loaders.h"
#include "foundation/Database.h"

bool CModelRows::bRead(const QString &szSql, const QVariantList &params, int16 iType)
{
    m_rows.clear();
    m_byRow.clear();
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, szSql, rs, params))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The index is the size before emplace_back, so it is the new record's position; a
        // repeated rowid points at its last record.
        m_byRow[rs.Value(QStringLiteral("iRow")).toLongLong()] = m_rows.size();
        vReadItem(m_rows.emplace_back(), rs, iType);
    }
    return true;
}

std::vector<const StItem *> CModelRows::all() const
{
    std::vector<const StItem *> out;
    out.reserve(m_rows.size());
    for (const StItem &m : m_rows)
        out.push_back(&m);
    return out;
}

std::vector<const StItem *> CModelRows::taken(const QString &szSql, const QVariantList &params) const
{
    std::vector<const StItem *> out;
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, szSql, rs, params))
        return out;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto row = m_byRow.find(rs.Value(QStringLiteral("iRow")).toLongLong());
        // Rows that bRead did not keep are skipped.
        if (row != m_byRow.end())
            out.push_back(&m_rows[row->second]);
    }
    return out;
}
