// The menu commands around the file dialogs: the cycle timer is stopped while the dialog is
// up and while the file is read or written, and runs again at 40 ms afterwards, whatever the
// outcome; the dialog asks for *.ktp files and confirms overwriting.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

#include <cstdio>

#include "core/memory.h"
#include "core/params.h"
#include "platform/message_presenter.h"
#include "project/project_file.h"
#include "project/ui/project_commands_ui.h"
#include "tests/project/project_test_support.h"
#include "tests/project/save_places.h"
#include "tests/support/firmware_fixture.h"

namespace kt::project::ui {
namespace {

class ProjectCommandsTest : public test::FirmwareTest {
protected:
    ProjectCommandsTest() {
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
    RecordingPresenter messages;
    bool timerRanDuringDialog = true;
    int dialogs = 0;
};

TEST_F(ProjectCommandsTest, SaveThenOpenThroughTheCommands) {
    const QString path = QString::fromStdString(::testing::TempDir() + "commands.ktp");
    writeParam(7, 3, 14, 6.5f);
    EXPECT_TRUE(saveProjectInteractive(nullptr, emulator, project, timer, messages,
                                       choose(path, FileDialogKind::Save)));
    expectTimerRestarted();

    writeParam(7, 3, 14, 0.0f);
    dialogs = 0;
    timerRanDuringDialog = true;
    EXPECT_TRUE(openProjectInteractive(nullptr, emulator, project, timer, messages,
                                       choose(path, FileDialogKind::Open)));
    expectTimerRestarted();
    EXPECT_EQ(readParam(7, 3, 14), 6.5f);
    EXPECT_TRUE(messages.messages.empty());
    std::remove(path.toStdString().c_str());
}

TEST_F(ProjectCommandsTest, CancelOnlyStopsAndRestartsTheTimer) {
    writeParam(1, 0, 6, 42.0f);
    EXPECT_FALSE(openProjectInteractive(nullptr, emulator, project, timer, messages,
                                        choose(std::nullopt, FileDialogKind::Open)));
    expectTimerRestarted();
    dialogs = 0;
    EXPECT_FALSE(saveProjectInteractive(nullptr, emulator, project, timer, messages,
                                        choose(std::nullopt, FileDialogKind::Save)));
    expectTimerRestarted();
    EXPECT_EQ(readParam(1, 0, 6), 42.0f);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(project.layer1.empty());   // a cancelled save takes nothing from the memory
}

TEST_F(ProjectCommandsTest, FailuresShowTheirMessageAndRestartTheTimer) {
    EXPECT_FALSE(openProjectInteractive(nullptr, emulator, project, timer, messages,
                                        choose(QStringLiteral("/nonexistent/x.ktp"), FileDialogKind::Open)));
    expectTimerRestarted();
    dialogs = 0;
    EXPECT_FALSE(saveProjectInteractive(nullptr, emulator, project, timer, messages,
                                        choose(QStringLiteral("/nonexistent/x.ktp"), FileDialogKind::Save)));
    expectTimerRestarted();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].stringId, 109);
    EXPECT_EQ(messages.messages[0].icon, kt::MessageIcon::Error);
    EXPECT_EQ(messages.messages[0].text, "Błąd w trakcie odczytywania struktury.");
    EXPECT_EQ(messages.messages[0].title, applicationTitle());
    EXPECT_EQ(messages.messages[1].stringId, 112);
    EXPECT_EQ(messages.messages[1].text, "Błąd w trakcie zapisywania struktury.");
}

TEST_F(ProjectCommandsTest, AnotherVersionShowsItsNumberThenTheReadError) {
    CFlowsetSave other;
    auto bytes = test::writeToBytes(other);
    bytes[0] = 220;
    const std::string path = ::testing::TempDir() + "v220_ui.ktp";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_FALSE(openProjectInteractive(nullptr, emulator, project, timer, messages,
                                        choose(QString::fromStdString(path), FileDialogKind::Open)));
    expectTimerRestarted();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].stringId, 111);
    EXPECT_EQ(messages.messages[0].icon, kt::MessageIcon::None);
    EXPECT_EQ(messages.messages[0].text, "Do otwarcia tego pliku należy użyć programu w wersji 2.20.xx");
    EXPECT_EQ(messages.messages[1].stringId, 109);
    std::remove(path.c_str());
}

TEST_F(ProjectCommandsTest, SaveWritesThroughLinksAndRefusesWhatIsNotAFile) {
    // Every place a user can pick: the project goes into the file a link leads to, and a place
    // that holds no regular file, or cannot take the new one, gets message 112 and stays as it was.
    test::SavePlaces places("command");
    writeParam(7, 2, 14, 3.5f);
    for (const test::SavePlace& place : places.places()) {
        const std::string path = places.dir() + place.path;
        const auto pathBefore = test::SavePlaces::snapshot(path);
        const auto writtenBefore = test::SavePlaces::snapshot(places.dir() + place.written);
        messages.messages.clear();
        dialogs = 0;
        const bool saved = saveProjectInteractive(nullptr, emulator, project, timer, messages,
                                                  choose(QString::fromStdString(path), FileDialogKind::Save));
        expectTimerRestarted();
        places.expectOutcome(place, pathBefore, writtenBefore, saved, [](const std::string& file) {
            CFlowsetSave read;
            return readProjectFile(file, read, nullptr) && read.layer7.size() == 1;
        });
        std::vector<int> shown;
        for (const auto& m : messages.messages) {
            shown.push_back(m.stringId);
            EXPECT_EQ(m.icon, kt::MessageIcon::Error) << place.what;
        }
        EXPECT_EQ(shown, place.outcome == test::SaveOutcome::Refuses ? std::vector<int>{112} : std::vector<int>{})
            << place.what;
    }
    if (!places.skipped.empty()) std::printf("places left out: %s\n", places.skipped.c_str());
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
