// Regscope's start-up on the desktop: the language dialog and module, the browser window with
// the real dialogs behind its menu, the port map of the settings file.
#pragma once

#include "platform/message_presenter.h"
#include "regscope/browser/startup.h"
#include "regscope/ui/regscope_dlg.h"
#include "shell/language_module.h"

#include <string>
#include <vector>

namespace kt::shell {
class CIniFile;
}

namespace kt::app {

// The communication settings (dialog 130) with the window's values; they are taken on OK.
bool runPortSettingsDialog(QWidget* parent, MessagePresenter& messages, regscope::PortSettings& settings);

// The dialogs behind the window's menu: communication settings, language, about.
regscope::ui::BrowserDialogs regscopeDialogs(MessagePresenter& messages);

// COM numbers of section PORTS ("COM5=/dev/pts/3") over the default map; refused entries are
// named on standard error.
void applyPortSection(const shell::CIniFile& ini, const char* program);

// Writes "COMn=PATH" to section PORTS when COM `number` is a path of the programs' port map
// that the file does not map so yet: a typed path keeps its number for the next start.
void keepPortEntry(shell::CIniFile& ini, int number);

class RegscopeDesktopHost : public regscope::BrowserStartupHost {
public:
    // moduleFolders: where the language module is looked for before the system's search (the
    // program's folder and the installed modules' folder by default).
    RegscopeDesktopHost();
    explicit RegscopeDesktopHost(std::vector<std::string> moduleFolders) : moduleFolders_(std::move(moduleFolders)) {}

    int chooseLanguage(int language) override;
    void loadLanguage(int language) override;
    void runWindow(regscope::BrowserSettings& settings) override;
    void unloadLanguage() override;

    // The settings file the window's end writes to: a device path typed into the port
    // settings is kept there in section PORTS, under the number it was given.
    void keepTypedPortIn(shell::CIniFile* ini) { ini_ = ini; }

private:
    shell::CIniFile* ini_ = nullptr;
    std::vector<std::string> moduleFolders_;
    shell::LanguageModule module_;
};

}  // namespace kt::app
