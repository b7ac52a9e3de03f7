// The dictionary failing in the middle of a session in English, once the
// start looks its texts up one by one (the recorded product list serves and
// the dictionary is not read whole): its file on a disk that fails every
// read, or held by another connection with a lock that stops every reader.
// A window opened then looks its texts up: one box names the cause, the file
// and the connection, itself as written (the dictionary that would
// translate it is the one failing); the window opens with the texts it did
// not meet before as written ("&Calcolo", not "&Calculation"), a message
// after it shows as written without another box, and the
// session ends normally: no signal, no hang. Setup opened after that says
// nothing more and opens with the language in force, and the settings
// typed there are saved; in a session that meets the fault first at Setup,
// reading its list of languages, that read says it once. The program's own
// message boxes are used, whose buttons are translated too.
#include "ShellDialogFixture.h"

#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "selection/Openers.h"
#include "shell/DialogResult.h"
#include "shell/FrmMain.h"
#include "shell/FrmSetup.h"
#include "shell/ShellOpeners.h"
#include "support/ChildProcess.h"
#include "support/FailingDisk.h"
#include "support/NothingOpens.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <optional>

using namespace shell;

namespace {

// Texts nobody looks up, so many that the dictionary does not stay in
// SQLite's page cache: a lookup in the session reads the file. A start
// that read the dictionary whole holds at least as many in memory.
constexpr int kFillerTexts = 150000;

enum class Fault { FailingReads, ExclusiveLock };

// Another connection to the dictionary, in the child: it holds the file
// shared while the program opens it, so that the program leaves it in its
// rollback journal (in write-ahead-log mode no lock stops a reader), and
// then holds it exclusively when asked to, which stops every reader.
class OtherConnection
{
public:
    explicit OtherConnection(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN")) && bRead(db);
    }
    ~OtherConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    bool held() const { return m_held; }
    bool bLetGo() { return exec(QStringLiteral("COMMIT")); }
    bool bHoldExclusively() { return exec(QStringLiteral("BEGIN EXCLUSIVE")); }

private:
    inline static const QString kName = QStringLiteral("other-program");

    static bool bRead(const QSqlDatabase &db)
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT count(*) FROM TbLng")) && q.next();
    }
    bool exec(const QString &sql) { return QSqlQuery(QSqlDatabase::database(kName, false)).exec(sql); }

    bool m_held = false;
};

// The company typed into Setup.
const QString kCompany = QStringLiteral("Frigo Bianchi S.p.A.");

