// The emulator's splash window (dialog 275): picture 276, no caption, shown while the
// start-up waits and checks the screen.
#pragma once

#include <QDialog>

namespace kt::shell::ui {

constexpr int kIdSplashDialog = 275;

class CSplashWnd : public QDialog {
    Q_OBJECT
public:
    explicit CSplashWnd(QWidget* parent = nullptr);
};

}  // namespace kt::shell::ui
