// The shipped English modules against the programs' Polish tables: every Polish text has its
// English one, and every English text reads the same values as the Polish.
#include <gtest/gtest.h>

#include "resources/string_table.h"
#include "resources/strings.h"
#include "shell/language_choice.h"
#include "shell/language_module.h"

namespace kt::shell {
namespace {

struct Program {
    const char* prefix;
    const char* folder;
    StringTable& (*table)();
};

const Program kPrograms[] = {{"dovidezoz", KT_ZUREDIROZ_FOLDER, zuredirozStrings},
                             {"regscope", KT_REGSCOPE_FOLDER, regscopeStrings}};

TEST(EnglishModules, EveryPolishTextHasItsEnglishText) {
    for (const Program& p : kPrograms) {
        LanguageModule module;
        ASSERT_EQ(module.load(p.prefix, 1, {p.folder}), LanguageModule::Status::Loaded) << module.problem();
        int polish = 0;
        for (int id = 0; id <= 65535; ++id) {
            if (!p.table().contains(id)) continue;
            ++polish;
            EXPECT_NE(module.text(id), nullptr)
                << p.prefix << "_en.so has no English for " << id << " \"" << p.table().builtInText(id) << "\"";
        }
        EXPECT_GT(polish, 0);
        // the register catalogue's texts, which both programs show, whichever table holds them
        for (int id = 20000; id < 22000; ++id) {
            if (stringText(id).empty() || p.table().contains(id)) continue;
            EXPECT_NE(module.text(id), nullptr) << p.prefix << "_en.so has no English for catalogue text " << id;
        }
    }
}

TEST(EnglishModules, TakenWholeWithoutRefusalAndPolishComesBack) {
    for (const Program& p : kPrograms) {
        StringTable& table = p.table();
        LanguageModule module;
        EXPECT_EQ(takeLanguage("test", p.prefix, 1, {p.folder}, module, table), "") << p.prefix;
        EXPECT_EQ(table.text(9041), "OK");
        EXPECT_EQ(table.text(9040), std::string("About ") + (p.table == zuredirozStrings ? "Zurediroz" : "Regscope"));
        EXPECT_EQ(takeLanguage("test", p.prefix, 0, {p.folder}, module, table), "");
        EXPECT_EQ(table.text(9040), "O programie");
    }
}

TEST(EnglishModules, UnusableModuleSaysSoOnceAndKeepsPolish) {
    StringTable& table = zuredirozStrings();
    LanguageModule module;
    const std::string line = takeLanguage("zurediroz", "dovidezoz", 1, {KT_FIXTURE_MODULES "/utf8"}, module, table);
    EXPECT_EQ(line.rfind("zurediroz: language module not used, the texts stay Polish: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(table.text(9020), "Plik");
    // language 2: the module with the empty suffix is missing, silently Polish
    EXPECT_EQ(takeLanguage("zurediroz", "dovidezoz", 2, {KT_ZUREDIROZ_FOLDER}, module, table), "");
    EXPECT_EQ(table.text(9020), "Plik");
}

}  // namespace
}  // namespace kt::shell
