#include "StartupFixture.h"

#include "foundation/Globals.h"
#include "platform/Twips.h"
#include "platform/print/RecordingSurface.h"
#include "shell/PrtForm.h"
#include "shell/PrtRecord.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"
#include "support/SmallFilesystem.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>

using namespace shell;

namespace {

class PrtFormTest : public StartupTest
{
protected:
    void startIn(const char *lang)
    {
        setKey("LINGUA", lang);
        ASSERT_TRUE(bStartUp());
    }
    void TearDown() override
    {
        gszPrinter.clear();
        StartupTest::TearDown();
    }
    void expectPdfReportedNotSaved(const QString &dir, const std::function<void(QPushButton *)> &print);
};

// Every label shows its own name: what is printed can then be traced back.
void vCaptionsAreNames(PrtForm &frm)
{
    for (const PrtLabelSpec &l : frm.sheet().layout().labels)
        frm.setCaption(l.name, l.name);
}

// Where each selection sheet prints its technical drawing.
QRect drawingOnPaper(PrtKind kind)
{
    switch (kind) {
    case PrtKind::AeroE:
    case PrtKind::Conde: return QRect(120, 6015, 10130, 5065);
    case PrtKind::Brine: return QRect(650, 6830, 9110, 4555);
    case PrtKind::DryCo: return QRect(365, 6705, 9680, 4840);
    default: return QRect();
    }
}

} // namespace

// The reset translates the buttons and empties every caption; it changes no
// label's visibility, so the dimension grid stays hidden.
TEST_F(PrtFormTest, ResetEmptiesEveryCaptionAndKeepsTheDimensionGridHidden)
{
    struct Case { const char *lang; const char *exit; const char *print; };
    for (const Case &c : {Case{"0", "&Uscita", "&Stampa"}, Case{"1", "E&xit", "&Print"}}) {
        SCOPED_TRACE(c.lang);
        startIn(c.lang);
        for (PrtKind kind : kaPrtKinds) {
            PrtForm frm(kind);
            EXPECT_EQ(frm.caption(), QStringLiteral("Ouput Video"));
            // Before the reset every label holds its placeholder.
            EXPECT_EQ(frm.caption(QStringLiteral("Dat")), QStringLiteral("Dat"));
            frm.setLabelVisible(QStringLiteral("Ver"), false);
            frm.setCaption(QStringLiteral("Cus"), QStringLiteral("Rossi"));
            vPrtFormReset(frm);
            EXPECT_EQ(frm.Cmd(PrtForm::cmdExit)->text(), QString::fromUtf8(c.exit));
            EXPECT_EQ(frm.Cmd(PrtForm::cmdPrint)->text(), QString::fromUtf8(c.print));
            for (const PrtLabelSpec &l : frm.sheet().layout().labels) {
                EXPECT_TRUE(frm.caption(l.name).isEmpty()) << l.name.toStdString();
                const bool shown = !l.name.startsWith(u'Q') && l.name != QStringLiteral("Ver");
                EXPECT_EQ(frm.labelVisible(l.name), shown) << l.name.toStdString();
            }
        }
        vCloseConnections();
    }
}

