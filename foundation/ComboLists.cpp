#include "foundation/ComboLists.h"

#include "foundation/Database.h"
#include "foundation/StdMessages.h"
#include "foundation/ValueConversions.h"

QStringList aszCboSqlItems(const QString &connection, const QString &sql, std::int16_t allRows, bool *opened)
{
    QStringList items;
    CRecordset rs;
    const bool ok = goDatabase().RSOpen(connection, sql, rs);
    if (opened)
        *opened = ok;
    if (!ok)
        return items;
    if (allRows != 0)
        items << szMsgTranslated(QStringLiteral("Tutti")).trimmed();
    for (; !rs.Eof(); rs.MoveNext()) {
        QString line;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const CField f = rs.Fields(i);
            if (i > 0)
                line += QStringLiteral(" - ");
            const QString text = szVar(f.Value);
            line += text;
            // A 16-bit integer field counts 3 characters of 2 bytes.
            const int defined = f.Type == FieldType::Integer ? 3 : f.DefinedSize;
            const int actual = f.Type == FieldType::Integer ? 2 : f.ActualSize;
            if (defined > actual)
                line += QString(defined - actual, u' ');
        }
        items << line.trimmed();
    }
    rs.Close();
    return items;
}
