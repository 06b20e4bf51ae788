// The operator menu's own state: where the keypad stands (programming or operating mode, the
// parameter address, the digit being edited, the page shown) and the key auto-repeat. It is
// runtime state, never saved; it lives in the memory image so a reset clears it with the rest.
#pragma once

#include <cstdint>

namespace kt {

// Banners that replace the upper line for one second.
enum MenuBanner : int8_t {
    kBannerNone = 0,
    kBannerPrac = 1,   // operating mode begins
    kBannerProg = 2,   // programming mode begins
    kBannerTabl = 3,   // the program tables are entered
};

// Menu states of programming mode.
enum MenuStateCode : int8_t {
    kMenuPassword1 = 0,      // "PAS1": password of the programming menu
    kMenuProgramming = 1,    // every layer, channel and parameter
    kMenuSelected = 2,       // the selected loop parameters, layer character "E"
    kMenuPassword2 = 3,      // "PAS2": password of the selected parameters
};

// Layer-b parameter groups: each addresses its own record array.
enum LayerBGroup : uint8_t {
    kGroupAiCalibration = 0,   // parameters 1..3
    kGroupAoCalibration = 1,   // parameters 4..6
    kGroupFlags = 2,           // parameters 7..8
};

struct MenuState {
    bool programming;
    int8_t menuState;
    bool addressMode;       // keys move through the address, not the value
    int8_t cursorField;     // 0 layer, 1 channel, 2 parameter; tables 0..2 row digits, 3 entry; 4 none
    int8_t digitPos;        // 0..3 selected digit of the lower line; 4, 5 none
    int8_t currentLayer;    // 0..11, 12 = tables
    int8_t currentPackage;  // 1..7
    int8_t currentChannel;  // 0-based
    int8_t paramNo;
    int8_t paramCount;
    int8_t descIndex;       // descriptor entry shown
    int16_t channelCount;
    int8_t bChannelLimit;   // layer b: channels for which the current group exists
    uint8_t bGroup;         // layer b: LayerBGroup of the current parameter
    bool tableMode;
    int16_t tableNo;        // 1..400
    float editValue;
    int8_t unitsPos;
    float holdTime;         // seconds since the last up or down at a password prompt
    uint8_t viewMode;       // operating page 0..10
    int8_t displayLoop;     // 0..7
    int16_t alarmCursorWord;
    int16_t alarmCursorBit;
    int8_t tuneResultIndex; // 0..5
    int8_t viewChannel;     // input page 0..61, output page 0..5
    int8_t banner;          // MenuBanner
    float bannerTime;
    float cycleTime;        // automatic loop switching
    bool alarmShown;
    bool ackRequest;
    bool alarmSoundLatch;
    uint16_t repeatCount;
    uint16_t holdMs;
};

}  // namespace kt
