#pragma once
// The library's database: the one connection (module variable Connessione)
// and the recordset every loader reads through.
//
// The database is data/Brumo.db in the library's own folder, opened
// read-only. The driver and the credentials are settings in data/Brumo.cfg
// beside it ("KEY=value" lines, "\\" starts a comment): Provider (a Qt SQL
// driver, QSQLITE shipped), DataBase (the file, relative to the data
// folder), Login, Password and DatabasePassword (passed to drivers that
// take them; never logged or shown). The settings are read only from a
// regular file of their size (a link to one is followed, as the program's
// configuration is), opened without waiting: anything else at the name is
// settings missing or unreadable. A database file that is no regular file
// (a FIFO, a folder, a device) is refused before the driver opens it.
//
// Every failure raises CalcError: errDatabase when the settings, the file or
// the driver are missing or the connection or a query fails (with a text
// that says which), errNoCurrentRow when a field is read from an empty
// result, errItemNotFound for a column the result lacks, errInvalidNull for
// a Null where a value is required, errTypeMismatch for a text where a
// number is required.

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace brumo {

// The folder of the library file (data/ lies below it), by the path that
// names it now: it is held from the library's first object on
// (platform/files/HeldFolder.h), so a folder renamed or moved meanwhile is
// still the library's. Tests that link the model directly point it at their
// copy of the program folder.
std::string libraryFolder();
void setLibraryFolder(const std::string &folder);
// The path by which the library writes or removes its file `name` in its
// folder (the folder itself for an empty name), whatever path names the
// folder now; szPathNow names it for a message.
QString libraryFile(const QString &name);

class Connection
{
public:
    // Reads the settings and opens the database. Raises CalcError(errDatabase).
    static std::shared_ptr<Connection> open(const std::string &libraryFolder);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase database() const;
    // Description of the connection without its credentials.
    const std::string &description() const { return m_description; }

    // What read-only lookups remember for the life of the connection, one
    // store per kind of lookup (created empty on first use). The database is
    // opened read-only, so a remembered result is what reading again gives.
    template <typename Memo>
    Memo &memo() const
    {
        std::shared_ptr<void> &slot = m_memos[std::type_index(typeid(Memo))];
        if (!slot)
            slot = std::make_shared<Memo>();
        return *static_cast<Memo *>(slot.get());
    }

private:
    Connection() = default;
    QString m_name;
    std::string m_description;
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> m_memos;
};

// The result of one query, read in full when it opens (a static cursor):
// the values that select rows are bound as parameters, never pasted into
// the statement.
class Recordset
{
public:
    Recordset(const Connection &connection, const std::string &sql, std::initializer_list<QVariant> parameters = {});
    Recordset(const Connection &connection, const std::string &sql, const std::vector<QVariant> &parameters);

    // The result of the statement with these parameters as the connection
    // first read it: the database is queried once per statement and
    // parameters (a failed query is not remembered).
    static Recordset cached(const Connection &connection, const std::string &sql,
                            std::initializer_list<QVariant> parameters = {});

    bool empty() const { return rows().empty(); }   // at its beginning and its end at once
    size_t size() const { return rows().size(); }
    bool eof() const { return m_current >= rows().size(); }
    void moveNext() { ++m_current; }

    // Fields of the current row by column name (case-insensitive).
    QVariant field(const std::string &column) const;     // errNoCurrentRow, errItemNotFound; may be Null
    bool isNull(const std::string &column) const;
    double number(const std::string &column) const;      // Null: errInvalidNull
    float single(const std::string &column) const;       // Null: errInvalidNull
    float singleOrZero(const std::string &column) const; // Null reads as 0
    int16_t integer(const std::string &column) const;    // halves to even, range checked
    int32_t longValue(const std::string &column) const;
    uint8_t byte(const std::string &column) const;
    bool boolean(const std::string &column) const;
    std::string text(const std::string &column) const;        // Null: errInvalidNull
    std::string textOrEmpty(const std::string &column) const; // Null reads as ""

    struct Result;

private:
    explicit Recordset(std::shared_ptr<const Result> result) : m_result(std::move(result)) {}
    static std::shared_ptr<const Result> run(const Connection &connection, const std::string &sql,
                                             const std::vector<QVariant> &parameters);
    const std::vector<std::vector<QVariant>> &rows() const;
    std::shared_ptr<const Result> m_result;
    size_t m_current = 0;
};

// The connection of the current thread (Connessione); errObjectNotSet when
// no Calcoli object has opened one.
const Connection &connessione();

} // namespace brumo
