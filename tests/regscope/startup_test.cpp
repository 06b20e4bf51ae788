// The browser's settings at start and end: the five keys with their defaults, the language
// question only when none was chosen, and what is written back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "regscope/browser/startup.h"

namespace kt::regscope {
namespace {

// A settings file as the start-up sees it: texts by key, converted as the file's reader does.
struct FakeIni {
    std::map<std::string, std::string> values;
    bool closed = false;
    uint32_t getUnsigned(const char*, const char* key, uint32_t def) const {
        const auto it = values.find(key);
        return it == values.end() ? def : static_cast<uint32_t>(std::stoll(it->second));
    }
    int32_t getInteger(const char* s, const char* key, int32_t def) const {
        return static_cast<int32_t>(getUnsigned(s, key, static_cast<uint32_t>(def)));
    }
    void writeUnsigned(const char*, const char* key, uint32_t v) { values[key] = std::to_string(v); }
    void close() { closed = true; }
};

struct RecordingStartup : BrowserStartupHost {
    std::vector<std::string> steps;
    int answer = 0;
    BrowserSettings seen;
    std::function<void(BrowserSettings&)> inWindow;
    int chooseLanguage(int language) override {
        steps.push_back("ask " + std::to_string(language));
        return answer;
    }
    void loadLanguage(int language) override { steps.push_back("load " + std::to_string(language)); }
    void runWindow(BrowserSettings& s) override {
        steps.push_back("window");
        seen = s;
        if (inWindow) inWindow(s);
    }
    void unloadLanguage() override { steps.push_back("unload"); }
};

TEST(BrowserStartup, FirstStartAsksTheLanguageAndStoresTheDefaults) {
    FakeIni ini;
    RecordingStartup host;
    host.answer = 1;
    runBrowserStartup(host, ini, true);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"ask -1", "load 1", "window", "unload"}));
    // A missing PORT_SPEED is speed 0, not the window's own 19200.
    EXPECT_EQ(host.seen, (BrowserSettings{1, {0, 0, 1, 'E'}}));
    EXPECT_EQ(ini.values, (std::map<std::string, std::string>{{"LANGUAGE", "1"},
                                                              {"PORT_NR", "0"},
                                                              {"PORT_SPEED", "0"},
                                                              {"PORT_STOP", "1"},
                                                              {"PORT_PARITY", "69"}}));
    EXPECT_TRUE(ini.closed);
}

TEST(BrowserStartup, StoredValuesReplaceTheWindowsOwn) {
    struct Case {
        std::string parity;
        char letter;
    } cases[] = {{"78", 'N'}, {"79", 'O'}, {"69", 'E'}, {"335", 'O'}};   // 335 = 256 + 'O'
    for (const Case& c : cases) {
        FakeIni ini;
        ini.values = {{"LANGUAGE", "0"}, {"PORT_NR", "3"}, {"PORT_SPEED", "9600"}, {"PORT_STOP", "2"},
                      {"PORT_PARITY", c.parity}};
        RecordingStartup host;
        runBrowserStartup(host, ini, true);
        EXPECT_EQ(host.steps, (std::vector<std::string>{"window", "unload"})) << "Polish needs no module";
        EXPECT_EQ(host.seen, (BrowserSettings{0, {3, 9600, 2, c.letter}})) << c.parity;
    }
}

TEST(BrowserStartup, WhatTheWindowChangedIsWrittenBack) {
    FakeIni ini;
    ini.values = {{"LANGUAGE", "4294967295"}};   // -1 written unsigned: still not chosen
    RecordingStartup host;
    host.answer = -1;   // the question closed without OK
    host.inWindow = [](BrowserSettings& s) { s = {1, {7, 57600, 2, 'N'}}; };
    runBrowserStartup(host, ini, true);
    EXPECT_EQ(host.steps.front(), "ask -1");
    EXPECT_EQ(host.steps[1], "load -1");   // any language but Polish looks for a module
    EXPECT_EQ(ini.values["LANGUAGE"], "1");
    EXPECT_EQ(ini.values["PORT_NR"], "7");
    EXPECT_EQ(ini.values["PORT_SPEED"], "57600");
    EXPECT_EQ(ini.values["PORT_STOP"], "2");
    EXPECT_EQ(ini.values["PORT_PARITY"], "78");
}

TEST(BrowserStartup, AFileThatCouldNotBeOpenedIsNotWritten) {
    FakeIni ini;
    RecordingStartup host;
    host.answer = 0;
    runBrowserStartup(host, ini, false);
    EXPECT_EQ(host.seen, (BrowserSettings{0, {0, 0, 1, 'E'}}));
    EXPECT_TRUE(ini.values.empty());
    EXPECT_FALSE(ini.closed);
}

}  // namespace
}  // namespace kt::regscope
