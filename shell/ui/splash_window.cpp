#include "shell/ui/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "resources/artwork/bitmaps.h"

namespace kt::shell::ui {

CSplashWnd::CSplashWnd(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QString::number(kIdSplashDialog));
    setWindowTitle(QString());
    const QPixmap picture = bitmapResource(kBitmapSplash);
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(kBitmapSplash));
    label->setPixmap(picture);
    label->setGeometry(QRect(QPoint(0, 0), picture.size()));
    setFixedSize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace kt::shell::ui
