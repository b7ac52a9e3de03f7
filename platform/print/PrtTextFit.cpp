#include "platform/print/PrtTextFit.h"

#include "platform/print/PainterSurface.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Share of the box a text may fill: a device may draw it a little wider
// than measured, by its own pixels; a text set below three quarters of its
// size keeps a wider margin, as a pixel is a larger share of its letters.
constexpr double kFill = 0.99;
constexpr double kFillSmall = 0.97;
// Font sizes go down in steps of one twip (1/20 point).
constexpr double kStep = 1.0 / kTwipsPerPoint;

double width(const QString &text, const PrintFont &font)
{
    return PainterSurface::textWidth(text, font);
}

// Where the text may end: between two characters as the reader sees them
// (Grapheme), or where a line may break (Line: after a blank or a hyphen).
std::vector<qsizetype> ends(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    std::vector<qsizetype> at;
    QTextBoundaryFinder finder(type, text);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary())
        at.push_back(end);
    return at;
}

// The longest start of the text that ends at one of `at` and fits in `room`
// (measured without its trailing blanks when `trim`); 0 when none fits.
qsizetype fittingEnd(const QString &text, const std::vector<qsizetype> &at, const PrintFont &font, double room, bool trim)
{
    // Binary search over the ends: the widest start that still fits.
    size_t lo = 0, hi = at.size(); // at[0, lo) fit, at[hi, ...) do not
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const QString start = text.left(at[mid]);
        if (width(trim ? start.trimmed() : start, font) <= room)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? 0 : at[lo - 1];
}

// The longest start of the text, ending between two characters as the
// reader sees them, that fits; trailing blanks dropped.
QString cut(const QString &text, const PrintFont &font, double room)
{
    return text.left(fittingEnd(text, ends(text, QTextBoundaryFinder::Grapheme), font, room, false)).trimmed();
}

// The text broken into lines that each fit in `room`: as many words on a
// line as fit, a word wider than a line broken between its characters, and
// at least one character on every line, so every character is kept.
QStringList breakLines(const QString &text, const PrintFont &font, double room)
{
    QStringList lines;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        if (width(rest, font) <= room) {
            lines << rest;
            break;
        }
        qsizetype end = fittingEnd(rest, ends(rest, QTextBoundaryFinder::Line), font, room, true);
        if (end == 0) {
            const std::vector<qsizetype> graphemes = ends(rest, QTextBoundaryFinder::Grapheme);
            end = std::max(fittingEnd(rest, graphemes, font, room, false), graphemes.front());
        }
        lines << rest.left(end).trimmed();
        rest = rest.mid(end).trimmed();
    }
    return lines;
}

// The smallest size a text is shrunk to, on the twip steps.
double leastSize(const PrintFont &font)
{
    return std::ceil(font.pointSize * kPrtMinShrink / kStep) * kStep;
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
    const double least = leastSize(font);
    smaller.pointSize = std::max(least, std::floor(font.pointSize * room / full / kStep) * kStep);
    // Widths do not scale exactly with the size: step down while it is too wide.
    while (smaller.pointSize - kStep >= least - 1e-9 && width(text, smaller) > room)
        smaller.pointSize -= kStep;
    if (width(text, smaller) <= room)
        return {text, smaller};
    return {cut(text, smaller, room), smaller};
}

PrtWrappedText wrapPrtText(const QString &text, const PrintFont &font, int boxWidth, int boxHeight)
{
    PrtWrappedText wrap{{}, font, PainterSurface::lineHeight(font)};
    if (boxWidth <= 0 || text.trimmed().isEmpty())
        return wrap;
    double room = boxWidth * kFill;
    // The text on lines at a size, and whether they fit the height.
    const auto at = [&](double size) {
        wrap.font.pointSize = size;
        wrap.lineHeight = PainterSurface::lineHeight(wrap.font);
        wrap.lines = breakLines(text, wrap.font, room);
        return wrap.lines.size() * wrap.lineHeight <= boxHeight;
    };
    if (at(font.pointSize))
        return wrap;
    // The largest size on the twip steps between one whose lines fit
    // (`fits`) and one whose lines do not (`over`), found by halving: a
    // smaller size never needs more lines.
    const auto largest = [&](double fits, double over) {
        while (over - fits > kStep * 1.5) {
            const double mid = std::round((fits + over) / 2 / kStep) * kStep;
            if (at(mid))
                fits = mid;
            else
                over = mid;
        }
        at(fits);
    };
    // Down to three quarters of the size.
    const double least = leastSize(font);
    if (at(least)) {
        largest(least, font.pointSize);
        return wrap;
    }
    // Smaller only for a text longer than its box is laid out for.
    room = boxWidth * kFillSmall;
    largest(kStep, least);
    return wrap;
}
