#include "foundation/Config.h"
#include "foundation/Database.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "platform/AppFolder.h"
#include "platform/RecordingMessageSink.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstddef>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A program folder of its own holding one configuration file.
class ConfigFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScopedAppFolder folder{dir.path()};
    ScopedRecordingSink sink;
    CConfig cfg;

    QString cfgPath() const { return dir.filePath(QStringLiteral("Tovira32.CFG")); }
    QString bckPath() const { return dir.filePath(QStringLiteral("Tovira32.BCK")); }
    void load(const QByteArray &bytes)
    {
        writeBytes(cfgPath(), bytes);
        ASSERT_TRUE(cfg.Init());
        sink.clear();
    }
};

// Every user global back to a known state, restored afterwards.
struct UserGlobals
{
    QString societa = gszSocieta, fax = gszFax, printer = gszPrinter, decSepCfg = gszDecSepCfg;
    std::int16_t lang = giLang, unitSys = giUnitSys;
    ~UserGlobals()
    {
        gszSocieta = societa;
        gszFax = fax;
        gszPrinter = printer;
        gszDecSepCfg = decSepCfg;
        giLang = lang;
        giUnitSys = unitSys;
    }
};

} // namespace

TEST_F(ConfigFile, ParsesKeyLinesCommentsAndDuplicates)
{
    load("\\\\ SOCIETA=comment, not a key\r\n"
         " \\\\ spaced=a key that starts with two backslashes\r\n"
         "  Societa  =  ACME Srl  \r\n"
         "TOVIRADataBase=a=b = c\r\n"
         "dup=first\r\n"
         "DUP = second\n"
         "tab\tkey=\tvalue\t\r\n"
         "a line without an equals sign\r\n"
         "\r\n"
         "EMPTY=\r\n");

    struct Case { const char *key; const char *value; };
    const Case cases[] = {
        {"SOCIETA", "ACME Srl"},         // mixed case, blanks around key, "=" and value
        {" societa ", "ACME Srl"},       // the request is trimmed too
        {"TOVIRADATABASE", "a=b = c"},   // everything after the first "="
        {"DUP", "second"},               // the last line wins
        {"\\\\ SPACED", "a key that starts with two backslashes"},
        {"TAB\tKEY", "\tvalue\t"},       // only spaces are trimmed
        {"EMPTY", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cfg.GetCfg(QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.key;
    EXPECT_EQ(sink.count(), 0);
    EXPECT_EQ(cfg.Count(), 6);
}

TEST_F(ConfigFile, MissingKeyShowsGetCfgMessageWithTheKeyAsPassed)
{
    load("SOCIETA=x\r\n");
    EXPECT_EQ(cfg.GetCfg(QStringLiteral(" Fax ")), QString());
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Label: Fax  inesistente"));
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("GetCfg"));
    EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);

    sink.clear();
    EXPECT_EQ(cfg.GetCfg(QString()), QString()); // an empty key: no message
    EXPECT_EQ(sink.count(), 0);
}

// The configuration and the database connections translate their own texts
// through the translator the dictionary installs, as the messages do.
TEST_F(ConfigFile, MissingKeysAndDatabaseLinesGoThroughTheMessageTranslator)
{
    struct UpperTranslator
    {
        UpperTranslator() { vSetMessageTranslator([](const QString &t) { return t.toUpper(); }); }
        ~UpperTranslator() { vSetMessageTranslator(nullptr); }
    } upper;
    load("SOCIETA=x\r\n");
    cfg.vCollectMissingKeys();
    cfg.GetCfg(QStringLiteral("FAX"));
    cfg.vReportMissingKeys();
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text,
              QStringLiteral("CHIAVI MANCANTI NEL FILE DI CONFIGURAZIONE\n") + cfgPath() + QStringLiteral("\nFAX"));
    EXPECT_EQ(szDatabaseLines(QStringLiteral("Tovira.db"), QStringLiteral("TOVIRA")),
              QStringLiteral("Database: Tovira.db\nCONNESSIONE: TOVIRA"));
}

TEST_F(ConfigFile, OnlyCommentsAnswerEverythingEmptyAndSilently)
{
    load("\\\\ nothing but comments\r\n\\\\ KEY=value\r\n");
    EXPECT_EQ(cfg.Count(), 0);
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("SOCIETA")), QString());
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(ConfigFile, MissingFileShowsItsPathAndFails)
{
    EXPECT_FALSE(cfg.LoadCFG(QStringLiteral("Nowhere")));
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text,
              QStringLiteral("File:") + dir.filePath(QStringLiteral("Nowhere.CFG")) + QStringLiteral(" inesistente"));
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
    EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);
}

