// Keys, LEDs and bargraph segments of the instrument face.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>

#include "resources/artwork/artwork_parts.h"
#include "resources/artwork/bitmaps.h"

namespace kt::artwork {

QImage transparentImage(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace {

// A lamp with a soft highlight: lit lamps glow, dark ones show the tinted lens.
void drawLamp(QPainter& p, const QRectF& r, QColor colour, bool lit) {
    QRadialGradient g(r.center() + QPointF(-r.width() * 0.18, -r.height() * 0.2), r.width() * 0.65);
    if (lit) {
        g.setColorAt(0.0, colour.lighter(190));
        g.setColorAt(0.45, colour);
        g.setColorAt(1.0, colour.darker(160));
    } else {
        g.setColorAt(0.0, colour.lighter(130));
        g.setColorAt(1.0, colour.darker(170));
    }
    p.setPen(QPen(QColor(20, 20, 20), 1.0));
    p.setBrush(g);
    p.drawEllipse(r);
}

enum class Glyph { Left, Right, Up, Down, Enter, Function };

void drawGlyph(QPainter& p, Glyph glyph, QPointF c, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double s = 7.0;
    QPainterPath path;
    switch (glyph) {
    case Glyph::Left:
        path.moveTo(c.x() - s, c.y()); path.lineTo(c.x() + s * 0.7, c.y() - s); path.lineTo(c.x() + s * 0.7, c.y() + s);
        break;
    case Glyph::Right:
        path.moveTo(c.x() + s, c.y()); path.lineTo(c.x() - s * 0.7, c.y() - s); path.lineTo(c.x() - s * 0.7, c.y() + s);
        break;
    case Glyph::Up:
        path.moveTo(c.x(), c.y() - s); path.lineTo(c.x() - s, c.y() + s * 0.7); path.lineTo(c.x() + s, c.y() + s * 0.7);
        break;
    case Glyph::Down:
        path.moveTo(c.x(), c.y() + s); path.lineTo(c.x() - s, c.y() - s * 0.7); path.lineTo(c.x() + s, c.y() - s * 0.7);
        break;
    case Glyph::Enter: {
        // the carriage-return arrow
        QPen pen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath stem;
        stem.moveTo(c.x() + 6, c.y() - 7);
        stem.lineTo(c.x() + 6, c.y() + 2);
        stem.lineTo(c.x() - 4, c.y() + 2);
        p.drawPath(stem);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        path.moveTo(c.x() - 8, c.y() + 2); path.lineTo(c.x() - 3, c.y() - 3); path.lineTo(c.x() - 3, c.y() + 7);
        break;
    }
    case Glyph::Function: {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(colour);
        p.drawText(QRectF(c.x() - 12, c.y() - 12, 24, 24), Qt::AlignCenter, QStringLiteral("F"));
        return;
    }
    }
    p.drawPath(path);
}

}  // namespace

QImage keyImage(int id) {
    // 137/138 right, 139/140 left, 141/142 up, 143/144 down, 145/146 enter, 147/148 function;
    // the even id of each pair is the pressed picture.
    static constexpr Glyph kGlyphs[6] = {Glyph::Right, Glyph::Left, Glyph::Up, Glyph::Down, Glyph::Enter, Glyph::Function};
    const Glyph glyph = kGlyphs[(id - 137) / 2];
    const bool pressed = (id - 137) % 2 == 1;

    QImage image = transparentImage(kKeySize.width(), kKeySize.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(1.5, 1.5, 42, 42);
    // the bezel ring moulded into the front plate
    QLinearGradient ring(outer.topLeft(), outer.bottomRight());
    ring.setColorAt(0.0, QColor(18, 18, 20));
    ring.setColorAt(1.0, QColor(92, 94, 98));
    p.setPen(QPen(QColor(10, 10, 10), 1.0));
    p.setBrush(ring);
    p.drawEllipse(outer);
    // the rubber cap: lit from the upper left, pushed in and darker when pressed
    const QRectF cap = outer.adjusted(4, 4, -4, -4).translated(pressed ? 0.8 : 0.0, pressed ? 0.8 : 0.0);
    QRadialGradient g(cap.center() + QPointF(-6, -7), 26);
    if (pressed) {
        g.setColorAt(0.0, QColor(70, 72, 78));
        g.setColorAt(1.0, QColor(28, 29, 32));
    } else {
        g.setColorAt(0.0, QColor(128, 131, 138));
        g.setColorAt(0.55, QColor(72, 74, 80));
        g.setColorAt(1.0, QColor(36, 37, 41));
    }
    p.setPen(QPen(QColor(12, 12, 14), 1.0));
    p.setBrush(g);
    p.drawEllipse(cap);
    drawGlyph(p, glyph, cap.center(), pressed ? QColor(190, 192, 196) : QColor(236, 238, 240));
    return image;
}

QImage ledImage(int id) {
    const QColor red(235, 30, 25), darkRed(95, 28, 26), amber(255, 170, 20), darkAmber(100, 70, 25);
    const QColor green(70, 235, 40), darkGreen(30, 80, 30), grey(150, 152, 156);
    switch (id) {
    case 192: case 193: case 194: case 225: {
        QImage image = transparentImage(10, 10);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, 9, 9);
        if (id == 192) drawLamp(p, r, red, true);
        else if (id == 193) drawLamp(p, r, amber, true);
        else if (id == 225) drawLamp(p, r, green, true);
        else drawLamp(p, r, darkRed, false);
        return image;
    }
    case 227: case 228: case 301: {
        QImage image = transparentImage(14, 14);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, 13, 13);
        drawLamp(p, r, id == 227 ? red : id == 228 ? green : grey, id != 301);
        return image;
    }
    case 249: case 250: {
        QImage image = transparentImage(20, 8);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 8);
        const QColor c = id == 249 ? green : darkGreen;
        g.setColorAt(0.0, id == 249 ? c.lighter(150) : c.lighter(115));
        g.setColorAt(1.0, c.darker(140));
        p.setPen(QPen(QColor(15, 15, 15), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, 0.5, 19, 7), 1.5, 1.5);
        return image;
    }
    case 262: case 263: case 264: case 265: {
        QImage image = transparentImage(20, 12);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const bool up = id == 262 || id == 263;
        const bool lit = id == 263 || id == 265;
        QPainterPath path;
        if (up) { path.moveTo(10, 1); path.lineTo(18.5, 11); path.lineTo(1.5, 11); }
        else { path.moveTo(10, 11); path.lineTo(18.5, 1); path.lineTo(1.5, 1); }
        path.closeSubpath();
        QLinearGradient g(0, 0, 0, 12);
        g.setColorAt(0.0, lit ? red.lighter(150) : darkRed.lighter(110));
        g.setColorAt(1.0, lit ? red.darker(120) : darkRed.darker(150));
        p.setPen(QPen(QColor(15, 15, 15), 1.0));
        p.setBrush(g);
        p.drawPath(path);
        return image;
    }
    default:
        return {};
    }
}

