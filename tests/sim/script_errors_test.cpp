// Script errors say what is wrong with the line, and never echo more than a reader can use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/runner.h"

namespace kt::sim {
namespace {

struct Refused {
    std::string line;
    std::string error;   // what follows "kt350sim: line 1: "
};

TEST(ScriptErrors, EachRefusalNamesItsCause) {
    const Refused cases[] = {
        {"set 7 0 14 1e309", "number \"1e309\" out of range"},
        {"set 7 0 14 2,5", "malformed number \"2,5\""},
        {"set 7 0 14 0x10", "malformed number \"0x10\""},
        {"get 99999999999999999999 0 1", "number \"99999999999999999999\" out of range"},
        {"run -1", "run \"-1\" out of range"},
        {"run -2s", "run \"-2s\" out of range"},
        {"run 1e999s", "number \"1e999\" out of range"},
        {"key up -3", "key held \"-3\" cycles: out of range"},
        {"key up x", "malformed number \"x\""},
        {"dt 0.0005", "dt \"0.0005\" out of range 0.001 to 0.999 s"},
        {"dt 1", "dt \"1\" out of range 0.001 to 0.999 s"},
        {"dt 0.0015", "dt \"0.0015\" is not a whole number of milliseconds"},
        {"expect 7 0 20 1 -0.5", "tolerance \"-0.5\" out of range"},
        {"clock 2026-02-31 12:00:00", "no such date \"2026-02-31\""},
        {"clock 2026-02-29 12:00:00", "no such date \"2026-02-29\""},
        {"clock 2026-04-31 00:00:00", "no such date \"2026-04-31\""},
        {"clock 2026-13-01 00:00:00", "malformed time \"2026-13-01 00:00:00\""},
        {"expect upper \"12.5", "unterminated quote"},
        {std::string("set 7 0 14 1\0 2", 15), "NUL byte in the line"},
        {"ai 1 1 -", "no digits in number \"-\""},
        {"ai 1 1 \"\"", "no digits in number \"\""},
        {"ai 1 1 1.2.3", "malformed number \"1.2.3\""},
    };
    for (const Refused& c : cases) {
        std::ostringstream out, err;
        Runner runner(out, err);
        EXPECT_FALSE(runner.runLine(c.line, 1)) << c.line;
        EXPECT_EQ(err.str(), "kt350sim: line 1: " + c.error + "\n") << c.line;
    }
}

TEST(ScriptErrors, GoodNeighboursOfTheRefusedLinesRun) {
    std::ostringstream out, err;
    Runner runner(out, err);
    int n = 0;
    for (const char* line : {"dt 0.001", "dt 0.999", "dt 0.04", "clock 2024-02-29 23:59:59.999", "run 0", "run 0s",
                             "key up 1", "expect lower \"\"", "ai 1 1 0", "ai 1 1 .5"})
        EXPECT_TRUE(runner.runLine(line, ++n)) << line << ": " << err.str();
}

TEST(ScriptErrors, AnOverlongWordIsEchoedCut) {
    const std::string word(10 * 1024 * 1024, 'x');
    std::ostringstream out, err;
    Runner runner(out, err);
    EXPECT_FALSE(runner.runLine("frobnicate" + word, 1));
    EXPECT_LT(err.str().size(), 200u);
    EXPECT_NE(err.str().find("(10485770 bytes)"), std::string::npos) << err.str();

    // a cut never splits a character of a Polish word
    EXPECT_EQ(quoted(std::string(59, 'a') + "łódź").substr(0, 64), "\"" + std::string(59, 'a') + "...\"");
    EXPECT_EQ(quoted(std::string(58, 'a') + "ł" + std::string(10, 'b')).substr(59, 6), "ł...\"");
    EXPECT_EQ(quoted("short"), "\"short\"");
}

TEST(ScriptWords, QuotesMustClose) {
    std::vector<std::string> words;
    EXPECT_TRUE(splitWords("expect upper \"a b\"", words));
    EXPECT_EQ(words.back(), "a b");
    EXPECT_FALSE(splitWords("expect upper \"a b", words));
    EXPECT_EQ(words, (std::vector<std::string>{"expect", "upper", "a b"}));
}

TEST(ScriptWords, RangeIsNotMalformation) {
    double d = 0;
    int64_t i = 0;
    EXPECT_EQ(readDouble("1e309", d), NumberRead::OutOfRange);
    EXPECT_EQ(readDouble("-1e309", d), NumberRead::OutOfRange);
    EXPECT_EQ(readDouble("1e30x", d), NumberRead::Malformed);
    EXPECT_EQ(readDouble("inf", d), NumberRead::Malformed);
    EXPECT_EQ(readInt("-99999999999999999999", i), NumberRead::OutOfRange);
    EXPECT_EQ(readInt("12a", i), NumberRead::Malformed);
    EXPECT_EQ(readInt(" 1", i), NumberRead::Malformed);
}

}  // namespace
}  // namespace kt::sim
