// The one way recordings are kept (support/Recordings.h): a mismatch fails
// and shows its first differing lines, kept and made; a re-record writes the
// file and fails, naming it; a tolerance record is judged by its own rule
// and re-recorded only when asked for by name.
#include "support/Recordings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Recordings : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("TOVIRA_RERECORD"); }

    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }

    void keep(const char *name, const char *text) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
};

// A tolerance rule for these tests: the record holds when both it and what
// was made read "ok".
QStringList onlyOk(const QString &kept, const QString &made)
{
    return kept == made && kept == QStringLiteral("ok\n") ? QStringList() : QStringList{QStringLiteral("not ok")};
}

TEST_F(Recordings, TheSameTextAgreesAndADifferentOneShowsWhereKeptAndMade)
{
    keep("a.txt", "one\ntwo\nthree\n");
    EXPECT_EQ(szCompareRecording(QStringLiteral("one\ntwo\nthree\n"), file("a.txt")), QString());
    const QString diff = szCompareRecording(QStringLiteral("one\nTWO\nthree\nfour\n"), file("a.txt"));
    EXPECT_TRUE(diff.startsWith(file("a.txt") + QStringLiteral(": 3 lines differ"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("  2 kept: two\n  2 made: TWO\n"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("  5 kept: (end of the recording)\n  5 made: "))) << diff.toStdString();
    EXPECT_FALSE(diff.contains(QStringLiteral("three"))) << "a line that agrees is not shown";
    EXPECT_TRUE(szCompareRecording(QStringLiteral("one\ntwo\n"), file("a.txt")).contains(QStringLiteral("made: (end of what was made)")));
    EXPECT_EQ(szReadRecording(file("a.txt")), QStringLiteral("one\ntwo\nthree\n")) << "comparing writes nothing";
}

TEST_F(Recordings, AMismatchShowsItsFirstTenLinesAndCountsTheRest)
{
    keep("many.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n");
    const QString diff = szCompareRecording(QStringLiteral("x\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\nx\n"), file("many.txt"));
    EXPECT_TRUE(diff.contains(QStringLiteral(": 12 lines differ"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("  10 kept: 10\n"))) << diff.toStdString();
    EXPECT_FALSE(diff.contains(QStringLiteral("11 kept"))) << diff.toStdString();
}

TEST_F(Recordings, ALineRuleDecidesWhichLinesAgree)
{
    keep("rows.txt", "Alpha|1\n");
    const SameLine sameIgnoringCase = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    EXPECT_EQ(szCompareRecording(QStringLiteral("ALPHA|1\n"), file("rows.txt"), sameIgnoringCase), QString());
    EXPECT_NE(szCompareRecording(QStringLiteral("ALPHA|1\n"), file("rows.txt")), QString());
    EXPECT_NE(szCompareRecording(QStringLiteral("ALPHA|2\n"), file("rows.txt"), sameIgnoringCase), QString());
}

TEST_F(Recordings, AMissingRecordingFailsAndSaysHowToWriteIt)
{
    EXPECT_EQ(szCompareRecording(QStringLiteral("x\n"), file("none.txt")),
              QStringLiteral("no recording %1 (TOVIRA_RERECORD=1 writes it)").arg(file("none.txt")));
    EXPECT_EQ(szCompareToleranceRecord(QStringLiteral("x\n"), file("none.txt"), onlyOk),
              QStringLiteral("no tolerance record %1 (TOVIRA_RERECORD=tolerances writes it)").arg(file("none.txt")));
    EXPECT_EQ(szReadRecording(file("none.txt")), QString());
}

// Asked for, a re-record writes the file (its folder too), and the test
// fails, naming it; run again without the request, the test compares.
TEST_F(Recordings, ReRecordingWritesTheFileAndSaysSo)
{
    keep("a.txt", "old\n");
    qputenv("TOVIRA_RERECORD", "1");
    const QString said = szCompareRecording(QStringLiteral("new\n"), file("a.txt"));
    EXPECT_TRUE(said.startsWith(QStringLiteral("re-recorded %1 (TOVIRA_RERECORD=1)").arg(file("a.txt")))) << said.toStdString();
    EXPECT_EQ(szReadRecording(file("a.txt")), QStringLiteral("new\n"));
    EXPECT_NE(szCompareRecording(QStringLiteral("first\n"), file("folder/b.txt")), QString());
    EXPECT_EQ(szReadRecording(file("folder/b.txt")), QStringLiteral("first\n"));
    qunsetenv("TOVIRA_RERECORD");
    EXPECT_EQ(szCompareRecording(QStringLiteral("new\n"), file("a.txt")), QString());
    EXPECT_EQ(szCompareRecording(QStringLiteral("first\n"), file("folder/b.txt")), QString());
}

// A tolerance record is judged by its rule, never rewritten by the exact
// recordings' re-record; and TOVIRA_RERECORD=tolerances leaves the exact
// recordings alone.
TEST_F(Recordings, ToleranceRecordsAreReRecordedOnlyWhenAskedForByName)
{
    keep("t.quantities.txt", "ok\n");
    keep("t.txt", "exact\n");
    EXPECT_EQ(szCompareToleranceRecord(QStringLiteral("ok\n"), file("t.quantities.txt"), onlyOk), QString());
    EXPECT_EQ(szCompareToleranceRecord(QStringLiteral("far\n"), file("t.quantities.txt"), onlyOk),
              file("t.quantities.txt") + QStringLiteral(": outside the tolerance: not ok"));

    qputenv("TOVIRA_RERECORD", "1");
    EXPECT_NE(szCompareToleranceRecord(QStringLiteral("far\n"), file("t.quantities.txt"), onlyOk), QString());
    EXPECT_EQ(szReadRecording(file("t.quantities.txt")), QStringLiteral("ok\n"));

    qputenv("TOVIRA_RERECORD", "tolerances");
    EXPECT_NE(szCompareRecording(QStringLiteral("changed\n"), file("t.txt")), QString());
    EXPECT_EQ(szReadRecording(file("t.txt")), QStringLiteral("exact\n"));
    EXPECT_TRUE(szCompareToleranceRecord(QStringLiteral("far\n"), file("t.quantities.txt"), onlyOk)
                    .startsWith(QStringLiteral("re-recorded")));
    EXPECT_EQ(szReadRecording(file("t.quantities.txt")), QStringLiteral("far\n"));
}

} // namespace
