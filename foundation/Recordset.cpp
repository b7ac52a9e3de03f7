#include "foundation/Recordset.h"

#include "foundation/DatabaseRecord.h"
#include "foundation/StdMessages.h"
#include "platform/AppFolder.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cerrno>

// The driver's own description of a failure, for developers only
// (QT_LOGGING_RULES="tovira.db.debug=true"); users see the standard text.
Q_LOGGING_CATEGORY(lcDatabase, "tovira.db", QtWarningMsg)

namespace {

FieldType fieldTypeOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Double;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldType::Date;
    case QMetaType::QByteArray:
        return FieldType::Binary;
    case QMetaType::UnknownType:
        return FieldType::Empty;
    default:
        return FieldType::Text;
    }
}

FieldType fieldTypeOfValue(const QVariant &v)
{
    return v.isNull() ? FieldType::Empty : fieldTypeOf(v.metaType());
}

int sizeOfType(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return 4;
    case FieldType::Double: return 8;
    case FieldType::Boolean: return 2;
    case FieldType::Date: return 8;
    default: return 0;
    }
}

int actualSize(const QVariant &v, FieldType type)
{
    if (v.isNull())
        return 0;
    switch (type) {
    case FieldType::Text: return int(v.toString().size());
    case FieldType::Binary: return int(v.toByteArray().size());
    default: return sizeOfType(type);
    }
}

// The tables of the list that are not among the present ones (names
// compared without regard to case).
QStringList aszMissingTables(const QStringList &present, const QStringList &required)
{
    QStringList missing;
    for (const QString &table : required) {
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    }
    return missing;
}

// The connection's data version: another connection's commit moves it on,
// never the connection's own; -1 when it cannot be read.
qint64 dataVersionOf(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA data_version")) && query.next() ? query.value(0).toLongLong() : -1;
}

// SQLite's result code of a failure, -1 for another driver's.
int iSqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

// The driver's own handle of the connection; nullptr for another driver.
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The SQLite library this program links is the one behind the driver's
// connection: a Qt that carries its own SQLite answers another source.
// Only then may the driver's handle be handed to this library.
bool bSameSqlite(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT sqlite_source_id()")) && query.next()
        && query.value(0).toString() == QLatin1String(sqlite3_sourceid());
}

} // namespace

// --- CConnection -----------------------------------------------------------

CConnection::CConnection(const QString &qtName)
    : m_qtName(qtName)
{
}

CConnection::~CConnection()
{
    // A connection that goes without its Close (a program that Qt ends
    // from inside its event loop) writes nothing more: it is only closed.
    if (m_added && QCoreApplication::instance()) {
        vCloseDatabase(false);
        QSqlDatabase::removeDatabase(m_qtName);
    }
}

QString CConnection::szRecordKey() const
{
    return QStringLiteral("file ") + QFileInfo(m_source).absoluteFilePath();
}

