// The text export of one rating: 42 lines beside the library, CRLF, the
// labels as callers read them and the values in the regional format.
#include "RatedCoilFixture.h"

#include "coillib/ReferenceCoils.h"
#include "coillib/output/ExportFile.h"
#include "support/SmallFilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/resource.h>

#include <csignal>

using namespace brumo;

namespace {

// Returns an empty array when the file cannot be opened, so a missing export never equals an
// earlier one's bytes.
QByteArray readExport()
{
    QFile f(QString::fromStdString(output::exportFilePath()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of the export, without their CRLF ends.
QStringList exportLines()
{
    // The last CRLF leaves an empty final piece, which is dropped, so 42 lines give 42 entries. A
    // bare LF would stay inside its line.
    QStringList lines = QString::fromUtf8(readExport()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

using ExportFile = RatedCoilFixture;

TEST_F(ExportFile, FortyTwoCrlfLinesBesideTheLibrary)
{
    output::OutputFile(*calc);
    // The export must land in the library's folder, not the working directory.
    EXPECT_EQ(QFileInfo(QString::fromStdString(output::exportFilePath())).absolutePath(),
              QFileInfo(folder.path()).absoluteFilePath());
    const QByteArray raw = readExport();
    EXPECT_EQ(raw.count("\r\n"), 42);
    // Equal counts of CRLF and LF mean that every line ends in CRLF and none ends in a bare LF.
    EXPECT_EQ(raw.count('\n'), 42);
    EXPECT_TRUE(raw.endsWith("\r\n"));

    const QStringList lines = exportLines();
    ASSERT_EQ(lines.size(), 42);
    // A single value is written with a blank before it, where a sign would go, and one after it.
    // The designation, fin, tube, fluid and size lines join their parts exactly as their labels
    // spell them, and media ends in a percent sign without blanks.
    const char *expected[42] = {
        "siglaal()= 1022A2404120025WXX16",
        "(Aletta.Palt * 1000) & X & (Aletta.Ptr * 1000)= 25  X  21.65  Staggered",
        "Tubi.Dit * 1000 & Tubi.TipoTuboS & Tubi.Mattub= 9.35  Smooth  C",
        "Refrig.Nome= Water",
        "Batt.Ntubiutilizzati=  96 ",
        "Batt.ntsalt=  0 ",
        "Batt.Volint=  7.9 ",
        "(Aletta.Palt * 1000 * Batt.ntubi) &  x  & (Batt.Lpacco * 1000) &  x  & (Batt.nr * Aletta.Ptr * 1000)= "
        "600 x 1200 x 86.6",
        "A0=  51.2 ",
        "af=  0.72 ",
        "ai=  3.384 ",
        "Batt.Tariaingr=  27 ",
        "Batt.Urariaingr=  50 ",
        "tariausc=  15.8 ",
        "urariausc=  88.1 ",
        "Batt.Portaria=  6000 ",
        "Batt.Massica=  1.953 ",
        "Batt.Vf=  2.31 ",
        "dpv + ((Vent.PercCurva / 100) * Vent.PercCurva)=  62.4 ",
        "Batt.nts=  6 ",
        "Batt.Patm=  101.325 ",
        "Batt.Altitudine=  0 ",
        "Refrig.tingrfl=  7 ",
        "Refrig.tuscfl=  12 ",
        "Refrig.Portglo * 3600=  4878 ",
        "((Refrig.Portglo / denl) * 3600) * 1000=  4879.464 ",
        "(((Refrig.Portglo / denl) * 3600) / Batt.Nalim) * 1000=  304.9665 ",
        "ul=  1.23 ",
        "dpr=  21.1 ",
        "media= 0.03%",
        "resa=  28.4 ",
        "qqsens=  22.3 ",
        "denaria=  1.172 ",
        "cparia=  1017 ",
        "tr=  15.9 ",
        "xingr=  0.01114 ",
        "xusc=  0.00994 ",
        "tmediasup=  11.3 ",
        "denl=  999.7 ",
        "cpl=  4193 ",
        "viscl=  1.306E-06 ",
        "condl=  0.5846 ",
    };
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i]) << "line " << i + 1;
}

TEST_F(ExportFile, NegativeValuesCarryTheirSignAndZeroItsBlanks)
{
    calc->Batt()->set_Tariaingr(-2.5);
    calc->Refrig()->set_tingrfl(-8);
    calc->Vent()->set_PercCurva(10);   // dpv + 10 % of 10
    // The comma operator runs the export first and only then reads its lines.
    const QStringList lines = (output::OutputFile(*calc), exportLines());
    // A negative value's sign takes the leading blank that a positive or zero value leaves empty.
    EXPECT_EQ(lines[11], QStringLiteral("Batt.Tariaingr= -2.5 "));
    EXPECT_EQ(lines[22], QStringLiteral("Refrig.tingrfl= -8 "));
    // PercCurva 10 adds 10/100 × 10 = 1 to dpv, taking 62.4 to 63.4.
    EXPECT_EQ(lines[18], QStringLiteral("dpv + ((Vent.PercCurva / 100) * Vent.PercCurva)=  63.4 "));
    EXPECT_EQ(lines[5], QStringLiteral("Batt.ntsalt=  0 "));
}

TEST_F(ExportFile, ACommaLocaleChangesTheValuesNotTheLabels)
{
    text::setDecimalSeparator(",");
    output::OutputFile(*calc);
    const QStringList lines = exportLines();
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[0], QStringLiteral("siglaal()= 1022A2404120025WXX16"));   // the designation keeps "."
    // Inside the composite lines, only the numbers change (21.65 becomes 21,65), while the labels
    // keep their points and asterisks.
    EXPECT_EQ(lines[1], QStringLiteral("(Aletta.Palt * 1000) & X & (Aletta.Ptr * 1000)= 25  X  21,65  Staggered"));
    EXPECT_EQ(lines[2], QStringLiteral("Tubi.Dit * 1000 & Tubi.TipoTuboS & Tubi.Mattub= 9,35  Smooth  C"));
    EXPECT_EQ(lines[7], QStringLiteral("(Aletta.Palt * 1000 * Batt.ntubi) &  x  & (Batt.Lpacco * 1000) &  x  & "
                                       "(Batt.nr * Aletta.Ptr * 1000)= 600 x 1200 x 86,6"));
    EXPECT_EQ(lines[9], QStringLiteral("af=  0,72 "));
    EXPECT_EQ(lines[40], QStringLiteral("viscl=  1,306E-06 "));
}

TEST_F(ExportFile, ASecondExportReplacesTheFirst)
{
    output::OutputFile(*calc);
    calc->set_resa(31.5);
    calc->Refrig()->set_Nome("Ethylene glycol 30%");
    // The second export must replace the file whole: still 42 lines, with the new fluid and
    // capacity in place, and nothing appended.
    output::OutputFile(*calc);
    const QStringList lines = exportLines();
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[3], QStringLiteral("Refrig.Nome= Ethylene glycol 30%"));
    EXPECT_EQ(lines[30], QStringLiteral("resa=  31.5 "));
}

TEST_F(ExportFile, AFailureHalfWayLeavesNoFileAndTheNextExportWorks)
{
    output::OutputFile(*calc);
    ASSERT_EQ(exportLines().size(), 42);

    calc->set_Denl(0);   // the flows of lines 26 and 27 divide by it
    expectError([&] { output::OutputFile(*calc); }, errDivByZero, "zero density");
    // The export written just before is gone too. A reader finding no file cannot take an older
    // rating's figures for this one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(output::exportFilePath())))
        << "no earlier rating's export passes for this one";

    calc->set_Denl(999.7);
    // Zero circuits make the per-circuit flow line divide by zero: a second way to fail halfway
    // through.
    calc->Batt()->set_Nalim(0);
    expectError([&] { output::OutputFile(*calc); }, errDivByZero, "no circuits");

    calc->Batt()->set_Nalim(16);
    // Once the values are valid again, the next export writes all 42 lines, so a failure leaves
    // nothing that blocks it.
    output::OutputFile(*calc);
    EXPECT_EQ(exportLines().size(), 42);
}

TEST_F(ExportFile, AFolderThatCannotBeWrittenIsReported)
{
    const QString path = QString::fromStdString(output::exportFilePath());
    // A directory standing at the export's path makes the write fail. It is removed afterwards so
    // later tests can export.
    ASSERT_TRUE(QDir().mkpath(path));   // a folder where the file should be
    EXPECT_EQ(errorOf([&] { output::OutputFile(*calc); }), errPathFileAccess);
    QDir(path).removeRecursively();
}

namespace {

// Whether a file system is mounted at the folder (as the system lists its
// mounts, /proc/self/mountinfo).
bool bMountedAt(const QString &folder)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    // A mount table that cannot be read counts as nothing mounted.
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    // "36 35 98:0 /mnt1 /mnt/point rw,noatime master:1 - ext3 /dev/root rw": the fifth field.
    const QByteArray point = QFile::encodeName(QDir::cleanPath(folder));
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == point)
            return true;
    }
    return false;
}