// Labels are found by name without regard to case; a name the sheet does
// not have changes nothing. The record's texts land on their labels.
TEST_F(PrtFormTest, LabelsAreFilledByNameAndFromThePrintRecord)
{
    startIn("0");
    PrtForm frm(PrtKind::Brine);
    vPrtFormReset(frm);
    EXPECT_TRUE(frm.setCaption(QStringLiteral("cli"), QStringLiteral("Riferimento Cliente")));
    EXPECT_EQ(frm.caption(QStringLiteral("CLI")), QStringLiteral("Riferimento Cliente"));
    EXPECT_FALSE(frm.setCaption(QStringLiteral("H999"), QStringLiteral("x")));
    EXPECT_FALSE(frm.hasLabel(QStringLiteral("H999")));
    EXPECT_FALSE(frm.setLabelVisible(QStringLiteral("X"), true));
    EXPECT_TRUE(frm.setLabelVisible(QStringLiteral("q000"), true));
    EXPECT_TRUE(frm.labelVisible(QStringLiteral("Q000")));

    StPrt rec;
    vInitPrtRec(rec, 8, 1);
    rec[QStringLiteral("H012")] = QStringLiteral("25");
    rec[QStringLiteral("F155")] = QStringLiteral("Modello non consigliato");
    rec[QStringLiteral("H200")] = QStringLiteral("not on this sheet");
    vCopyPrtRec(rec, frm);
    EXPECT_EQ(frm.caption(QStringLiteral("PRT")), QStringLiteral("Selezione Brine cooler"));
    EXPECT_EQ(frm.caption(QStringLiteral("Usr")), QStringLiteral("Frigoriferi Rossi S.r.l."));
    EXPECT_EQ(frm.caption(QStringLiteral("H012")), QStringLiteral("25"));
    EXPECT_EQ(frm.caption(QStringLiteral("F155")), QStringLiteral("Modello non consigliato"));
    EXPECT_FALSE(frm.hasLabel(QStringLiteral("H200")));
    // Texts the window did not fill stay empty; labels the record does not
    // reach keep what they hold.
    EXPECT_TRUE(frm.caption(QStringLiteral("H000")).isEmpty());
    EXPECT_EQ(frm.caption(QStringLiteral("CLI")), QStringLiteral("Riferimento Cliente"));

    // Pictures by name; a file that cannot be read leaves the picture empty.
    EXPECT_TRUE(frm.setPicture(QStringLiteral("TechImg"), folder.file(QStringLiteral("Img/TecDef.Jpg"))));
    EXPECT_FALSE(frm.sheet().picture(QStringLiteral("techimg")).isNull());
    EXPECT_FALSE(frm.setPicture(QStringLiteral("TechImg"), folder.file(QStringLiteral("Img/Missing.jpg"))));
    EXPECT_TRUE(frm.sheet().picture(QStringLiteral("TechImg")).isNull());
    EXPECT_FALSE(frm.setPicture(QStringLiteral("Nothing"), folder.file(QStringLiteral("Img/TecDef.Jpg"))));
    // The logos come with the window.
    EXPECT_FALSE(frm.sheet().picture(QStringLiteral("LogoTov")).isNull());
    EXPECT_FALSE(frm.sheet().picture(QStringLiteral("LogoVek")).isNull());
}

// The window shows the top of the page; the scroll bar moves the page up by
// as many twips as it moves down, up to the page's bottom.
TEST_F(PrtFormTest, ScrollBarMovesThePage)
{
    startIn("0");
    for (PrtKind kind : {PrtKind::AeroE, PrtKind::CelCons}) {
        PrtForm frm(kind);
        frm.show();
        const int twPerPx = kTwipsPerPixel;
        EXPECT_EQ(frm.client()->width() * twPerPx, kind == PrtKind::AeroE ? 10800 : 10815);
        EXPECT_EQ(frm.client()->height() * twPerPx, PrtForm::kFormHeight - 405);
        EXPECT_EQ(frm.VScroll1->minimum(), 0);
        EXPECT_EQ(frm.VScroll1->maximum(), 8520);
        EXPECT_EQ(frm.VScroll1->singleStep(), 150);
        EXPECT_EQ(frm.VScroll1->x(), twipsToPx(frm.sheet().layout().scrollLeft));
        EXPECT_LE(frm.VScroll1->geometry().bottom(), frm.client()->height());
        EXPECT_EQ(frm.iPageTop(), 360);
        const auto pageInWindow = [&frm] { return frm.fraTop->mapTo(frm.client(), QPoint(0, 0)); };
        EXPECT_EQ(pageInWindow(), QPoint(4, 24));

        frm.VScroll1->setValue(8520);
        EXPECT_EQ(frm.iPageTop(), -8160);
        EXPECT_EQ(pageInWindow().y(), twipsToPx(-8160));
        // The page's bottom is then inside the window; the page never
        // covers the buttons.
        EXPECT_LE(pageInWindow().y() + frm.fraTop->height(), frm.client()->height());
        const QImage shot = frm.client()->grab().toImage();
        const QPushButton *exit = frm.Cmd(PrtForm::cmdExit);
        EXPECT_NE(shot.pixelColor(exit->geometry().center() + QPoint(0, exit->height() / 2 - 2)), QColor(Qt::white));
        EXPECT_NE(shot.pixelColor(QPoint(exit->geometry().left() - 3, 2)), QColor(Qt::white));
        frm.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(frm.iPageTop(), -8010);
        frm.VScroll1->setValue(0);
        EXPECT_EQ(frm.iPageTop(), 360);
        EXPECT_EQ(pageInWindow().y(), 24);
    }
}

