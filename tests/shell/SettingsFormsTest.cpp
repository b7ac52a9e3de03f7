// The settings window and the first-run form, driven on a temporary
// program folder: what they show, what they refuse, and exactly what they
// write into the configuration file.
#include "ShellDialogFixture.h"

#include "foundation/Config.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "platform/print/Printers.h"
#include "shell/DialogResult.h"
#include "shell/FrmMiniCfg.h"
#include "shell/FrmSetup.h"
#include "shell/ShellOpeners.h"
#include "support/FaultVfs.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

#include <csignal>

#include <sys/resource.h>

using namespace shell;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a file that differ from another's, as "old -> new"; the two
// must have the same number of lines.
QStringList changedLines(const QStringList &before, const QStringList &after)
{
    QStringList changes;
    if (before.size() != after.size())
        return {QStringLiteral("line count %1 -> %2").arg(before.size()).arg(after.size())};
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changes << before[i] + QStringLiteral(" -> ") + after[i];
    return changes;
}

const QString kInfo = QString::fromUtf8("Affinchè le modifiche abbiano effetto é necessario uscire da programma");
const QString kEnglishInfo = QStringLiteral("The changes take effect when the program is started again");

// Runs a statement on the program's own connection to the dictionary.
bool execInDictionary(const QString &sql)
{
    return QSqlQuery(goDatabase().Connection(QStringLiteral("DICTIO"))->Database()).exec(sql);
}

// Renames a table of the dictionary on the program's own connection (a
// table gone from under the program, and back).
bool renameTable(const char *from, const char *to)
{
    return execInDictionary(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to)));
}

// The entries of a list and the one selected, as "a,b,c at i".
QString szListed(const ComboBox *cmb)
{
    QStringList items;
    for (int i = 0; i < cmb->listCount(); ++i)
        items << cmb->list(i);
    return items.join(u',') + QStringLiteral(" at %1").arg(cmb->listIndex());
}

class SettingsTest : public ShellDialogTest
{
protected:
    ScopedInstalledPrinters printers{{QStringLiteral("Ufficio HP LaserJet"), QStringLiteral("Reparto tecnico A3"),
                                      QStringLiteral("PDF")}};

    void SetUp() override
    {
        StartupTest::SetUp();
        // A configured company block, a report folder and settings the
        // window does not show, as an installation holds them.
        setKey("INDIRIZZO", "Via Emilia 12");
        setKey("CITTA", "Bologna");
        setKey("REPORTDIR", "C:\\Report\\Tovira");
        setKey("DEFAULT PRINTER", "Reparto tecnico A3");
        setKey("LINGUA", "0");
        setKey("ISOLANTE DI DEFAULT", "3");
        vStart();
    }

    // Starts as vStart does; the texts of the boxes the start showed.
    QStringList startTexts()
    {
        main.reset();
        vCloseConnections();
        sink.clear();
        EXPECT_TRUE(bStartUp());
        main = std::make_unique<FrmMain>();
        const QStringList texts = sink.texts();
        sink.clear();
        return texts;
    }
};

} // namespace

// The settings window shows the configured values: the company block, the
// unit system, the language, the configured printer when it is installed
// and the decimal symbol; its captions are the window's own.
TEST_F(SettingsTest, SetupShowsTheConfiguredSettings)
{
    FrmSetup frm;
    frm.show();
    EXPECT_EQ(frm.caption(), QStringLiteral("Setup Applicazione"));
    EXPECT_EQ(frm.Txt(0)->text(), QStringLiteral("Frigoriferi Rossi S.r.l."));
    EXPECT_EQ(frm.Txt(1)->text(), QStringLiteral("Via Emilia 12"));
    EXPECT_EQ(frm.Txt(3)->text(), QStringLiteral("Bologna"));
    EXPECT_EQ(frm.Txt(7)->maxLen(), 50);
    EXPECT_EQ(frm.Cmb(0)->listCount(), 2);
    EXPECT_EQ(frm.Cmb(0)->text(), QStringLiteral("Metrico / Decimale"));
    EXPECT_EQ(frm.Cmb(1)->listCount(), 2);
    EXPECT_EQ(frm.Cmb(1)->text(), QStringLiteral("Italiano"));
    EXPECT_EQ(frm.Cmb(2)->text(), QStringLiteral("Reparto tecnico A3"));
    EXPECT_EQ(frm.Cmb(3)->text(), QStringLiteral("."));
    EXPECT_EQ(szStsTitle(), QStringLiteral("Setup dell'Applicazione"));
    EXPECT_EQ(szStsKey(), QStringLiteral("Setup"));
}

