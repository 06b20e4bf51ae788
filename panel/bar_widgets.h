// The bargraphs of the face: two vertical bars (upper and lower, 20 x 86) and the horizontal
// output bar (86 x 20). A state picks the bitmap; a state out of range is kept as the value
// the face would show for it.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace kt {

class CBarWidget : public QWidget {
    Q_OBJECT
public:
    int state() const { return state_; }
    int shownBitmap() const { return shownBitmap_; }

protected:
    CBarWidget(QWidget* parent, int initialBitmap);
    void showState(int state, int bitmapId);
    void paintEvent(QPaintEvent*) override;

private:
    int state_ = 0;
    int shownBitmap_ = 0;
    QPixmap pixmap_;
};

class CVerticalBar final : public CBarWidget {
    Q_OBJECT
public:
    explicit CVerticalBar(QWidget* parent = nullptr);
    void setState(int state);
};

class CHorizontalBar final : public CBarWidget {
    Q_OBJECT
public:
    explicit CHorizontalBar(QWidget* parent = nullptr);
    void setState(int state);
};

}  // namespace kt