// The wheel over the page and the keys of a document viewer scroll the
// preview while "&Stampa" keeps the focus: Down and Up by the small step
// (ten pixels, 150 twips), PageDown and PageUp by the height the page shows
// in (8415 - 405 - 360 = 7650 twips, and no further than the bottom), End
// to the bottom of the last page, Home to the top; a notch of the wheel by
// as many small steps as the desktop scrolls lines. Return still prints
// (from the top) and the access key of "&Uscita" still closes.
TEST_F(PrtFormTest, WheelAndKeysScrollThePage)
{
    struct Case { const char *lang; PrtKind kind; int rows; int bottom; char exit; };
    // Sixteen rows of an order take two pages: the bottom of the second is
    // a page (15795) and the gap between pages (240) below the first's.
    for (const Case &c : {Case{"0", PrtKind::AeroE, 0, 8520, 'U'}, Case{"1", PrtKind::Cart, 16, 8520 + 15795 + 240, 'X'}}) {
        SCOPED_TRACE(c.lang);
        startIn(c.lang);
        ScopedPrintRecorder rec;
        PrtForm frm(c.kind);
        vPrtFormReset(frm);
        frm.setRows(std::vector<QStringList>(size_t(c.rows), QStringList{QStringLiteral("1"), QStringLiteral("x")}));
        vShowActive(&frm);
        QWidget *print = frm.Cmd(PrtForm::cmdPrint);
        ASSERT_EQ(QApplication::focusWidget(), print);
        const auto key = [&frm](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            return frm.VScroll1->value();
        };
        EXPECT_EQ(key(Qt::Key_Down), 150);
        EXPECT_EQ(frm.iPageTop(), 360 - 150);
        EXPECT_EQ(key(Qt::Key_Up), 0);
        EXPECT_EQ(key(Qt::Key_PageDown), 7650);
        EXPECT_EQ(frm.iPageTop(), 360 - 7650);
        EXPECT_EQ(key(Qt::Key_PageDown), std::min(2 * 7650, c.bottom));
        EXPECT_EQ(key(Qt::Key_PageUp), std::min(2 * 7650, c.bottom) - 7650);
        EXPECT_EQ(key(Qt::Key_Home), 0);
        EXPECT_EQ(key(Qt::Key_End), c.bottom);
        EXPECT_EQ(frm.iPageTop(), 360 - c.bottom);
        EXPECT_EQ(key(Qt::Key_Home), 0);

        // The wheel turned towards the user scrolls down, over the page or
        // a button.
        const auto wheel = [&frm](QWidget *over, int notches) {
            const QPointF at = QRectF(over->rect()).center();
            QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(over, &e);
            return frm.VScroll1->value();
        };
        const int notch = QApplication::wheelScrollLines() * 150;
        EXPECT_EQ(wheel(frm.fraTop, -1), notch);
        EXPECT_EQ(wheel(frm.Cmd(PrtForm::cmdExit), -1), 2 * notch);
        EXPECT_EQ(wheel(frm.fraTop, 2), 0);

        EXPECT_EQ(key(Qt::Key_End), c.bottom);
        EXPECT_EQ(QApplication::focusWidget(), print);
        vPressKey(print, Qt::Key_Return);
        EXPECT_EQ(rec.count(), 1);
        EXPECT_EQ(frm.VScroll1->value(), 0);
        EXPECT_TRUE(frm.isVisible());
        QTest::keyClick(print, Qt::Key(c.exit), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&frm] { return !frm.isVisible(); }, 1000));
    }
}

