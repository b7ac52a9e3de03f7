#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "support/ChildProcess.h"
#include "support/PdfPages.h"
#include "support/SmallFilesystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

const PrintFont kSans{QStringLiteral("MS Sans Serif"), 9.75, false, false};

// A name no installed printer has, so the document goes to a PDF file.
const QString kNoPrinter = QStringLiteral("No printer of this name \u00e8 installed");

QImage solidPicture()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    return img;
}

// A picture of noise: a page holding it makes a PDF of some hundred
// kilobytes, since noise does not compress.
QImage noisePicture()
{
    QImage img(300, 300, QImage::Format_RGB32);
    QRandomGenerator gen(7);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, gen.generate() | 0xff000000u);
    return img;
}

// Draws a page that does not fit in a few kilobytes and ends the document.
void printLargePage(PrinterSurface &s)
{
    s.drawText(QRect(1440, 1440, 6000, 400), QStringLiteral("Selezione Dry Cooler"), kSans);
    s.drawPicture(QRect(1440, 2000, 6000, 6000), noisePicture());
}

// Everything in a folder, hidden files included.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// The offset in force shifts everything drawn; the recording holds page
// coordinates, in the order of the calls, and nothing after the end.
TEST(PrintSurface, RecordingHoldsPageCoordinatesInCallOrder)
{
    RecordingSurface s(QSize(12240, 15840));
    EXPECT_EQ(s.pageSize(), QSize(12240, 15840));
    s.drawText(QRect(10, 20, 300, 255), QStringLiteral("before"), kSans);
    s.setOffset(QPoint(720, 0));
    s.drawText(QRect(60, 360, 915, 255), QStringLiteral("V3R5M1"), kSans, PrintAlign::Right, true);
    s.drawLine(QPoint(60, 1920), QPoint(10515, 1920));
    s.drawPicture(QRect(300, 350, 2250, 851), solidPicture());
    s.drawPicture(QRect(0, 0, 10, 10), QImage()); // a missing picture draws nothing
    s.newPage();
    EXPECT_TRUE(s.endDocument());
    s.drawText(QRect(0, 0, 10, 10), QStringLiteral("after"), kSans);
    EXPECT_TRUE(s.ended());

    const RecordedDocument &d = s.document();
    ASSERT_EQ(d.ops.size(), 6u);
    EXPECT_EQ(d.ops[0].box.topLeft(), QPoint(10, 20));
    EXPECT_EQ(d.ops[1].box, QRect(780, 360, 915, 255));
    EXPECT_EQ(d.ops[1].align, PrintAlign::Right);
    EXPECT_TRUE(d.ops[1].clip);
    EXPECT_EQ(d.ops[1].font, kSans);
    EXPECT_EQ(d.ops[2].kind, PrintOp::Line);
    EXPECT_EQ(d.ops[2].from, QPoint(780, 1920));
    EXPECT_EQ(d.ops[2].to, QPoint(11235, 1920));
    EXPECT_EQ(d.ops[3].kind, PrintOp::Picture);
    EXPECT_EQ(d.ops[3].box, QRect(1020, 350, 2250, 851));
    EXPECT_EQ(d.ops[3].pictureSize, QSize(40, 20));
    EXPECT_EQ(d.ops[4].kind, PrintOp::NewPage);
    EXPECT_EQ(d.ops[5].kind, PrintOp::End);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.text(QStringLiteral("after")), nullptr);
}

// A page the printer refuses leaves the document short: its end fails and
// says that the document could not be completed, and the document is never
// ended (the printer drops it), whatever is drawn after the refusal.
TEST(PrintSurface, ARefusedPageLeavesTheDocumentNotCompleted)
{
    RecordingSurface s;
    s.drawText(QRect(0, 0, 100, 100), QStringLiteral("page 1"), kSans);
    s.refuseNewPages();
    s.newPage();
    s.drawText(QRect(0, 0, 100, 100), QStringLiteral("page 2"), kSans);
    EXPECT_FALSE(s.endDocument());
    EXPECT_EQ(s.errorText(), QStringLiteral("the document could not be completed"));
    EXPECT_FALSE(s.document().ended);
    EXPECT_TRUE(s.document().all(PrintOp::NewPage).empty());
    EXPECT_TRUE(s.document().all(PrintOp::End).empty());
    EXPECT_FALSE(s.endDocument()); // asked again, the same answer
}

