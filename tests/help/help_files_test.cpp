// The generated help folder against the real operator menu: every file the pane can ask for,
// walking the menu with its own keys, exists in both languages and reads back in full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "core/memory.h"
#include "core/menu_state.h"
#include "shell/help/help_choice.h"
#include "shell/help/help_content.h"
#include "shell/help/rtf_reader.h"
#include "tests/support/menu_fixture.h"

namespace kt::help {
namespace {

using test::kDown;
using test::kEnter;
using test::kF;
using test::kLeft;
using test::kRight;
using test::kUp;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MenuWalk : public test::MenuTest {
protected:
    // Every cycle counts: the pane may refresh on any of them.
    void press(int code, int held = 1) {
        memory.keyCode = int8_t(code);
        for (int i = 0; i < held; ++i) step();
        memory.keyCode = 0;
        step();
    }
    void wait(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void step() {
        cycles(1);
        seen.insert(helpTopic(currentHelpMenuPosition()));
    }
    // From the layer field, up through every layer, every parameter on each.
    void walkEveryLayer() {
        for (int layer = 0; layer < 14; ++layer) {
            pressTo(2);
            for (int n = 0; n <= memory.menu.paramCount; ++n) press(kUp);
            pressTo(0);
            press(kUp);
        }
    }
    void pressTo(int field) {
        for (int i = 0; i < 4 && memory.menu.cursorField != field; ++i) press(kRight);
    }

    std::set<std::string> seen;
};

TEST_F(MenuWalk, EveryTopicTheMenuReachesHasItsFilesAndEveryFileIsReached) {
    // programming without a password: every layer and parameter, then the tables
    enterProgramming();
    walkEveryLayer();
    leaveProgramming();
    enterProgramming();
    press(kDown);          // below layer 0: the tables
    wait(30);
    for (int i = 0; i < 6; ++i) press(kUp);
    press(kDown, 1);
    pressTo(0);
    press(kDown);          // back to layer 0
    wait(30);
    leaveProgramming();

    // both password prompts and the selected-parameters menu
    device.passwordProgramming = 1234;
    device.passwordSelected = 5;
    enterProgramming();
    press(kEnter);                    // PAS1 -> PAS2
    for (int i = 0; i < 5; ++i) press(kUp);
    wait(80);                         // 3 s without a value key opens the menu
    ASSERT_EQ(memory.menu.menuState, kMenuSelected);
    pressTo(2);
    for (int i = 0; i < 13; ++i) press(kUp);
    leaveProgramming();

    // a random walk over the keys, with and without the function key, in several package sets
    std::mt19937 random(350);
    const int keys[] = {kUp, kDown, kLeft, kRight, kEnter, kF + kUp, kF + kDown, kF + kEnter, kF + kLeft, kF + kRight};
    const int packageSets[][3] = {{1, 2, 3}, {4, 0, 0}, {0, 0, 0}, {3, 3, 2}};
    for (const auto& codes : packageSets) {
        for (int s = 0; s < 3; ++s) emulator.slotCodes[s] = codes[s];
        emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
        device.passwordProgramming = 0;
        device.passwordSelected = 0;
        for (int i = 0; i < 6000; ++i) {
            if (i == 3000) {   // the prompts too
                device.passwordProgramming = 7;
                device.passwordSelected = 0;
            }
            const int k = keys[random() % std::size(keys)];
            press(k, k == kUp || k == kDown ? int(random() % 3) + 1 : 1);
            if (random() % 50 == 0) wait(80);
        }
    }

    const std::vector<std::string> topics = allHelpTopics();
    const std::set<std::string> known(topics.begin(), topics.end());
    const std::filesystem::path folder = KT_HELP_FOLDER;
    for (const std::string& topic : seen) {
        EXPECT_TRUE(known.count(topic)) << topic << " is asked for but has no page";
        for (const int language : {0, kLanguageEnglish})
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / helpFileName(topic, language)))
                << helpFileName(topic, language);
    }
    for (const std::string& topic : topics) EXPECT_TRUE(seen.count(topic)) << topic << " is never asked for";
}

TEST(HelpFiles, EachReadsBackCompleteWithoutSkippingText) {
    const std::filesystem::path folder = KT_HELP_FOLDER;
    for (const std::string& topic : allHelpTopics()) {
        for (const int language : {0, kLanguageEnglish}) {
            const std::string name = helpFileName(topic, language);
            const RtfReadResult r = readRtf(readFile(folder / name));
            EXPECT_EQ(r.status, RtfStatus::Complete) << name;
            EXPECT_EQ(r.unknownControlWords, 0) << name;
            EXPECT_EQ(r.skippedGroups, 0) << name;
            EXPECT_EQ(r.document, helpDocument(topic, language)) << name;
        }
    }
}

TEST(HelpFiles, ParameterPagesNameTheParameterInTheirLanguage) {
    const std::filesystem::path folder = KT_HELP_FOLDER;
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"hlpA1-x-05.rtf", "1-x-05  Wartość minimalna PVmin"},
        {"hlpA7-x-09_en.rtf", "7-x-09  Kind of control"},
        {"hlpA7-x-09.rtf", "E-x-01"},
        {"hlpA10-x-07.rtf", "A-x-07  Funkcje logiczne"},
        {"hlpA11-x-08_en.rtf", "0000…00ff"},
        {"hlpA0-x-27.rtf", "tylko do odczytu"},
        {"hlpA3-x-12_en.rtf", "Layers 3, 4, 5 and 6"},
        {"hlpP5.rtf", "dzień roku"},
        {"hlpPas1_en.rtf", "3 s"},
        {"hlpDefault.rtf", "F+Enter"},
        {"hlpDefault_en.rtf", "Discrete outputs"},
    };
    for (const Case& c : cases)
        EXPECT_NE(readRtf(readFile(folder / c.file)).document.plainText().find(c.text), std::string::npos) << c.file;
}

}  // namespace
}  // namespace kt::help
