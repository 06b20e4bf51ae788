// The emulator window's shell commands: "O programie" (32773), "Uruchom Flowset.exe" (32779),
// "Uruchom Regscope.exe" (32782) and "Język" (32784), bound to the menu of the window.
#pragma once

#include <functional>
#include <string>

class QString;
class QWidget;

namespace kt {
class CDovidezozDlg;
class MessagePresenter;
}

namespace kt::shell {
class LinkOpener;
}

namespace kt::app {

constexpr int kCmdAbout = 32773;
constexpr int kCmdRunFlowset = 32779;
constexpr int kCmdRunRegscope = 32782;
constexpr int kCmdLanguage = 32784;

struct ShellCommands {
    // The window's language; "Język" changes it, the start-up stores it at exit.
    int language = 0;
    // Starts a sibling program by name (startSiblingProgram when empty).
    std::function<int(const std::string& name)> startProgram;
    // The opener of the about box's links; the desktop's when none.
    shell::LinkOpener* opener = nullptr;
};

// Enables and connects the four commands of the menu below window. commands must live as
// long as the window.
void bindShellCommands(QWidget* window, MessagePresenter& messages, ShellCommands& commands);

// Opens the project named on the command line into the window, as "Otwórz" would open it
// (its messages on failure). Returns whether it was loaded.
bool openProjectAtStart(CDovidezozDlg& window, MessagePresenter& messages, const QString& file);

// The sibling start of the real program: its own folder, then PATH.
int startSiblingProgram(const std::string& name);

}  // namespace kt::app
