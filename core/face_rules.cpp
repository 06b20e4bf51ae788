#include "core/face_rules.h"

#include "blocks/signal.h"
#include "core/memory.h"
#include "core/numeric_text.h"

namespace kt {

namespace {

constexpr int kLedBitmaps[kLedStateCount] = {194, 192, 193, 225, 227, 228, 250, 249, 264, 265, 262, 263, 301};

// Vertical bar: 0 empty, 1..10 segments lit from the bottom, 11..19 one to nine from the top.
constexpr int kVerticalBarBitmaps[20] = {229, 231, 240, 241, 242, 243, 244, 245, 246, 247,
                                         230, 248, 232, 233, 234, 235, 236, 237, 238, 239};
// Horizontal bar: 0..10 segments lit from the left, 11 the three right-hand segments.
constexpr int kHorizontalBarBitmaps[12] = {251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 267};

constexpr uint8_t A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64;

// Lit segments by character code; codes ':'..'?' follow '9' so 10..15 added to '0' show as
// the hexadecimal digits A b c d E F.
struct SegmentTable {
    uint8_t bits[128] = {};
    constexpr SegmentTable() {
        auto set = [this](const char* codes, uint8_t segs) {
            for (const char* c = codes; *c; ++c) bits[int(*c)] = segs;
        };
        set("-", G);
        set("0O", A | B | C | D | E | F);
        set("1l", B | C);
        set("2", A | B | D | E | G);
        set("3", A | B | C | D | G);
        set("4", B | C | F | G);
        set("5S", A | C | D | F | G);
        set("6", A | C | D | E | F | G);
        set("7", A | B | C);
        set("8", A | B | C | D | E | F | G);
        set("9", A | B | C | D | F | G);
        set(":Aa", A | B | C | E | F | G);
        set(";Bb", C | D | E | F | G);
        set("<c", D | E | G);
        set("=Dd", B | C | D | E | G);
        set(">Ee", A | D | E | F | G);
        set("?f", A | E | F | G);
        set("C", A | D | E | F);
        set("Gg", A | C | D | E | F);
        set("H", B | C | E | F | G);
        set("h", C | E | F | G);
        set("i", E);
        set("L", D | E | F);
        set("n", C | E | G);
        set("o", C | D | E | G);
        set("P", A | B | E | F | G);
        set("Rr", E | G);
        set("T", D | E | F | G);
        // the lower-case t the menu shows on the indicator in the program tables
        set("t", D | E | F | G);
        set("u", C | D | E);
        set("Yy", B | C | D | F | G);
    }
};
constexpr SegmentTable kSegments;

int zeroBitsFromBottom(uint16_t word) {
    int n = 0;
    while (n < 10 && (word & (1u << n)) == 0) ++n;
    return n;
}

int zeroBitsFromTop(uint16_t word) {
    int n = 0;
    while (n < 10 && (word & (1u << (9 - n))) == 0) ++n;
    return n;
}

}  // namespace

int clampLedState(int state) {
    if (state > 12) return kLedDark;
    if (state < 0) return kBallGrey;
    return state;
}

int ledBitmapId(int state) { return kLedBitmaps[clampLedState(state)]; }

int ledDarkState(int state) {
    switch (clampLedState(state)) {
    case kBarLedDark: case kBarLedGreen: return kBarLedDark;
    // A triangle keeps its shape in the dark phase instead of turning into a round LED.
    case kTriangleDownDark: case kTriangleDownRed: return kTriangleDownDark;
    case kTriangleUpDark: case kTriangleUpRed: return kTriangleUpDark;
    default: return kLedDark;
    }
}

void faceLedStates(uint16_t bits, LedWiring (&out)[kFaceLedCount]) {
    out[0] = {1046, (bits & 0x100) ? kLedRed : (bits & 0x200) ? kLedGreen : kLedDark};
    out[1] = {1041, (bits & 0x40) ? kLedAmber : kLedDark};
    out[2] = {1040, (bits & 0x08) ? kLedRed : kLedDark};
    out[3] = {1044, (bits & 0x80) ? kLedAmber : kLedDark};
    out[4] = {1042, (bits & 0x20) ? kLedAmber : kLedDark};
    out[5] = {1045, (bits & 0x10) ? kLedRed : kLedDark};
    out[6] = {kIdLedHighDeviation, (bits & 0x01) ? kTriangleUpRed : kTriangleUpDark};
    out[7] = {kIdLedLowDeviation, (bits & 0x04) ? kTriangleDownRed : kTriangleDownDark};
    out[8] = {kIdLedLoop, (bits & 0x02) ? kBarLedGreen : kBarLedDark};
}

int clampVerticalBarState(int state) {
    if (state > 19) return 0;
    if (state < 0) return 19;
    return state;
}

int clampHorizontalBarState(int state) {
    if (state > 11) return 0;
    if (state < 0) return 11;
    return state;
}

int verticalBarBitmapId(int state) { return kVerticalBarBitmaps[clampVerticalBarState(state)]; }
int horizontalBarBitmapId(int state) { return kHorizontalBarBitmaps[clampHorizontalBarState(state)]; }

int upperBarState(uint16_t word) { return zeroBitsFromBottom(word & 0x3FF); }

int lowerBarState(uint16_t word) {
    const int n = zeroBitsFromTop(word & 0x3FF);
    return n == 0 ? 0 : n == 10 ? 10 : 10 + n;
}

int outputBarState(uint16_t word) {
    switch (word) {
    case 0x3FF: return 0;
    case 0x1FF: return 1;
    case 0x0FF: return 2;
    case 0x07F: return 3;
    case 0x03F: return 4;
    case 0x01F: return 5;
    case 0x00F: return 6;
    case 0x007: return 7;
    case 0x003: return 8;
    case 0x001: return 9;
    case 0x000: return 10;
    case 0x3F8: return 11;
    default: return 10;
    }
}

DisplayRow splitDisplayText(const char* text, int size) {
    DisplayRow row{{' ', ' ', ' ', ' '}, {false, false, false, false}};
    int n = 0;
    for (int i = 0; i < size && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '.' && n > 0 && !row.dots[n - 1]) {
            row.dots[n - 1] = true;
            continue;
        }
        if (n == 4) break;
        if (c == '.') {
            // A dot with no character before it lights on a blank position.
            row.dots[n++] = true;
            continue;
        }
        row.chars[n++] = c;
    }
    return row;
}

