// The picture the emulator shows for a few seconds after its main window has gone
// (dialog 317): one of three bitmaps, chosen by the clock, until 7 s pass or a click.
#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QTimer>

class QLabel;

namespace kt {

class CClosingDlg : public QDialog {
    Q_OBJECT
public:
    // The calendar time in seconds; the program passes the real one.
    using SecondsSource = std::function<int64_t()>;
    explicit CClosingDlg(QWidget* parent = nullptr, SecondsSource seconds = {});

    // Bitmap 318, 319 or 320 for a calendar time in seconds.
    static int bitmapFor(int64_t seconds);
    int shownBitmap() const { return bitmap_; }

    QTimer timer1030;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void finish();

    QLabel* picture_ = nullptr;
    int bitmap_ = 0;
};

}  // namespace kt