void CConnection::Open(const QString &provider, const QString &dataSource, const QString &login,
                       const QString &password, const QStringList &requiredTables)
{
    const bool fileDatabase = provider.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0;
    // SQLite would create a missing file: a database that is not there
    // is an error, not a new empty database.
    m_source = fileDatabase ? szResolvePath(dataSource) : dataSource;
    if (!QSqlDatabase::isDriverAvailable(provider))
        throw CRuntimeError(kErrProviderNotFound);
    if (m_added) {
        vCloseDatabase(true);
        QSqlDatabase::removeDatabase(m_qtName);
        m_added = false;
    }
    m_fileDatabase = fileDatabase;
    m_systemErrors = false;
    m_damaged = false;
    m_fault = DbFault::None;
    DatabaseFileState file;
    if (fileDatabase) {
        // What stands at the name, a link followed: nothing, or something
        // that is no file (a folder, a FIFO, a device), which is said so.
        const QFileInfo info(m_source);
        if (!info.exists())
            throw CRuntimeError(kErrFileNotFound);
        if (!info.isFile())
            throw CRuntimeError(kErrPathFileAccess, szMsgTranslated(QStringLiteral("Il database non è un file regolare")));
        // A file that cannot be read is said for why; one that is no
        // database, of a format SQLite does not read, or cut short, is
        // refused before SQLite opens it (it takes an empty file for an
        // empty database and would write into it).
        file = databaseFileState(m_source);
        if (file.systemError != 0)
            vRaiseOpenFault(dbFaultOfFileRead(file.systemError, m_source));
        if (!file.bSound())
            vRaiseOpenFault(DbFault::Damaged);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(provider, m_qtName);
    m_added = true;
    db.setDatabaseName(m_source);
    if (fileDatabase)
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!fileDatabase) {
        db.setUserName(login);
        db.setPassword(password);
    }
    if (!db.open()) {
        qCDebug(lcDatabase) << "open failed:" << db.lastError().driverText();
        const DbFault fault = fileDatabase ? faultOf(db.lastError()) : DbFault::Other;
        if (fault != DbFault::Other)
            vRaiseOpenFault(fault);
        throw CRuntimeError(kErrUnspecified);
    }
    if (!fileDatabase) {
        const QStringList missing = aszMissingTables(db.tables(QSql::Tables), requiredTables);
        if (!missing.isEmpty()) {
            db.close();
            throw CRuntimeError(kErrTableMissing, szErrorText(kErrTableMissing) + u' ' + missing.join(QStringLiteral(", ")));
        }
        return;
    }
    m_systemErrors = bSameSqlite(db);
    try {
        vCheckFile(file, requiredTables);
    } catch (const CRuntimeError &) {
        db.close();
        throw;
    }
    // Each statement commits on its own (a selection writes one row per
    // rated candidate): a write-ahead log with normal syncing keeps each
    // commit cheap and the file consistent after a crash.
    // The change of journal needs the database to itself: while another
    // program uses it, it is not waited for (the next open makes it). It
    // writes the file's header (once: the mode stays with the file), so the
    // file is known from then on as it leaves it, when nobody has written
    // it since the check. A change that fails (a disk with no room for the
    // rollback journal) leaves the file as it was, and the program uses it so.
    const DatabaseFileState checked = databaseFileState(m_source);
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA busy_timeout=0"));
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // In write-ahead-log mode every read needs the log's index beside the
    // file ("-shm"), made at the first one: a disk with no room for it, or
    // a place where it cannot be made, is told now, for what it is.
    QSqlQuery read(db);
    if (!read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !read.next()) {
        const DbFault fault = faultOf(read.lastError());
        if (bFileFault(fault)) {
            read.finish();
            pragma.finish();
            db.close();
            vRaiseOpenFault(fault);
        }
    }
    read.finish();
    if (checked.bUntouchedSince(m_opened)) {
        const DatabaseFileState journaled = databaseFileState(m_source);
        if (journaled.device == m_opened.device && journaled.inode == m_opened.inode)
            m_opened = journaled;
    }
    // From here on another connection's change moves it on (the change of
    // journal may have moved it once).
    m_dataVersion = dataVersionOf(db);
}

DbFault CConnection::faultOf(const QSqlError &error) const
{
    if (!error.isValid())
        return DbFault::None;
    const int code = iSqliteCode(error);
    if (!m_fileDatabase || code < 0)
        return DbFault::Other;
    sqlite3 *handle = m_systemErrors ? sqliteHandle(Database()) : nullptr;
    const DbFault fault = dbFaultOfSqlite(code, handle ? sqlite3_system_errno(handle) : 0, m_source);
    return fault == DbFault::Damaged ? damageOrDisk() : fault;
}

DbFault CConnection::damageOrDisk() const
{
    const int error = iFileReadError(m_source);
    return error == 0 ? DbFault::Damaged : dbFaultOfFileRead(error, m_source);
}

// SQLite's own check of the file: it reads every page, so a file with a
// damaged page fails here (Damaged) and not in the middle of a start-up,
// where a table that cannot be read would leave a list empty. A check that
// cannot run (another program holds the file locked, the disk is full or
// failed) says nothing of the file: that fault. Nothing is written.
DbFault CConnection::checkPages() const
{
    QSqlQuery check(Database());
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()) {
        const DbFault fault = faultOf(check.lastError());
        return fault == DbFault::None ? DbFault::Other : fault;
    }
    const QString first = check.value(0).toString();
    return first == QLatin1String("ok") && !check.next() ? DbFault::None : damageOrDisk();
}

QStringList CConnection::aszTables(DbFault *fault) const
{
    QSqlQuery query(Database());
    QStringList tables;
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        *fault = faultOf(query.lastError());
        return {};
    }
    while (query.next())
        tables << query.value(0).toString();
    *fault = faultOf(query.lastError());
    return tables;
}

