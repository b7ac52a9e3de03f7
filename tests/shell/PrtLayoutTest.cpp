/*
 * Checks the built-in print layouts that prtLayout returns for each PrtKind, and the text format
 * that parsePrtLayout reads. The first test counts each sheet's labels by name group, along with
 * its lines and pictures. The second spot-checks single label boxes, alignments, fonts, line ends
 * and page sizes. The third checks placement rules over every kind in kaPrtKinds. The last feeds
 * malformed layout text and expects a PrtLayoutError that names the faulty line. The
 * anonymous-namespace helpers groupOf and label are shared by all the tests.
 */
#include "shell/PrtKinds.h"

#include <gtest/gtest.h>

#include <map>

using namespace shell;

namespace {

// The group of a label: its first letter for sheet labels (H000), "header"
// for the named header labels.
std::string groupOf(const QString &name)
{
    // A sheet label is exactly four characters: one of the six letters, then a digit in second
    // place. So "H021" gives "H", while "NO1" (three characters) and "Ver" both give "header".
    if (name.size() == 4 && name[1].isDigit() && QStringLiteral("HBFTQP").contains(name[0]))
        return std::string(1, char(name[0].unicode()));
    return "header";
}

// Looks a label up by name. If the name is missing, it records a non-fatal failure and returns a
// default spec instead of indexing the list with -1, so the caller's comparisons fail and the test
// goes on.
const PrtLabelSpec &label(const PrtLayout &lay, const char *name)
{
    const int i = lay.labelIndex(QString::fromLatin1(name));
    EXPECT_GE(i, 0) << name;
    // This is static so that the returned reference still points at a living object after the
    // function returns.
    static const PrtLabelSpec kNone;
    return i < 0 ? kNone : lay.labels[i];
}

} // namespace

