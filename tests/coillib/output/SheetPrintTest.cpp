// "Print Form" on the recording backend: texts at their container's place
// plus their own, lines, the logo, the sheet unscrolled first; and pictures
// of filled sheets for a person to look at.
#include "SheetFixture.h"

#include "platform/files/HeldFolder.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingSurface.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <csignal>
#include <sys/resource.h>

using namespace brumo;
using namespace brumo::output;

namespace {

// The window's width centred on A4: the offset of every recorded position.
constexpr int kOffset = (kA4WidthTw - 10830) / 2;

QPoint at(int x, int y) { return QPoint(x + kOffset, y); }

} // namespace

using SheetPrint = SheetFixture;

TEST_F(SheetPrint, TextsLinesAndLogoWhereTheSheetPlacesThem)
{
    ScopedPrintRecorder recorder;
    calc->CalcComuni()->set_PrtName("No such printer");
    calc->set_Customer("Frigo Nord");
    showSheet([&](MyForm &f) {
        f.VScroll1()->setValue(5000);
        f.Command1(0)->click();
        EXPECT_EQ(f.VScroll1()->value(), 0) << "printing unscrolls the sheet";
        EXPECT_EQ(f.geometryTw(f.frame("fraStampa")).top(), 360);
    });
    ASSERT_EQ(recorder.count(), 1);
    const RecordedDocument &doc = recorder.last();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.target.printerName, QString()) << "an unknown name goes to the current printer";
    EXPECT_EQ(QFileInfo(szPathNow(doc.target.pdfFolder)).absoluteFilePath(), QFileInfo(folder.path()).absoluteFilePath());

    // A header text: fraStampa's place (60, 360) plus its own.
    const PrintOp *customer = doc.text(QStringLiteral("Customer"));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->box.topLeft(), at(60 + 180, 360 + 180));
    const PrintOp *box = doc.text(QStringLiteral("Frigo Nord"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->box.topLeft(), at(60 + 1140, 360 + 180));
    // A text of the main block: the frame's place only (0, 1320), not the sheet's.
    const PrintOp *designation = doc.text(QStringLiteral("1022A2404120025WXX16"));
    ASSERT_NE(designation, nullptr);
    EXPECT_EQ(designation->box.topLeft(), at(1740, 1320 + 120));
    EXPECT_TRUE(designation->font.bold);
    EXPECT_FALSE(designation->font.italic);
    EXPECT_EQ(designation->align, PrintAlign::Left);
    // A hidden label of a visible frame prints; the labels of hidden frames do not.
    const PrintOp *dcoll = doc.text(QStringLiteral("Dcoll"));
    ASSERT_NE(dcoll, nullptr);
    EXPECT_EQ(dcoll->box.topLeft(), at(8820, 1320 + 2760));
    EXPECT_EQ(doc.text(QStringLiteral("Fan type")), nullptr);
    EXPECT_EQ(doc.text(QStringLiteral("FIN")), nullptr);
    EXPECT_EQ(doc.text(QStringLiteral("Model")), nullptr);

    // The six lines of the main block, across it at the frame's place.
    const std::vector<PrintOp> lines = doc.all(PrintOp::Line);
    ASSERT_EQ(lines.size(), 6u);
    const int ys[] = {15, 1380, 3060, 6780, 7920, 8400};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].from, at(0, 1320 + ys[i]));
        EXPECT_EQ(lines[i].to, at(10455, 1320 + ys[i]));
    }
    const std::vector<PrintOp> pictures = doc.all(PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].box, QRect(at(8618, 510), QSize(1701, 851)));
    EXPECT_FALSE(pictures[0].pictureSize.isEmpty());
}

TEST_F(SheetPrint, TheFanAndMaterialBlocksPrintWhenShown)
{
    ScopedPrintRecorder recorder;
    calc->Batt()->set_Mass(3);
    calc->Batt()->set_CodiceCliente("BC-250/4");
    calc->set_vf1(true);
    calc->Batt()->set_spalSTD("0.15");
    showSheet([&](MyForm &f) { f.Command1(0)->click(); });
    const RecordedDocument &doc = recorder.last();
    const int block = 735;   // the customer block without filled cells
    const PrintOp *fanType = doc.text(QStringLiteral("Fan type"));
    ASSERT_NE(fanType, nullptr);
    EXPECT_EQ(fanType->box.topLeft(), at(60 + 120, 9840 + block + 120));
    const PrintOp *fin = doc.text(QStringLiteral("FIN"));
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(fin->box.topLeft(), at(0 + 120, 9840 + block + 1995 + 1755 + 60));
    const PrintOp *model = doc.text(QStringLiteral("BC-250/4"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->box.topLeft(), at(2160, 1320 + 120));
    EXPECT_EQ(doc.all(PrintOp::Line).size(), 8u);   // main block 6, fan block 1, customer block 1
}

TEST_F(SheetPrint, WithoutAPrinterTheSheetBecomesAPdfBesideTheLibrary)
{
    ScopedInstalledPrinters none{{}};
    std::vector<ShownMessage> before = messages;
    showSheet([&](MyForm &f) { f.Command1(0)->click(); });
    const QStringList pdfs = QDir(folder.path()).entryList({QStringLiteral("VEK result sheet*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_GT(QFileInfo(QDir(folder.path()).filePath(pdfs[0])).size(), 1000);
    ASSERT_EQ(messages.size(), before.size() + 1);
    EXPECT_NE(messages.back().text.find(pdfs[0].toStdString()), std::string::npos) << messages.back().text;
}

// The PDF cannot be written whole (a file-size limit, as on a full disk):
// the sheet says it could not be printed, naming the file, and leaves none.
TEST_F(SheetPrint, APdfThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    ScopedInstalledPrinters none{{}};
    const size_t before = messages.size();
    const ChildResult r = runInChild([&](int fd) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{2000, 2000};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0)
            return 2;
        showSheet([&](MyForm &f) { f.Command1(0)->click(); });
        if (messages.size() != before + 1)
            return 3;
        vWriteAll(fd, QByteArray::fromStdString(messages.back().text));
        return 0;
    });
    ASSERT_TRUE(r.finished && r.exited) << "signal " << r.signal;
    ASSERT_EQ(r.exitCode, 0);
    const QString text = QString::fromUtf8(r.output);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The sheet could not be printed: cannot write ")
                                + QDir::toNativeSeparators(folder.path()) + QStringLiteral("/VEK result sheet_")))
        << text.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("VEK result sheet*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SheetPrint, PicturesOfFilledSheets)
{
    // The sheet's texts are the library's own; Italian and English regional
    // settings differ in the decimal separator of every value.
    const struct
    {
        const char *language, *separator;
    } regions[] = {{"it", ","}, {"en", "."}};
    for (const auto &region : regions) {
        text::setDecimalSeparator(region.separator);
        for (const FilledSheet &s : filledSheets()) {
            fill(s);
            showSheet([&](MyForm &f) {
                EXPECT_EQ(f.lblOutPutB(9).text(), QLatin1String("7") + QLatin1String(region.separator) + QLatin1String("9"));
                for (int value : {1650, 0, 7000}) {
                    f.VScroll1()->setValue(value);
                    const QString shot = szShotFile(QStringLiteral("coillib"), QStringLiteral("sheet_%1_%2_%3.png")
                                                                                   .arg(QString::fromLatin1(s.name))
                                                                                   .arg(QLatin1String(region.language))
                                                                                   .arg(value));
                    ASSERT_TRUE(f.grab().save(shot));
                    EXPECT_FALSE(QImage(shot).isNull());
                }
            });
        }
    }
}
