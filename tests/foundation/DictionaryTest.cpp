// The dictionary and the form translation on a copy of the shipped
// dictionary database.
#include "foundation/Dictionary.h"
#include "foundation/StdMessages.h"
#include "platform/RegionalSettings.h"

#include "DatabaseFixture.h"
#include "platform/DataGrid.h"
#include "platform/Form.h"
#include "platform/ToolBar.h"
#include "support/DatabaseFaults.h"
#include "support/FaultVfs.h"
#include "support/ProgramFolder.h"
#include "support/StatementLog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr std::int16_t kItalian = 0;
constexpr std::int16_t kEnglish = 1;

} // namespace

class DictionaryTest : public DatabaseTest
{
protected:
    CDictionary dict{&db};

    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(db.OpenConnection(QStringLiteral("DICTIO")));
    }

    QSqlDatabase sql() { return db.Connection(QStringLiteral("DICTIO"))->Database(); }

    void addRow(const QString &italian, const QVariant &english)
    {
        QSqlQuery q(sql());
        q.prepare(QStringLiteral("INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) VALUES (9000, ?, ?)"));
        q.addBindValue(italian);
        q.addBindValue(english);
        ASSERT_TRUE(q.exec());
    }

    int rows(const QString &italian = {})
    {
        QSqlQuery q(sql());
        if (italian.isNull()) {
            q.exec(QStringLiteral("SELECT COUNT(*) FROM TBDICTIONARY"));
        } else {
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM TBDICTIONARY WHERE szItalian = ? COLLATE BINARY"));
            q.addBindValue(italian);
            q.exec();
        }
        return q.next() ? q.value(0).toInt() : -1;
    }

    void start(std::int16_t out)
    {
        dict.vLanguageIN(kItalian);
        dict.vLanguageOUT(out);
        dict.Initialize();
    }
};

namespace {

// One text of the dictionary in the forms that are the same text to it:
// stored as it lies in the database (apostrophes as "´", blanks around it
// as a hand or another program may have left them), shown as the
// dictionary shows it, and the forms a window may ask for, each of which
// must find it. None of these is the text as shown, so a form that is not
// found shows.
struct SameText
{
    const char *stored;
    const char *shown;
    std::vector<const char *> asked;
};

const SameText kSameTexts[] = {
    // Blanks around the text: tab, CR, LF and the other ASCII white space.
    {"Testo chiuso da tabulazione\t", "Testo chiuso da tabulazione",
     {"Testo chiuso da tabulazione\t", "\tTESTO chiuso da tabulazione", "testo chiuso da TABULAZIONE\t\t"}},
    {"\r\n Riga chiusa a capo\v\f", "Riga chiusa a capo",
     {" Riga chiusa a capo", "RIGA CHIUSA A CAPO\r\n", "\f riga chiusa a capo "}},
    // Blanks beyond ASCII: no-break, typographic, ideographic, line ends.
    {"\u00A0Spazio unificatore\u00A0", "Spazio unificatore",
     {"Spazio unificatore\u00A0", "spazio unificatore", " \u00A0SPAZIO UNIFICATORE"}},
    {"\u2003Spazi tipografici\u3000\u2028\u0085", "Spazi tipografici",
     {"SPAZI TIPOGRAFICI", "\u2002spazi tipografici\u202F", "Spazi tipografici\u205F\u2029"}},
    // Letters whose last byte looks like a blank's (the "à" of "Qualità"
    // ends as a no-break space does, the "…" begins as a typographic
    // space does) are no blanks.
    {"Qualità dichiarata", "Qualità dichiarata", {"QUALITÀ DICHIARATA", "qualità dichiarata\t"}},
    {"Attendere prego…\u2009", "Attendere prego…", {"attendere prego…", "ATTENDERE PREGO…"}},
    // The apostrophe, stored as "´", asked for in either form, anywhere.
    {"L´unità d´aria esterna", "L'unità d'aria esterna",
     {"L'unità d'aria ESTERNA", "L´unità d´aria esterna", "l'UNITÀ D´ARIA ESTERNA"}},
    {"´Testo tra apici´", "'Testo tra apici'", {"´Testo tra apici´", "'testo tra apici´ ", "´TESTO TRA APICI'"}},
    // Capital and small letters, accented ones too.
    {"ÀREA PIÙ FREDDA DELLA CELLA", "ÀREA PIÙ FREDDA DELLA CELLA",
     {"Àrea più fredda della cella", "àrea più fredda della cella", "ÀrEa PiÙ fReDdA dElLa CeLlA"}},
    // All at once.
    {"\t Perché l´umidità resta \u00A0", "Perché l'umidità resta",
     {"PERCHÉ L'UMIDITÀ RESTA", "perché l´umidità resta\n", "Perché L'Umidità Resta"}},
};

} // namespace

