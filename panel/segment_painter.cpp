#include "panel/segment_painter.h"

#include <QPainter>
#include <QRect>
#include <cmath>

namespace kt {

namespace {

constexpr double kCellWidth = 41.0;
constexpr double kCellHeight = 54.0;

// The unslanted digit: corners of the figure eight and the thickness of its strokes.
constexpr double kLeft = 9.0, kRight = 30.0, kTop = 6.0, kMiddle = 26.5, kBottom = 47.0;
constexpr double kStroke = 4.0;     // four one-unit lines per segment
constexpr double kGap = 1.6;        // the clear space between neighbouring segments
constexpr double kSlant = 0.10;     // a top leaning right, as on real display glass

QPointF slanted(double x, double y) { return {x + (kCellHeight / 2 - y) * kSlant, y}; }

// One segment from (x0, y0) to (x1, y1), horizontal or vertical, drawn as parallel lines whose
// ends step inwards, which gives the pointed ends of a display segment.
void drawSegment(QPainter& p, double x0, double y0, double x1, double y1) {
    const bool horizontal = y0 == y1;
    for (int i = 0; i < int(kStroke); ++i) {
        const double offset = i - (kStroke - 1) / 2.0;     // -1.5 .. 1.5
        const double inset = kGap + std::abs(offset);
        if (horizontal)
            p.drawLine(slanted(x0 + inset, y0 + offset), slanted(x1 - inset, y1 + offset));
        else
            p.drawLine(slanted(x0 + offset, y0 + inset), slanted(x1 + offset, y1 - inset));
    }
}

void drawSegmentByIndex(QPainter& p, int s) {
    switch (s) {
    case 0: drawSegment(p, kLeft, kTop, kRight, kTop); break;           // a
    case 1: drawSegment(p, kRight, kTop, kRight, kMiddle); break;       // b
    case 2: drawSegment(p, kRight, kMiddle, kRight, kBottom); break;    // c
    case 3: drawSegment(p, kLeft, kBottom, kRight, kBottom); break;     // d
    case 4: drawSegment(p, kLeft, kMiddle, kLeft, kBottom); break;      // e
    case 5: drawSegment(p, kLeft, kTop, kLeft, kMiddle); break;         // f
    case 6: drawSegment(p, kLeft, kMiddle, kRight, kMiddle); break;     // g
    default: break;
    }
}

void drawDot(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(slanted(kRight + 4.6, kBottom), 2.3, 2.3);
}

}  // namespace

QColor redSegmentColour(int brightness) {
    static const QColor kRed[kBrightnessLevels] = {QColor(225, 25, 25), QColor(235, 33, 33), QColor(245, 40, 40),
                                                   QColor(255, 48, 48)};
    return kRed[brightness < 0 ? 0 : brightness > 3 ? 3 : brightness];
}

QColor greenSegmentColour(int brightness) {
    static const QColor kGreen[kBrightnessLevels] = {QColor(96, 225, 0), QColor(116, 235, 0), QColor(136, 245, 0),
                                                     QColor(156, 255, 0)};
    return kGreen[brightness < 0 ? 0 : brightness > 3 ? 3 : brightness];
}

QColor indicatorSegmentColour() { return QColor(255, 38, 39); }
QColor unlitSegmentColour() { return QColor(66, 69, 66); }
QColor displayBackgroundColour() { return QColor(49, 60, 57); }

void paintSegmentCell(QPainter& p, const QRect& target, uint8_t segments, bool dot, bool dark,
                      const SegmentColours& colours) {
    p.save();
    p.fillRect(target, colours.background);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(target.topLeft());
    p.scale(target.width() / kCellWidth, target.height() / kCellHeight);
    QPen pen(colours.lit, 1.05, Qt::SolidLine, Qt::FlatCap);
    // First the segments of the character in the lit colour, except in the dark half of a
    // blink; then the remaining segments in the unlit colour. In the dark half the
    // character's own segments are thus not drawn at all and sink into the glass.
    if (!dark) {
        p.setPen(pen);
        for (int s = 0; s < 7; ++s)
            if (segments & (1u << s)) drawSegmentByIndex(p, s);
    }
    pen.setColor(colours.unlit);
    p.setPen(pen);
    for (int s = 0; s < 7; ++s)
        if (!(segments & (1u << s))) drawSegmentByIndex(p, s);
    if (!dot) drawDot(p, colours.unlit);
    else if (!dark) drawDot(p, colours.lit);
    p.restore();
}

}  // namespace kt
