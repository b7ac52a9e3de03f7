#include "shell/Startup.h"

#include "catalogue/Loaders.h"
#include "catalogue/Materials.h"
#include "catalogue/Products.h"
#include "foundation/Config.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "foundation/Units.h"
#include "foundation/WriteNote.h"
#include "platform/AppFolder.h"
#include "platform/InstanceLock.h"
#include "platform/MessageSink.h"
#include "platform/RegionalSettings.h"
#include "platform/RuntimeError.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"
#include "shell/WindowOpeners.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace shell {

std::int16_t iCfgNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Halves go to the even neighbour in the default rounding mode.
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(r);
}

void vReadUserCfg()
{
    const CConfig &cfg = goConfig();
    gszSocieta = cfg.GetCfg(QStringLiteral("SOCIETA"));
    gszIndirizzo = cfg.GetCfg(QStringLiteral("INDIRIZZO"));
    gszCap = cfg.GetCfg(QStringLiteral("CAP"));
    gszCitta = cfg.GetCfg(QStringLiteral("CITTA"));
    gszNazione = cfg.GetCfg(QStringLiteral("NAZIONE"));
    gszReferente = cfg.GetCfg(QStringLiteral("REFERENTE"));
    gszEMail = cfg.GetCfg(QStringLiteral("E-MAIL"));
    gszTelefono = cfg.GetCfg(QStringLiteral("TELEFONO"));
    gszFax = cfg.GetCfg(QStringLiteral("FAX"));
    giLang = iCfgNumber(cfg.GetCfg(QStringLiteral("LINGUA")));
    giUnitSys = iCfgNumber(cfg.GetCfg(QStringLiteral("SISTEMA METRICO")));
    gszReportDir = cfg.GetCfg(QStringLiteral("REPORTDIR"));
    gszPrinter = cfg.GetCfg(QStringLiteral("DEFAULT PRINTER"));
    gszDecSepCfg = cfg.GetCfg(QStringLiteral("SEPARATORE DECIMALE"));
    giIsoDef = iCfgNumber(cfg.GetCfg(QStringLiteral("ISOLANTE DI DEFAULT")));
    gszBigDryCo = cfg.GetCfg(QStringLiteral("BIGGESTDRYCOOLER"));
    gszBigBrine = cfg.GetCfg(QStringLiteral("BIGGESTBRINECOOLER"));
}

void vSetProgramInfo()
{
    giFeatMask = kFeatMask;
    gszProgName = kProgName;
    gszVersion = kVersion;
    giDefIsoThick = 100;
}

namespace {

// The separators in use: the region's, or, where the region names no
// decimal symbol of its own, the configured "SEPARATORE DECIMALE" ("." when
// none is configured either). No thousands separator equal to the decimal.
void vSetSeparators()
{
    setFallbackDecimalSeparator(gszDecSepCfg);
    gszDecSep = regionalSettings().decimalSeparator();
    if (gszDecSep.isEmpty())
        gszDecSep = gszDecSepCfg;
    if (gszDecSep.isEmpty())
        gszDecSep = QStringLiteral(".");
    gszThouSep = regionalSettings().thousandsSeparator();
    if (gszThouSep == gszDecSep)
        gszThouSep.clear();
}

} // namespace

void vInitTables()
{
    vFillStaticTables();
    vBuildUnitTable();
}