// While a recorder is installed every document opened is a recording one;
// afterwards documents go to printers again.
TEST(PrintSurface, RecorderCapturesEveryDocumentUntilRemoved)
{
    QTemporaryDir dir;
    {
        ScopedPrintRecorder rec(QSize(11000, 16000));
        for (const char *name : {"first", "second"}) {
            auto s = openPrintSurface({kNoPrinter, dir.path(), QString::fromLatin1(name)});
            EXPECT_EQ(s->pageSize(), QSize(11000, 16000));
            s->drawText(QRect(0, 0, 100, 100), QString::fromLatin1(name), kSans);
            EXPECT_TRUE(s->endDocument());
            EXPECT_TRUE(s->outputFile().isEmpty());
        }
        ASSERT_EQ(rec.count(), 2);
        EXPECT_EQ(rec.documents()[0]->target.documentName, QStringLiteral("first"));
        EXPECT_NE(rec.last().text(QStringLiteral("second")), nullptr);
        EXPECT_TRUE(rec.last().ended);
    }
    auto real = openPrintSurface({kNoPrinter, dir.path(), QStringLiteral("third")});
    EXPECT_NE(dynamic_cast<PrinterSurface *>(real.get()), nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()); // nothing drawn yet, nothing written
}

// No installed printer of that exact name: the document becomes a PDF file
// in the folder, named after the document; the page shows what was drawn.
TEST(PrintSurface, UnknownPrinterWritesAPdfThatShowsTheDrawing)
{
    QTemporaryDir dir;
    PrinterSurface s({kNoPrinter, dir.path(), QStringLiteral("PrtAeroE")});
    ASSERT_TRUE(s.isPdf());
    EXPECT_TRUE(s.outputFile().isEmpty()); // not written yet
    const QSize page = s.pageSize();
    EXPECT_NEAR(page.width(), kA4WidthTw, 2);
    EXPECT_NEAR(page.height(), kA4HeightTw, 2);

    // A black band across the top half of the page and a text in the middle.
    for (int y = 1440; y < 1440 + 720; y += 15)
        s.drawLine(QPoint(1440, y), QPoint(page.width() - 1440, y));
    s.drawText(QRect(1440, 8000, 6000, 400), QStringLiteral("Selezione Aeroevaporatore"),
               PrintFont{QStringLiteral("Arial"), 24, true, false});
    ASSERT_TRUE(s.endDocument()) << s.errorText().toStdString();

    const QString pdf = s.outputFile();
    EXPECT_EQ(pdf, s.pdfPath());
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("PrtAeroE_"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(pdf).fileName()}); // no .part left

    QString error;
    const QImage png = pdfFirstPage(pdf, 36, &error);
    ASSERT_FALSE(png.isNull()) << error.toStdString();
    // 36 dpi: 1440 twips are 36 pixels.
    EXPECT_NEAR(png.width(), 298, 2);
    EXPECT_LT(qGray(png.pixel(png.width() / 2, 36 + 9)), 80);   // inside the band
    EXPECT_GT(qGray(png.pixel(png.width() / 2, 36 + 30)), 200); // below it
    EXPECT_GT(inkShare(png.copy(36, 200, 150, 12)), 0.02);       // the text
}