void CConnection::vCheckFile(const DatabaseFileState &file, const QStringList &requiredTables)
{
    // The schema is read first. What stops that read (another program's
    // lock, a disk that is full or failed) is said for what it is; only
    // damage is damage.
    DbFault fault = DbFault::None;
    const QStringList tables = aszTables(&fault);
    // The file the record names as last found sound, in the very state it
    // was found in, keeps its generation; any other is read whole, and
    // begins a generation of its own when it passes.
    const QString key = szRecordKey();
    const QString state = file.szState();
    const QString recorded = szDatabaseRecord(key);
    QString generation = !state.isEmpty() && recorded.section(u'\t', 0, 0) == state ? recorded.section(u'\t', 1) : QString();
    if (generation.isEmpty() && fault == DbFault::None) {
        fault = checkPages();
        generation = state;
    }
    if (fault != DbFault::None)
        vRaiseOpenFault(fault);
    const QStringList missing = aszMissingTables(tables, requiredTables);
    if (!missing.isEmpty())
        throw CRuntimeError(kErrTableMissing, szErrorText(kErrTableMissing) + u' ' + missing.join(QStringLiteral(", ")));
    m_opened = file;
    m_generation = generation;
}

void CConnection::vRaiseOpenFault(DbFault fault)
{
    m_fault = fault;
    // Only damage has the record forget the file: after any other fault
    // it is as sound as before, and the message names what the user can
    // mend (room on the disk, the disk itself, the file's permissions).
    if (fault == DbFault::Damaged)
        vNoteDamage();
    throw dbFaultError(fault, kErrUnspecified);
}

CRuntimeError CConnection::FaultError(long otherNumber) const
{
    return dbFaultError(LastFault(), otherNumber);
}

void CConnection::vCloseDatabase(bool bNote)
{
    m_statements.clear();
    if (!m_added)
        return;
    QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
    const bool followed = bNote && db.isOpen() && !m_generation.isEmpty() && !m_damaged;
    // Only this connection has changed the database since its open when no
    // other connection has committed to it meanwhile, and nobody has
    // written the file itself: in write-ahead-log mode this connection's
    // changes reach the file only as the close copies them in, so the file
    // must still be as the open left it, to the time of its last change. A
    // file another program wrote in place (not through SQLite), or that a
    // copy of the log into it during the run changed, is not accounted for.
    const bool onlyOwnChanges = followed && dataVersionOf(db) == m_dataVersion
                                && databaseFileState(m_source).bUntouchedSince(m_opened);
    if (db.isOpen())
        db.close();
    if (followed) {
        // The record keeps the file as this program leaves it (closed, the
        // last connection has copied its log back into the file), or as the
        // open left it while the log still holds pages (another connection
        // has the file open); a file changed in a way the program cannot
        // account for is not kept: the next open reads it whole.
        QString state;
        if (onlyOwnChanges) {
            const DatabaseFileState left = databaseFileState(m_source);
            const bool same = left.device == m_opened.device && left.inode == m_opened.inode;
            state = same && !left.szState().isEmpty() ? left.szState() : m_opened.szState();
        }
        vSetDatabaseRecord(szRecordKey(), state.isEmpty() ? QString() : state + u'\t' + m_generation);
    }
    m_generation.clear();
}

void CConnection::Close()
{
    vCloseDatabase(true);
}

bool CConnection::IsOpen() const
{
    return m_added && QSqlDatabase::database(m_qtName, false).isOpen();
}

QSqlDatabase CConnection::Database() const
{
    return m_added ? QSqlDatabase::database(m_qtName, false) : QSqlDatabase();
}

long CConnection::Execute(const QString &sql, const QVariantList &params)
{
    if (!IsOpen()) {
        m_fault = DbFault::Other;
        throw CRuntimeError(kErrConnectionInvalid);
    }
    long affected = 0;
    const QSqlError error = Run(sql, params, [&](QSqlQuery &query) { affected = query.numRowsAffected(); });
    vStep(!error.isValid(), m_fault, error, "statement");
    return affected;
}

QSqlError CConnection::Run(const QString &sql, const QVariantList &params,
                           const std::function<void(QSqlQuery &)> &read)
{
    if (m_damaged)
        throw CRuntimeError(kErrBadDatabase);
    const QSqlError error = m_statements.run(Database(), sql, params, read);
    m_fault = faultOf(error);
    if (error.isValid() && bDamageMet(error))
        throw CRuntimeError(kErrBadDatabase);
    return error;
}

