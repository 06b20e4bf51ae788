// Operating mode: the loop display with its eleven pages, the operator's set point, manual
// output and mode keys, and the alarm that overrides the lower row until it is acknowledged.
#include <cmath>
#include <cstdio>

#include "blocks/loops.h"
#include "blocks/signal.h"
#include "blocks/tuning.h"
#include "core/display_format.h"
#include "core/instrument.h"
#include "core/menu.h"
#include "core/menu_alarms.h"
#include "core/menu_internal.h"
#include "core/params.h"

namespace kt {

namespace menu {

namespace {

constexpr int kAlarmBitsShown = 20;   // the list and the override look at bits 1..20
constexpr int kAlarmPositions = kAlarmSlots * kAlarmBitsShown;
constexpr int kLoopSlotBase = 191;

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int shownLoop() {
    MenuState& m = state();
    if (m.displayLoop < 0 || m.displayLoop >= kControlLoops) m.displayLoop = 0;
    return m.displayLoop;
}

// Next present loop from `from` in direction dir, wrapping; `from` itself when none is.
int stepPresentLoop(int from, int dir) {
    for (int k = 1; k <= kControlLoops; ++k) {
        const int c = ((from + dir * k) % kControlLoops + kControlLoops) % kControlLoops;
        if (loopPresent(c)) return c;
    }
    return from;
}

bool tuneStateBrowsable(int s) { return (s >= 1 && s <= 9) || s == 13; }

// The page of the special function that runs, or -1 (function 5 leads to page 10 only from
// pages 0 and 2).
int functionPage(int activeFunction, bool withFive) {
    switch (activeFunction) {
    case kSpecialDaily: return 5;
    case kSpecialTimeProgram: return 4;
    case kSpecialPvScheduled: return 6;
    case kSpecialDeviationScheduled: return 9;
    case kSpecialBackup: return withFive ? 10 : -1;
    default: return -1;
    }
}

// ---------------------------------------------------------------- alarm positions
bool alarmBitSet(const uint32_t* words, int position) {
    return (words[position / kAlarmBitsShown] & alarmMask(position % kAlarmBitsShown + 1)) != 0;
}

// First set position at or after `from` (dir 1) or before it (dir -1), wrapping; -1 if none.
int findAlarm(const uint32_t* words, int from, int dir, bool inclusive) {
    for (int k = inclusive ? 0 : 1; k <= kAlarmPositions; ++k) {
        const int p = ((from + dir * k) % kAlarmPositions + kAlarmPositions) % kAlarmPositions;
        if (alarmBitSet(words, p)) return p;
    }
    return -1;
}

void putAlarmCursor(int position) {
    MenuState& m = state();
    if (position < 0) position = 0;
    m.alarmCursorWord = int16_t(position / kAlarmBitsShown);
    m.alarmCursorBit = int16_t(position % kAlarmBitsShown + 1);
}

int alarmCursorPosition() {
    const MenuState& m = state();
    const int word = clampInt(m.alarmCursorWord, 0, kAlarmSlots - 1);
    const int bit = clampInt(m.alarmCursorBit, 1, kAlarmBitsShown);
    return word * kAlarmBitsShown + bit - 1;
}

// ---------------------------------------------------------------- pages
void showPage(int page) {
    MenuState& m = state();
    m.viewMode = uint8_t(page);
    m.digitPos = 5;
    if (page == 2) putAlarmCursor(findAlarm(memory.alarmWords, 0, 1, true));
}

void pageKey(bool up) {
    const MenuState& m = state();
    const int c = shownLoop();
    const ControlLoop& loop = memory.structure.controlLoops[c];
    const int af = memory.loopStates[c].activeFunction;
    const int tune = memory.tuneRecords[c].tuneState;
    const bool station = loop.controlAlgorithm == kAlgorithmManualStation;
    int page = m.viewMode;
    switch (m.viewMode) {
    case 0:
        if (up) page = station ? 2 : 1;
        else if (functionPage(af, true) >= 0) page = functionPage(af, true);
        else page = tuneStateBrowsable(tune) ? 3 : 2;
        break;
    case 1: page = up ? 2 : 0; break;
    case 2:
        if (!up) page = station ? 0 : 1;
        else if (tuneStateBrowsable(tune)) page = 3;
        else page = functionPage(af, true) >= 0 ? functionPage(af, true) : 0;
        break;
    case 3:
        if (!up) page = 2;
        else page = functionPage(af, false) >= 0 ? functionPage(af, false) : 0;
        break;
    case 4: case 5: case 6: case 9: case 10:
        page = up ? 0 : (tune >= 1 && tune <= 9 ? 3 : 2);
        break;
    case 7: case 8: page = up ? 0 : 2; break;
    default: page = 0; break;
    }
    showPage(page);
}

bool inputPresent(int i) { return i >= 0 && i < kInputChannels && memory.structure.inputChannels[i].status != 0; }
bool outputPresent(int j) { return j >= 0 && j < kAnalogOutputs && slotKind(j / 2 + 1) == 7; }

// Every press of function + right moves on to the next present input channel.
void showInputPage() {
    MenuState& m = state();
    int v = m.viewChannel;
    if (v < 0 || v >= kInputChannels) v = kInputChannels - 1;
    for (int k = 1; k <= kInputChannels; ++k) {
        const int i = (v + k) % kInputChannels;
        if (inputPresent(i)) {
            v = i;
            break;
        }
    }
    m.viewChannel = int8_t(clampInt(v, 0, kInputChannels - 1));
    m.viewMode = 7;
    m.digitPos = 5;
}

// Every press of function + left moves on to the next analog output of the output slots.
void showOutputPage() {
    MenuState& m = state();
    int v = m.viewChannel;
    if (v < 0 || v >= kAnalogOutputs) v = kAnalogOutputs - 1;
    for (int k = 1; k <= kAnalogOutputs; ++k) {
        const int j = (v + k) % kAnalogOutputs;
        if (outputPresent(j)) {
            v = j;
            break;
        }
    }
    m.viewChannel = int8_t(clampInt(v, 0, kAnalogOutputs - 1));
    m.viewMode = 8;
    m.digitPos = 5;
}

// ---------------------------------------------------------------- operator actions
void acceptTuning(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    TuneRecord& t = memory.tuneRecords[c];
    loop.kp = t.resultKp;
    loop.ti = t.resultTi;
    loop.td = t.resultTd;
    loop.tunePredictK = t.modelK;
    loop.tunePredictT = t.modelT;
    loop.tunePredictTd = t.modelL;
    parameterChanged(&loop.kp, 4);
    parameterChanged(&loop.ti, 4);
    parameterChanged(&loop.td, 4);
    parameterChanged(&loop.tunePredictK, 4);
    parameterChanged(&loop.tunePredictT, 4);
    parameterChanged(&loop.tunePredictTd, 4);
    showPage(0);
    t.tuneState = 0;
}

bool stationWithRatio(const ControlLoop& loop) {
    return loop.controlAlgorithm == kAlgorithmManualStation && loop.auxChannel >= 1 && loop.auxChannel <= 7;
}

void manualOutput(int c, bool raise) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& s = memory.loopStates[c];
    const float step = loop.outputRateScale * (stationWithRatio(loop) ? 0.1f : 0.01f);
    const float delta = raise ? step : -step;
    if (loop.controlKind == 3) {
        // A valve with position feedback moves by the servo step; the output follows it.
        s.outputStep = delta;
        return;
    }
    float out = loop.output + delta;
    if (!(out >= 0.0f)) out = 0.0f;
    if (out > 1.0f) out = 1.0f;
    bool limited = false;
    if (out < loop.outputMin * 0.01f) {
        out = loop.outputMin * 0.01f;
        limited = true;
    } else if (out > loop.outputMax * 0.01f) {
        out = loop.outputMax * 0.01f;
        limited = true;
    }
    loop.output = out;
    s.outputLimited = limited ? 1 : 0;
    if (loop.controlKind == 4) s.outputStep = delta;
}

void editSetpoint(int c, bool up) {
    MenuState& m = state();
    ControlLoop& loop = memory.structure.controlLoops[c];
    float v = stepEditValue(m.editValue, up, kFloat32, false);
    v = up ? std::fmin(v, loop.pvMax) : std::fmax(v, loop.pvMin);
    m.editValue = v;
    // With set-point tracking in manual the operator's value would be overwritten at once,
    // except that an increase in cascade and a decrease outside it are still taken.
    const bool write = up ? (loop.mode == kLoopCascade || loop.balancing != 1) : (loop.mode != kLoopCascade || loop.balancing != 1);
    if (write) {
        loop.setpoint = v;
        parameterChanged(&loop.setpoint, 4);
    }
    retuneAfterValueChange();
}

void stepTuneResult(bool next) {
    MenuState& m = state();
    const int i = clampInt(m.tuneResultIndex, 0, 5);
    m.tuneResultIndex = int8_t((i + (next ? 1 : 5)) % 6);
}

void loopModeKey(int c) {
    MenuState& m = state();
    if (m.viewMode == 3) {
        showPage(0);
        memory.tuneRecords[c].tuneState = 0;
        return;
    }
    if (tuningRunning(c)) return;
    const int mode = memory.structure.controlLoops[c].mode;
    setMode(c, mode == kLoopManual ? kLoopAutomatic : mode == kLoopAutomatic ? kLoopCascade : kLoopManual);
}

void shiftedKey(int key) {
    MenuState& m = state();
    const int c = shownLoop();
    switch (key) {
    case kKeyEnter:
        if (!m.alarmShown) programmingOn();
        return;
    case kKeyUp:
    case kKeyDown:
        if (m.alarmShown) {
            m.ackRequest = true;
            return;
        }
        if (m.viewMode == 3 && loopPresent(c) && memory.tuneRecords[c].tuneState == 13 && !tuningRunning(c)) {
            acceptTuning(c);
            return;
        }
        m.displayLoop = int8_t(stepPresentLoop(c, key == kKeyUp ? 1 : -1));
        showPage(0);
        return;
    case kKeyRight:
        if (memory.counters.aiPackageCount > 0 || memory.counters.q700PackageCount > 0) showInputPage();
        return;
    case kKeyLeft:
        if (memory.counters.aoPackageCount > 0) showOutputPage();
        return;
    default: return;
    }
}

// ---------------------------------------------------------------- drawing
uint16_t upperBarWord(int lit) { return uint16_t(kBarDark & ~((1u << lit) - 1u)); }
uint16_t lowerBarWord(int lit) { return uint16_t(kBarDark & ~(((1u << lit) - 1u) << (10 - lit))); }
uint16_t outputBarWord(int lit) { return uint16_t(kBarDark >> lit); }

void drawDeviationBar(const ControlLoop& loop) {
    int v = 0;
    if (loop.deviationBarRange != 0)
        v = clampInt(truncateToInt(loop.deviationView * 10.1f / (float(loop.deviationBarRange) * 0.01f)), -10, 10);
    memory.barUpper = v > 0 ? upperBarWord(v) : kBarDark;
    memory.barLower = v < 0 ? lowerBarWord(-v) : kBarDark;
}

void drawOutputBar(int c, const ControlLoop& loop) {
    const bool heating = memory.rsb[kRsbHeatPath + c] != 0;
    const bool cooling = memory.rsb[kRsbCoolPath + c] != 0;
    switch (loop.controlKind) {
    case 0: memory.barOutput = outputBarWord(clampInt(truncateToInt(loop.output * 10.0f + 0.05f), 0, 10)); return;
    case 1: memory.barOutput = heating ? outputBarWord(3) : kBarDark; return;
    case 2: case 3: case 4:
        // Heating lights the three right-hand segments, cooling the three left-hand ones.
        memory.barOutput = heating ? uint16_t(0x3F8) : cooling ? outputBarWord(3) : kBarDark;
        return;
    default: memory.barOutput = kBarDark; return;
    }
}

void drawLeds(int c, const ControlLoop& loop) {
    const MenuState& m = state();
    const bool even = evenSecond();
    uint16_t leds = memory.ledBits;
    leds &= uint16_t(~(kLedMode0 | kLedMode1 | kLedMode2 | kLedMode3 | kLedLoop | kLedDeviationHigh |
                       kLedDeviationLow | kLedPageRed | kLedPageGreen));
    switch (loop.mode) {
    case kLoopManual: leds |= kLedMode0; break;
    case kLoopAutomatic: leds |= kLedMode1; break;
    case kLoopCascade: leds |= kLedMode2; break;
    case kLoopBackup: if (even) leds |= kLedMode3; break;
    default: break;
    }
    if (!(tuningRunning(c) && even)) leds |= kLedLoop;
    switch (m.viewMode) {
    case 1: case 2: leds |= kLedPageGreen; break;
    case 3: case 4: case 5: case 6: case 9: case 10: leds |= kLedPageRed; break;
    default: break;
    }
    const uint32_t word = memory.alarmWords[kLoopSlotBase + c];
    if (word & alarmMask(kAlarmNegativeDeviation)) leds |= kLedDeviationLow;
    if (word & alarmMask(kAlarmPositiveDeviation)) leds |= kLedDeviationHigh;
    memory.ledBits = leds;
}

void drawAbsentLoop() {
    setUpper("----");
    setLower("----");
    memory.blinkMask = 0;
    memory.loopIndicator = '-';
    memory.loopIndicatorDot = 0;
    memory.barUpper = memory.barLower = kBarDark;
    memory.ledBits &= uint16_t(~(kLedMode0 | kLedMode1 | kLedMode2 | kLedMode3 | kLedDeviationHigh | kLedDeviationLow));
}

char packageDigitOfInput(int i) { return char('0' + (i < kSlotInputChannels ? i / 10 + 1 : 4 + (i - kSlotInputChannels) / 8)); }
char channelDigitOfInput(int i) { return char('0' + (i < kSlotInputChannels ? i % 10 + 1 : (i - kSlotInputChannels) % 8 + 1)); }

void drawLowerRow(int c, const ControlLoop& loop, char* upper, size_t upperSize) {
    MenuState& m = state();
    const ControlLoopState& s = memory.loopStates[c];
    const TuneRecord& t = memory.tuneRecords[c];
    char lower[32] = "0000";
    switch (m.viewMode) {
    case 0:
        if (stationWithRatio(loop)) {
            // The manual station sets the ratio of another loop: it shows the ratio it sets.
            const float ratio = loop.output * 10.0f;
            formatValue(ratio, lower, sizeof lower);
            ControlLoop& target = memory.structure.controlLoops[loop.auxChannel - 1];
            target.ratio = ratio < 0.000001f ? 0.000001f : ratio;
            parameterChanged(&target.ratio, 4);
        } else {
            formatValue(loop.output * 100.0f, lower, sizeof lower);
        }
        break;
    case 1:
        m.editValue = s.effectiveSetpoint;
        m.unitsPos = int8_t(formatValue(s.effectiveSetpoint, lower, sizeof lower));
        break;
    case 2: {
        const int word = clampInt(m.alarmCursorWord, 0, kAlarmSlots - 1);
        if (memory.alarmWords[word] == 0) {
            std::snprintf(lower, sizeof lower, "----");
        } else {
            alarmCodeText(word, clampInt(m.alarmCursorBit, 1, kAlarmBitsShown), lower);
        }
        const int package = alarmPackage(word);
        memory.loopIndicator = evenSecond() ? (package > 0 ? '0' + package : ' ') : 'A';
        break;
    }
    case 3:
        if (t.tuneState == 13) {
            const float results[6] = {t.modelT, t.modelL, t.modelK, t.resultKp, t.resultTi, t.resultTd};
            const int i = clampInt(m.tuneResultIndex, 0, 5);
            formatValue(results[i], lower, sizeof lower);
            std::snprintf(upper, upperSize, "P 0%d", i + 1);
        } else {
            std::snprintf(lower, sizeof lower, "   %c", t.tuneState <= 78 ? char('0' + t.tuneState) : ' ');
            std::snprintf(upper, upperSize, "BLAD");
        }
        break;
    case 4:
        if (loop.mode == kLoopCascade) {
            if (s.repeatCounter >= 2 && !evenSecond()) std::snprintf(lower, sizeof lower, "P%03d", s.repeatCounter - 1);
            else std::snprintf(lower, sizeof lower, "%04d", int(s.programStep));
        }
        break;
    case 5: std::snprintf(lower, sizeof lower, "0%03d", int(memory.dayOfYear)); break;
    case 6:
        if (s.activeFunction == kSpecialPvScheduled)
            std::snprintf(lower, sizeof lower, "%04d", loop.programTableStart + s.pvTableIndex - 1);
        break;
    case 7: {
        const int i = clampInt(m.viewChannel, 0, kInputChannels - 1);
        const InputChannel& ch = memory.structure.inputChannels[i];
        const float value = ch.status != 0 ? ch.pvMin + (ch.pvMax - ch.pvMin) * ch.output : 0.0f;
        formatValue(value, lower, sizeof lower);
        std::snprintf(upper, upperSize, "in%c%c", packageDigitOfInput(i), channelDigitOfInput(i));
        break;
    }
    case 8: {
        const int j = clampInt(m.viewChannel, 0, kAnalogOutputs - 1);
        formatValue(memory.structure.analogOutputs[j].output, lower, sizeof lower);
        std::snprintf(upper, upperSize, "ou%c%c", char('0' + j / 2 + 1), char('0' + j % 2 + 1));
        break;
    }
    case 9:
        if (s.activeFunction == kSpecialDeviationScheduled) std::snprintf(lower, sizeof lower, "%04d", int(loop.programTableNow));
        break;
    case 10:
        if (s.activeFunction == kSpecialRsbSet) std::snprintf(lower, sizeof lower, "%04d", int(loop.programTableNow));
        break;
    default: break;
    }
    setLower(lower);
}

}  // namespace

bool loopPresent(int c) { return c >= 0 && c < kControlLoops && memory.loopStates[c].status != 0; }

int firstPresentLoop() {
    for (int c = 0; c < kControlLoops; ++c)
        if (loopPresent(c)) return c;
    return -1;
}

void showFirstPresentLoopIfAbsent() {
    MenuState& m = state();
    if (loopPresent(m.displayLoop)) return;
    const int c = firstPresentLoop();
    if (c >= 0) m.displayLoop = int8_t(c);
}

void operatingCycle() {
    MenuState& m = state();
    const int cycleSeconds = memory.structure.device.channelCycleTime;
    if (cycleSeconds > 0) {
        m.cycleTime += memory.timeStep;
        if (m.cycleTime > float(cycleSeconds)) {
            m.cycleTime -= float(cycleSeconds);
            m.displayLoop = int8_t(stepPresentLoop(shownLoop(), 1));
        }
    }
    if (m.viewMode == 1 && loopPresent(shownLoop())) m.editValue = memory.loopStates[shownLoop()].effectiveSetpoint;
}

void operatingKey(int key, bool shifted) {
    MenuState& m = state();
    if (shifted) {
        shiftedKey(key);
        return;
    }
    const int c = shownLoop();
    const bool present = loopPresent(c);
    if ((key == kKeyRight || key == kKeyLeft) && present && tuningRunning(c)) memory.tuneRecords[c].tuneState = 3;
    switch (key) {
    case kKeyUp:
    case kKeyDown:
        if (m.viewMode == 1 && m.digitPos >= 0 && m.digitPos <= 3 && present) editSetpoint(c, key == kKeyUp);
        else pageKey(key == kKeyUp);
        return;
    case kKeyRight:
    case kKeyLeft: {
        const bool next = key == kKeyRight;
        if (m.viewMode == 1 && present) {
            char text[32];
            formatValue(m.editValue, text, sizeof text);
            selectDigit(text, next, true);
        } else if (m.viewMode == 0 && present && memory.structure.controlLoops[c].mode == 0) {
            manualOutput(c, next);
        } else if (m.viewMode == 2) {
            const int p = findAlarm(memory.alarmWords, alarmCursorPosition(), next ? 1 : -1, false);
            if (p >= 0) putAlarmCursor(p);
        } else if (m.viewMode == 3) {
            stepTuneResult(next);
        }
        return;
    }
    case kKeyEnter:
        if (present) loopModeKey(c);
        return;
    default: return;
    }
}

void operatingDisplay() {
    MenuState& m = state();
    const int c = shownLoop();
    if (!loopPresent(c)) {
        drawAbsentLoop();
        return;
    }
    const ControlLoop& loop = memory.structure.controlLoops[c];
    memory.loopIndicator = int16_t('1' + c);
    memory.loopIndicatorDot = evenSecond() && memory.loopStates[c].activeFunction != 0 ? 1 : 0;
    drawLeds(c, loop);
    drawDeviationBar(loop);
    drawOutputBar(c, loop);

    char upper[32];
    if (loop.controlAlgorithm == kAlgorithmManualStation) {
        if (stationWithRatio(loop)) std::snprintf(upper, sizeof upper, "ST %c", char('0' + loop.auxChannel));
        else std::snprintf(upper, sizeof upper, "STAC");
    } else {
        const float pv = getSignal(loop.pvPackage, loop.pvLayer, loop.pvChannel);
        formatPlain(loop.pvMin + (loop.pvMax - loop.pvMin) * pv, upper, sizeof upper);
    }
    drawLowerRow(c, loop, upper, sizeof upper);
    setUpper(upper);
    memory.blinkMask = m.viewMode == 1 && m.digitPos >= 0 && m.digitPos <= 3 ? uint16_t(0x80 >> m.digitPos) : 0;
}

void alarmOverride() {
    MenuState& m = state();
    const int blocking = memory.structure.device.alarmBlocking;
    const bool even = evenSecond();
    const bool secondStarted = even && !m.alarmSoundLatch;
    m.alarmSoundLatch = even;

    const int slot = memory.lastAlarmSlot;
    const int bit = memory.lastAlarmBit;
    if (bit < 1 || (blocking != 0 && blocking != 1)) {
        m.alarmShown = false;
        m.ackRequest = false;
        return;
    }
    const bool valid = slot >= 0 && slot < kAlarmSlots && bit <= 32;
    if (!valid || (memory.alarmLatched[slot] & alarmMask(bit)) == 0) {
        // The shown alarm is gone: the next latched one after it in the list takes its place
        // (from the top of the list when the last alarm lies outside it).
        const bool inList = valid && bit <= kAlarmBitsShown;
        const int p = inList ? findAlarm(memory.alarmLatched, slot * kAlarmBitsShown + bit - 1, 1, false)
                             : findAlarm(memory.alarmLatched, 0, 1, true);
        memory.lastAlarmSlot = int16_t(p >= 0 ? p / kAlarmBitsShown : 0);
        memory.lastAlarmBit = int16_t(p >= 0 ? p % kAlarmBitsShown + 1 : 1);
        m.alarmShown = false;
        m.ackRequest = false;
        return;
    }
    char code[5];
    alarmCodeText(slot, bit, code);
    setLower(code);
    m.alarmShown = true;
    m.digitPos = 4;
    memory.blinkMask = 0;
    if (m.ackRequest) {
        memory.alarmLatched[slot] &= ~alarmMask(bit);
        m.ackRequest = false;
    }
    if (blocking == 0 && secondStarted) memory.soundRequest = 2;
}

}  // namespace menu

}  // namespace kt
