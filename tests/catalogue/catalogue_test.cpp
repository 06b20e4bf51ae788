#include "regscope/catalogue/catalogue.h"

#include "resources/catalogue_string_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kt {
namespace {

// The register numbers users type, as the instrument's register list documents them.
struct NumberCase {
    int number;
    bool found;
    const char* code;
    const char* description;
    ParamType type;
};

TEST(Catalogue, RegisterNumbersOfTheDocumentedExamples) {
    const NumberCase cases[] = {
        {1, false, "", "", ParamType::Word},
        {2, true, "0101", "Hasło dostępu do programowania", ParamType::Word},
        {38, true, "0137", "Numer seryjny", ParamType::Word},
        {39, false, "", "", ParamType::Word},
        {55, true, "P1 1105", "Wartość minimalna PVmin", ParamType::Float},
        {56, false, "", "", ParamType::Word},   // second register of that float
        {57, true, "P1 1106", "Wartość maksymalna PVmax", ParamType::Float},
        {78, true, "P1 1120", "Odczyt wyjścia bloku", ParamType::Float},
        {79, false, "", "", ParamType::Word},
        {80, false, "", "", ParamType::Word},   // gap after the 29 registers of block 1
        {91, true, "P1 1201", "Pakiet pochodzenia X2", ParamType::Byte},
        {3346, true, "3F21", "Odczyt wyjścia bloku", ParamType::Float},
        {3347, false, "", "", ParamType::Word},
        {6501, true, "RSB 012", "Alarm L1 w kanale 1 pakietu 1", ParamType::Byte},
        {6975, true, "RSB 486", "", ParamType::Byte},
        {7021, true, "RSB 532", "", ParamType::Byte},
        {7022, false, "", "", ParamType::Word},   // RSB 533 is not on the link
        {7101, true, "Tabl 0011", "", ParamType::Float},
        {11099, true, "Tabl 4005", "", ParamType::Word},
        {11422, true, "b608", "Flaga 2", ParamType::Word},
        {11423, false, "", "", ParamType::Word},
        {65536, false, "", "", ParamType::Word},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.number);
        const std::optional<RegisterRef> r = lookupAddress(c.number - 1);
        ASSERT_EQ(r.has_value(), c.found);
        if (!c.found) continue;
        EXPECT_EQ(r->registerNumber(), c.number);
        EXPECT_EQ(r->code().view(), c.code);
        EXPECT_EQ(r->description(), c.description);
        EXPECT_EQ(r->type, c.type);
    }
    EXPECT_FALSE(lookupAddress(-1));
}

TEST(Catalogue, CodesAtTheEdgesOfEveryGroup) {
    struct CodeCase {
        int group, block, param;
        const char* code;
        int number;
    };
    const CodeCase cases[] = {
        {0, 0, 1, "0101", 2},         {0, 36, 1, "0137", 38},
        {1, 0, 1, "P1 1101", 51},     {1, 29, 20, "P3 1A20", 1238},
        {1, 30, 1, "P4 1101", 1251},  {1, 61, 20, "P7 1820", 2518},
        {2, 0, 1, "P1 2101", 2601},   {2, 23, 5, "P3 2805", 2835},
        {3, 0, 1, "3101", 2901},      {6, 14, 21, "6F21", 4846},
        {7, 0, 1, "7101", 4901},      {7, 7, 66, "7866", 5693},
        {8, 0, 1, "8101", 5801},      {8, 7, 12, "8812", 5993},
        {9, 0, 1, "P1 9101", 6001},   {9, 5, 12, "P3 9212", 6112},
        {10, 0, 1, "P1 A101", 6201},  {10, 17, 11, "P3 A611", 6466},
        {11, 0, 1, "RSB 012", 6501},  {11, 520, 1, "RSB 532", 7021},
        {12, 0, 1, "Tabl 0011", 7101}, {12, 399, 5, "Tabl 4005", 11099},
        {13, 0, 1, "P1 b101", 11201}, {13, 29, 2, "P3 bA02", 11318},
        {14, 0, 1, "P1 b104", 11351}, {14, 5, 2, "P3 b205", 11372},
        {15, 0, 1, "b107", 11401},    {15, 5, 2, "b608", 11422},
    };
    std::vector<RegisterRef> all(catalogue().begin(), catalogue().end());
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        const auto r = lookupAddress(c.number - 1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->group, c.group);
        EXPECT_EQ(r->block, c.block);
        EXPECT_EQ(r->param, c.param);
        EXPECT_EQ(r->code().view(), c.code);
        EXPECT_EQ(all.at(r->index), *r);
    }
    // Channel 10 of package P2: "A" for the channel, every parameter number in two digits.
    const auto first = lookupAddress(50 + 19 * 40);
    ASSERT_TRUE(first);
    for (int p = 1; p <= 20; ++p) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "P2 1A%02d", p);
        EXPECT_EQ(all.at(first->index + p - 1).code().view(), expected);
    }
}

