#include "platform/print/PrtTextFit.h"

#include "platform/print/PainterSurface.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Share of the box a text may fill: devices round the font to their own
// pixels, which may draw it a little wider than measured.
constexpr double kFill = 0.99;
// Font sizes go down in steps of one twip (1/20 point).
constexpr double kStep = 1.0 / kTwipsPerPoint;

double width(const QString &text, const PrintFont &font)
{
    return PainterSurface::textWidth(text, font);
}

// The longest start of the text, ending between two characters as the
// reader sees them, that fits; trailing blanks dropped.
QString cut(const QString &text, const PrintFont &font, double room)
{
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.push_back(at);
    // Binary search over the ends: the widest start that still fits.
    size_t lo = 0, hi = ends.size(); // ends[0, lo) fit, ends[hi, ...) do not
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (width(text.left(ends[mid]), font) <= room)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? QString() : text.left(ends[lo - 1]).trimmed();
}

} // namespace

PrtFittedText fitPrtText(const QString &text, const PrintFont &font, int boxWidth)
{
    if (boxWidth <= 0)
        return {QString(), font};
    const double room = boxWidth * kFill;
    const double full = width(text, font);
    if (full <= room)
        return {text, font};

    PrintFont smaller = font;
    const double least = std::ceil(font.pointSize * kPrtMinShrink / kStep) * kStep;
    smaller.pointSize = std::max(least, std::floor(font.pointSize * room / full / kStep) * kStep);
    // Widths do not scale exactly with the size: step down while it is too wide.
    while (smaller.pointSize - kStep >= least - 1e-9 && width(text, smaller) > room)
        smaller.pointSize -= kStep;
    if (width(text, smaller) <= room)
        return {text, smaller};
    return {cut(text, smaller, room), smaller};
}
