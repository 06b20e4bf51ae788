// The shell's links to the windowing layer: the screen's metrics for the start-up checks, Qt's
// own translations for the chosen language, and the language module taken into the program's
// texts.
#pragma once

#include <string>

#include "shell/zurediroz_startup.h"

class QTranslator;

namespace kt::shell {
class LanguageModule;
}

namespace kt::shell::ui {

// The primary screen in device-independent pixels and its logical DPI, which the dialog
// geometry scales with (96 on ordinary desktops at any scale factor).
ScreenMetrics qtScreenMetrics();

// Loads Qt's own texts (file dialogs, message-box buttons) for language 0 (Polish) or 1
// (English), whatever the machine's locale is, and makes that the locale of numbers and
// dates in those dialogs. Returns whether Qt's translation file for the language was found;
// English needs none.
bool installQtTranslations(int language);

}  // namespace kt::shell::ui
