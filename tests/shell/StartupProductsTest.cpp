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

#include <algorithm>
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
// reads only the products listed (and counts the others, which tells that
// none of them belongs in the list), and reads the dictionary a text at a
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
    ASSERT_EQ(products.size(), 2) << read;
    EXPECT_TRUE(products[0].contains(QStringLiteral("WHERE iPri_Key IN"))) << read;
    EXPECT_TRUE(products[1].startsWith(QStringLiteral("SELECT count(*)"))) << read;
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

namespace {

// The keys of the list the record's "names" line holds (its fourth field).
QStringList recordedKeys(const QString &record)
{
    QFile f(record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("names\t")))
            return line.section(u'\t', 4).split(u',');
    return {};
}

// Puts a line of the caller's in place of the record's "names" line, made
// from the line as it stands (the rest of the record as the program wrote
// it).
void vEditNamesLine(const QString &record, const std::function<QString(const QString &)> &edit)
{
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    bool found = false;
    for (QString &line : lines)
        if (line.startsWith(QStringLiteral("names\t"))) {
            line = edit(line);
            found = true;
        }
    ASSERT_TRUE(found);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
}

} // namespace

// Whatever the record's "names" line holds besides what the program wrote
// (keys too many, repeated, not numbers, of no product, in another order,
// cut short), a later start lists what a start without the record lists:
// never another list, never one entry more or less. With the sample's
// products, and with more products than the list holds (only the first of
// them in its order are listed).
TEST_F(StartupTest, ARecordedListOtherThanTheProgramWroteNeverChangesTheList)
{
    const QString record = folder.file(QStringLiteral("Tovira32.CHK"));
    const QString tovira = folder.file(QStringLiteral("Tovira.db"));
    setKey("LINGUA", "1");
    for (const int added : {0, 250}) {
        SCOPED_TRACE(std::to_string(added) + " products added to the sample's");
        if (added > 0) {
            vAnotherProgram(tovira, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                   "INSERT INTO TbPro (iCodCate, szDesPro, szDesTra, flCalLat, iFlag0) "
                                                   "SELECT 1 + i % 5, 'Prodotto ' || i, 'Prodotto ' || i, i, i % 2 FROM n")
                                        .arg(added));
        }
        // The list a start without the record makes.
        QFile::remove(record);
        ASSERT_TRUE(bStartUp());
        const QStringList expected = listed();
        ASSERT_EQ(expected.size(), added > 0 ? CPro::kMax : 56);
        vCloseConnections();
        const QStringList keys = recordedKeys(record);
        ASSERT_EQ(keys.size(), expected.size());
        // The product that comes right after the list, by the catalogue's
        // own order of the names it stores.
        const QString next = valueOf(tovira, QStringLiteral("SELECT iPri_Key FROM TbPro WHERE trim(szDesPro) <> '' ORDER BY "
                                                            "iCodCate, szDesTra COLLATE NOCASE, iPri_Key LIMIT 1 OFFSET %1")
                                                 .arg(keys.size()))
                                 .toString();
        const auto with = [&keys](int at, const QString &key) {
            QStringList changed = keys;
            changed[at < 0 ? changed.size() + at : at] = key;
            return changed.join(u',');
        };
        QStringList swapped = keys;
        swapped.swapItemsAt(0, 1);
        QStringList reversed = keys;
        std::reverse(reversed.begin(), reversed.end());
        const QString written = keys.join(u',');
        struct Case
        {
            const char *what;
            QString keys;
        };
        const Case cases[] = {
            {"as the program wrote it", written},
            {"400 keys", QStringList(400, QStringLiteral("1")).join(u',')},
            {"every key twice", (keys + keys).join(u',')},
            {"1,1,2,3", QStringLiteral("1,1,2,3")},
            {"a key twice, in place of another", with(1, keys[0])},
            {"not numbers", QStringLiteral("a,b,c")},
            {"a key that is not a number", with(2, QStringLiteral("x"))},
            {"a key with a sign", with(0, u'+' + keys[0])},
            {"a key with a blank", with(0, u' ' + keys[0])},
            {"a key with a leading zero", with(0, u'0' + keys[0])},
            {"a key beyond any number", with(0, QStringLiteral("99999999999999999999999"))},
            {"a negative key", with(-1, u'-' + keys.last())},
            {"a key of no product", with(-1, QStringLiteral("999999"))},
            {"the last replaced by the product after it", next.isEmpty() ? written : with(-1, next)},
            {"cut short by a key", keys.mid(0, keys.size() - 1).join(u',')},
            {"cut short within a key", written.left(written.size() - 1)},
            {"only the first key", keys[0]},
            {"no key", QString()},
            {"a comma after the last", written + u','},
            {"two keys swapped", swapped.join(u',')},
            {"in reverse", reversed.join(u',')},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            vEditNamesLine(record, [&c](const QString &line) { return line.section(u'\t', 0, 3) + u'\t' + c.keys; });
            sink.clear();
            ASSERT_TRUE(bStartUp());
            EXPECT_EQ(listed(), expected);
            EXPECT_EQ(sink.count(), 0);
            vCloseConnections();
        }
        // A line cut short in what it was made from names no list either.
        vEditNamesLine(record, [](const QString &line) { return line.left(12); });
        ASSERT_TRUE(bStartUp());
        EXPECT_EQ(listed(), expected);
        vCloseConnections();
    }
}