// Every label of the settings window and of the first-run form reads in the
// language in use, the decimal symbol's too.
TEST_F(SettingsTest, LabelsAreInTheLanguageInUse)
{
    struct Label { int index; const char *italian, *english; bool firstRun; };
    const Label labels[] = {
        {0, "Società", "Company", true},
        {1, "Indirizzo", "Address", false},
        {2, "Cap", "Post code", false},
        {3, "Città", "Town", false},
        {4, "Paese", "Country", false},
        {5, "Persona di Riferimento", "Contact person", false},
        {6, "Indirizzo E-Mail", "E-mail address", false},
        {7, "Telefono", "Telephone", false},
        {8, "Fax", "Fax", false},
        {9, "Sistema Metrico", "Unit system", false},
        {10, "Lingua", "Language", true},
        {11, "Stampante Preferita", "Preferred printer", true},
        {13, "Simbolo decimale", "Decimal symbol", true},
    };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italian");
        setKey("LINGUA", english ? "1" : "0");
        vStart();
        FrmSetup setup;
        FrmMiniCfg firstRun;
        setup.show();
        firstRun.show();
        for (const Label &l : labels) {
            const QString text = QString::fromUtf8(english ? l.english : l.italian);
            EXPECT_EQ(setup.Lbl(l.index)->text(), text);
            if (l.firstRun) {
                EXPECT_EQ(firstRun.Lbl(l.index)->text(), text);
            }
        }
    }
}

// Settings outside their lists show the first entry: unit system 2, a
// language beyond the list or negative, a printer not installed, a decimal
// symbol other than ".".
TEST_F(SettingsTest, SetupFallsBackToTheFirstEntries)
{
    struct Case { const char *unitSys; const char *lang; const char *printer; const char *decSep; };
    const Case cases[] = {{"2", "5", "Stampante dismessa", ","}, {"0", "-1", "", ";"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        setKey("SISTEMA METRICO", c.unitSys);
        setKey("LINGUA", c.lang);
        setKey("DEFAULT PRINTER", c.printer);
        setKey("SEPARATORE DECIMALE", c.decSep);
        vStart();
        FrmSetup frm;
        EXPECT_EQ(frm.Cmb(0)->listIndex(), 0);
        EXPECT_EQ(frm.Cmb(1)->listIndex(), 0);
        EXPECT_EQ(frm.Cmb(2)->text(), QStringLiteral("Ufficio HP LaserJet"));
        EXPECT_EQ(frm.Cmb(3)->text(), QStringLiteral(","));
    }
}

// "&Ok" saves the window's keys with the values typed and chosen, keeps
// REPORTDIR and every other line as it was, keeps the previous file as
// ".BCK", tells the user to restart and closes. The unit system in force
// stays until the next start.
TEST_F(SettingsTest, SetupSavesItsKeys)
{
    const QStringList before = cfgLines();
    const QByteArray previous = fileBytes(cfgPath());
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmSetup *>(w);
        ASSERT_NE(frm, nullptr);
        vType(frm->Txt(0), QStringLiteral("  Frigo Bianchi S.p.A. "));
        vType(frm->Txt(2), QStringLiteral("40100"));
        vType(frm->Txt(6), QStringLiteral("ufficio@frigobianchi.example"));
        vType(frm->Txt(8), QStringLiteral("051 123456"));
        vChoose(frm->Cmb(0), 1);
        vChoose(frm->Cmb(1), 1);
        vChoose(frm->Cmb(2), 2);
        vChoose(frm->Cmb(3), 0);
        vClick(frm->Cmd(cmdOk));
    });
    vShowSetup(main.get());
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(sink.texts(), QStringList{kInfo});
    EXPECT_EQ(sink.messages().value(0).icon, MsgIcon::Information);

    EXPECT_EQ(changedLines(before, cfgLines()),
              (QStringList{"SOCIETA=Frigoriferi Rossi S.r.l. -> SOCIETA=Frigo Bianchi S.p.A.",
                           "CAP= -> CAP=40100",
                           "E-MAIL= -> E-MAIL=ufficio@frigobianchi.example",
                           "FAX= -> FAX=051 123456",
                           "LINGUA=0 -> LINGUA=1",
                           "SISTEMA METRICO=0 -> SISTEMA METRICO=1",
                           "DEFAULT PRINTER=Reparto tecnico A3 -> DEFAULT PRINTER=PDF",
                           "SEPARATORE DECIMALE=. -> SEPARATORE DECIMALE=,"}));
    EXPECT_TRUE(cfgLines().contains(QStringLiteral("REPORTDIR=C:\\Report\\Tovira")));
    EXPECT_EQ(fileBytes(folder.file(QStringLiteral("Tovira32.BCK"))), previous);
    // The configuration in memory holds the same values.
    EXPECT_EQ(goConfig().GetCfg(QStringLiteral("SOCIETA")), QStringLiteral("Frigo Bianchi S.p.A."));
    EXPECT_EQ(goConfig().GetCfg(QStringLiteral("SISTEMA METRICO")), QStringLiteral("1"));
    EXPECT_EQ(gszSocieta, QStringLiteral("Frigo Bianchi S.p.A."));
    EXPECT_EQ(giUnitSys, 1);
    // Conversions keep the unit system of this start.
    EXPECT_FALSE(bImperialInForce());
}

