// The emulator window with its auxiliary windows wired, driven by the test cycle by cycle.
#pragma once

#include <memory>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/message_presenter.h"
#include "platform/sound.h"
#include "panel/auxiliary_windows.h"

namespace kt::test {

// The folder the build writes the help folder into.
inline QString builtHelpPath() {
    QDir d(QStringLiteral(KT_HELP_FOLDER));
    d.cdUp();
    return d.absolutePath();
}

class WindowWithAuxiliaries : public ::testing::Test {
protected:
    explicit WindowWithAuxiliaries(const QString& helpPath = builtHelpPath(), int language = 0) {
        resetMemory();
        emulator = std::make_unique<Emulator>(clock);
        window = std::make_unique<CDovidezozDlg>(*emulator, messages, sound);
        window->timer1029.stop();   // the test drives the cycle itself
        window->showClosingWindow = [] {};
        aux = new CAuxiliaryWindows(*window, helpPath, language);
    }
    ~WindowWithAuxiliaries() override {
        window.reset();
        resetMemory();
    }

    // One tick of the cycle timer, with everything connected to it.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMilliseconds(40);
            QMetaObject::invokeMethod(&window->timer1029, "timeout", Qt::DirectConnection);
        }
    }
    template <typename T>
    T* control(int id) const {
        return window->findChild<T*>(QString::number(id));
    }

    VirtualClock clock;
    std::unique_ptr<Emulator> emulator;
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    std::unique_ptr<CDovidezozDlg> window;
    CAuxiliaryWindows* aux = nullptr;
};

}  // namespace kt::test
