// One of the six round front-panel keys. A press inside the key's circle puts the key's code
// into keyCode, where the display task reads it once per cycle; the release takes it back.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include "core/face_rules.h"

namespace kt {

class CPanelKey : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kIndexLeft = kPanelKeyLeft, kIndexRight = kPanelKeyRight, kIndexUp = kPanelKeyUp,
                         kIndexDown = kPanelKeyDown, kIndexEnter = kPanelKeyEnter, kIndexFunction = kPanelKeyFunction;

    explicit CPanelKey(QWidget* parent = nullptr);

    void load(int normalBitmap, int pressedBitmap);
    void setIndex(int index);
    int index() const { return index_; }
    // The key code this key stands for (the function key: 10, which it adds).
    int ownCode() const;
    // Shift on the PC keyboard holds the function key: it is drawn pressed meanwhile.
    void setDrawnPressed(bool pressed);
    bool drawnPressed() const { return drawnPressed_; }

    QSize sizeHint() const override { return normal_.size(); }

protected:
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void releaseKey();

    QPixmap normal_;
    QPixmap pressed_;
    int index_ = 0;
    bool drawnPressed_ = false;
    bool holding_ = false;
};

}  // namespace kt
