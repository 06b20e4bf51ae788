// Helpers the parts of the operator menu share. Not for use outside core/menu_*.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/descriptors.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/packages.h"

namespace kt::menu {

// Keys as the display task sees them, after the function key has been taken off.
using kt::Key;

// LED bits of the front panel.
constexpr uint16_t kLedDeviationHigh = 0x01;
constexpr uint16_t kLedLoop = 0x02;
constexpr uint16_t kLedDeviationLow = 0x04;
constexpr uint16_t kLedMode0 = 0x08;
constexpr uint16_t kLedAlarm = 0x10;
constexpr uint16_t kLedMode3 = 0x20;
constexpr uint16_t kLedMode1 = 0x40;
constexpr uint16_t kLedMode2 = 0x80;
constexpr uint16_t kLedPageRed = 0x100;
constexpr uint16_t kLedPageGreen = 0x200;

constexpr uint16_t kBarDark = 0x3FF;

constexpr int kTablesLayer = kLayerTables;

inline MenuState& state() { return memory.menu; }

// Display rows: at most 11 characters, always terminated.
void setText(char* row, const char* text);
inline void setUpper(const char* text) { setText(memory.upperText, text); }
inline void setLower(const char* text) { setText(memory.lowerText, text); }

// Character of shown position i (0..3) of a row: "." belongs to the character before it.
char shownChar(const char* text, int position);

// The controller clock's second is even: the blink rhythm of the LEDs and indicator.
bool evenSecond();

// ---------------------------------------------------------------- packages and layers
int q700Kind(int package);            // kind at Q700 position 4..7, 0 when absent or locked
bool packageCarriesLayer(int package, int layer);
int layerChannelCount(int package, int layer);
bool isPackageLayer(int layer);       // layers addressed by package: 1, 2, 9, A, b
bool layerPresent(int layer);         // the layer step of the address skips absent layers
void selectLayerBGroup();             // layer b: record group and channel limit of paramNo
// The descriptor entry shown for paramNo: the same number, except in the selected-parameters
// menu, where paramNo 1..12 stands for its list of loop parameters.
void updateDescIndex();

// The parameter the menu points at. record is null when the address names nothing that
// may be shown or stored (a layer-b channel beyond its group, an unbound position).
struct MenuParam {
    uint8_t* record = nullptr;
    const ParamDescriptor* descriptor = nullptr;
    bool aoReference = false;
};
MenuParam currentParam();

// ---------------------------------------------------------------- editing
// One up or down step of the edit rule on `value` with the selected digit. `kind` is the
// descriptor kind in programming mode, kFloat32 in operating mode.
float stepEditValue(float value, bool up, int kind, bool programming);
// The lower-row text of a value of the given kind, as the editor counts its digits.
void formatByKind(float value, int kind, char* out, size_t size);
// Next / previous digit 0..3 (and 4 = none when `withNone`), skipping a "-".
void selectDigit(const char* lower, bool next, bool withNone);
// After every up or down value change: a failed or finished tuning of the loop the menu
// points at is computed again when its rule or criterion was just changed.
void retuneAfterValueChange();

// ---------------------------------------------------------------- programming mode
void programmingOn();
void programmingOff();
void programmingKey(int key, bool shifted);
void programmingCycle();   // prompt timers and access rules
void programmingDisplay();
bool atPasswordPrompt();

// ---------------------------------------------------------------- operating mode
bool loopPresent(int c);
int firstPresentLoop();    // -1 when none
void showFirstPresentLoopIfAbsent();
void operatingKey(int key, bool shifted);
void operatingCycle();     // automatic loop switching
void operatingDisplay();
void alarmOverride();

void startBanner(int banner);

}  // namespace kt::menu
