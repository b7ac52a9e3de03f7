#include "foundation/Database.h"

#include "foundation/Config.h"
#include "foundation/StdMessages.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "foundation/ValueConversions.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <atomic>

namespace {

void vDbError(const QString &text)
{
    iMsgBox(text, MsgButtons::Ok, MsgIcon::Critical, kMsgTitle);
}

void vDbError(const CRuntimeError &e)
{
    vShowRuntimeError(e.number(), e.text());
}

std::atomic<int> g_nextId{0};

} // namespace

CRuntimeError CDatabase::namedError(const CRuntimeError &e, const QString &szDBName) const
{
    if (slotOf(szDBName) < 0)
        return e;
    return CRuntimeError(e.number(), e.text() + u'\n' + szDatabaseLines(DataSource(szDBName), szDBName));
}

void CDatabase::vRaiseIfDamaged(const CRuntimeError &e, const QString &szDBName) const
{
    if (e.number() == kErrBadDatabase)
        throw namedError(e, szDBName);
}

void CDatabase::vRaiseIfFileFault(const CRuntimeError &e, const QString &szDBName)
{
    vRaiseIfDamaged(e, szDBName);
    const CConnection *conn = Connection(szDBName);
    if (conn && bFileFault(conn->LastFault()))
        throw namedError(e, szDBName);
}

CDatabase::CDatabase(CConfig *config)
    : m_config(config), m_id(g_nextId++)
{
}

CDatabase::~CDatabase() = default;

CConfig &CDatabase::config() const
{
    return m_config ? *m_config : goConfig();
}