TEST_F(DictionaryTest, SameLanguageReturnsTextAsWrittenAndAddsNothing)
{
    start(kItalian);
    const int before = rows();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_EQ(dict.Translate(QStringLiteral("  Campo obbligatorio  ")), "  Campo obbligatorio  ");
    EXPECT_EQ(dict.Translate(QStringLiteral("Testo mai visto")), "Testo mai visto");
    EXPECT_EQ(rows(), before);

    Form f;
    f.setCaption(QStringLiteral("Finestra"));
    f.build({{Ctl::Label, 0, 0, 0, 900, 300, " Campo obbligatorio "}});
    dict.TranslateForm(f);
    EXPECT_EQ(f.Lbl(0)->text(), " Campo obbligatorio ");
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(DictionaryTest, LookupIgnoresCaseBlanksAndApostropheForm)
{
    addRow(QString::fromUtf8("Flusso d´aria"), QStringLiteral("Air flow"));
    addRow(QStringLiteral("Pressione"), QString());
    addRow(QStringLiteral("PRESSIONE"), QStringLiteral("Pressure")); // same text: fills the gap
    addRow(QStringLiteral("Temperatura"), QStringLiteral("Temperature"));
    addRow(QStringLiteral("temperatura"), QStringLiteral("Second"));  // same text: the first stays
    // Letters beyond ASCII, in the source text and in the translation.
    addRow(QString::fromUtf8("Resa con brina più spessa"), QString::fromUtf8("Capacité, givre épais ±5 %"));
    // Blanks around the stored texts.
    addRow(QString::fromUtf8("  Portata d´aria nominale "), QStringLiteral(" Rated air flow  "));
    start(kEnglish);
    const int before = rows();
    struct Case
    {
        const char *shown;
        const char *expected;
    };
    const Case cases[] = {
        {"Campo obbligatorio", "Required field"},
        {"CAMPO obbligatorio", "Required field"},
        {"  Campo obbligatorio ", "Required field"},
        {"Flusso d'aria", "Air flow"},
        {"Flusso d´aria", "Air flow"},
        {"flusso D'ARIA", "Air flow"},
        {"Pressione", "Pressure"},
        {"Temperatura", "Temperature"},
        {"Resa con brina più spessa", "Capacité, givre épais ±5 %"},
        {"RESA CON BRINA PIÙ SPESSA", "Capacité, givre épais ±5 %"},
        {"Portata d'aria nominale", "Rated air flow"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(c.shown)), QString::fromUtf8(c.expected)) << c.shown;
    EXPECT_EQ(dict.Translate(QString()), QString());
    EXPECT_EQ(rows(), before); // every text was found
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(DictionaryTest, MissingTextIsAddedOnceWithApostropheStored)
{
    start(kEnglish);
    const int before = rows();
    const QString text = QStringLiteral("Portata d'acqua glicolata");
    EXPECT_EQ(dict.Translate(QStringLiteral("  ") + text), QStringLiteral("  ") + text);
    EXPECT_EQ(dict.Translate(text), text);
    EXPECT_EQ(dict.Translate(text.toUpper()), text); // same text in capitals: no new row
    EXPECT_EQ(rows(), before + 1);
    EXPECT_EQ(rows(QString::fromUtf8("Portata d´acqua glicolata")), 1);
    // The shipped texts are each there once: the dictionary read whole
    // holds as many, and the new one.
    EXPECT_EQ(dict.Count(), before + 1);
    QSqlQuery q(sql());
    q.exec(QString::fromUtf8("SELECT ID, szEnglish FROM TBDICTIONARY WHERE szItalian = 'Portata d´acqua glicolata'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), before); // the row number is the count at that moment
    EXPECT_TRUE(q.value(1).toString().isEmpty());

    // A later run finds the new row, and reads it with the others.
    CDictionary next(&db);
    next.vLanguageIN(kItalian);
    next.vLanguageOUT(kEnglish);
    next.Initialize();
    EXPECT_EQ(next.Translate(text), text);
    next.vLoadWhole();
    EXPECT_EQ(next.Count(), before + 1);
    EXPECT_EQ(rows(), before + 1);
}

// A run in another language looks each text up when it first meets it,
// through the index of the source texts, and keeps it: while every text is
// found, the dictionary is never read whole, whatever its size.
TEST_F(DictionaryTest, EachTextIsLookedUpOnceWithoutReadingTheWholeDictionary)
{
    StatementLog log(sql());
    ASSERT_TRUE(log.isValid());
    start(kEnglish);
    struct Case
    {
        const char *asked;
        const char *shown;
    };
    const Case cases[] = {
        {"Campo obbligatorio", "Required field"},
        {"CAMPO OBBLIGATORIO", "Required field"}, // the same text: no lookup of its own
        {" Campo obbligatorio\t", "Required field"},
        {"Lingua specificata sconosciuta", "Unknown language specified"},
        {"Riga modificata da altri utenti", "Row changed by other users"},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case &c : cases)
            EXPECT_EQ(dict.Translate(QString::fromUtf8(c.asked)).toStdString(), c.shown) << c.asked;
    // The check of the lookup when the run begins, then one lookup a text.
    const QStringList reads = log.statements().filter(QStringLiteral("FROM TBDICTIONARY"));
    EXPECT_EQ(reads.size(), 1 + 3) << reads.join(u'\n').toStdString();
    for (const QString &read : reads)
        EXPECT_TRUE(read.contains(QStringLiteral(" WHERE szItalian="))) << read.toStdString();
    EXPECT_EQ(dict.Count(), 3);
    EXPECT_EQ(sink.count(), 0);
}

// A stored text, read at the start, is found by each of its forms; so is
// a text written in another language (the coil library's English) by its
// row of that language.
TEST_F(DictionaryTest, AStoredTextIsFoundInAnyOfItsForms)
{
    // The same text in both columns: the English of each row is its own.
    for (const SameText &t : kSameTexts)
        addRow(QString::fromUtf8(t.stored), QString::fromUtf8(t.stored));
    start(kEnglish);
    const int before = rows();
    for (const SameText &t : kSameTexts) {
        for (const char *asked : t.asked) {
            const int stored = rows();
            EXPECT_EQ(dict.Translate(QString::fromUtf8(asked)).toStdString(), t.shown) << asked;
            EXPECT_EQ(rows(), stored) << asked; // found: nothing added
        }
    }

    CDictionary italian(&db);
    italian.vLanguageIN(kItalian);
    italian.vLanguageOUT(kItalian);
    italian.Initialize();
    for (const SameText &t : kSameTexts) {
        for (const char *asked : t.asked)
            EXPECT_EQ(italian.TranslateFrom(QString::fromUtf8(asked), kEnglish).toStdString(), t.shown) << asked;
    }
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(sink.count(), 0);
}

// A new text goes into the dictionary once, whichever of its forms comes
// first and whichever come after it, in the run that meets it (the start,
// which the dictionary in memory answers and which stores its texts at
// vEndAdding) and in the runs after it.
TEST_F(DictionaryTest, ANewTextIsAddedOnceInAnyOfItsForms)
{
    start(kEnglish);
    const int before = rows();
    dict.vBeginAdding();
    for (const SameText &t : kSameTexts) {
        for (const char *asked : t.asked) {
            dict.Translate(QString::fromUtf8(asked));
            EXPECT_EQ(rows(), before) << asked;
        }
    }
    EXPECT_FALSE(dict.bEveryTextStored());
    dict.vEndAdding();
    EXPECT_TRUE(dict.bEveryTextStored());
    const int added = int(std::size(kSameTexts));
    EXPECT_EQ(rows(), before + added);
    for (const SameText &t : kSameTexts) {
        for (const char *asked : t.asked)
            dict.Translate(QString::fromUtf8(asked));
    }
    EXPECT_EQ(rows(), before + added);

    // A later start reads them and adds none again.
    CDictionary next(&db);
    next.vLanguageIN(kItalian);
    next.vLanguageOUT(kEnglish);
    next.Initialize();
    for (const SameText &t : kSameTexts) {
        for (const char *asked : t.asked) {
            next.Translate(QString::fromUtf8(asked));
            EXPECT_EQ(rows(), before + added) << asked;
        }
    }
    EXPECT_EQ(sink.count(), 0);
}

// Runs that started before another program stored the texts, in forms of
// its own: each form they meet is found in the database (which they read
// again, as it has changed since they started) and not added.
TEST_F(DictionaryTest, ATextAnotherProgramStoredMeanwhileIsNotAddedAgain)
{
    std::vector<std::unique_ptr<CDictionary>> runs;
    for (int form = 0; form < 3; ++form) {
        runs.push_back(std::make_unique<CDictionary>(&db));
        runs.back()->vLanguageIN(kItalian);
        runs.back()->vLanguageOUT(kEnglish);
        runs.back()->Initialize();
    }
    // The other program: a connection of its own to the dictionary's file.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another_program"));
        other.setDatabaseName(db.DataSource(QStringLiteral("DICTIO")));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        for (const SameText &t : kSameTexts) {
            q.prepare(QStringLiteral("INSERT INTO TBDICTIONARY (ID, szItalian) VALUES (9000, ?)"));
            q.addBindValue(QString::fromUtf8(t.stored));
            ASSERT_TRUE(q.exec());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("another_program"));
    for (const SameText &t : kSameTexts) {
        for (std::size_t form = 0; form < t.asked.size(); ++form) {
            const int stored = rows();
            EXPECT_EQ(runs[form]->Translate(QString::fromUtf8(t.asked[form])).toStdString(), t.asked[form]);
            EXPECT_EQ(rows(), stored) << t.asked[form];
        }
    }
    EXPECT_EQ(sink.count(), 0);
}

// A new text whose row the dictionary database refuses (another program's
// lock, a read-only file, a full disk, a failed sync) is shown as written,
// silently as every insert of the dictionary, and not tried again in this
// run; nothing of it is stored, and a later run that can write adds it.
TEST_F(DictionaryTest, ANewTextTheDatabaseRefusesIsShownAsWrittenAndAddedLater)
{
    start(kEnglish);
    const int before = rows();
    QStringList texts;
    for (DatabaseFault::Kind kind : DatabaseFault::kInProcess) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        const QString text = QStringLiteral("Testo mai visto ") + QString::fromLatin1(DatabaseFault::kindName(kind));
        texts << text;
        {
            DatabaseFault fault(db, cfg, QStringLiteral("DICTIO"));
            ASSERT_TRUE(fault.start(kind)) << fault.why().toStdString();
            EXPECT_EQ(dict.Translate(text), text);
            EXPECT_EQ(dict.Translate(QStringLiteral("Campo obbligatorio")), QStringLiteral("Required field"));
        }
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(dict.Translate(text), text);
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(sink.count(), 0);

    CDictionary next(&db);
    next.vLanguageIN(kItalian);
    next.vLanguageOUT(kEnglish);
    next.Initialize();
    for (const QString &text : texts)
        EXPECT_EQ(next.Translate(text), text);
    EXPECT_EQ(rows(), before + int(texts.size()));
}

// The texts a start-up adds (between vBeginAdding and vEndAdding) go in
// with one transaction, and whether each is new is answered by the
// dictionary read into memory (at the first text the index does not find):
// the database runs the inserts between one BEGIN and one COMMIT and no
// query. A text met again, in other letters, is not added twice; a text
// the dictionary holds is not added at all.
TEST_F(DictionaryTest, TextsAddedTogetherGoInOneTransactionWithoutAQueryEach)
{
    start(kEnglish);
    const int before = rows();
    const QStringList texts = {QStringLiteral("Primo testo nuovo"), QStringLiteral("Secondo testo nuovo"),
                               QString::fromUtf8("Terzo testo nuovo d'aria")};
    {
        StatementLog log(sql());
        ASSERT_TRUE(log.isValid());
        dict.vBeginAdding();
        for (const QString &text : texts)
            EXPECT_EQ(dict.Translate(text), text);
        EXPECT_EQ(dict.Translate(texts[0].toUpper()), texts[0]);
        EXPECT_EQ(dict.Translate(QStringLiteral("Campo obbligatorio")), QStringLiteral("Required field"));
        dict.vEndAdding();
        // Before the transaction the first text's lookup and the reading
        // of the whole dictionary; in it the inserts alone.
        const QStringList statements = log.statements();
        const std::string all = statements.join(u'\n').toStdString();
        EXPECT_EQ(log.count(QStringLiteral("BEGIN")), 1) << all;
        const qsizetype begin = statements.indexOf(QStringLiteral("BEGIN"));
        EXPECT_EQ(statements.mid(begin), QStringList({QStringLiteral("BEGIN"), statements.value(begin + 1),
                                                      statements.value(begin + 2), statements.value(begin + 3),
                                                      QStringLiteral("COMMIT")}))
            << all;
        EXPECT_EQ(statements.mid(begin + 1, 3).filter(QStringLiteral("INSERT INTO TBDICTIONARY")).size(), 3) << all;
        for (const QString &statement : statements.mid(0, begin))
            EXPECT_TRUE(statement.startsWith(QStringLiteral("SELECT"))) << all;
    }
    EXPECT_EQ(rows(), before + 3);
    EXPECT_EQ(rows(QString::fromUtf8("Terzo testo nuovo d´aria")), 1);
    // The shipped texts are each there once.
    EXPECT_EQ(dict.Count(), before + 3);

    // Afterwards a new text goes in on its own again, once the database
    // has said it does not hold it.
    {
        StatementLog log(sql());
        const QString later = QStringLiteral("Quarto testo nuovo");
        EXPECT_EQ(dict.Translate(later), later);
        EXPECT_EQ(log.count(QStringLiteral("BEGIN")), 0);
        EXPECT_EQ(log.count(QStringLiteral("SELECT")), 1) << log.statements().join(u'\n').toStdString();
        EXPECT_EQ(log.count(QStringLiteral("INSERT")), 1);
    }
    EXPECT_EQ(rows(), before + 4);
    EXPECT_EQ(sink.count(), 0);
}

// Texts added together into a database that refuses them (another
// program's lock, a read-only file, a full disk, a failed sync) are shown
// as written, silently as every insert of the dictionary; none of them is
// stored, and a later run that can write adds them.
TEST_F(DictionaryTest, TextsAddedTogetherThatTheDatabaseRefusesAreAddedLater)
{
    start(kEnglish);
    const int before = rows();
    QStringList texts;
    for (DatabaseFault::Kind kind : DatabaseFault::kInProcess) {
        SCOPED_TRACE(DatabaseFault::kindName(kind));
        CDictionary run(&db);
        run.vLanguageIN(kItalian);
        run.vLanguageOUT(kEnglish);
        run.Initialize();
        const QString name = QString::fromLatin1(DatabaseFault::kindName(kind));
        const QStringList added = {QStringLiteral("Primo testo mai visto ") + name,
                                   QStringLiteral("Secondo testo mai visto ") + name};
        texts << added;
        {
            DatabaseFault fault(db, cfg, QStringLiteral("DICTIO"));
            ASSERT_TRUE(fault.start(kind)) << fault.why().toStdString();
            run.vBeginAdding();
            for (const QString &text : added)
                EXPECT_EQ(run.Translate(text), text);
            EXPECT_EQ(run.Translate(QStringLiteral("Campo obbligatorio")), QStringLiteral("Required field"));
            run.vEndAdding();
        }
        EXPECT_EQ(rows(), before);
        for (const QString &text : added)
            EXPECT_EQ(run.Translate(text), text);
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(sink.count(), 0);

    CDictionary next(&db);
    next.vLanguageIN(kItalian);
    next.vLanguageOUT(kEnglish);
    next.Initialize();
    next.vBeginAdding();
    for (const QString &text : texts)
        EXPECT_EQ(next.Translate(text), text);
    next.vEndAdding();
    EXPECT_EQ(rows(), before + int(texts.size()));
    for (const QString &text : texts)
        EXPECT_EQ(rows(text), 1) << text.toStdString();
}

// An unknown language says so once and the texts stay in Italian; a
// dictionary that could not be read adds nothing. Either way the dictionary
// keeps its rows, start after start.
TEST_F(DictionaryTest, UnknownLanguageOrFailedLoadAddsNothing)
{
    const int before = rows();
    for (int run = 0; run < 2; ++run) {
        sink.clear();
        CDictionary unknown(&db);
        unknown.vLanguageIN(kItalian);
        unknown.vLanguageOUT(9);
        unknown.Initialize();
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.messages().first().text, "Lingua specificata sconosciuta");
        EXPECT_EQ(sink.messages().first().title, "Tovira");
        EXPECT_EQ(sink.messages().first().icon, MsgIcon::Critical);
        EXPECT_EQ(unknown.LanguageOUT(), kItalian);
        EXPECT_EQ(unknown.Translate(QStringLiteral("Campo obbligatorio")), "Campo obbligatorio");
        EXPECT_EQ(unknown.Translate(QStringLiteral("Testo mai visto")), "Testo mai visto");
        EXPECT_EQ(rows(), before);
    }

    // English, but the table cannot be read: its message, the texts as
    // written, no rows added.
    {
        QSqlQuery q(sql());
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE TBDICTIONARY RENAME TO TbHidden")));
    }
    sink.clear();
    start(kEnglish);
    EXPECT_EQ(sink.count(), 1);
    EXPECT_EQ(dict.Translate(QStringLiteral("Campo obbligatorio")), "Campo obbligatorio");
    EXPECT_EQ(dict.Translate(QStringLiteral("Testo mai visto")), "Testo mai visto");
    {
        QSqlQuery q(sql());
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE TbHidden RENAME TO TBDICTIONARY")));
    }
    EXPECT_EQ(rows(), before);
}

namespace {

// The dictionary under test as the translator of the messages and of the
// message boxes' buttons, as the start-up makes the program's own.
CDictionary *g_translating = nullptr;

QString szTranslatedByTest(const QString &text)
{
    return g_translating->Translate(text);
}

// Records the messages as the program's boxes show them: each has its
// button's caption translated first.
class TranslatingSink : public RecordingMessageSink
{
public:
    int show(const MsgRequest &request) override
    {
        captions << szTranslatedByTest(QStringLiteral("OK"));
        return RecordingMessageSink::show(request);
    }
    QStringList captions;
};

} // namespace

// Reads of the dictionary that fail in a session, in English, the ways its
// database fails: a disk that answers an I/O error, a page damaged in
// place, a table a statement cannot read, the connection gone. The fault's
// message, its box's button and the texts after it ask the dictionary
// again without reading its database: one box names the cause, the file
// and the connection as written (none for a connection that is gone), the
// texts show as written from then on, and nothing is added. A language row
// that cannot be read at the start is said once, never as an unknown
// language.
TEST_F(DictionaryTest, AReadThatFailsInASessionIsSaidOnceAndNotAskedAgain)
{
    const QString path = folder.file(QStringLiteral("Dictio.db"));
    const QString built = QDir(ProgramFolder::builtFolder()).filePath(QStringLiteral("Dictio.db"));
    const QString lines = QStringLiteral("\nDatabase: ") + path + QStringLiteral("\nConnessione: DICTIO");
    // Every connection from here on goes through the test file layer.
    ASSERT_TRUE(faultvfs::bInstall());
    const auto rename = [this](const char *from, const char *to) {
        return QSqlQuery(sql()).exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to)));
    };
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        QStringList boxes;
    };
    const Case cases[] = {
        {"a disk that fails its reads",
         [&] {
             faultvfs::vArm(path, faultvfs::Fault::ReadError);
             faultvfs::vFailReadsOf(0, qint64(1) << 40);
             return true;
         },
         {QStringLiteral("57 Il disco ha risposto con un errore di lettura o scrittura") + lines}},
        {"a page damaged in place",
         [&] {
             db.CloseConnection(QStringLiteral("DICTIO"));
             return bDamageTablePageInPlace(path, QStringLiteral("TBDICTIONARY"))
                 && db.OpenConnection(QStringLiteral("DICTIO"));
         },
         {QStringLiteral("3343 Unrecognized database format.") + lines}},
        {"a table a statement cannot read", [&] { return rename("TBDICTIONARY", "TbHidden"); },
         {QStringLiteral("-2147217900 One or more errors occurred during processing of command.") + lines}},
        {"the connection gone",
         [&] {
             db.CloseConnection(QStringLiteral("DICTIO"));
             return true;
         },
         {}},
    };
    TranslatingSink boxes;
    IMessageSink *recording = setMessageSink(&boxes);
    g_translating = &dict;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.CloseConnection(QStringLiteral("DICTIO"));
        ASSERT_TRUE(QFile::remove(path) && QFile::copy(built, path)
                    && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(db.OpenConnection(QStringLiteral("DICTIO")));
        const int before = rows();
        start(kEnglish);
        vSetMessageTranslator(&szTranslatedByTest);
        boxes.clear();
        boxes.captions.clear();
        ASSERT_TRUE(c.make());
        EXPECT_EQ(dict.Translate(QStringLiteral("Testo mai visto")), "Testo mai visto");
        EXPECT_EQ(dict.Translate(QStringLiteral("Campo obbligatorio")), "Campo obbligatorio");
        EXPECT_EQ(dict.TranslateFrom(QStringLiteral("Campo obbligatorio"), kItalian), "Campo obbligatorio");
        EXPECT_EQ(boxes.texts(), c.boxes);
        EXPECT_EQ(boxes.captions, QStringList(c.boxes.size(), QStringLiteral("OK")));
        faultvfs::vDisarm();
        if (!db.Connection(QStringLiteral("DICTIO"))) {
            ASSERT_TRUE(db.OpenConnection(QStringLiteral("DICTIO")));
        }
        rename("TbHidden", "TBDICTIONARY");
        EXPECT_EQ(rows(), before) << "a text was added";
    }

    // The language's row cannot be read as the start sets the languages.
    ASSERT_TRUE(rename("TbLng", "TbHidden"));
    boxes.clear();
    start(kEnglish);
    EXPECT_EQ(dict.Translate(QStringLiteral("Campo obbligatorio")), "Campo obbligatorio");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("-2147217900 One or more errors occurred during processing of command.")
                                         + lines});
    ASSERT_TRUE(rename("TbHidden", "TbLng"));

    vSetMessageTranslator(nullptr);
    g_translating = nullptr;
    setMessageSink(recording);
}

