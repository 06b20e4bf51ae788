// The display task: once per cycle it takes the held key, runs its action with the keypad's
// auto-repeat, and draws the banner, the programming menu or the operating display.
#include "core/menu.h"

#include <cstring>

#include "core/menu_internal.h"

namespace kt {

namespace menu {

void setText(char* row, const char* text) {
    std::strncpy(row, text, sizeof memory.upperText - 1);
    row[sizeof memory.upperText - 1] = '\0';
}

char shownChar(const char* text, int position) {
    int shown = -1;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '.' && shown >= 0) continue;   // the dot of the character before
        if (++shown == position) return *p;
    }
    return ' ';
}

bool evenSecond() { return memory.clock.second % 2 == 0; }

void startBanner(int banner) {
    MenuState& m = state();
    m.banner = int8_t(banner);
    m.bannerTime = 0.0f;
    m.cursorField = 4;
}

namespace {

constexpr float kBannerSeconds = 1.0f;
// The banner time is a sum of cycle lengths; a second of 40 ms cycles may add up to a hair
// below 1.0 in float arithmetic, and must still count as one second.
constexpr float kBannerSlack = 0.0005f;

const char* bannerText(int banner) {
    switch (banner) {
    case kBannerPrac: return "PRAC";
    case kBannerProg: return "PROG";
    case kBannerTabl: return "TABL";
    default: return "    ";
    }
}

// True while a banner still covers the display this cycle.
bool runBanner() {
    MenuState& m = state();
    if (m.banner == kBannerNone) return false;
    if (m.bannerTime < kBannerSeconds - kBannerSlack) {
        m.bannerTime += memory.timeStep;
        setUpper(bannerText(m.banner));
        setLower("    ");
        memory.blinkMask = 0;
        return true;
    }
    const int ended = m.banner;
    m.banner = kBannerNone;
    m.bannerTime = 0.0f;
    m.cursorField = ended == kBannerTabl ? 3 : 0;
    if (ended == kBannerPrac) showFirstPresentLoopIfAbsent();
    return false;
}

bool repeatable(int key) {
    if (key == kKeyEnter) return false;
    if (state().programming && (key == kKeyRight || key == kKeyLeft)) return false;
    return true;
}

// The auto-repeat of a held key. Returns whether the action runs this cycle; `click`
// tells whether it sounds.
bool keyActs(int key, bool& click) {
    MenuState& m = state();
    if (m.repeatCount == 0) {
        m.repeatCount = 1;
        m.holdMs = 0;
        click = true;
        return true;
    }
    int held = int(m.holdMs) + int(memory.timeStep * 1000.0f);
    if (held < 0) held = 0;
    if (held > 60000) held = 60000;   // a stalled clock must not wrap the counter
    m.holdMs = uint16_t(held);
    bool acts = false;
    if (repeatable(key)) {
        const int n = m.repeatCount;
        if ((1000 + 200 * n < held && held <= 3980) || held > 3250 + 50 * n) {
            acts = true;
            // Past four seconds the repeats come so fast that only every second one clicks.
            click = held <= 3980 || n % 2 == 0;
            m.repeatCount = uint16_t(n + 1);
        }
    }
    if (m.holdMs > 6000) m.holdMs = uint16_t(m.holdMs - 2000);
    if (m.repeatCount >= 55) m.repeatCount = 15;
    return acts;
}

void handleKeys() {
    MenuState& m = state();
    const int code = memory.keyCode;
    const bool shifted = code >= kFunctionKeyCode;
    int key = shifted ? code - kFunctionKeyCode : code;
    if (key < kKeyDown || key > kKeyEnter) key = kKeyNone;

    if (shifted) m.cycleTime = 0.0f;
    else if (m.viewMode == 7 || m.viewMode == 8) m.viewMode = 0;   // shown only while F is held

    if (key == kKeyNone) {
        m.repeatCount = 0;
        m.holdMs = 0;
        return;
    }
    bool click = false;
    if (!keyActs(key, click)) return;
    m.cycleTime = 0.0f;
    if (click) memory.soundRequest = 1;
    if (m.programming) programmingKey(key, shifted);
    else operatingKey(key, shifted);
}

}  // namespace

}  // namespace menu

void resetMenu() {
    MenuState& m = memory.menu;
    m = MenuState{};
    m.programming = false;
    m.menuState = kMenuPassword2;
    m.addressMode = false;
    m.cursorField = 4;
    m.digitPos = 5;
    m.tableMode = false;
    m.tableNo = 1;
    m.paramNo = 1;
    m.descIndex = 1;
    m.currentPackage = 1;
    m.currentLayer = kLayerDevice;
    m.paramCount = 37;
    m.viewMode = 0;
    m.alarmCursorBit = 1;
    memory.blinkMask = 0;
    menu::startBanner(kBannerPrac);
}

void displayTask() {
    using namespace menu;
    MenuState& m = state();
    if (memory.firstCycle == 1) {
        startBanner(kBannerPrac);
        m.viewMode = 0;
    }
    if (runBanner()) return;
    if (m.programming) programmingCycle();
    else operatingCycle();
    handleKeys();
    if (m.banner != kBannerNone) {
        // The key just started a banner: it covers this cycle already.
        runBanner();
        return;
    }
    if (m.programming) {
        programmingDisplay();
    } else {
        operatingDisplay();
        alarmOverride();
    }
}

bool inProgrammingMode() { return memory.menu.programming; }

void selectValidFrontPanelInput() {
    MenuState& m = memory.menu;
    if (m.viewChannel >= 0 && m.viewChannel < kInputChannels &&
        memory.structure.inputChannels[m.viewChannel].status != 0)
        return;
    for (int i = 0; i < kInputChannels; ++i) {
        if (memory.structure.inputChannels[i].status != 0) {
            m.viewChannel = int8_t(i);
            return;
        }
    }
    m.viewChannel = 0;
}

void menuToDeviceParams() {
    MenuState& m = memory.menu;
    if (!m.programming) return;
    m.tableMode = false;
    m.currentChannel = 0;
    selectLayer(1, kLayerDevice);
    m.paramNo = 1;
    // The selected-parameters menu keeps its own numbering: forcing entry 1 here would put the
    // programming password in front of an operator who only holds the second password.
    menu::updateDescIndex();
}

void parameterChanged(const void*, int) {
    // The instrument recomputes dependent settings here; the emulator's blocks read every
    // parameter afresh each cycle, so there is nothing to do.
}

}  // namespace kt