// Every preview has the labels, lines and pictures of its kind of sheet.
TEST(PrtLayout, EachPreviewHasItsInventory)
{
    // The header through p columns count labels per group, and all is the total label count.
    // Because groupOf sends every name to one of these seven groups, all equals their sum: for
    // AeroE, 9+28+12+8+55+42+2 = 156.
    struct Case { PrtKind kind; const char *name; int header, h, b, f, t, q, p, all, lines, images; };
    const Case cases[] = {
        {PrtKind::AeroE, "PrtAeroE", 9, 28, 12, 8, 55, 42, 2, 156, 10, 3},
        {PrtKind::Conde, "PrtConde", 9, 31, 10, 7, 56, 42, 2, 157, 9, 3},
        {PrtKind::Brine, "PrtBrine", 9, 40, 12, 8, 56, 42, 2, 169, 10, 3},
        {PrtKind::DryCo, "PrtDryCo", 9, 45, 14, 9, 57, 42, 2, 178, 9, 3},
        {PrtKind::CelCons, "PrtCelCons", 7, 73, 38, 50, 0, 0, 0, 168, 8, 2},
        {PrtKind::CelProc, "PrtCelProc", 7, 82, 25, 46, 0, 0, 0, 160, 8, 2},
        {PrtKind::Cart, "PrtCart", 8, 45, 0, 6, 0, 0, 0, 59, 5, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PrtLayout &lay = prtLayout(c.kind);
        EXPECT_EQ(lay.name, QString::fromLatin1(c.name));
        // std::map::operator[] inserts zero for a group that never occurs, so absent groups read
        // 0. For example, T for CelCons.
        std::map<std::string, int> n;
        for (const PrtLabelSpec &l : lay.labels)
            ++n[groupOf(l.name)];
        EXPECT_EQ(n["header"], c.header);
        EXPECT_EQ(n["H"], c.h);
        EXPECT_EQ(n["B"], c.b);
        EXPECT_EQ(n["F"], c.f);
        EXPECT_EQ(n["T"], c.t);
        EXPECT_EQ(n["Q"], c.q);
        EXPECT_EQ(n["P"], c.p);
        EXPECT_EQ(int(lay.labels.size()), c.all);
        EXPECT_EQ(int(lay.lines.size()), c.lines);
        EXPECT_EQ(int(lay.images.size()), c.images);
        // Every picture has its printed place; only the selection sheets
        // carry a technical drawing.
        EXPECT_EQ(lay.paper.size(), lay.images.size());
        // In the table, only the four selection kinds have three pictures. This check ties that
        // third picture to the presence of a T000 label.
        EXPECT_EQ(lay.images.size() == 3, lay.labelIndex(QStringLiteral("T000")) >= 0);
        // The Q labels alone are hidden.
        for (const PrtLabelSpec &l : lay.labels)
            EXPECT_EQ(l.hidden, l.name.startsWith(u'Q')) << l.name.toStdString();
    }
}

// Spot checks of places, sizes, alignment and fonts.
TEST(PrtLayout, LabelsSitWhereTheSheetPlacesThem)
{
    // Each case gives a label's expected box (x, y, width, height) and its alignment.
    struct Case { PrtKind kind; const char *name; QRect rect; PrintAlign align; };
    const auto L = PrintAlign::Left, C = PrintAlign::Center, R = PrintAlign::Right;
    const Case cases[] = {
        // header band
        {PrtKind::AeroE, "Ver", {2760, 240, 915, 255}, L},
        {PrtKind::AeroE, "Dat", {8520, 1200, 1635, 255}, L},
        {PrtKind::CelProc, "Usr", {3660, 600, 4680, 540}, L},
        {PrtKind::AeroE, "Cus", {1920, 1200, 6555, 345}, L},
        {PrtKind::Cart, "Ute", {2760, 600, 900, 255}, L},
        {PrtKind::Cart, "PRT", {3960, 240, 2400, 255}, L},
        {PrtKind::Cart, "Pag", {6480, 240, 1755, 255}, L},
        {PrtKind::Brine, "CLI", {120, 1200, 1635, 255}, L},
        // the six-cell grid of the selection sheets
        {PrtKind::AeroE, "H110", {120, 1680, 3195, 255}, L},
        {PrtKind::AeroE, "H021", {8520, 1965, 795, 255}, C},
        {PrtKind::AeroE, "H032", {9360, 2250, 975, 255}, R},
        {PrtKind::AeroE, "H051", {6600, 2535, 3735, 255}, L},
        {PrtKind::AeroE, "F000", {120, 4365, 6075, 255}, L},
        {PrtKind::AeroE, "F155", {6240, 4365, 4095, 255}, L},
        {PrtKind::AeroE, "F018", {9360, 5295, 975, 255}, R},
        {PrtKind::AeroE, "T152", {4200, 14265, 975, 255}, R},
        {PrtKind::AeroE, "P003", {5280, 10740, 5115, 240}, L},
        {PrtKind::AeroE, "NO1", {120, 15015, 10215, 255}, L},
        {PrtKind::Conde, "H041", {3360, 2535, 1815, 255}, R},
        {PrtKind::Conde, "H052", {9360, 2535, 975, 255}, L},
        {PrtKind::Conde, "T005", {8520, 3930, 1815, 255}, L},
        {PrtKind::Conde, "T102", {3360, 12975, 1815, 255}, R},
        {PrtKind::Conde, "T162", {4200, 13830, 975, 255}, R},
        {PrtKind::Brine, "T140", {120, 5175, 2955, 255}, L},
        {PrtKind::Brine, "H131", {6600, 4380, 3735, 255}, L},
        {PrtKind::Brine, "H032", {7440, 2535, 2895, 255}, L},
        {PrtKind::DryCo, "F019", {9360, 6045, 975, 255}, R},
        {PrtKind::DryCo, "B016", {3360, 6060, 795, 255}, C},
        {PrtKind::DryCo, "P013", {5280, 11460, 5115, 240}, L},
        // dimension grid
        {PrtKind::AeroE, "Q000", {120, 7485, 840, 255}, C},
        {PrtKind::AeroE, "Q011", {9480, 7485, 840, 255}, R},
        {PrtKind::Brine, "Q305", {4320, 9345, 840, 255}, R},
        {PrtKind::DryCo, "Q206", {5280, 8895, 840, 255}, C},
        // cold rooms
        {PrtKind::CelCons, "H015", {8520, 1965, 1815, 255}, L},
        {PrtKind::CelCons, "H111", {2760, 5145, 3135, 255}, L},
        {PrtKind::CelCons, "H033", {7680, 2700, 1455, 255}, C},
        {PrtKind::CelCons, "H044", {9420, 2985, 915, 255}, C},
        {PrtKind::CelCons, "H051", {1800, 3270, 4680, 255}, L},
        {PrtKind::CelCons, "H104", {9420, 4695, 915, 255}, R},
        {PrtKind::CelCons, "H171", {7440, 6855, 1275, 255}, C},
        {PrtKind::CelCons, "B122", {8760, 10740, 1335, 255}, R},
        {PrtKind::CelCons, "F091", {6360, 13845, 1035, 255}, C},
        {PrtKind::CelCons, "F123", {8760, 15120, 1335, 255}, R},
        {PrtKind::CelProc, "H202", {8760, 7710, 1335, 255}, R},
        {PrtKind::CelProc, "B081", {7440, 10560, 2655, 255}, L},
        {PrtKind::CelProc, "F093", {8760, 13920, 1335, 255}, R},
        {PrtKind::CelProc, "F102", {7440, 14400, 1275, 255}, C},
        {PrtKind::CelProc, "F113", {8760, 14880, 1335, 255}, R},
        // cart
        {PrtKind::Cart, "H101", {120, 7080, 855, 255}, L},
        {PrtKind::Cart, "H153", {4680, 10080, 4455, 570}, L},
        {PrtKind::Cart, "H013", {4680, 1680, 4455, 570}, L},
        {PrtKind::Cart, "F112", {7440, 14640, 1275, 255}, C},
    };
    for (const Case &c : cases) {
        // A missing name yields the default spec, so both comparisons below fail and report that
        // name.
        const PrtLabelSpec &l = label(prtLayout(c.kind), c.name);
        EXPECT_EQ(l.rect, c.rect) << c.name;
        EXPECT_EQ(l.align, c.align) << c.name;
    }

    // Fonts differ per label within one sheet: on Cart, F120 uses the 9.75 sans face, while H012
    // and F122 use Arial 9.
    const PrintFont sans{QStringLiteral("MS Sans Serif"), 9.75, false, false};
    const PrintFont arial{QStringLiteral("Arial"), 9, false, false};
    EXPECT_EQ(label(prtLayout(PrtKind::AeroE), "H000").font, sans);
    EXPECT_EQ(label(prtLayout(PrtKind::AeroE), "P013").font, kPrtWindowFont);
    EXPECT_EQ(label(prtLayout(PrtKind::Cart), "H012").font, arial);
    EXPECT_EQ(label(prtLayout(PrtKind::Cart), "F120").font, sans);
    EXPECT_EQ(label(prtLayout(PrtKind::Cart), "F122").font, arial);

    // Lines and pictures.
    const PrtLayout &aero = prtLayout(PrtKind::AeroE);
    // AeroE's first line is a horizontal rule at y 1560 across the page. CelCons's first rule ends
    // at 10445, not 10455, so line ends are checked per kind.
    EXPECT_EQ(aero.lines[0].from, QPoint(0, 1560));
    EXPECT_EQ(aero.lines[0].to, QPoint(10455, 1560));
    EXPECT_EQ(aero.lines[3].to, QPoint(10445, 5605));
    EXPECT_EQ(prtLayout(PrtKind::CelCons).lines[0].to, QPoint(10445, 1560));
    EXPECT_EQ(prtLayout(PrtKind::Cart).lines[1].from, QPoint(0, 11160));
    EXPECT_EQ(aero.page, QSize(10515, 15795));
    // Brine's page is 5 units taller than AeroE's, so page size is part of each layout and not
    // shared.
    EXPECT_EQ(prtLayout(PrtKind::Brine).page, QSize(10515, 15800));
    EXPECT_EQ(aero.images[2].name, QStringLiteral("TechImg"));
    EXPECT_EQ(aero.images[2].rect, QRect(360, 5805, 9500, 4750));
    EXPECT_EQ(prtLayout(PrtKind::Cart).images[0].rect, QRect(120, 120, 2535, 855));
    EXPECT_EQ(prtLayout(PrtKind::CelCons).scrollLeft, 10620);
}

// What every layout must satisfy: its labels lie on the page and do not
// cover one another (neighbouring rows may touch by a pixel, as designed),
// nor a line across them (a label high enough for two lines ends above the
// rule under it).
TEST(PrtLayout, LabelsLieOnThePageWithoutCoveringEachOther)
{
    for (PrtKind kind : kaPrtKinds) {
        const PrtLayout &lay = prtLayout(kind);
        SCOPED_TRACE(lay.name.toStdString());
        // The page box starts at the origin. QRect::contains with a rectangle requires the whole
        // label inside, edges included.
        const QRect page(QPoint(0, 0), lay.page);
        for (const PrtLabelSpec &l : lay.labels)
            EXPECT_TRUE(page.contains(l.rect)) << l.name.toStdString();
        for (const PrtLineSpec &line : lay.lines)
            EXPECT_TRUE(page.contains(line.from) && page.contains(line.to));
        // Each unordered pair of labels is checked once (j > i), which is quadratic in the label
        // count.
        for (size_t i = 0; i < lay.labels.size(); ++i)
            for (size_t j = i + 1; j < lay.labels.size(); ++j) {
                const QRect both = lay.labels[i].rect.intersected(lay.labels[j].rect);
                // An overlap counts only when it is more than 15 units both high and wide. A
                // shared strip 10 high and 3000 wide passes, while a 16 by 16 overlap fails.
                EXPECT_FALSE(both.height() > 15 && both.width() > 15)
                    << lay.labels[i].name.toStdString() << " and " << lay.labels[j].name.toStdString();
            }
        // A line counts as crossing a label only when both share a frame. Its from.y must lie
        // strictly between the label's top and bottom, and its x span must overlap the label's. A
        // rule exactly on the label's top or bottom edge passes.
        for (const PrtLabelSpec &l : lay.labels)
            for (const PrtLineSpec &line : lay.lines)
                EXPECT_FALSE(line.frame == l.frame && line.from.y() > l.rect.top() && line.from.y() < l.rect.bottom()
                             && line.from.x() < l.rect.right() && line.to.x() > l.rect.left())
                    << l.name.toStdString() << " across the line at " << line.from.y();
    }
}

// A layout that breaks the format is refused with the line at fault.
TEST(PrtLayout, MalformedLayoutsAreRefusedWithTheirLine)
{
    const QString head = QStringLiteral("name X\npage 100 100\ncols c 0:10:L 10:10:R\n");
    struct Case { const char *text; const char *line; };
    const Case cases[] = {
        {"frame 1 2", "line 4"},
        {"label A 1 2", "line 4"},
        {"label A 1 2 x", "line 4"},
        {"label A 1 2 3 Z", "line 4"},
        {"label A 1 2 3\nlabel a 4 5 6", "line 5"},
        {"row c 10 A", "line 4"},
        {"row d 10 A B", "line 4"},
        {"row c 10 . A+", "line 4"},
        {"row c 10 A:X .", "line 4"},
        {"row c 10 A%3 .", "line 4"},
        {"font \"Arial\" big", "line 4"},
        {"line 10 0", "line 4"},
    };
    for (const Case &c : cases) {
        // The parse is expected to throw. Reaching ADD_FAILURE means the bad text was accepted.
        try {
            parsePrtLayout(head + QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const PrtLayoutError &e) {
            // The message must contain "line N" for the statement at fault, not just any error.
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << c.text << ": " << e.what();
        }
    }
    // A layout lacking either its name or its page statement is refused.
    EXPECT_THROW(parsePrtLayout(QStringLiteral("page 10 10")), PrtLayoutError);
    EXPECT_THROW(parsePrtLayout(QStringLiteral("name X")), PrtLayoutError);

    // Marks of a cell in any order; a quoted font face with blanks.
    const PrtLayout lay = parsePrtLayout(head + QStringLiteral("font \"MS Sans Serif\" 12 # comment\n"
                                                              "row c 10 A:C@5,7 B\nrow c 40 C+:R .\n"
                                                              "label D 1 2 3 R h=100 font=\"Courier New\" 8\n"));
    // Row one yields A and B, and row two yields C, since "." leaves a cell empty. With D from the
    // label statement, that makes four labels in this order.
    ASSERT_EQ(lay.labels.size(), 4u);
    // "@5,7" sets the cell's x and width to 5 and 7 in place of the column's 0 and 10. The mark C
    // gives Center. The row's 10 is y, and 255 is the default height. The size 12 comes from the
    // preceding font statement.
    EXPECT_EQ(lay.labels[0].rect, QRect(5, 10, 7, 255));
    EXPECT_EQ(lay.labels[0].align, PrintAlign::Center);
    EXPECT_EQ(lay.labels[0].font.family, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(lay.labels[0].font.pointSize, 12);
    // "C+" spans both columns, so x is 0 and width is 10+10 = 20. ":R" makes it right-aligned.
    EXPECT_EQ(lay.labels[2].rect, QRect(0, 40, 20, 255));
    EXPECT_EQ(lay.labels[2].align, PrintAlign::Right);
    // The label statement sets x, y and width directly. h=100 replaces the default height, and
    // font= overrides the font statement for this label alone.
    EXPECT_EQ(lay.labels[3].rect, QRect(1, 2, 3, 100));
    EXPECT_EQ(lay.labels[3].font.family, QStringLiteral("Courier New"));
    EXPECT_EQ(lay.labels[3].align, PrintAlign::Right);
}
