// What an export that a kill cut short leaves beside the library, and the
// next export's clean-up of it: it removes a dead writer's temporary file
// and note, never those of an export another process has under way, nor a
// file of the same form that no export made.
#include "RatedCoilFixture.h"

#include "coillib/output/ExportFile.h"
#include "platform/files/WholeFile.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <unistd.h>

using namespace brumo;

namespace {

// The names of an export's temporary files and notes: the export's name, a
// dot and six letters, with ".SAV" for a note.
QStringList exportWritesIn(const QString &folder)
{
    static const QRegularExpression form(QStringLiteral("^VEKexp\\.txt\\.[A-Za-z]{6}(\\.SAV)?$"));
    return entriesIn(folder).filter(form);
}

class ExportLeftovers : public RatedCoilFixture
{
protected:
    void SetUp() override
    {
        RatedCoilFixture::SetUp();
        exportFile = QString::fromStdString(output::exportFilePath());
        // Files of the forms the export's own take, which no export made.
        ASSERT_TRUE(bWriteBytes(folder.file(QStringLiteral("VEKexp.txt.qWeRtY")), "the user's file"));
        ASSERT_TRUE(bWriteBytes(folder.file(QStringLiteral("VEKexp.txt.qWeRtY.SAV")), "the user's notes\nVEKexp.txt.qWeRtY\n"));
    }
    void TearDown() override
    {
        vSetWholeFileTestHook({});
        RatedCoilFixture::TearDown();
    }

    // Exports the rating as it stands; 1 when the export raised.
    int iExport()
    {
        try {
            output::OutputFile(*calc);
            return 0;
        } catch (const CalcError &) {
            return 1;
        }
    }

    // The export of a rating whose capacity is `resa`, as the file holds it.
    QByteArray exportOf(float resa)
    {
        calc->set_resa(resa);
        EXPECT_EQ(iExport(), 0);
        return readBytes(exportFile);
    }

    void vKilledAtEachCallLeavesNothing(std::optional<uid_t> owner = std::nullopt);

    QString exportFile;
};

} // namespace

// An export replacing the last one, killed at each of its system calls in
// turn, the rename of its temporary file over the export among them: the
// export holds the old rating or the new one, and the next export leaves
// the folder as it was, with the new rating. `owner`, where given, owns the
// export replaced, and so the temporary file that takes its place: the
// next export removes it all the same.
void ExportLeftovers::vKilledAtEachCallLeavesNothing(std::optional<uid_t> owner)
{
    const QByteArray fresh = exportOf(31.5f);
    const QByteArray old = exportOf(28.4f);
    ASSERT_NE(old, fresh);
    const QStringList before = entriesIn(folder.path());
    calc->set_resa(31.5f);
    int leftBehind = 0;
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 2000) << "the export never ends";
        SCOPED_TRACE("killed at its system call " + std::to_string(call));
        ASSERT_TRUE(bWriteBytes(exportFile, old));
        if (owner) {
            ASSERT_EQ(::chown(QFile::encodeName(exportFile).constData(), *owner, *owner), 0);
        }
        const ChildResult r = runKilledAtCall([&] { return iExport(); }, call);
        ASSERT_TRUE(r.finished);
        const QByteArray left = readBytes(exportFile);
        EXPECT_TRUE(left == old || left == fresh) << left.toStdString();
        if (r.exited) {
            // The export ended before this call: the walk is over (2: the
            // system refuses to watch the calls).
            ASSERT_EQ(r.exitCode, 0);
            EXPECT_EQ(left, fresh);
            EXPECT_EQ(entriesIn(folder.path()), before);
            break;
        }
        ASSERT_EQ(r.signal, SIGKILL);
        leftBehind += entriesIn(folder.path()) != before ? 1 : 0;
        ASSERT_EQ(iExport(), 0);
        EXPECT_EQ(entriesIn(folder.path()), before);
        EXPECT_EQ(readBytes(exportFile), fresh);
        if (owner) {
            EXPECT_EQ(fileEntryAt(exportFile).owner, *owner);
        }
    }
    // The walk met the moments when the export's temporary file stood.
    EXPECT_GE(leftBehind, 1);
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("VEKexp.txt.qWeRtY"))), "the user's file");
}

