// The seven-segment cell shared by the display digits and the loop indicator: a logical cell
// of 41 x 54 units, segments built from stacks of one-unit lines, slanted as on a real
// display, and a round dot at the lower right.
#pragma once

#include <QColor>
#include <cstdint>

class QPainter;
class QRect;

namespace kt {

struct SegmentColours {
    QColor lit;
    QColor unlit;
    QColor background;
};

// Colours of the display glass and the lit segments by brightness 0..3.
constexpr int kBrightnessLevels = 4;
QColor redSegmentColour(int brightness);
QColor greenSegmentColour(int brightness);
QColor indicatorSegmentColour();
QColor unlitSegmentColour();
QColor displayBackgroundColour();

// Draws one character cell into `target`: `segments` lit (bit 0 = a .. bit 6 = g), the dot
// lit when `dot`; `dark` (the dark half of a blink) leaves the character's own segments and
// dot undrawn, on the bare cell background, while the others stay unlit.
void paintSegmentCell(QPainter& p, const QRect& target, uint8_t segments, bool dot, bool dark,
                      const SegmentColours& colours);

}  // namespace kt
