#pragma once
// How a label's text is put into the room it has on a print sheet (its box,
// or the free room to its right: PrtSheet): whole in the label's font when
// it fits; otherwise in a smaller font, down to three quarters of the
// designed size (still easy to read); and when even that is too wide for one
// line, set on as many lines as it takes within the label's height. A
// printed text is then never cut, never runs into the text beside it and
// never off the paper.

#include "platform/print/PrintSurface.h"

#include <QString>
#include <QStringList>

struct PrtFittedText
{
    QString text;
    PrintFont font;
};

// The smallest share of the designed font size a text is shrunk to (still
// easy to read): on one line, and on lines wherever its box carries it.
inline constexpr double kPrtMinShrink = 0.75;

// The text and font that fit in a box `width` twips wide (an empty text when
// the box has no width). When even three quarters of the size is too wide,
// the text is cut after the last character that fits.
PrtFittedText fitPrtText(const QString &text, const PrintFont &font, int width);

// A text set on lines, one under the other, in one font.
struct PrtWrappedText
{
    QStringList lines;
    PrintFont font;
    int lineHeight = 0; // twips from one line's top to the next
};

// The text on lines `width` twips wide, in the largest font from the
// designed size down whose lines fit in `height` twips. Lines break between
// words (after a blank or a hyphen), and inside a word only where the word
// alone is wider than a line; every character of the text is kept, only the
// blanks at a break are dropped. A layout gives each text the room its
// longest length needs at three quarters of the size or more; a text longer
// than that (longer than its field lets a user type) is set smaller still,
// whole and inside its box, rather than cut or printed over its neighbours.
PrtWrappedText wrapPrtText(const QString &text, const PrintFont &font, int width, int height);
