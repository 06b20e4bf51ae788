// Programming mode: the password prompts, the address of layer, channel and parameter, and
// the digit-by-digit editing of a value within the limits of its descriptor.
#include <cmath>
#include <cstdio>

#include "blocks/tuning.h"
#include "core/cycle.h"
#include "core/display_format.h"
#include "core/menu.h"
#include "core/menu_internal.h"
#include "core/params.h"

namespace kt {

namespace menu {

namespace {

// The loop parameters of the selected-parameters menu, by its parameter number 1..12.
constexpr int8_t kSelectedParams[12] = {9, 10, 14, 15, 16, 17, 18, 19, 21, 22, 23, 36};
constexpr int kSelectedCount = 12;
constexpr float kPasswordSeconds = 3.0f;
constexpr int kPasswordNeedingInput = 9999;

void openMenu(int menuState, int layer) {
    MenuState& m = state();
    m.menuState = int8_t(menuState);
    m.tableMode = false;
    m.currentChannel = 0;
    selectLayer(1, layer);
    m.paramNo = 1;
    updateDescIndex();
    m.addressMode = true;
    m.digitPos = 5;
    if (m.banner == kBannerNone) m.cursorField = 0;
}


int fieldSize(int kind) {
    switch (kind) {
    case kFloat32: return 4;
    case kInt8: return 1;
    default: return 2;
    }
}

float shownValue(const MenuParam& p) {
    if (p.record == nullptr || p.descriptor->kind == kIndirectUint16) return 0.0f;
    return readField(p.record, *p.descriptor, p.aoReference);
}

int shownKind(const MenuParam& p) { return p.descriptor != nullptr ? int(p.descriptor->kind) : int(kInt16); }

void editPassword(bool up) {
    MenuState& m = state();
    DeviceParams& d = memory.structure.device;
    const ParamDescriptor& desc = kDeviceParamsTable[0];
    float v = stepEditValue(float(d.passwordEntry), up, kInt16, true);
    v = up ? std::fmin(v, desc.max) : std::fmax(v, desc.min);
    m.editValue = v;
    storeField(reinterpret_cast<uint8_t*>(&d), desc, v);
    parameterChanged(&d.passwordEntry, 2);
    m.holdTime = 0.0f;
    retuneAfterValueChange();
}

void editValue(bool up) {
    MenuState& m = state();
    const MenuParam p = currentParam();
    const int kind = shownKind(p);
    float v = stepEditValue(shownValue(p), up, kind, true);
    if (p.descriptor != nullptr) v = up ? std::fmin(v, p.descriptor->max) : std::fmax(v, p.descriptor->min);
    m.editValue = v;
    if (p.record != nullptr && p.descriptor->readOnly == 0 && kind != kIndirectUint16) {
        storeField(p.record, *p.descriptor, v);
        parameterChanged(p.record + p.descriptor->offset, fieldSize(kind));
        if (!m.tableMode && m.currentLayer == kLayerDevice && m.descIndex >= 9 && m.descIndex <= 14)
            setClockFromParams();
    }
    retuneAfterValueChange();
}

void changeLayerTo(int layer) {
    MenuState& m = state();
    m.currentChannel = 0;
    m.tableNo = 1;
    m.paramNo = 1;
    m.tableMode = false;
    selectLayer(m.currentPackage, layer);
    updateDescIndex();
}

void enterTables() {
    MenuState& m = state();
    m.currentChannel = 0;
    m.tableNo = 1;
    m.tableMode = false;
    selectLayer(m.currentPackage, kTablesLayer);
    startBanner(kBannerTabl);
}

void leaveTablesDownwards() {
    changeLayerTo(kLayerDevice);
    startBanner(kBannerProg);
}

// Highest layer the address reaches: b, or with layer b locked the first present of A, 9, 8.
int topLayer() {
    if (memory.structure.device.layerBLock <= 0) return kLayerB;
    if (layerPresent(kLayerLogic)) return kLayerLogic;
    if (layerPresent(kLayerAnalogOut)) return kLayerAnalogOut;
    return kLayerProcessing;
}

void stepLayer(bool up) {
    const int layer = state().currentLayer;
    if (up) {
        for (int l = layer + 1; l <= topLayer(); ++l) {
            if (layerPresent(l)) {
                changeLayerTo(l);
                return;
            }
        }
        return;   // the top stops the address
    }
    if (layer <= kLayerDevice) {
        enterTables();
        return;
    }
    for (int l = layer - 1; l >= kLayerDevice; --l) {
        if (layerPresent(l)) {
            changeLayerTo(l);
            return;
        }
    }
}

void stepTableAddress(bool up) {
    MenuState& m = state();
    if (m.cursorField >= 0 && m.cursorField <= 2) {
        const int step = m.cursorField == 0 ? 100 : m.cursorField == 1 ? 10 : 1;
        if (!up && m.tableNo <= 1) {
            leaveTablesDownwards();
            return;
        }
        int row = m.tableNo + (up ? step : -step);
        if (row < 1) row = 1;
        if (row > kTableRows) row = kTableRows;
        m.tableNo = int16_t(row);
    } else if (m.cursorField == 3) {
        m.paramNo = int8_t(((m.paramNo < 0 || m.paramNo > 4 ? 0 : m.paramNo) + (up ? 1 : 4)) % 5);
    }
    updateDescIndex();
}

void addressKey(int key) {
    MenuState& m = state();
    const int fields = m.tableMode ? 4 : 3;
    if (key == kKeyRight || key == kKeyLeft) {
        int f = m.cursorField;
        if (f < 0 || f >= fields) f = key == kKeyRight ? fields - 1 : 0;
        m.cursorField = int8_t((f + (key == kKeyRight ? 1 : fields - 1)) % fields);
        return;
    }
    const bool up = key == kKeyUp;
    if (m.tableMode) {
        stepTableAddress(up);
        return;
    }
    switch (m.cursorField) {
    case 0:
        if (m.menuState == kMenuProgramming) stepLayer(up);
        return;
    case 1:
        if (m.channelCount > 0) {
            int ch = m.currentChannel < 0 || m.currentChannel >= m.channelCount ? 0 : m.currentChannel;
            ch = (ch + (up ? 1 : m.channelCount - 1)) % m.channelCount;
            m.currentChannel = int8_t(ch);
        }
        return;
    case 2: {
        const int count = m.menuState == kMenuSelected ? kSelectedCount : m.paramCount;
        if (count <= 0) return;
        int n = m.paramNo < 1 || m.paramNo > count ? 1 : m.paramNo;
        n = up ? (n % count) + 1 : (n + count - 2) % count + 1;
        m.paramNo = int8_t(n);
        updateDescIndex();
        if (m.currentLayer == kLayerB) selectLayerBGroup();
        return;
    }
    default: return;
    }
}

void nextPackage() {
    MenuState& m = state();
    const int layer = m.currentLayer;
    if (m.tableMode || !isPackageLayer(layer)) return;
    const int packages = layer == kLayerInputs ? 7 : 3;
    const int from = m.currentPackage >= 1 && m.currentPackage <= packages ? m.currentPackage : 1;
    for (int k = 1; k <= packages; ++k) {
        const int candidate = (from - 1 + k) % packages + 1;
        if (packageCarriesLayer(candidate, layer)) {
            if (layer == kLayerB) m.currentChannel = 0;
            selectLayer(candidate, layer);
            updateDescIndex();
            if (layer == kLayerB) selectLayerBGroup();
            return;
        }
    }
}

char layerChar() {
    const MenuState& m = state();
    if (m.menuState == kMenuSelected) return 'E';
    if (m.currentLayer == kLayerLogic) return 'A';
    if (m.currentLayer == kLayerB) return 'b';
    return char('0' + m.currentLayer);
}

uint16_t upperBlink() {
    const MenuState& m = state();
    if (!m.addressMode) return 0;
    if (m.tableMode) return m.cursorField >= 0 && m.cursorField <= 3 ? uint16_t(0x08 >> m.cursorField) : 0;
    switch (m.cursorField) {
    case 0: return 0x08;
    case 1: return 0x04;
    case 2: return 0x03;
    default: return 0;
    }
}

uint16_t lowerBlink() {
    const int dp = state().digitPos;
    return dp >= 0 && dp <= 3 ? uint16_t(0x80 >> dp) : 0;
}

}  // namespace

void updateDescIndex() {
    MenuState& m = state();
    if (m.tableMode) {
        m.descIndex = m.paramNo;
    } else if (m.menuState == kMenuSelected) {
        const int i = m.paramNo >= 1 && m.paramNo <= kSelectedCount ? m.paramNo - 1 : 0;
        m.descIndex = kSelectedParams[i];
    } else {
        m.descIndex = m.paramNo;
    }
}

bool atPasswordPrompt() {
    const int s = state().menuState;
    return s == kMenuPassword1 || s == kMenuPassword2;
}

void formatByKind(float value, int kind, char* out, size_t size) {
    switch (kind) {
    case kFloat32: formatValue(value, out, size); return;
    case kInt16:
    case kInt8: std::snprintf(out, size, "%04d", int(truncateToInt(value))); return;
    case kUint16: std::snprintf(out, size, "%04x", unsigned(uint16_t(truncateToInt(value)))); return;
    default: std::snprintf(out, size, "0000"); return;
    }
}

float stepEditValue(float value, bool up, int kind, bool programming) {
    MenuState& m = state();
    const int dp = m.digitPos;
    if (dp < 0 || dp > 3) return value;
    float step;
    if (programming && kind == kUint16) {
        step = float(1 << (4 * (3 - dp)));
    } else {
        char text[32];
        formatByKind(value, kind, text, sizeof text);
        int units = kind == kFloat32 ? valueUnitsPos(value) : 3;
        if (text[0] == '-' && !(programming && kind == kInt16)) ++units;
        if (value < -99.9f) --units;
        m.unitsPos = int8_t(units);
        step = std::pow(10.0f, float(units - dp));
    }
    float v = up ? value + step : value - step;
    if (v > -0.00999f && v < 0.000999f) v = 0.0f;
    if (!up && v < 0.0f && dp == 0) m.digitPos = 1;
    return v;
}

void selectDigit(const char* lower, bool next, bool withNone) {
    MenuState& m = state();
    const int positions = withNone ? 5 : 4;
    int dp = m.digitPos < 0 || m.digitPos > 3 ? (withNone ? 4 : -1) : m.digitPos;
    for (int i = 0; i < positions; ++i) {
        if (dp < 0) dp = next ? 0 : positions - 1;
        else dp = (dp + (next ? 1 : positions - 1)) % positions;
        if (dp == 4 || shownChar(lower, dp) != '-') break;
    }
    m.digitPos = int8_t(dp);
}

void retuneAfterValueChange() {
    const MenuState& m = state();
    if (m.tableMode || m.currentLayer != kLayerLoops || (m.descIndex != 45 && m.descIndex != 48)) return;
    const int c = m.currentChannel;
    if (c < 0 || c >= kControlLoops || tuningRunning(c)) return;
    const int s = memory.tuneRecords[c].tuneState;
    if (s == 4 || s == 13) identifyAndTune(c);
}

void programmingOn() {
    MenuState& m = state();
    DeviceParams& d = memory.structure.device;
    m.programming = true;
    m.alarmShown = false;
    m.ackRequest = false;
    startBanner(kBannerProg);
    m.editValue = 0.0f;
    d.passwordEntry = 0;
    m.holdTime = 0.0f;
    m.viewMode = 0;
    m.tableMode = false;
    selectLayer(1, kLayerDevice);
    memory.ledBits &= kLedAlarm;
    memory.barUpper = memory.barLower = memory.barOutput = kBarDark;
    memory.loopIndicatorDot = 0;
    if (d.passwordProgramming <= 0) {
        openMenu(kMenuProgramming, kLayerDevice);
        return;
    }
    if (!atPasswordPrompt()) m.menuState = kMenuPassword1;
    m.addressMode = false;
    m.digitPos = 3;
}

void programmingOff() {
    MenuState& m = state();
    startBanner(kBannerPrac);
    m.programming = false;
    m.addressMode = false;
    m.tableMode = false;
    m.digitPos = 5;
    m.menuState = kMenuPassword1;
    memory.blinkMask = 0;
    showFirstPresentLoopIfAbsent();
}

void programmingCycle() {
    MenuState& m = state();
    if (!atPasswordPrompt()) return;
    const DeviceParams& d = memory.structure.device;
    m.holdTime += memory.timeStep;
    const bool settled = m.holdTime > kPasswordSeconds;
    if (d.passwordProgramming == 0) {
        openMenu(kMenuProgramming, kLayerDevice);
    } else if (m.menuState == kMenuPassword1) {
        // The highest password also needs the key switch on discrete input 1 of slot 1.
        const bool keySwitch = d.passwordProgramming != kPasswordNeedingInput ||
                               memory.structure.discreteInputChannels[0].output == 1;
        if (settled && d.passwordEntry == d.passwordProgramming && keySwitch)
            openMenu(kMenuProgramming, kLayerDevice);
    } else if (settled && d.passwordSelected > 0 && d.passwordEntry == d.passwordSelected) {
        openMenu(kMenuSelected, kLayerLoops);
    }
}

void programmingKey(int key, bool shifted) {
    MenuState& m = state();
    if (shifted && key == kKeyEnter) {
        programmingOff();
        return;
    }
    if (atPasswordPrompt()) {
        if (shifted) return;
        char text[16];
        switch (key) {
        case kKeyEnter:
            if (m.menuState == kMenuPassword1) {
                if (memory.structure.device.passwordSelected > 0) m.menuState = kMenuPassword2;
            } else {
                m.menuState = kMenuPassword1;
            }
            return;
        case kKeyUp:
        case kKeyDown: editPassword(key == kKeyUp); return;
        default:
            std::snprintf(text, sizeof text, "%04d", int(memory.structure.device.passwordEntry));
            selectDigit(text, key == kKeyRight, false);
            return;
        }
    }
    if (shifted) {
        if (key == kKeyUp || key == kKeyDown) nextPackage();
        return;
    }
    if (key == kKeyEnter) {
        if (m.addressMode) {
            m.addressMode = false;
            m.digitPos = 3;
        } else {
            m.addressMode = true;
            m.cursorField = 2;
            m.digitPos = 5;
        }
        return;
    }
    if (m.addressMode) {
        addressKey(key);
        return;
    }
    if (key == kKeyUp || key == kKeyDown) {
        editValue(key == kKeyUp);
        return;
    }
    char text[32];
    const MenuParam p = currentParam();
    formatByKind(shownValue(p), shownKind(p), text, sizeof text);
    selectDigit(text, key == kKeyRight, false);
}

void programmingDisplay() {
    MenuState& m = state();
    char upper[16];
    char lower[32];
    if (atPasswordPrompt()) {
        setUpper(m.menuState == kMenuPassword1 ? "PAS1" : "PAS2");
        std::snprintf(lower, sizeof lower, "%04d", int(memory.structure.device.passwordEntry));
        setLower(lower);
        memory.blinkMask = lowerBlink();
        memory.loopIndicator = 'P';
        memory.loopIndicatorDot = 0;
        return;
    }
    if (m.tableMode) {
        std::snprintf(upper, sizeof upper, "%03d%c", int(m.tableNo), char('0' + m.paramNo + 1));
    } else {
        std::snprintf(upper, sizeof upper, "%c%c%02d", layerChar(), char('0' + m.currentChannel + 1), int(m.paramNo));
    }
    setUpper(upper);

    const MenuParam p = currentParam();
    const float v = shownValue(p);
    const int kind = shownKind(p);
    formatByKind(v, kind, lower, sizeof lower);
    setLower(lower);
    m.editValue = v;
    m.unitsPos = int8_t(kind == kFloat32 ? valueUnitsPos(v) : 3);

    memory.blinkMask = uint16_t(m.addressMode ? upperBlink() : lowerBlink());
    char indicator = m.tableMode ? 't' : 'P';
    if (!m.tableMode && m.menuState == kMenuProgramming && isPackageLayer(m.currentLayer) && !evenSecond())
        indicator = char('0' + m.currentPackage);
    memory.loopIndicator = indicator;
    memory.loopIndicatorDot = 0;
}

}  // namespace menu

}  // namespace kt
