// Window geometry from dialog units: the layouts of the program's windows are given in dialog
// units of the 8-point dialog font, whose base units are 6 x 13 pixels at 96 DPI. One dialog
// unit is a quarter of the base width and an eighth of the base height. The results are
// device-independent pixels; Qt scales them by the screen's device pixel ratio when it draws.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kt {

constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;

// Rounded to the nearest pixel, halves away from zero, as the template conversion does.
constexpr int dluToPixelsX(int dlu) {
    const int n = dlu * kDialogBaseUnitX;
    return n >= 0 ? (n + 2) / 4 : -((-n + 2) / 4);
}
constexpr int dluToPixelsY(int dlu) {
    const int n = dlu * kDialogBaseUnitY;
    return n >= 0 ? (n + 4) / 8 : -((-n + 4) / 8);
}

inline QPoint dluPoint(int x, int y) { return {dluToPixelsX(x), dluToPixelsY(y)}; }
inline QSize dluSize(int w, int h) { return {dluToPixelsX(w), dluToPixelsY(h)}; }
inline QRect dluRect(int x, int y, int w, int h) { return {dluPoint(x, y), dluSize(w, h)}; }

}  // namespace kt
