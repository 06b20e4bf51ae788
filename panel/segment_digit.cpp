#include "panel/segment_digit.h"

#include <QPainter>

#include "core/face_rules.h"
#include "panel/segment_painter.h"

namespace kt {

CSegmentDigit::CSegmentDigit(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer1026.setObjectName(QStringLiteral("timer1026"));
    timer1026.setInterval(kBlinkPeriodMs);
    connect(&timer1026, &QTimer::timeout, this, &CSegmentDigit::onBlinkTick);
}

void CSegmentDigit::setChar(int character, bool dot) {
    if (character == character_ && dot == dot_) return;
    character_ = character;
    dot_ = dot;
    update();
}

void CSegmentDigit::startBlink() {
    timer1026.start();
    blinking_ = true;
    setPhase(false);
}

void CSegmentDigit::stopBlink() {
    timer1026.stop();
    blinking_ = false;
    setPhase(true);
}

void CSegmentDigit::setPhase(bool lit) {
    phase_ = lit;
    update();
    if (partner_) partner_->update();
}

void CSegmentDigit::setRow(int row) {
    if (row == row_) return;
    row_ = row;
    update();
}

void CSegmentDigit::setBrightness(int brightness) {
    if (brightness == brightness_) return;
    brightness_ = brightness;
    update();
}

void CSegmentDigit::onBlinkTick() { setPhase(!phase_); }

void CSegmentDigit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const SegmentColours colours{row_ == 1 ? redSegmentColour(brightness_) : greenSegmentColour(brightness_),
                                 unlitSegmentColour(), displayBackgroundColour()};
    paintSegmentCell(p, rect(), segmentsOf(character_), dot_, blinking_ && !phase_, colours);
}

CLoopIndicator::CLoopIndicator(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CLoopIndicator::set(int character, bool dot) {
    if (character == character_ && dot == dot_) return;
    character_ = character;
    dot_ = dot;
    update();
}

void CLoopIndicator::setBrightness(int) { update(); }

void CLoopIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const SegmentColours colours{indicatorSegmentColour(), unlitSegmentColour(), displayBackgroundColour()};
    paintSegmentCell(p, rect(), segmentsOf(character_), dot_, false, colours);
}

}  // namespace kt
