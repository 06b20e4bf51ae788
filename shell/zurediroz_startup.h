// The emulator's start-up and shut-down, in their fixed order, over a host that does the
// windowing. The order and every decision (second copy, screen size, resolution, the
// language question, which settings are read and written back) live here, without a window,
// so that they can be followed step by step with a recording host.
#pragma once

#include <string>

namespace kt::shell {

class CIniFile;

struct ScreenMetrics {
    int width = 0;    // in the device-independent pixels the windows are laid out in
    int height = 0;
    double dpiX = 96.0;   // logical pixels per inch that the dialog geometry scales with
    double dpiY = 96.0;
};

// Below 800 x 600 the main window does not fit.
bool screenTooSmall(const ScreenMetrics& m);
// The dialogs' geometry is laid out for 96 logical DPI; at least one direction must have it.
bool resolutionAccepted(const ScreenMetrics& m);

class ZuredirozHost {
public:
    virtual ~ZuredirozHost() = default;

    // False when another copy is already running.
    virtual bool takeSingleInstance() = 0;
    virtual void secondCopy() = 0;              // the one line said before ending
    virtual void showSplash() = 0;
    virtual void waitMs(int ms) = 0;
    virtual ScreenMetrics screenMetrics() = 0;
    virtual void showMessage(int stringId) = 0;
    // Opens the settings file into ini; false when it can be neither opened nor created.
    virtual bool openSettings(CIniFile& ini) = 0;
    virtual std::string currentFolder() = 0;
    virtual void hideSplash() = 0;
    virtual int chooseLanguage(int language) = 0;   // the language dialog
    virtual void loadLanguage(int language) = 0;    // the module and the toolkit's own texts
    // Creates and runs the main window until it closes; returns its language at the end.
    virtual int runMainWindow(const std::string& helpPath, int language) = 0;
    virtual void releaseSingleInstance() = 0;
    // The settings could not be written back (the file on the disk stays as it was).
    virtual void settingsNotSaved(const std::string& path, int error) = 0;
    virtual void unloadLanguage() = 0;
};

constexpr int kSplashMs = 2000;
constexpr int kMsgScreenTooSmall = 106;
constexpr int kMsgWrongResolution = 107;

// Runs the start-up, the window and the shut-down; returns the exit status.
int runZuredirozStartup(ZuredirozHost& host, CIniFile& ini);

}  // namespace kt::shell
