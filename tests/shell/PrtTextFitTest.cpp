// Texts on the print sheets stay inside the room they have (their label, or
// the free room to its right): shrunk a little or, past that, set on lines,
// never cut, never running into the next text or off the paper.

#include "StartupFixture.h"

#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "platform/print/PainterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "shell/PrtForm.h"
#include "platform/print/PrtTextFit.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <map>

using namespace shell;

namespace {

const PrintFont kLabelFont{QStringLiteral("MS Sans Serif"), 9.75, false, false};

double widthOf(const QString &text, const PrintFont &font)
{
    return PainterSurface::textWidth(text, font);
}

// Where a printed text leaves ink: from its box's left edge, as wide as the
// text and as high as the font's line, measured at one unit per twip.
QRectF inkOf(const PrintOp &op)
{
    const QFontMetricsF fm(PainterSurface(nullptr, 1.0, QSize()).qFont(op.font));
    return QRectF(op.box.left(), op.box.top(), fm.horizontalAdvance(op.text), fm.height());
}

} // namespace

// A text that fits keeps its font; one a little too wide is shrunk whole;
// one far too wide is shrunk to three quarters and cut after the last
// character that fits, never inside a character as the reader sees it.
TEST(PrtTextFit, ShrinksALittleThenCuts)
{
    const QString option = QStringLiteral("Tubi rame - alette alluminio preverniciato");
    const QString accents = QString(QStringLiteral("e\u0301")).repeated(60); // e and a combining accent
    const double full = widthOf(option, kLabelFont);
    struct Case { const char *what; QString text; double box; bool shrunk; bool cut; };
    const Case cases[] = {
        {"fits", option, full * 1.05, false, false},
        {"a tenth too wide", option, full / 1.1, true, false},
        {"a quarter too wide", option, full * 0.8, true, false},
        {"twice too wide", option, full / 2, true, true},
        {"combining accents", accents, widthOf(accents, kLabelFont) / 3, true, true},
        {"empty", QString(), 100, false, false},
        {"no room", option, 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int box = int(c.box);
        const PrtFittedText fit = fitPrtText(c.text, kLabelFont, box);
        EXPECT_LE(widthOf(fit.text, fit.font), box);
        EXPECT_EQ(fit.font.family, kLabelFont.family);
        EXPECT_EQ(fit.font.bold, kLabelFont.bold);
        if (c.shrunk) {
            EXPECT_LT(fit.font.pointSize, kLabelFont.pointSize);
            EXPECT_GE(fit.font.pointSize, kLabelFont.pointSize * kPrtMinShrink - 0.05);
        } else if (box > 0) {
            EXPECT_EQ(fit.font, kLabelFont);
        }
        if (!c.cut) {
            EXPECT_EQ(fit.text, c.text);
            continue;
        }
        EXPECT_LT(fit.text.size(), c.text.size());
        EXPECT_TRUE(c.text.startsWith(fit.text));
        if (box == 0) {
            EXPECT_TRUE(fit.text.isEmpty());
            continue;
        }
        EXPECT_FALSE(fit.text.isEmpty());
        // As much as fits: one more character would not.
        EXPECT_GT(widthOf(c.text.left(fit.text.size() + 2), fit.font), box * 0.99);
        if (c.text == accents) {
            EXPECT_EQ(fit.text.size() % 2, 0); // no accent left behind
        }
    }
}

// A text wider than its label runs on to the right, up to the next label
// that prints a text; the printable area ends before the page does, and a
// text that needs more than is left there is set whole on the paper, on
// lines within its label's height.
TEST(PrtTextFit, ATextRunsOnUpToTheNextTextAndNeverPastThePaper)
{
    const PrtLayout &lay = prtLayout(PrtKind::AeroE);
    PrtSheet sheet(lay);
    sheet.clearCaptions();
    // The row of the fan supply (3360 to 5175) and the defrost (6600 to
    // 10335), whose caption (5280) prints nothing.
    const QString left = QStringLiteral("Tubi rame - alette alluminio");
    const QString right = QStringLiteral("Lamiera zincata preverniciata bianca, bordi ripiegati");
    sheet.setCaption(QStringLiteral("H081"), left);
    sheet.setCaption(QStringLiteral("H101"), right);
    ASSERT_GT(widthOf(left, kLabelFont), 1815);
    RecordingSurface paper(QSize(10000, kA4HeightTw));
    sheet.render(paper, PrtSheet::Target::Paper);
    const PrintOp *l = paper.document().text(left);
    ASSERT_NE(l, nullptr);
    // Whole, in its font, up to the defrost's label less the gap between two texts.
    EXPECT_EQ(l->box, QRect(60 + 3360, 360 + 3855, 6600 - 90 - 3360, 255));
    EXPECT_EQ(l->font, kLabelFont);
    EXPECT_LE(inkOf(*l).right(), 60 + 6600 - 90);
    // Up to the paper's edge, then on lines inside the label's height.
    QString drawn;
    for (const PrintOp &op : paper.document().all(PrintOp::Text)) {
        if (op.box.left() != 60 + 6600 || op.text.isEmpty())
            continue;
        EXPECT_EQ(op.box.right(), 9999);
        EXPECT_TRUE(op.clip);
        EXPECT_LE(inkOf(op).right(), 10000);
        EXPECT_GE(op.box.top(), 360 + 3855);
        EXPECT_LE(inkOf(op).bottom(), 360 + 3855 + 255 + 1);
        drawn += (drawn.isEmpty() ? QString() : QStringLiteral(" ")) + op.text;
    }
    EXPECT_EQ(drawn, right);
}

// A text too wide for one line even at three quarters of its size goes on
// lines: between words while every word fits a line, inside a word that
// alone does not, in the largest size whose lines fit the height, and at
// three quarters of the size or more wherever the box carries the text
// there; only a box too small for that makes it smaller, still whole.
TEST(PrtTextFit, ALongTextGoesOnLinesAndStaysWhole)
{
    const QString words = QStringLiteral("Frigoriferi Rossi e Bianchi S.r.l. - stabilimento di Verona, magazzino frutta");
    const QString oneWord = QStringLiteral("Kühlraumbaugesellschaftmitbeschränkterhaftung");
    const double lineAt75 = PainterSurface::lineHeight(PrintFont{kLabelFont.family, 7.35, false, false});
    const double wordsWidth = widthOf(words, kLabelFont);
    struct Case
    {
        const char *what;
        QString text;
        int width, height;
        int lines;   // 0: any number above one
        bool legible; // at three quarters of the size or more
    };
    const Case cases[] = {
        {"two lines in full size", words, int(wordsWidth * 0.6), 2 * PainterSurface::lineHeight(kLabelFont), 2, true},
        {"two lines, smaller", words, int(wordsWidth * 0.6), int(2 * lineAt75) + 4, 2, true},
        {"three lines", words, int(wordsWidth * 0.3), 1000, 0, true},
        {"a word wider than a line", oneWord, int(widthOf(oneWord, kLabelFont) * 0.4), 1000, 0, true},
        {"more than the box carries", words, int(wordsWidth * 0.3), 255, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PrtWrappedText wrap = wrapPrtText(c.text, kLabelFont, c.width, c.height);
        ASSERT_FALSE(wrap.lines.isEmpty());
        if (c.lines > 0) {
            EXPECT_EQ(wrap.lines.size(), c.lines);
        } else {
            EXPECT_GT(wrap.lines.size(), 1);
        }
        EXPECT_LE(wrap.lines.size() * wrap.lineHeight, c.height);
        EXPECT_EQ(wrap.lineHeight, PainterSurface::lineHeight(wrap.font));
        EXPECT_EQ(wrap.font.family, kLabelFont.family);
        EXPECT_LE(wrap.font.pointSize, kLabelFont.pointSize);
        EXPECT_EQ(wrap.font.pointSize >= kLabelFont.pointSize * kPrtMinShrink - 0.01, c.legible);
        for (const QString &line : wrap.lines)
            EXPECT_LE(widthOf(line, wrap.font), c.width) << line.toStdString();
        if (c.text == words) {
            // Broken between words only: the lines with one blank between
            // them give the text back.
            EXPECT_EQ(wrap.lines.join(u' '), c.text);
        } else {
            EXPECT_EQ(wrap.lines.join(QString()), c.text);
        }
        // As large as the height allows, down to three quarters of the size:
        // one step larger needs more room.
        if (c.legible && wrap.font.pointSize < kLabelFont.pointSize - 0.01) {
            PrintFont larger = wrap.font;
            larger.pointSize += 0.05;
            const PrtWrappedText more = wrapPrtText(c.text, larger, c.width, kA4HeightTw);
            EXPECT_GT(more.lines.size() * PainterSurface::lineHeight(larger), c.height);
        }
    }
    EXPECT_TRUE(wrapPrtText(QString(), kLabelFont, 1000, 1000).lines.isEmpty());
    EXPECT_TRUE(wrapPrtText(words, kLabelFont, 0, 1000).lines.isEmpty());
}

// On the screen (15 twips a pixel) and on a printer alike, a text is drawn
// as wide as it was measured, at every size: a line fitted to its room is
// not cut at the room's edge, as one set in the screen's whole pixels was.
TEST(PrtTextFit, ATextIsDrawnAsWideAsMeasured)
{
    const QString text = QStringLiteral("GOLF HOTEL INDIA JULIETT KILO LIMA MIKE NOVEMBER OSCAR");
    for (const double unitsPerTwip : {1.0 / 15, 1200.0 / kTwipsPerInch})
        for (const double size : {7.35, 8.1, 8.7, 9.75}) {
            SCOPED_TRACE(testing::Message() << unitsPerTwip << " " << size);
            const PrintFont font{kLabelFont.family, size, false, false};
            const double width = widthOf(text, font);
            QImage image(int((width + 600) * unitsPerTwip), int(600 * unitsPerTwip), QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                PainterSurface surface(&painter, unitsPerTwip, QSize(int(width) + 600, 600));
                surface.drawText(QRect(0, 0, int(width) + 300, 400), text, font);
            }
            int inkRight = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 160)
                        inkRight = std::max(inkRight, x);
            ASSERT_GE(inkRight, 0);
            EXPECT_NEAR((inkRight + 1) / unitsPerTwip, width, width * 0.01 + 2 / unitsPerTwip);
        }
}

namespace {

class PrtLongTextTest : public StartupTest
{
protected:
    // The texts of the sample dictionary in the language in use (with the
    // catalogue's texts among them), widest first.
    QStringList widestSampleTexts(const char *column)
    {
        QStringList texts;
        CRecordset rs;
        const QString sql = QStringLiteral("SELECT %1 FROM TBDICTIONARY").arg(QString::fromLatin1(column));
        if (goDatabase().RSOpen(CDictionary::kConnection, sql, rs))
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString t = rs.Value(QString::fromLatin1(column)).toString().trimmed();
                if (!t.isEmpty() && !t.contains(u'\n'))
                    texts << t;
            }
        texts.removeDuplicates();
        std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
            return widthOf(a, kLabelFont) > widthOf(b, kLabelFont);
        });
        return texts;
    }

    // Every label shown on the sheet gets one of the widest texts, its
    // neighbours others.
    static void vFillWithLongTexts(PrtForm &frm, const QStringList &texts)
    {
        vPrtFormReset(frm);
        int k = 0;
        for (const PrtLabelSpec &l : frm.sheet().layout().labels)
            if (!l.hidden)
                frm.setCaption(l.name, texts[k++ % texts.size()]);
    }
};

} // namespace

