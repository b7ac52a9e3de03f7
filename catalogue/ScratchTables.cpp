#include "catalogue/ScratchTables.h"

#include "catalogue/ItemColumns.h"
#include "catalogue/Loaders.h"
#include "foundation/Database.h"

#include <QStringList>

void vClearPrt0()
{
    goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM TbPrt0"));
}

void vClearItmAppo()
{
    goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM ") + kItmAppo);
}

void vClearH2OAppo()
{
    goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM ") + kH2OAppo);
}

void vSaveItmAppo(const StItem &item, const QString &szTable, double flLimTem, double flTArUsc)
{
    // The table name cannot be a parameter: only the two scratch tables are written.
    if (szTable.compare(kItmAppo, Qt::CaseInsensitive) != 0 && szTable.compare(kH2OAppo, Qt::CaseInsensitive) != 0)
        return;
    QStringList names;
    QVariantList values;
    for (const ItemColumn &c : scratchItemColumns()) {
        names << QString::fromLatin1(c.name);
        values << varItemColumn(item, c);
    }
    names << QStringLiteral("flLimTem") << QStringLiteral("flTArUsc");
    values << flLimTem << flTArUsc;
    const QString sql = QStringLiteral("INSERT INTO ") + szTable + QStringLiteral(" (") + names.join(QLatin1Char(','))
                        + QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))
                        + QLatin1Char(')');
    goDatabase().Execute(kCatalogue, sql, values);
}

CScratchBatch::CScratchBatch()
{
    CConnection *cn = goDatabase().Connection(kCatalogue);
    if (cn && cn->IsOpen())
        m_open = cn->Database().transaction();
}

CScratchBatch::~CScratchBatch()
{
    if (!m_open)
        return;
    if (CConnection *cn = goDatabase().Connection(kCatalogue))
        cn->Database().rollback();
}

void CScratchBatch::vCommit()
{
    if (!m_open)
        return;
    m_open = false;
    if (CConnection *cn = goDatabase().Connection(kCatalogue))
        cn->Database().commit();
}

QString szSqlNum(double value)
{
    return QString::number(value, 'g', 15);
}
