#include "coillib/model/Database.h"

#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "platform/component/Registry.h"
#include "platform/files/HeldFolder.h"
#include "platform/files/SmallFile.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <string_view>

namespace brumo {

namespace {

std::mutex folderMutex;
std::string folderOverride;
CHeldFolder heldOverride;

// The settings are a few keys; a file beyond this is not theirs.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// The settings file is read as the program reads its configuration: a
// regular file of the settings' size (a link to one too: an installation
// may link the settings it keeps elsewhere), opened without waiting, so a
// FIFO, a device or a file grown huge at the name is never waited for nor
// read whole.
std::map<QString, QString> readSettings(const QString &path)
{
    QByteArray bytes;
    if (readSmallFile(path, kMaxSettingsBytes, bytes, LinkAtName::Followed) != SmallFileRead::Read)
        raise(errDatabase, "The coil library's settings file " + path.toStdString() + " is missing or unreadable");
    std::map<QString, QString> keys;
    QTextStream in(bytes);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("\\\\")))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        keys[line.left(eq).trimmed().toUpper()] = line.mid(eq + 1).trimmed();
    }
    return keys;
}

} // namespace

namespace {

// The library's folder, held.
CHeldFolder heldLibraryFolder()
{
    {
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty())
            return heldOverride;
    }
    // Held from the first call: the library's first object, made as the
    // library is loaded by the path that names it then.
    static const CHeldFolder loaded(QString::fromStdString(
        component::folderOf(component::modulePathOf(reinterpret_cast<const void *>(&libraryFolder)))));
    return loaded;
}

} // namespace

std::string libraryFolder()
{
    return heldLibraryFolder().path().toStdString();
}

QString libraryFile(const QString &name)
{
    return heldLibraryFolder().filePath(name);
}

void setLibraryFolder(const std::string &folder)
{
    std::lock_guard lock(folderMutex);
    folderOverride = folder;
    heldOverride = folder.empty() ? CHeldFolder() : CHeldFolder(QString::fromStdString(folder));
}

std::shared_ptr<Connection> Connection::open(const std::string &folder)
{
    const QString dataDir = QString::fromStdString(folder) + QLatin1String("/data/");
    auto keys = readSettings(dataDir + QLatin1String("Brumo.cfg"));
    const QString provider = keys[QStringLiteral("PROVIDER")].isEmpty() ? QStringLiteral("QSQLITE") : keys[QStringLiteral("PROVIDER")];
    QString file = keys[QStringLiteral("DATABASE")];
    if (file.isEmpty())
        raise(errDatabase, "The coil library's settings file names no database (key DataBase)");
    if (QFileInfo(file).isRelative())
        file = dataDir + file;
    if (provider == QLatin1String("QSQLITE")) {
        const QFileInfo info(file);
        if (!info.exists())
            raise(errDatabase, "The coil library's database " + file.toStdString() + " is missing");
        // SQLite's open would wait for a writer of a FIFO for good.
        if (!info.isFile())
            raise(errDatabase, "The coil library's database " + file.toStdString() + " is not a regular file");
    }
    if (!QSqlDatabase::isDriverAvailable(provider))
        raise(errDatabase, "The database driver " + provider.toStdString() + " is not installed");

    static std::atomic<int> counter{0};
    std::shared_ptr<Connection> c(new Connection);
    // Unique in the process, also when several copies of the library are loaded.
    c->m_name = QStringLiteral("BrumoH2OS-%1-%2").arg(reinterpret_cast<quintptr>(&counter), 0, 16).arg(++counter);
    c->m_description = "Provider=" + provider.toStdString() + ";Data Source=" + file.toStdString() + ";Mode=Read";
    QSqlDatabase db = QSqlDatabase::addDatabase(provider, c->m_name);
    db.setDatabaseName(file);
    db.setUserName(keys[QStringLiteral("LOGIN")]);
    db.setPassword(keys[QStringLiteral("PASSWORD")]);
    if (provider == QLatin1String("QSQLITE"))
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        raise(errDatabase, "The coil library's database " + file.toStdString() + " cannot be opened: "
                               + db.lastError().text().toStdString());
    return c;
}

Connection::~Connection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

namespace {

char lowered(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Column names compared without regard to case, looked up without a copy.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const
    {
        size_t h = 14695981039346656037ull;
        for (char ch : name)
            h = (h ^ static_cast<unsigned char>(lowered(ch))) * 1099511628211ull;
        return h;
    }
};

struct NameEqual
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return lowered(x) == lowered(y);
               });
    }
};

} // namespace

