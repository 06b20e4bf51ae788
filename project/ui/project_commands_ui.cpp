#include "project/ui/project_commands_ui.h"

#include <QFileDialog>
#include <QTimer>

#include "platform/message_presenter.h"
#include "project/project_file.h"

namespace kt::project::ui {

std::unique_ptr<QFileDialog> makeProjectFileDialog(QWidget* parent, FileDialogKind kind) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setNameFilter(QStringLiteral("*.ktp"));
    dialog->setDefaultSuffix(QStringLiteral("ktp"));
    if (kind == FileDialogKind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    return dialog;
}

std::optional<QString> chooseProjectFile(QWidget* parent, FileDialogKind kind) {
    auto dialog = makeProjectFileDialog(parent, kind);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

namespace {

template <typename Action>
bool runWithTimerStopped(QWidget* parent, QTimer& timer1029, FileDialogKind kind, const FileChooser& chooser,
                         Action&& action) {
    timer1029.stop();
    bool done = false;
    if (const std::optional<QString> path = chooser(parent, kind)) done = action(path->toStdString());
    timer1029.start(kCyclePeriodMs);
    return done;
}

}  // namespace

bool openProjectInteractive(QWidget* parent, Emulator& emulator, CFlowsetSave& project, QTimer& timer1029,
                            MessagePresenter& messages, const FileChooser& chooser) {
    return runWithTimerStopped(parent, timer1029, FileDialogKind::Open, chooser, [&](const std::string& path) {
        return openProject(path, project, emulator, messages);
    });
}

bool saveProjectInteractive(QWidget* parent, Emulator& emulator, CFlowsetSave& project, QTimer& timer1029,
                            MessagePresenter& messages, const FileChooser& chooser) {
    return runWithTimerStopped(parent, timer1029, FileDialogKind::Save, chooser, [&](const std::string& path) {
        return saveProject(path, project, emulator, messages);
    });
}

}  // namespace kt::project::ui
