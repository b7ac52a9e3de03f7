#include "coldroom/RoomSketch.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <utility>

namespace coldroom {

namespace {

const QColor kInk(40, 60, 110);
const QColor kHidden(130, 150, 190);

// A dimension line with an arrow head at each end.
void dimensionLine(QPainter &p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    const QLineF l(a, b);
    for (const auto &[tip, dir] : {std::pair{a, l.unitVector()}, std::pair{b, QLineF(b, a).unitVector()}}) {
        const QPointF d(dir.dx() * 4, dir.dy() * 4);
        const QPointF n(-dir.dy() * 2.5, dir.dx() * 2.5);
        p.drawPolygon(QPolygonF({tip, tip + d + n, tip + d - n}));
    }
}

void letter(QPainter &p, QPointF centre, const QString &text, const QColor &colour)
{
    p.setPen(colour);
    p.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignCenter, text);
}

} // namespace

QPixmap pixRoomSketch(const QSize &size, const QString &length, const QString &width, const QString &height)
{
    QPixmap pix(size.isEmpty() ? QSize(192, 100) : size);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    const double w = pix.width();
    const double h = pix.height();
    // Front face (wall A) and the offset of the back edges.
    const double fx = w * 0.20, fy = h * 0.26, fw = w * 0.36, fh = h * 0.52;
    const QPointF off(w * 0.16, -h * 0.16);
    const QPointF a(fx, fy), b(fx + fw, fy), c(fx + fw, fy + fh), d(fx, fy + fh);

    // The hidden edges of the back wall C and the left wall D.
    p.setPen(QPen(kHidden, 1, Qt::DashLine));
    p.drawLine(d, d + off);
    p.drawLine(d + off, c + off);
    p.drawLine(d + off, a + off);
    // Ceiling, right wall B, front wall A (seen through).
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(225, 235, 250));
    p.drawPolygon(QPolygonF({a, b, b + off, a + off}));
    p.setBrush(QColor(200, 215, 240));
    p.drawPolygon(QPolygonF({b, c, c + off, b + off}));
    p.setBrush(QColor(235, 242, 255, 120));
    p.drawPolygon(QPolygonF({a, b, c, d}));

    // The walls' letters, those of the hidden walls lighter.
    QFont f = p.font();
    f.setPixelSize(qMax(8, int(h / 9)));
    f.setBold(true);
    p.setFont(f);
    const QPointF centre((a.x() + c.x()) / 2, (a.y() + c.y()) / 2);
    letter(p, centre, QStringLiteral("A"), kInk);
    letter(p, centre + QPointF(fw / 2 + off.x() / 2, off.y() / 2), QStringLiteral("B"), kInk);
    letter(p, centre + QPointF(off.x() * 0.6, off.y()), QStringLiteral("C"), kHidden);
    letter(p, QPointF(fx + off.x() / 2, centre.y() + off.y() / 2), QStringLiteral("D"), kHidden);

    // Dimensions: width along the front, length along the depth, height up
    // the front's left edge.
    f.setBold(false);
    f.setPixelSize(qMax(7, int(h / 11)));
    p.setFont(f);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kInk);
    const double gap = h * 0.06;
    dimensionLine(p, d + QPointF(0, gap), c + QPointF(0, gap));
    p.drawText(QRectF(fx - w * 0.1, d.y() + gap * 1.5, fw + w * 0.2, h - d.y() - gap * 1.5), Qt::AlignHCenter | Qt::AlignTop,
               width);
    dimensionLine(p, c + QPointF(gap, 0), c + off + QPointF(gap, 0));
    p.drawText(QRectF(c.x() + gap * 2, c.y() + 1, w - c.x() - gap * 2, h * 0.2), Qt::AlignLeft | Qt::AlignTop, length);
    dimensionLine(p, a + QPointF(-gap, 0), d + QPointF(-gap, 0));
    p.save();
    p.translate(fx - gap * 2, (a.y() + d.y()) / 2);
    p.rotate(-90);
    p.drawText(QRectF(-fh, -h * 0.14, fh * 2, h * 0.14), Qt::AlignHCenter | Qt::AlignBottom, height);
    p.restore();
    return pix;
}

} // namespace coldroom
