// The painters behind the bitmap registry, one per family of pictures.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace kt::artwork {

QImage transparentImage(int w, int h);
// The pictures' lettering: the string table's text of id, in the DejaVu Sans of the plate.
QString pictureText(int id);
QFont labelFont(int pixels, bool bold = false);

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
