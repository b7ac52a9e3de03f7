// Draws the product pictures and technical drawings of the program folder.
//
//   drawpictures <picture list> <program folder>
//
// Each line of the list is "path|kind|fans|orientation|caption" (lines
// starting with '#' are comments). The kinds: UC unit cooler, BC brine cooler,
// CD condenser, DC dry cooler (product views); TUC, TBC, TCD, TDC the technical
// drawings of the same products with their dimensions (caption: the range and
// the dimensions joined by ";", see technicalDrawing); TDEF the default
// drawing; NONE the "no picture" image; LOGOP and LOGOM the product and maker
// logos of the printed sheets (the caption is the name they show); HELP a
// help page, whose fans field is the context it explains (1 unit cooler,
// 2 condenser, 3 freezing room, 4 dry cooler, 8 brine cooler) and whose
// caption is its title and lines joined by ";"; ABOUT the small picture of
// the about box. Every picture is a plain drawing of our own, written as
// JPEG, or as PNG when its name ends in .png.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

struct PictureEntry {
    QString path;
    QString kind;
    int fans = 1;
    bool vertical = false;
    QString caption;
};

const QColor kInk(40, 48, 60);
const QColor kCasing(236, 239, 242);
const QColor kShade(206, 212, 218);
const QColor kCopper(184, 115, 51);
const QColor kWater(52, 120, 190);
const QColor kFin(150, 160, 170);

void drawFan(QPainter &p, QPointF c, double r)
{
    p.setBrush(kShade);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.82, r * 0.82);
    p.setBrush(kShade);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 72.0);
        QPainterPath blade;
        blade.moveTo(0, 0);
        blade.cubicTo(r * 0.25, -r * 0.15, r * 0.75, -r * 0.25, r * 0.72, r * 0.12);
        blade.cubicTo(r * 0.45, r * 0.12, r * 0.2, r * 0.08, 0, 0);
        p.drawPath(blade);
        p.restore();
    }
    p.setBrush(kInk);
    p.drawEllipse(c, r * 0.12, r * 0.12);
    // guard grille
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.55, r * 0.55);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

void drawFins(QPainter &p, const QRectF &r, double step)
{
    p.save();
    p.setPen(QPen(kFin, 1));
    for (double x = r.left() + step; x < r.right(); x += step)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.restore();
}

void drawCaption(QPainter &p, const QRect &area, const QString &text)
{
    if (text.isEmpty())
        return;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignBottom, text);
}

// A box casing seen at three quarters with the fans on its front.
void productView(QPainter &p, const PictureEntry &s, const QSize &size)
{
    const bool water = s.kind == QLatin1String("BC") || s.kind == QLatin1String("DC");
    const bool hot = s.kind == QLatin1String("CD") || s.kind == QLatin1String("DC");
    const int n = qBound(1, s.fans, 6);
    const double w = size.width() - 80.0, depth = 60.0;
    const double fanR = qMin(w / (n * 2.0) - 8.0, hot ? 70.0 : 60.0);
    const double h = hot ? fanR * 2.0 + 50.0 : fanR * 2.0 + 40.0;
    const QPointF o(40.0 + (size.width() - 80.0 - w) / 2.0, (size.height() - h) / 2.0 + 10.0);

    p.setPen(QPen(kInk, 2));
    // top and side faces
    QPolygonF top({o, o + QPointF(depth, -depth * 0.6), o + QPointF(w, -depth * 0.6), o + QPointF(w - depth, 0)});
    p.setBrush(kShade);
    p.drawPolygon(top);
    QRectF front(o, QSizeF(w - depth, h));
    p.setBrush(kCasing);
    p.drawRect(front);
    QPolygonF side({front.topRight(), front.topRight() + QPointF(depth, -depth * 0.6),
                    front.bottomRight() + QPointF(depth, -depth * 0.6), front.bottomRight()});
    p.setBrush(kShade);
    p.drawPolygon(side);
    drawFins(p, QRectF(side.boundingRect().adjusted(4, 8, -4, -8)), 4.0);

    const double pitch = front.width() / n;
    for (int i = 0; i < n; ++i)
        drawFan(p, QPointF(front.left() + pitch * (i + 0.5), front.center().y()), fanR);

    // connections on the side: copper for refrigerant, blue for water
    p.setPen(QPen(water ? kWater : kCopper, 6, Qt::SolidLine, Qt::RoundCap));
    const double x = front.right() + depth * 0.5;
    p.drawLine(QPointF(x, front.top() + 20), QPointF(x + 30, front.top() + 20));
    p.drawLine(QPointF(x, front.bottom() - 30), QPointF(x + 30, front.bottom() - 30));
    if (!hot) {  // drain tray of the coolers
        p.setPen(QPen(kInk, 2));
        p.setBrush(kShade);
        p.drawRect(QRectF(front.left(), front.bottom(), front.width(), 10));
    }
    drawCaption(p, QRect(0, 0, size.width(), size.height() - 8), s.caption);
}