// Every preview has its two buttons at the same places, the order's too:
// "&Stampa" at (5760, 0) and "&Uscita" at (8640, 0), each 1935 x 315 twips
// (15 twips a pixel).
TEST_F(PrtFormTest, EveryPreviewHasItsButtonsAtTheSamePlaces)
{
    startIn("0");
    for (PrtKind kind : kaPrtKinds) {
        PrtForm frm(kind);
        SCOPED_TRACE(frm.sheet().layout().name.toStdString());
        EXPECT_EQ(frm.Cmd(PrtForm::cmdPrint)->geometry(), QRect(384, 0, 129, 21));
        EXPECT_EQ(frm.Cmd(PrtForm::cmdExit)->geometry(), QRect(576, 0, 129, 21));
    }
}

// The previews of one print after another draw their buttons and scroll
// bar with one and the same palette: the style keeps its pictures of them
// by palette, and a palette of each preview's own would make it keep a new
// set for every print. The desktop colour is still behind the buttons.
TEST_F(PrtFormTest, PreviewsDrawTheirControlsWithOnePalette)
{
    startIn("0");
    qint64 first = 0;
    for (int print = 0; print < 2; ++print) {
        for (PrtKind kind : kaPrtKinds) {
            PrtForm frm(kind);
            SCOPED_TRACE(frm.sheet().layout().name.toStdString());
            vPrtFormReset(frm);
            frm.show();
            const QImage shot = frm.grab().toImage();
            EXPECT_EQ(shot.pixelColor(frm.client()->mapTo(&frm, QPoint(10, 10))), QColor(58, 110, 165));
            if (first == 0)
                first = frm.Cmd(PrtForm::cmdPrint)->palette().cacheKey();
            for (const QWidget *w : {static_cast<QWidget *>(frm.Cmd(PrtForm::cmdPrint)),
                                     static_cast<QWidget *>(frm.Cmd(PrtForm::cmdExit)),
                                     static_cast<QWidget *>(frm.VScroll1)})
                EXPECT_EQ(w->palette().cacheKey(), first) << w->objectName().toStdString();
            frm.close();
        }
    }
}

// Activation puts the focus on "&Stampa" (Enter prints); "&Uscita", the
// close box and leaving the window for another all close it.
TEST_F(PrtFormTest, PreviewClosesOnExitAndWhenLeft)
{
    startIn("0");
    {
        PrtForm frm(PrtKind::Cart);
        frm.show();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&frm, &activate);
        EXPECT_EQ(frm.focusWidget(), frm.Cmd(PrtForm::cmdPrint));
        EXPECT_TRUE(frm.Cmd(PrtForm::cmdPrint)->isDefault());
        frm.Cmd(PrtForm::cmdExit)->click();
        EXPECT_FALSE(frm.isVisible());
    }
    {
        PrtForm frm(PrtKind::Conde);
        frm.show();
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&frm, &deactivate);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
    {
        PrtForm frm(PrtKind::DryCo);
        frm.show();
        frm.close();
        EXPECT_FALSE(frm.isVisible());
    }
}

