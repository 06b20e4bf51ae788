// Menu 135 of the emulator window. Each command is an action whose object name is its
// command id; the window connects the commands it carries out.
#pragma once

class QMenuBar;
class QWidget;
class QAction;

namespace kt {

QMenuBar* buildMainMenu(QWidget* parent);
// The action of a command id in that menu bar, or nullptr.
QAction* menuCommand(QMenuBar* bar, int commandId);

}  // namespace kt
