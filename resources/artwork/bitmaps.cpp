#include "resources/artwork/bitmaps.h"

#include <map>

#include "resources/artwork/artwork_parts.h"

namespace kt {

QImage bitmapImage(int id) {
    using namespace artwork;
    if (id >= 137 && id <= 148) return keyImage(id);
    switch (id) {
    case 192: case 193: case 194: case 225: case 227: case 228: case 249: case 250:
    case 262: case 263: case 264: case 265: case 301:
        return ledImage(id);
    // vertical bars: lit from the bottom
    case 229: return verticalBarImage(0, false);
    case 231: return verticalBarImage(1, false);
    case 230: return verticalBarImage(10, false);
    case 248: return verticalBarImage(1, true);
    case 207: return faceImage();
    case 128: return iconImage();
    case 267: return horizontalBarImage(3, true);
    case kBitmapSplash: return splashImage();
    case kBitmapLanguage: return languageImage();
    case kBitmapLogoZurediroz: return logoImage(kLogoZuredirozSize, false);
    case kBitmapLogoRegscope: return logoImage(kLogoRegscopeSize, true);
    default: break;
    }
    if (id >= 240 && id <= 247) return verticalBarImage(id - 238, false);   // 2..9 from the bottom
    if (id >= 232 && id <= 239) return verticalBarImage(id - 230, true);    // 2..9 from the top
    if (id >= 251 && id <= 261) return horizontalBarImage(id - 251, false);
    if (id >= kBitmapClosingFirst && id < kBitmapClosingFirst + 3) return closingImage(id - kBitmapClosingFirst);
    return {};
}

QPixmap bitmapResource(int id) {
    static std::map<int, QPixmap> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    const QImage image = bitmapImage(id);
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    cache.emplace(id, pixmap);
    return pixmap;
}

}  // namespace kt
