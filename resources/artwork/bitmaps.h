// The program's bitmaps, drawn in code and registered by their resource ids: front-panel keys,
// LEDs, bargraphs, the instrument face, the icon and the closing pictures. Each has the size
// its window expects. Needs a running Qt GUI application.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace kt {

constexpr int kBitmapIcon = 128;
constexpr int kBitmapFace = 207;
constexpr int kBitmapClosingFirst = 318;   // 318, 319, 320
constexpr QSize kFaceSize{230, 485};
constexpr QSize kKeySize{45, 45};
constexpr QSize kVerticalBarSize{20, 86};
constexpr QSize kHorizontalBarSize{86, 20};
constexpr QSize kClosingSize{420, 260};
// the shell's windows: splash, language dialog, the maker's logos in the about boxes
constexpr int kBitmapLanguage = 154;
constexpr int kBitmapSplash = 276;
constexpr int kBitmapLogoZurediroz = 287;
constexpr int kBitmapLogoRegscope = 132;
constexpr QSize kSplashSize{420, 260};
constexpr QSize kLanguagePictureSize{300, 120};
constexpr QSize kLogoZuredirozSize{126, 36};
constexpr QSize kLogoRegscopeSize{108, 32};

// The drawn image of a resource id; a null image for an id the program does not have.
QImage bitmapImage(int id);
// The same as a pixmap, drawn once and kept for the rest of the run.
QPixmap bitmapResource(int id);

}  // namespace kt
