// The layering of the suite, checked on the sources: every #include between folders must be an
// allowed edge (arrows point down only), and nothing below the platform layer may include Qt.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The parts of the tree, from the firmware up to the programs' main() functions.
enum class Part {
    None,          // outside the checked sources (tests, benchmarks, fuzzers, build folders)
    Firmware,      // core/, blocks/
    Base,          // the Qt-free platform pieces: clocks, the program's folder
    Resources,     // resources/: string tables, messages, waves
    Artwork,       // resources/artwork/: bitmaps drawn with Qt
    Catalogue,     // regscope/catalogue/: the register map
    Project,       // project/
    Link,          // link/: framing, serial port, transfer, slave
    Shell,         // shell/: settings file, language modules, RTF reader
    Sim,           // sim/: the headless runner's interpreter
    Platform,      // platform/: the stand-in for the operating system's interfaces
    ProjectUi,     // project/ui/
    LinkUi,        // link/ui/
    ShellUi,       // shell/ui/: language dialog, about box, link label
    ShellHelp,     // shell/help/
    ShellDialogs,  // shell/dialogs/: packages, RSB viewer, analog input
    RegscopeUi,    // regscope/ outside the catalogue: the register browser window
    Panel,         // panel/: the face widgets and Zurediroz's main window
    AppZurediroz,
    AppRegscope,
    AppSim,
    Lab,           // lab/: process models, trend record, time scale, models file
    LabUi,         // lab/ui/: the lab's windows and what it adds to the main window
};

