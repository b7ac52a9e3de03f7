/*
 * Keeps the fillable state of a print layout and draws one page of it onto a PrintSurface. That
 * state is each label's caption and visibility, each frame's place and visibility, and pictures
 * keyed by upper-cased name. Labels with a bandPlace keep their text in the shared repeating rows
 * rather than in m_captions, so setCaption, pageCaption, pageCount and rowCell all work on that
 * one row store. render picks the origin for each block and renderBlock fits each caption,
 * widening into roomRight and falling back to wrapped lines. Only a pointer to the layout is kept,
 * so the layout must outlive the sheet.
 */
#include "platform/print/PrtSheet.h"

#include "platform/print/PrintSurface.h"
#include "platform/print/PrtTextFit.h"

#include <algorithm>

PrtSheet::PrtSheet(const PrtLayout &layout)
    : m_layout(&layout)
{
    for (size_t i = 0; i < layout.labels.size(); ++i) {
        // Names are keyed upper-cased so lookups ignore case; a repeated name maps to the later
        // label, because QHash::insert replaces the value.
        m_index.insert(layout.labels[i].name.toUpper(), int(i));
        // Both vectors grow before setCaption below, so index i is already valid when it writes
        // m_captions[i].
        m_captions.push_back(QString());
        m_visible.push_back(!layout.labels[i].hidden);
        // The design caption until the sheet is filled.
        setCaption(layout.labels[i].name, layout.labels[i].caption);
    }
    for (const PrtFrameSpec &f : layout.frames)
        m_frames.push_back({f.rect, !f.hidden});
    // Window pictures and paper pictures share one map, so a name in both lists names one image.
    for (const auto *list : {&layout.images, &layout.paper})
        for (const PrtImageSpec &img : *list)
            m_pictures.insert(img.name.toUpper(), QImage());
}

