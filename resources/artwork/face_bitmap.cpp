// The front plate of the instrument (bitmap 207), the program icon and the closing pictures.
// The plate lies at (12, 12) of the main window; the windows of the displays, the bargraph
// slots and the key wells are drawn where the window puts the widgets (dialog units of the
// window's template, 6 x 13 pixel base units).
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "resources/artwork/artwork_parts.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace kt::artwork {

namespace {

constexpr double kPlateOrigin = 12.0;
QPointF plate(double dluX, double dluY) { return {dluX * 1.5 - kPlateOrigin, dluY * 13.0 / 8.0 - kPlateOrigin}; }
QRectF plateRect(double x, double y, double w, double h) {
    return {plate(x, y), QSizeF(w * 1.5, h * 13.0 / 8.0)};
}

// A recessed window in the plate: dark glass with a thin bevel.
void drawRecess(QPainter& p, const QRectF& r, double radius, QColor glass) {
    QLinearGradient bevel(r.topLeft(), r.bottomLeft());
    bevel.setColorAt(0.0, QColor(8, 8, 9));
    bevel.setColorAt(1.0, QColor(110, 112, 116));
    p.setPen(Qt::NoPen);
    p.setBrush(bevel);
    p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), radius + 1, radius + 1);
    p.setBrush(glass);
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace

