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

private:
    std::vector<std::string> moduleFolders_;
    shell::LanguageModule module_;
};

}  // namespace kt::app