// The seven sheets filled with the longest texts of the sample catalogue and
// dictionary, in Italian and English, each in every slot, far too long for
// most: on paper every text lies whole inside the room it has (its label
// and the free room to its right, on lines within the label's height) and
// on the paper, in the label's face, and no two texts overlap.
TEST_F(PrtLongTextTest, NoTwoPrintedTextsOverlapOnAnySheet)
{
    struct Lang { const char *code; const char *column; };
    for (const Lang &lang : {Lang{"0", "szItalian"}, Lang{"1", "szEnglish"}}) {
        SCOPED_TRACE(lang.column);
        setKey("LINGUA", lang.code);
        ASSERT_TRUE(bStartUp());
        const QStringList texts = widestSampleTexts(lang.column).mid(0, 150);
        ASSERT_GE(texts.size(), 100);
        ASSERT_TRUE(texts.contains(lang.code[0] == '0' ? QStringLiteral("Lamiera zincata preverniciata bianca")
                                                        : QStringLiteral("White pre-painted galvanised steel")));
        ScopedPrintRecorder rec;
        for (PrtKind kind : kaPrtKinds) {
            PrtForm frm(kind);
            const PrtLayout &lay = frm.sheet().layout();
            SCOPED_TRACE(lay.name.toStdString());
            vFillWithLongTexts(frm, texts);
            frm.show();
            rec.clear();
            frm.Cmd(PrtForm::cmdPrint)->click();
            ASSERT_EQ(rec.count(), 1);
            const QRectF paper(QPointF(0, 0), QSizeF(kA4WidthTw, kA4HeightTw));

            const QPoint home = PrtSheet::kPageHome + QPoint((kA4WidthTw - PrtForm::kFormWidth) / 2, 0);
            std::vector<std::pair<QString, QRectF>> inks;
            std::map<QString, QStringList> lines; // each label's lines as printed
            for (const PrintOp &op : rec.last().all(PrintOp::Text)) {
                if (op.text.isEmpty())
                    continue;
                // Its label: the one it starts at, or, for a line under the
                // first, the one it lies in.
                auto label = std::find_if(lay.labels.begin(), lay.labels.end(), [&](const PrtLabelSpec &l) {
                    return l.rect.topLeft() + home == op.box.topLeft();
                });
                if (label == lay.labels.end())
                    label = std::find_if(lay.labels.begin(), lay.labels.end(), [&](const PrtLabelSpec &l) {
                        const QRect box = l.rect.translated(home);
                        return box.left() == op.box.left() && box.top() < op.box.top() && op.box.bottom() <= box.bottom();
                    });
                ASSERT_NE(label, lay.labels.end()) << op.text.toStdString();
                SCOPED_TRACE(label->name.toStdString());
                const QRectF ink = inkOf(op);
                inks.emplace_back(label->name, ink);
                EXPECT_TRUE(op.clip);
                EXPECT_LE(ink.right(), op.box.right() + 1.0);
                EXPECT_LE(op.box.bottom(), label->rect.translated(home).bottom());
                EXPECT_TRUE(paper.contains(ink));
                EXPECT_EQ(op.font.family, label->font.family);
                EXPECT_LE(op.font.pointSize, label->font.pointSize);
                lines[label->name] << op.text;
            }
            // Every text whole: on one line, shrunk or not, or on several.
            int oneLine = 0, wrapped = 0;
            for (const auto &[name, printed] : lines) {
                const QString own = frm.caption(name);
                EXPECT_EQ(printed.join(QString()).remove(u' '), QString(own).remove(u' ')) << name.toStdString();
                wrapped += printed.size() > 1;
                oneLine += printed.size() == 1;
            }
            EXPECT_GT(oneLine, 0);
            EXPECT_GT(wrapped, 0);
            for (size_t i = 0; i < inks.size(); ++i)
                for (size_t j = i + 1; j < inks.size(); ++j)
                    EXPECT_FALSE(inks[i].second.intersects(inks[j].second))
                        << inks[i].first.toStdString() << " and " << inks[j].first.toStdString();
            frm.close();
        }
        vCloseConnections();
    }
    EXPECT_EQ(sink.count(), 0);
}