bool vInitApplication()
{
    // The program works in its own folder: relative file names in the data
    // and the configuration are relative to it.
    QDir::setCurrent(szAppFolder());
    // A write of a file whole that a kill cut short (a settings save, the
    // database record, a list) has left its temporary file.
    vRemoveWriteLeftovers();
    CConfig &cfg = goConfig();
    if (!cfg.Init())
        return false;
    // Every key the start-up needs, its settings and both connections'
    // keys, is read here first: the missing ones are named in one message.
    cfg.vCollectMissingKeys();
    vReadUserCfg();
    for (const QString &conn : {kConnTovira, kConnDictio}) {
        for (const QString &key : CDatabase::aszConnectionKeys(conn))
            cfg.GetCfg(key);
    }
    cfg.vReportMissingKeys();
    // A connection cannot open without its data source, login and provider:
    // when the report has named one of them missing, the start ends here
    // rather than say it again.
    const QStringList missing = cfg.aszReportedMissingKeys();
    for (const QString &conn : {kConnTovira, kConnDictio}) {
        for (const QLatin1String part : {QLatin1String("DataBase"), QLatin1String("Login"), QLatin1String("Provider")})
            if (missing.contains((conn + part).toUpper()))
                return false;
    }
    vSetProgramInfo();
    vSetSeparators();
    // After the separators (the units' input masks hold the decimal
    // separator) and after the settings (they depend on the unit system).
    vInitTables();
    return true;
}

void vInitDictionary()
{
    CDictionary &dict = goDictionary();
    dict.vLanguageIN(0);  // every source text is Italian
    dict.vLanguageOUT(giLang);
    // A language the dictionary does not know (no column, or one its
    // texts lack) has been reported: the program runs in the source
    // language, and a save of the settings says so. A language whose row
    // could not be read (a lock, a failing disk) stays the one configured:
    // the session shows its texts as written, and a save of the other
    // settings keeps the user's choice.
    if (dict.bReadable())
        giLang = dict.LanguageOUT();
    dict.Initialize();
    // The texts the start meets that the dictionary lacks are stored once
    // the main window shows (vStoreStartWrites).
    dict.vBeginAdding();
    // A start that translates every product's name reads the whole
    // dictionary at once, rather than each text the start meets.
    if (!goPro().bRecordedListServes())
        dict.vLoadWhole();
    // The language row names the help pictures of that language.
    vLoadLng();
    // The message boxes' buttons speak the language of the windows.
    QMessageBoxSink::vSetButtonTranslation(szTranslate);
}

void vTranslateTables()
{
    vTranslateStaticTables(szTranslate);
}

void vLoadCatalogues()
{
    goIso().vLoadIso();
    goImb().vLoadImb();
    goCat().vLoadCat();
    goPro().vLoadPro();
}

namespace {

// Whether the start-up has left its writes to vStoreStartWrites.
bool g_bStartWritesDue = false;

} // namespace

void vStoreStartWrites()
{
    if (!g_bStartWritesDue)
        return;
    g_bStartWritesDue = false;
    // The names first: naming the products the list left out may meet
    // texts the dictionary lacks. The texts are stored also when the
    // catalogue fails.
    try {
        goPro().vStoreNames();
    } catch (...) {
        goDictionary().vEndAdding();
        throw;
    }
    goDictionary().vEndAdding();
}

void vCloseConnections()
{
    // What a start whose main window never showed left to write.
    vGuard(vStoreStartWrites);
    // The products' list is noted once the texts its names were translated
    // with are stored, as the program ends (no start waits for the note).
    goPro().vNoteNames();
    goDatabase().CloseConnection(kConnTovira);
    goDatabase().CloseConnection(kConnDictio);
}

