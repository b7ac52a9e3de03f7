// The start-up on a database that another program holds: the sqlite3 shell
// with a transaction open, as a user leaves it. It is told as in use by
// another program, with the file named, never as damaged; where the
// database can still be read the start goes on with the texts stored. The
// dictionary's writing held or refused (support/DatabaseFaults.h) leaves
// the texts a start adds for a later start.
#include "StartupFixture.h"

#include "catalogue/Products.h"
#include "foundation/Config.h"
#include "support/DatabaseFaults.h"
#include "support/StatementLog.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace shell;

namespace {

// Another program with a transaction open on a database file: the sqlite3
// shell, which holds it until it goes away.
class ShellTransaction
{
public:
    ShellTransaction(const QString &file, const char *begin)
    {
        m_shell.start(QStringLiteral("sqlite3"), {file});
        if (!m_shell.waitForStarted())
            return;
        m_shell.write(QByteArray(begin) + ";\nSELECT 'held';\n");
        QByteArray out;
        while (!out.contains("held") && m_shell.waitForReadyRead(5000))
            out += m_shell.readAllStandardOutput();
        m_held = out.contains("held");
    }
    ~ShellTransaction()
    {
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(5000))
            m_shell.kill();
    }
    bool held() const { return m_held; }

private:
    QProcess m_shell;
    bool m_held = false;
};

// Runs statements on a database file of the test's copy.
void vChange(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("busy-setup"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString &sql : statements)
            ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("busy-setup"));
}

// The one number a query gives on a database file of the test's copy.
int iCount(const QString &path, const QString &sql)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("busy-count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("busy-count"));
    return n;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A database the program has never opened (its first journal) that another
// program holds with BEGIN EXCLUSIVE cannot even be read: the start ends
// with one message that says so and names the file and the connection, and
// the file is left as it was.
TEST_F(StartupTest, DatabaseHeldByAnotherProgramEndsTheStartAsInUse)
{
    struct Case { const char *file; const char *connection; };
    for (const Case &c : {Case{"Tovira.db", "TOVIRA"}, Case{"Dictio.db", "DICTIO"}}) {
        SCOPED_TRACE(c.file);
        sink.clear();
        const QString path = folder.file(QString::fromLatin1(c.file));
        const QByteArray before = readBytes(path);
        {
            const ShellTransaction other(path, "BEGIN EXCLUSIVE");
            ASSERT_TRUE(other.held());
            EXPECT_FALSE(bStartUp());
        }
        vCloseConnections();
        ASSERT_EQ(sink.messages().size(), 1);
        const QString text = sink.messages()[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("in uso da un altro programma"))) << text.toStdString();
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.connection))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("3343"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Unrecognized"))) << text.toStdString();
        EXPECT_EQ(readBytes(path), before);
    }
}

// In write-ahead-log mode another program's write lock leaves the catalogue
// readable. With the products' stored names to be rewritten (another
// language than the last start's), the start goes on with this run's names
// and the write-back, once the main window shows, meets the lock: it says
// once that the catalogue is in use; nothing of it is half done, and the
// next start writes the names.
TEST_F(StartupTest, WriteLockedCatalogueIsSaidOnceAndTheStartGoesOn)
{
    const QString path = folder.file(QStringLiteral("Tovira.db"));
    vChange(path, {QStringLiteral("PRAGMA journal_mode=WAL"),
                   QStringLiteral("UPDATE TbPro SET szDesTra = 'old ' || szDesPro")});
    {
        const ShellTransaction other(path, "BEGIN IMMEDIATE");
        ASSERT_TRUE(other.held());
        EXPECT_TRUE(bStartUp());
        EXPECT_TRUE(sink.messages().isEmpty());
        vStoreStartWrites();
        vStoreStartWrites();
    }
    ASSERT_EQ(sink.messages().size(), 1);
    const QString text = sink.messages()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("in uso da un altro programma"))) << text.toStdString();
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_EQ(goPro().count(), 56);
    for (int i = 0; i < goPro().count(); ++i)
        EXPECT_EQ(goPro().entry(i).szDesTra, goPro().entry(i).szDesPro) << i;
    vCloseConnections();
    EXPECT_EQ(iCount(path, QStringLiteral("SELECT count(*) FROM TbPro WHERE szDesTra NOT LIKE 'old %'")), 0);

    // Free again, the next start writes the names.
    sink.clear();
    ASSERT_TRUE(bStartUp());
    EXPECT_TRUE(sink.messages().isEmpty());
    for (int i = 0; i < goPro().count(); ++i)
        EXPECT_EQ(goPro().entry(i).szDesTra, goPro().entry(i).szDesPro) << i;
    vCloseConnections();
    EXPECT_EQ(iCount(path, QStringLiteral("SELECT count(*) FROM TbPro WHERE szDesTra LIKE 'old %'")), 0);
}

