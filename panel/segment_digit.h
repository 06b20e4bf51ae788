// One character of the two four-character display rows: red in the top row, green in the
// bottom row, with its own blink timer (id 1026, 180 ms).
#pragma once

#include <QTimer>
#include <QWidget>

namespace kt {

class CSegmentDigit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBlinkTimerId = 1026;
    static constexpr int kBlinkPeriodMs = 180;

    explicit CSegmentDigit(QWidget* parent = nullptr);

    void setChar(int character, bool dot);
    void startBlink();
    void stopBlink();
    bool isBlinking() const { return blinking_; }
    // The top-row digit at position 2 repaints the one at position 3 with every blink phase.
    void setPartner(CSegmentDigit* partner) { partner_ = partner; }
    void setRow(int row);             // 0 bottom (green), 1 top (red)
    void setPosition(int position) { position_ = position; }
    void setBrightness(int brightness);

    int character() const { return character_; }
    bool dot() const { return dot_; }
    bool blinkPhase() const { return phase_; }
    int row() const { return row_; }
    int position() const { return position_; }

    QTimer timer1026;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void onBlinkTick();
    // Every change of the blink phase repaints this digit and its partner.
    void setPhase(bool lit);

    int character_ = ' ';
    bool dot_ = false;
    int row_ = 0;
    int position_ = 0;
    int brightness_ = 0;
    CSegmentDigit* partner_ = nullptr;
    bool phase_ = true;       // lit half of the blink
    bool blinking_ = false;
};

// The single-character indicator left of the displays.
class CLoopIndicator : public QWidget {
    Q_OBJECT
public:
    explicit CLoopIndicator(QWidget* parent = nullptr);
    void set(int character, bool dot);
    void setBrightness(int brightness);
    int character() const { return character_; }
    bool dot() const { return dot_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int character_ = ' ';
    bool dot_ = false;
};

}  // namespace kt
