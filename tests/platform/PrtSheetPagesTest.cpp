// A sheet whose rows repeat over pages: what the format reads, how many
// pages the rows take, and what each page draws (its rows, its number, the
// closing block on the last page only).
#include "platform/print/PrtSheet.h"
#include "platform/print/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

// Three places a page, two cells a row; a page number in the header, a
// total and its rule closing the sheet.
const QString kSheet = QStringLiteral(R"(name Pages
page 5000 6000
font "Arial" 9
label title 100 100 2000 text="Order"
label num 2200 100 1500 pageno text="p. %1 / %2"
line 500 0 4000
cols c 100:900:L 1100:2000:L:400
rows c 1000 500 3 R 1 2
closing
line 3000 0 4000
label total 100 3200 2000 text="Total"
)");

// The texts a page draws, in order, and its lines' heights.
QStringList pageTexts(const PrtSheet &sheet, int page, QList<int> *lines = nullptr)
{
    RecordingSurface paper;
    sheet.render(paper, PrtSheet::Target::Paper, page);
    QStringList out;
    for (const PrintOp &op : paper.document().all(PrintOp::Text))
        if (!op.text.isEmpty())
            out << op.text;
    if (lines)
        for (const PrintOp &op : paper.document().all(PrintOp::Line))
            *lines << op.from.y() - PrtSheet::kPageHome.y();
    return out;
}

std::vector<QStringList> rows(int count)
{
    std::vector<QStringList> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({QString::number(100 + i), QStringLiteral("M%1").arg(i)});
    return out;
}

} // namespace

TEST(PrtSheetPages, TheFormatReadsRowsThatRepeatAndWhatClosesTheSheet)
{
    const PrtLayout lay = parsePrtLayout(kSheet);
    EXPECT_EQ(lay.bandPlaces, 3);
    // Place r's labels are R, r in two digits and the cell's suffix.
    const PrtLabelSpec &r32 = lay.labels[size_t(lay.labelIndex(QStringLiteral("R032")))];
    EXPECT_EQ(r32.rect, QRect(1100, 2000, 2000, 400));
    EXPECT_EQ(r32.bandPlace, 2);
    EXPECT_EQ(r32.bandCell, 1);
    EXPECT_EQ(lay.labelIndex(QStringLiteral("R041")), -1);
    EXPECT_TRUE(lay.labels[size_t(lay.labelIndex(QStringLiteral("num")))].pageNumber);
    EXPECT_TRUE(lay.labels[size_t(lay.labelIndex(QStringLiteral("total")))].closing);
    EXPECT_FALSE(lay.labels[size_t(lay.labelIndex(QStringLiteral("title")))].closing);
    ASSERT_EQ(lay.lines.size(), 2u);
    EXPECT_FALSE(lay.lines[0].closing);
    EXPECT_TRUE(lay.lines[1].closing);

    const QString head = QStringLiteral("name X\npage 9000 9000\ncols c 0:10:L 10:10:R:300\n");
    for (const char *bad : {"rows c 10 300 3 R 1", "rows d 10 300 3 R 1 2", "rows c 10 299 3 R 1 2",
                            "rows c 10 300 0 R 1 2", "rows c 10 300 3 R 1 2\nrows c 2000 300 3 S 1 2",
                            "closing\nrows c 10 300 3 R 1 2", "closing x"})
        EXPECT_THROW(parsePrtLayout(head + QString::fromUtf8(bad)), PrtLayoutError) << bad;
    // A cell without a label.
    const PrtLayout one = parsePrtLayout(head + QStringLiteral("rows c 10 300 2 R . 2"));
    ASSERT_EQ(one.labels.size(), 2u);
    EXPECT_EQ(one.labels[1].name, QStringLiteral("R022"));
    EXPECT_EQ(one.labels[1].bandCell, 1);
}

// Seven rows on three places a page take three pages: each has the header
// with its own number, its rows in their places, and only the last the
// closing block. A sheet without rows, or with fewer than a page, has one.
TEST(PrtSheetPages, RowsFillThePlacesPageAfterPage)
{
    const PrtLayout lay = parsePrtLayout(kSheet);
    PrtSheet sheet(lay);
    sheet.clearCaptions();
    EXPECT_EQ(sheet.pageCount(), 1);
    sheet.setCaption(QStringLiteral("title"), QStringLiteral("Order"));
    sheet.setCaption(QStringLiteral("num"), QStringLiteral("p. %1 / %2"));
    sheet.setCaption(QStringLiteral("total"), QStringLiteral("Total"));
    // The labels of the first page name the first rows.
    sheet.setCaption(QStringLiteral("R032"), QStringLiteral("M3"));
    EXPECT_EQ(sheet.pageCount(), 1);
    EXPECT_EQ(pageTexts(sheet, 0), (QStringList{"Order", "p. 1 / 1", "M3", "Total"}));

    sheet.setRows(rows(7));
    EXPECT_EQ(sheet.caption(QStringLiteral("R012")), QStringLiteral("M1"));
    ASSERT_EQ(sheet.pageCount(), 3);
    QList<int> lines[3];
    EXPECT_EQ(pageTexts(sheet, 0, &lines[0]), (QStringList{"Order", "p. 1 / 3", "101", "M1", "102", "M2", "103", "M3"}));
    EXPECT_EQ(pageTexts(sheet, 1, &lines[1]), (QStringList{"Order", "p. 2 / 3", "104", "M4", "105", "M5", "106", "M6"}));
    EXPECT_EQ(pageTexts(sheet, 2, &lines[2]), (QStringList{"Order", "p. 3 / 3", "107", "M7", "Total"}));
    EXPECT_EQ(lines[0], QList<int>{500});
    EXPECT_EQ(lines[1], QList<int>{500});
    EXPECT_EQ(lines[2], (QList<int>{500, 3000}));
    // Row 7 lies in the first place of its page, as row 1 on the first.
    RecordingSurface paper;
    sheet.render(paper, PrtSheet::Target::Paper, 2);
    ASSERT_NE(paper.document().text(QStringLiteral("M7")), nullptr);
    EXPECT_EQ(paper.document().text(QStringLiteral("M7"))->box.topLeft(), QPoint(1100, 1000) + PrtSheet::kPageHome);
    // On the screen, alike.
    RecordingSurface screen(lay.page);
    sheet.render(screen, PrtSheet::Target::Screen, 1);
    EXPECT_NE(screen.document().text(QStringLiteral("p. 2 / 3")), nullptr);
    EXPECT_NE(screen.document().text(QStringLiteral("M6")), nullptr);
    EXPECT_EQ(screen.document().text(QStringLiteral("Total")), nullptr);

    // Exactly three pages of rows, then empty rows after them: three pages.
    std::vector<QStringList> nine = rows(9);
    nine.push_back({QString(), QString()});
    sheet.setRows(nine);
    EXPECT_EQ(sheet.pageCount(), 3);
    sheet.setRows(rows(10));
    EXPECT_EQ(sheet.pageCount(), 4);
    sheet.clearCaptions();
    EXPECT_EQ(sheet.pageCount(), 1);
}