// Printing on paper of width W: the page frame goes to its home place and
// the band as wide as the window is centred, X = (W - 10800) / 2. Visible
// labels print from their left edge whatever their alignment, lines as
// drawn; then the two logos at their fixed places, then the drawing.
TEST_F(PrtFormTest, PrintPutsEveryElementAtItsPlaceOnPaper)
{
    startIn("0");
    const QString drawing = folder.file(QStringLiteral("Img/TecDef.Jpg"));
    for (int paperWidth : {kA4WidthTw, 12240, 11000}) {
        const int X = (paperWidth - 10800) / 2;
        ScopedPrintRecorder rec(QSize(paperWidth, kA4HeightTw));
        for (PrtKind kind : kaPrtKinds) {
            PrtForm frm(kind);
            const PrtLayout &lay = frm.sheet().layout();
            SCOPED_TRACE(lay.name.toStdString() + " " + std::to_string(paperWidth));
            vPrtFormReset(frm);
            vCaptionsAreNames(frm);
            frm.setPicture(QStringLiteral("TechImg"), drawing);
            frm.setLabelVisible(QStringLiteral("Cus"), false);
            frm.show();
            frm.VScroll1->setValue(8520); // printed from the top all the same

            rec.clear();
            frm.Cmd(PrtForm::cmdPrint)->click();
            ASSERT_EQ(rec.count(), 1);
            const RecordedDocument &doc = rec.last();
            EXPECT_EQ(doc.target.documentName, lay.name);
            EXPECT_EQ(szPathNow(doc.target.pdfFolder), folder.path());
            ASSERT_TRUE(doc.ended);

            // Labels: visible ones only, from their left edge, with their
            // font, cut at their box.
            int texts = 0;
            for (const PrtLabelSpec &l : lay.labels) {
                const PrintOp *op = doc.text(l.name);
                if (l.hidden || l.name == QStringLiteral("Cus")) {
                    EXPECT_EQ(op, nullptr) << l.name.toStdString();
                    continue;
                }
                ++texts;
                ASSERT_NE(op, nullptr) << l.name.toStdString();
                EXPECT_EQ(op->box.topLeft(), QPoint(60 + l.rect.x() + X, 360 + l.rect.y())) << l.name.toStdString();
                EXPECT_EQ(op->align, PrintAlign::Left);
                EXPECT_TRUE(op->clip);
                EXPECT_EQ(op->box.size(), l.rect.size()) << l.name.toStdString();
                // A name wider than its label (T061 is 400 twips wide) is
                // printed a little smaller.
                EXPECT_EQ(op->font.family, l.font.family);
                EXPECT_LE(op->font.pointSize, l.font.pointSize) << l.name.toStdString();
                EXPECT_GE(op->font.pointSize, l.font.pointSize * 0.75 - 0.05) << l.name.toStdString();
                EXPECT_EQ(op->text, l.name);
            }
            EXPECT_EQ(int(doc.all(PrintOp::Text).size()), texts);

            // Lines.
            const auto lines = doc.all(PrintOp::Line);
            ASSERT_EQ(lines.size(), lay.lines.size());
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ(lines[i].from, lay.lines[i].from + QPoint(60 + X, 360));
                EXPECT_EQ(lines[i].to, lay.lines[i].to + QPoint(60 + X, 360));
            }

            // Pictures, after every text and line: the logos, then the drawing.
            const auto pictures = doc.all(PrintOp::Picture);
            const bool selection = drawingOnPaper(kind).isValid();
            ASSERT_EQ(pictures.size(), selection ? 3u : 2u);
            EXPECT_EQ(pictures[0].box, QRect(300 + X, 350, 2250, 851));
            EXPECT_EQ(pictures[1].box, QRect(8618 + X, 350, 1950, 851));
            if (selection) {
                EXPECT_EQ(pictures[2].box, drawingOnPaper(kind).translated(X, 0));
            }
            size_t firstPicture = doc.ops.size();
            for (size_t i = 0; i < doc.ops.size(); ++i) {
                if (doc.ops[i].kind == PrintOp::Picture && firstPicture == doc.ops.size())
                    firstPicture = i;
                if (doc.ops[i].kind == PrintOp::Text || doc.ops[i].kind == PrintOp::Line) {
                    EXPECT_LT(i, firstPicture);
                }
            }
            EXPECT_EQ(doc.ops.back().kind, PrintOp::End);

            // The preview stays open and shows the top of the page.
            EXPECT_TRUE(frm.isVisible());
            EXPECT_EQ(frm.VScroll1->value(), 0);
            EXPECT_EQ(frm.iPageTop(), 360);
            frm.Cmd(PrtForm::cmdPrint)->click();
            EXPECT_EQ(rec.count(), 2);
            frm.close();
        }
    }
    EXPECT_EQ(sink.count(), 0);
}

