/*
 * Paints a fixed humidity chart into a pixmap: a bold title row, then one row per goods group.
 * Each row shows the group's name, a bar from its low to its high humidity on a 66–100 % scale,
 * and the range as text. All sizes follow from the pixmap's width and height, so any requested
 * size lays out the same way.
 */
#include "coldroom/HumidityGuide.h"

#include "foundation/Dictionary.h"

#include <QFont>
#include <QPainter>

namespace coldroom {

namespace {

// Recommended storage humidity of the main groups of goods, % (ranges of
// the commodity storage tables of the ASHRAE Refrigeration Handbook).
struct Group
{
    const char *name;
    int low, high;
};
constexpr Group kaGroups[] = {
    {"Frutta", 90, 95},  {"Verdura", 90, 98},        {"Carne", 85, 90},
    {"Pesce", 90, 95},   {"Pollame e uova", 80, 90}, {"Latticini", 75, 85},
};

// The bars span this range of relative humidity, %.
constexpr int kScaleLow = 66;
constexpr int kScaleHigh = 100;

const QColor kInk(40, 60, 110);
const QColor kBar(120, 170, 230);

} // namespace

QPixmap pixHumidityGuide(const QSize &size)
{
    // An empty requested size falls back to 368×152.
    QPixmap pix(size.isEmpty() ? QSize(368, 152) : size);
    pix.fill(QColor(255, 255, 240));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kInk);
    // The rectangle is shrunk by one pixel so the right and bottom border lines fall inside the
    // pixmap.
    p.drawRect(pix.rect().adjusted(0, 0, -1, -1));

    const int w = pix.width();
    // The six groups plus the title make seven rows; at 152 pixels high, rowH = 152 / 7 = 21 with
    // integer division.
    const int rowH = pix.height() / (int(std::size(kaGroups)) + 1);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(6, 0, w - 12, rowH), Qt::AlignVCenter | Qt::AlignLeft,
               szTranslate(QStringLiteral("Umidita' relativa consigliata")));
    QFont plain = bold;
    plain.setBold(false);
    p.setFont(plain);

    const int nameW = w * 2 / 5;
    const int barX = 6 + nameW;
    // 60 pixels stay free on the right for the range text, drawn 4 pixels past the bar in a box 56
    // wide.
    const int barW = w - barX - 60;
    // At width 368: nameW = 147, barX = 153, barW = 155, so xOf(90) = 153 + 155 × 24 / 34 = 262
    // with integer division.
    const auto xOf = [&](int rh) { return barX + barW * (rh - kScaleLow) / (kScaleHigh - kScaleLow); };
    int y = rowH;
    for (const Group &g : kaGroups) {
        p.setPen(kInk);
        p.drawText(QRect(6, y, nameW - 6, rowH), Qt::AlignVCenter | Qt::AlignLeft, szTranslate(QString::fromUtf8(g.name)));
        const QRect bar(xOf(g.low), y + rowH / 4, xOf(g.high) - xOf(g.low), rowH / 2);
        p.fillRect(bar, kBar);
        p.drawText(QRect(barX + barW + 4, y, 56, rowH), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("%1-%2 %").arg(g.low).arg(g.high));
        y += rowH;
    }
    return pix;
}

} // namespace coldroom