// Tells each modal window that shows and answers it: a message box with
// its text and its buttons' captions, pressed "OK"; Setup with its list of
// languages and the entry selected, the company typed and "&Ok" pressed;
// any other window with the caption of its button that starts a
// calculation, closed.
class ModalWatcher
{
public:
    ModalWatcher(const QWidget *main, std::function<void(const QString &)> tell)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [main, tell = std::move(tell)] {
            QWidget *front = QApplication::activeModalWidget();
            if (!front || front == main)
                return;
            if (auto *setup = qobject_cast<FrmSetup *>(front)) {
                // Acted on once.
                if (setup->property("done").toBool())
                    return;
                setup->setProperty("done", true);
                const ComboBox *languages = setup->Cmb(FrmSetup::cmbLanguage);
                QStringList items;
                for (int i = 0; i < languages->listCount(); ++i)
                    items << languages->list(i);
                tell(QStringLiteral("Setup lists ") + items.join(u',') + QStringLiteral(" at ")
                     + QString::number(languages->listIndex()));
                // Outside this timer's run: the save's box waits for it.
                QTimer::singleShot(0, setup, [setup] {
                    vType(setup->Txt(FrmSetup::txtCompany), kCompany);
                    vClick(setup->Cmd(cmdOk));
                });
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(front)) {
                QStringList captions;
                for (const QAbstractButton *b : box->buttons())
                    captions << b->text();
                tell(QStringLiteral("box ") + box->text() + QStringLiteral(" [") + captions.join(u',') + u']');
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                return;
            }
            for (const QAbstractButton *b : front->findChildren<QAbstractButton *>())
                if (b->text().startsWith(QStringLiteral("&Calc")))
                    tell(QStringLiteral("window with ") + b->text());
            front->close();
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

class DictionaryFault : public StartupTest, public ::testing::WithParamInterface<Fault>
{
protected:
    // Adds the texts nobody looks up to the dictionary.
    void vAddFillerTexts(const QString &path)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filler"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO TBDICTIONARY (ID, szItalian, szEnglish) "
                "SELECT 100000 + i, 'Testo che nessuno cerca ' || i, 'Text nobody looks up ' || i FROM n")
                                   .arg(kFillerTexts)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("filler"));
    }

    // A start in the child as far as its main window, with the other
    // connection holding the dictionary shared while the program opens it
    // (for the lock); 0 when it looked its texts up one by one, 1 when it
    // read the dictionary whole, 2 when it failed.
    static int iStart(std::optional<OtherConnection> &other, Fault fault, const QString &dictionary)
    {
        if (fault == Fault::ExclusiveLock) {
            other.emplace(dictionary);
            if (!other->held())
                return 2;
        }
        if (!bStartUp() || (other && !other->bLetGo()))
            return 2;
        return goDictionary().Count() < kFillerTexts ? 0 : 1;
    }

    // The dictionary with the texts nobody looks up, on a failing disk for
    // that fault; its path as the program opens it, empty when a failing
    // disk cannot be made here (*skip says why).
    QString szPrepareDictionary(Fault fault, std::optional<FailingDisk> &disk, std::string *skip)
    {
        QString dictionary = folder.file(QStringLiteral("Dictio.db"));
        vAddFillerTexts(dictionary);
        if (HasFatalFailure())
            return {};
        if (fault != Fault::FailingReads)
            return dictionary;
        const QString source = folder.file(QStringLiteral("disk"));
        if (!QDir().mkpath(source)
            || !QFile::rename(dictionary, QDir(source).filePath(QStringLiteral("Dictio.db")))) {
            ADD_FAILURE() << "the dictionary could not be moved";
            return {};
        }
        disk.emplace(source);
        if (!disk->isValid()) {
            *skip = "no failing disk here: " + disk->errorText().toStdString();
            return {};
        }
        dictionary = QDir(disk->path()).filePath(QStringLiteral("Dictio.db"));
        setKey("DICTIODataBase", dictionary.toUtf8().constData());
        return dictionary;
    }

    // Starts and closes the program in a child until a start looks its
    // texts up one by one (one start in Italian, which looks nothing up).
    bool bWarmUp(Fault fault, const QString &dictionary)
    {
        for (int start = 0; start < 8; ++start) {
            const ChildResult warm = runInChild([&](int) {
                std::optional<OtherConnection> other;
                const int rc = iStart(other, fault, dictionary);
                other.reset();
                vCloseConnections();
                return rc;
            });
            if (!warm.finished || !warm.exited || warm.exitCode == 2)
                return false;
            if (warm.exitCode == 0)
                return true;
        }
        return false;
    }

    // A session in a child: the start, the main window, the fault made, then
    // the user's steps on the main window with the program's own boxes,
    // each modal window told as ModalWatcher tells it.
    QStringList session(Fault fault, const QString &dictionary, std::optional<FailingDisk> &disk,
                        const std::function<void(FrmMain &)> &steps)
    {
        const ChildResult result = runInChild([&](int fd) {
            const auto tell = [fd](const QString &line) { vWriteAll(fd, (line + QChar(0x1e)).toUtf8()); };
            std::optional<OtherConnection> other;
            if (iStart(other, fault, dictionary) != 0)
                return 77;
            vRegisterShellOpeners();
            selection::vRegisterOpeners();
            NothingOpens nothing;
            FrmMain main;
            vShowActive(&main);
            vStoreStartWrites();
            // The program's own boxes from here on.
            setMessageSink(nullptr);
            const ModalWatcher watcher(&main, tell);
            if (fault == Fault::FailingReads ? !disk->bFailReads(QStringLiteral("Dictio.db"), 0)
                                             : !other->bHoldExclusively())
                return 78;
            steps(main);
            if (disk)
                disk->bStopFailing();
            other.reset();
            main.close();
            vCloseConnections();
            return 0;
        }, 60000);
        EXPECT_NE(result.exitCode, 77) << "the last start did not look its texts up one by one";
        EXPECT_NE(result.exitCode, 78) << "the fault could not be made";
        EXPECT_TRUE(result.finished) << "the session hung";
        EXPECT_TRUE(result.exited) << "ended by signal " << result.signal;
        EXPECT_EQ(result.exitCode, 0);
        QStringList told;
        for (const QByteArray &line : result.output.split('\x1e'))
            if (!line.isEmpty())
                told << QString::fromUtf8(line);
        return told;
    }

    // The box that says the fault, as written.
    static QString szFaultBox(Fault fault, const QString &dictionary)
    {
        const QString cause = fault == Fault::FailingReads
                                  ? QStringLiteral("57 Il disco ha risposto con un errore di lettura o scrittura")
                                  : QStringLiteral("3045 Il database è in uso da un altro programma");
        return QStringLiteral("box ") + cause + QStringLiteral("\nDatabase: ") + dictionary
               + QStringLiteral("\nConnessione: DICTIO [OK]");
    }

    // The value of a key in the configuration file.
    QString szCfgValue(const QString &key) const
    {
        for (const QString &line : cfgLines())
            if (line.section(u'=', 0, 0) == key)
                return line.section(u'=', 1);
        return QStringLiteral("(no line)");
    }
};

} // namespace