// A dimension line from a to b with its text (the letter, or the letter and
// the value) in a white box at its middle.
void dimension(QPainter &p, QPointF a, QPointF b, const QString &text, bool horizontal)
{
    p.save();
    p.setPen(QPen(kInk, 1));
    p.drawLine(a, b);
    const double t = 5.0;
    if (horizontal) {
        p.drawLine(a + QPointF(0, -t), a + QPointF(0, t));
        p.drawLine(b + QPointF(0, -t), b + QPointF(0, t));
    } else {
        p.drawLine(a + QPointF(-t, 0), a + QPointF(t, 0));
        p.drawLine(b + QPointF(-t, 0), b + QPointF(t, 0));
    }
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    const QPointF m = (a + b) / 2.0;
    const double w = qMax(24.0, QFontMetricsF(f).horizontalAdvance(text) + 10.0);
    const QRectF box(m.x() - w / 2.0, m.y() - 12, w, 24);
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// Front and side views with the model's dimensions. The caption is the
// range's name followed by the dimensions, ";" between them: "A 1280" shows
// the letter with its value, "A" the letter alone (a drawing several models
// share, whose values the data sheet prints under it).
void technicalDrawing(QPainter &p, const PictureEntry &s, const QSize &size)
{
    const QStringList parts = s.caption.split(QLatin1Char(';'));
    QHash<QChar, QString> dims;
    for (const QString &part : parts.mid(1))
        if (!part.trimmed().isEmpty())
            dims.insert(part.trimmed().at(0), part.trimmed());
    auto dim = [&](QChar letter, QPointF a, QPointF b, bool horizontal) {
        if (dims.contains(letter))
            dimension(p, a, b, dims.value(letter), horizontal);
    };
    const bool hot = s.kind == QLatin1String("TCD") || s.kind == QLatin1String("TDC");
    const int n = qBound(1, s.fans, 6);
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(8, 8, size.width() - 16, size.height() - 16));

    const double w = size.width() * 0.58, h = size.height() * 0.36;
    QRectF front(60, 120, w, h);
    if (hot && s.vertical)  // vertical air flow: the fans look up, the coil lies flat
        front = QRectF(60, 160, w, h * 0.6);
    p.setBrush(kCasing);
    p.drawRect(front);
    const double pitch = front.width() / n;
    const double r = qMin(pitch, front.height()) * 0.38;
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        const QPointF c(front.left() + pitch * (i + 0.5), front.center().y());
        if (hot && s.vertical) {
            p.drawLine(QPointF(c.x() - r, front.top()), QPointF(c.x() + r, front.top()));
            p.drawRect(QRectF(c.x() - r, front.top() - 14, 2 * r, 14));
        } else {
            p.drawEllipse(c, r, r);
            p.drawEllipse(c, r * 0.15, r * 0.15);
        }
    }
    // side view
    const double d = hot ? size.width() * 0.16 : size.width() * 0.14;
    QRectF side(front.right() + 60, front.top(), d, front.height());
    p.setBrush(kCasing);
    p.drawRect(side);
    drawFins(p, side.adjusted(6, 6, -6, -6), 5.0);
    if (!hot) {
        p.setBrush(kShade);
        p.drawRect(QRectF(side.left(), side.bottom(), side.width(), 8));
    }
    // mounting feet or brackets
    p.setBrush(Qt::NoBrush);
    const double foot = hot ? 28.0 : -18.0;
    const double fy = hot ? front.bottom() : front.top();
    p.drawLine(QPointF(front.left() + 20, fy), QPointF(front.left() + 20, fy + foot));
    p.drawLine(QPointF(front.right() - 20, fy), QPointF(front.right() - 20, fy + foot));

    // A, D, F on the front view; B, C, E on the side view; H, the free space
    // behind the air inlet, up to the wall beside the side view.
    dim(u'A', QPointF(front.left(), front.bottom() + 50), QPointF(front.right(), front.bottom() + 50), true);
    dim(u'D', QPointF(front.left() + 20, front.top() - 50), QPointF(front.right() - 20, front.top() - 50), true);
    if (n > 1)
        dim(u'F', QPointF(front.left() + pitch * 0.5, front.bottom() + 95),
            QPointF(front.left() + pitch * 1.5, front.bottom() + 95), true);
    dim(u'B', QPointF(side.left(), side.bottom() + 50), QPointF(side.right(), side.bottom() + 50), true);
    dim(u'C', QPointF(side.right() + 30, side.top()), QPointF(side.right() + 30, side.bottom()), false);
    dim(u'E', QPointF(side.left() + 12, side.top() - 50), QPointF(side.right() - 12, side.top() - 50), true);
    if (dims.contains(u'H')) {
        const double wall = side.right() + 80;
        p.save();
        p.setPen(QPen(kInk, 2, Qt::DashLine));
        p.drawLine(QPointF(wall, side.top() - 20), QPointF(wall, side.bottom() + 20));
        p.restore();
        dim(u'H', QPointF(side.right(), side.bottom() + 95), QPointF(wall, side.bottom() + 95), true);
    }
    drawCaption(p, QRect(0, 0, size.width(), size.height() - 20), parts.value(0));
}

