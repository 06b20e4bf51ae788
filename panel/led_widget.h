// A bitmap lamp of the face or of the discrete-output column: state 0..12 picks the bitmap.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace kt {

class CLedWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBlinkTimerId = 1025;
    static constexpr int kBlinkPeriodMs = 500;

    explicit CLedWidget(QWidget* parent = nullptr);

    void setState(int state);
    int state() const { return state_; }
    int shownBitmap() const { return shownBitmap_; }

    // Alternates between the state's picture and the unlit one of the same kind.
    void startBlink();
    void stopBlink();
    bool isBlinking() const { return timer1025.isActive(); }

    QTimer timer1025;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showBitmap(int bitmapId);
    void onBlinkTick();

    int state_ = 0;
    int shownBitmap_ = 0;
    bool blinkLit_ = true;
    QPixmap pixmap_;
};

}  // namespace kt
