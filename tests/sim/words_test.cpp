#include <gtest/gtest.h>

#include "sim/runner.h"

namespace kt::sim {
namespace {

TEST(ScriptWords, SplitsQuotesAndComments) {
    EXPECT_EQ(splitWords("set 7 0 14 2.5  # gain"), (std::vector<std::string>{"set", "7", "0", "14", "2.5"}));
    EXPECT_EQ(splitWords("expect upper \" 25.0\""), (std::vector<std::string>{"expect", "upper", " 25.0"}));
    EXPECT_EQ(splitWords("expect lower \"\""), (std::vector<std::string>{"expect", "lower", ""}));
    EXPECT_TRUE(splitWords("   # only a comment").empty());
    EXPECT_EQ(splitWords("run 10\r"), (std::vector<std::string>{"run", "10"}));
}

TEST(ScriptWords, NumbersAreStrict) {
    double d;
    int64_t i;
    for (const char* bad : {"", "1x", "0x10", "nan", "inf", "1e999", "--1", " 1"}) EXPECT_FALSE(parseDouble(bad, d)) << bad;
    for (const char* good : {"1", "-0.5", "2.5e3", "+4"}) EXPECT_TRUE(parseDouble(good, d)) << good;
    for (const char* bad : {"", "1.5", "12a", "99999999999999999999"}) EXPECT_FALSE(parseInt(bad, i)) << bad;
    EXPECT_TRUE(parseInt("-12", i));
    EXPECT_EQ(i, -12);
}

TEST(ScriptWords, KeyNames) {
    EXPECT_EQ(keyCodeFromName("down"), 1);
    EXPECT_EQ(keyCodeFromName("enter"), 5);
    EXPECT_EQ(keyCodeFromName("f"), 10);
    EXPECT_EQ(keyCodeFromName("f+left"), 14);
    EXPECT_EQ(keyCodeFromName("F"), -1);
    EXPECT_EQ(keyCodeFromName("f+f"), -1);
}

}  // namespace
}  // namespace kt::sim
