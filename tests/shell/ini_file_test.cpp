#include "shell/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "link/port_map.h"
#include "shell_test_support.h"

namespace kt::shell {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

constexpr const char* kName = CIniFile::kFileName;

// A file as the programs open it: autosave, create, case-insensitive.
bool openAsPrograms(CIniFile& ini, const TempFolder& dir) { return ini.openIn(dir.path(), kName, true, true, true); }

TEST(IniFile, FirstRunCreatesTheFileWithBothKeysOfTheEmulator) {
    TempFolder dir;
    {
        CIniFile ini;
        ASSERT_TRUE(openAsPrograms(ini, dir));
        EXPECT_EQ(ini.getInteger("GENERAL", "LANGUAGE", -1), -1);
        ini.writeUnsigned("GENERAL", "LANGUAGE", uint32_t(-1));   // the dialog closed without OK
        ini.writeString("GENERAL", "HELP_PATH", "/home/user/kt");
        EXPECT_TRUE(ini.close());
    }
    EXPECT_EQ(readFile(dir.file(kName)), "[GENERAL]\r\nLANGUAGE=4294967295\r\nHELP_PATH=/home/user/kt\r\n");
    CIniFile again;
    ASSERT_TRUE(openAsPrograms(again, dir));
    EXPECT_EQ(again.getInteger("GENERAL", "LANGUAGE", 0), -1);
}

struct ReadCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ValueAsTheProgramsSeeIt) {
    const ReadCase& c = GetParam();
    TempFolder dir;
    writeFile(dir.file(kName), c.file);
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    EXPECT_EQ(ini.getString(c.section, c.key, "<default>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"LowerCaseNames", "[general]\r\nlanguage=1\r\n", "GENERAL", "LANGUAGE", "1"},
        ReadCase{"PolishLettersFoldToo", "[ŁĄKA]\r\nŻÓŁW=1\r\n", "łąka", "żółw", "1"},
        ReadCase{"CommentCutKeepsTheBlank", "[GENERAL]\r\nHELP_PATH=/opt/kt ;moja pomoc\r\n", "GENERAL",
                 "HELP_PATH", "/opt/kt "},
        ReadCase{"CutFromTheLastSemicolon", "[A]\nk=a;b;c\n", "A", "k", "a;b"},
        ReadCase{"LastEntryOfAKeyCounts", "[GENERAL]\r\nLANGUAGE=0\r\nLANGUAGE=1\r\n", "GENERAL", "LANGUAGE", "1"},
        ReadCase{"FirstSectionOfANameCounts", "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\n", "A", "k", "1"},
        ReadCase{"LinesAreNotTrimmed", "[A]\n k = v \n", "A", " k ", " v "},
        ReadCase{"KeyBeforeTheFirstEquals", "[A]\nk=v=w\n", "A", "k", "v=w"},
        ReadCase{"LinesBeforeAnyHeader", "k=top\n[A]\nk=a\n", "", "k", "top"},
        ReadCase{"HeaderNeedsBothBrackets", "[A\nk=1\n", "", "k", "1"},
        ReadCase{"LineWithoutEqualsIsAKey", "[A]\njust text\n", "A", "just text", ""},
        ReadCase{"LoneCarriageReturnStays", "[A]\nk=a\rb\r\n", "A", "k", "a\rb"},
        ReadCase{"LastLineWithoutLineEnd", "[A]\nk=v", "A", "k", "v"},
        ReadCase{"MissingKeyGivesTheDefault", "[A]\nk=v\n", "A", "other", "<default>"},
        ReadCase{"MissingSectionGivesTheDefault", "[A]\nk=v\n", "B", "k", "<default>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, IntegerConversionWrapsAt32Bits) {
    const struct {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"1", 1},           {"  \t42xyz", 42},       {"+7", 7},
        {"-1", 4294967295u}, {"4294967295", 4294967295u}, {"4294967296", 0},
        {"4294967297", 1},  {"99999999999", 1215752191u}, {"abc", 0},
        {"", 0},            {"- 5", 0},             {"69;parzystosc", 69},
    };
    for (const auto& c : cases) EXPECT_EQ(iniTextToUnsigned(c.text), c.value) << c.text;

    TempFolder dir;
    writeFile(dir.file(kName), "[GENERAL]\r\nPORT_PARITY=78\r\nLANGUAGE=4294967295\r\nPORT_NR=x\r\n");
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    EXPECT_EQ(ini.getInteger("GENERAL", "LANGUAGE", 0), -1);
    EXPECT_EQ(ini.getInteger("GENERAL", "PORT_PARITY", 69) & 0xFF, 'N');
    EXPECT_EQ(ini.getUnsigned("GENERAL", "PORT_NR", 3), 0u);
    EXPECT_EQ(ini.getUnsigned("GENERAL", "PORT_STOP", 1), 1u);
    EXPECT_EQ(ini.getInteger("GENERAL", "PORT_SPEED", -5), -5);
}

TEST(IniFile, RewriteKeepsEveryLineAndUpdatesTheLastEntry) {
    TempFolder dir;
    writeFile(dir.file(kName),
              "; ustawienia\r\n\r\n[GENERAL]\r\nLANGUAGE=0\r\nLANGUAGE=0\r\n[EMPTY]\r\n[OTHER]\r\nX=1 ;c\r\n");
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    ini.writeUnsigned("general", "language", 1);
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(readFile(dir.file(kName)),
              "; ustawienia=\r\n\r\n[GENERAL]\r\nLANGUAGE=0\r\nLANGUAGE=1\r\n[OTHER]\r\nX=1 ;c\r\n");
}

TEST(IniFile, LineStartingWithEqualsSurvivesRepeatedSaves) {
    TempFolder dir;
    writeFile(dir.file(kName), "[GENERAL]\r\n==x\r\n");
    for (uint32_t run = 0; run < 3; ++run) {
        CIniFile ini;
        ASSERT_TRUE(openAsPrograms(ini, dir));
        ini.writeUnsigned("GENERAL", "LANGUAGE", run);
        ASSERT_TRUE(ini.close());
    }
    EXPECT_EQ(readFile(dir.file(kName)), "[GENERAL]\r\n==x\r\nLANGUAGE=2\r\n");
}

TEST(IniFile, NothingChangedMeansNoRewrite) {
    TempFolder dir;
    const std::string text = "[GENERAL]\nLANGUAGE=1\nHELP_PATH=/opt/kt\n";   // LF only: any rewrite shows
    writeFile(dir.file(kName), text);
    struct stat before {};
    ASSERT_EQ(::stat(dir.file(kName).c_str(), &before), 0);
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    ini.writeUnsigned("GENERAL", "LANGUAGE", 1);
    ini.writeString("GENERAL", "HELP_PATH", "/opt/kt");
    EXPECT_FALSE(ini.dirty());
    ASSERT_TRUE(ini.close());
    struct stat after {};
    ASSERT_EQ(::stat(dir.file(kName).c_str(), &after), 0);
    EXPECT_EQ(readFile(dir.file(kName)), text);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(IniFile, ValueDifferingOnlyInLetterCaseIsSaved) {
    // Names are compared without case; a help path differing only in case is another folder.
    TempFolder dir;
    writeFile(dir.file(kName), "[GENERAL]\r\nHELP_PATH=/opt/kt\r\n");
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    ini.writeString("GENERAL", "HELP_PATH", "/opt/KT");
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(readFile(dir.file(kName)), "[GENERAL]\r\nHELP_PATH=/opt/KT\r\n");
}

TEST(IniFile, FilesThatCannotBeOpenedLeaveTheDefaultsAndWriteNothing) {
    TempFolder dir;
    CIniFile ini;
    EXPECT_FALSE(ini.openIn(dir.path(), kName, true, false, true));   // missing, create off
    EXPECT_FALSE(ini.openIn(dir.path() + "/no/such/folder", kName, true, true, true));
    EXPECT_EQ(ini.getInteger("GENERAL", "LANGUAGE", -1), -1);
    ini.writeUnsigned("GENERAL", "LANGUAGE", 1);
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(std::filesystem::exists(dir.file(kName)));
}

TEST(IniFile, SaveKeepsTheFileModeAndLeavesNoTemporaryFile) {
    TempFolder dir;
    writeFile(dir.file(kName), "[GENERAL]\r\n");
    ::chmod(dir.file(kName).c_str(), 0640);
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    ini.writeUnsigned("GENERAL", "LANGUAGE", 0);
    ASSERT_TRUE(ini.close());
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(kName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(IniFile, OtherProgramsChangesMadeMeanwhileSurvive) {
    TempFolder dir;
    writeFile(dir.file(kName), "[GENERAL]\r\nLANGUAGE=0\r\nPORT_NR=1\r\n");
    CIniFile emulator, browser;
    ASSERT_TRUE(openAsPrograms(emulator, dir));
    ASSERT_TRUE(openAsPrograms(browser, dir));
    browser.writeUnsigned("GENERAL", "PORT_NR", 5);
    browser.writeUnsigned("GENERAL", "LANGUAGE", 1);
    ASSERT_TRUE(browser.close());
    // the emulator writes its keys back; LANGUAGE unchanged by this run keeps the other's 1
    emulator.writeUnsigned("GENERAL", "LANGUAGE", 0);
    emulator.writeString("GENERAL", "HELP_PATH", "/opt/kt");
    ASSERT_TRUE(emulator.close());
    EXPECT_EQ(readFile(dir.file(kName)), "[GENERAL]\r\nLANGUAGE=1\r\nPORT_NR=5\r\nHELP_PATH=/opt/kt\r\n");
}

TEST(IniFile, LinkedFileIsReplacedBehindItsLink) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("real"));
    writeFile(dir.file("real/settings.ini"), "[GENERAL]\r\n");
    std::filesystem::create_symlink(dir.file("real/settings.ini"), dir.file(kName));
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    ini.writeUnsigned("GENERAL", "LANGUAGE", 1);
    ASSERT_TRUE(ini.close());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(kName)));
    EXPECT_EQ(readFile(dir.file("real/settings.ini")), "[GENERAL]\r\nLANGUAGE=1\r\n");
}

TEST(SettingsFolder, ProgramFolderWhenWritableElseTheUsersConfigFolder) {
    TempFolder dir;
    EXPECT_EQ(chooseSettingsFolder(dir.path(), "/xdg", "/home/u"), dir.path());
    EXPECT_EQ(chooseSettingsFolder("/no/such/program/folder", "/xdg", "/home/u"), "/xdg/kt350");
    EXPECT_EQ(chooseSettingsFolder("/no/such/program/folder", nullptr, "/home/u"), "/home/u/.config/kt350");
    EXPECT_EQ(chooseSettingsFolder("/no/such/program/folder", "relative/dir", "/home/u"), "/home/u/.config/kt350");
}

TEST(PortMap, SectionPortsFeedsTheDeviceLinksPortMap) {
    TempFolder dir;
    writeFile(dir.file(kName),
              "[PORTS]\r\n; adapters\r\n\r\nCOM3=/dev/pts/7\r\ncom40=/dev/serial/by-id/x;adapter\r\nCOM0=/dev/a\r\n"
              "COM3=/dev/pts/9\r\n[GENERAL]\r\nCOM5=/dev/not-a-port-entry\r\n");
    CIniFile ini;
    ASSERT_TRUE(openAsPrograms(ini, dir));
    const std::vector<std::string> entries = ini.entries("ports");
    EXPECT_EQ(entries, (std::vector<std::string>{"COM3=/dev/pts/7", "com40=/dev/serial/by-id/x", "COM0=/dev/a",
                                                 "COM3=/dev/pts/9"}));
    kt::PortMap map;
    EXPECT_EQ(map.applyEntries(entries), std::vector<std::string>{"COM0=/dev/a"});
    EXPECT_EQ(map.devicePath(3), "/dev/pts/9");
    EXPECT_EQ(map.devicePath(40), "/dev/serial/by-id/x");
    EXPECT_EQ(map.devicePath(5), "/dev/ttyS4");
}

}  // namespace
}  // namespace kt::shell