// The previous export, the files of the folder and what a new export of a
// changed rating leaves behind.
void expectOldExportKept(const QByteArray &before, const QString &folder)
{
    EXPECT_EQ(readExport(), before) << "the previous export is whole";
    const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Exactly two files, one of them the export, show that the failed write left no temporary file
    // behind.
    EXPECT_EQ(left.size(), 2) << "no temporary file stays: " << left.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("VEKexp.txt")));
}

} // namespace

// The library's folder on a 16 KiB file system, filled up once the first
// export is written. The file system goes with the test, though the library
// holds its folder open until the test's end.
TEST_F(ExportFile, AFullDiskIsReportedAndKeepsTheOldExport)
{
    QString disk;
    {
        // The file system lives only in this block, so it is unmounted before the check after the
        // block.
        const SmallFilesystem small(16);
        if (!small.isValid())
            GTEST_SKIP() << "cannot mount a small file system here: " << small.errorText().toStdString();
        disk = small.path();
        // This sends the export onto the small disk, where it can be made to run out of space.
        setLibraryFolder(disk.toStdString());
        output::OutputFile(*calc);
        const QByteArray before = readExport();
        ASSERT_EQ(before.count("\r\n"), 42);

        // No space is left, so the next write cannot complete.
        ASSERT_TRUE(small.bFillLeaving(0));
        calc->set_resa(31.5);
        EXPECT_EQ(errorOf([&] { output::OutputFile(*calc); }), errPathFileAccess);
        expectOldExportKept(before, disk);

        // A rating that asks for the export fails with it instead of passing.
        messages.clear();
        reference::setUp(*calc, reference::chilledWaterCoil());
        calc->set_typeoutput(2);
        calc->set_TypeErrorOutput(1);
        // With these settings the rating writes the export as part of its run; the write failure
        // surfaces as code 1024 and one message naming VEKexp.txt.
        EXPECT_EQ(calc->Calcolo(), 1024);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Error Calculate");
        EXPECT_NE(messages[0].text.find("VEKexp.txt"), std::string::npos) << messages[0].text;
        expectOldExportKept(before, disk);
    }
    // The mount must be gone even though the library still holds its folder open.
    EXPECT_FALSE(bMountedAt(disk)) << "left mounted: " << disk.toStdString();
}

TEST_F(ExportFile, AWriteErrorIsReportedAndKeepsTheOldExport)
{
    output::OutputFile(*calc);
    const QByteArray before = readExport();

    // A file-size limit below the export's size: the write fails at the
    // flush, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 200;
    // 200 bytes is far below the 42-line export, so the write fails partway through.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    calc->set_resa(31.5);
    const int error = errorOf([&] { output::OutputFile(*calc); });
    // The limit and the signal are restored before any expectation runs, so a failed check cannot
    // leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(error, errPathFileAccess);
    EXPECT_EQ(readExport(), before);
    const QStringList left = QDir(folder.path()).entryList({QStringLiteral("VEKexp*")}, QDir::Files);
    // Only VEKexp.txt matches VEKexp*, so no temporary copy of the new export remains.
    EXPECT_EQ(left, QStringList({QStringLiteral("VEKexp.txt")})) << "no temporary file stays";
}
