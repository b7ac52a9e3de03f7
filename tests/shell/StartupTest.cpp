#include "StartupFixture.h"

#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "catalogue/Records.h"
#include "foundation/Globals.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/InstanceLock.h"
#include "platform/files/FileEntry.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"
#include "support/Screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

using namespace shell;

namespace {
bool bConnected(const QString &name)
{
    return goDatabase().Connection(name) != nullptr;
}
} // namespace

// Without its configuration file the program shows which file is missing
// and ends before anything else happens.
TEST_F(StartupTest, MissingConfigurationFileShowsItsMessageAndEnds)
{
    ASSERT_TRUE(QFile::remove(cfgPath()));
    EXPECT_EQ(Main(), 1);
    ASSERT_EQ(sink.count(), 1);
    const MsgRequest &m = sink.messages().first();
    EXPECT_EQ(m.text, QStringLiteral("File:") + QDir(folder.path()).filePath(QStringLiteral("Tovira32.CFG"))
                          + QStringLiteral(" inesistente"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.title, QStringLiteral("Tovira"));
    EXPECT_FALSE(bConnected(kConnTovira));
    EXPECT_EQ(FrmMain::instance(), nullptr);
    // The program made its own folder the current one first.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
}

// A settings save killed as it put the new file in place leaves its
// temporary file beside the configuration, and its note naming that file
// (name, device, inode and generation, size and digest of its bytes): the
// next start removes the temporary file and the note, and leaves the user's
// own files alone, one of the very form of a temporary file too.
TEST_F(StartupTest, RemovesTheLeftoverOfASettingsSaveCutShort)
{
    const QString leftover = folder.file(QStringLiteral("Tovira32.CFG.mQzRtX"));
    const QStringList users{folder.file(QStringLiteral("Tovira32.CFG.bak")),
                            folder.file(QStringLiteral("Tovira32.CFG.backup")),
                            folder.file(QStringLiteral("Tovira32.CFG.Copied"))};
    const QByteArray bytes = "SOCIETA=Frigo\r\n";
    const QStringList written = users + QStringList{leftover};
    for (const QString &path : written) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const FileEntry made = fileEntryAt(leftover);
    QFile madeFile(leftover);
    ASSERT_TRUE(madeFile.open(QIODevice::ReadOnly));
    const quint32 generation = iFileGeneration(madeFile.handle());
    madeFile.close();
    const QString note = folder.file(QStringLiteral("Tovira32.SAV"));
    QFile f(note);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Settings save under way\nTovira32.CFG.mQzRtX\t" + QByteArray::number(made.device) + '\t'
            + QByteArray::number(made.inode) + '\t' + QByteArray::number(generation) + '\t'
            + QByteArray::number(bytes.size()) + '\t'
            + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n');
    f.close();
    ASSERT_TRUE(vInitApplication());
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_FALSE(QFile::exists(note));
    for (const QString &path : users)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}

// A connection that cannot open ends the start-up: no dictionary, no
// translated tables, no window. When the catalogue fails the dictionary is
// not even tried: its own broken key would add a second message.
struct BrokenConnection
{
    const char *key;
    const char *value;
    bool catalogueOpen;
    const char *message;
};

class ConnectionFailure : public StartupTest, public ::testing::WithParamInterface<BrokenConnection>
{
};

TEST_P(ConnectionFailure, EndsTheStartUp)
{
    const BrokenConnection &c = GetParam();
    setKey(c.key, c.value);
    if (!c.catalogueOpen)
        setKey("DICTIODataBase", "");
    std::fill(gaszGridCap.begin(), gaszGridCap.end(), QString());

    EXPECT_EQ(Main(), 1);
    if (c.message)
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    else
        EXPECT_EQ(sink.count(), 1);
    EXPECT_EQ(bConnected(kConnTovira), c.catalogueOpen);
    EXPECT_FALSE(bConnected(kConnDictio));
    EXPECT_TRUE(gaszGridCap[1].isEmpty());
    EXPECT_EQ(FrmMain::instance(), nullptr);
    if (QString::fromUtf8(c.value).endsWith(QStringLiteral(".db"))) {
        EXPECT_FALSE(QFile::exists(folder.file(QString::fromUtf8(c.value))));
    }
}

INSTANTIATE_TEST_SUITE_P(StartupTest, ConnectionFailure,
                         ::testing::Values(BrokenConnection{"TOVIRADataBase", "", false, "Database NOT specified !"},
                                           BrokenConnection{"TOVIRAProvider", "", false, "Provider NOT specified !"},
                                           BrokenConnection{"DICTIOLogin", "", true, "Login NOT specified !"},
                                           // A driver that does not exist: the open itself fails.
                                           BrokenConnection{"DICTIOProvider", "QNOSUCHDRIVER", true, nullptr},
                                           // A database file that is not there is not made anew, empty.
                                           BrokenConnection{"TOVIRADataBase", "Missing.db", false, nullptr}));

// Missing keys are named together in one message with the file, and leave
// their settings empty or 0; the start-up goes on to the main window.
TEST_F(StartupTest, MissingKeysShowOneMessageAndStartUpGoesOn)
{
    gszFax = QStringLiteral("stale");
    giIsoDef = 7;
    removeKey("FAX");
    removeKey("ISOLANTE DI DEFAULT");
    removeKey("DICTIOPassword");
    ASSERT_TRUE(bStartUp());
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Chiavi mancanti nel file di configurazione\n") + cfgPath()
                                           + QStringLiteral("\nFAX, ISOLANTE DI DEFAULT, DICTIOPASSWORD"));
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("GetCfg"));
    EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(gszFax.isEmpty());
    EXPECT_EQ(giIsoDef, 0);
    EXPECT_EQ(gszSocieta, QStringLiteral("Frigoriferi Rossi S.r.l."));
    EXPECT_TRUE(bConnected(kConnTovira));
    EXPECT_TRUE(bConnected(kConnDictio));
}