// What the settings fields take from a paste or an input method is what
// the file stores and gives back: a length limit keeps no half of a
// character beyond U+FFFF, and no line end, NUL or raw apostrophe gets in.
TEST_F(SettingsTest, SetupSavesWhatItsFieldsShow)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString company = QString(99, QLatin1Char('F'));
    const QString phone = QString(49, QLatin1Char('5'));
    QStringList shown;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmSetup *>(w);
        ASSERT_NE(frm, nullptr);
        const auto paste = [](TextBox *box, const QString &text) {
            vType(box, QString());
            QApplication::clipboard()->setText(text);
            QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QApplication::sendEvent(box, &ctrlV);
        };
        paste(frm->Txt(0), company + emoji);
        paste(frm->Txt(7), phone + emoji);
        paste(frm->Txt(8), QStringLiteral("051") + emoji);
        vType(frm->Txt(1), QString());
        QInputMethodEvent address(QStringLiteral("12"), {});
        address.setCommitString(QStringLiteral("Via dell'Olmo\r\n") + QChar(0) + QStringLiteral("\t"));
        QApplication::sendEvent(frm->Txt(1), &address);
        for (int i : {0, 1, 7, 8})
            shown << frm->Txt(i)->text();
        vClick(frm->Cmd(cmdOk));
    });
    vShowSetup(main.get());
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_EQ(shown, (QStringList{company, QString::fromUtf8("Via dell´Olmo"), phone, QStringLiteral("051") + emoji}));
    const QStringList lines = cfgLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("SOCIETA=") + company));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("INDIRIZZO=Via dell´Olmo")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TELEFONO=") + phone));
    EXPECT_TRUE(lines.contains(QStringLiteral("FAX=051") + emoji));
    // Read back at the next start, each setting is the field as it was.
    vStart();
    EXPECT_EQ((QStringList{gszSocieta, gszIndirizzo, gszTelefono, gszFax}), shown);
}

// "&Uscita" and the close box leave the file byte for byte as it was and
// the settings as they were.
TEST_F(SettingsTest, SetupLeftWithoutSavingChangesNothing)
{
    const QByteArray previous = fileBytes(cfgPath());
    for (bool closeBox : {false, true}) {
        giLastCmd = cmdOk;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmSetup *>(w);
            vType(frm->Txt(0), QStringLiteral("Altra società"));
            vChoose(frm->Cmb(0), 1);
            if (closeBox)
                frm->close();
            else
                vClick(frm->Cmd(cmdExit));
        });
        vShowSetup(main.get());
        EXPECT_EQ(giLastCmd, cmdExit);
        EXPECT_EQ(fileBytes(cfgPath()), previous);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Tovira32.BCK"))));
        EXPECT_EQ(gszSocieta, QStringLiteral("Frigoriferi Rossi S.r.l."));
        EXPECT_EQ(giUnitSys, 0);
    }
    EXPECT_EQ(sink.count(), 0);
}

