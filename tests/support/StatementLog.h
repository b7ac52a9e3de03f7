#pragma once
// The statements one database connection runs, as SQLite runs them (its
// own trace of each statement, with the "?" of its parameters): a test
// reads what the program asked of the database, queries included, which
// the data it leaves cannot show.
//
// Qt's SQLite driver on Debian uses the system's libsqlite3, which the
// tests link (support/FaultVfs.h): the connection's handle is SQLite's own.

#include <QSqlDatabase>
#include <QStringList>

class StatementLog
{
public:
    // Logs the statements run on db's connection from now on; isValid() is
    // false when it is not an SQLite connection of the system's library.
    explicit StatementLog(const QSqlDatabase &db);
    ~StatementLog();
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    bool isValid() const { return m_handle != nullptr; }
    // Every statement run, in order, as written.
    const QStringList &statements() const { return m_statements; }
    // How many of them start with the text (without regard to case).
    int count(const QString &start) const;

private:
    static int onStatement(unsigned type, void *self, void *statement, void *text);

    void *m_handle = nullptr;
    QStringList m_statements;
};
