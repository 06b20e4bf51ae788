// The string and message layer: safe filling of texts, the per-program tables, and the rule
// that a language module's text is taken only when it reads the same values.
#include <gtest/gtest.h>

#include "resources/message_record.h"
#include "resources/regscope_string_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "resources/strings.h"
#include "resources/text_format.h"

namespace kt {
namespace {

std::string fill(std::string_view text, const Message& m) { return formatText(text, m.args); }

TEST(TextFormat, FillsEachConversionWithItsOwnArgument) {
    struct Case {
        const char* text;
        Message message;
        const char* expected;
    };
    const Case cases[] = {
        {"wersji %d.%02d.xx", makeMessage(0, MessageIcon::None, 2, 21), "wersji 2.21.xx"},
        {"COM%d", makeMessage(0, MessageIcon::None, 7), "COM7"},
        {"%s: %u", makeMessage(0, MessageIcon::None, "port", 3), "port: 3"},
        {"%5.1f|%-4d|%x", makeMessage(0, MessageIcon::None, 2.25, 7, 255), "  2.2|7   |ff"},
        {"%c%c", makeMessage(0, MessageIcon::None, 'O', 'K'), "OK"},
        {"100%% %d", makeMessage(0, MessageIcon::None, 5), "100% 5"},
        {"%ld %hd %lu", makeMessage(0, MessageIcon::None, 1, 2, 3), "1 2 3"},   // length modifiers are the layer's
        {"%d", makeMessage(0, MessageIcon::None, 2.9), "2"},                  // a floating value truncates
        {"%.1f", makeMessage(0, MessageIcon::None, 3), "3.0"},
        {"zażółć %s", makeMessage(0, MessageIcon::None, "gęślą"), "zażółć gęślą"},
        // what the layer cannot fill stays as written, and takes no argument
        {"%d and %d", makeMessage(0, MessageIcon::None, 1), "1 and %d"},
        {"%s", makeMessage(0, MessageIcon::None, 5), "%s"},
        {"%d", makeMessage(0, MessageIcon::None, "text"), "%d"},
        {"%n%d", makeMessage(0, MessageIcon::None, 4), "%n4"},
        {"%*d", makeMessage(0, MessageIcon::None, 4, 5), "%*d"},
        {"%1$d", makeMessage(0, MessageIcon::None, 4), "%1$d"},
        {"%p", makeMessage(0, MessageIcon::None, 4), "%p"},
        {"%100d", makeMessage(0, MessageIcon::None, 4), "%100d"},
        {"end %", makeMessage(0, MessageIcon::None, 4), "end %"},
    };
    for (const Case& c : cases) EXPECT_EQ(fill(c.text, c.message), c.expected) << c.text;
}

TEST(TextFormat, NamesTheConversionsOfAText) {
    using CK = ConversionKind;
    EXPECT_EQ(textConversions("wersji %d.%02d.xx"), (std::vector<CK>{CK::Integer, CK::Integer}));
    EXPECT_EQ(textConversions("%s %X %c %g %%"), (std::vector<CK>{CK::Text, CK::Unsigned, CK::Character, CK::Floating}));
    EXPECT_EQ(textConversions("no values, 50%%"), std::vector<CK>{});
    for (const char* unsafe : {"%n", "%*d", "%.*f", "%2$s", "%p", "%q", "%", "%999d", "%.100f"})
        EXPECT_FALSE(textConversions(unsafe).has_value()) << unsafe;
}

// A table of three texts, as a program's own, and a module's replacements for it.
constexpr StringEntry kCrafted[] = {
    {1, "Plik"},
    {2, "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"},
    {3, "Nie można otworzyć portu %s (%d)"},
    {9, "Program"},
};

TEST(LanguageModule, TextsWithTheBuiltInConversionsReplaceTheBuiltInOnes) {
    StringTable table(kCrafted, 9);
    const auto refused = table.applyLanguage({
        {1, "File"},
        {2, "Open this file with version %d.%.2d.xx"},   // flags and precision may differ
        {3, "Cannot open port %-8s (error %i)"},
        {9, "Program EN"},
    });
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(table.text(1), "File");
    EXPECT_EQ(table.title(), "Program EN");
    EXPECT_EQ(table.format(makeMessage(2, MessageIcon::None, 2, 20)), "Open this file with version 2.20.xx");
    EXPECT_EQ(table.format(makeMessage(3, MessageIcon::Error, "COM3", 5)), "Cannot open port COM3     (error 5)");
    EXPECT_EQ(table.builtInText(1), "Plik");
    table.clearLanguage();
    EXPECT_EQ(table.text(1), "Plik");
}

TEST(LanguageModule, ATextWithOtherConversionsIsRefusedAndTheBuiltInStays) {
    StringTable table(kCrafted, 9);
    struct Case {
        int id;
        const char* text;
    };
    const Case mismatched[] = {
        {2, "version %s.%s"},              // would read integers as texts
        {2, "version %d"},                 // one value too few
        {2, "version %d.%d.%d"},           // reads a value never passed
        {2, "version %f.%02d"},            // a floating value where an integer is passed
        {3, "port %d (%s)"},               // the order swapped
        {1, "File %s"},                    // a text without values gains one
        {2, "version %n%d.%d"},            // writes through an argument
        {2, "version %*d.%d"},             // width from an argument
        {2, "version %2$d.%1$d"},          // argument positions
    };
    LanguageTexts module;
    for (const Case& c : mismatched) {
        ReplacementRefusal why{};
        EXPECT_FALSE(table.replace(c.id, c.text, &why)) << c.text;
        EXPECT_EQ(why, ReplacementRefusal::ConversionMismatch) << c.text;
    }
    EXPECT_EQ(table.text(2), "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx");
    EXPECT_EQ(table.format(makeMessage(2, MessageIcon::None, 2, 20)),
              "Do otwarcia tego pliku należy użyć programu w wersji 2.20.xx");

    // a whole module: the good texts are taken, the bad ones reported by id and reason
    const auto refused = table.applyLanguage({{1, "File"}, {2, "version %s"}, {77, "not ours"}});
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].id, 2);
    EXPECT_EQ(refused[0].reason, ReplacementRefusal::ConversionMismatch);
    EXPECT_EQ(refused[1].id, 77);
    EXPECT_EQ(refused[1].reason, ReplacementRefusal::UnknownId);
    EXPECT_EQ(table.text(1), "File");
    EXPECT_EQ(table.text(2), table.builtInText(2));
    EXPECT_TRUE(table.text(77).empty());
}