// The numbers of the settings: rounded, halves to the even neighbour;
// anything that is not a 16-bit number gives 0.
TEST(StartupSettings, NumbersOfTheSettings)
{
    struct Case { const char *text; int value; };
    const Case cases[] = {
        {"0", 0}, {"1", 1}, {" 2 ", 2}, {"2.5", 2}, {"3.5", 4}, {"-1.5", -2},
        {"", 0}, {"abc", 0}, {"1abc", 0}, {"32767", 32767}, {"32768", 0}, {"-40000", 0}, {"nan", 0}, {"inf", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(iCfgNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The settings read into the globals; "LINGUA" that is not a number means
// Italian.
TEST_F(StartupTest, SettingsAreReadIntoTheGlobals)
{
    struct Case { const char *unitSys; const char *lang; int iUnitSys; int iLang; int thick; };
    const Case cases[] = {
        // The default thickness is 100 mm in either system (3.937 in).
        {"0", "0", 0, 0, 100},
        {"1", "1", 1, 1, 100},
        {"2", "English", 2, 0, 100},
    };
    for (const Case &c : cases) {
        setKey("SISTEMA METRICO", c.unitSys);
        setKey("LINGUA", c.lang);
        setKey("BIGGESTDRYCOOLER", "  DC 2x910  ");
        ASSERT_TRUE(vInitApplication()) << c.unitSys;
        EXPECT_EQ(giUnitSys, c.iUnitSys) << c.unitSys;
        EXPECT_EQ(giLang, c.iLang) << c.lang;
        EXPECT_EQ(giDefIsoThick, c.thick) << c.unitSys;
        // The units table was built for that system.
        EXPECT_EQ(bImperialInForce(), c.iUnitSys != 0) << c.unitSys;
        EXPECT_EQ(gszBigDryCo, QStringLiteral("DC 2x910"));
        EXPECT_EQ(giFeatMask, 3);
        EXPECT_EQ(gszProgName, QStringLiteral("Tovira32"));
        EXPECT_EQ(gszVersion, QStringLiteral("V3R5M1"));
    }
    EXPECT_EQ(sink.count(), 0);
}

// The decimal separator comes from the regional settings; the configured
// symbol stands in only when the region gives none, and "." when neither
// names one.
TEST_F(StartupTest, DecimalSeparatorFromTheRegionElseTheConfiguration)
{
    struct Case { const char *region; const char *configured; const char *inUse; };
    const Case cases[] = {
        {",", ".", ","},
        {".", ",", "."},
        {"", ",", ","},
        {"", "", "."},
    };
    for (const Case &c : cases) {
        ScopedRegionalSettings r(QString::fromUtf8(c.region), QString());
        setKey("SEPARATORE DECIMALE", c.configured);
        ASSERT_TRUE(vInitApplication());
        EXPECT_EQ(gszDecSep, QString::fromUtf8(c.inUse)) << c.region << " / " << c.configured;
        EXPECT_EQ(gszDecSepCfg, QString::fromUtf8(c.configured));
        // The units table's masks use the separator in force.
        EXPECT_EQ(szDecSepInForce(), gszDecSep);
    }
}

// On a machine whose locale names no separators (C/POSIX) the configured
// symbol is the one in use, for the fields' masks and for reading numbers;
// a locale of its own keeps its symbol whatever is configured.
TEST_F(StartupTest, ConfiguredSymbolIsInUseUnderTheCLocale)
{
    struct Case { const char *locale; const char *configured; const char *inUse; double read; };
    const Case cases[] = {
        {"C", ",", ",", 5.5},
        {"C", ".", ".", 5.5},
        {"it_IT", ".", ",", 5.5},
    };
    for (const Case &c : cases) {
        const CSystemRegionalSettings locale{QLocale(QString::fromUtf8(c.locale))};
        const IRegionalSettings *previous = setRegionalSettings(&locale);
        setKey("SEPARATORE DECIMALE", c.configured);
        ASSERT_TRUE(vInitApplication());
        EXPECT_EQ(gszDecSep, QString::fromUtf8(c.inUse)) << c.locale << " / " << c.configured;
        EXPECT_EQ(szDecSepInForce(), gszDecSep);
        EXPECT_EQ(flVar(QStringLiteral("5") + gszDecSep + QStringLiteral("5")), c.read) << c.locale;
        EXPECT_TRUE(gaUnits[umPowerKw].szTag.contains(gszDecSep));
        setRegionalSettings(previous);
    }
    setFallbackDecimalSeparator(QString());
}

// The start-up loads the language row of the configured language and the
// in-memory catalogues.
TEST_F(StartupTest, LoadsTheLanguageRowAndTheCatalogues)
{
    setKey("LINGUA", "1");
    ASSERT_TRUE(bStartUp());
    EXPECT_EQ(gstLng.i_Ndx, 1);
    EXPECT_EQ(gstLng.szLng.toStdString(), "English");
    EXPECT_GT(goIso().count(), 0);
    EXPECT_GT(goImb().count(), 0);
    EXPECT_GT(goCat().count(), 0);
    EXPECT_GT(goPro().count(), 0);
    EXPECT_EQ(sink.count(), 0);
}

// The open maps each database file for its check and the start-up's loads;
// once the start-up is done both files are read, not mapped (a disk failing
// under a mapped page would stop the program with a signal).
TEST_F(StartupTest, OnceStartedTheDatabasesAreReadNotMapped)
{
    setKey("LINGUA", "1");
    ASSERT_TRUE(bStartUp());
    for (const QString &name : {kConnTovira, kConnDictio}) {
        QSqlQuery query(goDatabase().Connection(name)->Database());
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA mmap_size")) && query.next()) << name.toStdString();
        EXPECT_EQ(query.value(0).toLongLong(), 0) << name.toStdString();
    }
}

// Once started, the main window's caption is the program name and version
// and its status bar shows the company, the active window's title and its
// help key; another window's pair replaces them, and activating the main
// window again puts its own back.
TEST_F(StartupTest, StatusBarShowsCompanyTitleAndHelpKey)
{
    ASSERT_TRUE(bStartUp());
    FrmMain frm;
    ASSERT_TRUE(frm.bLoad());
    frm.vActivate();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tovira32 V3R5M1"));
    EXPECT_EQ(frm.Sts->szPanelText(1), QStringLiteral("Frigoriferi Rossi S.r.l."));
    EXPECT_EQ(frm.Sts->szPanelText(2), QStringLiteral("Tovira32"));
    EXPECT_EQ(frm.Sts->szPanelText(3), QStringLiteral("Main"));

    vSetStsBar(gaTitles[tiSelAero].szTitle, gaTitles[tiSelAero].szKey);
    EXPECT_EQ(frm.Sts->szPanelText(2), QStringLiteral("Selezione aeroevaporatore"));
    EXPECT_EQ(frm.Sts->szPanelText(3), QStringLiteral("SelAero"));

    // The company shown is the setting as it stands now.
    gszSocieta = QStringLiteral("Impianti Bianchi");
    frm.vActivate();
    EXPECT_EQ(frm.Sts->szPanelText(1), QStringLiteral("Impianti Bianchi"));
    EXPECT_EQ(frm.Sts->szPanelText(3), QStringLiteral("Main"));
    EXPECT_EQ(sink.count(), 0);
}

// The whole start-up ends in the main window, shown; closing it closes both
// connections and ends the program.
TEST_F(StartupTest, MainShowsTheMainWindowUntilItIsClosed)
{
    bool bShown = false;
    bool bOpenWhileShown = false;
    QTimer::singleShot(0, [&] {
        FrmMain *frm = FrmMain::instance();
        bShown = frm && frm->isVisible();
        bOpenWhileShown = bConnected(kConnTovira) && bConnected(kConnDictio);
        if (frm)
            frm->close();
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(bOpenWhileShown);
    EXPECT_FALSE(bConnected(kConnTovira));
    EXPECT_FALSE(bConnected(kConnDictio));
    EXPECT_EQ(FrmMain::instance(), nullptr);
    EXPECT_EQ(sink.count(), 0);
    // The lock is released with the window: the next start may run.
    CInstanceLock next;
    EXPECT_TRUE(next.tryLock());
}

// A first start (no decimal symbol configured) shows the first-run form
// before the main window, which is loaded but not yet shown by then.
TEST_F(StartupTest, FirstStartAsksForTheSettingsBeforeTheMainWindow)
{
    setKey("SEPARATORE DECIMALE", "");
    QStringList seen;
    vRegisterOpener(Wnd::MiniCfg, [&seen](QWidget *owner) {
        auto *frm = qobject_cast<FrmMain *>(owner);
        seen << QStringLiteral("MiniCfg");
        if (frm && frm->bLoaded() && !frm->isVisible())
            seen << QStringLiteral("main loaded, hidden");
    });
    QTimer::singleShot(0, [] {
        if (FrmMain::instance())
            FrmMain::instance()->close();
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_EQ(seen, (QStringList{"MiniCfg", "main loaded, hidden"}));

    // With a decimal symbol configured the main window opens directly.
    seen.clear();
    setKey("SEPARATORE DECIMALE", ",");
    QTimer::singleShot(0, [] {
        if (FrmMain::instance())
            FrmMain::instance()->close();
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(seen.isEmpty());
}

namespace {
// Rows of the dictionary table in the program folder's dictionary.
int iDictionaryRows(const QString &folderPath)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count_dictio"));
        db.setDatabaseName(QDir(folderPath).filePath(QStringLiteral("Dictio.db")));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM TBDICTIONARY"), db);
            if (q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count_dictio"));
    return n;
}
} // namespace

// With English configured the start-up translates the static tables (the
// help keys stay as stored) and the main window; every one of their texts
// is in the dictionary, so none has to be added. With Italian nothing is
// translated and nothing is added either.
TEST_F(StartupTest, StaticTablesAreTranslatedIntoTheConfiguredLanguage)
{
    const int rows = iDictionaryRows(folder.path());
    ASSERT_GT(rows, 0);

    setKey("LINGUA", "1");
    ASSERT_TRUE(bStartUp());
    {
        FrmMain frm;
        ASSERT_TRUE(frm.bLoad());
        EXPECT_EQ(frm.Cmd(FrmMain::cmdCella)->text().toStdString(), "Cold room");
        EXPECT_EQ(frm.MnuExit(0)->text().toStdString(), "&Close");
        frm.close();
    }
    vCloseConnections();
    EXPECT_EQ(gaszTypeName[0].toStdString(), "Unit cooler");
    EXPECT_EQ(gaszTypeName[4].toStdString(), "Cold room");
    EXPECT_TRUE(gaszTypeName[5].isEmpty());
    EXPECT_EQ(gaTitles[tiDefCell].szTitle.toStdString(), "Cold room definition");
    EXPECT_EQ(gaTitles[tiDefCell].szKey.toStdString(), "DefCell");
    EXPECT_EQ(gaTitles[tiSetup].szTitle.toStdString(), "Application setup");
    EXPECT_TRUE(gaTitles[19].szTitle.isEmpty());
    EXPECT_EQ(gaAppl[apFresh].szDes.toStdString(), "Chilled storage");
    EXPECT_DOUBLE_EQ(gaAppl[apFresh].flTMin, -2.0);
    EXPECT_EQ(gaszGridCap[0].toStdString(), "No. of units");
    EXPECT_EQ(gaszGridCap[3].toStdString(), "Capacity");
    EXPECT_EQ(iDictionaryRows(folder.path()), rows);

    setKey("LINGUA", "0");
    ASSERT_TRUE(bStartUp());
    EXPECT_EQ(gaTitles[tiDefCell].szTitle.toStdString(), "Definizione cella");
    EXPECT_EQ(gaszGridCap[0], QString::fromUtf8("nr. unità"));
    EXPECT_EQ(gaAppl[apFresh].szDes.toStdString(), "Conservazione del fresco");
    vCloseConnections();
    EXPECT_EQ(iDictionaryRows(folder.path()), rows);
    EXPECT_EQ(sink.count(), 0);
}

// The message boxes' buttons speak the language of the user interface, the
// start-up having given the box the dictionary; each button gives its own
// answer. The real box is driven from a timer, as a user's click.
TEST_F(StartupTest, MessageBoxButtonsInTheLanguageOfTheWindows)
{
    struct Case
    {
        const char *lang;
        MsgButtons buttons;
        QStringList texts; // in the order of the box's buttons
        int click;         // index in texts
        int answer;
    };
    // Italian last: the tests that follow expect the dictionary of the
    // source language.
    const Case cases[] = {
        {"1", MsgButtons::YesNo, {"&Yes", "&No"}, 1, kAnsNo},
        {"1", MsgButtons::YesNoCancel, {"&Yes", "&No", "Cancel"}, 2, kAnsCancel},
        {"1", MsgButtons::Ok, {"OK"}, 0, kAnsOk},
        {"0", MsgButtons::YesNo, {"&Sì", "&No"}, 0, kAnsYes},
        {"0", MsgButtons::YesNo, {"&Sì", "&No"}, 1, kAnsNo},
        {"0", MsgButtons::OkCancel, {"OK", "Annulla"}, 1, kAnsCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.texts.join(QLatin1Char('/')).toStdString());
        setKey("LINGUA", c.lang);
        ASSERT_TRUE(bStartUp());
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            if (c.buttons == MsgButtons::YesNo) {
                EXPECT_TRUE(bSaveShot(box, QStringLiteral("msgbox_yesno_%1").arg(c.lang == std::string("0") ? "it" : "en")));
            }
            QAbstractButton *toClick = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                shown << b->text();
                if (b->text() == c.texts.value(c.click))
                    toClick = b;
            }
            if (toClick)
                toClick->click();
            else
                box->reject();
        });
        QMessageBoxSink real;
        const int answer = real.show(MsgRequest{QStringLiteral("?"), kMsgTitle, MsgIcon::Question, c.buttons});
        std::sort(shown.begin(), shown.end());
        QStringList expected = c.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(answer, c.answer);
        vCloseConnections();
    }
}