void defaultDrawing(QPainter &p, const QSize &size)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(8, 8, size.width() - 16, size.height() - 16));
    QRectF coil(size.width() * 0.2, size.height() * 0.3, size.width() * 0.6, size.height() * 0.35);
    p.setBrush(kCasing);
    p.drawRect(coil);
    drawFins(p, coil.adjusted(4, 4, -4, -4), 6.0);
    p.setPen(QPen(kCopper, 5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double y = coil.top() + coil.height() * (i + 0.5) / 4.0;
        p.drawLine(QPointF(coil.left() - 20, y), QPointF(coil.right() + 20, y));
    }
}

void noPicture(QPainter &p, const QSize &size)
{
    p.setPen(QPen(kShade, 3));
    p.setBrush(Qt::NoBrush);
    const QRect r(20, 20, size.width() - 40, size.height() - 40);
    p.drawRect(r);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Logos of the printed sheets, in the proportions of their places on the
// sheet (2535 x 855 and 1935 x 855 twips), drawn large enough for paper.
bool isLogo(const QString &kind)
{
    return kind == QLatin1String("LOGOP") || kind == QLatin1String("LOGOM");
}

QSize logoSize(const QString &kind)
{
    return kind == QLatin1String("LOGOP") ? QSize(1014, 342) : QSize(774, 342);
}

const QColor kLogoBlue(0, 84, 150);
const QColor kLogoIce(120, 190, 230);

// The product logo: a blue tile with a white snowflake, and the name.
void productLogo(QPainter &p, const PictureEntry &s, const QSize &size)
{
    const double h = size.height();
    const QRectF tile(h * 0.08, h * 0.08, h * 0.84, h * 0.84);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0.0, kLogoIce);
    fill.setColorAt(1.0, kLogoBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(tile, h * 0.12, h * 0.12);

    const QPointF c = tile.center();
    const double r = tile.width() * 0.36;
    p.setPen(QPen(Qt::white, h * 0.045, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 60.0);
        p.drawLine(QPointF(0, 0), QPointF(0, -r));
        p.drawLine(QPointF(0, -r * 0.6), QPointF(r * 0.22, -r * 0.82));
        p.drawLine(QPointF(0, -r * 0.6), QPointF(-r * 0.22, -r * 0.82));
        p.restore();
    }

    const QRectF words(tile.right() + h * 0.12, 0, size.width() - tile.right() - h * 0.16, h);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    // The name as large as the space beside the tile allows.
    for (int px = int(h * 0.52); px > 8; px -= 2) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(s.caption) <= words.width() * 0.96)
            break;
    }
    p.setFont(f);
    p.setPen(kLogoBlue);
    p.drawText(words.adjusted(0, 0, 0, -h * 0.2), Qt::AlignLeft | Qt::AlignVCenter, s.caption);
    // Fins under the name.
    p.setPen(QPen(kLogoIce, h * 0.02));
    const double y0 = h * 0.74, y1 = h * 0.86;
    for (double x = words.left(); x < words.right(); x += h * 0.055)
        p.drawLine(QPointF(x, y0), QPointF(x, y1));
}

