/*
 * Hooks SQLite's statement trace on a Qt connection's native handle, collecting each statement's
 * text into a list until destruction removes the hook.
 */
#include "support/StatementLog.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

StatementLog::StatementLog(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Only a handle whose type name is "sqlite3*" is used; any other handle leaves the log
    // invalid.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    // The variant holds the sqlite3 pointer itself, which is read out by value.
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (connection && sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &StatementLog::onStatement, this) == SQLITE_OK)
        m_handle = connection;
}

StatementLog::~StatementLog()
{
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
}

int StatementLog::count(const QString &start) const
{
    int n = 0;
    for (const QString &s : m_statements)
        if (s.trimmed().startsWith(start, Qt::CaseInsensitive))
            ++n;
    return n;
}

int StatementLog::onStatement(unsigned type, void *self, void *, void *text)
{
    // A statement's own text; "--" texts are the comments of triggers.
    const char *sql = static_cast<const char *>(text);
    // With SQLITE_TRACE_STMT, the last argument is the unexpanded statement text.
    if (type == SQLITE_TRACE_STMT && sql && std::strncmp(sql, "--", 2) != 0)
        static_cast<StatementLog *>(self)->m_statements << QString::fromUtf8(sql);
    return 0;
}
