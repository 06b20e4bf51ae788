#include "panel/bar_widgets.h"

#include <QPainter>

#include "core/face_rules.h"
#include "resources/artwork/bitmaps.h"

namespace kt {

CBarWidget::CBarWidget(QWidget* parent, int initialBitmap)
    : QWidget(parent), shownBitmap_(initialBitmap), pixmap_(bitmapResource(initialBitmap)) {}

void CBarWidget::showState(int state, int bitmapId) {
    if (state == state_ && bitmapId == shownBitmap_) return;
    state_ = state;
    shownBitmap_ = bitmapId;
    pixmap_ = bitmapResource(bitmapId);
    update();
}

void CBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
}

CVerticalBar::CVerticalBar(QWidget* parent) : CBarWidget(parent, verticalBarBitmapId(0)) {}

void CVerticalBar::setState(int state) {
    const int s = clampVerticalBarState(state);
    showState(s, verticalBarBitmapId(s));
}

CHorizontalBar::CHorizontalBar(QWidget* parent) : CBarWidget(parent, horizontalBarBitmapId(0)) {}

void CHorizontalBar::setState(int state) {
    const int s = clampHorizontalBarState(state);
    showState(s, horizontalBarBitmapId(s));
}

}  // namespace kt
