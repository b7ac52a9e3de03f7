// The note of the program's whole-file writes for a file outside the
// program folder (a list the user writes with "Stampa su File" over one of
// their files): named by its path, it is removed by the next start like
// the program's own.
#include "foundation/TextFile.h"
#include "foundation/WriteNote.h"
#include "platform/AppFolder.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A list replacing a user's file in another folder, killed at each system
// call of its write in turn: the user's folder holds the old file or the
// new one and, once the next start has run its clean-up, nothing else; the
// program folder keeps no note.
TEST(WriteNote, AFileReplacedInAnotherFolderLeavesNothingAfterTheNextStart)
{
    QTemporaryDir program;
    QTemporaryDir user;
    ScopedAppFolder appFolder(program.path());
    const QString list = user.filePath(QStringLiteral("lista.txt"));
    const QByteArray old = "the user's old list\r\n";
    int leftBehind = 0;
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 2000) << "the write never ends";
        SCOPED_TRACE("killed at its system call " + std::to_string(call));
        for (const QString &name : entriesIn(user.path()))
            QFile::remove(user.filePath(name));
        {
            QFile f(list);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        const ChildResult r = runKilledAtCall(
            [&] {
                CWriteNote note(szWriteNotePath());
                return iWriteTextLines(list, {QStringLiteral("the new list")}, note.steps()) ? 0 : 1;
            },
            call);
        ASSERT_TRUE(r.finished);
        const QByteArray left = readBytes(list);
        EXPECT_TRUE(left == old || left == "the new list\r\n") << left.toStdString();
        if (r.exited) {
            ASSERT_EQ(r.exitCode, 0);
            EXPECT_EQ(entriesIn(user.path()), QStringList{QStringLiteral("lista.txt")});
            EXPECT_EQ(entriesIn(program.path()), QStringList());
            break;
        }
        leftBehind += entriesIn(user.path()).size() > 1 ? 1 : 0;
        vRemoveWriteLeftovers();
        EXPECT_EQ(entriesIn(user.path()), QStringList{QStringLiteral("lista.txt")});
        EXPECT_EQ(entriesIn(program.path()), QStringList());
    }
    EXPECT_GE(leftBehind, 2);
}
