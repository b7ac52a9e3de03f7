// The program folder renamed while the program runs, and another
// installation's folder made at its old path: the program writes and
// removes its own files in its own folder, wherever it has gone, names them
// by their paths now, and leaves every file of the other installation as it
// was.
#include "StartupFixture.h"

#include "foundation/Globals.h"
#include "platform/files/FileEntry.h"
#include "shell/DialogResult.h"
#include "shell/FrmMain.h"
#include "shell/FrmSetup.h"
#include "shell/PrtForm.h"
#include "support/RenamedFolder.h"
#include "support/UserInput.h"

#include <QCryptographicHash>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

using namespace shell;

namespace {

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Another installation's files, as a folder at the program's old path
// holds them: its configuration (its own company and logins), the lock of
// its running instance, its database record and the logs of its databases.
QMap<QString, QByteArray> otherInstallation()
{
    return {
        {QStringLiteral("Tovira32.CFG"), "SOCIETA=ALTRA INSTALLAZIONE\r\nTOVIRA=TOVIRA\r\nTOVIRADataBase=Tovira.db\r\n"
                                         "TOVIRALogin=altro\r\nTOVIRAPassword=segreta\r\nTOVIRAProvider=QSQLITE\r\n"},
        {QStringLiteral("Tovira32.lock"), "4242\nTovira32\naltro-computer\n"},
        {QStringLiteral("Tovira32.CHK"), "Database record 1\nfile /altro/Tovira.db\t1 2 3\n"},
        {QStringLiteral("Tovira.db"), "the other installation's catalogue"},
        {QStringLiteral("Tovira.db-wal"), "the other installation's log"},
        {QStringLiteral("Tovira.db-shm"), "the other installation's log index"},
    };
}

// Leaves in the folder what a settings save killed after noting its
// temporary file leaves: the file and the note.
void vLeaveCutSave(const QString &folder)
{
    const QString leftover = QDir(folder).filePath(QStringLiteral("Tovira32.CFG.mQzRtX"));
    const QByteArray content = "SOCIETA=Frigo\r\n";
    QFile f(leftover);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    f.write(content);
    f.flush();
    const FileEntry made = fileEntryAt(leftover);
    const quint32 generation = iFileGeneration(f.handle());
    f.close();
    QFile note(QDir(folder).filePath(QStringLiteral("Tovira32.SAV")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    note.write("Settings save under way\nTovira32.CFG.mQzRtX\t" + QByteArray::number(made.device) + '\t'
               + QByteArray::number(made.inode) + '\t' + QByteArray::number(generation) + '\t'
               + QByteArray::number(content.size()) + '\t'
               + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n');
}

using FolderRenamedWhileRunning = StartupTest;

} // namespace

// Renamed while the main window is up: "Setup" and "Ok" save the settings
// into the program's own configuration, with its backup, and say so; the
// program ends writing its database record there and releasing its own
// lock. Nothing at the old path is written, moved or removed (SQLite's
// logs neither: it removes none by a path that no longer leads to its
// database).
TEST_F(FolderRenamedWhileRunning, SettingsRecordAndLockStayInTheProgramsOwnFolder)
{
    const QByteArray configuration = bytes(cfgPath());
    std::unique_ptr<RenamedFolder> renamed;
    QTimer::singleShot(0, [&] {
        renamed = std::make_unique<RenamedFolder>(folder.path(), otherInstallation());
        vOnNextModal([](QWidget *w) {
            auto *frm = qobject_cast<FrmSetup *>(w);
            ASSERT_NE(frm, nullptr);
            vType(frm->Txt(0), QStringLiteral("Frigo Bianchi S.p.A."));
            vClick(frm->Cmd(cmdOk));
        });
        vShowSetup(FrmMain::instance());
        FrmMain::instance()->close();
    });
    EXPECT_EQ(Main(), 0);
    ASSERT_TRUE(renamed && renamed->isValid());

    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(
                                "Affinchè le modifiche abbiano effetto é necessario uscire da programma")});
    EXPECT_TRUE(QString::fromUtf8(bytes(renamed->moved(QStringLiteral("Tovira32.CFG"))))
                    .contains(QStringLiteral("\r\nSOCIETA=Frigo Bianchi S.p.A.\r\n")));
    EXPECT_EQ(bytes(renamed->moved(QStringLiteral("Tovira32.BCK"))), configuration);
    EXPECT_TRUE(bytes(renamed->moved(QStringLiteral("Tovira32.CHK"))).startsWith("Database record 1\r\n"));
    // No note or temporary file of the save is left, and no lock.
    EXPECT_EQ(QDir(renamed->moved()).entryList({QStringLiteral("Tovira32.*")}, QDir::AllEntries | QDir::Hidden),
              (QStringList{QStringLiteral("Tovira32.BCK"), QStringLiteral("Tovira32.CFG"), QStringLiteral("Tovira32.CHK")}));
    EXPECT_EQ(renamed->atOldPath(), renamed->placed());
}

// A sheet printed with no printer of the configured name becomes a PDF in
// the program's own folder, named to the user by its path now.
TEST_F(FolderRenamedWhileRunning, APdfOfASheetGoesIntoTheProgramsOwnFolder)
{
    ASSERT_TRUE(bStartUp());
    gszPrinter = QStringLiteral("No printer of this name");
    const auto printer = qScopeGuard([] { gszPrinter.clear(); });
    PrtForm frm(PrtKind::AeroE);
    vPrtFormReset(frm);
    frm.show();
    RenamedFolder renamed(folder.path(), otherInstallation());
    ASSERT_TRUE(renamed.isValid());
    sink.clear();
    frm.Cmd(PrtForm::cmdPrint)->click();
    const QStringList pdfs = QDir(renamed.moved()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs[0].startsWith(frm.sheet().layout().name + u'_')) << pdfs[0].toStdString();
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8("Stampante non trovata: il foglio è stato salvato nel file\n")
                                        + renamed.moved(pdfs[0])});
    EXPECT_EQ(renamed.atOldPath(), renamed.placed());
    frm.close();
}

// Renamed after the program named its folder (the lock) and before the
// start-up's first step: the program works in its own folder, reads its
// own configuration and clears what its own cut save left; the other
// installation's cut save stays.
TEST_F(FolderRenamedWhileRunning, TheStartWorksInTheProgramsOwnFolder)
{
    vLeaveCutSave(folder.path());
    RenamedFolder renamed(folder.path(), otherInstallation());
    ASSERT_TRUE(renamed.isValid());
    vLeaveCutSave(folder.path());
    const QStringList others = renamed.atOldPath();
    ASSERT_TRUE(vInitApplication());
    EXPECT_EQ(QDir::currentPath(), renamed.moved());
    EXPECT_EQ(gszSocieta, QStringLiteral("Frigoriferi Rossi S.r.l."));
    EXPECT_FALSE(QFileInfo::exists(renamed.moved(QStringLiteral("Tovira32.CFG.mQzRtX"))));
    EXPECT_FALSE(QFileInfo::exists(renamed.moved(QStringLiteral("Tovira32.SAV"))));
    EXPECT_EQ(renamed.atOldPath(), others);
}
