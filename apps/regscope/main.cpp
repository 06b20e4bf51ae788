// Regscope: the KT-350 register browser. Without arguments the window; with options the
// command-line form (regscope --help).
#include <QApplication>
#include <QStringList>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/regscope/regscope_host.h"
#include "platform/dialog_layer.h"
#include "platform/display_check.h"
#include "platform/program_folder.h"
#include "regscope/browser/command_line.h"
#include "regscope/browser/startup.h"
#include "resources/string_table.h"
#include "shell/ini_file.h"
#include "shell/language_choice.h"

int main(int argc, char** argv) {
    kt::setProgramStrings(kt::regscopeStrings());
    const std::vector<std::string> args(argv + 1, argv + argc);

    if (kt::regscope::wantsCommandLine(args)) {
        // The terminal form reads the port map and the language of the settings file but
        // never writes it.
        kt::shell::CIniFile ini;
        kt::shell::LanguageModule module;
        if (ini.open(kt::shell::CIniFile::kFileName, false, false, true)) {
            kt::app::applyPortSection(ini, "regscope");
            const int language = kt::regscope::readBrowserSettings(ini).language;
            if (language != 0 && language != -1) {
                const std::string line = kt::shell::takeLanguage(
                    "regscope", "regscope", language, kt::shell::languageModuleFolders(kt::programFolder().string()),
                    module, kt::regscopeStrings());
                if (!line.empty()) std::cerr << line << "\n";
            }
        }
        const int status = kt::regscope::runCommandLine(args, std::cout, std::cerr);
        kt::regscopeStrings().clearLanguage();
        return status;
    }
    const kt::DisplayEnvironment env{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                     std::getenv("QT_QPA_PLATFORM"), kt::hasPlatformArgument(argc, argv)};
    if (kt::displayMissing(env)) {
        std::cerr << "regscope: no display to show the window on; without one, use the command-line form:\n"
                  << kt::regscope::usageText();
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(kt::uiText(kt::programStrings().titleId()));
    // Qt's own options (-platform, -display) are taken by the application; nothing else is.
    const QStringList rest = app.arguments().mid(1);
    if (!rest.isEmpty()) {
        std::cerr << "regscope: unexpected argument '" << rest.front().left(64).toStdString() << "'\n"
                  << kt::regscope::usageText();
        return kt::regscope::kExitWrongArguments;
    }

    kt::shell::CIniFile ini;
    const bool opened = ini.open(kt::shell::CIniFile::kFileName, true, true, true);
    if (opened) kt::app::applyPortSection(ini, "regscope");
    kt::app::RegscopeDesktopHost host;
    return kt::regscope::runBrowserStartup(host, ini, opened);
}