// The maker logo: the maker's initials over three fin bars.
void makerLogo(QPainter &p, const PictureEntry &s, const QSize &size)
{
    const double w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(kLogoBlue);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(w * 0.06, h * (0.70 + 0.08 * i), w * 0.88, h * 0.045));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(int(h * 0.58));
    p.setFont(f);
    p.setPen(kLogoBlue);
    p.drawText(QRectF(0, 0, w, h * 0.68), Qt::AlignHCenter | Qt::AlignBottom, s.caption);
}

// ---- Help pages ---------------------------------------------------------

const QColor kTitleBand(96, 125, 204);
const QColor kAir(70, 150, 90);

void arrow(QPainter &p, QPointF a, QPointF b, const QColor &colour)
{
    p.save();
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const QLineF line(b, a);
    QLineF wing1 = line;
    wing1.setLength(16);
    wing1.setAngle(line.angle() + 28);
    QLineF wing2 = line;
    wing2.setLength(16);
    wing2.setAngle(line.angle() - 28);
    p.drawLine(wing1);
    p.drawLine(wing2);
    p.restore();
}

// A symbol of the help text ("Tc", "Tin") in a white box on the drawing.
void tag(QPainter &p, QPointF at, const QString &text)
{
    p.save();
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    const QRectF box(at.x() - 34, at.y() - 15, 68, 30);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 6, 6);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// A cooler hanging from the ceiling of a room: casing, coil, one fan
// blowing into the room, and its two connections.
void helpRoomCooler(QPainter &p, const QRectF &area, bool water)
{
    const double roomHeight = qMin(area.height() - 80, 460.0);
    const QRectF room(area.left() + 20, area.center().y() - roomHeight / 2 + 20, area.width() - 40, roomHeight);
    p.setPen(QPen(kInk, 10));
    p.setBrush(Qt::NoBrush);
    p.drawRect(room);
    p.setPen(QPen(kShade, 2, Qt::DashLine));
    p.drawRect(room.adjusted(12, 12, -12, -12));

    const QRectF unit(room.right() - 250, room.top() + 30, 220, 140);
    p.setPen(QPen(kInk, 2));
    p.setBrush(kCasing);
    p.drawRect(unit);
    const QRectF coil(unit.right() - 50, unit.top() + 10, 36, unit.height() - 20);
    p.setBrush(Qt::white);
    p.drawRect(coil);
    drawFins(p, coil, 5.0);
    drawFan(p, QPointF(unit.left() + 70, unit.center().y()), 52);

    const QColor pipe = water ? kWater : kCopper;
    p.setPen(QPen(pipe, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(coil.center().x() - 8, unit.top()), QPointF(coil.center().x() - 8, room.top() - 25));
    p.drawLine(QPointF(coil.center().x() + 8, unit.top()), QPointF(coil.center().x() + 8, room.top() - 25));

    // Room air into the coil at the back, cold air blown across the room.
    arrow(p, QPointF(room.right() - 10, unit.bottom() + 70), QPointF(unit.right() - 20, unit.bottom() + 8), kAir);
    arrow(p, QPointF(unit.left() - 5, unit.center().y()), QPointF(room.left() + 60, unit.center().y() + 30), kWater);
    arrow(p, QPointF(room.left() + 70, room.bottom() - 80), QPointF(room.right() - 60, room.bottom() - 80), kAir);

    // Goods on the floor.
    p.setPen(QPen(kInk, 2));
    p.setBrush(kShade);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(room.left() + 60 + i * 90, room.bottom() - 60, 70, 48));

    if (water) {
        tag(p, QPointF(coil.center().x() - 50, room.top() - 5), QStringLiteral("Tin"));
        tag(p, QPointF(coil.center().x() + 58, room.top() - 5), QStringLiteral("Tout"));
        tag(p, QPointF(room.right() - 60, unit.bottom() + 110), QStringLiteral("Ta"));
    } else {
        tag(p, QPointF(coil.center().x() + 50, room.top() - 5), QStringLiteral("Te"));
        tag(p, QPointF(room.right() - 60, unit.bottom() + 110), QStringLiteral("Tc"));
        tag(p, QPointF(room.left() + 110, room.top() + 60), QStringLiteral("UR"));
    }
}