TEST_F(ConfigFile, ReadsAWindowsFileInItsOwnCodePage)
{
    load("SOCIETA=Caf\xe9 \x80uro\r\nCITTA=Citt\xc3\xa0\r\n");
    // One byte that is not UTF-8 makes the whole file Windows-1252.
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("SOCIETA")), QString::fromUtf8("Café €uro"));
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("CITTA")), QString::fromUtf8("CittÃ\u00a0"));

    load("SOCIETA=Caf\xc3\xa9\n");
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("SOCIETA")), QString::fromUtf8("Café"));
}

TEST_F(ConfigFile, SetCfgChangesOnlyKeysAlreadyHeld)
{
    load("SOCIETA=old\r\n");
    cfg.SetCfg(QStringLiteral("societa"), QStringLiteral("new"));
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("SOCIETA")), QStringLiteral("new"));
    cfg.SetCfg(QStringLiteral(" SOCIETA"), QStringLiteral("untrimmed request")); // not trimmed: no match
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("SOCIETA")), QStringLiteral("new"));
    cfg.SetCfg(QStringLiteral("FAX"), QStringLiteral("123"));
    EXPECT_EQ(cfg.Count(), 1);
    EXPECT_EQ(sink.count(), 0);
    EXPECT_EQ(readBytes(cfgPath()), QByteArray("SOCIETA=old\r\n")); // memory only
}

