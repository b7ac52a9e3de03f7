#pragma once
// A print surface over a QPainter that is already drawing on its device (a
// widget, an image, a printer): twips become device units by a fixed factor.

#include "platform/print/PrintSurface.h"

#include <QFont>

class QPainter;

class PainterSurface : public PrintSurface
{
public:
    // unitsPerTwip: device units per twip (1/15 on the screen, dpi / 1440 on
    // a printer); page: the printable area in twips.
    PainterSurface(QPainter *painter, double unitsPerTwip, QSize page);

    QSize pageSize() const override { return m_page; }

    // The Qt font of a designed font at this surface's scale.
    QFont qFont(const PrintFont &font) const;

    // The installed face that draws a designed one.
    static QString installedFamily(const QString &family);

    // Width in twips of one line of the text in the font, measured without
    // hinting at one device unit per twip: what it takes on any device.
    static double textWidth(const QString &text, const PrintFont &font);
    // Twips from the top of one line of text in the font to the next one's,
    // measured as textWidth is.
    static int lineHeight(const PrintFont &font);

protected:
    void doText(const QRect &box, const QString &text, const PrintFont &font, PrintAlign align, bool clip) override;
    void doLine(QPoint from, QPoint to) override;
    void doPicture(const QRect &box, const QImage &picture) override;
    bool doNewPage() override { return true; }
    bool doEnd() override { return true; }

    // Lets a subclass start its painter on first use: true when it draws.
    virtual bool ready() { return m_painter != nullptr; }
    void setPainter(QPainter *painter, double unitsPerTwip, QSize page);

private:
    QRectF toDevice(const QRect &box) const;
    QPointF toDevice(QPoint p) const;

    QPainter *m_painter;
    double m_scale;
    QSize m_page;
};