TEST_F(ExportLeftovers, AKilledExportLeavesNothingTheNextExportDoesNotRemove)
{
    vKilledAtEachCallLeavesNothing();
}

// The same where the export replaced is another user's (nobody's).
TEST_F(ExportLeftovers, AKilledExportOverAnotherUsersExportLeavesNothingTheNextExportDoesNotRemove)
{
    ASSERT_TRUE(bWriteBytes(exportFile, {}));
    if (::chown(QFile::encodeName(exportFile).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give a file to nobody here: " << std::strerror(errno);
    vKilledAtEachCallLeavesNothing(65534);
}

// Two processes export at once. The second stops just before its rename
// (the writer's own moment for tests); meanwhile a third export is killed
// at that same moment, then the first exports whole. The first's clean-up
// removes the killed export's temporary file and note and keeps the
// second's, whose export then takes the name.
TEST_F(ExportLeftovers, AnExportUnderWayKeepsItsFileThroughAnotherExportsCleanUp)
{
    const QByteArray first = exportOf(22.5f);
    const QByteArray second = exportOf(33.5f);
    ASSERT_NE(first, second);
    const QStringList before = entriesIn(folder.path());
    const QStringList users = exportWritesIn(folder.path());

    enum class Role { Second, Killed, First };
    Role role = Role::Second;
    int report = -1;
    const auto line = [&](const QString &what, const QStringList &names) {
        vWriteAll(report, (what + u':' + names.join(u' ') + u'\n').toUtf8());
    };
    vSetWholeFileTestHook([&](WholeFileMoment moment) {
        if (moment != WholeFileMoment::Replacing || role == Role::First)
            return;
        if (role == Role::Killed)
            ::kill(::getpid(), SIGKILL);
        // The second export, its temporary file named and noted.
        line(QStringLiteral("second"), exportWritesIn(folder.path()));
        const ChildResult killed = runInChild([&](int) {
            role = Role::Killed;
            calc->set_resa(11.5f);
            return iExport();
        });
        line(QStringLiteral("killed ") + QString::number(killed.signal), exportWritesIn(folder.path()));
        const ChildResult done = runInChild([&](int) {
            role = Role::First;
            calc->set_resa(22.5f);
            return iExport();
        });
        line(QStringLiteral("first ") + QString::number(done.exitCode), exportWritesIn(folder.path()));
        line(QStringLiteral("export"), {QString::fromUtf8(readBytes(exportFile) == first ? "first" : "other")});
    });
    const ChildResult r = runInChild([&](int out) {
        report = out;
        calc->set_resa(33.5f);
        return iExport();
    });
    vSetWholeFileTestHook({});
    ASSERT_TRUE(r.finished);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.exitCode, 0) << "the second export failed";

    QMap<QString, QStringList> seen;
    for (const QString &l : QString::fromUtf8(r.output).split(u'\n', Qt::SkipEmptyParts))
        seen.insert(l.section(u':', 0, 0), l.section(u':', 1).split(u' ', Qt::SkipEmptyParts));
    ASSERT_EQ(seen.size(), 4) << r.output.constData();
    QStringList own = seen.value(QStringLiteral("second"));
    for (const QString &name : users)
        own.removeAll(name);
    ASSERT_EQ(own.size(), 2) << "the second's temporary file and note";
    const QStringList withKilled = seen.value(QStringLiteral("killed ") + QString::number(SIGKILL));
    EXPECT_EQ(withKilled.size(), users.size() + 4) << "the killed export's temporary file and note stand too";
    EXPECT_EQ(seen.value(QStringLiteral("first 0")), seen.value(QStringLiteral("second")))
        << "the first export's clean-up removed the killed one's and kept the second's";
    EXPECT_EQ(seen.value(QStringLiteral("export")), QStringList{QStringLiteral("first")});

    EXPECT_EQ(readBytes(exportFile), second);
    EXPECT_EQ(entriesIn(folder.path()), before);
}
