#include "foundation/Config.h"
#include "foundation/WriteNote.h"
#include "foundation/Database.h"
#include "foundation/Globals.h"
#include "foundation/StdMessages.h"
#include "platform/AppFolder.h"
#include "platform/RecordingMessageSink.h"
#include "platform/files/FileEntry.h"
#include "support/KillPoints.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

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

namespace {

// The names of the form of a save's temporary files in a folder.
QStringList temporaryNames(const QString &folder)
{
    const QRegularExpression form(QStringLiteral("^Tovira32\\.(CFG|BCK)\\.[A-Za-z]{6}$"));
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeIf([&](const QString &name) { return !form.match(name).hasMatch(); });
    return names;
}

// The names a save's note holds, from its whole lines.
QStringList notedNames(const QString &note)
{
    QStringList lines = QString::fromUtf8(readBytes(note)).split(u'\n');
    lines.removeLast();
    QStringList names;
    for (const QString &line : lines.mid(1))
        names << line.section(u'\t', 0, 0);
    return names;
}

// The file system's generation of a file (FS_IOC_GETVERSION), 0 where it
// keeps none.
quint32 generationOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    unsigned int generation = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    if (fd >= 0)
        ::close(fd);
    return generation;
}

// Makes a new file by system calls alone (in the instant of a kill).
void vMakeNewFile(const QByteArray &path, const char *bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, bytes, std::strlen(bytes));
        ::close(fd);
    }
}

} // namespace

// A settings save killed at each of its system calls in turn, in a real
// child process, with files of the form of its temporary files that the
// user made before the save, at the moment of the kill and after it (under
// every name the note holds that is free then, and, at every other kill
// point, in place of the save's own leftover): the next start removes every
// temporary file the save left and nothing else, the note goes, and the
// configuration is the old or the new one, whole. Where the file system
// makes no file without a name, a temporary file killed between its making
// and its note stays, and it is one the note does not name.
TEST_F(ConfigFile, AStartRemovesWhatASaveKilledAtAnyCallLeft)
{
    UserGlobals keep;
    const QByteArray original = "SOCIETA=Old\r\nTOVIRADataBase=Tovira.db\r\n";
    const QByteArray saved = "SOCIETA=New company\r\nTOVIRADataBase=Tovira.db\r\n";
    const QByteArray userBytes = "user's file";
    const char *const duringBytes = "user's file, made during the save";
    const QStringList before{QStringLiteral("Tovira32.CFG.backup"), QStringLiteral("Tovira32.BCK.oldCfg"),
                             QStringLiteral("Tovira32.CFG.Before"), QStringLiteral("Tovira32.CFG.abc12x"),
                             QStringLiteral("Tovira32.CFGabcdef"), QStringLiteral("Copy of Tovira32.CFG.abcdef"),
                             QStringLiteral("tovira32.cfg.abcdef")};
    const QStringList during{QStringLiteral("Tovira32.CFG.During"), QStringLiteral("Tovira32.BCK.During")};
    const QByteArray duringPaths[] = {QFile::encodeName(dir.filePath(during[0])),
                                      QFile::encodeName(dir.filePath(during[1]))};
    const QString note = dir.filePath(QStringLiteral("Tovira32.SAV"));
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "files made without a name" : "files named as they are made");
        int leftBehind = 0;
        for (int call = 1;; ++call) {
            ASSERT_LT(call, 2000) << "the save never ends";
            SCOPED_TRACE("killed at its system call " + std::to_string(call));
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
                QFile::remove(dir.filePath(name));
            load(original);
            QMap<QString, QByteArray> users;
            for (const QString &name : before) {
                writeBytes(dir.filePath(name), userBytes);
                users.insert(name, userBytes);
            }
            gszSocieta = QStringLiteral("New company");
            const ChildResult r = runKilledAtCall([&] { return cfg.vSaveUsrCfg() ? 0 : 1; }, call,
                                                  [&] {
                                                      for (const QByteArray &path : duringPaths)
                                                          vMakeNewFile(path, duringBytes);
                                                  },
                                                  {.noNamelessFiles = !nameless});
            ASSERT_TRUE(r.finished);
            if (r.exited) {
                // The save ended before this call: the walk is over (2: the
                // system refuses to watch the calls).
                ASSERT_EQ(r.exitCode, 0);
                EXPECT_EQ(readBytes(cfgPath()), saved);
                break;
            }
            ASSERT_EQ(r.signal, SIGKILL);
            for (const QString &name : during)
                users.insert(name, duringBytes);
            const QByteArray configuration = readBytes(cfgPath());
            ASSERT_TRUE(configuration == original || configuration == saved) << configuration.toStdString();

            // The save's own temporary files, and the names its note holds.
            QStringList leftovers = temporaryNames(dir.path());
            for (const QString &name : users.keys())
                leftovers.removeAll(name);
            leftBehind += leftovers.isEmpty() ? 0 : 1;
            const QStringList noted = notedNames(note);
            // After the kill: a file under every noted name that is free, one
            // of the form of its own, and the user's file in place of the
            // leftover.
            for (const QString &name : noted)
                if (!QFile::exists(dir.filePath(name)))
                    users.insert(name, saved); // a copy of the new configuration
            users.insert(QStringLiteral("Tovira32.CFG.Aftera"), userBytes);
            if (call % 2 == 0 && !leftovers.isEmpty()) {
                ASSERT_TRUE(QFile::remove(dir.filePath(leftovers[0])));
                users.insert(leftovers.takeFirst(), userBytes);
            }
            for (auto it = users.cbegin(); it != users.cend(); ++it)
                if (!QFile::exists(dir.filePath(it.key())))
                    writeBytes(dir.filePath(it.key()), it.value());

            vRemoveWriteLeftovers();
            QStringList staying = temporaryNames(dir.path());
            for (const QString &name : users.keys())
                staying.removeAll(name);
            if (nameless) {
                EXPECT_EQ(staying.join(u' ').toStdString(), "");
            }
            for (const QString &name : staying)
                EXPECT_FALSE(noted.contains(name)) << name.toStdString() << " was noted and stays";
            for (auto it = users.cbegin(); it != users.cend(); ++it)
                EXPECT_EQ(readBytes(dir.filePath(it.key())), it.value()) << it.key().toStdString();
            EXPECT_FALSE(QFileInfo::exists(note));
            EXPECT_EQ(readBytes(cfgPath()), configuration);
        }
        // The walk met the moments when a temporary file of the save stood.
        EXPECT_GE(leftBehind, 2);
    }
}