const char* name(Part p) {
    static const char* const kNames[] = {"none", "firmware", "base", "resources", "artwork", "regscope/catalogue",
                                         "project", "link", "shell", "sim", "platform", "project/ui", "link/ui",
                                         "shell/ui", "shell/help", "shell/dialogs", "regscope", "panel",
                                         "apps/zurediroz", "apps/regscope", "apps/kt350sim", "lab", "lab/ui"};
    return kNames[int(p)];
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The part a file belongs to, by its path from the top of the tree.
Part partOf(const std::string& path) {
    struct Prefix { const char* prefix; Part part; };
    static const Prefix kPrefixes[] = {
        {"platform/real_clock.", Part::Base}, {"platform/program_folder.", Part::Base},
        {"core/", Part::Firmware},            {"blocks/", Part::Firmware},
        {"resources/artwork/", Part::Artwork}, {"resources/", Part::Resources},
        {"regscope/catalogue/", Part::Catalogue}, {"regscope/", Part::RegscopeUi},
        {"project/ui/", Part::ProjectUi},     {"project/", Part::Project},
        {"link/ui/", Part::LinkUi},           {"link/", Part::Link},
        {"shell/ui/", Part::ShellUi},         {"shell/help/", Part::ShellHelp},
        {"shell/dialogs/", Part::ShellDialogs}, {"shell/", Part::Shell},
        {"sim/", Part::Sim},                  {"platform/", Part::Platform},
        {"panel/", Part::Panel},
        {"apps/zurediroz/", Part::AppZurediroz}, {"apps/regscope/", Part::AppRegscope},
        {"apps/kt350sim/", Part::AppSim},
        {"lab/ui/", Part::LabUi},             {"lab/", Part::Lab},
    };
    for (const Prefix& p : kPrefixes)
        if (startsWith(path, p.prefix)) return p.part;
    return Part::None;
}

bool qtFree(Part p) {
    switch (p) {
    case Part::Firmware: case Part::Base: case Part::Resources: case Part::Catalogue: case Part::Project:
    case Part::Link: case Part::Shell: case Part::Sim: case Part::AppSim: case Part::Lab:
        return true;
    default:
        return false;
    }
}

// What each part may include besides itself.
const std::set<Part>& allowed(Part from) {
    using P = Part;
    static const std::set<P> kBelowWindows = {P::Firmware, P::Base, P::Resources, P::Catalogue,
                                              P::Project, P::Link, P::Shell};
    auto with = [](std::set<P> s, std::initializer_list<P> more) {
        s.insert(more);
        return s;
    };
    static const std::map<P, std::set<P>> kAllowed = {
        {P::Firmware, {}},
        {P::Base, {P::Firmware}},
        {P::Resources, {}},
        {P::Artwork, {P::Resources}},
        {P::Catalogue, {P::Firmware, P::Base, P::Resources}},
        {P::Project, {P::Firmware, P::Base, P::Resources, P::Catalogue}},
        // the serial port reads its COM-number overrides from the settings file
        {P::Link, {P::Firmware, P::Base, P::Resources, P::Catalogue, P::Shell}},
        {P::Shell, {P::Firmware, P::Base, P::Resources, P::Catalogue}},
        // kt350sim runs its plants on the lab's models
        {P::Sim, with(kBelowWindows, {P::Lab})},
        {P::Lab, {P::Firmware, P::Base, P::Resources}},
        // the lab's windows sit on the main window
        {P::LabUi, with(kBelowWindows, {P::Lab, P::Platform, P::Artwork, P::ProjectUi, P::Panel})},
        {P::Platform, kBelowWindows},
        {P::ProjectUi, with(kBelowWindows, {P::Platform, P::Artwork})},
        {P::ShellUi, with(kBelowWindows, {P::Platform, P::Artwork})},
        {P::ShellHelp, with(kBelowWindows, {P::Platform, P::Artwork, P::ShellUi})},
        {P::ShellDialogs, with(kBelowWindows, {P::Platform, P::Artwork, P::ShellUi, P::ShellHelp})},
        {P::LinkUi, with(kBelowWindows, {P::Platform, P::Artwork, P::ShellUi})},
        {P::RegscopeUi, with(kBelowWindows, {P::Platform, P::Artwork, P::ShellUi, P::LinkUi})},
        {P::Panel, with(kBelowWindows, {P::Platform, P::Artwork, P::ProjectUi, P::LinkUi, P::ShellUi,
                                        P::ShellHelp, P::ShellDialogs})},
        {P::AppZurediroz, with(kBelowWindows, {P::Platform, P::Artwork, P::ProjectUi, P::LinkUi, P::ShellUi,
                                               P::ShellHelp, P::ShellDialogs, P::Panel, P::Lab, P::LabUi})},
        {P::AppRegscope, with(kBelowWindows, {P::Platform, P::Artwork, P::ShellUi, P::LinkUi, P::RegscopeUi})},
        {P::AppSim, with(kBelowWindows, {P::Sim, P::Lab})},
    };
    static const std::set<P> kNothing;
    const auto it = kAllowed.find(from);
    return it == kAllowed.end() ? kNothing : it->second;
}

struct Include {
    std::string target;
    bool angled;
    int line;
};

std::vector<Include> includesOf(std::istream& in) {
    std::vector<Include> out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) continue;
        const char close = line[i] == '"' ? '"' : '>';
        const size_t end = line.find(close, i + 1);
        if (end == std::string::npos) continue;
        out.push_back({line.substr(i + 1, end - i - 1), close == '>', n});
    }
    return out;
}

// <QString>, <QtCore/QTimer>, <QtWidgets>
bool isQtHeader(const std::string& t) {
    auto upper = [&](size_t i) { return i < t.size() && std::isupper(static_cast<unsigned char>(t[i])); };
    if (t.empty() || t[0] != 'Q') return false;
    return upper(1) || (t.size() > 2 && t[1] == 't' && (upper(2) || t[2] == '/'));
}

// The layering faults of one source file, given by its path from the top and its text.
std::vector<std::string> faultsOf(const std::string& path, const std::string& text,
                                  const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> faults;
    const Part from = partOf(path);
    if (from == Part::None) return faults;
    std::istringstream in(text);
    for (const Include& inc : includesOf(in)) {
        const std::string where = path + ":" + std::to_string(inc.line) + ": ";
        if (inc.angled) {
            if (qtFree(from) && isQtHeader(inc.target))
                faults.push_back(where + "<" + inc.target + "> is Qt, and " + name(from) + " is below the platform layer");
            continue;
        }
        // "folder/file.h" from the top of the tree, or a file beside this one
        std::string target = inc.target;
        if (!exists(target)) {
            const std::string beside = (fs::path(path).parent_path() / inc.target).lexically_normal().string();
            if (exists(beside)) target = beside;
        }
        const Part to = partOf(target);
        if (to == Part::None || to == from) continue;
        if (!allowed(from).count(to))
            faults.push_back(where + "\"" + inc.target + "\": " + name(from) + " may not include " + name(to));
    }
    return faults;
}

