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

// A path as the user can type it from where they stand: relative when the file lies below the
// working folder, otherwise in full.
std::filesystem::path pathFromHere(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path rel = std::filesystem::relative(file, ec);
    if (ec || rel.empty() || *rel.begin() == "..") return file;
    return rel;
}

// How to start kt350sim: its path when it lies beside this program (the build keeps every
// program in one folder, as an installation does), otherwise by name.
std::string headlessRunnerCommand() {
    const std::optional<std::filesystem::path> sim = kt::findProgram("kt350sim", kt::programFolder(), nullptr);
    if (!sim) return "kt350sim";
    // with a folder, so that a shell runs that file rather than looking along PATH
    const std::filesystem::path shown = pathFromHere(*sim);
    return shown.has_parent_path() ? shown.string() : "./" + shown.string();
}

// The first example script, found where "Plik" > "Przykłady" finds the examples (beside the
// program, in an installation's share folder, in the source tree of a build), so that the
// suggested command runs from wherever Zurediroz was started; by its plain relative name when
// none of them holds it.
std::string firstExampleScript() {
    const std::filesystem::path folder = kt::programFolder();
    const std::filesystem::path candidates[] = {folder / "examples", folder / ".." / "share" / "zurediroz" / "examples",
                                                KT_EXAMPLES_DIR};
    for (const std::filesystem::path& dir : candidates) {
        std::error_code ec;
        const std::filesystem::path script = dir / "first-steps.ksim";
        if (std::filesystem::is_regular_file(script, ec))
            return pathFromHere(std::filesystem::weakly_canonical(script, ec)).string();
    }
    return "examples/first-steps.ksim";
}

}  // namespace

int main(int argc, char** argv) {
    const kt::DisplayEnvironment env{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                     std::getenv("QT_QPA_PLATFORM"), kt::hasPlatformArgument(argc, argv)};
    if (kt::displayMissing(env)) {
        std::cerr << kt::missingDisplayMessage(headlessRunnerCommand(), firstExampleScript()) << "\n";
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
