#pragma once
// How a label's text is put into the room it has on a print sheet (its box,
// or the free room to its right: PrtSheet): whole in the label's font when
// it fits; otherwise in a smaller font, down to three quarters of the
// designed size (still easy to read); and when even that is too wide, cut
// after the last character that fits. A printed text then never runs into
// the text beside it or off the paper.

#include "platform/print/PrintSurface.h"

#include <QString>

struct PrtFittedText
{
    QString text;
    PrintFont font;
};

// The smallest share of the designed font size a text is shrunk to.
inline constexpr double kPrtMinShrink = 0.75;

// The text and font that fit in a box `width` twips wide (an empty text when
// the box has no width).
PrtFittedText fitPrtText(const QString &text, const PrintFont &font, int width);