// A start in English that meets texts the dictionary lacks (the names of
// three new products) adds them together once the main window shows: one
// transaction, and no query to ask whether each is there. Where the
// dictionary's writing is held or refused (another program's lock, a
// read-only file, a full disk, a failed sync) the program goes on without
// a word of it, as every insert of the dictionary is silent; the names
// serve this run as written and nothing is stored. The next start that can
// write adds them.
TEST_F(StartupTest, TheTextsAStartAddsGoInTogetherOrWaitForAStartThatCanWrite)
{
    setKey("LINGUA", "1");
    vChange(folder.file(QStringLiteral("Tovira.db")),
            {QStringLiteral("CREATE TEMP TABLE added AS SELECT * FROM TbPro ORDER BY iPri_Key LIMIT 3"),
             QStringLiteral("UPDATE added SET iPri_Key = iPri_Key + 100000, "
                            "szDesPro = 'Prodotto mai visto ' || iPri_Key, szDesTra = NULL"),
             QStringLiteral("INSERT INTO TbPro SELECT * FROM added")});
    const QString dictio = folder.file(QStringLiteral("Dictio.db"));
    const QString sqlCount = QStringLiteral("SELECT count(*) FROM TBDICTIONARY");
    const QString sqlNew = QStringLiteral("SELECT count(*) FROM TBDICTIONARY WHERE szItalian LIKE 'Prodotto mai visto %'");
    const int before = iCount(dictio, sqlCount);
    ASSERT_GT(before, 0);
    // The names of the new products as this run lists them.
    const auto newNames = [] {
        QStringList names;
        for (int i = 0; i < goPro().count(); ++i)
            if (goPro().entry(i).szDesPro.startsWith(QStringLiteral("Prodotto mai visto ")))
                names << goPro().entry(i).szDesTra + QStringLiteral(" / ") + goPro().entry(i).szDesPro;
        return names;
    };
    // The dictionary's connection opens first, so the fault is made on the
    // connection the start-up then uses.
    const auto openDictionary = [] {
        QDir::setCurrent(szAppFolder());
        return goConfig().Init() && goDatabase().OpenConnection(QStringLiteral("DICTIO"));
    };
    for (DatabaseFault::Kind kind : DatabaseFault::kInProcess) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        sink.clear();
        ASSERT_TRUE(openDictionary());
        {
            DatabaseFault fault(goDatabase(), goConfig(), QStringLiteral("DICTIO"));
            ASSERT_TRUE(fault.start(kind)) << fault.why().toStdString();
            EXPECT_TRUE(bStartUp());
            vStoreStartWrites();
            EXPECT_TRUE(sink.messages().isEmpty()) << sink.messages().value(0).text.toStdString();
            const QStringList names = newNames();
            ASSERT_EQ(names.size(), 3);
            for (const QString &n : names)
                EXPECT_EQ(n.section(QStringLiteral(" / "), 0, 0), n.section(QStringLiteral(" / "), 1)) << n.toStdString();
        }
        vCloseConnections();
        EXPECT_EQ(iCount(dictio, sqlCount), before);
    }

    sink.clear();
    ASSERT_TRUE(openDictionary());
    {
        StatementLog log(goDatabase().Connection(QStringLiteral("DICTIO"))->Database());
        ASSERT_TRUE(log.isValid());
        EXPECT_TRUE(bStartUp());
        // The start itself writes nothing.
        EXPECT_EQ(log.count(QStringLiteral("INSERT")), 0);
        EXPECT_EQ(iCount(dictio, sqlCount), before);
        vStoreStartWrites();
        const std::string statements = log.statements().join(u'\n').toStdString();
        EXPECT_EQ(log.count(QStringLiteral("BEGIN")), 1) << statements;
        EXPECT_EQ(log.count(QStringLiteral("INSERT INTO TBDICTIONARY")), 3) << statements;
        EXPECT_EQ(log.count(QStringLiteral("COMMIT")), 1) << statements;
        // No query asks whether each is there: the inserts alone, between
        // the BEGIN and the COMMIT.
        const QStringList all = log.statements();
        const qsizetype begin = all.indexOf(QStringLiteral("BEGIN"));
        EXPECT_EQ(all.mid(begin + 1, 4).filter(QStringLiteral("INSERT INTO TBDICTIONARY")).size(), 3) << statements;
        EXPECT_EQ(all.value(begin + 4), QStringLiteral("COMMIT")) << statements;
    }
    EXPECT_TRUE(sink.messages().isEmpty());
    EXPECT_EQ(newNames().size(), 3);
    vCloseConnections();
    EXPECT_EQ(iCount(dictio, sqlCount), before + 3);
    EXPECT_EQ(iCount(dictio, sqlNew), 3);
}