TEST_F(DictionaryTest, FormWalkerTranslatesCaptionsAndLeavesInputsAlone)
{
    // The grid's number "12,5" is written with the decimal comma in use.
    ScopedRegionalSettings comma(QStringLiteral(","), QStringLiteral("."));
    addRow(QStringLiteral("Finestra di prova"), QStringLiteral("Test window"));
    addRow(QStringLiteral("&Calcolo"), QStringLiteral("&Calculation"));
    addRow(QStringLiteral("Cella"), QStringLiteral("Cold room"));
    addRow(QStringLiteral("Temperatura cella"), QStringLiteral("Room temperature"));
    addRow(QStringLiteral("Condizioni"), QStringLiteral("Conditions"));
    addRow(QStringLiteral("&Uscita"), QStringLiteral("E&xit"));
    addRow(QStringLiteral("Verifica"), QStringLiteral("Rating"));
    addRow(QStringLiteral("Orizzontale"), QStringLiteral("Horizontal"));
    addRow(QStringLiteral("Risultati"), QStringLiteral("Results"));
    addRow(QStringLiteral("Dati"), QStringLiteral("Data"));
    addRow(QStringLiteral("Modello"), QStringLiteral("Model"));
    addRow(QStringLiteral("Scelto"), QStringLiteral("Chosen"));
    addRow(QStringLiteral("Stampa"), QStringLiteral("Print"));
    addRow(QStringLiteral("Stampa il foglio"), QStringLiteral("Print the sheet"));
    addRow(QStringLiteral("Senza traduzione"), QString());
    addRow(QStringLiteral("Umidità"), QStringLiteral("Humidity")); // typed into a text box
    start(kEnglish);

    Form f;
    f.setCaption(QStringLiteral("Finestra di prova"));
    QMenu *menu = f.addMenu(QStringLiteral("&Calcolo"));
    QAction *item = f.addMenuItem(menu, QStringLiteral(" Cella "));
    f.build({
        {Ctl::Frame, 0, 0, 0, 3000, 2000, "Condizioni"},
        {Ctl::Label, 0, 100, 200, 1500, 300, "  Temperatura cella  ", 0},
        {Ctl::Label, 1, 100, 600, 1500, 300, "  Senza traduzione ", 0},
        {Ctl::Label, 2, 100, 1000, 1500, 300, " Testo assente ", 0},
        {Ctl::TextBox, 0, 1700, 200, 900, 300, "Umidità", 0, "x"},
        {Ctl::ComboBox, 0, 1700, 600, 900, 300, "", 0},
        {Ctl::OptionButton, 0, 100, 1400, 1500, 300, "Orizzontale", 0},
        {Ctl::CheckBox, 0, 3100, 100, 1500, 300, "Verifica"},
        {Ctl::CommandButton, 100, 3100, 600, 1200, 400, "&Uscita"},
        {Ctl::Image, 0, 3100, 1100, 600, 600},
    });
    QPixmap picture(8, 8);
    picture.fill(Qt::blue);
    const QString pictureFile = folder.file(QStringLiteral("prova.png"));
    ASSERT_TRUE(picture.save(pictureFile));
    ASSERT_TRUE(f.Img(0)->loadPicture(pictureFile));
    f.Cmb(0)->addItemText(QStringLiteral("Modello"));
    f.Cmb(0)->setListIndex(0);
    DataGrid *grid = f.addGrid(0, 2100, 4000, 1500);
    grid->setCaption(QStringLiteral("Risultati"));
    grid->setSplitCaption(0, QStringLiteral("Dati"));
    grid->addColumn(QStringLiteral("Modello"));
    grid->addValueItem(0, 0, 1, QStringLiteral("Scelto"));
    grid->addValueItem(0, 0, 2, QStringLiteral("12,5"));
    ToolBar *bar = f.addToolBar();
    bar->addButton(QStringLiteral("Stampa"), QStringLiteral("Stampa il foglio"));
    bar->addButton(QStringLiteral("Cella"));

    const int before = rows();
    dict.TranslateForm(f);

    EXPECT_EQ(f.caption(), "Test window");
    EXPECT_EQ(menu->title(), "&Calculation");
    EXPECT_EQ(item->text(), "Cold room");
    EXPECT_EQ(f.Frm(0)->title(), "Conditions");
    EXPECT_EQ(f.Lbl(0)->text(), "Room temperature");
    EXPECT_EQ(f.Lbl(1)->text(), "Senza traduzione"); // empty translation: the trimmed text
    EXPECT_EQ(f.Lbl(2)->text(), "Testo assente");    // new text: trimmed, and added
    EXPECT_EQ(f.Opt(0)->text(), "Horizontal");
    EXPECT_EQ(f.Chk(0)->text(), "Rating");
    EXPECT_EQ(f.Cmd(100)->text(), "E&xit");
    EXPECT_EQ(f.Txt(0)->text(), QString::fromUtf8("Umidità"));
    EXPECT_EQ(f.Cmb(0)->text(), "Modello");
    EXPECT_FALSE(f.Img(0)->pixmap().isNull()); // a picture keeps its picture
    EXPECT_EQ(grid->caption(), "Results");
    EXPECT_EQ(grid->splitCaption(0), "Data");
    EXPECT_EQ(grid->columnCaption(0, 0), "Model");
    EXPECT_EQ(grid->valueItem(0, 0, 0).displayValue, "Chosen");
    EXPECT_EQ(grid->valueItem(0, 0, 1).displayValue, "12,5"); // numbers stay
    EXPECT_EQ(bar->buttonCaption(1), "Print");
    EXPECT_EQ(bar->buttonToolTip(1), "Print the sheet");
    EXPECT_EQ(bar->buttonCaption(2), "Cold room");
    EXPECT_EQ(bar->buttonToolTip(2), "");

    // Exactly one new row, numbered with the count of texts before it.
    EXPECT_EQ(rows(), before + 1);
    QSqlQuery q(sql());
    q.exec(QStringLiteral("SELECT ID FROM TBDICTIONARY WHERE szItalian = 'Testo assente'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), dict.Count() - 1);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(sink.count(), 0);
}

// The shipped dictionary with the English language row: a window made of
// the texts of the foundation comes out in English.
TEST_F(DictionaryTest, EnglishRowTranslatesShippedTexts)
{
    start(kEnglish);
    ASSERT_EQ(dict.LanguageOUT(), kEnglish);
    Form f;
    f.setCaption(QStringLiteral("Campo obbligatorio"));
    f.build({
        {Ctl::Frame, 0, 0, 0, 3000, 1500, "Lingua specificata sconosciuta"},
        {Ctl::Label, 0, 100, 200, 2500, 300, "Riga modificata da altri utenti", 0},
        {Ctl::CommandButton, 0, 100, 600, 2500, 300, "saranno caricati i nuovi valori", 0},
    });
    const int before = rows();
    dict.TranslateForm(f);
    EXPECT_EQ(f.caption(), "Required field");
    EXPECT_EQ(f.Frm(0)->title(), "Unknown language specified");
    EXPECT_EQ(f.Lbl(0)->text(), "Row changed by other users");
    EXPECT_EQ(f.Cmd(0)->text(), "the new values will be loaded");
    EXPECT_EQ(rows(), before);
}

// A text written in English, such as the coil library's, in the language in
// use: the Italian of its row (apostrophes as typed), or the English as it
// is; a text no row holds comes back unchanged and adds no row.
TEST_F(DictionaryTest, TextOfAnotherLanguageFindsItsRow)
{
    addRow(QString::fromUtf8("L´aria è più fredda del fluido."), QStringLiteral("The air is colder than the fluid."));
    for (std::int16_t out : {kItalian, kEnglish}) {
        SCOPED_TRACE(out);
        CDictionary d(&db);
        d.vLanguageIN(kItalian);
        d.vLanguageOUT(out);
        d.Initialize();
        const int before = rows();
        const QString italian = QString::fromUtf8("L'aria è più fredda del fluido.");
        const QString english = QStringLiteral("The air is colder than the fluid.");
        EXPECT_EQ(d.TranslateFrom(english, kEnglish), out == kItalian ? italian : english);
        if (out == kItalian) {
            EXPECT_EQ(d.TranslateFrom(QStringLiteral(" THE AIR IS COLDER THAN THE FLUID. "), kEnglish), italian);
        }
        EXPECT_EQ(d.TranslateFrom(QStringLiteral("Never seen before."), kEnglish), QStringLiteral("Never seen before."));
        EXPECT_EQ(d.TranslateFrom(QString(), kEnglish), QString());
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(sink.count(), 0);
}

// Every shipped row has a translation, and no source text is there twice.
TEST_F(DictionaryTest, ShippedRowsAreCompleteAndUnique)
{
    QSqlQuery q(sql());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT szItalian FROM TBDICTIONARY WHERE TRIM(COALESCE(szEnglish,''))=''")));
    QStringList untranslated;
    while (q.next())
        untranslated << q.value(0).toString();
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT szItalian FROM TBDICTIONARY GROUP BY LOWER(TRIM(szItalian)) HAVING COUNT(*) > 1")));
    QStringList twice;
    while (q.next())
        twice << q.value(0).toString();
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM TBDICTIONARY WHERE szItalian LIKE '%''%' OR szEnglish LIKE '%''%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0); // apostrophes are stored as "´"
}
