// The emulator's start-up order, followed through a host that records every step.
#include "shell/zurediroz_startup.h"

#include <gtest/gtest.h>

#include "shell/ini_file.h"
#include "shell_test_support.h"

namespace kt::shell {
namespace {

class RecordingHost : public ZuredirozHost {
public:
    explicit RecordingHost(std::string folder) : folder_(std::move(folder)) {}

    bool otherCopyRunning = false;
    ScreenMetrics screen{1280, 1024, 96, 96};
    int dialogAnswer = 1;     // what the language dialog returns
    int languageAtClose = -2; // what the window ends with; -2: the language it was given
    std::vector<std::string> steps;

    bool takeSingleInstance() override {
        steps.push_back("lock");
        return !otherCopyRunning;
    }
    void secondCopy() override { steps.push_back("second copy"); }
    void showSplash() override { steps.push_back("splash"); }
    void waitMs(int ms) override { steps.push_back("wait " + std::to_string(ms)); }
    ScreenMetrics screenMetrics() override {
        steps.push_back("metrics");
        return screen;
    }
    void showMessage(int id) override { steps.push_back("message " + std::to_string(id)); }
    bool openSettings(CIniFile& ini) override {
        steps.push_back("settings");
        return ini.openIn(folder_, CIniFile::kFileName, true, true, true);
    }
    std::string currentFolder() override { return "/work/here"; }
    void hideSplash() override { steps.push_back("hide splash"); }
    int chooseLanguage(int language) override {
        steps.push_back("language dialog " + std::to_string(language));
        return dialogAnswer;
    }
    void loadLanguage(int language) override { steps.push_back("module " + std::to_string(language)); }
    int runMainWindow(const std::string& helpPath, int language) override {
        steps.push_back("window " + helpPath + " " + std::to_string(language));
        return languageAtClose == -2 ? language : languageAtClose;
    }
    void releaseSingleInstance() override { steps.push_back("unlock"); }
    void settingsNotSaved(const std::string&, int) override { steps.push_back("not saved"); }
    void unloadLanguage() override { steps.push_back("unload"); }

private:
    std::string folder_;
};

using Steps = std::vector<std::string>;

TEST(ZuredirozStartup, FirstStartAsksForTheLanguageAndStoresItWithTheHelpPath) {
    test::TempFolder dir;
    RecordingHost host(dir.path());
    CIniFile ini;
    EXPECT_EQ(runZuredirozStartup(host, ini), 0);
    EXPECT_EQ(host.steps, (Steps{"lock", "splash", "wait 2000", "metrics", "settings", "hide splash",
                                 "language dialog -1", "module 1", "window /work/here 1", "unlock", "unload"}));
    EXPECT_EQ(test::readFile(dir.file(CIniFile::kFileName)),
              "[GENERAL]\r\nLANGUAGE=1\r\nHELP_PATH=/work/here\r\n");
}

TEST(ZuredirozStartup, ChosenLanguageSkipsTheDialogAndTheMenusChoiceIsStored) {
    test::TempFolder dir;
    test::writeFile(dir.file(CIniFile::kFileName), "[general]\r\nlanguage=0\r\nHELP_PATH=/opt/kt\r\n");
    RecordingHost host(dir.path());
    host.languageAtClose = 1;   // "Język" in the running window
    CIniFile ini;
    EXPECT_EQ(runZuredirozStartup(host, ini), 0);
    EXPECT_EQ(host.steps, (Steps{"lock", "splash", "wait 2000", "metrics", "settings", "hide splash", "module 0",
                                 "window /opt/kt 0", "unlock", "unload"}));
    EXPECT_EQ(test::readFile(dir.file(CIniFile::kFileName)), "[general]\r\nlanguage=1\r\nHELP_PATH=/opt/kt\r\n");
}

TEST(ZuredirozStartup, LanguageDialogClosedWithoutChoiceStoresMinusOne) {
    test::TempFolder dir;
    RecordingHost host(dir.path());
    host.dialogAnswer = -1;
    CIniFile ini;
    runZuredirozStartup(host, ini);
    EXPECT_NE(test::readFile(dir.file(CIniFile::kFileName)).find("LANGUAGE=4294967295\r\n"), std::string::npos);
    RecordingHost next(dir.path());
    CIniFile again;
    runZuredirozStartup(next, again);
    EXPECT_EQ(next.steps[6], "language dialog -1");   // asked again at the next start
}

TEST(ZuredirozStartup, RefusalsEndBeforeTheSettingsAreTouched) {
    const struct {
        const char* name;
        ScreenMetrics screen;
        bool otherCopy;
        Steps steps;
    } cases[] = {
        {"second copy", {1280, 1024, 96, 96}, true, {"lock", "second copy"}},
        {"799 wide", {799, 600, 96, 96}, false, {"lock", "splash", "wait 2000", "metrics", "message 106", "unlock"}},
        {"599 high", {800, 599, 96, 96}, false, {"lock", "splash", "wait 2000", "metrics", "message 106", "unlock"}},
        {"120 dpi", {1024, 768, 120, 120}, false, {"lock", "splash", "wait 2000", "metrics", "message 107", "unlock"}},
    };
    for (const auto& c : cases) {
        test::TempFolder dir;
        RecordingHost host(dir.path());
        host.screen = c.screen;
        host.otherCopyRunning = c.otherCopy;
        CIniFile ini;
        EXPECT_EQ(runZuredirozStartup(host, ini), c.otherCopy ? 0 : 1) << c.name;
        EXPECT_EQ(host.steps, c.steps) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.file(CIniFile::kFileName))) << c.name;
    }
}

TEST(ZuredirozStartup, SettingsThatCannotBeWrittenBackAreSaid) {
    test::TempFolder dir;
    test::writeFile(dir.file(CIniFile::kFileName), "[GENERAL]\r\nLANGUAGE=0\r\n");
    struct Blocking : RecordingHost {
        using RecordingHost::RecordingHost;
        int runMainWindow(const std::string& helpPath, int language) override {
            // while the window runs, something else takes the file's place
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
            return RecordingHost::runMainWindow(helpPath, language);
        }
        std::string file;
    } host(dir.path());
    host.file = dir.file(CIniFile::kFileName);
    host.languageAtClose = 1;
    CIniFile ini;
    EXPECT_EQ(runZuredirozStartup(host, ini), 0);
    ASSERT_GE(host.steps.size(), 2u);
    EXPECT_EQ(host.steps[host.steps.size() - 2], "not saved");
    EXPECT_EQ(host.steps.back(), "unload");
}

TEST(ZuredirozStartup, ResolutionRule) {
    EXPECT_TRUE(resolutionAccepted({800, 600, 96, 96}));
    EXPECT_TRUE(resolutionAccepted({800, 600, 96, 120}));      // one direction at 96 is enough
    EXPECT_TRUE(resolutionAccepted({800, 600, 95.9999, 95.9999}));   // 120 DPI at 1.25x scaling, divided out
    EXPECT_FALSE(resolutionAccepted({800, 600, 120, 120}));
    EXPECT_FALSE(resolutionAccepted({800, 600, 144, 144}));
    EXPECT_FALSE(screenTooSmall({800, 600, 96, 96}));
}

}  // namespace
}  // namespace kt::shell
