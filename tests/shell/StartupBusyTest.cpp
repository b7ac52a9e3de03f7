// The start-up on a database that another program holds: the sqlite3 shell
// with a transaction open, as a user leaves it. It is told as in use by
// another program, with the file named, never as damaged; where the
// database can still be read the start goes on with the texts stored.
#include "StartupFixture.h"

#include "catalogue/Products.h"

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
// language than the last start's), the write-back meets the lock: the
// start says once that the catalogue is in use and goes on with this run's
// names; nothing of the write-back is half done.
TEST_F(StartupTest, WriteLockedCatalogueIsSaidOnceAndTheStartGoesOn)
{
    const QString path = folder.file(QStringLiteral("Tovira.db"));
    vChange(path, {QStringLiteral("PRAGMA journal_mode=WAL"),
                   QStringLiteral("UPDATE TbPro SET szDesTra = 'old ' || szDesPro")});
    {
        const ShellTransaction other(path, "BEGIN IMMEDIATE");
        ASSERT_TRUE(other.held());
        EXPECT_TRUE(bStartUp());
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
