// The rules of the instrument face that are not drawing: how the controller's display
// variables become the states of the face widgets, and how the keys make the key code.
// Plain C++: the window draws what these say, kt350sim and the tests check them headless.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/instrument.h"

namespace kt {

// Control ids of the instrument face.
constexpr int kIdKeyRight = 1000;
constexpr int kIdKeyLeft = 1001;
constexpr int kIdKeyEnter = 1002;
constexpr int kIdKeyDown = 1003;
constexpr int kIdKeyUp = 1004;
constexpr int kIdKeyFunction = 1005;
constexpr int kIdBottomDigits[4] = {1006, 1007, 1008, 1009};
constexpr int kIdTopDigits[4] = {1010, 1011, 1012, 1013};
constexpr int kIdLoopIndicator = 1014;
constexpr int kIdBarUpper = 1073;
constexpr int kIdBarLower = 1074;
constexpr int kIdBarOutput = 1075;
constexpr int kIdLedLoop = 1043;
constexpr int kIdLedHighDeviation = 1047;
constexpr int kIdLedLowDeviation = 1048;

// LED widget states and the bitmap each one shows.
enum LedState : int {
    kLedDark = 0,
    kLedRed = 1,
    kLedAmber = 2,
    kLedGreen = 3,
    kBallRed = 4,
    kBallGreen = 5,
    kBarLedDark = 6,
    kBarLedGreen = 7,
    kTriangleDownDark = 8,
    kTriangleDownRed = 9,
    kTriangleUpDark = 10,
    kTriangleUpRed = 11,
    kBallGrey = 12,
};
constexpr int kLedStateCount = 13;
// A state above 12 is kept as the dark LED, a negative one as the grey ball.
int clampLedState(int state);
int ledBitmapId(int state);
// The unlit picture of the same kind, shown in the dark half of a blink.
int ledDarkState(int state);

// The face's LEDs and the state each takes for a word of ledBits.
struct LedWiring {
    int controlId;
    int state;
};
constexpr int kFaceLedCount = 9;
void faceLedStates(uint16_t ledBits, LedWiring (&out)[kFaceLedCount]);

// Bargraph states (the vertical bars 0..19, the horizontal bar 0..11) and their bitmaps.
int clampVerticalBarState(int state);
int clampHorizontalBarState(int state);
int verticalBarBitmapId(int state);
int horizontalBarBitmapId(int state);
// The words the display task leaves: a clear bit is a lit segment.
int upperBarState(uint16_t word);
int lowerBarState(uint16_t word);
int outputBarState(uint16_t word);

// One display row: four characters and their dots. A "." of the text is the dot of the
// character before it.
struct DisplayRow {
    char chars[4];
    bool dots[4];
};
DisplayRow splitDisplayText(const char* text, int size);
// blinkMask bit of character 0..3 of the top (upper) or bottom (lower) row.
uint16_t blinkBit(bool topRow, int position);

// The seven segments lit for a character code: bit 0 = a (top) .. bit 6 = g (middle).
uint8_t segmentsOf(int code);

// The key code the front-panel keys leave in keyCode: a key's own code on press (plus 10
// while the function key is held), taken back on release; the function key adds and takes
// back 10.
int keyCodeAfterPress(int keyCode, int keyOwnCode);
int keyCodeAfterRelease(int keyCode, int keyOwnCode);
int keyCodeAfterFunctionPress(int keyCode);
int keyCodeAfterFunctionRelease(int keyCode);

// The six round keys by their index 1..6 (left, right, up, down, enter, function) and the
// code each stands for (the function key: 10, which it adds); 0 for any other index.
enum PanelKeyIndex : int {
    kPanelKeyLeft = 1,
    kPanelKeyRight = 2,
    kPanelKeyUp = 3,
    kPanelKeyDown = 4,
    kPanelKeyEnter = 5,
    kPanelKeyFunction = 6,
};
int panelKeyCode(int index);

// A key code by the name kt350sim's scripts give it: down, up, right, left, enter, f, or
// f+ one of the five; -1 for any other name.
int keyCodeFromName(std::string_view name);

// Discrete output i (0..5) of discrete package 1..3 as the I/O panel shows it.
struct DiscreteOutputView {
    int ledState;      // kBallGrey, kBallRed or kBallGreen
    const char* text;  // "0" or "1"
};
DiscreteOutputView discreteOutputView(int package, int output);

// Analog output i (0..1) of analog-output package 1..3 as the I/O panel shows it: "%.3f" of
// the output ("0.000" with no package), the box enabled while the channel's status is set.
struct AnalogOutputView {
    bool enabled = false;
    char text[48] = "0.000";
};
AnalogOutputView analogOutputView(int package, int output);

}  // namespace kt
