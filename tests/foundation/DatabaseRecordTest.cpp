// The database record as a file of the program folder: a write of it
// killed at any moment leaves the record it replaced or the new one, whole,
// and nothing the next start does not remove.
#include "foundation/DatabaseRecord.h"
#include "foundation/WriteNote.h"
#include "platform/AppFolder.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Every name in the folder but the record's.
QStringList othersIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Tovira32.CHK"));
    return names;
}

} // namespace

// The program ends writing its record (the files it closes, the products'
// list): killed at each system call of that write in turn, a real child
// process leaves the old record or the new one, and the start after it
// (its clean-up of cut writes) leaves no other file behind, the temporary
// file killed between its link and its rename included.
TEST(DatabaseRecord, AWriteKilledAtAnyCallLeavesNothingTheNextStartKeeps)
{
    QTemporaryDir dir;
    ScopedAppFolder appFolder(dir.path());
    const QString record = dir.filePath(QStringLiteral("Tovira32.CHK"));
    const QString key = QStringLiteral("file /programma/Tovira.db");
    const QString before = QStringLiteral("1 2 3 4 5\t1 2 3 4 5");
    const QString after = QStringLiteral("1 2 3 4 6\t1 2 3 4 5");
    vSetDatabaseRecord(key, before);
    const QByteArray old = readBytes(record);
    ASSERT_TRUE(old.startsWith("Database record 1\r\n"));
    int leftBehind = 0;
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 2000) << "the write never ends";
        SCOPED_TRACE("killed at its system call " + std::to_string(call));
        for (const QString &name : othersIn(dir.path()))
            QFile::remove(dir.filePath(name));
        QFile::remove(record);
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        ASSERT_EQ(szDatabaseRecord(key), before);
        const ChildResult r = runKilledAtCall(
            [&] {
                vSetDatabaseRecord(key, after);
                return 0;
            },
            call);
        ASSERT_TRUE(r.finished);
        const QByteArray left = readBytes(record);
        if (r.exited) {
            // The write ended before this call: the walk is over (2: the
            // system refuses to watch the calls).
            ASSERT_EQ(r.exitCode, 0);
            EXPECT_NE(left, old);
            EXPECT_EQ(szDatabaseRecord(key), after);
            break;
        }
        ASSERT_EQ(r.signal, SIGKILL);
        EXPECT_TRUE(left == old || szDatabaseRecord(key) == after) << left.toStdString();
        leftBehind += othersIn(dir.path()).filter(QRegularExpression(QStringLiteral("^Tovira32\\.CHK\\.[A-Za-z]{6}$")))
                          .isEmpty() ? 0 : 1;
        vRemoveWriteLeftovers();
        EXPECT_EQ(othersIn(dir.path()), QStringList());
    }
    // The walk met the moments when the temporary file stood.
    EXPECT_GE(leftBehind, 2);
}
