// Pictures of the programs' shell windows: the emulator's splash (276), the language
// dialog's background (154) and the maker's logos of the two about boxes (287, 132).
#include <QFont>
#include <cmath>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "resources/artwork/artwork_parts.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"

namespace kt::artwork {

namespace {

// A small trend curve over a grid: a controlled value settling on its set point.
void drawTrend(QPainter& p, const QRectF& r, QColor grid, QColor curve, QColor setPoint) {
    p.setPen(QPen(grid, 1.0));
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
    const double sp = r.top() + r.height() * 0.35;
    p.setPen(QPen(setPoint, 1.2, Qt::DashLine));
    p.drawLine(QPointF(r.left(), sp), QPointF(r.right(), sp));
    QPainterPath path(QPointF(r.left(), r.bottom() - 2));
    for (int i = 1; i <= 40; ++i) {
        const double t = i / 40.0;
        const double overshoot = 0.25 * std::exp(-5.0 * t) * std::sin(12.0 * t);
        const double y = r.bottom() - (r.bottom() - sp) * (1.0 - std::exp(-6.0 * t) + overshoot);
        path.lineTo(QPointF(r.left() + r.width() * t, y));
    }
    p.setPen(QPen(curve, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

}  // namespace

QImage splashImage() {
    QImage image(kSplashSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 0, kSplashSize.height());
    bg.setColorAt(0.0, QColor(34, 38, 46));
    bg.setColorAt(1.0, QColor(12, 14, 18));
    p.fillRect(image.rect(), bg);
    drawTrend(p, QRectF(200, 150, 200, 70), QColor(60, 66, 78), QColor(136, 245, 0), QColor(255, 80, 60));

    // the instrument itself, upright as in the panel
    const QImage face = faceImage();
    p.drawImage(QRectF(30, 20, 104, 220), face);

    p.setPen(QColor(236, 238, 242));
    p.setFont(labelFont(32, true));
    p.drawText(QRectF(160, 40, 250, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zurediroz"));
    p.setPen(QColor(196, 200, 208));
    p.setFont(labelFont(14, false));
    p.drawText(QRectF(162, 86, 250, 22), Qt::AlignLeft | Qt::AlignVCenter, pictureText(kStrPictureEmulator));
    p.setPen(QPen(QColor(255, 214, 30), 2.0));
    p.drawLine(QPointF(162, 116), QPointF(400, 116));
    p.setPen(QPen(QColor(0, 0, 0, 140), 2.0));
    p.drawRect(QRectF(1, 1, kSplashSize.width() - 2, kSplashSize.height() - 2));
    return image;
}

QImage languageImage() {
    QImage image(kLanguagePictureSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, kLanguagePictureSize.width(), 0);
    bg.setColorAt(0.0, QColor(40, 46, 58));
    bg.setColorAt(0.45, QColor(70, 80, 98));
    bg.setColorAt(0.46, QColor(238, 240, 244));
    bg.setColorAt(1.0, QColor(214, 220, 230));
    p.fillRect(image.rect(), bg);
    const QImage face = faceImage();
    const double h = kLanguagePictureSize.height() - 20;
    p.drawImage(QRectF(18, 10, h * 230.0 / 485.0, h), face);
    // a speech-bubble motif behind the two choices: one instrument, two languages
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(kLanguagePictureSize.width() * 0.52, 14, kLanguagePictureSize.width() * 0.44, 78), 10, 10);
    QPainterPath tail;
    const double tx = kLanguagePictureSize.width() * 0.52;
    tail.moveTo(tx, 40);
    tail.lineTo(tx - 14, 52);
    tail.lineTo(tx, 60);
    p.drawPath(tail);
    // the two flags' colours beside the choices
    const double fx = kLanguagePictureSize.width() * 0.88;
    p.setBrush(QColor(255, 255, 255));
    p.setPen(QPen(QColor(120, 126, 136), 0.8));
    p.drawRect(QRectF(fx, 26, 18, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 60));
    p.drawRect(QRectF(fx, 32, 18, 6));
    p.setBrush(QColor(1, 33, 105));
    p.drawRect(QRectF(fx, 58, 18, 12));
    p.setPen(QPen(QColor(255, 255, 255), 2.4));
    p.drawLine(QPointF(fx, 58), QPointF(fx + 18, 70));
    p.drawLine(QPointF(fx + 18, 58), QPointF(fx, 70));
    p.setPen(QPen(QColor(200, 16, 46), 1.0));
    p.drawLine(QPointF(fx, 58), QPointF(fx + 18, 70));
    p.drawLine(QPointF(fx + 18, 58), QPointF(fx, 70));
    p.setPen(QPen(QColor(255, 255, 255), 4.0));
    p.drawLine(QPointF(fx + 9, 58), QPointF(fx + 9, 70));
    p.drawLine(QPointF(fx, 64), QPointF(fx + 18, 64));
    p.setPen(QPen(QColor(200, 16, 46), 2.0));
    p.drawLine(QPointF(fx + 9, 58), QPointF(fx + 9, 70));
    p.drawLine(QPointF(fx, 64), QPointF(fx + 18, 64));
    return image;
}

QImage logoImage(QSize size, bool browser) {
    QImage image = transparentImage(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF mark(1, 1, size.height() - 2, size.height() - 2);
    QLinearGradient g(mark.topLeft(), mark.bottomRight());
    g.setColorAt(0.0, browser ? QColor(30, 110, 190) : QColor(255, 200, 40));
    g.setColorAt(1.0, browser ? QColor(14, 60, 120) : QColor(210, 130, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(mark, 6, 6);
    drawTrend(p, mark.adjusted(5, 6, -5, -6), QColor(255, 255, 255, 60), QColor(255, 255, 255), QColor(40, 40, 40, 160));
    p.setPen(QColor(40, 44, 52));
    p.setFont(labelFont(int(size.height() * 0.42), true));
    p.drawText(QRectF(mark.right() + 6, 0, size.width() - mark.right() - 6, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KT-350"));
    return image;
}

}  // namespace kt::artwork