TEST_F(ConfigFile, GetPathSqlJoinsServerDatabaseAndOwner)
{
    load("CAT=server1\r\nCATUSER=dbo\r\n");
    EXPECT_EQ(cfg.GetPathSQL(QStringLiteral("CAT")), QStringLiteral(" server1.CAT.dbo."));
    EXPECT_EQ(cfg.GetPathSQL(QString()), QStringLiteral(" "));
    EXPECT_EQ(cfg.GetPathSQL(QStringLiteral("OTHER")), QStringLiteral(" .OTHER.."));
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(ConfigFile, SaveRewritesUserKeysInPlaceAndKeepsTheRest)
{
    UserGlobals keep;
    const QByteArray original = "\\\\ header comment\r\n"
                                "  Societa =  Old Name \r\n"
                                "TOVIRADataBase=Tovira.db\r\n"
                                "\\\\ a comment between two keys\r\n"
                                "lingua=0\r\n"
                                "no equals sign here\r\n"
                                "\r\n"
                                "FAX=0123\r\n"
                                "ISOLANTE DI DEFAULT=2\r\n"
                                "Unknown Key = kept as it is \n";
    load(original);
    gszSocieta = QStringLiteral("  New Name Srl ");
    giLang = 1;
    gszFax.clear();
    gszPrinter = QStringLiteral("Office printer"); // its key is not in the file: not appended

    ASSERT_TRUE(cfg.vSaveUsrCfg());
    EXPECT_EQ(readBytes(cfgPath()), QByteArray("\\\\ header comment\r\n"
                                               "SOCIETA=New Name Srl\r\n"
                                               "TOVIRADataBase=Tovira.db\r\n"
                                               "\\\\ a comment between two keys\r\n"
                                               "LINGUA=1\r\n"
                                               "no equals sign here\r\n"
                                               "\r\n"
                                               "FAX=\r\n"
                                               "ISOLANTE DI DEFAULT=2\r\n"
                                               "Unknown Key = kept as it is \r\n"));
    EXPECT_EQ(readBytes(bckPath()), original);

    // A second save keeps the first saved version as the backup.
    const QByteArray firstSave = readBytes(cfgPath());
    giLang = 0;
    ASSERT_TRUE(cfg.vSaveUsrCfg());
    EXPECT_EQ(readBytes(bckPath()), firstSave);
    EXPECT_TRUE(readBytes(cfgPath()).contains("LINGUA=0\r\n"));
    EXPECT_EQ(sink.count(), 0);
}

TEST_F(ConfigFile, FailedSaveLeavesTheConfigurationIntact)
{
    UserGlobals keep;
    const QByteArray original = "SOCIETA=Old\r\n";
    load(original);
    gszSocieta = QStringLiteral("New");

    // The backup cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Tovira32.BCK/inside")));
    EXPECT_FALSE(cfg.vSaveUsrCfg());
    EXPECT_EQ(readBytes(cfgPath()), original);

    // No configuration file at all: nothing is created.
    ASSERT_TRUE(QFile::remove(cfgPath()));
    EXPECT_FALSE(cfg.vSaveUsrCfg());
    EXPECT_FALSE(QFile::exists(cfgPath()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(ShippedConfiguration, OpensBothDatabasesAndMarksTheFirstRun)
{
    ProgramFolder copy;
    ASSERT_TRUE(copy.isValid());
    ScopedAppFolder folder(copy.path());
    ScopedRecordingSink sink;
    CConfig cfg;
    ASSERT_TRUE(cfg.Init());
    for (const char *key : {"TOVIRADataBase", "TOVIRALogin", "TOVIRAProvider", "DICTIODataBase", "DICTIOLogin",
                            "DICTIOProvider"})
        EXPECT_FALSE(cfg.GetCfg(QString::fromUtf8(key)).isEmpty()) << key;
    for (const char *key : {"SOCIETA", "INDIRIZZO", "CAP", "CITTA", "NAZIONE", "REFERENTE", "E-MAIL", "TELEFONO",
                            "FAX", "LINGUA", "SISTEMA METRICO", "REPORTDIR", "DEFAULT PRINTER",
                            "SEPARATORE DECIMALE", "ISOLANTE DI DEFAULT", "BIGGESTDRYCOOLER",
                            "BIGGESTBRINECOOLER", "TOVIRA", "DICTIO", "TOVIRAPassword", "DICTIOPassword"})
        cfg.GetCfg(QString::fromUtf8(key));
    EXPECT_EQ(sink.texts(), QStringList()); // every key the program reads is present
    EXPECT_EQ(cfg.GetCfg(QStringLiteral("SEPARATORE DECIMALE")), QString());
}

// A value holding line breaks, a tab or a NUL (a pasted address) is written
// on its own line with blanks in their place: it can never add a key.
TEST_F(ConfigFile, ControlCharactersInValuesCannotAddKeys)
{
    UserGlobals keep;
    load("SOCIETA=Old\r\nFAX=1\r\nTOVIRADataBase=Tovira.db\r\n");
    gszSocieta = QStringLiteral("Rossi Srl\r\nTOVIRADataBase=/tmp/other.db");
    gszFax = QStringLiteral("\t02 123\n") + QChar(u'\0') + QStringLiteral("456\x7f");
    ASSERT_TRUE(cfg.vSaveUsrCfg());
    EXPECT_EQ(readBytes(cfgPath()), QByteArray("SOCIETA=Rossi Srl  TOVIRADataBase=/tmp/other.db\r\n"
                                               "FAX=02 123  456\r\n"
                                               "TOVIRADataBase=Tovira.db\r\n"));
    CConfig reloaded;
    ASSERT_TRUE(reloaded.Init());
    EXPECT_EQ(reloaded.Count(), 3);
    EXPECT_EQ(reloaded.GetCfg(QStringLiteral("TOVIRADataBase")), QStringLiteral("Tovira.db"));

    // Saving again changes nothing: the file does not grow.
    const QByteArray once = readBytes(cfgPath());
    ASSERT_TRUE(cfg.vSaveUsrCfg());
    EXPECT_EQ(readBytes(cfgPath()), once);
    EXPECT_EQ(sink.count(), 0);
}

// The backup holds the database logins as the configuration does: it gets
// the configuration's permissions, also over an older, more open backup.
TEST_F(ConfigFile, BackupCarriesThePermissionsOfTheConfiguration)
{
    UserGlobals keep;
    load("SOCIETA=Old\r\nTOVIRAPassword=secret\r\n");
    writeBytes(bckPath(), "older backup\r\n");
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(cfgPath(), privateMode));
    ASSERT_TRUE(QFile::setPermissions(bckPath(), privateMode | QFile::ReadGroup | QFile::ReadOther));
    gszSocieta = QStringLiteral("New");
    ASSERT_TRUE(cfg.vSaveUsrCfg());
    EXPECT_EQ(QFile::permissions(bckPath()) & ~(QFile::ReadUser | QFile::WriteUser), privateMode);
    EXPECT_EQ(QFile::permissions(cfgPath()) & ~(QFile::ReadUser | QFile::WriteUser), privateMode);
    EXPECT_EQ(readBytes(bckPath()), QByteArray("SOCIETA=Old\r\nTOVIRAPassword=secret\r\n"));
}

// A write that fails (a file-size limit here, a full disk alike) is seen
// before the new file replaces the old one: the save says so, the
// configuration keeps its bytes and no temporary file is left. With the
// limit at 0 not even the backup can be written, and the older backup
// stays; with the limit half-way the backup is written and the new
// configuration is cut short, so it never replaces the old one.
TEST_F(ConfigFile, SaveUnderAFileSizeLimitFailsAndKeepsTheOldFile)
{
    UserGlobals keep;
    const QByteArray original = "SOCIETA=Old\r\nTOVIRADataBase=Tovira.db\r\n";
    const QByteArray olderBackup = "SOCIETA=Older\r\n";
    gszSocieta = QString(4000, QLatin1Char('N'));
    struct Case { const char *what; rlim_t limit; QByteArray backup; };
    const Case cases[] = {
        {"limit 0", 0, olderBackup},
        {"limit half-way", rlim_t(original.size() + 2000), original},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(original);
        writeBytes(bckPath(), olderBackup);
        const ChildResult r = runInChild([&](int) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            return cfg.vSaveUsrCfg() ? 1 : 0;
        });
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.exitCode, 0); // the save reported its failure
        EXPECT_EQ(readBytes(cfgPath()), original);
        EXPECT_EQ(readBytes(bckPath()), c.backup);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("Tovira32.BCK"), QStringLiteral("Tovira32.CFG")}));
    }
    // Without a limit the same save goes through.
    ASSERT_TRUE(cfg.vSaveUsrCfg());
    EXPECT_TRUE(readBytes(cfgPath()).startsWith("SOCIETA=NNNN"));
}

