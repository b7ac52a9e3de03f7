/*
 * Keeps one layout's label captions, visibility and pictures, and draws them on a print surface.
 * Every label gets an upper-cased name key pointing to its position, which the caption and
 * visibility vectors share, so each lookup by name goes through index(). The layout is held by
 * pointer and must outlive the sheet.
 */
#include "shell/PrtSheet.h"

#include "platform/print/PrintSurface.h"
#include "shell/PrtTextFit.h"

#include <algorithm>

namespace shell {

PrtSheet::PrtSheet(const PrtLayout &layout)
    : m_layout(&layout)
{
    for (size_t i = 0; i < layout.labels.size(); ++i) {
        // A repeated name replaces the earlier entry, so only the last label of that name is
        // reached by name; all of them are still drawn.
        m_index.insert(layout.labels[i].name.toUpper(), int(i));
        m_captions.push_back(layout.labels[i].name); // the placeholder until the sheet is reset
        m_visible.push_back(!layout.labels[i].hidden);
    }
    for (const PrtImageSpec &img : layout.images)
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
    m_captions[i] = text;
    return true;
}

QString PrtSheet::caption(const QString &name) const
{
    const int i = index(name);
    return i < 0 ? QString() : m_captions[i];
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
    // An unknown name reads as hidden.
    return i >= 0 && m_visible[i];
}

void PrtSheet::clearCaptions()
{
    for (QString &c : m_captions)
        c.clear();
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

void PrtSheet::render(PrintSurface &surface, Target target) const
{
    const bool paper = target == Target::Paper;
    const QPoint home = paper ? kPageHome : QPoint();
    // The right edge of what the surface can draw on, in the page's coordinates.
    const int printableRight = surface.pageSize().width() - 1 - surface.offset().x();
    // On screen the pictures are drawn first, under the texts.
    if (!paper)
        for (const PrtImageSpec &img : m_layout->images)
            surface.drawPicture(img.rect, picture(img.name));
    for (size_t i = 0; i < m_layout->labels.size(); ++i) {
        if (!m_visible[i])
            continue;
        const PrtLabelSpec &l = m_layout->labels[i];
        QRect box = l.rect.translated(home);
        box.setRight(std::min(box.right(), printableRight));
        // A box that starts at or beyond the printable edge is left with no width and is not
        // drawn.
        if (box.width() <= 0)
            continue;
        const PrtFittedText fit = fitPrtText(m_captions[i], l.font, box.width());
        // On paper every text is drawn left-aligned, whatever its label's alignment.
        surface.drawText(box, fit.text, fit.font, paper ? PrintAlign::Left : l.align, true);
    }
    for (const PrtLineSpec &line : m_layout->lines)
        surface.drawLine(line.from + home, line.to + home);
    if (paper)
        for (const PrtImageSpec &img : m_layout->paper)
            surface.drawPicture(img.rect, picture(img.name));
}

} // namespace shell
