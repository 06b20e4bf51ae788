// Zurediroz: the KT-350 emulator window.
#include <QApplication>
#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include <QStringList>

#include "apps/zurediroz/zurediroz_host.h"
#include "platform/dialog_layer.h"
#include "platform/display_check.h"
#include "platform/program_folder.h"
#include "resources/string_table.h"
#include "shell/ini_file.h"

namespace {

// How to start kt350sim: its path when it lies beside this program (the build keeps every
// program in one folder, as an installation does), otherwise by name.
std::string headlessRunnerCommand() {
    const std::optional<std::filesystem::path> sim = kt::findProgram("kt350sim", kt::programFolder(), nullptr);
    if (!sim) return "kt350sim";
    // relative to where the user stands when it lies below, with a folder so that a shell
    // runs that file; otherwise the full path
    std::error_code ec;
    const std::filesystem::path rel = std::filesystem::relative(*sim, ec);
    if (ec || rel.empty() || *rel.begin() == "..") return sim->string();
    return rel.has_parent_path() ? rel.string() : "./" + rel.string();
}

}  // namespace

int main(int argc, char** argv) {
    const kt::DisplayEnvironment env{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                     std::getenv("QT_QPA_PLATFORM"), kt::hasPlatformArgument(argc, argv)};
    if (kt::displayMissing(env)) {
        std::cerr << kt::missingDisplayMessage(headlessRunnerCommand()) << "\n";
        return 1;
    }

    kt::setProgramStrings(kt::zuredirozStrings());
    QApplication app(argc, argv);
    app.setApplicationName(kt::uiText(kt::programStrings().titleId()));

    // One project file may be named (a file manager opening a .ktp); nothing else.
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() > 1 || (!args.isEmpty() && args.front().startsWith(QLatin1Char('-')))) {
        std::cerr << "usage: zurediroz [PROJECT.ktp]\n";
        return 2;
    }
    std::optional<QString> project;
    if (!args.isEmpty()) project = args.front();

    kt::app::ZuredirozDesktopHost host(project);
    kt::shell::CIniFile settings;
    const int status = kt::shell::runZuredirozStartup(host, settings);
    return host.windowFailed ? 1 : status;
}