bool CConnection::bDamageMet(const QSqlError &error)
{
    if (!m_fileDatabase)
        return false;
    // A lock, a read-only file, a full disk or a failing disk is told by
    // the database; any other failure may come from a page it could not
    // read.
    if (m_fault == DbFault::Other) {
        qCDebug(lcDatabase) << "statement failed, checking the file:" << error.text();
        const DbFault checked = checkPages();
        if (checked == DbFault::Damaged || bFileFault(checked))
            m_fault = checked;
    }
    if (m_fault != DbFault::Damaged)
        return false;
    vNoteDamage();
    return true;
}

void CConnection::vNoteDamage()
{
    m_damaged = true;
    m_generation.clear();
    vSetDatabaseRecord(szRecordKey(), {});
}

void CConnection::vStep(bool ok, DbFault fault, const QSqlError &error, const char *what)
{
    if (ok) {
        m_fault = DbFault::None;
        return;
    }
    m_fault = fault == DbFault::None ? DbFault::Other : fault;
    if (m_fault == DbFault::Damaged)
        vNoteDamage();
    qCDebug(lcDatabase) << what << "failed:" << error.text();
    throw FaultError(kErrCommandFailed);
}

void CConnection::BeginTrans()
{
    vTransStep("BEGIN", &QSqlDatabase::transaction);
}

void CConnection::CommitTrans()
{
    vTransStep("COMMIT", &QSqlDatabase::commit);
}

void CConnection::RollbackTrans()
{
    vTransStep("ROLLBACK", &QSqlDatabase::rollback);
}

void CConnection::vTransStep(const char *statement, bool (QSqlDatabase::*call)())
{
    if (!IsOpen()) {
        m_fault = DbFault::Other;
        throw CRuntimeError(kErrConnectionInvalid);
    }
    // A damaged file takes no new transaction: it is not written any more
    // (an open one may still be rolled back).
    if (m_damaged && call != &QSqlDatabase::rollback)
        throw CRuntimeError(kErrCommandFailed);
    QSqlDatabase db = Database();
    if (db.driverName() == QLatin1String("QSQLITE")) {
        // As a statement, so the engine's own result code tells a locked
        // database from a full disk (the driver's transaction calls drop it).
        QSqlQuery query(db);
        const bool ok = query.exec(QString::fromLatin1(statement));
        vStep(ok, faultOf(query.lastError()), query.lastError(), statement);
        return;
    }
    const bool ok = (db.*call)();
    vStep(ok, DbFault::Other, db.lastError(), statement);
}

int iColumnOf(const QSqlQuery &query, const QString &name)
{
    const int column = query.record().indexOf(name);
    if (column < 0)
        throw CRuntimeError(kErrItemNotFound);
    return column;
}

// --- CRecordset ------------------------------------------------------------

void CRecordset::Open(const QString &sql, CConnection *connection, const QVariantList &params)
{
    if (m_open)
        Close();
    if (!connection || !connection->IsOpen())
        throw CRuntimeError(kErrConnectionInvalid);
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
    const QSqlError error = connection->Run(sql, params, [&](QSqlQuery &query) {
        const QSqlRecord record = query.record();
        columns.resize(size_t(record.count()));
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField field = record.field(i);
            columns[size_t(i)].name = field.name();
            columns[size_t(i)].type = fieldTypeOf(field.metaType());
        }
        while (query.next()) {
            std::vector<QVariant> row(columns.size());
            for (size_t i = 0; i < columns.size(); ++i)
                row[i] = query.value(int(i));
            rows.push_back(std::move(row));
        }
    });
    if (error.isValid()) {
        qCDebug(lcDatabase) << "query failed:" << error.text();
        throw connection->FaultError(kErrCommandFailed);
    }

    // A column without a declared type (an expression) takes the type of its
    // first value; a text column's defined size is its longest value.
    for (size_t c = 0; c < columns.size(); ++c) {
        Column &col = columns[c];
        if (col.type == FieldType::Empty || col.type == FieldType::Text) {
            for (const auto &row : rows) {
                const FieldType t = fieldTypeOfValue(row[c]);
                if (t != FieldType::Empty) {
                    if (col.type == FieldType::Empty)
                        col.type = t;
                    break;
                }
            }
        }
        if (col.type == FieldType::Text || col.type == FieldType::Binary) {
            for (const auto &row : rows)
                col.definedSize = std::max(col.definedSize, actualSize(row[c], col.type));
        } else {
            col.definedSize = sizeOfType(col.type);
        }
    }
    m_columns = std::move(columns);
    m_columnOf.clear();
    m_columnOf.reserve(qsizetype(m_columns.size()));
    for (size_t i = m_columns.size(); i-- > 0;) // right to left: an earlier column replaces a later one
        m_columnOf.insert(ColumnName{m_columns[i].name}, int(i));
    m_rows = std::move(rows);
    m_pos = 0;
    m_open = true;
}

