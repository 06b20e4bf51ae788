#include "apps/regscope/regscope_host.h"

#include <QApplication>

#include <algorithm>
#include <iostream>

#include "link/port_map.h"
#include "link/ui/comm_settings_dlg.h"
#include "platform/program_folder.h"
#include "resources/string_table.h"
#include "shell/ini_file.h"
#include "shell/language_choice.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/language_dlg.h"
#include "shell/ui/qt_shell.h"

namespace kt::app {

using regscope::PortSettings;

bool runPortSettingsDialog(QWidget* parent, MessagePresenter& messages, PortSettings& settings) {
    CCommSettingsDlg dialog(CommSettingsVariant::Browser, messages, parent);
    dialog.settings.portNumber = static_cast<unsigned>(std::max(settings.portNumber, 0));
    dialog.settings.speed = static_cast<unsigned>(std::max(settings.speed, 0));
    dialog.settings.stopBits = static_cast<unsigned>(std::max(settings.stopBits, 0));
    dialog.settings.parity = settings.parity;
    if (dialog.exec() != QDialog::Accepted) return false;
    settings.portNumber = static_cast<int>(dialog.settings.portNumber);
    settings.speed = static_cast<int>(dialog.settings.speed);
    settings.stopBits = static_cast<int>(dialog.settings.stopBits);
    settings.parity = dialog.settings.parity;
    return true;
}

regscope::ui::BrowserDialogs regscopeDialogs(MessagePresenter& messages) {
    regscope::ui::BrowserDialogs d;
    d.portSettings = [&messages](QWidget* parent, PortSettings& settings) {
        return runPortSettingsDialog(parent, messages, settings);
    };
    // The language question has no Cancel; closing it keeps the language passed in.
    d.language = [](QWidget* parent, int& language) {
        language = shell::ui::CLanguageDlg::choose(uiText(programStrings().titleId()), language, parent);
        return true;
    };
    d.about = [](QWidget* parent) {
        shell::ui::CAboutDlg about(shell::ui::AboutProgram::Regscope, shell::ui::regscopeVersionText(), parent);
        about.exec();
    };
    return d;
}

void applyPortSection(const shell::CIniFile& ini, const char* program) {
    PortMap ports;
    for (const std::string& refused : ports.applyEntries(ini.entries("PORTS")))
        std::cerr << program << ": " << ini.path() << ": port entry \"" << refused.substr(0, 200)
                  << "\" in section PORTS ignored\n";
    setCurrentPortMap(ports);
}

void keepPortEntry(shell::CIniFile& ini, int number) {
    if (number <= 0 || !ini.isOpen()) return;
    const PortMap map = currentPortMap();   // a copy: the map is shared with the port list's worker
    const auto& typed = map.overrides();
    const auto it = typed.find(static_cast<unsigned>(number));
    if (it == typed.end()) return;
    PortMap stored;
    stored.applyEntries(ini.entries("PORTS"));
    const auto there = stored.overrides().find(it->first);
    if (there != stored.overrides().end() && there->second == it->second) return;
    ini.writeString("PORTS", "COM" + std::to_string(it->first), it->second);
}

RegscopeDesktopHost::RegscopeDesktopHost() : moduleFolders_(shell::languageModuleFolders(programFolder().string())) {}

int RegscopeDesktopHost::chooseLanguage(int language) {
    return shell::ui::CLanguageDlg::choose(uiText(programStrings().titleId()), language);
}

void RegscopeDesktopHost::loadLanguage(int language) {
    const std::string line = shell::takeLanguage("regscope", "regscope", language, moduleFolders_, module_,
                                                 regscopeStrings());
    if (!line.empty()) std::cerr << line << "\n";
    QApplication::setApplicationName(uiText(programStrings().titleId()));
}

void RegscopeDesktopHost::runWindow(regscope::BrowserSettings& settings) {
    // Qt's own buttons speak what the program speaks: English with the module, else Polish.
    // Here and not with the module: Polish loads no module, and still needs Qt's Polish.
    shell::ui::installQtTranslations(module_.status() == shell::LanguageModule::Status::Loaded ? 1 : 0);
    MessageBoxPresenter messages;
    regscope::ui::CRegscopeDlg window(messages, regscopeDialogs(messages));
    messages.setParent(&window);
    window.setSettings(settings);
    window.exec();
    // A port still open is closed before the settings are stored.
    window.browser().shutdown();
    settings = window.settings();
    if (ini_) keepPortEntry(*ini_, settings.port.portNumber);
}

void RegscopeDesktopHost::unloadLanguage() {
    regscopeStrings().clearLanguage();
    module_.release();
}

}  // namespace kt::app
