/*
 * Draws the two pictures in code with QPainter: a white logo of three blue bars under the maker's
 * name, and a transparent 32-pixel icon of fins and tubes.
 */
#include "coillib/output/Pictures.h"

#include "coillib/output/MyForm.h"
#include "platform/print/PainterSurface.h"

#include <QFont>
#include <QPainter>

namespace brumo::output {

namespace {
const QColor kBlue(0, 84, 150);
const QColor kIce(120, 190, 230);
}

QImage drawMakerLogo()
{
    // 2265 x 855 twips on the sheet, drawn at a fifth of a twip per pixel.
    const QSize size(453, 171);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // Three bars at 70, 78 and 86 per cent of the height, each 4.5 per cent tall, spanning 88 per
    // cent of the width from 6 per cent.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(w * 0.06, h * (0.70 + 0.08 * i), w * 0.88, h * 0.045));
    QFont f(PainterSurface::installedFamily(QStringLiteral("Arial")));
    f.setBold(true);
    f.setItalic(true);
    // 58 per cent of the height: 171 * 0.58 gives 99 pixels.
    f.setPixelSize(int(h * 0.58));
    p.setFont(f);
    p.setPen(kBlue);
    // The name is centred and sits on the bottom of the top 68 per cent, just above the first bar.
    p.drawText(QRectF(0, 0, w, h * 0.68), Qt::AlignHCenter | Qt::AlignBottom, makerName());
    return img;
}

QImage drawWorkingIcon()
{
    // A transparent background, so only the rounded square shows as the window icon.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    // Fins across two tube rows.
    p.setPen(QPen(kIce, 1.5));
    // Six fins, at x = 6, 10, 14, 18, 22 and 26.
    for (int x = 6; x <= 26; x += 4)
        p.drawLine(QPointF(x, 5), QPointF(x, 27));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 11), QPointF(27, 11));
    p.drawLine(QPointF(5, 21), QPointF(27, 21));
    return img;
}

} // namespace brumo::output