int CDatabase::slotOf(const QString &szDBName) const
{
    if (szDBName.isEmpty())
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        const QString &name = m_slots[size_t(i)].szName;
        if (!name.isEmpty() && name.compare(szDBName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

CConnection &CDatabase::connectionOf(int slot)
{
    StConn &s = m_slots[size_t(slot)];
    if (!s.Conn)
        s.Conn = std::make_unique<CConnection>(QStringLiteral("tovira-db%1-slot%2").arg(m_id).arg(slot));
    return *s.Conn;
}

short CDatabase::SetDSN(const QString &, const QString &)
{
    return 0;
}

void CDatabase::CloseConnection(const QString &szDBName)
{
    const int slot = slotOf(szDBName);
    if (slot < 0)
        return;
    try {
        connectionOf(slot).Close();
        m_slots[size_t(slot)].szName.clear();
    } catch (const CRuntimeError &e) {
        vDbError(e);
    }
}

bool CDatabase::Execute(const QString &szDBName, const QString &szSql, const QVariantList &params,
                        long *recordsAffected)
{
    m_status = true;
    if (recordsAffected)
        *recordsAffected = 0;
    if (szDBName.isEmpty() || szSql.isEmpty())
        return true;
    try {
        CConnection *conn = Connection(szDBName);
        if (!conn)
            throw CRuntimeError(kErrConnectionInvalid);
        const long affected = conn->Execute(szSql, params);
        if (recordsAffected)
            *recordsAffected = affected;
    } catch (const CRuntimeError &e) {
        vRaiseIfDamaged(e, szDBName);
        m_status = false;
    }
    return m_status;
}

QStringList CDatabase::aszConnectionKeys(const QString &szDBName)
{
    return {szDBName, szDBName + QStringLiteral("DataBase"), szDBName + QStringLiteral("Login"),
            szDBName + QStringLiteral("Password"), szDBName + QStringLiteral("Provider")};
}

bool CDatabase::OpenConnection(const QString &szDBName, const QStringList &requiredTables)
{
    m_status = false;
    CConfig &cfg = config();
    QStringList values;
    for (const QString &key : aszConnectionKeys(szDBName))
        values << cfg.GetCfg(key);
    const QString &dataSource = values[1];
    const QString &login = values[2];
    const QString &password = values[3];
    const QString &provider = values[4];

    if (dataSource.isEmpty()) {
        vDbError(QStringLiteral("Database NOT specified !"));
        return false;
    }
    if (login.isEmpty()) {
        vDbError(QStringLiteral("Login NOT specified !"));
        return false;
    }
    if (provider.isEmpty()) {
        vDbError(QStringLiteral("Provider NOT specified !"));
        return false;
    }
    const QString prov = szTrimSpaces(provider);
    const QString source = szTrimSpaces(dataSource);
    m_connString = QStringLiteral("PROVIDER=") + prov + QStringLiteral(";DATA SOURCE=") + source + u';';

    m_status = true;
    if (slotOf(szDBName) >= 0)
        return true;

    int slot = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (m_slots[size_t(i)].szName.isEmpty()) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        m_status = false;
        return false;
    }
    CConnection &conn = connectionOf(slot);
    try {
        conn.Open(prov, source, login, password, requiredTables);
        m_slots[size_t(slot)].szName = szDBName;
    } catch (const CRuntimeError &e) {
        // Which file and which connection: a user with two databases has
        // to know which one to mend.
        vShowRuntimeError(e.number(), e.text() + u'\n' + szDatabaseLines(conn.DataSourceName(), szDBName));
        m_status = false;
    }
    return m_status;
}

QString CDatabase::DataSource(const QString &szDBName) const
{
    const int slot = slotOf(szDBName);
    if (slot < 0 || !m_slots[size_t(slot)].Conn)
        return {};
    return m_slots[size_t(slot)].Conn->DataSourceName();
}

QString szDatabaseLines(const QString &dataSource, const QString &szDBName)
{
    return QStringLiteral("Database: ") + dataSource + u'\n' + szMsgTranslated(QStringLiteral("Connessione")) + QStringLiteral(": ")
        + szDBName;
}

QString CDatabase::szFailureLines(const QString &szDBName)
{
    const CConnection *conn = Connection(szDBName);
    const QString reason = szDbFaultReason(conn ? conn->LastFault() : DbFault::Other);
    const QString lines = szDatabaseLines(conn ? conn->DataSourceName() : QString(), szDBName);
    return reason.isEmpty() ? lines : reason + u'\n' + lines;
}

bool CDatabase::RSOpen(const QString &szDBName, const QString &szSql, CRecordset &rs, const QVariantList &params)
{
    m_status = false;
    if (szSql.isEmpty())
        return false;
    m_status = true;
    try {
        if (rs.IsOpen())
            rs.Close();
        rs.Open(szSql, Connection(szDBName), params);
    } catch (const CRuntimeError &e) {
        vRaiseIfFileFault(e, szDBName);
        vDbError(namedError(e, szDBName));
        m_status = false;
    }
    return m_status;
}

bool CDatabase::ReadRows(const QString &szDBName, const QString &szSql, const std::function<void(QSqlQuery &)> &read,
                         const QVariantList &params)
{
    m_status = false;
    if (szSql.isEmpty())
        return false;
    CConnection *conn = Connection(szDBName);
    if (!conn || !conn->IsOpen()) {
        vDbError(CRuntimeError(kErrConnectionInvalid));
        return false;
    }
    QSqlError error;
    try {
        error = conn->Run(szSql, params, read);
    } catch (const CRuntimeError &e) {
        vRaiseIfDamaged(e, szDBName);
        throw;
    }
    if (error.isValid()) {
        const CRuntimeError failure = conn->FaultError(kErrCommandFailed);
        vRaiseIfFileFault(failure, szDBName);
        vDbError(namedError(failure, szDBName));
        return false;
    }
    m_status = true;
    return true;
}

CConnection *CDatabase::Connection(const QString &szDBName)
{
    const int slot = slotOf(szDBName);
    return slot < 0 ? nullptr : &connectionOf(slot);
}

void CDatabase::vReleaseAll()
{
    for (StConn &s : m_slots) {
        s.szName.clear();
        s.Conn.reset();
    }
}

CDatabase &goDatabase()
{
    // Qt SQL's list of connections is made before this object, so that it
    // goes after it: statics go in the reverse order of their making. A
    // program that Qt ends from inside its event loop (its display lost)
    // never runs the post routine below, and closes the connections as this
    // object goes, with that list still there.
    [[maybe_unused]] static const QStringList sqlFirst = QSqlDatabase::connectionNames();
    static CDatabase database;
    static const bool cleanup = [] {
        // Connections go before the application object that Qt SQL needs.
        qAddPostRoutine([] { goDatabase().vReleaseAll(); });
        return true;
    }();
    (void)cleanup;
    return database;
}