const fs::path kRoot = KT_SOURCE_DIR;
const std::set<std::string> kSourceFolders = {"apps", "blocks", "core", "lab", "link", "panel", "platform",
                                              "project", "regscope", "resources", "shell", "sim"};

bool existsInTree(const std::string& relative) {
    std::error_code ec;
    return fs::is_regular_file(kRoot / relative, ec);
}

TEST(IncludeGraph, TheSourcesKeepToTheAllowedEdges) {
    std::vector<std::string> faults;
    int files = 0;
    int crossEdges = 0;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), kRoot).string();
        if (it->is_directory() && it.depth() == 0 && !kSourceFolders.count(rel)) {
            it.disable_recursion_pending();   // tests, benchmarks, fuzzers, build folders, .git
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc")) continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        std::istringstream scan(text.str());
        for (const Include& inc : includesOf(scan))
            if (!inc.angled && partOf(inc.target) != Part::None && partOf(inc.target) != partOf(rel)) ++crossEdges;
        for (std::string& f : faultsOf(rel, text.str(), existsInTree)) faults.push_back(std::move(f));
    }
    // the walk saw the tree: the firmware, the project and the windows are there
    EXPECT_GT(files, 100);
    EXPECT_GT(crossEdges, 50);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(IncludeGraph, EveryFolderOfTheDesignHasItsPart) {
    const std::pair<const char*, Part> cases[] = {
        {"core/memory.h", Part::Firmware},         {"blocks/signal.h", Part::Firmware},
        {"platform/real_clock.h", Part::Base},     {"platform/program_folder.cpp", Part::Base},
        {"platform/dialog_layer.h", Part::Platform}, {"resources/strings.cpp", Part::Resources},
        {"resources/artwork/bitmaps.h", Part::Artwork}, {"regscope/catalogue/register_map.h", Part::Catalogue},
        {"regscope/regscope_dlg.cpp", Part::RegscopeUi}, {"link/modbus_rtu.h", Part::Link},
        {"link/ui/comm_settings_dlg.h", Part::LinkUi}, {"shell/ini_file.h", Part::Shell},
        {"shell/ui/language_dlg.h", Part::ShellUi}, {"shell/help/help_pane.h", Part::ShellHelp},
        {"shell/dialogs/packages_dlg.h", Part::ShellDialogs}, {"project/ui/project_commands_ui.h", Part::ProjectUi},
        {"apps/regscope/main.cpp", Part::AppRegscope}, {"tests/panel/widgets_test.cpp", Part::None},
    };
    for (const auto& [path, part] : cases) EXPECT_EQ(partOf(path), part) << path;
}

// Files that break the layering, as they would be written by mistake.
TEST(IncludeGraph, RefusesQtBelowThePlatformAndUpwardEdges) {
    auto none = [](const std::string&) { return false; };
    struct Case {
        const char* path;
        const char* text;
        bool fault;
    };
    const Case cases[] = {
        {"project/line.h", "#include <QString>\n", true},
        {"core/cycle.cpp", "  #  include <QtCore/QTimer>\n", true},
        {"link/modbus_rtu.cpp", "#include \"platform/dialog_layer.h\"\n", true},
        {"shell/ini_file.cpp", "#include \"link/serial_port.h\"\n", true},
        {"regscope/regscope_dlg.cpp", "#include \"panel/main_menu.h\"\n", true},
        {"shell/ui/about_dlg.cpp", "#include \"panel/dovidezoz_dlg.h\"\n", true},
        {"core/memory.cpp", "#include \"resources/strings.h\"\n", true},
        {"apps/kt350sim/main.cpp", "#include <QCoreApplication>\n", true},
        // allowed
        {"platform/dialog_layer.cpp", "#include <QLabel>\n#include \"resources/string_table.h\"\n", false},
        {"link/serial_port.cpp", "#include \"shell/ini_file.h\"\n#include \"platform/real_clock.h\"\n", false},
        {"panel/dovidezoz_dlg.cpp", "#include \"link/ui/transfer_dlg.h\"\n", false},
        {"project/line.h", "// #include <QString>\n#include <string>\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!faultsOf(c.path, c.text, none).empty(), c.fault) << c.path << ": " << c.text;
}

}  // namespace