// A unit standing outdoors with its fans on top: ambient air drawn in
// through the coils at the sides and blown up.
void helpOutdoorUnit(QPainter &p, const QRectF &area, bool water)
{
    const double ground = area.center().y() + 170;
    p.setPen(QPen(kInk, 3));
    p.drawLine(QPointF(area.left() + 10, ground), QPointF(area.right() - 10, ground));
    p.setPen(QPen(kShade, 2));
    for (double x = area.left() + 20; x < area.right() - 10; x += 22)
        p.drawLine(QPointF(x, ground), QPointF(x - 14, ground + 14));

    const QRectF unit(area.left() + 90, ground - 230, area.width() - 200, 170);
    p.setPen(QPen(kInk, 2));
    p.setBrush(kCasing);
    p.drawRect(unit);
    drawFins(p, unit.adjusted(10, 40, -10, -10), 5.0);
    // Legs.
    p.drawLine(QPointF(unit.left() + 15, unit.bottom()), QPointF(unit.left() + 15, ground));
    p.drawLine(QPointF(unit.right() - 15, unit.bottom()), QPointF(unit.right() - 15, ground));
    // Fans on top, seen from the side.
    p.setBrush(kShade);
    const int fans = 2;
    for (int i = 0; i < fans; ++i) {
        const double cx = unit.left() + unit.width() * (i + 0.5) / fans;
        p.drawRect(QRectF(cx - 70, unit.top() - 24, 140, 24));
        arrow(p, QPointF(cx, unit.top() - 30), QPointF(cx, unit.top() - 120), QColor(200, 80, 60));
    }
    arrow(p, QPointF(unit.left() - 80, unit.center().y() + 30), QPointF(unit.left() - 8, unit.center().y() + 30), kAir);
    arrow(p, QPointF(unit.right() + 80, unit.center().y() + 30), QPointF(unit.right() + 8, unit.center().y() + 30), kAir);

    const QColor pipe = water ? kWater : kCopper;
    p.setPen(QPen(pipe, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(unit.right() - 40, unit.bottom()), QPointF(unit.right() - 40, ground - 10));
    p.drawLine(QPointF(unit.right() - 70, unit.bottom()), QPointF(unit.right() - 70, ground - 10));

    tag(p, QPointF(unit.left() - 50, unit.center().y() - 10), QStringLiteral("Ta"));
    if (water) {
        tag(p, QPointF(unit.right() - 110, ground - 30), QStringLiteral("Tin"));
        tag(p, QPointF(unit.right() + 10, ground - 30), QStringLiteral("Tout"));
    } else {
        tag(p, QPointF(unit.right() - 110, ground - 30), QStringLiteral("Tk"));
    }
}

// Core temperature of a product while it freezes: cooling to the freezing
// point, the plateau of freezing, sub-cooling to the final temperature.
void helpFreezingCurve(QPainter &p, const QRectF &area)
{
    const QRectF plot = area.adjusted(60, 40, -20, -60);
    p.setPen(QPen(kInk, 2));
    arrow(p, plot.bottomLeft(), plot.topLeft() - QPointF(0, 20), kInk);
    arrow(p, plot.bottomLeft(), plot.bottomRight() + QPointF(10, 0), kInk);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QPointF(plot.left() - 40, plot.top() - 10), QStringLiteral("T"));
    p.drawText(QPointF(plot.right() - 10, plot.bottom() + 35), QStringLiteral("t"));

    const double x0 = plot.left(), x1 = plot.left() + plot.width() * 0.3, x2 = plot.left() + plot.width() * 0.72,
                 x3 = plot.right() - 20;
    const double yStart = plot.top() + 30, yFreeze = plot.top() + plot.height() * 0.48,
                 yEnd = plot.bottom() - 30;
    QPainterPath curve(QPointF(x0, yStart));
    curve.cubicTo(QPointF(x0 + (x1 - x0) * 0.3, yFreeze - 30), QPointF(x1 - 40, yFreeze - 4), QPointF(x1, yFreeze));
    curve.cubicTo(QPointF(x1 + (x2 - x1) * 0.5, yFreeze + 6), QPointF(x2 - 30, yFreeze + 10), QPointF(x2, yFreeze + 30));
    curve.cubicTo(QPointF(x2 + 30, yEnd - 40), QPointF(x3 - 60, yEnd - 4), QPointF(x3, yEnd));
    p.setPen(QPen(kWater, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    p.setPen(QPen(kShade, 2, Qt::DashLine));
    for (double x : {x1, x2})
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    p.drawLine(QPointF(plot.left(), yFreeze), QPointF(x1, yFreeze));

    tag(p, QPointF((x0 + x1) / 2, plot.bottom() - 30), QStringLiteral("1"));
    tag(p, QPointF((x1 + x2) / 2, plot.bottom() - 30), QStringLiteral("2"));
    tag(p, QPointF((x2 + x3) / 2, plot.bottom() - 30), QStringLiteral("3"));
    tag(p, QPointF(x0 + 50, yStart - 5), QStringLiteral("Ti"));
    tag(p, QPointF(plot.left() + 40, yFreeze - 30), QStringLiteral("Tf"));
    tag(p, QPointF(x3 - 20, yEnd - 40), QStringLiteral("Tfin"));
}

// A help page: the title in the program's blue band, the drawing of the
// context at the left and the lines of text at the right.
void helpPage(QPainter &p, const PictureEntry &s, const QSize &size)
{
    const QStringList parts = s.caption.split(QLatin1Char(';'));
    const QRect band(0, 0, size.width(), 80);
    p.fillRect(band, kTitleBand);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(30, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, parts.value(0));

    const QRectF drawing(20, 100, size.width() * 0.52, size.height() - 120);
    p.setRenderHint(QPainter::Antialiasing);
    switch (s.fans) {
    case 1: helpRoomCooler(p, drawing, false); break;
    case 8: helpRoomCooler(p, drawing, true); break;
    case 2: helpOutdoorUnit(p, drawing, false); break;
    case 4: helpOutdoorUnit(p, drawing, true); break;
    case 3: helpFreezingCurve(p, drawing); break;
    default: break;
    }

    QFont body(QStringLiteral("Liberation Sans"));
    body.setPixelSize(21);
    p.setFont(body);
    p.setPen(kInk);
    const double left = drawing.right() + 30, width = size.width() - left - 30;
    double y = drawing.top() + 10;
    for (int i = 1; i < parts.size(); ++i) {
        const QRectF box(left, y, width, size.height() - y - 20);
        QRectF used;
        p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, parts[i].trimmed(), &used);
        y += used.height() + 18;
    }
}

// The about box's small picture: a snowflake over a finned coil.
void aboutPicture(QPainter &p, const QSize &size)
{
    const double w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), kTitleBand);
    const QRectF coil(w * 0.12, h * 0.55, w * 0.76, h * 0.32);
    p.setPen(QPen(kInk, w / 40));
    p.setBrush(kCasing);
    p.drawRect(coil);
    drawFins(p, coil, w / 14);
    p.setPen(QPen(Qt::white, w / 18, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(w * 0.5, h * 0.32);
    const double r = h * 0.24;
    for (int i = 0; i < 3; ++i) {
        QLineF arm(c, c + QPointF(r, 0));
        arm.setAngle(90 + i * 60);
        QLineF back(c, c + QPointF(r, 0));
        back.setAngle(270 + i * 60);
        p.drawLine(QLineF(back.p2(), arm.p2()));
    }
}

bool draw(const PictureEntry &s, const QString &folder)
{
    const bool drawing = s.kind.startsWith(QLatin1Char('T'));
    QSize size = isLogo(s.kind) ? logoSize(s.kind) : drawing ? QSize(800, 560) : QSize(480, 360);
    if (s.kind == QLatin1String("HELP"))
        size = QSize(1000, 780);
    else if (s.kind == QLatin1String("ABOUT"))
        size = QSize(64, 64);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (s.kind == QLatin1String("LOGOP"))
            productLogo(p, s, size);
        else if (s.kind == QLatin1String("LOGOM"))
            makerLogo(p, s, size);
        else if (s.kind == QLatin1String("TDEF"))
            defaultDrawing(p, size);
        else if (s.kind == QLatin1String("NONE"))
            noPicture(p, size);
        else if (s.kind == QLatin1String("HELP"))
            helpPage(p, s, size);
        else if (s.kind == QLatin1String("ABOUT"))
            aboutPicture(p, size);
        else if (drawing)
            technicalDrawing(p, s, size);
        else
            productView(p, s, size);
    }
    const QString out = QDir(folder).filePath(s.path);
    QDir().mkpath(QFileInfo(out).absolutePath());
    // Written beside its name and renamed, so an interrupted run leaves no half picture.
    const QString tmp = out + QStringLiteral(".part");
    const bool png = QFileInfo(out).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    if (!img.save(tmp, png ? "PNG" : "JPG", png ? -1 : 90))
        return false;
    QFile::remove(out);
    return QFile::rename(tmp, out);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawpictures <picture list> <program folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "drawpictures: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QTextStream in(&list);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() != 5) {
            std::fprintf(stderr, "drawpictures: line %d: expected 5 fields\n", lineNo);
            return 1;
        }
        PictureEntry s{f[0], f[1], f[2].toInt(), f[3] == QLatin1String("V"), f[4]};
        if (!draw(s, folder)) {
            std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(s.path));
            return 1;
        }
    }
    return 0;
}
