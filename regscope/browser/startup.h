// Regscope's start and end around its one window: the port settings and the language from the
// shared settings file, the language question on the first start, the language module, the
// window, and the settings written back when it has closed. No single-copy rule: several
// browsers may run at once, each on its own port, sharing the settings file.
#pragma once

#include <cstdint>

#include "regscope/browser/register_browser.h"

namespace kt::regscope {

constexpr const char* kSettingsSection = "GENERAL";
constexpr const char* kKeyLanguage = "LANGUAGE";
constexpr const char* kKeyPortNumber = "PORT_NR";
constexpr const char* kKeyPortSpeed = "PORT_SPEED";
constexpr const char* kKeyPortStop = "PORT_STOP";
constexpr const char* kKeyPortParity = "PORT_PARITY";

struct BrowserSettings {
    int language = -1;   // 0 Polish, 1 English, -1 not chosen yet
    // A file without PORT_SPEED gives speed 0: the window's own 19200 is replaced too.
    PortSettings port{0, 0, 1, 'E'};
    friend bool operator==(const BrowserSettings&, const BrowserSettings&) = default;
};

// The five keys with their defaults. Ini is the settings file (getUnsigned, getInteger).
template <typename Ini>
BrowserSettings readBrowserSettings(const Ini& ini) {
    BrowserSettings s;
    s.language = static_cast<int32_t>(ini.getUnsigned(kSettingsSection, kKeyLanguage, uint32_t(-1)));
    s.port.portNumber = static_cast<int32_t>(ini.getUnsigned(kSettingsSection, kKeyPortNumber, 0));
    s.port.speed = static_cast<int32_t>(ini.getUnsigned(kSettingsSection, kKeyPortSpeed, 0));
    s.port.stopBits = static_cast<int32_t>(ini.getUnsigned(kSettingsSection, kKeyPortStop, 1));
    // The parity is kept as its letter's character code; only the low byte is the letter.
    s.port.parity = static_cast<char>(ini.getInteger(kSettingsSection, kKeyPortParity, 'E') & 0xFF);
    return s;
}

template <typename Ini>
void writeBrowserSettings(Ini& ini, const BrowserSettings& s) {
    ini.writeUnsigned(kSettingsSection, kKeyLanguage, static_cast<uint32_t>(s.language));
    ini.writeUnsigned(kSettingsSection, kKeyPortNumber, static_cast<uint32_t>(s.port.portNumber));
    ini.writeUnsigned(kSettingsSection, kKeyPortSpeed, static_cast<uint32_t>(s.port.speed));
    ini.writeUnsigned(kSettingsSection, kKeyPortStop, static_cast<uint32_t>(s.port.stopBits));
    ini.writeUnsigned(kSettingsSection, kKeyPortParity,
                      static_cast<uint32_t>(static_cast<unsigned char>(s.port.parity)));
}

// What the program supplies around the start-up's decisions.
class BrowserStartupHost {
public:
    virtual ~BrowserStartupHost() = default;
    virtual int chooseLanguage(int language) = 0;   // the language dialog
    virtual void loadLanguage(int language) = 0;    // the language module of a language not 0
    // Runs the window with these settings until it closes; the window's settings at its end
    // (the port dialog and the language menu may have changed them) are left in `settings`.
    virtual void runWindow(BrowserSettings& settings) = 0;
    virtual void unloadLanguage() = 0;
};

// The start-up in its order. Ini: the settings file, opened by the caller (opened tells
// whether that worked); closed (and thereby saved when changed) here. A file that could be
// neither opened nor created gives the defaults and is not written.
template <typename Ini>
int runBrowserStartup(BrowserStartupHost& host, Ini& ini, bool opened) {
    BrowserSettings settings = opened ? readBrowserSettings(ini) : BrowserSettings{};
    if (settings.language == -1) settings.language = host.chooseLanguage(settings.language);
    if (settings.language != 0) host.loadLanguage(settings.language);
    host.runWindow(settings);
    if (opened) {
        writeBrowserSettings(ini, settings);
        ini.close();
    }
    host.unloadLanguage();
    return 0;
}

}  // namespace kt::regscope