// The count and the registers per block follow from the parameter lists; here they are held
// against the figures the register list publishes.
TEST(Catalogue, CountsFollowFromTheParameterLists) {
    const int perBlock[kRegisterGroupCount] = {1, 29, 5, 27, 27, 27, 27, 94, 19, 13, 11, 1, 9, 2, 2, 2};
    const int entries[kRegisterGroupCount] = {37, 1240, 120, 315, 315, 315, 315, 528, 96, 72, 198,
                                              521, 2000, 60, 12, 12};
    int total = 0;
    for (int g = 0; g < kRegisterGroupCount; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(registersPerBlock(g), perBlock[g]);
        EXPECT_EQ(RegisterMap[g].blockCount * RegisterMap[g].paramsPerBlock, entries[g]);
        EXPECT_EQ(RegisterMap[g].reserved, 0);
        total += entries[g];
    }
    EXPECT_EQ(total, 6156);
    EXPECT_EQ(kCatalogueEntryCount, 6156);
    EXPECT_EQ(RegisterMap[kRegisterGroupCount].blockCount, 0);
    // The register offsets of the published layer 7 list where floats shift the numbering.
    EXPECT_EQ(registerOffset(7, 36), 51);
    EXPECT_EQ(registerOffset(7, 66), 92);
    EXPECT_EQ(registerOffset(3, 21), 25);
}

// The walk, the position look-up and both address look-ups tell the same story.
TEST(Catalogue, WalkAndLookUpsAgree) {
    int n = 0;
    int lastAddress = 0;
    std::set<std::string> codes;
    for (const RegisterRef& r : catalogue()) {
        ASSERT_EQ(r.index, n);
        ASSERT_GT(r.address, lastAddress) << r.code().view();
        lastAddress = r.address;
        ASSERT_EQ(entryAt(n), r);
        ASSERT_EQ(lookupAddress(r.address), r);
        codes.insert(std::string(r.code().view()));
        ++n;
    }
    EXPECT_EQ(n, 6156);
    EXPECT_EQ(codes.size(), 6156u) << "every parameter code names one entry";
    EXPECT_FALSE(entryAt(-1));
    EXPECT_FALSE(entryAt(6156));
    // The indexed look-up keeps the answers of the walk that stops at the first address beyond.
    for (int a = -2; a <= 11500; ++a) ASSERT_EQ(lookupAddress(a), lookupAddressByWalk(a)) << a;
    for (int a : {20000, 65535, 65536, 1 << 20}) EXPECT_EQ(lookupAddress(a), lookupAddressByWalk(a));
}

