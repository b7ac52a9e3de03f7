/*
 * CGrid binds the records of a query to a DataGrid. Query opens the recordset, maps each column
 * that has no data field to a slot of m_unboundData and sizes the tables. It then copies every
 * record into m_data, the array the grid shows, and keeps the bound values read in m_original.
 * UpdateBatch compares m_data with m_original and sends one optimistic UPDATE per changed row,
 * marking rows that fail as conflicts. ReSync reloads the current row by its key. Records are
 * counted from 1 in the class's calls, while m_data rows start at 0 and its columns are shifted by
 * one. Grid must be set before Query, since the column map reads the grid's columns.
 */
#include "foundation/BoundGrid.h"

#include "foundation/ValueConversions.h"
#include "foundation/SqlText.h"
#include "platform/DataGrid.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"

#include <QRegularExpression>
#include <QSqlIndex>

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Null and invalid count as the same, so two empty values are equal and an empty value differs
    // from any set one.
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return (a.isNull() || !a.isValid()) == (b.isNull() || !b.isValid());
    // Set values are compared as text, so 1 and "1" count as equal.
    return a.toString() == b.toString();
}

} // namespace

void CGrid::Grid(DataGrid *TGin)
{
    m_grid = TGin;
    // The grid shows m_data directly, so writes to m_data appear after the grid refreshes.
    if (m_grid)
        m_grid->setArray(&m_data);
}

void CGrid::calcUnboundCols()
{
    const int cols = m_grid ? m_grid->totalColumns() : 0;
    // There is one slot past the last column, and a bound column maps to -1. For example, columns
    // with fields "", "Cod" and "" give the map [0, -1, 1, -1] and m_unbound 2.
    m_colMap.assign(size_t(cols) + 1, -1);
    int next = 0;
    for (int c = 0; c < cols; ++c)
        if (m_grid->columnAt(c)->dataField.isEmpty())
            m_colMap[size_t(c)] = next++;
    m_unbound = std::int16_t(next);
}

std::int16_t CGrid::iColArray(int iColTG) const
{
    if (m_unbound == 0 || !m_grid)
        return -1;
    // This counts the unbound columns up to and including iColTG, less one. With the map above,
    // iColTG 2 gives 1.
    int n = 0;
    for (int c = 0; c <= iColTG && c < m_grid->totalColumns(); ++c)
        if (m_grid->columnAt(c)->dataField.isEmpty())
            ++n;
    return std::int16_t(n - 1);
}

void CGrid::sizeTables()
{
    const long count = m_rs.IsOpen() ? m_rs.RecordCount() : 0;
    // One conflict flag per record whatever the columns, so a conflict can
    // always be marked.
    m_conflicts.assign(size_t(count) + 1, false);
    // Each unbound slot holds count + 1 entries, indexed by the record number from 1; entry 0
    // stays unused. With no unbound columns or no records, a single placeholder is kept instead.
    if (m_unbound > 0 && count > 0)
        m_unboundData.assign(size_t(m_unbound), std::vector<QVariant>(size_t(count) + 1));
    else
        m_unboundData.assign(1, std::vector<QVariant>(1));
}

void CGrid::fill()
{
    const int cols = m_grid ? m_grid->totalColumns() : 0;
    const long count = m_rs.IsOpen() ? m_rs.RecordCount() : 0;
    m_data.redim(int(count) - 1, cols);
    m_original.assign(size_t(count), std::vector<QVariant>(size_t(cols)));
    if (count == 0)
        return;
    m_rs.MoveFirst();
    // r is the record number from 1; the loop also stops early if the recordset ends first.
    for (long r = 1; r <= count && !m_rs.Eof(); ++r, m_rs.MoveNext()) {
        for (int c = 0; c < cols; ++c) {
            QVariant v;
            const int pos = m_colMap[size_t(c)];
            // An unbound column shows the value kept in its slot. A bound column reads its field
            // by name, and a field missing from the recordset gives a null value. Only bound
            // values are stored in m_original.
            if (pos >= 0) {
                v = GetColData(r, c);
            } else {
                const QString field = m_grid->columnAt(c)->dataField;
                if (m_rs.HasField(field))
                    v = m_rs.Value(field);
                m_original[size_t(r - 1)][size_t(c)] = v;
            }
            m_data.setValue(int(r - 1), c + 1, v);
        }
    }
    // The recordset is left on its first record.
    m_rs.MoveFirst();
}