uint16_t blinkBit(bool topRow, int position) {
    if (position < 0 || position > 3) return 0;
    return topRow ? uint16_t(0x08 >> position) : uint16_t(0x80 >> position);
}

uint8_t segmentsOf(int code) {
    if (code < 0 || code >= 128) return 0;
    return kSegments.bits[code];
}

int keyCodeAfterPress(int keyCode, int own) { return own + (keyCode >= kFunctionKeyCode ? kFunctionKeyCode : 0); }

int keyCodeAfterRelease(int keyCode, int own) {
    if (keyCode == own) return 0;
    if (keyCode == own + kFunctionKeyCode) return kFunctionKeyCode;
    return keyCode;
}

int panelKeyCode(int index) {
    switch (index) {
    case kPanelKeyLeft: return kKeyLeft;
    case kPanelKeyRight: return kKeyRight;
    case kPanelKeyUp: return kKeyUp;
    case kPanelKeyDown: return kKeyDown;
    case kPanelKeyEnter: return kKeyEnter;
    case kPanelKeyFunction: return kFunctionKeyCode;
    default: return 0;
    }
}

int keyCodeFromName(std::string_view name) {
    static constexpr struct { std::string_view name; int code; } kNames[] = {
        {"down", kKeyDown}, {"up", kKeyUp}, {"right", kKeyRight}, {"left", kKeyLeft}, {"enter", kKeyEnter},
    };
    int shift = 0;
    if (name == "f") return kFunctionKeyCode;
    if (name.starts_with("f+")) {
        shift = kFunctionKeyCode;
        name.remove_prefix(2);
    }
    for (const auto& k : kNames)
        if (name == k.name) return k.code + shift;
    return -1;
}

int keyCodeAfterFunctionPress(int keyCode) { return keyCode < kFunctionKeyCode ? keyCode + kFunctionKeyCode : keyCode; }
int keyCodeAfterFunctionRelease(int keyCode) { return keyCode >= kFunctionKeyCode ? keyCode - kFunctionKeyCode : keyCode; }

AnalogOutputView analogOutputView(int package, int output) {
    AnalogOutputView view;
    if (package < 1 || package > 3 || output < 0 || output > 1) return view;
    const AnalogOutputChannel& ao = memory.structure.analogOutputs[(package - 1) * 2 + output];
    view.enabled = ao.status != 0;
    formatFixed(ao.output, 3, view.text, sizeof view.text);
    return view;
}

DiscreteOutputView discreteOutputView(int package, int output) {
    if (package < 1 || package > 3 || output < 0 || output > 5) return {kBallGrey, "0"};
    const LogicBlock& block = memory.structure.logicBlocks[(package - 1) * 6 + output];
    if (!isBlockActive(block.blockActive)) return {kBallGrey, "0"};
    return block.output != 0 ? DiscreteOutputView{kBallGreen, "1"} : DiscreteOutputView{kBallRed, "0"};
}

}  // namespace kt