// Words in a picture come from the string table, so a language module translates them too.
QString pictureText(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

QFont labelFont(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QImage faceImage() {
    QImage image(kFaceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 31, 34));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // the moulded front frame and the plate inside it
    QLinearGradient frame(0, 0, kFaceSize.width(), kFaceSize.height());
    frame.setColorAt(0.0, QColor(88, 90, 95));
    frame.setColorAt(0.5, QColor(52, 54, 58));
    frame.setColorAt(1.0, QColor(26, 27, 30));
    p.setPen(QPen(QColor(6, 6, 8), 1.5));
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(0.75, 0.75, kFaceSize.width() - 1.5, kFaceSize.height() - 1.5), 9, 9);
    QLinearGradient plateShade(0, 0, 0, kFaceSize.height());
    plateShade.setColorAt(0.0, QColor(58, 60, 64));
    plateShade.setColorAt(1.0, QColor(40, 41, 45));
    p.setPen(QPen(QColor(18, 18, 20), 1.0));
    p.setBrush(plateShade);
    const QRectF inner(7, 7, kFaceSize.width() - 14, kFaceSize.height() - 14);
    p.drawRoundedRect(inner, 6, 6);

    // maker's strip at the top
    p.setFont(labelFont(11, true));
    p.setPen(QColor(200, 202, 206));
    p.drawText(QRectF(16, 14, 198, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KT-350"));
    p.setFont(labelFont(9));
    p.setPen(QColor(150, 152, 158));
    p.drawText(QRectF(16, 14, 198, 16), Qt::AlignRight | Qt::AlignVCenter, pictureText(kStrPictureController));
    p.setPen(QPen(QColor(90, 92, 98), 1.0));
    p.drawLine(QPointF(16, 34), QPointF(214, 34));

    // the display window behind both seven-segment rows
    const QColor glass(49, 60, 57);
    const QRectF display(plate(25, 41), plate(143, 116));
    drawRecess(p, display, 4, glass);
    // the two rows sit in a common smoked window; a thin rule separates them
    p.setPen(QPen(QColor(28, 34, 32), 1.0));
    p.drawLine(QPointF(display.left() + 6, plate(0, 78).y()), QPointF(display.right() - 6, plate(0, 78).y()));

    // bargraph slots with the deviation triangles and the loop LED between them
    drawRecess(p, plateRect(25, 126, 17, 149).adjusted(0, 0, 0, 0), 3, QColor(22, 24, 24));
    // the output bargraph
    drawRecess(p, plateRect(70, 130, 57, 12), 2, QColor(22, 24, 24));
    p.setFont(labelFont(8));
    p.setPen(QColor(170, 172, 178));
    p.drawText(QRectF(plate(70, 123), QSizeF(86, 10)), Qt::AlignCenter, QStringLiteral("0 %            100 %"));

    // wells of the six keys
    const QPointF keys[6] = {plate(77, 146), plate(118, 146), plate(118, 182), plate(77, 218), plate(118, 218),
                             plate(118, 254)};
    for (const QPointF& k : keys) {
        QRadialGradient well(k + QPointF(22.5, 24), 26);
        well.setColorAt(0.8, QColor(20, 20, 22));
        well.setColorAt(1.0, QColor(20, 20, 22, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(well);
        p.drawEllipse(QRectF(k - QPointF(3, 2), QSizeF(51, 51)));
    }

    // the loop indicator's small window
    drawRecess(p, plateRect(90, 257, 18, 22), 3, glass);

    // the status LEDs sit in a small raised field between the keys
    p.setPen(QPen(QColor(80, 82, 88), 1.0));
    p.setBrush(QColor(46, 47, 51));
    p.drawRoundedRect(QRectF(plate(85, 174), plate(113, 218)), 4, 4);

    // the maker's plate at the bottom
    p.setPen(QPen(QColor(90, 92, 98), 1.0));
    p.drawLine(QPointF(16, kFaceSize.height() - 38), QPointF(214, kFaceSize.height() - 38));
    p.setFont(labelFont(10, true));
    p.setPen(QColor(196, 198, 204));
    p.drawText(QRectF(16, kFaceSize.height() - 34, 198, 22), Qt::AlignCenter, QStringLiteral("KT-350"));
    // four screws of the front frame
    for (const QPointF& s : {QPointF(14, 14), QPointF(216, 14), QPointF(14, 471), QPointF(216, 471)}) {
        QRadialGradient g(s + QPointF(-1, -1), 4);
        g.setColorAt(0.0, QColor(170, 172, 176));
        g.setColorAt(1.0, QColor(60, 62, 66));
        p.setPen(QPen(QColor(20, 20, 22), 0.8));
        p.setBrush(g);
        p.drawEllipse(s, 3.2, 3.2);
        p.drawLine(s + QPointF(-2, 0), s + QPointF(2, 0));
    }
    return image;
}

QImage iconImage() {
    QImage image = transparentImage(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 10, 12), 1.0));
    p.setBrush(QColor(50, 52, 56));
    p.drawRoundedRect(QRectF(4.5, 0.5, 23, 31), 3, 3);
    p.setBrush(QColor(40, 48, 46));
    p.drawRect(QRectF(7.5, 4.5, 17, 11));
    p.setPen(QPen(QColor(255, 48, 48), 1.6));
    p.drawLine(QPointF(10, 7.5), QPointF(22, 7.5));
    p.setPen(QPen(QColor(136, 245, 0), 1.6));
    p.drawLine(QPointF(10, 12.5), QPointF(22, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 152, 158));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(11 + i * 5, 22), 2, 2);
    p.setBrush(QColor(255, 214, 30));
    p.drawRect(QRectF(8, 26.5, 16, 2));
    return image;
}

namespace {

// A lit display character for the pictures (the live display is drawn by the digit widgets).
void drawPictureDigit(QPainter& p, QRectF cell, char c, bool dot, QColor lit) {
    static constexpr struct { char c; uint8_t segs; } kChars[] = {
        {'0', 0x3F}, {'1', 0x06}, {'2', 0x5B}, {'3', 0x4F}, {'5', 0x6D}, {' ', 0x00}};
    uint8_t segs = 0;
    for (const auto& k : kChars)
        if (k.c == c) segs = k.segs;
    const double l = cell.left() + cell.width() * 0.24, r = cell.left() + cell.width() * 0.72;
    const double t = cell.top() + cell.height() * 0.12, m = cell.center().y(), b = cell.bottom() - cell.height() * 0.12;
    const QLineF lines[7] = {{l, t, r, t}, {r, t, r, m}, {r, m, r, b}, {l, b, r, b},
                             {l, m, l, b}, {l, t, l, m}, {l, m, r, m}};
    QPen pen(lit, cell.width() * 0.1, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (int i = 0; i < 7; ++i)
        if (segs & (1u << i)) p.drawLine(lines[i]);
    if (dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawEllipse(QPointF(r + cell.width() * 0.12, b), cell.width() * 0.06, cell.width() * 0.06);
    }
}

// The front plate with its keys, bars and a lit display, as the instrument looks switched on.
QImage assembledFaceImage() {
    QImage image = faceImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const struct { int id; double x, y; } kKeys[6] = {{139, 77, 146}, {137, 118, 146}, {145, 118, 182},
                                                      {141, 77, 218}, {143, 118, 218}, {147, 118, 254}};
    for (const auto& k : kKeys) p.drawImage(plate(k.x, k.y), keyImage(k.id));
    p.drawImage(plate(27, 143), verticalBarImage(6, false));
    p.drawImage(plate(27, 208), verticalBarImage(0, false));
    p.drawImage(plate(70, 130), horizontalBarImage(7, false));
    p.drawImage(plate(27, 199), ledImage(249));
    p.drawImage(plate(104, 193), ledImage(193));
    const char* top = " 350";
    const char* bottom = "221";
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(plate(27 + i * 29, 44), QSizeF(40, 54));
        p.fillRect(cell, QColor(49, 60, 57));
        drawPictureDigit(p, cell, top[i], false, QColor(255, 48, 48));
        const QRectF low(plate(27 + i * 29, 80), QSizeF(40, 54));
        p.fillRect(low, QColor(49, 60, 57));
        drawPictureDigit(p, low, i == 0 ? ' ' : bottom[i - 1], i == 1, QColor(156, 255, 0));
    }
    return image;
}

}  // namespace

QImage closingImage(int variant) {
    // Three pictures that take turns: the instrument under a different light each time.
    static const QColor kSky[3][2] = {{QColor(22, 42, 70), QColor(6, 10, 20)},
                                      {QColor(48, 30, 20), QColor(12, 8, 6)},
                                      {QColor(22, 52, 40), QColor(4, 14, 10)}};
    const int v = variant < 0 || variant > 2 ? 0 : variant;
    QImage image(kClosingSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient bg(0, 0, kClosingSize.width(), kClosingSize.height());
    bg.setColorAt(0.0, kSky[v][0]);
    bg.setColorAt(1.0, kSky[v][1]);
    p.fillRect(image.rect(), bg);

    // a small picture of the front plate, tilted as on a panel cut-out
    const QImage face = assembledFaceImage();
    p.save();
    p.translate(60 + v * 8, 20);
    p.rotate(-4.0 + v * 4.0);
    p.drawImage(QRectF(0, 0, 102, 215), face);
    p.restore();

    p.setPen(QColor(236, 238, 242));
    p.setFont(labelFont(30, true));
    p.drawText(QRectF(190, 70, 220, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zurediroz"));
    p.setFont(labelFont(13));
    p.setPen(QColor(196, 200, 208));
    p.drawText(QRectF(192, 112, 220, 22), Qt::AlignLeft | Qt::AlignVCenter, pictureText(kStrPictureEmulator));
    p.setPen(QPen(QColor(255, 214, 30), 2.0));
    p.drawLine(QPointF(192, 142), QPointF(390, 142));
    p.setFont(labelFont(11));
    p.setPen(QColor(170, 176, 186));
    p.drawText(QRectF(192, 150, 220, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               pictureText(kStrPictureFarewell));
    p.setPen(QPen(QColor(0, 0, 0, 120), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, kClosingSize.width() - 2, kClosingSize.height() - 2));
    return image;
}

}  // namespace kt::artwork