// An empty company (blanks only count as empty) is refused with "Campo
// obbligatorio", the focus on it; nothing is saved and no setting changes.
TEST_F(SettingsTest, SetupRefusesAnEmptyCompany)
{
    const QByteArray previous = fileBytes(cfgPath());
    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmSetup *>(w);
        vType(frm->Txt(0), QStringLiteral("   "));
        vType(frm->Txt(3), QStringLiteral("Modena"));
        vChoose(frm->Cmb(1), 1);
        vClick(frm->Cmd(cmdOk));
        EXPECT_EQ(frm->focusWidget(), frm->Txt(0));
    }, &stillOpen);
    vShowSetup(main.get());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8("Campo obbligatorio: Società")});
    EXPECT_EQ(sink.messages().value(0).icon, MsgIcon::Critical);
    EXPECT_EQ(fileBytes(cfgPath()), previous);
    EXPECT_EQ(gszSocieta, QStringLiteral("Frigoriferi Rossi S.r.l."));
    EXPECT_EQ(gszCitta, QStringLiteral("Bologna"));
    EXPECT_EQ(giLang, 0);
}

// A configuration file that cannot be rewritten is reported, not taken for
// saved: no restart message, the window stays open, the file unchanged.
TEST_F(SettingsTest, SetupReportsASaveThatFailed)
{
    const QByteArray previous = fileBytes(cfgPath());
    // A folder in the backup's place: the previous file cannot be kept.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Tovira32.BCK/keep")));
    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmSetup *>(w);
        vType(frm->Txt(0), QStringLiteral("Frigo Verdi"));
        vClick(frm->Cmd(cmdOk));
    }, &stillOpen);
    vShowSetup(main.get());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(sink.count(), 1);
    EXPECT_TRUE(sink.lastText().startsWith(QStringLiteral("Impossibile salvare la configurazione")));
    EXPECT_EQ(fileBytes(cfgPath()), previous);
}

// The first-run form asks for the company, language, printer and decimal
// symbol; no symbol is chosen at first, and without one or without a
// company no way of closing it gets past "Campo obbligatorio", which names
// what is missing.
TEST_F(SettingsTest, FirstRunFormCannotCloseUntilItsFieldsAreValid)
{
    setKey("SOCIETA", "");
    setKey("SEPARATORE DECIMALE", "");
    vStart();
    const QByteArray previous = fileBytes(cfgPath());
    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmMiniCfg *>(w);
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->Cmd.count(), 1);
        EXPECT_EQ(frm->Txt(0)->text(), QString());
        EXPECT_EQ(frm->Cmb(1)->text(), QStringLiteral("Italiano"));
        EXPECT_EQ(frm->Cmb(2)->text(), QStringLiteral("Reparto tecnico A3"));
        EXPECT_EQ(frm->Cmb(3)->listIndex(), -1);
        EXPECT_EQ(szStsKey(), QStringLiteral("Setup"));

        // No company: the close box and Escape are refused as "&Ok" is.
        frm->close();
        EXPECT_TRUE(frm->isVisible());
        vPressKey(frm, Qt::Key_Escape);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(frm->focusWidget(), frm->Txt(0));
        // A company but no decimal symbol.
        vType(frm->Txt(0), QStringLiteral("Frigo Neri"));
        vClick(frm->Cmd(cmdOk));
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(frm->focusWidget(), frm->Cmb(3));
        const QString company = QString::fromUtf8("Campo obbligatorio: Società");
        EXPECT_EQ(sink.texts(), QStringList({company, company, QStringLiteral("Campo obbligatorio: Simbolo decimale")}));
        EXPECT_EQ(fileBytes(cfgPath()), previous);
        EXPECT_TRUE(gszSocieta.isEmpty());
        EXPECT_TRUE(gszDecSepCfg.isEmpty());
    }, &stillOpen);
    vShowMiniCfg(main.get());
    EXPECT_TRUE(stillOpen);
}

// The first-run form on a disk that takes no more bytes (the process's
// file-size limit, which fails the save as a full disk does): Ok says that
// the configuration could not be saved, naming the file that refused (the
// backup, which the save writes first), and why, in the language in use;
// the file keeps its bytes and the session goes on with the settings
// unsaved.
TEST_F(SettingsTest, FirstRunFormThatCannotSaveSaysWhy)
{
    struct Language
    {
        const char *lingua;
        const char *text;
    };
    const Language languages[] = {
        {"0", "Impossibile salvare la configurazione: %1\nIl disco è pieno."},
        {"1", "The configuration could not be saved: %1\nThe disk is full."},
    };
    for (const Language &l : languages) {
        SCOPED_TRACE(l.lingua);
        setKey("LINGUA", l.lingua);
        setKey("SOCIETA", "");
        setKey("SEPARATORE DECIMALE", "");
        vStart();
        const QByteArray previous = fileBytes(cfgPath());
        bool stillOpen = false;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmMiniCfg *>(w);
            ASSERT_NE(frm, nullptr);
            vType(frm->Txt(0), QStringLiteral("Frigo Neri"));
            vChoose(frm->Cmb(3), 0);
            rlimit before{};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, before.rlim_max};
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
            vClick(frm->Cmd(cmdOk));
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, oldHandler);
        }, &stillOpen);
        vShowMiniCfg(main.get());
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(gszSocieta, QStringLiteral("Frigo Neri"));
        const QString backup = QFileInfo(cfgPath()).dir().filePath(QStringLiteral("Tovira32.BCK"));
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(l.text).arg(backup)});
        EXPECT_EQ(fileBytes(cfgPath()), previous);
    }
}

