// The products' list at a start that follows another: while the language is
// the same and nothing but the program changed the catalogue and the
// dictionary since, the list the last start made is read again, with no
// name translated and the dictionary never read whole; any change it was
// made from has the list made anew, every name translated.
#include "StartupFixture.h"

#include "catalogue/Products.h"
#include "foundation/Config.h"
#include "shell/FrmMain.h"
#include "support/StatementLog.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>

using namespace shell;

namespace {

// The list as a start left it: each product's category, name and source.
QStringList listed()
{
    QStringList out;
    for (int i = 0; i < goPro().count(); ++i) {
        const StPro &p = goPro().entry(i);
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(p.iCodCate).arg(p.szDesTra, p.szDesPro).arg(p.flCalLat).arg(p.iFlag0);
    }
    return out;
}

// Runs statements on a database file of the test's copy, as another
// program does.
void vAnotherProgram(const QString &path, const QString &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another-program"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("another-program"));
}

// The one value a query gives on a database file of the test's copy.
QVariant valueOf(const QString &path, const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("value-of"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (db.open() && q.exec(sql) && q.next())
            value = q.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("value-of"));
    return value;
}

// The name a start lists for a source text.
QString szListedName(const QString &source)
{
    for (int i = 0; i < goPro().count(); ++i)
        if (goPro().entry(i).szDesPro == source)
            return goPro().entry(i).szDesTra;
    return QStringLiteral("<not listed>");
}

} // namespace

// The start after an English one reads the list it made: it writes no name,
// reads only the products listed, and reads the dictionary a text at a
// time (never whole); the list is the one the first start made.
TEST_F(StartupTest, ALaterStartReadsTheListTheLastStartMade)
{
    setKey("LINGUA", "1");
    ASSERT_TRUE(bStartUp());
    const QStringList first = listed();
    ASSERT_EQ(goPro().count(), 56);
    vCloseConnections();

    // The connections open first, so that their statements are seen.
    QDir::setCurrent(szAppFolder());
    ASSERT_TRUE(goConfig().Init());
    ASSERT_TRUE(goDatabase().OpenConnection(kConnTovira));
    ASSERT_TRUE(goDatabase().OpenConnection(kConnDictio));
    StatementLog catalogue(goDatabase().Connection(kConnTovira)->Database());
    StatementLog dictionary(goDatabase().Connection(kConnDictio)->Database());
    ASSERT_TRUE(catalogue.isValid() && dictionary.isValid());
    ASSERT_TRUE(bStartUp());
    EXPECT_EQ(listed(), first);
    EXPECT_EQ(sink.count(), 0);
    const std::string read = catalogue.statements().join(u'\n').toStdString();
    EXPECT_EQ(catalogue.count(QStringLiteral("UPDATE")), 0) << read;
    const QStringList products = catalogue.statements().filter(QStringLiteral("FROM TbPro"));
    ASSERT_EQ(products.size(), 1) << read;
    EXPECT_TRUE(products.first().contains(QStringLiteral("WHERE iPri_Key IN"))) << read;
    for (const QString &statement : dictionary.statements().filter(QStringLiteral("FROM TBDICTIONARY")))
        EXPECT_TRUE(statement.contains(QStringLiteral(" WHERE "))) << statement.toStdString();
}

// Whatever the list was made from changes, the next start makes it anew:
// another language, the dictionary or the catalogue changed by another
// program, or a record that no longer holds it. Each name is then the
// translation of the moment.
TEST_F(StartupTest, AChangeOfWhatTheListWasMadeFromHasItMadeAnew)
{
    const QString dictio = folder.file(QStringLiteral("Dictio.db"));
    const QString tovira = folder.file(QStringLiteral("Tovira.db"));
    struct Case
    {
        const char *what;
        std::function<void()> change;
        const char *language;
        const char *source;
        const char *name;
    };
    // Each change stays for the cases after it.
    const Case cases[] = {
        {"as it was", [] {}, "1", "Mele", "Apples"},
        {"another language", [] {}, "0", "Mele", "Mele"},
        {"the record lost", [this] { ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Tovira32.CHK")))); }, "1",
         "Mele", "Apples"},
        {"the dictionary changed by another program",
         [&] { vAnotherProgram(dictio, QStringLiteral("UPDATE TBDICTIONARY SET szEnglish = 'Golden apples' WHERE szItalian = 'Mele'")); },
         "1", "Mele", "Golden apples"},
        {"the catalogue changed by another program",
         [&] { vAnotherProgram(tovira, QStringLiteral("UPDATE TbPro SET szDesPro = 'Mele cotogne' WHERE szDesPro = 'Mele'")); },
         "1", "Mele cotogne", "Mele cotogne"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setKey("LINGUA", "1");
        ASSERT_TRUE(bStartUp());
        vCloseConnections();
        c.change();
        setKey("LINGUA", c.language);
        sink.clear();
        ASSERT_TRUE(bStartUp());
        EXPECT_EQ(szListedName(QString::fromUtf8(c.source)).toStdString(), c.name);
        EXPECT_EQ(sink.count(), 0);
        vCloseConnections();
    }
}

// A first start in English writes nothing before its main window shows;
// right after the window's first frame the products' names are in the
// catalogue in English and the name the dictionary lacked is in the
// dictionary, while the program runs on. The start after it reads the list
// this one made.
TEST_F(StartupTest, AFirstStartStoresItsNamesAndTextsOnceTheMainWindowShows)
{
    const QString tovira = folder.file(QStringLiteral("Tovira.db"));
    const QString dictio = folder.file(QStringLiteral("Dictio.db"));
    vAnotherProgram(tovira, QStringLiteral("UPDATE TbPro SET szDesPro = 'Pere mai viste' WHERE szDesPro = 'Pere'"));
    const QString sqlTexts = QStringLiteral("SELECT count(*) FROM TBDICTIONARY");
    const QString sqlNew = QStringLiteral("SELECT count(*) FROM TBDICTIONARY WHERE szItalian = 'Pere mai viste'");
    const QString sqlApples = QStringLiteral("SELECT szDesTra FROM TbPro WHERE szDesPro = 'Mele'");
    const int texts = valueOf(dictio, sqlTexts).toInt();
    setKey("LINGUA", "1");
    ASSERT_TRUE(bStartUp());
    EXPECT_EQ(szListedName(QStringLiteral("Mele")), QStringLiteral("Apples"));
    EXPECT_EQ(szListedName(QStringLiteral("Pere mai viste")), QStringLiteral("Pere mai viste"));
    EXPECT_EQ(valueOf(tovira, sqlApples).toString(), QStringLiteral("Mele"));
    EXPECT_EQ(valueOf(dictio, sqlTexts).toInt(), texts);

    FrmMain frm;
    frm.bLoad();
    frm.vHoldBackTillFirstFrame();
    frm.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    EXPECT_EQ(valueOf(tovira, sqlApples).toString(), QStringLiteral("Apples"));
    EXPECT_EQ(valueOf(dictio, sqlNew).toInt(), 1);
    EXPECT_EQ(valueOf(dictio, sqlTexts).toInt(), texts + 1);
    EXPECT_EQ(sink.count(), 0);
    frm.close();
    vCloseConnections();
    EXPECT_EQ(valueOf(dictio, sqlTexts).toInt(), texts + 1);

    const QStringList first = listed();
    ASSERT_TRUE(bStartUp());
    EXPECT_EQ(listed(), first);
    EXPECT_TRUE(goPro().bRecordedListServes());
}
