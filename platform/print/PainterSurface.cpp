/*
 * Draws print text, lines and pictures through a QPainter from coordinates in twips, multiplying
 * each by m_scale to reach device units. Fonts come from fontAt, which maps the designed family
 * through installedFamily and sets a pixel size at a given scale. textWidth and lineHeight measure
 * at one unit per twip without hinting, and doText draws in that same font under a painter scale,
 * so what is drawn matches what was measured. Each draw step first asks ready() and saves and
 * restores the painter around its own pen, font or hint changes.
 */
#include "platform/print/PainterSurface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Line width in twips: one screen pixel.
constexpr double kLineWidthTw = 15.0;

} // namespace

PainterSurface::PainterSurface(QPainter *painter, double unitsPerTwip, QSize page)
    : m_painter(painter), m_scale(unitsPerTwip), m_page(page)
{
}

void PainterSurface::setPainter(QPainter *painter, double unitsPerTwip, QSize page)
{
    m_painter = painter;
    m_scale = unitsPerTwip;
    m_page = page;
}

QString PainterSurface::installedFamily(const QString &family)
{
    // An empty family, or any of these names matched without regard to case, becomes Liberation
    // Sans; every other name is returned as given.
    static const QLatin1String kDesktopSans[] = {QLatin1String("MS Sans Serif"), QLatin1String("Arial"),
                                                 QLatin1String("Helvetica")};
    if (family.isEmpty())
        return QStringLiteral("Liberation Sans");
    for (QLatin1String sans : kDesktopSans)
        if (family.compare(sans, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Liberation Sans");
    return family;
}

namespace {

QFont fontAt(const PrintFont &font, double unitsPerTwip)
{
    QFont f(PainterSurface::installedFamily(font.family));
    f.setStyleHint(QFont::SansSerif);
    // Points become twips by kTwipsPerPoint, then device pixels by the scale; the size is rounded
    // and held at least 1, so a very small font at a small scale still gives a valid QFont.
    f.setPixelSize(std::max(1, int(std::lround(font.pointSize * kTwipsPerPoint * unitsPerTwip))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

} // namespace

QFont PainterSurface::qFont(const PrintFont &font) const
{
    return fontAt(font, m_scale);
}

double PainterSurface::textWidth(const QString &text, const PrintFont &font)
{
    // A scale of 1.0 makes the pixel size equal the size in twips, so the advance comes back in
    // twips.
    QFont f = fontAt(font, 1.0);
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(f).horizontalAdvance(text);
}

int PainterSurface::lineHeight(const PrintFont &font)
{
    QFont f = fontAt(font, 1.0);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Rounded up so lines laid out in whole twips never overlap.
    return int(std::ceil(QFontMetricsF(f).lineSpacing()));
}

QRectF PainterSurface::toDevice(const QRect &box) const
{
    return QRectF(box.left() * m_scale, box.top() * m_scale, box.width() * m_scale, box.height() * m_scale);
}

QPointF PainterSurface::toDevice(QPoint p) const
{
    return QPointF(p.x() * m_scale, p.y() * m_scale);
}

void PainterSurface::doText(const QRect &box, const QString &text, const PrintFont &font, PrintAlign align, bool clip)
{
    if (text.isEmpty() || !ready())
        return;
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    switch (align) {
    case PrintAlign::Left: flags |= Qt::AlignLeft; break;
    case PrintAlign::Center: flags |= Qt::AlignHCenter; break;
    case PrintAlign::Right: flags |= Qt::AlignRight; break;
    }
    if (!clip)
        flags |= Qt::TextDontClip;
    // Drawn in twips, in the font as textWidth measures it, and scaled to
    // the device: a font set in the device's whole pixels (on the screen a
    // pixel is 15 twips) would draw a text up to a few per cent wider than
    // measured, and a line that fills its room would be cut at its edge.
    QFont measured = fontAt(font, 1.0);
    measured.setHintingPreference(QFont::PreferNoHinting);
    m_painter->save();
    m_painter->scale(m_scale, m_scale);
    m_painter->setFont(measured);
    m_painter->setPen(Qt::black);
    // The box stays in twips because the painter was scaled just above.
    m_painter->drawText(QRectF(box), flags, text);
    m_painter->restore();
}

void PainterSurface::doLine(QPoint from, QPoint to)
{
    if (!ready())
        return;
    m_painter->save();
    // 15 twips at scale: on the screen, at 1/15, that is 1 pixel; at 600 dpi (600/1440) it is 6.25
    // units. It is never under 1 unit, so a line at a tiny scale stays visible.
    m_painter->setPen(QPen(Qt::black, std::max(1.0, kLineWidthTw * m_scale)));
    m_painter->drawLine(toDevice(from), toDevice(to));
    m_painter->restore();
}

void PainterSurface::doPicture(const QRect &box, const QImage &picture)
{
    if (!ready())
        return;
    m_painter->save();
    // Smooth transform keeps a picture scaled into its box from looking blocky.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(toDevice(box), picture);
    m_painter->restore();
}