void CRecordset::Close()
{
    m_open = false;
    m_columns.clear();
    m_columnOf.clear();
    m_rows.clear();
    m_pos = 0;
}

void CRecordset::requireOpen() const
{
    if (!m_open)
        throw CRuntimeError(kErrObjectClosed);
}

bool CRecordset::Eof() const
{
    requireOpen();
    return m_pos >= long(m_rows.size());
}

bool CRecordset::Bof() const
{
    requireOpen();
    return m_pos < 0 || m_rows.empty();
}

long CRecordset::RecordCount() const
{
    requireOpen();
    return long(m_rows.size());
}

long CRecordset::AbsolutePosition() const
{
    requireOpen();
    return (m_pos >= 0 && m_pos < long(m_rows.size())) ? m_pos + 1 : 0;
}

void CRecordset::MoveFirst()
{
    requireOpen();
    m_pos = 0;
}

void CRecordset::MoveLast()
{
    requireOpen();
    m_pos = m_rows.empty() ? 0 : long(m_rows.size()) - 1;
}

void CRecordset::MoveNext()
{
    requireOpen();
    if (m_pos >= long(m_rows.size()))
        throw CRuntimeError(kErrNoCurrentRecord);
    ++m_pos;
}

void CRecordset::MovePrevious()
{
    requireOpen();
    if (m_pos < 0)
        throw CRuntimeError(kErrNoCurrentRecord);
    --m_pos;
}

int CRecordset::FieldCount() const
{
    requireOpen();
    return int(m_columns.size());
}

QString CRecordset::FieldName(int index) const
{
    requireOpen();
    if (index < 0 || index >= int(m_columns.size()))
        throw CRuntimeError(kErrItemNotFound);
    return m_columns[size_t(index)].name;
}

size_t CRecordset::ColumnName::hash(size_t seed) const noexcept
{
    // Names equal without regard to case hash alike: each character counts
    // as its folded form when that is ASCII, and as one same value otherwise.
    size_t h = 0;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u += u'a' - u'A';
        else if (u >= 0x80 && (u = char16_t(QChar::toCaseFolded(char32_t(u)))) >= 0x80)
            u = 0x80;
        h = h * 31 + u;
    }
    return qHash(h, seed); // mixed, so that names alike spread over the buckets
}

int CRecordset::columnIndex(const QString &name) const
{
    return m_columnOf.value(ColumnName{name}, -1);
}

bool CRecordset::HasField(const QString &name) const
{
    return m_open && columnIndex(name) >= 0;
}

const QVariant &CRecordset::valueAt(int column) const
{
    if (m_pos < 0 || m_pos >= long(m_rows.size()))
        throw CRuntimeError(kErrNoCurrentRecord);
    return m_rows[size_t(m_pos)][size_t(column)];
}

CField CRecordset::fieldAt(int column) const
{
    const Column &col = m_columns[size_t(column)];
    CField f;
    f.Value = valueAt(column);
    f.Name = col.name;
    f.Type = col.type;
    f.DefinedSize = col.definedSize;
    f.ActualSize = actualSize(f.Value, col.type);
    return f;
}

int CRecordset::namedColumn(const QString &name) const
{
    requireOpen();
    const int column = columnIndex(name);
    if (column < 0)
        throw CRuntimeError(kErrItemNotFound);
    return column;
}

CField CRecordset::Fields(const QString &name) const
{
    return fieldAt(namedColumn(name));
}

QVariant CRecordset::Value(const QString &name) const
{
    return valueAt(namedColumn(name));
}

CField CRecordset::Fields(int index) const
{
    requireOpen();
    if (index < 0 || index >= int(m_columns.size()))
        throw CRuntimeError(kErrItemNotFound);
    return fieldAt(index);
}
