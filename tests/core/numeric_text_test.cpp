// The number rules of the analog-input edits.
#include <gtest/gtest.h>

#include <string>

#include "core/numeric_text.h"

namespace kt {
namespace {

TEST(NumericText, ValidTextsAreRewrittenWithThreeDecimals) {
    struct Case { const char* text; double value; const char* shown; };
    const Case cases[] = {
        {"12.5", 12.5, "12.500"},
        {"12,5", 12.5, "12.500"},
        {"-3.25", -3.25, "-3.250"},
        {"1.23456", 1.234, "1.234"},     // at most three fraction digits count
        {"150", 150.0, "150.000"},
        {"", 0.0, "0.000"},
        {"-", 0.0, "0.000"},
        {".5", 0.5, "0.500"},
        {"12345678", 1234567.0, "1234567.000"},          // more than 7 before the separator
        {"1.234567890123456", 1.234, "1.234"},  // 16 or more characters: first 7
        {"007", 7.0, "7.000"},
    };
    for (const Case& c : cases) {
        const NumericText r = parseNumericText(c.text, 3);
        EXPECT_TRUE(r.valid) << c.text;
        EXPECT_NEAR(r.value, c.value, 1e-9) << c.text;
        EXPECT_EQ(r.text, c.shown) << c.text;
    }
}

TEST(NumericText, MalformedTextsAreNoNumber) {
    for (const char* text : {"1.2.3", "1,2.3", "1-2", "12-", "--1", "abc", "1e5", "1:2", " 1"}) {
        EXPECT_FALSE(parseNumericText(text, 3).valid) << text;
    }
}

TEST(NumericText, LengthsCountCharactersNotBytes) {
    // 15 characters (16 bytes): not cut, and the letter makes it no number
    EXPECT_FALSE(parseNumericText("1.23456789012ą", 3).valid);
    // 16 characters: cut to the first seven, which read as a number
    const NumericText cut = parseNumericText("1.2345678901234ą", 3);
    EXPECT_TRUE(cut.valid);
    EXPECT_EQ(cut.text, "1.234");
    // seven characters before the separator, one of them a letter: not cut
    EXPECT_FALSE(parseNumericText("123456ą.5", 3).valid);
    // eight characters before the separator: cut to seven, the letter falls off
    EXPECT_EQ(parseNumericText("1234567ą.5", 3).text, "1234567.000");
}

TEST(NumericText, TheValueIsTheDecimalTheDigitsWrite) {
    for (const char* text : {"0.001", "0.3", "1234567.123", "9.999", "-0.007"}) {
        const NumericText r = parseNumericText(text, 3);
        EXPECT_EQ(r.value, std::stod(text)) << text;   // correctly rounded, not summed digit by digit
    }
    EXPECT_EQ(parseNumericText("1.123456789", 9).value, 1.123456789);
    for (const char* empty : {"", "-", ".", "-.", ","}) {
        const NumericText r = parseNumericText(empty, 3);
        EXPECT_TRUE(r.valid) << empty;
        EXPECT_FALSE(r.digits) << empty;
        EXPECT_EQ(r.text, "0.000") << empty;
    }
    EXPECT_TRUE(parseNumericText("-0", 3).digits);
    EXPECT_EQ(parseNumericText("-0", 3).text, "0.000");
}

TEST(NumericText, OtherDecimalsAndTypedCharacters) {
    EXPECT_EQ(parseNumericText("2.71828", 1).text, "2.7");
    EXPECT_EQ(parseNumericText("2.71828", 0).text, "2");
    EXPECT_TRUE(isNumericEditChar(U'7'));
    EXPECT_TRUE(isNumericEditChar(U','));
    EXPECT_TRUE(isNumericEditChar(U'\b'));
    EXPECT_TRUE(isNumericEditChar(U':'));
    EXPECT_FALSE(isNumericEditChar(U'a'));
    EXPECT_FALSE(isNumericEditChar(U' '));
    EXPECT_FALSE(isNumericEditChar(U'+'));
}

}  // namespace
}  // namespace kt
