// Zurediroz: the KT-350 emulator window.
#include <QApplication>

#include "core/emulator.h"
#include "core/memory.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/message_presenter.h"
#include "platform/real_clock.h"
#include "platform/sound_player.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zurediroz"));

    kt::resetMemory();
    kt::RealClock clock;
    kt::Emulator emulator(clock);
    kt::MessageBoxPresenter messages;
    kt::SoundEffectPlayer sound;

    kt::CDovidezozDlg window(emulator, messages, sound);
    if (!window.initialised()) return 1;
    messages.setParent(&window);
    window.exec();
    return 0;
}