// The rows of a result and its columns by name.
struct Recordset::Result
{
    std::vector<std::vector<QVariant>> rows;   // the values of each row, by column
    std::unordered_map<std::string, int, NameHash, NameEqual> columns;
};

namespace {

// Results of the statements read through Recordset::cached, by statement
// and parameters.
struct QueryMemo
{
    std::unordered_map<std::string, std::shared_ptr<const Recordset::Result>> results;
};

std::string queryKey(const std::string &sql, std::initializer_list<QVariant> parameters)
{
    std::string key = sql;
    for (const QVariant &p : parameters) {
        key += '\x1f';
        key += p.typeName() ? p.typeName() : "null";
        key += '=';
        key += p.toString().toStdString();
    }
    return key;
}

} // namespace

Recordset::Recordset(const Connection &connection, const std::string &sql, std::initializer_list<QVariant> parameters)
    : m_result(run(connection, sql, std::vector<QVariant>(parameters)))
{
}

Recordset::Recordset(const Connection &connection, const std::string &sql, const std::vector<QVariant> &parameters)
    : m_result(run(connection, sql, parameters))
{
}

Recordset Recordset::cached(const Connection &connection, const std::string &sql,
                            std::initializer_list<QVariant> parameters)
{
    auto &results = connection.memo<QueryMemo>().results;
    const std::string key = queryKey(sql, parameters);
    auto it = results.find(key);
    if (it == results.end())
        it = results.emplace(key, run(connection, sql, std::vector<QVariant>(parameters))).first;
    return Recordset(it->second);
}

std::shared_ptr<const Recordset::Result> Recordset::run(const Connection &connection, const std::string &sql,
                                                        const std::vector<QVariant> &parameters)
{
    QSqlDatabase db = connection.database();
    if (!db.isOpen())
        raise(errDatabase, "The coil library's database is not open");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromStdString(sql)))
        raise(errDatabase, "Query failed: " + q.lastError().text().toStdString());
    for (const auto &p : parameters)
        q.addBindValue(p);
    if (!q.exec())
        raise(errDatabase, "Query failed: " + q.lastError().text().toStdString());
    auto result = std::make_shared<Result>();
    const QSqlRecord names = q.record();
    for (int i = 0; i < names.count(); ++i)
        result->columns.emplace(names.fieldName(i).toStdString(), i);
    while (q.next()) {
        std::vector<QVariant> row(names.count());
        for (int i = 0; i < names.count(); ++i)
            row[i] = q.value(i);
        result->rows.push_back(std::move(row));
    }
    return result;
}

const std::vector<std::vector<QVariant>> &Recordset::rows() const { return m_result->rows; }

QVariant Recordset::field(const std::string &column) const
{
    if (eof())
        raise(errNoCurrentRow);
    const auto it = m_result->columns.find(std::string_view(column));
    if (it == m_result->columns.end())
        raise(errItemNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal ("
                                   + column + ")");
    return rows()[m_current][it->second];
}

bool Recordset::isNull(const std::string &column) const { return field(column).isNull(); }

double Recordset::number(const std::string &column) const
{
    const QVariant v = field(column);
    if (v.isNull())
        raise(errInvalidNull, "Invalid use of Null (" + column + ")");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        raise(errTypeMismatch, "Type mismatch (" + column + ")");
    return d;
}

float Recordset::single(const std::string &column) const { return toSingle(number(column)); }
float Recordset::singleOrZero(const std::string &column) const { return isNull(column) ? 0.0f : single(column); }
int16_t Recordset::integer(const std::string &column) const { return toInteger(number(column)); }
int32_t Recordset::longValue(const std::string &column) const { return toLong(number(column)); }
uint8_t Recordset::byte(const std::string &column) const { return toByte(number(column)); }
bool Recordset::boolean(const std::string &column) const { return number(column) != 0.0; }

std::string Recordset::text(const std::string &column) const
{
    const QVariant v = field(column);
    if (v.isNull())
        raise(errInvalidNull, "Invalid use of Null (" + column + ")");
    return v.toString().toStdString();
}

std::string Recordset::textOrEmpty(const std::string &column) const
{
    const QVariant v = field(column);
    return v.isNull() ? std::string() : v.toString().toStdString();
}

const Connection &connessione()
{
    const auto &c = globals().Connessione;
    if (!c)
        raise(errObjectNotSet);
    return *c;
}

} // namespace brumo