TEST_P(DictionaryFault, InASessionIsSaidOnceAndTheTextsShowAsWritten)
{
    const Fault fault = GetParam();
    setKey("LINGUA", "1");
    setKey("SISTEMA METRICO", "1");
    std::optional<FailingDisk> disk;
    std::string skip;
    const QString dictionary = szPrepareDictionary(fault, disk, &skip);
    if (dictionary.isEmpty())
        GTEST_SKIP() << skip;
    ASSERT_TRUE(bWarmUp(fault, dictionary)) << "no start looked its texts up one by one";

    const QStringList told = session(fault, dictionary, disk, [](FrmMain &main) {
        vClick(main.Cmd(FrmMain::cmdAeroe));
        vClick(main.Cmd(FrmMain::cmdSite));
        main.MnuSvc(1)->trigger();
    });
    EXPECT_EQ(told, (QStringList{
                        szFaultBox(fault, dictionary),
                        QStringLiteral("window with &Calcolo"),
                        QStringLiteral("box Impossibile aprire l'indirizzo:\nhttps://www.vek-coils.example/ [OK]"),
                        QStringLiteral("Setup lists English at 0"),
                        QStringLiteral("box Affinchè le modifiche abbiano effetto é necessario uscire da programma [OK]"),
                    }));
    EXPECT_EQ(szCfgValue(QStringLiteral("SOCIETA")), kCompany);
    EXPECT_EQ(szCfgValue(QStringLiteral("LINGUA")), QStringLiteral("1"));
    EXPECT_EQ(szCfgValue(QStringLiteral("SISTEMA METRICO")), QStringLiteral("1"));
}