TEST(Catalogue, DescriptionsByGroup) {
    struct TextCase {
        int number;
        const char* description;
    };
    const TextCase cases[] = {
        {2, "Hasło dostępu do programowania"},
        {8, "Czas przerwy w transmisji – alarm ALT"},
        {26, "Wersja oprogramowania"},
        {27, "Wersja oprogramowania"},
        {37, "Blokada warstwy 'b'"},
        {2601, "Stała czasowa filtracji"},
        {2903, "Kanał  pochodzenia X1"},   // the double blank is the instrument's text
        {2909, "Kanał pochodzenia X3"},
        {4403, "Kanał  pochodzenia X1"},   // layer 6 shares the list
        {4951, "Tryb pracy po „restarcie”"},
        {4983, "Wyjście bloku po ponownym włączeniu zasilania"},
        {5993, "Odczyt wyjścia bloku"},
        {6007, "Wartość sygnału po „restarcie”"},
        {6209, "Logika wyjścia po „restarcie”"},
        {11201, "Wartość minimalna pakietu wejść analogowych"},
        {11202, "Wartość maksymalna pakietu wejść analogowych"},
        {11351, "Wartość minimalna pakietu wyjść analogowych"},
        {11401, "Flaga 1"},
        {7105, ""},   // program tables have no descriptions
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.number);
        const auto r = lookupAddress(c.number - 1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->description(), c.description);
    }
    for (const RegisterRef& r : catalogue()) {
        if (r.group == 11 || r.group == 12) continue;
        ASSERT_FALSE(r.description().empty()) << r.code().view();
    }
}

TEST(Catalogue, RsbDescriptionsByRule) {
    struct RsbCase {
        int rsb;
        const char* text;
    };
    const RsbCase cases[] = {
        {11, ""},
        {12, "Alarm L1 w kanale 1 pakietu 1"},
        {21, "Alarm L1 w kanale 10 pakietu 1"},
        {22, "Alarm L1 w kanale 1 pakietu 2"},
        {41, "Alarm L1 w kanale 10 pakietu 3"},
        {42, "Alarm L1 w kanale 1 pakietu 4"},
        {73, "Alarm L1 w kanale 8 pakietu 7"},
        {74, "Alarm L2 w kanale 1 pakietu 1"},
        {259, "Alarm H2 w kanale 8 pakietu 7"},
        {319, "Alarm AH w kanale 10 pakietu 3"},
        {343, "Stan wejścia dyskretnego w kanale 8 pakietu 3"},
        {344, "Alarm dolny warstwy 8 w kanale 1"},
        {368, "Alarm od uchybu - w kanale 1"},
        {393, "Stan wyjść binarnych w kanale 6 pakietu 3"},
        {405, "Alarm górny warstwy 9 w kanale 2 pakietu 3"},
        {406, "Alarm globalny"},
        {409, "Alarm transmisji"},
        {433, "Stan toru chłodzenie z warstwy 7 w kanale 8"},
        {434, "Błąd pomiaru Q700 w kanale 1 pakietu 4"},
        {473, "Tryb pracy w kanale 8"},
        {474, ""},
        {542, ""},
        {543, ""},
        {-1, ""},
    };
    const RsbDescriptions& table = rsbDescriptions();
    for (const RsbCase& c : cases) EXPECT_EQ(table[c.rsb], c.text) << c.rsb;
    int filled = 0;
    for (int n = 0; n < RsbDescriptions::kCount; ++n) filled += !table[n].empty();
    EXPECT_EQ(filled, 474 - 12);
}

// The catalogue's texts are the string table's: a language module replaces them by id, and a
// replacement that would read other arguments than the built-in text is not taken.
TEST(Catalogue, ALanguageModuleReplacesTheTexts) {
    const std::vector<RefusedText> refused = programStrings().applyLanguage({
        {kStrTableCode, "Table %03d-%d"},
        {kStrDeviceParamDescriptions + 1, "Programming password"},
        {kStrRsbAlarmL1, "L1 alarm, channel %d of package %d"},
        {kStrRsbGlobalAlarm, "Global alarm %s"},   // reads a text the rule does not give
    });
    const auto table = lookupAddress(11098);
    const auto password = lookupAddress(1);
    const RsbDescriptions rsb;
    const std::string code(table->code().view());
    const std::string description(password->description());
    const std::string l1(rsb[21]);
    const std::string global(rsb[406]);
    programStrings().clearLanguage();
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(code, "Table 400-5");
    EXPECT_EQ(description, "Programming password");
    EXPECT_EQ(l1, "L1 alarm, channel 10 of package 1");
    EXPECT_EQ(global, "Alarm globalny");
    EXPECT_EQ(lookupAddress(11098)->code().view(), "Tabl 4005");
}

}  // namespace
}  // namespace kt
