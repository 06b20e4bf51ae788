// The painters behind the bitmap registry, one per family of pictures.
#pragma once

#include <QImage>

namespace kt::artwork {

QImage transparentImage(int w, int h);

QImage keyImage(int id);          // 137..148
QImage ledImage(int id);          // small LEDs, balls, bar LED, triangles
QImage verticalBarImage(int lit, bool fromTop);
QImage horizontalBarImage(int lit, bool rightThree);
QImage faceImage();               // 207
QImage iconImage();               // 128
QImage closingImage(int variant); // 0..2
QImage splashImage();             // 276
QImage languageImage();           // 154
QImage logoImage(QSize size, bool browser);   // 287 the emulator's, 132 the browser's

}  // namespace kt::artwork
