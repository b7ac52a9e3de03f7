#pragma once
// The items of a combo box filled from a query on a named connection.

#include <QString>
#include <QStringList>

#include <cstdint>

// vLoadCboSql's items: "Tutti" (translated) first when allRows is not 0,
// then one line per row: the fields joined with " - ", each text padded
// with blanks to the longest value of its column, the line trimmed. Empty,
// after the database error message, when the query cannot be opened;
// *opened tells which.
QStringList aszCboSqlItems(const QString &connection, const QString &sql, std::int16_t allRows,
                           bool *opened = nullptr);
