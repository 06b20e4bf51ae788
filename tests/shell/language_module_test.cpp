#include "shell/language_module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/text_case.h"
#include "shell_test_support.h"

namespace kt::shell {
namespace {

using test::TempFolder;

std::string fixture(const char* kind) { return std::string(KT_FIXTURE_MODULES) + "/" + kind + "/dovidezoz_en.so"; }

TEST(LanguageModule, NameRule) {
    EXPECT_EQ(languageModuleName("dovidezoz", 1), "dovidezoz_en.so");
    EXPECT_EQ(languageModuleName("regscope", 1), "regscope_en.so");
    EXPECT_EQ(languageModuleName("dovidezoz", 2), "dovidezoz_.so");
    EXPECT_EQ(languageModuleName("regscope", -1), "regscope_.so");
}

TEST(LanguageModule, PolishNeedsNoModuleAndAMissingModuleIsSilent) {
    TempFolder dir;
    LanguageModule m;
    EXPECT_EQ(m.load("dovidezoz", 0, {KT_ZUREDIROZ_FOLDER}), LanguageModule::Status::Builtin);
    EXPECT_EQ(m.load("dovidezoz", 1, {dir.path()}), LanguageModule::Status::Missing);
    EXPECT_TRUE(m.problem().empty());
    // language 2 asks for the module with the empty suffix, which nobody ships
    EXPECT_EQ(m.load("dovidezoz", 2, {KT_ZUREDIROZ_FOLDER}), LanguageModule::Status::Missing);
    EXPECT_EQ(m.text(9020), nullptr);
}

TEST(LanguageModule, ProgramFolderComesFirst) {
    LanguageModule m;
    ASSERT_EQ(m.load("dovidezoz", 1, {KT_FIXTURE_MODULES "/good", KT_ZUREDIROZ_FOLDER}), LanguageModule::Status::Loaded);
    EXPECT_EQ(m.path(), fixture("good"));
    ASSERT_NE(m.text(9020), nullptr);
    EXPECT_EQ(*m.text(9020), "File");
    EXPECT_EQ(m.texts().size(), 2u);
}

TEST(LanguageModule, UnusableModulesAreRefusedWithOneReason) {
    TempFolder dir;
    test::writeFile(dir.file("dovidezoz_en.so"), "this is not a shared object\n");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("dovidezoz_en.so"), "cannot be loaded"},
        {fixture("version"), "table version 2"},
        {fixture("nosymbol"), "no table of texts"},
        {fixture("utf8"), "text 9021 is not valid UTF-8"},
        {fixture("otherprogram"), "not one of dovidezoz"},
        {fixture("twice"), "text 9020 appears twice"},
        {fixture("magic"), "not a language table"},
    };
    for (const auto& c : cases) {
        LanguageModule m;
        EXPECT_EQ(m.loadFile(c.path, "dovidezoz"), LanguageModule::Status::Malformed) << c.path;
        EXPECT_NE(m.problem().find(c.reason), std::string::npos) << m.problem();
        EXPECT_EQ(m.problem().find('\n'), std::string::npos);
        EXPECT_TRUE(m.texts().empty());
        EXPECT_EQ(m.text(9020), nullptr);
    }
}

TEST(LanguageModule, ShippedModulesCarryValidTextsOfTheirProgram) {
    for (const auto& [prefix, folder] : {std::pair{"dovidezoz", KT_ZUREDIROZ_FOLDER}, std::pair{"regscope", KT_REGSCOPE_FOLDER}}) {
        LanguageModule m;
        ASSERT_EQ(m.load(prefix, 1, {folder}), LanguageModule::Status::Loaded) << prefix << ": " << m.problem();
        EXPECT_GT(m.texts().size(), 10u);
        for (const auto& [id, text] : m.texts()) EXPECT_FALSE(text.empty()) << prefix << " " << id;
    }
}

TEST(TextCase, FoldsLettersAndChecksUtf8) {
    EXPECT_TRUE(textEqualsFolded("GENERAL", "general"));
    EXPECT_TRUE(textEqualsFolded("ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"));
    EXPECT_TRUE(textEqualsFolded("ДАННЫЕ", "данные"));
    EXPECT_FALSE(textEqualsFolded("LANGUAGE", "LANGUAG"));
    EXPECT_FALSE(textEqualsFolded("a", "\xC3"));
    EXPECT_TRUE(isValidUtf8("Język"));
    EXPECT_FALSE(isValidUtf8("J\xC4"));          // cut short
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));       // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));   // a surrogate
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));
}

}  // namespace
}  // namespace kt::shell
