// The menu commands around the file dialogs: the cycle timer is stopped while the dialog is
// up and while the file is read or written, and runs again at 40 ms afterwards, whatever the
// outcome; the dialog asks for *.ktp files and confirms overwriting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdio>

#include "core/memory.h"
#include "core/params.h"
#include "project/ui/project_commands_ui.h"
#include "tests/project/project_test_support.h"
#include "tests/support/firmware_fixture.h"

namespace kt::project::ui {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "project_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

class ProjectCommandsTest : public test::FirmwareTest {
protected:
    ProjectCommandsTest() {
        app();
        timer.start(kCyclePeriodMs);
    }
    // A chooser that notes whether the timer ran while the "dialog" was up.
    FileChooser choose(std::optional<QString> answer, FileDialogKind expected) {
        return [this, answer, expected](QWidget*, FileDialogKind kind) {
            EXPECT_EQ(kind, expected);
            timerRanDuringDialog = timer.isActive();
            ++dialogs;
            return answer;
        };
    }
    void expectTimerRestarted() {
        EXPECT_EQ(dialogs, 1);
        EXPECT_FALSE(timerRanDuringDialog);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), kCyclePeriodMs);
    }

    QTimer timer;
    CFlowsetSave project;
    test::RecordingMessages messages;
    bool timerRanDuringDialog = true;
    int dialogs = 0;
};

TEST_F(ProjectCommandsTest, SaveThenOpenThroughTheCommands) {
    const QString path = QString::fromStdString(::testing::TempDir() + "commands.ktp");
    writeParam(7, 3, 14, 6.5f);
    EXPECT_TRUE(saveProjectInteractive(nullptr, emulator, project, timer, &messages,
                                       choose(path, FileDialogKind::Save)));
    expectTimerRestarted();

    writeParam(7, 3, 14, 0.0f);
    dialogs = 0;
    timerRanDuringDialog = true;
    EXPECT_TRUE(openProjectInteractive(nullptr, emulator, project, timer, &messages,
                                       choose(path, FileDialogKind::Open)));
    expectTimerRestarted();
    EXPECT_EQ(readParam(7, 3, 14), 6.5f);
    EXPECT_TRUE(messages.shown.empty());
    std::remove(path.toStdString().c_str());
}

TEST_F(ProjectCommandsTest, CancelOnlyStopsAndRestartsTheTimer) {
    writeParam(1, 0, 6, 42.0f);
    EXPECT_FALSE(openProjectInteractive(nullptr, emulator, project, timer, &messages,
                                        choose(std::nullopt, FileDialogKind::Open)));
    expectTimerRestarted();
    dialogs = 0;
    EXPECT_FALSE(saveProjectInteractive(nullptr, emulator, project, timer, &messages,
                                        choose(std::nullopt, FileDialogKind::Save)));
    expectTimerRestarted();
    EXPECT_EQ(readParam(1, 0, 6), 42.0f);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(project.layer1.empty());   // a cancelled save takes nothing from the memory
}

TEST_F(ProjectCommandsTest, FailuresShowTheirMessageAndRestartTheTimer) {
    EXPECT_FALSE(openProjectInteractive(nullptr, emulator, project, timer, &messages,
                                        choose(QStringLiteral("/nonexistent/x.ktp"), FileDialogKind::Open)));
    expectTimerRestarted();
    dialogs = 0;
    EXPECT_FALSE(saveProjectInteractive(nullptr, emulator, project, timer, &messages,
                                        choose(QStringLiteral("/nonexistent/x.ktp"), FileDialogKind::Save)));
    expectTimerRestarted();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].id, 109);
    EXPECT_EQ(messages.shown[1].id, 112);
}

TEST_F(ProjectCommandsTest, TheDialogsAskForProjectFiles) {
    for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
        auto dialog = makeProjectFileDialog(nullptr, kind);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.ktp")});
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("ktp"));
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), kind == FileDialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
}

}  // namespace
}  // namespace kt::project::ui