// The first-run form opens with the focus in the company: a name typed at
// once goes there, and Return presses "&Ok".
TEST_F(SettingsTest, FirstRunFormTakesTheCompanyTypedAtOnce)
{
    setKey("SOCIETA", "");
    setKey("SEPARATORE DECIMALE", "");
    vStart();
    bool stillOpen = false;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmMiniCfg *>(w);
        ASSERT_NE(frm, nullptr);
        vTypeAtFocus(QStringLiteral("Rossi"));
        EXPECT_EQ(frm->Txt(0)->text(), QStringLiteral("Rossi"));
        vChoose(frm->Cmb(3), 0);
        vPressKey(QApplication::focusWidget(), Qt::Key_Return);
    }, &stillOpen);
    vShowMiniCfg(main.get());
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(gszSocieta, QStringLiteral("Rossi"));
    EXPECT_EQ(sink.texts(), QStringList{kInfo});
}

// Valid entries and the form closes, by "&Ok" or by its close box, after
// writing its four keys and nothing else, and telling the user to restart.
TEST_F(SettingsTest, FirstRunFormWritesOnlyItsFourKeys)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        setKey("SOCIETA", "");
        setKey("SEPARATORE DECIMALE", "");
        setKey("LINGUA", "0");
        setKey("DEFAULT PRINTER", "Reparto tecnico A3");
        vStart();
        const QStringList before = cfgLines();
        bool stillOpen = false;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmMiniCfg *>(w);
            vType(frm->Txt(0), QStringLiteral(" Frigo Neri "));
            vChoose(frm->Cmb(1), 1);
            vChoose(frm->Cmb(2), 0);
            vChoose(frm->Cmb(3), 1);
            if (closeBox)
                frm->close();
            else
                vClick(frm->Cmd(cmdOk));
        }, &stillOpen);
        vShowMiniCfg(main.get());
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(sink.texts(), QStringList{kInfo});
        EXPECT_EQ(changedLines(before, cfgLines()),
                  (QStringList{"SOCIETA= -> SOCIETA=Frigo Neri",
                               "LINGUA=0 -> LINGUA=1",
                               "DEFAULT PRINTER=Reparto tecnico A3 -> DEFAULT PRINTER=Ufficio HP LaserJet",
                               "SEPARATORE DECIMALE= -> SEPARATORE DECIMALE=."}));
    }
}

// With no printer installed the lists are empty and the configured printer
// is kept rather than emptied.
TEST_F(SettingsTest, NoPrinterInstalledKeepsTheConfiguredOne)
{
    ScopedInstalledPrinters none{{}};
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmSetup *>(w);
        EXPECT_EQ(frm->Cmb(2)->listCount(), 0);
        vClick(frm->Cmd(cmdOk));
    });
    vShowSetup(main.get());
    EXPECT_EQ(giLastCmd, cmdOk);
    EXPECT_TRUE(cfgLines().contains(QStringLiteral("DEFAULT PRINTER=Reparto tecnico A3")));
}

