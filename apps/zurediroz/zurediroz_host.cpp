#include "apps/zurediroz/zurediroz_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "core/emulator.h"
#include "core/memory.h"
#include "lab/time_scale.h"
#include "lab/ui/lab_controller.h"
#include "panel/control_ids.h"
#include "panel/auxiliary_windows.h"
#include "panel/dovidezoz_dlg.h"
#include "link/ui/modbus_slave_dlg.h"
#include "link/port_map.h"
#include "platform/dialog_layer.h"
#include "platform/program_folder.h"
#include "platform/real_clock.h"
#include "platform/sound_player.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ini_file.h"
#include "shell/language_choice.h"
#include "shell/ui/language_dlg.h"
#include "shell/ui/qt_shell.h"
#include "shell/ui/splash_window.h"

namespace kt::app {

ZuredirozDesktopHost::ZuredirozDesktopHost(std::optional<QString> projectFile) : projectFile_(std::move(projectFile)) {}

ZuredirozDesktopHost::~ZuredirozDesktopHost() = default;

bool ZuredirozDesktopHost::takeSingleInstance() {
    return instance_.acquire("Zurediroz", shell::runtimeFolder()) != shell::SingleInstance::Result::AlreadyRunning;
}

void ZuredirozDesktopHost::secondCopy() {
    std::cerr << "zurediroz: Zurediroz is already running in this session; this copy ends\n";
}

void ZuredirozDesktopHost::showSplash() {
    splash_ = std::make_unique<shell::ui::CSplashWnd>();
    splash_->show();
    QApplication::processEvents();
}

void ZuredirozDesktopHost::waitMs(int ms) {
    // the splash keeps painting while the start-up waits
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

shell::ScreenMetrics ZuredirozDesktopHost::screenMetrics() { return shell::ui::qtScreenMetrics(); }

void ZuredirozDesktopHost::showMessage(int stringId) {
    // The splash stays on top of other windows on many desktops; the box that ends the start
    // must not open behind it.
    if (splash_) splash_->hide();
    messages_.showMessage(stringId, MessageIcon::Error);
}

bool ZuredirozDesktopHost::openSettings(shell::CIniFile& ini) {
    const bool opened = ini.open(shell::CIniFile::kFileName, true, true, true);
    // the port map of the device link: the defaults and section PORTS
    PortMap ports;
    for (const std::string& refused : ports.applyEntries(ini.entries("PORTS")))
        std::cerr << "zurediroz: " << ini.path() << ": port entry \"" << refused << "\" in section PORTS ignored\n";
    setCurrentPortMap(ports);
    return opened;
}

std::string ZuredirozDesktopHost::currentFolder() {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

void ZuredirozDesktopHost::hideSplash() { splash_.reset(); }

int ZuredirozDesktopHost::chooseLanguage(int language) {
    return shell::ui::CLanguageDlg::choose(uiText(kStrAppTitle), language);
}

void ZuredirozDesktopHost::loadLanguage(int language) {
    const std::string line = shell::takeLanguage("zurediroz", "dovidezoz", language,
                                                 shell::languageModuleFolders(programFolder().string()), module_,
                                                 zuredirozStrings());
    if (!line.empty()) std::cerr << line << "\n";
    // Qt's own dialogs speak what the program speaks: English with the module, else Polish.
    shell::ui::installQtTranslations(module_.status() == shell::LanguageModule::Status::Loaded ? 1 : 0);
    QApplication::setApplicationName(uiText(kStrAppTitle));
}

int ZuredirozDesktopHost::runMainWindow(const std::string& helpPath, int language) {
    resetMemory();
    RealClock pcClock;
    // the PC's clock as it is at 1x; the time scale steps it when the controller runs faster
    lab::SteppedClock clock(pcClock);
    Emulator emulator(clock);
    SoundEffectPlayer sound;
    CDovidezozDlg window(emulator, messages_, sound);
    if (!window.initialised()) {
        windowFailed = true;
        return language;
    }
    messages_.setParent(&window);
    // the examples, process models, trends and time scale (owned by the window)
    new lab::ui::LabController(window, clock, messages_);
    ShellCommands commands;
    commands.language = language;
    bindShellCommands(&window, messages_, commands);
    // The help pane, the packages, RSB and analog-input windows: the help path of the settings
    // and the language of this run.
    new CAuxiliaryWindows(window, QString::fromStdString(helpPath), language);
    // The emulator answering as a Modbus slave: a window of its own, created once, kept while
    // the program runs (the slave goes on answering while the window is hidden).
    CModbusSlaveDlg slaveWindow(messages_, &window);
    window.modbusSlaveWindow = [&slaveWindow] {
        slaveWindow.show();
        slaveWindow.raise();
        slaveWindow.activateWindow();
    };
    if (QAction* item = menuCommand(window.menuBar(), kCmdModbusSlave)) item->setEnabled(true);
    if (projectFile_) {
        QTimer::singleShot(0, &window, [&] { openProjectAtStart(window, messages_, *projectFile_); });
    }
    window.exec();
    messages_.setParent(nullptr);
    return commands.language;
}

void ZuredirozDesktopHost::releaseSingleInstance() { instance_.release(); }

void ZuredirozDesktopHost::settingsNotSaved(const std::string& path, int error) {
    std::cerr << "zurediroz: the settings could not be saved to " << path << ": " << std::strerror(error) << "\n";
}

void ZuredirozDesktopHost::unloadLanguage() {
    zuredirozStrings().clearLanguage();
    module_.release();
}

}  // namespace kt::app