namespace {

// The tables each database must hold for the program to start.
const QStringList kaszCatalogueTables = {
    QStringLiteral("TbFam"), QStringLiteral("TbGam"), QStringLiteral("ColdItem"), QStringLiteral("Hot_Item"),
    QStringLiteral("TbOpz"), QStringLiteral("HdrRefH2o"), QStringLiteral("BdyRefH2o"), QStringLiteral("TbCol"),
    QStringLiteral("TbFre"), QStringLiteral("TabLimTem"), QStringLiteral("tbMaxDryCo"), QStringLiteral("TbPro"),
    QStringLiteral("TbCat"), QStringLiteral("TbIso"), QStringLiteral("TbImb"), QStringLiteral("TbCart"),
    QStringLiteral("HdrCarr"), QStringLiteral("ItmAppo"), QStringLiteral("H2OAppo"), QStringLiteral("TbPrt0"),
};
const QStringList kaszDictionaryTables = {QStringLiteral("TbLng"), QStringLiteral("TBDICTIONARY")};

// Runs a start-up step that reads one database: a run-time error it raises
// (a missing column, a value out of range) goes on with the database and
// the connection named. A fault of the file or its disk names its own
// (CDatabase).
void vStepOn(const QString &conn, const std::function<void()> &step)
{
    try {
        step();
    } catch (const CRuntimeError &e) {
        const CConnection *connection = goDatabase().Connection(conn);
        if (e.number() == kErrBadDatabase || (connection && bFileFault(connection->LastFault())))
            throw;
        throw CRuntimeError(e.number(), e.text() + u'\n' + szDatabaseLines(goDatabase().DataSource(conn), conn));
    }
}

// The lines that tell how to clear a lock that no instance holds any more.
QString szClearLockText(const CInstanceLock &lock)
{
    return szTranslate(QStringLiteral("Se il programma non è in uso, cancellare il file di blocco:")) + u'\n'
        + lock.fileName();
}

// The first text measured reads the font configuration and loads the
// font, about as long as opening the databases: done here for the
// application's font and its bold (the main window's buttons), on a thread
// of its own while the start-up takes the instance lock and opens the
// databases. The font database is shared by every thread; each thread
// keeps its own measured faces.
std::atomic<int> g_fontThreads{0};

void vLoadFonts(QFont font)
{
    for (const bool bold : {false, true}) {
        font.setBold(bold);
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Tovira 0123456789"));
    }
    --g_fontThreads;
}

// The fonts' threads that starts let go: joined as the application ends,
// before the font database goes (a program that ends without it does not
// wait for them, bFontsLoading).
std::vector<std::thread> &droppedFontThreads()
{
    static std::vector<std::thread> threads;
    return threads;
}

void vJoinDroppedFontThreads()
{
    for (std::thread &t : droppedFontThreads())
        t.join();
    droppedFontThreads().clear();
}

// The fonts' thread of a start, begun with it: joined when the start ends,
// or let go by a start that ends before it reads anything (vDrop), which
// does not wait for it.
class CFontThread
{
public:
    CFontThread()
    {
        ++g_fontThreads;
        m_thread = std::thread(vLoadFonts, QApplication::font());
    }
    ~CFontThread()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    CFontThread(const CFontThread &) = delete;
    CFontThread &operator=(const CFontThread &) = delete;
    void vDrop()
    {
        if (droppedFontThreads().empty())
            qAddPostRoutine(vJoinDroppedFontThreads);
        droppedFontThreads().push_back(std::move(m_thread));
    }

private:
    std::thread m_thread;
};

// The whole start-up after the lock, up to the main window's end.
int iRunProgram(const std::function<void()> &started)
{
    if (!bStartUp())
        return 1;
    if (started)
        started();
    FrmMain frm;
    frm.bLoad();
    // A first start (no decimal symbol configured) asks for the essential
    // settings before the main window shows.
    if (gszDecSepCfg.isEmpty())
        bOpenWnd(Wnd::MiniCfg, &frm);
    frm.vHoldBackTillFirstFrame();
    // Closing the main window closes the connections and ends the program.
    frm.exec();
    return 0;
}

} // namespace

bool bStartUp()
{
    if (!vInitApplication())
        return false;
    // Each failing open has shown its own message. The dictionary is not
    // tried when the catalogue failed.
    if (!goDatabase().OpenConnection(kConnTovira, kaszCatalogueTables))
        return false;
    if (!goDatabase().OpenConnection(kConnDictio, kaszDictionaryTables))
        return false;
    g_bStartWritesDue = false;
    vStepOn(kConnDictio, [] {
        vInitDictionary();
        vTranslateTables();
    });
    vStepOn(kConnTovira, vLoadCatalogues);
    // The pages the start-up read (the dictionary, the products) are not
    // needed again soon: the connections' caches are emptied, and the main
    // window's making reuses what they took (what it leaves goes back to the
    // system after the window's first frame).
    for (const QString &conn : {kConnTovira, kConnDictio})
        goDatabase().Execute(conn, QStringLiteral("PRAGMA shrink_memory"));
    // The start's writes (the dictionary's new texts, the products' names)
    // wait till the main window shows: nothing before needs them stored.
    g_bStartWritesDue = true;
    return true;
}

