// The main window's menu commands "Otwórz" (32775) and "Zapisz" (32774): the file dialogs
// around open and save, with the scan-cycle timer stopped from before the dialog is shown until
// the file has been read or written.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/emulator.h"
#include "project/flowset_save.h"
#include "project/messages.h"

class QFileDialog;
class QTimer;
class QWidget;

namespace kt {
class MessagePresenter;
}

namespace kt::project::ui {

constexpr int kCommandSave = 32774;
constexpr int kCommandOpen = 32775;

enum class FileDialogKind { Open, Save };

// The standard dialog as the commands show it: filter "*.ktp", default extension "ktp", an
// existing file for open, an overwrite prompt for save.
std::unique_ptr<QFileDialog> makeProjectFileDialog(QWidget* parent, FileDialogKind kind);

// Shows that dialog; nothing when the user cancels.
std::optional<QString> chooseProjectFile(QWidget* parent, FileDialogKind kind);

using FileChooser = std::function<std::optional<QString>(QWidget* parent, FileDialogKind kind)>;

// "Otwórz": stops the timer, asks for a file, opens it into the project and the controller
// (messages on failure), restarts the timer at 40 ms. Returns whether a project was loaded.
bool openProjectInteractive(QWidget* parent, Emulator& emulator, CFlowsetSave& project, QTimer& timer1029,
                            MessagePresenter& messages, const FileChooser& chooser = chooseProjectFile);

// "Zapisz": the same around saving. Returns whether the project was saved.
bool saveProjectInteractive(QWidget* parent, Emulator& emulator, CFlowsetSave& project, QTimer& timer1029,
                            MessagePresenter& messages, const FileChooser& chooser = chooseProjectFile);

}  // namespace kt::project::ui