// A label placeholder never reaches paper once the preview was reset, and
// a visible label left empty leaves no mark.
TEST_F(PrtFormTest, ResetPreviewPrintsOnlyWhatWasFilled)
{
    startIn("1");
    ScopedPrintRecorder rec;
    PrtForm frm(PrtKind::AeroE);
    vPrtFormReset(frm);
    StPrt pr;
    vInitPrtRec(pr, 1, 0);
    vCopyPrtRec(pr, frm);
    frm.vPrint();
    ASSERT_EQ(rec.count(), 1);
    QStringList printed;
    for (const PrintOp &op : rec.last().all(PrintOp::Text))
        if (!op.text.isEmpty())
            printed << op.text;
    printed.sort();
    QStringList expected{pr[0], pr[1], pr[2], pr[3], pr[4]};
    expected.sort();
    EXPECT_EQ(printed, expected);
    EXPECT_TRUE(printed.contains(QStringLiteral("Rating Unit cooler")));
}

// Without a printer of the configured name the sheet becomes a PDF in the
// program folder and a message says where; the PDF shows the sheet.
TEST_F(PrtFormTest, WithoutThePrinterTheSheetIsSavedAsPdf)
{
    struct Case { const char *lang; const char *message; };
    for (const Case &c : {Case{"0", "Stampante non trovata"}, Case{"1", "Printer not found"}}) {
        SCOPED_TRACE(c.lang);
        startIn(c.lang);
        gszPrinter = QStringLiteral("No printer of this name");
        PrtForm frm(PrtKind::AeroE);
        vPrtFormReset(frm);
        StPrt pr;
        vInitPrtRec(pr, 1, 1);
        const std::pair<const char *, const char *> rows[] = {
            {"H000", c.lang[0] == '0' ? "Temperatura cella" : "Room temperature"}, {"H001", "°C"}, {"H002", "2"},
            {"H010", c.lang[0] == '0' ? "Potenza richiesta" : "Required capacity"}, {"H011", "kW"}, {"H012", "12,5"},
            {"F000", "UIM 4-63.2 ED x 2"}, {"B003", c.lang[0] == '0' ? "Capacità" : "Capacity"}, {"B013", "kW"},
            {"F013", "13,1"},
        };
        for (const auto &[name, text] : rows)
            pr[QString::fromLatin1(name)] = QString::fromUtf8(text);
        vCopyPrtRec(pr, frm);
        frm.setPicture(QStringLiteral("TechImg"), folder.file(QStringLiteral("IMG/TecS/TUC13F2.jpg")));
        frm.show();
        sink.clear();
        frm.Cmd(PrtForm::cmdPrint)->click();
        ASSERT_EQ(sink.count(), 1);
        const QString text = sink.lastText();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.message))) << text.toStdString();
        EXPECT_EQ(sink.messages().last().icon, MsgIcon::Information);
        const QString pdf = text.section(QLatin1Char('\n'), 1);
        EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(folder.path()).absolutePath());
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        EXPECT_TRUE(frm.isVisible());

        QString error;
        const QImage page = pdfFirstPage(pdf, 72, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        ASSERT_TRUE(page.save(szShotFile(QStringLiteral("print"), QStringLiteral("pdf_PrtAeroE_%1.png").arg(QString::fromLatin1(c.lang)))));
        EXPECT_NEAR(page.width(), 595, 2);
        EXPECT_GT(inkShare(page), 0.01);
        // 72 dpi: 20 twips a pixel. The product logo at (300 + X, 350), the
        // title at (60 + 3960 + X, 360 + 480), the drawing below the results.
        const int X = (kA4WidthTw - 10800) / 2;
        EXPECT_GT(inkShare(page.copy((300 + X) / 20, 350 / 20, 2250 / 20, 851 / 20)), 0.05);
        EXPECT_GT(inkShare(page.copy((4020 + X) / 20, 840 / 20, 3000 / 20, 255 / 20)), 0.02);
        EXPECT_GT(inkShare(page.copy((120 + X) / 20, 5730 / 20, 10130 / 20, 5065 / 20)), 0.005);
        frm.close();
        vCloseConnections();
    }
}