// A first start asks for the settings before the main window; once they
// are saved the main window opens, and the next start goes straight to it.
TEST_F(SettingsTest, FirstStartAsksForTheSettingsThenShowsTheMainWindow)
{
    main.reset();
    vCloseConnections();
    vRegisterShellOpeners();
    setKey("SEPARATORE DECIMALE", "");
    QStringList shown;
    vOnNextModal([&](QWidget *w) {
        shown << QString::fromLatin1(w->metaObject()->className());
        auto *frm = qobject_cast<FrmMiniCfg *>(w);
        ASSERT_NE(frm, nullptr);
        vChoose(frm->Cmb(3), 0);
        vClick(frm->Cmd(cmdOk));
        vOnNextModal([&](QWidget *next) {
            shown << QString::fromLatin1(next->metaObject()->className());
            next->close();
        });
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_EQ(shown, (QStringList{"shell::FrmMiniCfg", "shell::FrmMain"}));
    EXPECT_TRUE(cfgLines().contains(QStringLiteral("SEPARATORE DECIMALE=,")));
    EXPECT_EQ(sink.texts(), QStringList{kInfo});

    shown.clear();
    vOnNextModal([&](QWidget *w) {
        shown << QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_EQ(shown, QStringList{"shell::FrmMain"});
}

// A dictionary whose language list cannot be read as a settings form opens:
// its disk fails every read, or its language table cannot be read by a
// statement. The first form to meet the fault says it once, as written
// (the dictionary that would translate it is the one failing), the second
// says nothing; each opens with the language in force alone in its list,
// and saves the settings typed with the language as configured. In Italian
// with metric units and in English with imperial units, each form meeting
// the fault first once.
TEST_F(SettingsTest, FormsOpenAndSaveWhenTheDictionaryCannotListTheLanguages)
{
    // Every connection from here on goes through the test file layer.
    ASSERT_TRUE(faultvfs::bInstall());
    const QString dictionary = folder.file(QStringLiteral("Dictio.db"));
    const QString lines = QStringLiteral("\nDatabase: ") + dictionary + QStringLiteral("\nConnessione: DICTIO");
    const QString diskFails = QStringLiteral("57 Il disco ha risposto con un errore di lettura o scrittura") + lines;
    const QString tableFails =
        QStringLiteral("-2147217900 One or more errors occurred during processing of command.") + lines;
    struct Case
    {
        const char *lingua;
        const char *unitSys;
        bool diskFault; // else the language table cannot be read
        bool firstRunFirst;
        const char *language;
    };
    const Case cases[] = {
        {"0", "0", true, false, "Italiano"},
        {"1", "1", true, true, "English"},
        {"0", "0", false, true, "Italiano"},
        {"1", "1", false, false, "English"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("LINGUA=%1, %2, %3 first")
                         .arg(QLatin1String(c.lingua), c.diskFault ? u"disk" : u"table",
                              c.firstRunFirst ? u"first-run form" : u"Setup")
                         .toStdString());
        setKey("LINGUA", c.lingua);
        setKey("SISTEMA METRICO", c.unitSys);
        setKey("SOCIETA", "Frigoriferi Rossi S.r.l.");
        setKey("CITTA", "Bologna");
        vStart();
        if (c.diskFault) {
            faultvfs::vArm(dictionary, faultvfs::Fault::ReadError);
            faultvfs::vFailReadsOf(0, qint64(1) << 40);
        } else {
            ASSERT_TRUE(renameTable("TbLng", "TbHidden"));
        }
        const QStringList before = cfgLines();
        QStringList lists;
        const auto listed = [&lists](const ComboBox *cmb) {
            QStringList items;
            for (int i = 0; i < cmb->listCount(); ++i)
                items << cmb->list(i);
            lists << items.join(u',') + QStringLiteral(" at %1").arg(cmb->listIndex());
        };
        const auto setup = [&] {
            vOnNextModal([&](QWidget *w) {
                auto *frm = qobject_cast<FrmSetup *>(w);
                ASSERT_NE(frm, nullptr);
                listed(frm->Cmb(FrmSetup::cmbLanguage));
                vType(frm->Txt(3), QStringLiteral("Modena"));
                vClick(frm->Cmd(cmdOk));
            });
            vShowSetup(main.get());
        };
        const auto firstRun = [&] {
            vOnNextModal([&](QWidget *w) {
                auto *frm = qobject_cast<FrmMiniCfg *>(w);
                ASSERT_NE(frm, nullptr);
                listed(frm->Cmb(FrmMiniCfg::cmbLanguage));
                vType(frm->Txt(0), QStringLiteral("Frigo Neri"));
                vChoose(frm->Cmb(FrmMiniCfg::cmbDecSep), 1);
                vClick(frm->Cmd(cmdOk));
            });
            vShowMiniCfg(main.get());
        };
        if (c.firstRunFirst) {
            firstRun();
            setup();
        } else {
            setup();
            firstRun();
        }
        faultvfs::vDisarm();
        if (!c.diskFault) {
            ASSERT_TRUE(renameTable("TbHidden", "TbLng"));
        }
        const QString language = QString::fromLatin1(c.language);
        EXPECT_EQ(lists, QStringList(2, language + QStringLiteral(" at 0")));
        // The start read the whole dictionary: the texts it holds still
        // speak the language.
        const QString info = language == QLatin1String("English") ? kEnglishInfo : kInfo;
        EXPECT_EQ(sink.texts(), (QStringList{c.diskFault ? diskFails : tableFails, info, info}));
        QStringList changes = changedLines(before, cfgLines());
        changes.sort();
        EXPECT_EQ(changes, (QStringList{"CITTA=Bologna -> CITTA=Modena",
                                        "SOCIETA=Frigoriferi Rossi S.r.l. -> SOCIETA=Frigo Neri"}));
        EXPECT_EQ(giLang, QString::fromLatin1(c.lingua).toShort());
    }
}

// A start that cannot read its language's row (here its table has gone
// from the dictionary as the start sets the dictionary up) says so once and
// runs in the source language, but the language configured stays the
// user's: Setup, which cannot list the languages either, shows that
// language by its number and saves the other settings with "LINGUA" as it
// was.
TEST_F(SettingsTest, AStartThatCannotReadItsLanguageKeepsTheConfiguredOne)
{
    setKey("LINGUA", "1");
    setKey("SISTEMA METRICO", "1");
    setKey("CITTA", "Bologna");
    vStart();
    ASSERT_EQ(giLang, 1);
    const QStringList before = cfgLines();
    ASSERT_TRUE(renameTable("TbLng", "TbHidden"));
    vInitDictionary();
    EXPECT_EQ(giLang, 1);
    EXPECT_EQ(goDictionary().LanguageOUT(), 0);
    QStringList listed;
    vOnNextModal([&](QWidget *w) {
        auto *frm = qobject_cast<FrmSetup *>(w);
        ASSERT_NE(frm, nullptr);
        const ComboBox *cmb = frm->Cmb(FrmSetup::cmbLanguage);
        for (int i = 0; i < cmb->listCount(); ++i)
            listed << cmb->list(i);
        vType(frm->Txt(3), QStringLiteral("Modena"));
        vClick(frm->Cmd(cmdOk));
    });
    vShowSetup(main.get());
    ASSERT_TRUE(renameTable("TbHidden", "TbLng"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("1")});
    ASSERT_EQ(sink.count(), 2) << sink.texts().join(u'\n').toStdString();
    EXPECT_TRUE(sink.texts()[0].startsWith(QStringLiteral("-2147217900 "))) << sink.texts()[0].toStdString();
    EXPECT_EQ(sink.texts()[1], kInfo);
    EXPECT_EQ(changedLines(before, cfgLines()), QStringList{QStringLiteral("CITTA=Bologna -> CITTA=Modena")});
}

// A language whose row names a column the dictionary's texts lack, and
// "LINGUA" set to it: the start says the language is unknown, once, and
// runs in Italian. Setup and the first-run form offer only the languages a
// start accepts, with the first selected: not that one, but one after it
// whose column the texts have. Ok saves "LINGUA=0", or the index of the
// language chosen, and the next start opens in the language saved without
// a box. Each form with metric and with imperial units.
TEST_F(SettingsTest, ALanguageWhoseColumnIsMissingIsNotOfferedByTheForms)
{
    ASSERT_TRUE(execInDictionary(
        QStringLiteral("INSERT INTO TbLng (i_Ndx, szLng, szFld) VALUES (2, 'Deutsch', 'szDeutsch')")));
    ASSERT_TRUE(execInDictionary(QStringLiteral("ALTER TABLE TBDICTIONARY ADD COLUMN szFrancais TEXT")));
    ASSERT_TRUE(execInDictionary(
        QStringLiteral("INSERT INTO TbLng (i_Ndx, szLng, szFld) VALUES (3, 'Francais', 'szFrancais')")));
    ASSERT_TRUE(execInDictionary(
        QStringLiteral("UPDATE TBDICTIONARY SET szFrancais = 'Langue' WHERE szItalian = 'Lingua'")));
    struct Case
    {
        bool firstRun;
        const char *unitSys;
        int chosen; // -1: the entry the form selects
        const char *saved;
        const char *lingua; // "Lingua" in the language saved
    };
    const Case cases[] = {
        {false, "0", -1, "0", "Lingua"},
        {true, "1", -1, "0", "Lingua"},
        {false, "1", 1, "1", "Language"},
        {true, "0", 1, "1", "Language"},
        {false, "0", 2, "3", "Langue"},
        {true, "1", 2, "3", "Langue"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, units %2, entry %3")
                         .arg(c.firstRun ? u"first-run form" : u"Setup", QLatin1String(c.unitSys))
                         .arg(c.chosen)
                         .toStdString());
        setKey("LINGUA", "2");
        setKey("SISTEMA METRICO", c.unitSys);
        setKey("SOCIETA", c.firstRun ? "" : "Frigoriferi Rossi S.r.l.");
        setKey("SEPARATORE DECIMALE", c.firstRun ? "" : ".");
        EXPECT_EQ(startTexts(), QStringList{QStringLiteral("Lingua specificata sconosciuta")});
        EXPECT_EQ(giLang, 0);
        QString listed;
        bool stillOpen = false;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<CSettingsForm *>(w);
            ASSERT_NE(frm, nullptr);
            listed = szListed(frm->Cmb(CSettingsForm::cmbLanguage));
            if (c.chosen >= 0)
                vChoose(frm->Cmb(CSettingsForm::cmbLanguage), c.chosen);
            if (c.firstRun) {
                vType(frm->Txt(CSettingsForm::txtCompany), QStringLiteral("Frigo Neri"));
                vChoose(frm->Cmb(CSettingsForm::cmbDecSep), 1);
            }
            vClick(frm->Cmd(cmdOk));
        }, &stillOpen);
        if (c.firstRun)
            vShowMiniCfg(main.get());
        else
            vShowSetup(main.get());
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(listed, QStringLiteral("Italiano,English,Francais at 0"));
        EXPECT_EQ(sink.texts(), QStringList{kInfo});
        EXPECT_TRUE(cfgLines().contains(QStringLiteral("LINGUA=") + QLatin1String(c.saved)));

        EXPECT_EQ(startTexts(), QStringList());
        const std::int16_t saved = QString::fromLatin1(c.saved).toShort();
        EXPECT_EQ(giLang, saved);
        EXPECT_EQ(goDictionary().LanguageOUT(), saved);
        EXPECT_EQ(szTranslate(QStringLiteral("Lingua")), QString::fromLatin1(c.lingua));
    }
}

// A statement on the dictionary refused in a session (its texts' table has
// gone from under the program, not a fault of its file, its disk or a
// lock) is said once; Setup then still lists every language, with the one
// in force selected, and the other language chosen is saved: the next
// start opens in it without a box. In Italian with metric units and in
// English with imperial units.
TEST_F(SettingsTest, SetupListsEveryLanguageAfterAStatementFailed)
{
    struct Case
    {
        const char *lingua;
        const char *unitSys;
        int chosen;
        const char *listed;
    };
    const Case cases[] = {
        {"0", "0", 1, "Italiano,English at 0"},
        {"1", "1", 0, "Italiano,English at 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lingua);
        setKey("LINGUA", c.lingua);
        setKey("SISTEMA METRICO", c.unitSys);
        vStart();
        const bool english = QLatin1String(c.lingua) == QLatin1String("1");
        ASSERT_TRUE(renameTable("TBDICTIONARY", "TbHidden"));
        // A text of the other language, which only that table can give.
        const QString text = english ? QStringLiteral("Lingua") : QStringLiteral("Language");
        EXPECT_EQ(szTranslateFrom(text, english ? 0 : 1), text);
        ASSERT_EQ(sink.count(), 1);
        EXPECT_TRUE(sink.lastText().startsWith(QStringLiteral("-2147217900 "))) << sink.lastText().toStdString();
        sink.clear();
        QString listed;
        vOnNextModal([&](QWidget *w) {
            auto *frm = qobject_cast<FrmSetup *>(w);
            ASSERT_NE(frm, nullptr);
            listed = szListed(frm->Cmb(FrmSetup::cmbLanguage));
            vChoose(frm->Cmb(FrmSetup::cmbLanguage), c.chosen);
            vClick(frm->Cmd(cmdOk));
        });
        vShowSetup(main.get());
        ASSERT_TRUE(renameTable("TbHidden", "TBDICTIONARY"));
        EXPECT_EQ(listed, QLatin1String(c.listed));
        // Translated when the start read it, else as written.
        ASSERT_EQ(sink.count(), 1);
        EXPECT_TRUE(sink.lastText() == kInfo || (english && sink.lastText() == kEnglishInfo))
            << sink.lastText().toStdString();
        EXPECT_TRUE(cfgLines().contains(QStringLiteral("LINGUA=%1").arg(c.chosen)));

        EXPECT_EQ(startTexts(), QStringList());
        EXPECT_EQ(giLang, c.chosen);
        EXPECT_EQ(goDictionary().LanguageOUT(), c.chosen);
    }
}