bool CGrid::Query(CConnection *cn, const QString &szSql, std::int16_t iMode)
{
    // A second Query first drops the old data and rebinds the grid, then closes the old recordset.
    if (m_open) {
        m_data.clear();
        if (m_grid)
            m_grid->rebind();
        m_rs.Close();
        m_open = false;
    }
    m_mode = iMode;
    try {
        // On failure the function returns false with m_open cleared and the earlier data gone;
        // m_mode already holds the new mode.
        m_rs.Open(szSql, cn);
    } catch (const CRuntimeError &) {
        return false;
    }
    m_cn = cn;
    m_sql = szSql;
    // The order matters: sizeTables reads m_unbound, and fill reads m_colMap and the sized tables.
    calcUnboundCols();
    sizeTables();
    m_open = true;
    fill();
    if (m_grid) {
        // Only modes 1 and 2 make the grid editable, and UpdateBatch sends only in those modes.
        m_grid->setEditable(m_mode == 1 || m_mode == 2);
        m_grid->rebind();
    }
    return true;
}

bool CGrid::RowConflict(long lRow) const
{
    // A table of size 1 means no records; any record number outside 1 to count also gives false.
    if (m_conflicts.size() <= 1 || lRow < 1 || size_t(lRow) >= m_conflicts.size())
        return false;
    return m_conflicts[size_t(lRow)];
}

QVariant CGrid::GetColData(long lRow, int iCol) const
{
    // The result is null for a column out of range, a bound column or a row out of range.
    if (iCol < 0 || size_t(iCol) >= m_colMap.size())
        return {};
    const int pos = m_colMap[size_t(iCol)];
    if (pos < 0 || size_t(pos) >= m_unboundData.size())
        return {};
    const auto &col = m_unboundData[size_t(pos)];
    return lRow >= 0 && size_t(lRow) < col.size() ? col[size_t(lRow)] : QVariant();
}

void CGrid::SetColData(long lRow, int iCol, const QVariant &Value)
{
    if (iCol < 0 || size_t(iCol) >= m_colMap.size())
        return;
    const int pos = m_colMap[size_t(iCol)];
    if (pos < 0 || size_t(pos) >= m_unboundData.size())
        return;
    auto &col = m_unboundData[size_t(pos)];
    if (lRow < 0 || size_t(lRow) >= col.size())
        return;
    // The value goes both to the unbound slot (record number from 1) and to the shown array (row r
    // - 1).
    col[size_t(lRow)] = Value;
    m_data.setValue(int(lRow - 1), iCol + 1, Value);
    if (m_grid)
        m_grid->refresh();
}

CRecordset *CGrid::RecordSet()
{
    // The result is null before a successful Query and after a failed Requery.
    return m_open ? &m_rs : nullptr;
}

long CGrid::RecordCount() const
{
    return m_open ? m_rs.RecordCount() : 0;
}

int CGrid::currentRecord() const
{
    return m_grid ? m_grid->currentRow() + 1 : 0;
}

void CGrid::GetBookmark()
{
    const int r = currentRecord();
    // With no grid or no current row, r is 0 or less and the bookmark becomes null.
    m_bookmark = r > 0 ? QVariant(r) : QVariant();
}

void CGrid::SetBookmark()
{
    // A null bookmark formats as an empty string, so nothing moves.
    if (szVar(m_bookmark).isEmpty() || !m_open)
        return;
    const long r = lVar(m_bookmark);
    if (r < 1 || r > m_rs.RecordCount())
        return;
    // The recordset is walked from the first record, r - 1 moves in all.
    m_rs.MoveFirst();
    for (long i = 1; i < r; ++i)
        m_rs.MoveNext();
    if (m_grid)
        m_grid->setCurrentRow(int(r - 1));
}

