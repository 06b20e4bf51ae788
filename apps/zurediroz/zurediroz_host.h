// The emulator's start-up host on the desktop: the lock in the session's runtime folder, the
// splash window, the primary screen, message boxes, the language dialog and module, and the
// main window with the shell's commands.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "apps/zurediroz/shell_commands.h"
#include "platform/message_presenter.h"
#include "shell/language_module.h"
#include "shell/single_instance.h"
#include "shell/zurediroz_startup.h"

namespace kt::shell::ui {
class CSplashWnd;
}

namespace kt::app {

class ZuredirozDesktopHost final : public shell::ZuredirozHost {
public:
    // projectFile: a project named on the command line, opened once the window is up.
    explicit ZuredirozDesktopHost(std::optional<QString> projectFile = std::nullopt);
    ~ZuredirozDesktopHost() override;

    bool takeSingleInstance() override;
    void secondCopy() override;
    void showSplash() override;
    void waitMs(int ms) override;
    shell::ScreenMetrics screenMetrics() override;
    void showMessage(int stringId) override;
    bool openSettings(shell::CIniFile& ini) override;
    std::string currentFolder() override;
    void hideSplash() override;
    int chooseLanguage(int language) override;
    void loadLanguage(int language) override;
    int runMainWindow(const std::string& helpPath, int language) override;
    void releaseSingleInstance() override;
    void settingsNotSaved(const std::string& path, int error) override;
    void unloadLanguage() override;

    // Set when the window could not be built; the program ends with status 1.
    bool windowFailed = false;

private:
    std::optional<QString> projectFile_;
    shell::SingleInstance instance_;
    shell::LanguageModule module_;
    std::unique_ptr<shell::ui::CSplashWnd> splash_;
    MessageBoxPresenter messages_;
};

}  // namespace kt::app