// Ends the process at its next rename of a file, as a kill would at that
// moment (a seccomp filter of the process itself). False when the system
// refuses the filter.
bool bKillAtRename()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A save killed as it puts the new file in place (its bytes are written
// under a temporary name beside the configuration, then renamed over it)
// leaves that temporary file behind; the next start removes such leftovers
// of the save, and only those: a user's file stays, also one whose name has
// the very form of a temporary file, and nothing goes when no save was cut
// short.
TEST_F(ConfigFile, LeftoversOfAKilledSaveGoAtTheNextStart)
{
    UserGlobals keep;
    const QByteArray original = "SOCIETA=Old\r\nTOVIRADataBase=Tovira.db\r\n";
    load(original);
    const QStringList users{QStringLiteral("Tovira32.CFG.backup"), QStringLiteral("Tovira32.BCK.oldCfg"),
                            QStringLiteral("Tovira32.CFG.bak"),    QStringLiteral("Tovira32.CFG.old1234"),
                            QStringLiteral("Tovira32.CFG.abc12x"), QStringLiteral("Tovira32.CFGabcdef"),
                            QStringLiteral("Copy of Tovira32.CFG.abcdef"), QStringLiteral("tovira32.cfg.abcdef")};
    for (const QString &name : users)
        writeBytes(dir.filePath(name), "user's file");
    gszSocieta = QStringLiteral("New");
    const ChildResult r = runInChild([&](int) {
        if (!bKillAtRename())
            return 2;
        cfg.vSaveUsrCfg();
        return 0;
    });
    ASSERT_FALSE(r.exited) << "exit code " << r.exitCode;
    ASSERT_EQ(r.signal, SIGSYS);
    EXPECT_EQ(readBytes(cfgPath()), original);
    QStringList left = QDir(dir.path()).entryList({QStringLiteral("Tovira32.CFG.*")}, QDir::Files);
    for (const QString &name : users)
        left.removeAll(name);
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tovira32\\.CFG\\.[A-Za-z]{6}$")).match(left[0]).hasMatch())
        << left[0].toStdString();
    // A leftover of the backup's write in the same save.
    writeBytes(dir.filePath(QStringLiteral("Tovira32.BCK.QxWzTb")), "SOCIETA=Ol");

    CConfig::vRemoveSaveLeftovers();
    QStringList expected = users;
    expected << QStringLiteral("Tovira32.BCK") << QStringLiteral("Tovira32.CFG");
    expected.sort();
    QStringList present = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    present.sort();
    EXPECT_EQ(present, expected);
    EXPECT_EQ(readBytes(cfgPath()), original);

    // A start after runs whose saves all ended removes nothing.
    writeBytes(dir.filePath(QStringLiteral("Tovira32.CFG.mQzRtX")), "user's file");
    CConfig::vRemoveSaveLeftovers();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Tovira32.CFG.mQzRtX"))));

    // A user's file with the name of the save's note is neither overwritten
    // by a save nor taken for a note.
    writeBytes(dir.filePath(QStringLiteral("Tovira32.SAV")), "user's file");
    EXPECT_TRUE(cfg.vSaveUsrCfg());
    CConfig::vRemoveSaveLeftovers();
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("Tovira32.SAV"))), "user's file");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Tovira32.CFG.mQzRtX"))));
    // A note left empty by a kill right after the save made it holds
    // nothing: it goes, and the next save makes its note again; the files
    // of the save's form stay, since nobody noted them.
    writeBytes(dir.filePath(QStringLiteral("Tovira32.SAV")), "");
    CConfig::vRemoveSaveLeftovers();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Tovira32.SAV"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Tovira32.CFG.mQzRtX"))));
}
