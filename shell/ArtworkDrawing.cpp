#include "shell/ArtworkDrawing.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace shell {

QColor clrMainBack()
{
    return QColor(96, 125, 204);
}

namespace {

// A fan seen from the front: ring, guard and five blades.
void vDrawFan(QPainter &p, const QPointF &c, qreal r)
{
    p.save();
    p.setPen(QPen(QColor(30, 40, 70), r * 0.06));
    QRadialGradient ring(c, r);
    ring.setColorAt(0.0, QColor(70, 80, 105));
    ring.setColorAt(1.0, QColor(35, 42, 62));
    p.setBrush(ring);
    p.drawEllipse(c, r, r);

    p.setBrush(QColor(175, 185, 205));
    p.setPen(QPen(QColor(60, 70, 95), r * 0.02));
    for (int i = 0; i < 5; ++i) {
        const qreal a = qDegreesToRadians(72.0 * i);
        QPainterPath blade;
        blade.moveTo(c);
        const QPointF tip1(c.x() + r * 0.86 * qCos(a), c.y() + r * 0.86 * qSin(a));
        const QPointF tip2(c.x() + r * 0.86 * qCos(a + 0.62), c.y() + r * 0.86 * qSin(a + 0.62));
        const QPointF ctl(c.x() + r * 1.05 * qCos(a + 0.2), c.y() + r * 1.05 * qSin(a + 0.2));
        blade.lineTo(tip1);
        blade.quadTo(ctl, tip2);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    p.setBrush(QColor(45, 50, 65));
    p.drawEllipse(c, r * 0.16, r * 0.16);

    // The guard: concentric rings and a cross.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 215, 225, 150), r * 0.025));
    for (qreal k = 0.3; k < 1.0; k += 0.22)
        p.drawEllipse(c, r * k, r * k);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.restore();
}

// A finned coil seen from the side: fins as thin lines, tubes as circles.
void vDrawCoil(QPainter &p, const QRectF &r, int rows, int tubes)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, QColor(205, 212, 222));
    g.setColorAt(1.0, QColor(150, 160, 178));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 70, 95), 1.5));
    p.drawRect(r);

    p.setPen(QPen(QColor(120, 130, 150), 0.8));
    for (qreal y = r.top() + 3; y < r.bottom(); y += 3.2)
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));

    const qreal dx = r.width() / rows;
    const qreal dy = r.height() / tubes;
    const qreal tr = qMin(dx, dy) * 0.28;
    p.setPen(QPen(QColor(120, 70, 30), 1.2));
    p.setBrush(QColor(200, 120, 60));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < tubes; ++j) {
            // Staggered tubes, as in the usual coil geometries.
            const qreal off = (i % 2) ? dy * 0.5 : 0.0;
            const qreal y = r.top() + dy * 0.25 + dy * j + off;
            if (y + tr > r.bottom())
                continue;
            p.drawEllipse(QPointF(r.left() + dx * (i + 0.5), y + dy * 0.25), tr, tr);
        }
    p.restore();
}

void vDrawSnowflake(QPainter &p, const QPointF &c, qreal r, const QColor &col)
{
    p.save();
    p.setPen(QPen(col, qMax<qreal>(1.0, r * 0.11), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        const qreal a = qDegreesToRadians(60.0 * i - 90.0);
        const QPointF end(c.x() + r * qCos(a), c.y() + r * qSin(a));
        p.drawLine(c, end);
        for (qreal k : {0.45, 0.72}) {
            const QPointF b(c.x() + r * k * qCos(a), c.y() + r * k * qSin(a));
            const qreal len = r * (k < 0.5 ? 0.32 : 0.22);
            for (qreal s : {-1.0, 1.0}) {
                const qreal aa = a + s * qDegreesToRadians(45.0);
                p.drawLine(b, QPointF(b.x() + len * qCos(aa), b.y() + len * qSin(aa)));
            }
        }
    }
    p.restore();
}

} // namespace