// A second document of the same name never replaces the first, also when
// both were open at once.
TEST(PrintSurface, PdfFilesOfOneDocumentNameDoNotReplaceEachOther)
{
    {
        QTemporaryDir both;
        PrinterSurface first({kNoPrinter, both.path(), QStringLiteral("PrtCart")});
        PrinterSurface second({kNoPrinter, both.path(), QStringLiteral("PrtCart")});
        first.drawText(QRect(0, 0, 1000, 300), QStringLiteral("1"), kSans);
        second.drawText(QRect(0, 0, 1000, 300), QStringLiteral("2"), kSans);
        ASSERT_TRUE(first.endDocument());
        ASSERT_TRUE(second.endDocument());
        EXPECT_NE(first.outputFile(), second.outputFile());
        EXPECT_EQ(QDir(both.path()).entryList(QDir::Files).size(), 2);
    }
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        PrinterSurface s({QString(), dir.path(), QStringLiteral("Prt/Cart:1")});
        ASSERT_TRUE(s.isPdf()); // an empty printer name matches no printer
        s.drawText(QRect(0, 0, 1000, 300), QString::number(i), kSans);
        ASSERT_TRUE(s.endDocument());
        files << s.outputFile();
    }
    files.removeDuplicates();
    EXPECT_EQ(files.size(), 3);
    for (const QString &f : files) {
        EXPECT_TRUE(QFileInfo::exists(f));
        EXPECT_TRUE(QFileInfo(f).fileName().startsWith(QStringLiteral("Prt_Cart_1_"))) << f.toStdString();
    }
}

// A folder that cannot be written: the end fails with a reason and leaves
// no file; a document dropped before its end leaves none either.
TEST(PrintSurface, FailedOrAbandonedPdfLeavesNoFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    {
        PrinterSurface s({kNoPrinter, missing, QStringLiteral("PrtConde")});
        s.drawText(QRect(0, 0, 1000, 300), QStringLiteral("x"), kSans);
        EXPECT_FALSE(s.endDocument());
        EXPECT_FALSE(s.errorText().isEmpty());
        EXPECT_TRUE(s.outputFile().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    {
        PrinterSurface s({kNoPrinter, dir.path(), QStringLiteral("PrtBrine")});
        s.drawLine(QPoint(0, 0), QPoint(1000, 0));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The disk fills while the PDF is written: the end fails and names the
// file and the reason; no file of any name is left, not even a cut one.
TEST(PrintSurface, PdfOnAFullDiskFailsNamingTheFileAndLeavesNothing)
{
    SmallFilesystem disk(16);
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.errorText().toStdString();
    PrinterSurface s({kNoPrinter, disk.path(), QStringLiteral("PrtDryCo")});
    printLargePage(s);
    EXPECT_FALSE(s.endDocument());
    EXPECT_TRUE(s.errorText().contains(QDir::toNativeSeparators(s.pdfPath()))) << s.errorText().toStdString();
    EXPECT_TRUE(s.outputFile().isEmpty());
    EXPECT_EQ(filesIn(disk.path()), QStringList());

    // The same folder takes a document that fits.
    PrinterSurface small({kNoPrinter, disk.path(), QStringLiteral("PrtDryCo")});
    small.drawLine(QPoint(0, 0), QPoint(1000, 0));
    ASSERT_TRUE(small.endDocument()) << small.errorText().toStdString();
    EXPECT_EQ(filesIn(disk.path()), QStringList{QFileInfo(small.outputFile()).fileName()});
}

// A write that fails part-way (a file-size limit in a child process; the
// same as a full disk to the writer): at every limit the document is either
// whole or reported with its name and absent.
TEST(PrintSurface, PdfCutByAWriteErrorIsReportedAndRemoved)
{
    QTemporaryDir dir;
    for (rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(60000)}) {
        SCOPED_TRACE(limit);
        const ChildResult r = runInChild([&](int fd) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0)
                return 2;
            PrinterSurface s({kNoPrinter, dir.path(), QStringLiteral("PrtBrine")});
            printLargePage(s);
            const bool ok = s.endDocument();
            vWriteAll(fd, (ok ? s.outputFile() : s.errorText()).toUtf8());
            return ok ? 1 : 0;
        });
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.exitCode, 0) << "the cut document was reported as written";
        const QString text = QString::fromUtf8(r.output);
        EXPECT_TRUE(text.startsWith(QStringLiteral("cannot write ") + QDir::toNativeSeparators(dir.path())))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("PrtBrine_"))) << text.toStdString();
        EXPECT_EQ(filesIn(dir.path()), QStringList());
    }
    // Without a limit the same page is written whole.
    PrinterSurface s({kNoPrinter, dir.path(), QStringLiteral("PrtBrine")});
    printLargePage(s);
    ASSERT_TRUE(s.endDocument()) << s.errorText().toStdString();
    QFile pdf(s.outputFile());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_GT(pdf.size(), 60000);
    EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF"));
}