QString CGrid::baseTable() const
{
    // The table of a plain "SELECT ... FROM table [WHERE|ORDER ...]".
    static const QRegularExpression re(
        QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:$|WHERE\\b|ORDER\\b|;)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(m_sql.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList CGrid::keyFields(const QString &table) const
{
    QStringList keys;
    if (!m_cn)
        return keys;
    // With no connection, or a table without a primary key, the list is empty.
    const QSqlIndex pk = m_cn->Database().primaryIndex(table);
    for (int i = 0; i < pk.count(); ++i)
        keys << pk.fieldName(i);
    return keys;
}

bool CGrid::UpdateBatch(int iAffectCurrent)
{
    if (!m_open)
        return true;
    if (m_mode != 1 && m_mode != 2)
        return true; // a read-only query has nothing to send
    const QString table = baseTable();
    const QStringList keys = keyFields(table);
    const int cols = m_grid ? m_grid->totalColumns() : 0;
    const long count = m_rs.RecordCount();
    long first = 1;
    long last = count;
    // With kAffectCurrent only the current record is sent. With no grid that record is 0, and the
    // loop below does not run.
    if (iAffectCurrent == kAffectCurrent) {
        first = last = currentRecord();
    }
    bool ok = true;
    for (long r = first; r >= 1 && r <= last; ++r) {
        QStringList sets;
        QStringList where;
        QVariantList setValues;
        QVariantList whereValues;
        // Only bound columns whose value differs from the one read, and whose field passes
        // iIsSqlName, go into the SET list.
        for (int c = 0; c < cols; ++c) {
            if (m_colMap[size_t(c)] >= 0)
                continue;
            const QString field = m_grid->columnAt(c)->dataField;
            const QVariant now = m_data.value(int(r - 1), c + 1);
            const QVariant before = m_original[size_t(r - 1)][size_t(c)];
            if (!sameValue(now, before) && iIsSqlName(field)) {
                sets << field + QStringLiteral("=?");
                setValues << now;
                // Optimistic: the changed columns must still hold what was read.
                where << field + QStringLiteral(" IS ?");
                whereValues << before;
            }
        }
        // A row with no changes is skipped, and its conflict flag is left as it was.
        if (sets.isEmpty())
            continue;
        bool written = false;
        // Without a primary key, the row is identified by every bound, named column's value as
        // read, in place of only the changed ones.
        if (iIsSqlName(table) && keys.isEmpty()) {
            // No primary key: the row is found by every value it was read with.
            where.clear();
            whereValues.clear();
            for (int c = 0; c < cols; ++c) {
                const QString field = m_grid->columnAt(c)->dataField;
                if (m_colMap[size_t(c)] >= 0 || !iIsSqlName(field))
                    continue;
                where << field + QStringLiteral(" IS ?");
                whereValues << m_original[size_t(r - 1)][size_t(c)];
            }
        }
        // With a key, each key column's value as read is added to the WHERE. A key column missing
        // from the grid empties the WHERE, so nothing is sent and the row is marked as a conflict.
        if (iIsSqlName(table)) {
            for (const QString &k : keys) {
                int c = 0;
                while (c < cols && (m_colMap[size_t(c)] >= 0 || m_grid->columnAt(c)->dataField.compare(k, Qt::CaseInsensitive) != 0))
                    ++c;
                if (c == cols) {
                    where.clear(); // the key is not in the grid: the row cannot be found
                    break;
                }
                where << k + QStringLiteral(" IS ?");
                whereValues << m_original[size_t(r - 1)][size_t(c)];
            }
            if (!where.isEmpty()) {
                const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
                                    QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
                try {
                    // A write counts only when exactly one row is changed; zero rows or several,
                    // or an error, mark a conflict.
                    written = m_cn->Execute(sql, setValues + whereValues) == 1;
                } catch (const CRuntimeError &) {
                    written = false;
                }
            }
        }
        // After a write, the originals take the new values, so the next batch compares against
        // what was sent.
        if (written) {
            for (int c = 0; c < cols; ++c)
                if (m_colMap[size_t(c)] < 0)
                    m_original[size_t(r - 1)][size_t(c)] = m_data.value(int(r - 1), c + 1);
        } else {
            ok = false;
            // The flag stays set until sizeTables runs again on Query or Requery.
            m_conflicts[size_t(r)] = true;
        }
    }
    // The refresh keeps the grid on its current row.
    if (!ok && m_grid) {
        const int row = m_grid->currentRow();
        m_grid->refresh();
        m_grid->setCurrentRow(row);
    }
    return ok;
}

void CGrid::GridError(int DataError)
{
    // Only grid data error 32 is handled; any other code is ignored.
    if (DataError != 32)
        return;
    iMsgBox(QStringLiteral("Riga modificata da altri utenti") + QLatin1Char('\n') +
                QStringLiteral("saranno caricati i nuovi valori"),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ATTENZIONE"));
    ReSync();
}

void CGrid::reloadRow(long r)
{
    const int cols = m_grid ? m_grid->totalColumns() : 0;
    // Drop the pending edit first.
    for (int c = 0; c < cols; ++c)
        if (m_colMap[size_t(c)] < 0)
            m_data.setValue(int(r - 1), c + 1, m_original[size_t(r - 1)][size_t(c)]);
    const QString table = baseTable();
    const QStringList keys = keyFields(table);
    // A reload needs a single base table and a primary key.
    if (!iIsSqlName(table) || keys.isEmpty())
        return;
    QStringList fields;
    QStringList where;
    QVariantList values;
    for (int c = 0; c < cols; ++c) {
        const QString f = m_colMap[size_t(c)] < 0 ? m_grid->columnAt(c)->dataField : QString();
        // Unbound or unnamed columns select NULL, so the result's column positions match the
        // grid's columns and Fields(c) can read them by index.
        fields << (iIsSqlName(f) ? f : QStringLiteral("NULL"));
        if (keys.contains(f, Qt::CaseInsensitive)) {
            where << f + QStringLiteral(" IS ?");
            values << m_original[size_t(r - 1)][size_t(c)];
        }
    }
    // Every key must appear among the grid's bound columns; otherwise the reload is skipped.
    if (where.size() != keys.size())
        return;
    CRecordset row;
    try {
        row.Open(QStringLiteral("SELECT ") + fields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table +
                     QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                 m_cn, values);
    } catch (const CRuntimeError &) {
        return;
    }
    // If the row is no longer found, the reverted values stay.
    if (row.Eof())
        return;
    for (int c = 0; c < cols; ++c) {
        if (m_colMap[size_t(c)] >= 0)
            continue;
        const QVariant v = row.Fields(c).Value;
        m_original[size_t(r - 1)][size_t(c)] = v;
        m_data.setValue(int(r - 1), c + 1, v);
    }
}

void CGrid::ReSync()
{
    if (!m_open)
        return;
    const int r = currentRecord();
    // Nothing happens when there is no current record.
    if (r < 1 || r > m_rs.RecordCount())
        return;
    reloadRow(r);
    if (m_grid)
        m_grid->refresh();
}

void CGrid::Requery()
{
    if (!m_open)
        return;
    try {
        // The query is reopened with the same text and connection. On failure the grid is closed
        // and its data cleared.
        m_rs.Open(m_sql, m_cn);
    } catch (const CRuntimeError &) {
        m_open = false;
        m_data.clear();
        if (m_grid)
            m_grid->rebind();
        return;
    }
    // The tables and conflict flags are reset, but the column map is kept from Query.
    sizeTables();
    fill();
    if (m_grid)
        m_grid->rebind();
}

void CGrid::SetDataField(int iCol, const QString &szNameFld, std::optional<bool> iLock)
{
    if (!m_grid)
        return;
    GridColumn *c = m_grid->columnAt(iCol);
    if (!c)
        return;
    // The column map is not recomputed here; a changed field takes effect on the next Query.
    c->dataField = szNameFld;
    // The lock changes only when a value is given.
    if (iLock)
        c->locked = *iLock;
}