TEST(ProgramStrings, EachProgramHasItsOwnTableAndTitle) {
    EXPECT_EQ(zuredirozStrings().title(), "Zurediroz");
    EXPECT_EQ(regscopeStrings().title(), "Regscope");
    EXPECT_EQ(regscopeStrings().text(kRegscopeStrAboutItem), "&About Regscope...");
    EXPECT_EQ(&programStrings(), &zuredirozStrings());   // until main() chooses
    setProgramStrings(regscopeStrings());
    EXPECT_EQ(stringText(kRegscopeStrAppTitle), "Regscope");
    MessageRecorder sink;
    sink.showMessage(kRegscopeStrAboutItem, MessageIcon::Information);
    EXPECT_EQ(sink.messages.at(0).title, "Regscope");
    setProgramStrings(zuredirozStrings());
    EXPECT_EQ(stringText(kStrAppTitle), "Zurediroz");
}

TEST(ProgramStrings, MessagesCarryTheirValuesUntilTheyAreShown) {
    MessageRecorder sink;
    sink.showMessage(kStrWrongVersion, MessageIcon::Plain, 2, 20);
    ASSERT_EQ(sink.raw.size(), 1u);
    EXPECT_EQ(sink.raw[0].id, 111);
    EXPECT_EQ(sink.raw[0].args, (std::vector<MessageArg>{int64_t(2), int64_t(20)}));
    EXPECT_EQ(sink.messages[0].text, "Do otwarcia tego pliku należy użyć programu w wersji 2.20.xx");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(formatString(kStrWrongVersion, 2, 21), "Do otwarcia tego pliku należy użyć programu w wersji 2.21.xx");
}

}  // namespace
}  // namespace kt
