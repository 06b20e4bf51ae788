#include "panel/led_widget.h"

#include <QPainter>

#include "core/face_rules.h"
#include "resources/artwork/bitmaps.h"

namespace kt {

CLedWidget::CLedWidget(QWidget* parent) : QWidget(parent) {
    timer1025.setObjectName(QStringLiteral("timer1025"));
    timer1025.setInterval(kBlinkPeriodMs);
    connect(&timer1025, &QTimer::timeout, this, &CLedWidget::onBlinkTick);
    showBitmap(ledBitmapId(kLedDark));
}

void CLedWidget::showBitmap(int bitmapId) {
    if (bitmapId == shownBitmap_) return;
    shownBitmap_ = bitmapId;
    pixmap_ = bitmapResource(bitmapId);
    update();
}

void CLedWidget::setState(int state) {
    state_ = clampLedState(state);
    if (!isBlinking() || blinkLit_) showBitmap(ledBitmapId(state_));
}

void CLedWidget::startBlink() {
    blinkLit_ = true;
    timer1025.start();
}

void CLedWidget::stopBlink() {
    timer1025.stop();
    blinkLit_ = true;
    showBitmap(ledBitmapId(state_));
}

void CLedWidget::onBlinkTick() {
    blinkLit_ = !blinkLit_;
    showBitmap(ledBitmapId(blinkLit_ ? state_ : ledDarkState(state_)));
}

void CLedWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
}

}  // namespace kt