int PrtSheet::index(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

bool PrtSheet::setCaption(const QString &name, const QString &text)
{
    const int i = index(name);
    if (i < 0)
        return false;
    const PrtLabelSpec &l = m_layout->labels[size_t(i)];
    if (l.bandPlace < 0) {
        m_captions[i] = text;
        return true;
    }
    // Grows the rows so this place exists: with two rows and bandPlace 3 there become four, rows 2
    // and 3 empty. setCaption only ever fills page 0's rows.
    if (int(m_rows.size()) <= l.bandPlace)
        m_rows.resize(size_t(l.bandPlace) + 1);
    QStringList &row = m_rows[size_t(l.bandPlace)];
    // Pads the row with empty cells up to bandCell.
    while (row.size() <= l.bandCell)
        row << QString();
    row[l.bandCell] = text;
    return true;
}

QString PrtSheet::caption(const QString &name) const
{
    const int i = index(name);
    // Reads page 0, so a page-number label comes back with %1 and %2 already replaced.
    return i < 0 ? QString() : pageCaption(size_t(i), 0);
}

bool PrtSheet::setLabelVisible(const QString &name, bool visible)
{
    const int i = index(name);
    if (i < 0)
        return false;
    m_visible[i] = visible;
    return true;
}

bool PrtSheet::labelVisible(const QString &name) const
{
    const int i = index(name);
    return i >= 0 && m_visible[i];
}

void PrtSheet::clearCaptions()
{
    for (QString &c : m_captions)
        c.clear();
    // With no rows left, pageCount falls back to 1.
    m_rows.clear();
}

void PrtSheet::setRows(std::vector<QStringList> rows)
{
    m_rows = std::move(rows);
}

int PrtSheet::pageCount() const
{
    const int places = m_layout->bandPlaces;
    // Rows whose cells are all empty do not count. With bandPlaces 5 and the last filled row 7,
    // the sheet takes 7 / 5 + 1 = 2 pages; with bandPlaces 0 the loop never runs and the result is
    // 1.
    int last = -1;
    for (size_t r = 0; places > 0 && r < m_rows.size(); ++r)
        if (std::any_of(m_rows[r].begin(), m_rows[r].end(), [](const QString &c) { return !c.isEmpty(); }))
            last = int(r);
    return last < 0 ? 1 : last / places + 1;
}

const QString *PrtSheet::rowCell(size_t i, int page) const
{
    const PrtLabelSpec &l = m_layout->labels[i];
    if (l.bandPlace < 0)
        return nullptr;
    // With 5 places per page, place 1 on page 2 reads row 2 * 5 + 1 = 11.
    const size_t row = size_t(page) * size_t(m_layout->bandPlaces) + size_t(l.bandPlace);
    if (row >= m_rows.size() || l.bandCell >= m_rows[row].size())
        return nullptr;
    return &m_rows[row][l.bandCell];
}

QString PrtSheet::pageCaption(size_t i, int page) const
{
    const PrtLabelSpec &l = m_layout->labels[i];
    if (l.bandPlace >= 0) {
        const QString *cell = rowCell(i, page);
        return cell ? *cell : QString();
    }
    // On page 0 of 3, "Page %1 of %2" becomes "Page 1 of 3".
    if (l.pageNumber)
        return QString(m_captions[i])
            .replace(QStringLiteral("%1"), QString::number(page + 1))
            .replace(QStringLiteral("%2"), QString::number(pageCount()));
    return m_captions[i];
}

bool PrtSheet::shownOn(size_t i, int page) const
{
    return m_visible[i] && (!m_layout->labels[i].closing || page == pageCount() - 1);
}

bool PrtSheet::setFrame(const QString &name, const QRect &place, bool visible)
{
    // m_frames follows the layout's frame order, so the layout's own index addresses it.
    const int i = m_layout->frameIndex(name);
    if (i < 0)
        return false;
    m_frames[i] = {place, visible};
    return true;
}

bool PrtSheet::setPicture(const QString &name, const QImage &picture)
{
    auto it = m_pictures.find(name.toUpper());
    if (it == m_pictures.end())
        return false;
    *it = picture;
    return true;
}

QImage PrtSheet::picture(const QString &name) const
{
    return m_pictures.value(name.toUpper());
}

void PrtSheet::render(PrintSurface &surface, Target target, int page) const
{
    // The screen draws only the page frame, at (0, 0), with its window pictures first so texts lie
    // over them; the other frames draw through renderFrame.
    if (target == Target::Screen) {
        for (const PrtImageSpec &img : m_layout->images)
            surface.drawPicture(img.rect, picture(img.name));
        renderBlock(surface, kPrtPageFrame, QPoint(), false, page);
        return;
    }
    // Only a frame's own place is added, not the page's: that is where the
    // sheet's frames have always printed.
    renderBlock(surface, kPrtPageFrame, kPageHome, true, page);
    // Each shown frame prints at its place's top-left; paper pictures come last, over the texts.
    for (size_t f = 0; f < m_frames.size(); ++f)
        if (m_frames[f].visible)
            renderBlock(surface, int(f), m_frames[f].place.topLeft(), true, page);
    for (const PrtImageSpec &img : m_layout->paper)
        surface.drawPicture(img.rect, picture(img.name));
}

void PrtSheet::renderFrame(PrintSurface &surface, int frame) const
{
    renderBlock(surface, frame, QPoint(), false, 0);
}

int PrtSheet::roomRight(size_t i, int page) const
{
    // Between a text and the next one, as between the cells of a row.
    constexpr int kGutter = 90;
    const PrtLabelSpec &l = m_layout->labels[i];
    // Starts at the layout's text limit for the page frame, or at the frame's own right edge in
    // the frame's coordinates.
    int right = l.frame == kPrtPageFrame ? m_layout->textRight : m_layout->frames[size_t(l.frame)].rect.width() - 1;
    // Up to what lies to the right on the label's rows.
    const auto stopAt = [&](const QRect &other) {
        // Only a rect that starts further right and overlaps the label's rows counts; one at left
        // 3000 caps the edge at 2909.
        if (other.left() > l.rect.left() && other.top() <= l.rect.bottom() && other.bottom() >= l.rect.top())
            right = std::min(right, other.left() - kGutter - 1);
    };
    for (size_t j = 0; j < m_layout->labels.size(); ++j) {
        const PrtLabelSpec &o = m_layout->labels[j];
        // Empty or hidden neighbours leave their room free.
        if (j != i && o.frame == l.frame && shownOn(j, page) && !pageCaption(j, page).isEmpty())
            stopAt(o.rect);
    }
    // A picture of the page, where the window shows it and where it prints
    // (pictures print over the texts).
    if (l.frame == kPrtPageFrame) {
        for (const PrtImageSpec &img : m_layout->images)
            stopAt(img.rect);
        for (const PrtImageSpec &img : m_layout->paper)
            stopAt(img.rect.translated(-kPageHome));
    }
    return std::max(right, l.rect.right());
}

void PrtSheet::renderBlock(PrintSurface &surface, int frame, QPoint origin, bool paper, int page) const
{
    // The printer font applies only on paper, and only when the layout names one.
    const std::optional<PrintFont> printer = paper ? m_layout->printerFont : std::nullopt;
    // Closing labels and lines appear only on this last page.
    const bool lastPage = page == pageCount() - 1;
    // The right edge of what the surface can draw on, in the page's coordinates.
    const int printableRight = surface.pageSize().width() - 1 - surface.offset().x();
    for (size_t i = 0; i < m_layout->labels.size(); ++i) {
        const PrtLabelSpec &l = m_layout->labels[i];
        // Text-box labels print only on paper.
        if (l.frame != frame || (l.textBox && !paper) || (l.closing && !lastPage))
            continue;
        const QString caption = pageCaption(i, page);
        if (printer) {
            // Keeps the label's bold and italic but takes the printer's family and size; this path
            // skips fitting.
            const PrintFont font{printer->family, printer->pointSize, l.font.bold, l.font.italic};
            surface.drawText(l.rect.translated(origin), caption, font);
            continue;
        }
        if (!m_visible[i])
            continue;
        QRect box = l.rect.translated(origin);
        box.setRight(std::min(box.right(), printableRight));
        if (box.width() <= 0)
            continue;
        // On paper every text starts at its label's left edge.
        PrintAlign align = paper ? PrintAlign::Left : l.align;
        PrtFittedText fit = fitPrtText(caption, l.font, box.width());
        // A cut or shrunk fit means the label is too narrow. roomRight is in layout coordinates,
        // so origin.x() shifts it onto the surface before the text is fitted again.
        if (fit.text != caption || fit.font != l.font) {
            // Too wide for its label: it runs on to the right over what
            // prints nothing, from the label's left edge.
            box.setRight(std::min(roomRight(i, page) + origin.x(), printableRight));
            align = PrintAlign::Left;
            fit = fitPrtText(caption, l.font, box.width());
        }
        if (fit.text != caption) {
            // Too wide for one line even at three quarters of its size: on
            // as many lines as it takes, within the label's height.
            const PrtWrappedText wrap = wrapPrtText(caption, l.font, box.width(), box.height());
            // Lines stack down from the box top, one lineHeight apart.
            QRect line(box.left(), box.top(), box.width(), wrap.lineHeight);
            for (const QString &text : wrap.lines) {
                surface.drawText(line, text, wrap.font, PrintAlign::Left, true);
                line.translate(0, wrap.lineHeight);
            }
            continue;
        }
        surface.drawText(box, fit.text, fit.font, align, true);
    }
    // Lines draw after the texts.
    for (const PrtLineSpec &line : m_layout->lines)
        if (line.frame == frame && (!line.closing || lastPage))
            surface.drawLine(line.from + origin, line.to + origin);
}
