#include "shell/zurediroz_startup.h"

#include <cmath>

#include "shell/ini_file.h"

namespace kt::shell {

bool screenTooSmall(const ScreenMetrics& m) { return m.width < 800 || m.height < 600; }

bool resolutionAccepted(const ScreenMetrics& m) {
    // Logical DPI comes as a real number from the windowing layer (96.0, or 95.99 after a
    // 1.25 scale factor has been divided out); what counts is the whole number it stands for.
    return std::lround(m.dpiX) == 96 || std::lround(m.dpiY) == 96;
}

int runZuredirozStartup(ZuredirozHost& host, CIniFile& ini) {
    if (!host.takeSingleInstance()) {
        host.secondCopy();
        return 0;
    }
    host.showSplash();
    host.waitMs(kSplashMs);
    const ScreenMetrics screen = host.screenMetrics();
    if (screenTooSmall(screen)) {
        host.showMessage(kMsgScreenTooSmall);
        host.releaseSingleInstance();
        return 1;
    }
    if (!resolutionAccepted(screen)) {
        host.showMessage(kMsgWrongResolution);
        host.releaseSingleInstance();
        return 1;
    }

    // A settings file that can be neither opened nor created leaves every key at its default
    // and nothing is written at the end.
    host.openSettings(ini);
    int language = int32_t(ini.getUnsigned("GENERAL", "LANGUAGE", uint32_t(-1)));
    std::string helpPath = ini.getString("GENERAL", "HELP_PATH", "");
    if (helpPath.empty()) helpPath = host.currentFolder();
    host.hideSplash();

    if (language == -1) language = host.chooseLanguage(language);
    host.loadLanguage(language);
    language = host.runMainWindow(helpPath, language);

    host.releaseSingleInstance();
    if (ini.isOpen()) {
        ini.writeUnsigned("GENERAL", "LANGUAGE", uint32_t(language));
        ini.writeString("GENERAL", "HELP_PATH", helpPath);
    }
    const std::string path = ini.path();
    if (!ini.close()) host.settingsNotSaved(path, ini.saveError());
    host.unloadLanguage();
    return 0;
}

}  // namespace kt::shell
