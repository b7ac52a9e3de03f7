#pragma once
// The database layer under CDatabase: a connection to one database through a
// Qt SQL driver, and a recordset that reads all rows of a statement when it
// opens (a client cursor): its record count is known, it moves freely, and
// its fields are read by name with their type and defined size.
//
// Both raise CRuntimeError (platform/RuntimeError.h) on a failure, as the
// data objects did; CDatabase traps those errors and answers true or false.
//
// Values that come from users, files or the catalogue reach SQL as bound
// parameters: "?" placeholders in the statement and the values, in order,
// in a QVariantList.

#include "foundation/DatabaseFault.h"
#include "foundation/DatabaseFile.h"
#include "foundation/StatementCache.h"
#include "platform/RuntimeError.h"

#include <QSqlDatabase>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

enum class FieldType { Empty, Integer, Double, Text, Boolean, Date, Binary };

// How long a statement waits for another program's lock before it fails:
// short, so a locked database is reported at once and never freezes a window.
inline constexpr int kBusyTimeoutMs = 250;

// One connection to a database, identified inside Qt SQL by a name of its
// own.
class CConnection
{
public:
    explicit CConnection(const QString &qtName);
    ~CConnection();
    CConnection(const CConnection &) = delete;
    CConnection &operator=(const CConnection &) = delete;

    // Opens the database: the provider names the Qt driver ("QSQLITE"); the
    // data source is the database (for SQLite a file, relative to the
    // program folder, which must exist); login and password go to drivers
    // that take them. Before anything is written the database is checked:
    // an SQLite file must begin as a database does and hold every page its
    // header counts (an empty file is not one), and every table of
    // requiredTables must be there. A file that is not the one the
    // database record names as last found sound (DatabaseRecord.h) is read
    // whole as well, every page checked (the record notes it when the file
    // closes; "The start's caching rules" in ARCHITECTURE.md).
    // Raises CRuntimeError when the open or the check fails: 53 no file,
    // 75 no regular file at the name (a folder, a FIFO, a device), never
    // opened; 3078 with the missing tables named; else the cause of the
    // failure (DatabaseFault.h): 75 a file that may not be read or a place
    // that may not be written, 57 a disk that answered an I/O error, 61 a
    // full disk, 3045 held locked by another program, 3343 bytes that are
    // no database (of a format SQLite does not read, cut short) or a
    // damaged page, which the record then forgets. A file that fails is left
    // as it was. The check waits for another program's lock no longer than
    // a statement does (kBusyTimeoutMs). Once the file is in write-ahead-log
    // mode it is read once more, so that a log or an index the disk cannot
    // take is told here, not by the first statement.
    void Open(const QString &provider, const QString &dataSource, const QString &login, const QString &password,
              const QStringList &requiredTables = {});
    // Closes the database. A file found sound at the open is noted in the
    // record as it is left when only this connection changed it since (no
    // other connection committed to it, and nobody wrote the file itself
    // while it was open), so that the next open need not read it whole;
    // else the record forgets it. A connection destroyed without its Close
    // notes nothing.
    void Close();
    bool IsOpen() const;

    // Runs one statement and returns the number of rows it changed; rows it
    // returns are dropped. Raises CRuntimeError when the statement fails
    // (FaultError) or the connection is closed.
    long Execute(const QString &sql, const QVariantList &params = {});

    // Runs one statement with its parameters on the connection's prepared
    // query for that text (prepared at its first run, kept until the
    // connection closes or opens again) and hands the run query to read,
    // which takes the rows it needs. Answers the statement's failure (an
    // invalid error when it ran), its cause kept as LastFault; raises what
    // read raises, and 3343 for a damaged database.
    //
    // A statement that fails for a reason the database does not tell (no
    // lock, no read-only file, no full disk, no disk error) has the file
    // checked whole: a file SQLite finds damaged, there or in the
    // statement, is forgotten by the record, and from then on every
    // statement raises 3343 at once (the connection's fault is Damaged):
    // nothing more of it is read or shown.
    QSqlError Run(const QString &sql, const QVariantList &params, const std::function<void(QSqlQuery &)> &read);

    // One transaction of the connection: begun, committed, rolled back.
    // Each raises CRuntimeError when the database refuses it; a commit that
    // fails leaves the transaction open for the rollback.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // Why the last statement or transaction step failed (None after one
    // that ran); Damaged from the moment the file was found damaged.
    DbFault LastFault() const { return m_damaged ? DbFault::Damaged : m_fault; }
    // The error that reports the last failure: its cause's number and text,
    // or `otherNumber` for a failure without a cause of its own.
    CRuntimeError FaultError(long otherNumber) const;

    QSqlDatabase Database() const;
    QString QtName() const { return m_qtName; }
    // The database of the last Open: the full path of a database file, or
    // the data source as given to a server driver.
    QString DataSourceName() const { return m_source; }

