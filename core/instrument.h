// The instrument's own words, in one place: the key codes of the front panel, the loop
// modes and special functions, the fixed RSB numbers, the alarm layer types and the
// firmware version. Everything that speaks of them (firmware, window, kt350sim, project
// files) takes them from here.
#pragma once

#include <cstdint>

namespace kt {

// ---------------------------------------------------------------- keys
// The one key code the display task reads once per cycle. The arrow and enter keys leave
// their own code; the function key adds 10 to whatever else is held.
enum Key : int {
    kKeyNone = 0,
    kKeyDown = 1,
    kKeyUp = 2,
    kKeyRight = 3,
    kKeyLeft = 4,
    kKeyEnter = 5,
};
constexpr int kFunctionKeyCode = 10;

}  // namespace kt
