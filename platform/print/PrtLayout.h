#pragma once
// Layouts of printable sheets, kept as text and read by one parser (the
// format: PrtLayout.md beside this file). Positions in twips: labels, lines
// and pictures on the page or in a frame of it, buttons and scroll bar on
// the window that shows the sheet.

#include "platform/print/PrintSurface.h"

#include <QRect>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

// The page itself, as the frame of what lies on it directly.
inline constexpr int kPrtPageFrame = -1;

struct PrtLabelSpec
{
    QString name;
    QRect rect;
    PrintAlign align = PrintAlign::Left;
    PrintFont font;
    bool hidden = false;
    int frame = kPrtPageFrame;
    QString caption;      // the caption at design: its text="...", else its name
    bool textBox = false; // a text box: the window shows its own control there, and its text prints
    bool closing = false; // closes the sheet: shown on its last page only
    bool pageNumber = false; // in its caption "%1" is the page's number and "%2" the sheet's pages
    // A label of the rows that repeat over pages (PrtLayout::bandPlaces):
    // its place on a page (0 for the first) and its cell in the row; -1 otherwise.
    int bandPlace = -1;
    int bandCell = -1;
};

struct PrtLineSpec
{
    QPoint from, to;
    int frame = kPrtPageFrame;
    bool closing = false; // drawn on the sheet's last page only
};

// A picture: where the window shows it and where it is printed.
struct PrtImageSpec
{
    QString name;
    QRect rect;
};

struct PrtButtonSpec
{
    int index = 0;
    QRect rect;
};

// A frame of the page: its labels and lines are placed from its top-left
// corner, and the window may move, resize, show and hide it.
struct PrtFrameSpec
{
    QString name;
    QRect rect;
    bool hidden = false;
};

struct PrtLayout
{
    QString name;                        // "PrtAeroE"
    QSize page;                          // the page frame
    int scrollLeft = 0;                  // left edge of the scroll bar
    std::vector<PrtButtonSpec> buttons;
    std::vector<PrtFrameSpec> frames;    // in printing order
    std::vector<PrtLabelSpec> labels;    // in the window's order
    std::vector<PrtLineSpec> lines;
    std::vector<PrtImageSpec> images;    // on the window
    std::vector<PrtImageSpec> paper;     // on paper, in printing order
    // When set, the sheet prints as a printer prints text: every label and
    // text box of a shown frame, hidden or not, whole, in this face and size
    // with its own bold and italic. Otherwise each shown label prints in its
    // own font in its box, or in the room to its right (PrtSheet::render).
    std::optional<PrintFont> printerFont;
    // The right edge of the page's label area (the furthest right edge of a
    // label on the page): a text wider than its label may run on up to here
    // (in a frame, up to the frame's own edge).
    int textRight = 0;
    // Places of the rows that repeat over pages on one page (0: the sheet
    // has none). The sheet holds as many such rows as it is given; they fill
    // the places page after page, and each page carries everything else the
    // layout holds but what closes the sheet, which its last page carries.
    int bandPlaces = 0;

    // Index of the label of that name (without regard to case), -1 if none.
    int labelIndex(const QString &name) const;
    // Index of the frame of that name (without regard to case), -1 if none.
    int frameIndex(const QString &name) const;
};

// The window's default font (that of labels marked font=window).
inline const PrintFont kPrtWindowFont{QStringLiteral("MS Sans Serif"), 8.25, false, false};

// A layout that does not follow the format.
class PrtLayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a layout; throws PrtLayoutError naming the line at fault.
PrtLayout parsePrtLayout(const QString &text);

// The layout in a file (a resource built into the program or library), read
// once; throws PrtLayoutError naming the file when it is missing or faulty.
const PrtLayout &loadPrtLayout(const QString &file);
