#include "catalogue/ScratchTables.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"

#include <QStringList>

namespace {

// The failure of the last write on the catalogue connection.
CScratchError scratchError()
{
    return CScratchError(kErrCommandFailed, szTranslate(QStringLiteral("Impossibile salvare i risultati del calcolo"))
                                                + u'\n' + goDatabase().szFailureLines(kCatalogue));
}

// Runs one write of the scratch tables; the rows it wrote.
long lWrite(const QString &sql, const QVariantList &params = {})
{
    long rows = 0;
    if (!goDatabase().Execute(kCatalogue, sql, params, &rows))
        throw scratchError();
    return rows;
}

// The columns of "ItmAppo" and "H2OAppo", in the order a row is written.
QString szScratchColumns()
{
    QStringList names;
    for (const ItemColumn &c : scratchItemColumns())
        names << c.name;
    names << QStringLiteral("flLimTem") << QStringLiteral("flTArUsc");
    return names.join(QLatin1Char(','));
}

// The insert of one row of a scratch table, every column a parameter:
// the same text each time, so the connection prepares it once.
QString szScratchInsert(const QString &table)
{
    const QString columns = szScratchColumns();
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns + QStringLiteral(") VALUES (")
           + QStringList(columns.count(QLatin1Char(',')) + 1, QStringLiteral("?")).join(QLatin1Char(','))
           + QLatin1Char(')');
}

} // namespace

void vClearPrt0()
{
    lWrite(QStringLiteral("DELETE FROM TbPrt0"));
}

void vClearItmAppo()
{
    lWrite(QStringLiteral("DELETE FROM ") + kItmAppo);
}

void vClearH2OAppo()
{
    lWrite(QStringLiteral("DELETE FROM ") + kH2OAppo);
}

void vSavePrt0Row(const QVariantList &values)
{
    lWrite(QStringLiteral("INSERT INTO TbPrt0 (sz0,sz1,sz2,sz3,sz4,sz5,sz6,sz7,sz8,sz9,szA) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
           values);
}

void vSaveItmAppo(const StItem &item, const QString &szTable, double flLimTem, double flTArUsc)
{
    // The table name cannot be a parameter: only the two scratch tables are written.
    if (szTable.compare(kItmAppo, Qt::CaseInsensitive) != 0 && szTable.compare(kH2OAppo, Qt::CaseInsensitive) != 0)
        return;
    const ItemColumns &columns = scratchItemColumns();
    QVariantList values;
    values.reserve(qsizetype(columns.size()) + 2);
    for (const ItemColumn &c : columns)
        values << varItemColumn(item, c);
    values << flLimTem << flTArUsc;
    const bool h2o = szTable.compare(kH2OAppo, Qt::CaseInsensitive) == 0;
    static const QString itmAppoSql = szScratchInsert(kItmAppo);
    static const QString h2oAppoSql = szScratchInsert(kH2OAppo);
    lWrite(h2o ? h2oAppoSql : itmAppoSql, values);
}

long lCopyH2OToItmAppo(const QString &szFrom)
{
    static const QString columns = szScratchColumns();
    return lWrite(QStringLiteral("INSERT INTO ") + kItmAppo + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ")
                  + columns + szFrom);
}

CScratchBatch::CScratchBatch()
{
    CConnection *cn = goDatabase().Connection(kCatalogue);
    if (!cn || !cn->IsOpen())
        return;
    try {
        cn->BeginTrans();
    } catch (const CRuntimeError &) {
        throw scratchError();
    }
    m_open = true;
}

CScratchBatch::~CScratchBatch()
{
    if (!m_open)
        return;
    try {
        if (CConnection *cn = goDatabase().Connection(kCatalogue))
            cn->RollbackTrans();
    } catch (const CRuntimeError &) {
        // Nothing was committed: the rows are gone with the transaction.
    }
}

void CScratchBatch::vCommit()
{
    if (!m_open)
        return;
    CConnection *cn = goDatabase().Connection(kCatalogue);
    if (!cn)
        return;
    try {
        cn->CommitTrans();
        m_open = false;
    } catch (const CRuntimeError &) {
        // Still open: the destructor rolls it back.
        throw scratchError();
    }
}

QString szSqlNum(double value)
{
    return QString::number(value, 'g', 15);
}
