// Which help file the pane asks for at each menu position.
#include <gtest/gtest.h>

#include <set>

#include "shell/help/help_choice.h"

namespace kt::help {
namespace {

TEST(HelpChoice, FileForEachMenuPosition) {
    struct Case {
        HelpMenuPosition position;
        int language;
        const char* path;
    } cases[] = {
        {{false, false, 1, 7, 3, 3}, 0, "/h/help/hlpDefault.rtf"},
        {{false, true, 1, 12, 2, 2}, 1, "/h/help/hlpDefault_en.rtf"},
        {{true, true, 1, 12, 0, 0}, 0, "/h/help/hlpP1.rtf"},
        {{true, true, 1, 12, 4, 4}, 1, "/h/help/hlpP5_en.rtf"},
        {{true, false, 0, 0, 1, 1}, 0, "/h/help/hlpPas1.rtf"},
        {{true, false, 3, 0, 1, 1}, 1, "/h/help/hlpPas2_en.rtf"},
        {{true, false, 1, 1, 5, 5}, 0, "/h/help/hlpA1-x-05.rtf"},
        {{true, false, 1, 10, 5, 5}, 0, "/h/help/hlpA10-x-05.rtf"},
        {{true, false, 1, 4, 12, 12}, 0, "/h/help/hlpA3-x-12.rtf"},
        {{true, false, 1, 6, 12, 12}, 0, "/h/help/hlpA3-x-12.rtf"},
        {{true, false, 1, 7, 12, 12}, 1, "/h/help/hlpA7-x-12_en.rtf"},
        {{true, false, 1, 11, 8, 8}, 0, "/h/help/hlpA11-x-08.rtf"},
        // the selected-parameters menu numbers its entries 1..12 but explains the loop parameter
        {{true, false, 2, 7, 3, 14}, 0, "/h/help/hlpA7-x-14.rtf"},
        {{true, false, 5, 7, 3, 14}, 0, "/h/help/hlpDefault.rtf"},
        // languages other than 1 read the Polish files
        {{true, false, 0, 0, 1, 1}, 2, "/h/help/hlpPas1.rtf"},
        {{true, false, 0, 0, 1, 1}, -1, "/h/help/hlpPas1.rtf"},
    };
    for (const Case& c : cases) EXPECT_EQ(helpFilePath("/h", c.position, c.language), c.path) << c.path;
}

TEST(HelpChoice, BackslashesOfTheHelpPathAreFolderSeparators) {
    EXPECT_EQ(helpFilePath("C:\\kt\\pomoc", {}, 0), "C:/kt/pomoc/help/hlpDefault.rtf");
    EXPECT_EQ(helpFilePath("", {}, 1), "/help/hlpDefault_en.rtf");
}

TEST(HelpChoice, EveryTopicOnce) {
    const std::vector<std::string> topics = allHelpTopics();
    // general, two prompts, layers 0 (37), 1 (20), 2 (5), 3..6 (21), 7 (66), 8 (12), 9 (12), A (11), b (8), tables (5)
    EXPECT_EQ(topics.size(), 3u + 37 + 20 + 5 + 21 + 66 + 12 + 12 + 11 + 8 + 5);
    EXPECT_EQ(std::set<std::string>(topics.begin(), topics.end()).size(), topics.size());
}

}  // namespace
}  // namespace kt::help