    // The name the database record gives the file's content since it was
    // last read whole and found sound: the same from run to run while only
    // this program changes the file, another once anything else has.
    // Empty for a database the record does not follow (another driver, a
    // file with pages in its write-ahead log) and after damage.
    QString Generation() const { return m_generation; }

private:
    // Records the outcome of a step, failed for `fault`; raises the fault's
    // error (FaultError) for a failure.
    void vStep(bool ok, DbFault fault, const QSqlError &error, const char *what);
    // Runs a transaction step: on SQLite its statement ("BEGIN", "COMMIT",
    // "ROLLBACK"), on other drivers their own call.
    void vTransStep(const char *statement, bool (QSqlDatabase::*call)());

    // Checks the SQLite file just opened (see Open); raises as Open.
    void vCheckFile(const DatabaseFileState &file, const QStringList &requiredTables);
    // The cause of a failure the driver reported on this connection.
    DbFault faultOf(const QSqlError &error) const;
    // What SQLite took for damage: damage, or the disk failing a plain read
    // of the file.
    DbFault damageOrDisk() const;
    // SQLite's check of every page: None, Damaged, or what kept it from
    // reading the file.
    DbFault checkPages() const;
    // The tables of the database; *fault says why when they cannot be read.
    QStringList aszTables(DbFault *fault) const;
    // Ends an open whose reading of the file met `fault`, with the message
    // that names it; only damage has the record forget the file.
    [[noreturn]] void vRaiseOpenFault(DbFault fault);
    // True when the failure of a statement shows the file damaged (then
    // noted as such).
    bool bDamageMet(const QSqlError &error);
    // The file is damaged: the connection reads no more of it, and the
    // record forgets it.
    void vNoteDamage();
    // Closes the Qt connection, if any; with bNote, notes the file in the
    // record as it is left.
    void vCloseDatabase(bool bNote);
    // The key of the file in the database record.
    QString szRecordKey() const;

    QString m_qtName;
    QString m_source;
    bool m_added = false;
    bool m_fileDatabase = false;
    // The SQLite library linked here is the one the driver uses, so the
    // system's error behind a failure can be read through its handle.
    bool m_systemErrors = false;
    DbFault m_fault = DbFault::None;
    bool m_damaged = false;
    CStatementCache m_statements;
    // The file as the open found it (and as the open's own change of
    // journal left it), its generation and the connection's data version
    // then (which another connection's change moves on).
    DatabaseFileState m_opened;
    QString m_generation;
    qint64 m_dataVersion = -1;
};

// The position of a column in the rows of a run query, found by name
// without regard to case; raises CRuntimeError 3265 when the rows have no
// column of that name.
int iColumnOf(const QSqlQuery &query, const QString &name);

// One field of the current row.
struct CField
{
    QString Name;
    FieldType Type = FieldType::Empty;
    int DefinedSize = 0; // characters of the longest value of a text column; bytes of a number
    int ActualSize = 0;  // characters of this value (0 for a null)
    QVariant Value;      // a null QVariant for a database null
};

class CRecordset
{
public:
    // Runs the statement on the connection and buffers every row; positions
    // on the first row (at the end when there is none). Closes the recordset
    // first when it is open. Raises CRuntimeError when the connection is
    // missing or closed (3709) or the statement fails.
    void Open(const QString &sql, CConnection *connection, const QVariantList &params = {});
    void Close();
    bool IsOpen() const { return m_open; }

    // End and beginning of the rows. A closed recordset raises 3704.
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;
    // Current row, counting from 1 (0 when before the first or after the last).
    long AbsolutePosition() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    int FieldCount() const;
    // The field of the current row by name (without regard to case) or by
    // position from 0. Raises 3704 when closed, 3265 for a name that is not
    // in the row, 3021 when there is no current row.
    CField Fields(const QString &name) const;
    CField Fields(int index) const;
    QVariant Value(const QString &name) const; // Fields(name).Value
    QVariant operator[](const QString &name) const { return Value(name); }
    QString FieldName(int index) const;
    bool HasField(const QString &name) const;

private:
    // A column name that equals another without regard to case (as
    // QString::compare with Qt::CaseInsensitive): looked up without making
    // a folded copy of the name.
    struct ColumnName
    {
        QString text;
        // Folding keeps a name's length; the exact comparison is the quick one.
        bool operator==(const ColumnName &other) const
        {
            return text.size() == other.text.size()
                   && (text == other.text || text.compare(other.text, Qt::CaseInsensitive) == 0);
        }
        size_t hash(size_t seed) const noexcept;
        friend size_t qHash(const ColumnName &name, size_t seed = 0) noexcept { return name.hash(seed); }
    };
    struct Column
    {
        QString name;
        FieldType type = FieldType::Empty;
        int definedSize = 0;
    };
    void requireOpen() const;
    int columnIndex(const QString &name) const;
    // The column of the name; raises as Fields does.
    int namedColumn(const QString &name) const;
    // The value or the field of the current row's column; raises 3021 when
    // there is no current row.
    const QVariant &valueAt(int column) const;
    CField fieldAt(int column) const;

    bool m_open = false;
    std::vector<Column> m_columns;
    // The column of each name, built once per open; the first column of a
    // name wins, as a scan from the left would find it.
    QHash<ColumnName, int> m_columnOf;
    std::vector<std::vector<QVariant>> m_rows;
    long m_pos = 0; // 0-based; -1 before the first row, size() after the last
};
