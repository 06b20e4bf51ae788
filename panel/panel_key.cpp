#include "panel/panel_key.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "core/face_rules.h"
#include "core/memory.h"
#include "resources/artwork/bitmaps.h"

namespace kt {

CPanelKey::CPanelKey(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::ClickFocus); }

void CPanelKey::load(int normalBitmap, int pressedBitmap) {
    normal_ = bitmapResource(normalBitmap);
    pressed_ = bitmapResource(pressedBitmap);
    update();
}

void CPanelKey::setIndex(int index) { index_ = index; }

int CPanelKey::ownCode() const { return panelKeyCode(index_); }

void CPanelKey::setDrawnPressed(bool pressed) {
    if (pressed == drawnPressed_) return;
    drawnPressed_ = pressed;
    update();
}

bool CPanelKey::hitButton(const QPoint& pos) const {
    // Only the round cap counts, not the corners of the square around it.
    const int w = width(), h = height();
    const int dx = pos.x() - w / 2;
    const int dy = pos.y() - h / 2;
    return dx * dx + dy * dy <= (w * h) / 4 - 150;
}

void CPanelKey::mousePressEvent(QMouseEvent* e) {
    // The press reaches the key only after the focus has moved to it. When that focus change
    // put up a message box (an analog input that is no number), the button was let go while
    // the box was open and the release went nowhere: taking the press now would leave the
    // key held in keyCode with no release to come.
    if (e->button() == Qt::LeftButton && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton && hitButton(e->position().toPoint()) && ownCode() != 0) {
        const int code = memory.keyCode;
        memory.keyCode = int8_t(index_ == kIndexFunction ? keyCodeAfterFunctionPress(code)
                                                         : keyCodeAfterPress(code, ownCode()));
        holding_ = true;
    }
    QAbstractButton::mousePressEvent(e);
}

void CPanelKey::releaseKey() {
    if (!holding_) return;
    holding_ = false;
    const int code = memory.keyCode;
    memory.keyCode = int8_t(index_ == kIndexFunction ? keyCodeAfterFunctionRelease(code)
                                                     : keyCodeAfterRelease(code, ownCode()));
}

void CPanelKey::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) releaseKey();
    QAbstractButton::mouseReleaseEvent(e);
}

void CPanelKey::focusOutEvent(QFocusEvent* e) {
    QAbstractButton::focusOutEvent(e);
    // A key whose press was cut short by the focus moving away (the button is no longer
    // down and its release will not come) must not stay held in keyCode.
    if (holding_ && !isDown()) releaseKey();
}

void CPanelKey::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, (isDown() || drawnPressed_) ? pressed_ : normal_);
}

}  // namespace kt