namespace {
const QColor kBarLit(255, 214, 30);
const QColor kBarDark(74, 66, 30);

void drawBarSegment(QPainter& p, const QRectF& r, bool lit) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, lit ? kBarLit.lighter(130) : kBarDark.lighter(115));
    g.setColorAt(1.0, lit ? kBarLit.darker(115) : kBarDark.darker(130));
    p.setPen(QPen(QColor(15, 15, 12), 0.8));
    p.setBrush(g);
    p.drawRect(r);
}
}  // namespace

QImage verticalBarImage(int lit, bool fromTop) {
    QImage image(kVerticalBarSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(22, 24, 24));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // ten segments, segment 0 at the bottom
    for (int s = 0; s < 10; ++s) {
        const bool on = fromTop ? s >= 10 - lit : s < lit;
        const double y = 86 - 2 - (s + 1) * 8.2;
        drawBarSegment(p, QRectF(3.5, y + 1.0, 13, 6.2), on);
    }
    return image;
}

QImage horizontalBarImage(int lit, bool rightThree) {
    QImage image(kHorizontalBarSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(22, 24, 24));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int s = 0; s < 10; ++s) {
        const bool on = rightThree ? s >= 7 : s < lit;
        const double x = 2 + s * 8.2;
        drawBarSegment(p, QRectF(x + 1.0, 3.5, 6.2, 13), on);
    }
    return image;
}

}  // namespace kt::artwork
