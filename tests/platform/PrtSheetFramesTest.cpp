// A sheet with frames, text boxes and the printer's way of printing: what
// the format reads and where the renderer puts each item, on paper and on
// the screen.
#include "platform/print/PrtSheet.h"
#include "platform/print/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

const QString kSheet = QStringLiteral(R"(name Frames
page 5000 6000
printer "Arial" 8.25
image logo 10 20 300 200
paper logo 40 50 600 400
font "MS Sans Serif" 8.25
label top 100 100 900 text="Customer"
box entry 1100 100 2000 285
line 500 0 4000
frame upper 0 1000 4000 1500
label a 100 100 900 R bold text="Flow"
label b 1100 100 900 hidden italic text="Dcoll"
line 15 0 4000
frame lower 60 3000 4000 1500 hidden
label c 100 100 900 text="Fan"
)");

std::vector<QString> texts(const RecordedDocument &doc)
{
    std::vector<QString> out;
    for (const PrintOp &op : doc.all(PrintOp::Text))
        out.push_back(op.text);
    return out;
}

} // namespace

TEST(PrtSheetFrames, TheFormatReadsFramesBoxesAndThePrinterFont)
{
    const PrtLayout lay = parsePrtLayout(kSheet);
    ASSERT_EQ(lay.frames.size(), 2u);
    EXPECT_EQ(lay.frames[0].rect, QRect(0, 1000, 4000, 1500));
    EXPECT_TRUE(lay.frames[1].hidden);
    ASSERT_TRUE(lay.printerFont.has_value());
    EXPECT_EQ(*lay.printerFont, (PrintFont{QStringLiteral("Arial"), 8.25, false, false}));
    const PrtLabelSpec &entry = lay.labels[size_t(lay.labelIndex(QStringLiteral("entry")))];
    EXPECT_TRUE(entry.textBox);
    EXPECT_EQ(entry.rect, QRect(1100, 100, 2000, 285));
    EXPECT_EQ(entry.frame, kPrtPageFrame);
    const PrtLabelSpec &b = lay.labels[size_t(lay.labelIndex(QStringLiteral("b")))];
    EXPECT_EQ(b.frame, 0);
    EXPECT_TRUE(b.hidden);
    EXPECT_TRUE(b.font.italic);
    EXPECT_FALSE(b.font.bold);
    EXPECT_EQ(b.caption, QStringLiteral("Dcoll"));
    EXPECT_EQ(lay.lines[1].frame, 0);
    // Without a text the name is the caption; an empty text is one.
    EXPECT_EQ(parsePrtLayout(QStringLiteral("name X\npage 9 9\nlabel n 1 2 3\nlabel e 1 2 3 text=\"\"")).labels[0].caption,
              QStringLiteral("n"));
    EXPECT_EQ(parsePrtLayout(QStringLiteral("name X\npage 9 9\nlabel e 1 2 3 text=\"\"")).labels[0].caption, QString());

    for (const char *bad : {"frame f 1 2 3", "frame f 1 2 3 4 shown", "frame f 1 2 3 4\nframe F 5 6 7 8",
                            "frame f 1 2 3 4\nimage p 1 2 3 4", "box b 1 2 3", "printer \"Arial\""})
        EXPECT_THROW(parsePrtLayout(QStringLiteral("name X\npage 100 100\n") + QString::fromUtf8(bad)), PrtLayoutError)
            << bad;
}

// On paper: the page's items at (60, 360) plus their own, a shown frame's
// at the frame's place; hidden labels of a shown frame print, nothing of a
// hidden frame does; every text whole in the printer's face with its own
// bold and italic; the pictures last.
TEST(PrtSheetFrames, PaperPutsEachItemAtItsContainersPlace)
{
    const PrtLayout lay = parsePrtLayout(kSheet);
    PrtSheet sheet(lay);
    sheet.setCaption(QStringLiteral("entry"), QStringLiteral("Frigo Nord, a name far wider than its box"));
    sheet.setPicture(QStringLiteral("logo"), QImage(4, 2, QImage::Format_RGB32));
    RecordingSurface paper;
    sheet.render(paper, PrtSheet::Target::Paper);
    const RecordedDocument &doc = paper.document();
    EXPECT_EQ(texts(doc), (std::vector<QString>{QStringLiteral("Customer"),
                                                QStringLiteral("Frigo Nord, a name far wider than its box"),
                                                QStringLiteral("Flow"), QStringLiteral("Dcoll")}));
    const PrintOp *entry = doc.text(QStringLiteral("Frigo Nord, a name far wider than its box"));
    EXPECT_EQ(entry->box, QRect(60 + 1100, 360 + 100, 2000, 285));
    EXPECT_FALSE(entry->clip);
    const PrintOp *flow = doc.text(QStringLiteral("Flow"));
    EXPECT_EQ(flow->box.topLeft(), QPoint(100, 1000 + 100));
    EXPECT_EQ(flow->align, PrintAlign::Left);
    EXPECT_EQ(flow->font, (PrintFont{QStringLiteral("Arial"), 8.25, true, false}));
    EXPECT_TRUE(doc.text(QStringLiteral("Dcoll"))->font.italic);
    const auto lines = doc.all(PrintOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, QPoint(60, 360 + 500));
    EXPECT_EQ(lines[1].from, QPoint(0, 1000 + 15));
    ASSERT_EQ(doc.ops.size(), 7u);
    EXPECT_EQ(doc.ops.back().kind, PrintOp::Picture);
    EXPECT_EQ(doc.ops.back().box, QRect(40, 50, 600, 400));

    // The window moved the frames and showed the lower one.
    sheet.setFrame(QStringLiteral("upper"), QRect(0, 2000, 4000, 1500), false);
    sheet.setFrame(QStringLiteral("lower"), QRect(60, 1320, 4000, 1500), true);
    RecordingSurface moved;
    sheet.render(moved, PrtSheet::Target::Paper);
    EXPECT_EQ(moved.document().text(QStringLiteral("Flow")), nullptr);
    ASSERT_NE(moved.document().text(QStringLiteral("Fan")), nullptr);
    EXPECT_EQ(moved.document().text(QStringLiteral("Fan"))->box.topLeft(), QPoint(60 + 100, 1320 + 100));
}

// On the screen the page draws its picture, its own shown labels (not the
// text box, which the window shows) and lines; a frame draws its own in its
// coordinates, aligned as designed.
TEST(PrtSheetFrames, TheScreenDrawsThePageAndEachFrameApart)
{
    const PrtLayout lay = parsePrtLayout(kSheet);
    PrtSheet sheet(lay);
    sheet.setPicture(QStringLiteral("logo"), QImage(4, 2, QImage::Format_RGB32));
    RecordingSurface page;
    sheet.render(page, PrtSheet::Target::Screen);
    EXPECT_EQ(texts(page.document()), std::vector<QString>{QStringLiteral("Customer")});
    EXPECT_EQ(page.document().all(PrintOp::Picture).size(), 1u);
    EXPECT_EQ(page.document().all(PrintOp::Line).size(), 1u);

    RecordingSurface upper;
    sheet.renderFrame(upper, 0);
    EXPECT_EQ(texts(upper.document()), std::vector<QString>{QStringLiteral("Flow")}) << "the hidden label is not drawn";
    EXPECT_EQ(upper.document().text(QStringLiteral("Flow"))->box.topLeft(), QPoint(100, 100));
    EXPECT_EQ(upper.document().text(QStringLiteral("Flow"))->align, PrintAlign::Right);
    EXPECT_EQ(upper.document().all(PrintOp::Line)[0].from, QPoint(0, 15));
}
