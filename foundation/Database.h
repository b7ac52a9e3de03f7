#pragma once
// The program's only way into its databases: up to four named connections,
// each opened from the configuration keys of its name (N, N + "DataBase",
// N + "Login", N + "Password", N + "Provider"), and the statements run on a
// connection chosen by that name. Names are compared without regard to case.
// The program uses "TOVIRA" (catalogue) and "DICTIO" (dictionary).
//
// Data-access operations answer true or false: run-time errors are trapped
// and shown ("<number> <text>", then the database and the connection,
// critical, "Tovira"), except in Execute, which fails silently. A fault of the file or its disk is not trapped: a
// read that meets damage, a full, read-only or failing disk raises its
// cause (foundation/DatabaseFault.h) with the database and its connection
// named, which ends the start-up or the window's action that met it, so
// that nothing is shown of what could not be read; Execute raises it for
// damage only. Other failures show their cause's number and text too.

#include "foundation/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>

class CConfig;
class CRuntimeError;

class CDatabase
{
public:
    static constexpr int kSlots = 4;

    // Reads the connection keys from the given configuration (by default
    // the program's, goConfig()).
    explicit CDatabase(CConfig *config = nullptr);
    ~CDatabase();
    CDatabase(const CDatabase &) = delete;
    CDatabase &operator=(const CDatabase &) = delete;

    // There is no ODBC installer here: answers 0 (nothing created).
    short SetDSN(const QString &szDBName, const QString &szDSN);

    // Closes the named connection and frees its slot.
    void CloseConnection(const QString &szDBName);

    // Runs one statement on the named connection; true when it ran or when
    // the name or the statement is empty. Failures are silent. The number
    // of rows the statement changed goes to *recordsAffected (0 when
    // nothing ran).
    bool Execute(const QString &szDBName, const QString &szSql, const QVariantList &params = {},
                 long *recordsAffected = nullptr);

    // Opens the named connection from its configuration keys; true when it
    // is open or already was. The key checks come in this order, each with
    // its message: "Database NOT specified !", "Login NOT specified !",
    // "Provider NOT specified !". With all four slots taken, another name
    // is not opened and the answer is false. The database must pass the
    // open's check and hold every table of requiredTables (CConnection::Open);
    // a failing open shows the error with the database and the connection
    // named.
    bool OpenConnection(const QString &szDBName, const QStringList &requiredTables = {});

    // The configuration keys of a connection, in the order they are read:
    // N, N + "DataBase", N + "Login", N + "Password", N + "Provider".
    static QStringList aszConnectionKeys(const QString &szDBName);

    // The database behind the named connection (the file of an SQLite
    // database); empty when no slot holds the name.
    QString DataSource(const QString &szDBName) const;

    // Opens rs on the statement's rows; false on an empty statement (no
    // message) or after a failure (the error message). rs is closed first
    // when it is open.
    bool RSOpen(const QString &szDBName, const QString &szSql, CRecordset &rs, const QVariantList &params = {});

    // Runs the statement with its parameters and hands the run query to
    // read, which takes its rows one by one as they come: none is kept, as
    // a recordset keeps them, for the tables the start-up reads whole and
    // the texts the dictionary looks up. False after a failure, shown as
    // RSOpen shows it; a run-time error that read raises goes on to the
    // caller.
    bool ReadRows(const QString &szDBName, const QString &szSql, const std::function<void(QSqlQuery &)> &read,
                  const QVariantList &params = {});

    // Why the last statement on the named connection failed, as lines of a
    // message: the reason when it is known ("Il database è in uso da un
    // altro programma", "Il database è di sola lettura", "Spazio su disco
    // esaurito", "Il database è danneggiato"; translated), then
    // szDatabaseLines.
    QString szFailureLines(const QString &szDBName);

    // The connection of the slot holding the name, nullptr when none does.
    CConnection *Connection(const QString &szDBName);

    // Outcome of the last OpenConnection, Execute or RSOpen.
    bool Status() const { return m_status; }
    // Connection string built by the last OpenConnection that passed its key
    // checks ("PROVIDER=<provider>;DATA SOURCE=<source>;").
    QString ConnectionString() const { return m_connString; }

    // Closes every connection and frees every slot (at the end of the
    // program).
    void vReleaseAll();

private:
    struct StConn
    {
        QString szName;
        std::unique_ptr<CConnection> Conn;
    };
    int slotOf(const QString &szDBName) const;
    // The error with the database and the connection named, for a name a
    // slot holds (a user with two databases has to know which one to mend).
    CRuntimeError namedError(const CRuntimeError &e, const QString &szDBName) const;
    // Raises a damaged database's error again, with the database and the
    // connection named; any other error is left to the caller.
    void vRaiseIfDamaged(const CRuntimeError &e, const QString &szDBName) const;
    // The same for every fault of the file or its disk (bFileFault: damage,
    // a full, read-only or failing disk, a file that may not be read): what
    // needed the rows ends there, the start-up or the window's action.
    void vRaiseIfFileFault(const CRuntimeError &e, const QString &szDBName);
    CConnection &connectionOf(int slot);
    CConfig &config() const;

    CConfig *m_config;
    std::array<StConn, kSlots> m_slots;
    bool m_status = false;
    QString m_connString;
    int m_id;
};

// The program's database object, created on first use.
CDatabase &goDatabase();

// The lines that name a database and its connection in an error message:
// "Database: <source>" and "Connessione: <name>" (translated).
QString szDatabaseLines(const QString &dataSource, const QString &szDBName);