// The note is the save's own: a file of its name that is not the program's
// note (the user's, a link, another user's) is never overwritten by a save,
// never followed and never taken for a note; a note left empty by a kill
// right after the save made it holds nothing and goes; a start after saves
// that all ended removes nothing.
TEST_F(ConfigFile, OnlyTheSavesOwnNoteIsRead)
{
    UserGlobals keep;
    load("SOCIETA=Old\r\n");
    const QString note = dir.filePath(QStringLiteral("Tovira32.SAV"));
    const QString user = dir.filePath(QStringLiteral("Tovira32.CFG.mQzRtX"));
    writeBytes(user, "user's file");
    gszSocieta = QStringLiteral("New");
    ASSERT_TRUE(cfg.vSaveUsrCfg());
    vRemoveWriteLeftovers();
    EXPECT_EQ(readBytes(user), "user's file");
    EXPECT_FALSE(QFile::exists(note));

    // A note written by someone else, naming the user's file as it is: a
    // file of the user's under the note's name, reached through a link, or
    // another user's.
    const QByteArray forged = "Settings save under way\nTovira32.CFG.mQzRtX\t"
                              + QByteArray::number(quint64(fileEntryAt(user).device)) + '\t'
                              + QByteArray::number(quint64(fileEntryAt(user).inode)) + '\t'
                              + QByteArray::number(generationOf(user)) + "\t11\t"
                              + QCryptographicHash::hash("user's file", QCryptographicHash::Sha256).toHex() + '\n';
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("note"));
    writeBytes(outside, forged);
    ASSERT_TRUE(QFile::link(outside, note));
    EXPECT_TRUE(cfg.vSaveUsrCfg());
    vRemoveWriteLeftovers();
    EXPECT_EQ(readBytes(user), "user's file");
    EXPECT_EQ(readBytes(outside), forged);
    EXPECT_TRUE(QFileInfo(note).isSymLink());
    ASSERT_TRUE(QFile::remove(note));
    if (::geteuid() == 0) {
        // Only root can give a file to another user.
        writeBytes(note, forged);
        ASSERT_EQ(::chown(QFile::encodeName(note).constData(), 65534, 65534), 0);
        vRemoveWriteLeftovers();
        EXPECT_EQ(readBytes(user), "user's file");
        EXPECT_EQ(readBytes(note), forged);
        ASSERT_TRUE(QFile::remove(note));
    }
    // The same note of the user's own is the program's: it is read.
    writeBytes(note, forged);
    vRemoveWriteLeftovers();
    EXPECT_FALSE(QFile::exists(user));
    EXPECT_FALSE(QFile::exists(note));

    writeBytes(user, "user's file");
    writeBytes(note, "");
    vRemoveWriteLeftovers();
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_EQ(readBytes(user), "user's file");
}