// The same sheets printed to PDF, as the paper shows them: between the two
// halves of a row and right of the band nothing is printed. The pages are
// kept as pictures for a person to look at.
TEST_F(PrtLongTextTest, ThePdfShowsNoTextBetweenTheHalvesOrPastTheBand)
{
    constexpr int kDpi = 96; // 15 twips a pixel
    constexpr int kTwipsPerPx = kTwipsPerInch / kDpi;
    const int X = (kA4WidthTw - PrtForm::kFormWidth) / 2;
    auto pixels = [&](const QRect &onPage) {
        return QRect(onPage.left() / kTwipsPerPx, onPage.top() / kTwipsPerPx, onPage.width() / kTwipsPerPx,
                     onPage.height() / kTwipsPerPx);
    };
    struct Lang { const char *code; const char *column; };
    for (const Lang &lang : {Lang{"0", "szItalian"}, Lang{"1", "szEnglish"}}) {
        SCOPED_TRACE(lang.column);
        setKey("LINGUA", lang.code);
        ASSERT_TRUE(bStartUp());
        gszPrinter = QStringLiteral("No printer of this name");
        const QStringList texts = widestSampleTexts(lang.column).mid(0, 150);
        for (PrtKind kind : kaPrtKinds) {
            PrtForm frm(kind);
            const PrtLayout &lay = frm.sheet().layout();
            SCOPED_TRACE(lay.name.toStdString());
            vFillWithLongTexts(frm, texts);
            frm.show();
            sink.clear();
            frm.Cmd(PrtForm::cmdPrint)->click();
            ASSERT_EQ(sink.count(), 1);
            const QString pdf = sink.lastText().section(QLatin1Char('\n'), 1);
            ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
            QString error;
            const QImage page = pdfFirstPage(pdf, kDpi, &error);
            ASSERT_FALSE(page.isNull()) << error.toStdString();
            ASSERT_TRUE(page.save(szShotFile(QStringLiteral("print"),
                                             QStringLiteral("pdf_long_%1_%2.png").arg(lay.name, QString::fromLatin1(lang.code)))));

            // Right of the band's lines and logos, to the paper's edge.
            int right = 0;
            for (const PrtLineSpec &line : lay.lines)
                right = std::max(right, PrtSheet::kPageHome.x() + line.to.x());
            for (const PrtImageSpec &img : lay.paper)
                right = std::max(right, img.rect.right());
            const QRect margin = pixels(QRect(right + X + 30, 0, kA4WidthTw - right - X - 30, kA4HeightTw));
            EXPECT_EQ(inkShare(page.copy(margin)), 0.0);

            // The gap before each right-half caption, where no label, line
            // or picture lies.
            int gaps = 0;
            for (const PrtLabelSpec &l : lay.labels) {
                if (l.hidden || l.rect.left() != 5280)
                    continue;
                const QRect gap(5180, l.rect.top() + 20, 90, l.rect.height() - 40);
                const bool covered =
                    std::any_of(lay.labels.begin(), lay.labels.end(),
                                [&](const PrtLabelSpec &o) { return !o.hidden && o.rect.intersects(gap); })
                    || std::any_of(lay.lines.begin(), lay.lines.end(),
                                   [&](const PrtLineSpec &o) { return o.from.y() >= gap.top() - 30 && o.from.y() <= gap.bottom() + 30; })
                    || std::any_of(lay.paper.begin(), lay.paper.end(), [&](const PrtImageSpec &o) {
                           return o.rect.intersects(gap.translated(PrtSheet::kPageHome));
                       });
                if (covered)
                    continue;
                ++gaps;
                EXPECT_EQ(inkShare(page.copy(pixels(gap.translated(PrtSheet::kPageHome + QPoint(X, 0))))), 0.0)
                    << "before " << l.name.toStdString();
            }
            if (kind != PrtKind::Cart) {
                // The selection sheets' six-cell grid; the room sheets' first rows.
                EXPECT_GE(gaps, kind == PrtKind::CelCons || kind == PrtKind::CelProc ? 3 : 6);
            }
            frm.close();
        }
        gszPrinter.clear();
        vCloseConnections();
    }
}