bool bTakeInstanceLock(CInstanceLock &lock, int &rc)
{
    rc = 0;
    if (lock.tryLock())
        return true;
    switch (lock.state()) {
    case CInstanceLock::State::Running:
        // Another instance of this user runs in this folder: this one ends
        // silently.
        return false;
    case CInstanceLock::State::OtherUser:
        // Another user's window cannot be brought forward: who holds the
        // program is said.
        vMsgErrTxt(szTranslate(QStringLiteral("Il programma è in uso da un altro utente.")) + u'\n'
                   + (lock.holderUser().isEmpty()
                          ? QString()
                          : szTranslate(QStringLiteral("Utente")) + QStringLiteral(": ") + lock.holderUser() + u'\n')
                   + szTranslate(QStringLiteral("Processo")) + QStringLiteral(": ") + QString::number(lock.holderPid()));
        break;
    case CInstanceLock::State::Abandoned:
        vMsgErrTxt(szTranslate(QStringLiteral("Il programma che aveva creato il file di blocco non è più in esecuzione."))
                   + u'\n' + szTranslate(QStringLiteral("Proprietario")) + QStringLiteral(": ") + lock.holderUser()
                   + u'\n' + szClearLockText(lock));
        break;
    case CInstanceLock::State::OtherHost:
        // The machine identifier tells apart two computers of one name.
        vMsgErrTxt(szTranslate(QStringLiteral("Il programma risulta in uso su un altro computer.")) + u'\n'
                   + QStringLiteral("Computer: ") + lock.holderHost()
                   + (lock.holderMachineId().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(lock.holderMachineId()))
                   + u'\n' + szTranslate(QStringLiteral("Processo"))
                   + QStringLiteral(": ") + QString::number(lock.holderPid()) + u'\n' + szClearLockText(lock));
        break;
    case CInstanceLock::State::Unreadable:
        vMsgErrTxt(szTranslate(QStringLiteral("Il file di blocco non è leggibile.")) + u'\n' + szClearLockText(lock));
        break;
    case CInstanceLock::State::Changing:
        // Other starts are making or taking over the lock: no cause to
        // clear, a later start finds it settled.
        vMsgErrTxt(szTranslate(QStringLiteral("Il file di blocco continua a cambiare: riavviare il programma fra poco."))
                   + u'\n' + lock.fileName());
        break;
    case CInstanceLock::State::DiskFull:
        vMsgErrTxt(szTranslate(QStringLiteral("Impossibile creare il file di blocco: il disco è pieno.")) + u'\n'
                   + lock.folder());
        break;
    default:
        vMsgErrTxt(szTranslate(QStringLiteral(
                       "Impossibile creare il file di blocco: la cartella del programma deve essere scrivibile."))
                   + u'\n' + lock.folder());
        break;
    }
    rc = 1;
    return false;
}

bool bFontsLoading()
{
    return g_fontThreads > 0;
}

int Main(const std::function<void()> &started)
{
    // The fonts load beside the whole start-up, the lock's too; their
    // thread is joined when Main returns.
    CFontThread fonts;
    // The lock comes first: a second instance reads, opens and shows
    // nothing, and leaves the fonts to their thread.
    CInstanceLock lock;
    int rc = 0;
    if (!bTakeInstanceLock(lock, rc)) {
        fonts.vDrop();
        return rc;
    }
    // A run-time error of the start-up shows the standard box and ends the
    // program; the windows' own errors are caught by the application.
    if (!vGuard([&rc, &started] { rc = iRunProgram(started); })) {
        vCloseConnections();
        rc = 1;
    }
    return rc;
}

} // namespace shell