// In Italian with metric units nothing reads the dictionary in a session
// but Setup's list of languages: the fault is met there, said once for the
// session, and Setup opens each time with the language in force.
TEST_P(DictionaryFault, FirstMetAtSetupIsSaidOnceAndTheSettingsSave)
{
    const Fault fault = GetParam();
    setKey("LINGUA", "0");
    setKey("SISTEMA METRICO", "0");
    std::optional<FailingDisk> disk;
    std::string skip;
    const QString dictionary = szPrepareDictionary(fault, disk, &skip);
    if (dictionary.isEmpty())
        GTEST_SKIP() << skip;
    ASSERT_TRUE(bWarmUp(fault, dictionary)) << "the start failed";

    const QStringList told = session(fault, dictionary, disk, [](FrmMain &main) {
        main.MnuSvc(1)->trigger();
        main.MnuSvc(1)->trigger();
    });
    const QString saved = QStringLiteral("box Affinchè le modifiche abbiano effetto é necessario uscire da programma [OK]");
    EXPECT_EQ(told, (QStringList{
                        szFaultBox(fault, dictionary),
                        QStringLiteral("Setup lists Italiano at 0"),
                        saved,
                        QStringLiteral("Setup lists Italiano at 0"),
                        saved,
                    }));
    EXPECT_EQ(szCfgValue(QStringLiteral("SOCIETA")), kCompany);
    EXPECT_EQ(szCfgValue(QStringLiteral("LINGUA")), QStringLiteral("0"));
    EXPECT_EQ(szCfgValue(QStringLiteral("SISTEMA METRICO")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(, DictionaryFault, ::testing::Values(Fault::FailingReads, Fault::ExclusiveLock),
                         [](const ::testing::TestParamInfo<Fault> &info) {
                             return info.param == Fault::FailingReads ? "OnAFailingDisk" : "HeldByAnotherConnection";
                         });

namespace {

// A dictionary whose texts' table has lost its source column ("szItalian"),
// with a language row whose column the texts lack as well.
class DictionaryWithoutItsSourceColumn : public ShellDialogTest
{
protected:
    void SetUp() override
    {
        ShellDialogTest::SetUp();
        for (const char *sql : {"INSERT INTO TbLng (i_Ndx, szLng, szFld) VALUES (2, 'Deutsch', 'szDeutsch')",
                                "ALTER TABLE TBDICTIONARY RENAME COLUMN szItalian TO szItalianOld"}) {
            QSqlQuery q(goDatabase().Connection(QStringLiteral("DICTIO"))->Database());
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        }
    }
};

} // namespace

// Only the configured language is judged by its column. English, whose
// column the texts have, is known: the first statement on the texts fails
// for the source column and is said by its box with the database and the
// connection, as written; the session runs untranslated with "LINGUA"
// kept, and Setup lists the languages a start accepts with English
// selected and saves it as it was. Italian needs no texts: no box. A
// language whose own column is missing is the unknown one, and Setup then
// saves Italian. In Italian with metric units and in English with imperial
// ones.
TEST_F(DictionaryWithoutItsSourceColumn, IsTheDictionarysOwnFaultNotAnUnknownLanguage)
{
    const QString fault = QStringLiteral("-2147217900 One or more errors occurred during processing of command.")
                          + QStringLiteral("\nDatabase: ") + folder.file(QStringLiteral("Dictio.db"))
                          + QStringLiteral("\nConnessione: DICTIO");
    struct Case
    {
        const char *lingua, *unitSys;
        QStringList boxes;
        std::int16_t language;
        const char *listed;
    };
    const Case cases[] = {
        {"1", "1", {fault}, 1, "Italiano,English at 1"},
        {"0", "0", {}, 0, "Italiano,English at 0"},
        {"2", "1", {QStringLiteral("Lingua specificata sconosciuta")}, 0, "Italiano,English at 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lingua);
        setKey("LINGUA", c.lingua);
        setKey("SISTEMA METRICO", c.unitSys);
        main.reset();
        vCloseConnections();
        sink.clear();
        ASSERT_TRUE(bStartUp());
        main = std::make_unique<FrmMain>();
        EXPECT_EQ(sink.texts(), c.boxes);
        sink.clear();
        EXPECT_EQ(giLang, c.language);
        EXPECT_EQ(goDictionary().LanguageOUT(), c.language);
        EXPECT_EQ(szTranslate(QStringLiteral("Lingua")), QStringLiteral("Lingua"));

        QString listed;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmSetup *>(w);
            ASSERT_NE(frm, nullptr);
            const ComboBox *cmb = frm->Cmb(FrmSetup::cmbLanguage);
            QStringList items;
            for (int i = 0; i < cmb->listCount(); ++i)
                items << cmb->list(i);
            listed = items.join(u',') + QStringLiteral(" at %1").arg(cmb->listIndex());
            vClick(frm->Cmd(cmdOk));
        });
        vShowSetup(main.get());
        EXPECT_EQ(listed, QLatin1String(c.listed));
        EXPECT_EQ(sink.texts(),
                  QStringList{QString::fromUtf8("Affinchè le modifiche abbiano effetto é necessario uscire da programma")});
        EXPECT_TRUE(cfgLines().contains(QStringLiteral("LINGUA=%1").arg(c.language)));
    }
}