QImage imgMainBackground(const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(clrMainBack());
    if (size.isEmpty())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, clrMainBack().lighter(112));
    sky.setColorAt(0.55, clrMainBack());
    sky.setColorAt(1.0, clrMainBack().darker(135));
    p.fillRect(QRectF(0, 0, w, h), sky);

    // Faint fin lines across the whole picture.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    for (qreal x = 0; x < w; x += 6)
        p.drawLine(QPointF(x, 0), QPointF(x, h));

    // The unit cooler: a casing with three fans, the coil behind it.
    const QRectF casing(w * 0.08, h * 0.24, w * 0.52, h * 0.34);
    p.setPen(QPen(QColor(35, 45, 75), 2));
    QLinearGradient metal(casing.topLeft(), casing.bottomLeft());
    metal.setColorAt(0.0, QColor(236, 239, 244));
    metal.setColorAt(1.0, QColor(176, 184, 198));
    p.setBrush(metal);
    p.drawRoundedRect(casing, 6, 6);
    // Fans sit side by side: in a narrow window they shrink with the casing
    // rather than overlap and stand out of it.
    const qreal fr = qMin(casing.height() * 0.36, casing.width() * 0.14);
    for (int i = 0; i < 3; ++i)
        vDrawFan(p, QPointF(casing.left() + casing.width() * (0.19 + 0.31 * i), casing.center().y()), fr);
    // Drip tray under the casing.
    p.setBrush(QColor(120, 130, 150));
    p.drawRect(QRectF(casing.left() + 8, casing.bottom(), casing.width() - 16, h * 0.025));

    // The finned coil block with its copper tubes.
    vDrawCoil(p, QRectF(w * 0.68, h * 0.17, w * 0.16, h * 0.48), 4, 8);

    // Air flow arrows through the coil.
    p.setPen(QPen(QColor(230, 240, 255, 190), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = h * (0.27 + 0.14 * i);
        const qreal x0 = w * 0.875;
        const qreal x1 = w * 0.955;
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
        p.drawLine(QPointF(x1, y), QPointF(x1 - 8, y - 5));
        p.drawLine(QPointF(x1, y), QPointF(x1 - 8, y + 5));
    }

    vDrawSnowflake(p, QPointF(w * 0.9, h * 0.76), h * 0.07, QColor(255, 255, 255, 200));
    vDrawSnowflake(p, QPointF(w * 0.8, h * 0.84), h * 0.04, QColor(255, 255, 255, 140));

    // The program's name.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qMax(12, int(h * 0.11)));
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(20, 30, 70, 110));
    const QRectF nameBox(w * 0.08 + 3, h * 0.64 + 3, w * 0.6, h * 0.16);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tovira"));
    p.setPen(QColor(245, 248, 255));
    p.drawText(nameBox.translated(-3, -3), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tovira"));
    return img;
}

QImage imgProgramIcon(int s)
{
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = s * 0.06;
    const QRectF box(m, m, s - 2 * m, s - 2 * m);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0.0, clrMainBack().lighter(125));
    g.setColorAt(1.0, clrMainBack().darker(140));
    p.setPen(QPen(QColor(25, 35, 70), qMax<qreal>(1.0, s / 32.0)));
    p.setBrush(g);
    p.drawRoundedRect(box, s * 0.16, s * 0.16);
    // Fins along the bottom, as in a coil.
    p.setPen(QPen(QColor(220, 228, 240, 170), qMax<qreal>(1.0, s / 48.0)));
    for (qreal x = box.left() + s * 0.12; x < box.right() - s * 0.08; x += qMax<qreal>(2.0, s / 12.0))
        p.drawLine(QPointF(x, box.bottom() - s * 0.26), QPointF(x, box.bottom() - s * 0.08));
    vDrawSnowflake(p, QPointF(s * 0.5, s * 0.42), s * 0.28, QColor(255, 255, 255));
    p.end();
    return img;
}

} // namespace shell
