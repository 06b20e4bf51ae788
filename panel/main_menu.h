// Menu 135 of the emulator window. Each command is an action whose object name is its
// command id (menuCommand() of the dialog layer finds it); the window connects the commands
// it carries out.
#pragma once

#include "platform/dialog_layer.h"

class QMenuBar;
class QWidget;

namespace kt {

QMenuBar* buildMainMenu(QWidget* parent);

}  // namespace kt
