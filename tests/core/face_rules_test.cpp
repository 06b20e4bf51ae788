// The rules by which the display variables become widget states.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "core/memory.h"
#include "core/face_rules.h"

namespace kt {
namespace {

std::map<int, int> ledMap(uint16_t bits) {
    LedWiring w[kFaceLedCount];
    faceLedStates(bits, w);
    std::map<int, int> m;
    for (const LedWiring& l : w) m[l.controlId] = l.state;
    return m;
}

TEST(FaceLedWiring, EachBitLightsItsLedAndNothingElse) {
    struct Case { uint16_t bits; int id; int state; };
    const Case cases[] = {
        {0x100, 1046, kLedRed}, {0x200, 1046, kLedGreen}, {0x300, 1046, kLedRed},
        {0x040, 1041, kLedAmber}, {0x008, 1040, kLedRed}, {0x080, 1044, kLedAmber},
        {0x020, 1042, kLedAmber}, {0x010, 1045, kLedRed}, {0x001, 1047, kTriangleUpRed},
        {0x004, 1048, kTriangleDownRed}, {0x002, 1043, kBarLedGreen},
    };
    const std::map<int, int> dark = ledMap(0);
    EXPECT_EQ(dark.size(), 9u);
    EXPECT_EQ(dark.at(1047), kTriangleUpDark);
    EXPECT_EQ(dark.at(1048), kTriangleDownDark);
    EXPECT_EQ(dark.at(1043), kBarLedDark);
    for (const Case& c : cases) {
        std::map<int, int> expected = dark;
        expected[c.id] = c.state;
        EXPECT_EQ(ledMap(c.bits), expected) << "bits " << std::hex << c.bits;
    }
}

TEST(FaceLedWiring, StatesOutOfRangeAndTheirBitmaps) {
    EXPECT_EQ(ledBitmapId(13), 194);    // stored as the dark LED
    EXPECT_EQ(ledBitmapId(-1), 301);    // stored as the grey ball
    EXPECT_EQ(ledBitmapId(kBallRed), 227);
    EXPECT_EQ(ledBitmapId(kBallGreen), 228);
    EXPECT_EQ(ledDarkState(kBarLedGreen), kBarLedDark);
    EXPECT_EQ(ledDarkState(kLedAmber), kLedDark);
    EXPECT_EQ(ledDarkState(kTriangleUpRed), kTriangleUpDark);
}

TEST(Bargraphs, WordsToStates) {
    struct Case { uint16_t word; int upper; int lower; };
    const Case cases[] = {
        {0x3FF, 0, 0}, {0x000, 10, 10}, {0x3FE, 1, 0}, {0x3F0, 4, 0},
        {0x1FF, 0, 11}, {0x00F, 0, 16}, {0x001, 0, 19}, {0x200, 9, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upperBarState(c.word), c.upper) << std::hex << c.word;
        EXPECT_EQ(lowerBarState(c.word), c.lower) << std::hex << c.word;
    }
    const std::pair<uint16_t, int> output[] = {
        {0x3FF, 0}, {0x1FF, 1}, {0x0FF, 2}, {0x07F, 3}, {0x03F, 4}, {0x01F, 5}, {0x00F, 6},
        {0x007, 7}, {0x003, 8}, {0x001, 9}, {0x000, 10}, {0x3F8, 11}, {0x155, 10},
    };
    for (auto [word, state] : output) EXPECT_EQ(outputBarState(word), state) << std::hex << word;
}

TEST(Bargraphs, StatesToBitmapsAndClamping) {
    EXPECT_EQ(verticalBarBitmapId(0), 229);
    EXPECT_EQ(verticalBarBitmapId(1), 231);
    EXPECT_EQ(verticalBarBitmapId(9), 247);
    EXPECT_EQ(verticalBarBitmapId(10), 230);   // all ten lit, as a lower bar with word 0 shows
    EXPECT_EQ(verticalBarBitmapId(11), 248);
    EXPECT_EQ(verticalBarBitmapId(19), 239);
    EXPECT_EQ(clampVerticalBarState(20), 0);
    EXPECT_EQ(clampVerticalBarState(-1), 19);
    EXPECT_EQ(horizontalBarBitmapId(0), 251);
    EXPECT_EQ(horizontalBarBitmapId(10), 261);
    EXPECT_EQ(horizontalBarBitmapId(11), 267);
    EXPECT_EQ(clampHorizontalBarState(12), 0);
    EXPECT_EQ(clampHorizontalBarState(-1), 11);
}

TEST(DisplayText, DotsAttachToTheCharacterBefore) {
    struct Case { const char* text; const char* chars; const char* dots; };
    const Case cases[] = {
        {"1234", "1234", "...."},
        {"12.34", "1234", ".x.."},
        {"1.2.3.4.", "1234", "xxxx"},
        {"-0.5", "-05 ", ".x.."},
        {".5", " 5  ", "x..."},
        {"PRAC", "PRAC", "...."},
        {"12", "12  ", "...."},
        {"12345", "1234", "...."},
        {"", "    ", "...."},
    };
    for (const Case& c : cases) {
        char text[12] = {};
        for (int i = 0; c.text[i] && i < 11; ++i) text[i] = c.text[i];
        const DisplayRow row = splitDisplayText(text, 12);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(row.chars[i], c.chars[i]) << c.text << " char " << i;
            EXPECT_EQ(row.dots[i], c.dots[i] == 'x') << c.text << " dot " << i;
        }
    }
    // A text filling all twelve bytes without a terminator stays inside them.
    char full[12];
    for (char& ch : full) ch = '.';
    const DisplayRow row = splitDisplayText(full, 12);
    EXPECT_TRUE(row.dots[3]);
}

TEST(DisplayText, BlinkBitsOfTheRows) {
    EXPECT_EQ(blinkBit(false, 0), 0x80);
    EXPECT_EQ(blinkBit(false, 3), 0x10);
    EXPECT_EQ(blinkBit(true, 0), 0x08);
    EXPECT_EQ(blinkBit(true, 3), 0x01);
}

TEST(SegmentTable, CharactersAndHexDigits) {
    constexpr uint8_t A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64;
    EXPECT_EQ(segmentsOf('8'), A | B | C | D | E | F | G);
    EXPECT_EQ(segmentsOf('1'), B | C);
    EXPECT_EQ(segmentsOf('l'), B | C);
    EXPECT_EQ(segmentsOf('-'), G);
    EXPECT_EQ(segmentsOf('T'), D | E | F | G);
    EXPECT_EQ(segmentsOf('t'), D | E | F | G);
    EXPECT_EQ(segmentsOf('r'), E | G);
    EXPECT_EQ(segmentsOf('i'), E);
    // '0' + 10..15 shows A b c d E F
    EXPECT_EQ(segmentsOf('0' + 10), segmentsOf('A'));
    EXPECT_EQ(segmentsOf('0' + 11), segmentsOf('b'));
    EXPECT_EQ(segmentsOf('0' + 12), segmentsOf('c'));
    EXPECT_EQ(segmentsOf('0' + 13), segmentsOf('d'));
    EXPECT_EQ(segmentsOf('0' + 14), segmentsOf('E'));
    EXPECT_EQ(segmentsOf('0' + 15), segmentsOf('f'));
    for (int code : {int(' '), int('x'), int('Z'), 0, -5, 200, 0x7FFF}) EXPECT_EQ(segmentsOf(code), 0) << code;
}

TEST(KeyCodes, PressAndReleaseWithAndWithoutTheFunctionKey) {
    EXPECT_EQ(keyCodeAfterPress(0, 2), 2);
    EXPECT_EQ(keyCodeAfterPress(10, 2), 12);
    EXPECT_EQ(keyCodeAfterRelease(2, 2), 0);
    EXPECT_EQ(keyCodeAfterRelease(12, 2), 10);   // function still held
    EXPECT_EQ(keyCodeAfterRelease(3, 2), 3);     // another key's code stays
    EXPECT_EQ(keyCodeAfterFunctionPress(0), 10);
    EXPECT_EQ(keyCodeAfterFunctionPress(4), 14);
    EXPECT_EQ(keyCodeAfterFunctionPress(12), 12);
    EXPECT_EQ(keyCodeAfterFunctionRelease(14), 4);
    EXPECT_EQ(keyCodeAfterFunctionRelease(3), 3);
}

class DiscreteOutputs : public ::testing::Test {
protected:
    DiscreteOutputs() { resetMemory(); }
    ~DiscreteOutputs() override { resetMemory(); }
};

TEST_F(DiscreteOutputs, InactiveBlocksShowGreyWhateverTheirState) {
    LogicBlock& b = memory.structure.logicBlocks[2 * 6 + 4];   // package 3, output 5
    b.output = 1;
    b.blockActive = 0;
    EXPECT_EQ(discreteOutputView(3, 4).ledState, kBallGrey);
    EXPECT_STREQ(discreteOutputView(3, 4).text, "0");
    b.blockActive = 300;            // follows RSB 300
    EXPECT_EQ(discreteOutputView(3, 4).ledState, kBallGrey);
    memory.rsb[300] = 1;
    EXPECT_EQ(discreteOutputView(3, 4).ledState, kBallGreen);
    EXPECT_STREQ(discreteOutputView(3, 4).text, "1");
    b.output = 0;
    EXPECT_EQ(discreteOutputView(3, 4).ledState, kBallRed);
    EXPECT_STREQ(discreteOutputView(3, 4).text, "0");
    b.blockActive = 5;
    EXPECT_EQ(discreteOutputView(3, 4).ledState, kBallRed);
    b.blockActive = 600;            // names no RSB
    EXPECT_EQ(discreteOutputView(3, 4).ledState, kBallGrey);
    EXPECT_EQ(discreteOutputView(0, 0).ledState, kBallGrey);
    EXPECT_EQ(discreteOutputView(4, 0).ledState, kBallGrey);
}

TEST_F(DiscreteOutputs, AnalogOutputsShowThreeDecimalsWhileTheirChannelIsValid) {
    AnalogOutputChannel& ao = memory.structure.analogOutputs[3];   // package 2, output 2
    ao.output = 0.4567f;
    EXPECT_STREQ(analogOutputView(2, 1).text, "0.457");
    EXPECT_FALSE(analogOutputView(2, 1).enabled);
    ao.status = kStatusValid;
    EXPECT_TRUE(analogOutputView(2, 1).enabled);
    for (auto [package, output] : {std::pair{0, 0}, {4, 0}, {1, 2}, {1, -1}}) {
        EXPECT_STREQ(analogOutputView(package, output).text, "0.000") << package << " " << output;
        EXPECT_FALSE(analogOutputView(package, output).enabled);
    }
}

}  // namespace
}  // namespace kt
