// The library's folder renamed while a program uses the library, and another
// installation's folder made at its old path: the export and the result
// sheet's PDF go into the library's own folder, named by their paths now,
// and the other folder's files stay as they were.
#include "SheetFixture.h"

#include "coillib/output/ExportFile.h"
#include "platform/print/Printers.h"
#include "support/RenamedFolder.h"

using namespace brumo;
using namespace brumo::output;

namespace {

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

const QMap<QString, QByteArray> kOtherLibrary = {{QStringLiteral("VEKexp.txt"), "another library's export\r\n"}};

using LibraryFolderRenamed = SheetFixture;

} // namespace

TEST_F(LibraryFolderRenamed, TheExportGoesIntoTheLibrarysOwnFolder)
{
    RenamedFolder renamed(folder.path(), kOtherLibrary);
    ASSERT_TRUE(renamed.isValid());
    OutputFile(*calc);
    EXPECT_EQ(exportFilePath(), renamed.moved(QStringLiteral("VEKexp.txt")).toStdString());
    EXPECT_EQ(bytes(renamed.moved(QStringLiteral("VEKexp.txt"))).count("\r\n"), 42);
    EXPECT_EQ(renamed.atOldPath().join(u'\n').toStdString(), renamed.placed().join(u'\n').toStdString());
}

TEST_F(LibraryFolderRenamed, APdfOfTheSheetGoesIntoTheLibrarysOwnFolder)
{
    ScopedInstalledPrinters none{{}};
    RenamedFolder renamed(folder.path(), kOtherLibrary);
    ASSERT_TRUE(renamed.isValid());
    const size_t before = messages.size();
    showSheet([&](MyForm &f) { f.Command1(0)->click(); });
    const QStringList pdfs = QDir(renamed.moved()).entryList({QStringLiteral("VEK result sheet*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back().text,
              "No printer is installed: the sheet was written to " + renamed.moved(pdfs[0]).toStdString());
    EXPECT_EQ(renamed.atOldPath().join(u'\n').toStdString(), renamed.placed().join(u'\n').toStdString());
}