namespace {

// A file-size limit on this process while it lives (the soft limit; the
// signal ignored): a write past it fails, as on a full disk.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace

// A sheet printed as a PDF into dir (there is no printer of the configured
// name) while print() clicks its print button under a fault of the disk:
// the sheet is not said to be saved; the failure names the file, and no
// file (not even a cut one) is left.
void PrtFormTest::expectPdfReportedNotSaved(const QString &dir, const std::function<void(QPushButton *)> &print)
{
    startIn("0");
    gszPrinter = QStringLiteral("No printer of this name");
    PrtForm frm(PrtKind::AeroE);
    vPrtFormReset(frm);
    frm.setPicture(QStringLiteral("TechImg"), folder.file(QStringLiteral("IMG/TecS/TUC13F2.jpg")));
    frm.show();
    sink.clear();
    {
        ScopedAppFolder pdfFolder(dir); // where the PDF goes
        print(frm.Cmd(PrtForm::cmdPrint));
    }
    ASSERT_EQ(sink.count(), 1);
    const QString text = sink.lastText();
    EXPECT_EQ(sink.messages().last().icon, MsgIcon::Critical);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Stampa non riuscita\ncannot write ") + dir + u'/')) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("salvato"))) << text.toStdString();
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    frm.close();
}

// The program folder's disk is full, for real (a small file system, where
// this process may mount one).
TEST_F(PrtFormTest, OnAFullDiskThePdfIsReportedNotSaved)
{
    SmallFilesystem disk(16);
    if (!disk.isValid())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.errorText().toStdString();
    expectPdfReportedNotSaved(disk.path(), [](QPushButton *print) { print->click(); });
}

// The same failure made in this process: every write of the PDF fails.
TEST_F(PrtFormTest, OnAWriteErrorThePdfIsReportedNotSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    expectPdfReportedNotSaved(dir.path(), [](QPushButton *print) {
        ScopedFileSizeLimit limit(0);
        print->click();
    });
}

// Each preview as the user sees it, in Italian and English, at the top of
// the page; and the whole page.
TEST_F(PrtFormTest, EveryPreviewRendersOffscreen)
{
    for (const char *lang : {"0", "1"}) {
        startIn(lang);
        for (PrtKind kind : kaPrtKinds) {
            PrtForm frm(kind);
            const QString name = frm.sheet().layout().name;
            vPrtFormReset(frm);
            vCaptionsAreNames(frm);
            StPrt pr;
            vInitPrtRec(pr, kind == PrtKind::CelCons || kind == PrtKind::CelProc ? 16 : 1, 1);
            for (int i = 0; i < 5; ++i)
                frm.setCaption(szPrtName(i), pr[i]);
            frm.setPicture(QStringLiteral("TechImg"), folder.file(QStringLiteral("Img/TecDef.Jpg")));
            frm.show();
            const QImage shot = frm.grab().toImage();
            ASSERT_FALSE(shot.isNull());
            ASSERT_TRUE(shot.save(szShotFile(QStringLiteral("print"), QStringLiteral("%1_%2.png").arg(name, QString::fromLatin1(lang)))));
            // White page on the desktop colour, some ink on the page.
            const QPoint inPage = frm.fraTop->mapTo(&frm, QPoint(frm.fraTop->width() - 3, 3));
            EXPECT_EQ(shot.pixelColor(inPage), QColor(Qt::white)) << name.toStdString();
            const QPoint outside = frm.client()->mapTo(&frm, QPoint(1, frm.client()->height() - 2));
            EXPECT_NE(shot.pixelColor(outside), QColor(Qt::white)) << name.toStdString();
            const QImage page = frm.fraTop->grab().toImage();
            EXPECT_GT(inkShare(page), 0.01) << name.toStdString();
            if (*lang == '1') {
                ASSERT_TRUE(page.save(szShotFile(QStringLiteral("print"), name + QStringLiteral("_page.png"))));
            }
            frm.close();
        }
        vCloseConnections();
    }
}
