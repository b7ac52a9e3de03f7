// The library's output after real ratings of catalogue coils: Calcolo with
// typeoutput 2 writes the export beside the library, with typeoutput 1 it
// shows the filled result sheet and returns once it is closed.
#include "SheetFixture.h"

#include "coillib/ReferenceCoils.h"
#include "coillib/output/DisplayText.h"
#include "coillib/output/ExportFile.h"
#include "platform/print/RecordingSurface.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

using namespace brumo;
using namespace brumo::output;

namespace {

// The export's lines without their CRLF ends; empty when there is no file.
QStringList exportLines()
{
    QFile f(QString::fromStdString(exportFilePath()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray exportBytes()
{
    QFile f(QString::fromStdString(exportFilePath()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The label of an export line: everything up to its first "= ".
QString labelOf(const QString &line) { return line.left(line.indexOf(QStringLiteral("= ")) + 2); }

// The number a value text holds, read with the separator it was written with.
double valueOf(const QString &line, const char *separator)
{
    QString v = line.mid(labelOf(line).size()).trimmed();
    v.replace(QLatin1String(separator), QStringLiteral("."));
    bool ok = false;
    const double d = v.toDouble(&ok);
    EXPECT_TRUE(ok) << line.toStdString();
    return d;
}

class RatedOutput : public SheetFixture
{
protected:
    // A fresh calculation set up as the selection windows set up a
    // candidate, with the output the test asks for.
    RefPtr<Calcoli> &prepare(const reference::Coil &coil, uint8_t typeoutput)
    {
        calc = Calcoli::create();
        reference::setUp(*calc, coil);
        // The header's outer size, for the sheet: copper 35 x 1.2 mm around
        // a 32.6 mm bore, 28 x 1 mm around 26 mm. The wall is left 0, so the
        // bore the rating uses stays the one set.
        calc->Coll()->set_DcollExt(coil.Dcoll > 0.03f ? 35 : 28);
        calc->set_typeoutput(typeoutput);
        return calc;
    }
    void rate(const reference::Coil &coil, uint8_t typeoutput)
    {
        prepare(coil, typeoutput);
        ASSERT_EQ(calc->Calcolo(), 0) << coil.name << (messages.empty() ? "" : ": " + messages.back().text);
    }
};

} // namespace

TEST_F(RatedOutput, TheExportHoldsTheRatingInFortyTwoCrlfLines)
{
    rate(reference::chilledWaterCoil(), 2);
    const QByteArray raw = exportBytes();
    EXPECT_EQ(raw.count("\r\n"), 42);
    EXPECT_EQ(raw.count('\n'), 42);
    const QStringList lines = exportLines();
    ASSERT_EQ(lines.size(), 42);

    EXPECT_EQ(lines[0], QStringLiteral("siglaal()= ") + QString::fromStdString(calc->siglaal()));
    EXPECT_EQ(lines[3], QStringLiteral("Refrig.Nome= ") + QString::fromStdString(calc->Refrig()->Nome()));
    EXPECT_EQ(lines[5], QStringLiteral("Batt.ntsalt=  0 ")) << "zero: a blank, 0 and a blank";
    EXPECT_EQ(lines[11], QStringLiteral("Batt.Tariaingr=  27 "));
    EXPECT_EQ(lines[22], QStringLiteral("Refrig.tingrfl=  7 "));
    EXPECT_EQ(lines[23], QStringLiteral("Refrig.tuscfl=  12 "));
    EXPECT_EQ(lines[29], QStringLiteral("media= ") + QString::fromStdString(calc->Media()));
    // The computed values are the rating's, to the Single's seven digits.
    const struct
    {
        int line;
        const char *label;
        double value;
    } numbers[] = {
        {13, "tariausc= ", calc->tariausc()},
        {27, "ul= ", calc->Ul()},
        {28, "dpr= ", calc->dpr()},
        {30, "resa= ", calc->resa()},
        {31, "qqsens= ", calc->qqsens()},
        {24, "Refrig.Portglo * 3600= ", calc->Refrig()->Portglo() * 3600.0},
        {38, "denl= ", calc->Denl()},
    };
    for (const auto &n : numbers) {
        EXPECT_EQ(labelOf(lines[n.line]), QLatin1String(n.label));
        EXPECT_TRUE(lines[n.line].endsWith(QLatin1Char(' '))) << n.label;
        EXPECT_NEAR(valueOf(lines[n.line], "."), n.value, std::fabs(n.value) * 1e-6) << n.label;
    }
    // A cooling coil: the air leaves colder than it came, the capacity is positive.
    EXPECT_GT(valueOf(lines[30], "."), 0.0);
    EXPECT_LT(valueOf(lines[13], "."), 27.0);
}

TEST_F(RatedOutput, ACommaLocaleChangesTheValuesNotTheLabels)
{
    rate(reference::chilledWaterCoil(), 2);
    const QStringList dots = exportLines();
    text::setDecimalSeparator(",");
    rate(reference::chilledWaterCoil(), 2);
    const QStringList commas = exportLines();
    ASSERT_EQ(dots.size(), 42);
    ASSERT_EQ(commas.size(), 42);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(labelOf(commas[i]), labelOf(dots[i])) << i;
    const QRegularExpression commaNumber(QStringLiteral("^ -?\\d+,\\d+ $"));
    for (int i : {13, 27, 30, 38}) {
        EXPECT_TRUE(commaNumber.match(commas[i].mid(labelOf(commas[i]).size())).hasMatch()) << commas[i].toStdString();
        EXPECT_DOUBLE_EQ(valueOf(commas[i], ","), valueOf(dots[i], ".")) << i;
    }
    // The tube size inside line 3 and the dimensions of line 8 carry the comma too.
    EXPECT_TRUE(commas[2].mid(labelOf(commas[2]).size()).contains(QLatin1Char(','))) << commas[2].toStdString();
    EXPECT_FALSE(commas[7].mid(labelOf(commas[7]).size()).contains(QLatin1Char('.'))) << commas[7].toStdString();
}

TEST_F(RatedOutput, ASecondRatingReplacesTheExport)
{
    rate(reference::dryCooler(), 2);
    ASSERT_EQ(exportLines().size(), 42);
    EXPECT_EQ(exportLines()[11], QStringLiteral("Batt.Tariaingr=  25 "));
    EXPECT_EQ(exportLines()[12], QStringLiteral("Batt.Urariaingr=  0 "));

    rate(reference::chilledWaterCoil(), 2);
    const QStringList lines = exportLines();
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[11], QStringLiteral("Batt.Tariaingr=  27 "));
    EXPECT_EQ(lines[12], QStringLiteral("Batt.Urariaingr=  60 "));
}

TEST_F(RatedOutput, AnExportThatFailsEndsTheRatingAndTheNextOneWrites)
{
    rate(reference::dryCooler(), 2);
    const QString path = QString::fromStdString(exportFilePath());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));   // a folder where the file should be

    prepare(reference::dryCooler(), 2);
    EXPECT_EQ(calc->Calcolo(), 1024);
    ASSERT_TRUE(QDir(path).removeRecursively());

    rate(reference::dryCooler(), 2);
    EXPECT_EQ(exportLines().size(), 42) << "nothing of the failed export holds the file";
}

TEST_F(RatedOutput, NoOutputAskedWritesNoFileAndShowsNoWindow)
{
    rate(reference::dryCooler(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(exportFilePath())));
    EXPECT_EQ(loadedMyForm(), nullptr);
}

TEST_F(RatedOutput, TheSheetShowsTheRatingAndCalcoloWaitsForItToClose)
{
    prepare(reference::chilledWaterCoil(), 1);
    int16_t code = -1;
    showSheet(
        [&](MyForm &f) {
            // Shown while Calcolo has not returned yet.
            EXPECT_EQ(code, -1);
            EXPECT_EQ(f.lblOutPutB(3).text(), QString::fromStdString(calc->siglaal()));
            EXPECT_EQ(f.lblOutPutB(34).text(), QString::fromStdString(av(calc->resa())));
            EXPECT_EQ(f.lblOutPutB(35).text(), QString::fromStdString(av(calc->qqsens())));
            EXPECT_EQ(f.lblOutPutB(16).text(), QString::fromStdString(av(calc->tariausc())));
            EXPECT_EQ(f.lblOutPutB(21).text(), QString::fromStdString(av(calc->dpv())));
            EXPECT_EQ(f.lblOutPutB(4).text().endsWith(QStringLiteral("  Staggered"))
                          || f.lblOutPutB(4).text().endsWith(QStringLiteral("  On line")),
                      true)
                << f.lblOutPutB(4).text().toStdString();
            EXPECT_EQ(f.lblOutput(59).text(),
                      QString::fromStdString(calc->Refrig()->Nome()).trimmed() + QStringLiteral(" SIDE"));
            // The water column, the headers cell, the condensed water of a wet coil.
            EXPECT_EQ(f.lblOutput(25).text(), QStringLiteral("Entering temp.[°C]"));
            EXPECT_EQ(f.lblOutPutB(25).text(), QStringLiteral("7"));
            EXPECT_EQ(f.lblOutPutB(26).text(), QStringLiteral("12"));
            EXPECT_TRUE(f.lblOutPutB(33).isHidden());
            EXPECT_FALSE(f.lblOutPutB(48).isHidden());
            EXPECT_EQ(f.lblOutPutB(48).text(), QStringLiteral("2 x 35 mm"));
            EXPECT_FALSE(f.lblOutPutB(64).isHidden());
            EXPECT_GT(calc->AcquaCond(), 0.0f) << "air at 27 °C 60 % on 7 °C water condenses";
            EXPECT_EQ(f.lblOutPutB(64).text(), QString::fromStdString(av(calc->AcquaCond())));
            EXPECT_EQ(f.lblOutPutB(52).text(), QStringLiteral("Counter Flow"));
            EXPECT_EQ(f.label(QStringLiteral("lblGhiaccio")).text(), QString()) << "surface above 0 °C";
            EXPECT_EQ(f.label(QStringLiteral("lblApplicazione")).text(), QStringLiteral("(Generic)"));
            // A catalogue fluid, no fan, no customer: only the main block.
            EXPECT_TRUE(f.frame(QStringLiteral("fraPippo"))->isHidden());
            EXPECT_TRUE(f.frame(QStringLiteral("fraVentil"))->isHidden());
            EXPECT_TRUE(f.frame(QStringLiteral("fraUltDati"))->isHidden());
            EXPECT_EQ(f.geometryTw(f.frame(QStringLiteral("fraBase"))).top(), 1320);
        },
        [&] { code = calc->Calcolo(); });
    EXPECT_EQ(code, 0);
}

TEST_F(RatedOutput, ABrineCoolerBelowFreezingWarnsOfIce)
{
    prepare(reference::brineCooler(), 1);
    showSheet(
        [&](MyForm &f) {
            EXPECT_LT(calc->tmediasup(), 0.0f);
            EXPECT_LT(calc->qqsens(), calc->resa());
            EXPECT_EQ(f.label(QStringLiteral("lblGhiaccio")).text(), QStringLiteral("Probable ice growth on fins"));
            EXPECT_EQ(f.lblOutPutB(25).text(), QStringLiteral("-8"));
        },
        [&] { EXPECT_EQ(calc->Calcolo(), 0); });
}

TEST_F(RatedOutput, PrintingTheSheetOfARating)
{
    ScopedPrintRecorder recorder;
    prepare(reference::chilledWaterCoil(), 1);
    showSheet([&](MyForm &f) { f.Command1(0)->click(); }, [&] { EXPECT_EQ(calc->Calcolo(), 0); });
    ASSERT_EQ(recorder.count(), 1);
    const RecordedDocument &doc = recorder.last();
    EXPECT_TRUE(doc.ended);
    // The designation and the total capacity at their places in the main
    // block (its frame at 0, 1320), centred on A4 as the window's width.
    const int offset = (kA4WidthTw - 10830) / 2;
    const PrintOp *designation = doc.text(QString::fromStdString(calc->siglaal()));
    ASSERT_NE(designation, nullptr);
    EXPECT_EQ(designation->box.topLeft(), QPoint(offset + 1740, 1320 + 120));
    const PrintOp *capacity = doc.text(QString::fromStdString(av(calc->resa())));
    ASSERT_NE(capacity, nullptr);
    EXPECT_TRUE(capacity->font.bold);
    EXPECT_EQ(doc.all(PrintOp::Line).size(), 6u) << "the main block's lines; the other frames are hidden";
    EXPECT_EQ(doc.all(PrintOp::Picture).size(), 1u);
}

TEST_F(RatedOutput, PicturesOfRatedSheets)
{
    const struct
    {
        const char *language, *separator;
    } regions[] = {{"it", ","}, {"en", "."}};
    const struct
    {
        const char *name;
        reference::Coil coil;
    } coils[] = {{"chilled_water", reference::chilledWaterCoil()}, {"brine_cooler", reference::brineCooler()}};
    for (const auto &region : regions) {
        text::setDecimalSeparator(region.separator);
        for (const auto &k : coils) {
            prepare(k.coil, 1);
            showSheet(
                [&](MyForm &f) {
                    for (int value : {1650, 7000}) {
                        f.VScroll1()->setValue(value);
                        const QString shot = szShotFile(QStringLiteral("coillib"), QStringLiteral("rated_%1_%2_%3.png")
                                                                                       .arg(QLatin1String(k.name))
                                                                                       .arg(QLatin1String(region.language))
                                                                                       .arg(value));
                        ASSERT_TRUE(f.grab().save(shot));
                        EXPECT_FALSE(QImage(shot).isNull());
                    }
                },
                [&] { EXPECT_EQ(calc->Calcolo(), 0); });
        }
    }
}
