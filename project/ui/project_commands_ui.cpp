#include "project/ui/project_commands_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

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

void MessageBoxPresenter::showMessage(int, const std::string& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.exec();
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
                            MessageSink* messages, const FileChooser& chooser) {
    MessageBoxPresenter boxes(parent);
    MessageSink& sink = messages != nullptr ? *messages : boxes;
    return runWithTimerStopped(parent, timer1029, FileDialogKind::Open, chooser, [&](const std::string& path) {
        return openProject(path, project, emulator, sink);
    });
}

bool saveProjectInteractive(QWidget* parent, Emulator& emulator, CFlowsetSave& project, QTimer& timer1029,
                            MessageSink* messages, const FileChooser& chooser) {
    MessageBoxPresenter boxes(parent);
    MessageSink& sink = messages != nullptr ? *messages : boxes;
    return runWithTimerStopped(parent, timer1029, FileDialogKind::Save, chooser, [&](const std::string& path) {
        return saveProject(path, project, emulator, sink);
    });
}

}  // namespace kt::project::ui
