// "Otwórz" and "Zapisz" in the main window's menu: enabled, and carried out on the window's
// own project with its cycle timer.
#include <gtest/gtest.h>

#include <QAction>


#include <cstdio>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "panel/main_menu.h"
#include "platform/message_presenter.h"
#include "platform/sound_player.h"

namespace kt {
namespace {

TEST(WindowProjectCommands, OpenAndSaveRunFromTheMenu) {
    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    {
        CDovidezozDlg window(emulator, messages, sound);
        ASSERT_TRUE(window.initialised());
        window.showClosingWindow = [] {};
        const QString path = QString::fromStdString(::testing::TempDir() + "window_commands.ktp");
        bool timerStopped = false;
        window.projectFileChooser = [&](QWidget*, project::ui::FileDialogKind) {
            timerStopped = !window.timer1029.isActive();
            return std::optional<QString>(path);
        };
        QAction* save = menuCommand(window.menuBar(), kCmdSave);
        QAction* open = menuCommand(window.menuBar(), kCmdOpen);
        ASSERT_TRUE(save && open);
        EXPECT_TRUE(save->isEnabled());
        EXPECT_TRUE(open->isEnabled());

        writeParam(7, 0, 14, 1.75f);
        save->trigger();
        EXPECT_TRUE(timerStopped);
        EXPECT_TRUE(window.timer1029.isActive());
        EXPECT_EQ(window.project().layer7.size(), 1u);

        writeParam(7, 0, 14, 0.0f);
        timerStopped = false;
        open->trigger();
        EXPECT_TRUE(timerStopped);
        EXPECT_TRUE(window.timer1029.isActive());
        EXPECT_EQ(readParam(7, 0, 14), 1.75f);
        EXPECT_TRUE(messages.messages.empty());
        std::remove(path.toStdString().c_str());
        window.timer1029.stop();
    }
    resetMemory();
}

}  // namespace
}  // namespace kt
