// Layers 1 and 2: the measured analog inputs become normalised, filtered signals with four
// limit alarms; the discrete inputs publish their (optionally inverted) states.
#include <cmath>

#include "blocks/block_access.h"
#include "blocks/layers.h"
#include "blocks/signal.h"
#include "core/instrument.h"
#include "core/memory.h"

namespace kt {

namespace {

using blocks::clamp01;


// Square root that treats tiny and negative arguments as 0, so no NaN reaches the filter.
float safeSqrt(float x) { return x < 1e-8f || std::isnan(x) ? 0.0f : std::sqrt(x); }

// A Q700 package measures over fixed ranges that depend on its kind and on the position of
// the channel in the package.
void forceQ700Range(InputChannel& ch, int kind, int p) {
    float lo = 0.0f, hi = 0.0f;
    switch (kind) {
    case 1: case 3: lo = -200; hi = 550; break;
    case 2: if (p == 0) { lo = 0; hi = 100; } else { lo = -100; hi = 200; } break;
    case 4:
        if (p == 0) { lo = 0; hi = 100; }
        else if (p == 1) { lo = 0; hi = 1500; }
        else { lo = -100; hi = 200; }
        break;
    case 5: lo = -1000; hi = 2000; break;
    case 6: lo = 0; hi = 2000; break;
    case 7: lo = 0; hi = 200; break;
    case 8: if (p == 0) { lo = 0; hi = 360; } else { lo = 0; hi = 100; } break;
    case 9: if (p == 0) { lo = 0; hi = 9999; } else { lo = -50; hi = 100; } break;
    default: return;
    }
    ch.pvMin = lo;
    ch.pvMax = hi;
}

// The PV range of a slot channel may not exceed the measuring range of its sensor
// characteristic (resistance thermometers 1, 2; thermocouples 3..10).
void clampToSensorRange(InputChannel& ch) {
    float lo, hi;
    switch (ch.inputType) {
    case 1: case 2: lo = -200; hi = 850; break;
    case 3: lo = -210; hi = 1200; break;
    case 4: lo = -200; hi = 1372; break;
    case 5: case 6: lo = -50; hi = 1768.1f; break;
    case 7: lo = -200; hi = 1300; break;
    case 8: lo = -200; hi = 1000; break;
    case 9: lo = 250; hi = 1820; break;
    case 10: lo = -200; hi = 400; break;
    default: return;
    }
    if (ch.pvMin < lo) ch.pvMin = lo;
    if (ch.pvMax > hi) ch.pvMax = hi;
}

float arithmetic(int function, float x1, float x2, float k1, float k2) {
    switch (function) {
    case 1: case 15: return k1 * x1 + x2 + k2;
    case 2: return (1.0f - x1) * k1 + k2;
    case 3: return safeSqrt(x1) * k1 + k2;
    case 4: return k1 * x1 * x1 + k2;
    case 5: return safeSqrt(x1 * x1 * x1) + k2;
    case 6: return safeSqrt(x1 * x1 * x1 * x1 * x1) + k2;
    case 7: return safeSqrt(k1 * x1 + k2);   // a negative argument gives 0
    case 8: return k1;
    case 9: return k1 + 1.0f == 0.0f ? 0.0f : (k1 * x1 + x2) / (k1 + 1.0f) + k2;
    case 10: return k1 + 1.0f == 0.0f ? 0.0f : (k1 * x1 - x2 + 1.0f) / (k1 + 1.0f) + k2;
    case 11: return x2 * k1 * x1 + k2;
    case 12: return x2 == 0.0f ? 0.0f : k1 * x1 / x2 + k2;
    case 13: return x1 < x2 ? x2 : x1;
    case 14: return x1 > x2 ? x2 : x1;
    case 16: return k1 * x1 - x2 + k2;
    default: return x1;
    }
}

void setAlarm(int bit, int rsbBase, int i) {
    raiseAlarm(bit, kAlarmLayerInputs, i);
    memory.rsb[rsbBase + i] = 1;
}

void endAlarm(int bit, int rsbBase, int i) {
    clearAlarm(bit, kAlarmLayerInputs, i);
    memory.rsb[rsbBase + i] = 0;
}

void switchOffChannel(InputChannel& ch, int i, bool keepConfigurationAlarm = false) {
    ch.output = 0.0f;
    const int slot = alarmSlot(kAlarmLayerInputs, i);
    const uint32_t keep = keepConfigurationAlarm ? memory.alarmWords[slot] & alarmMask(kAlarmConfiguration) : 0u;
    const uint32_t keepLatched =
        keepConfigurationAlarm ? memory.alarmLatched[slot] & alarmMask(kAlarmConfiguration) : 0u;
    clearAlarm(-1, kAlarmLayerInputs, i);
    memory.alarmWords[slot] |= keep;
    memory.alarmLatched[slot] |= keepLatched;
    memory.rsb[kRsbInputL1 + i] = memory.rsb[kRsbInputL2 + i] = 0;
    memory.rsb[kRsbInputH1 + i] = memory.rsb[kRsbInputH2 + i] = 0;
    if (i >= kSlotInputChannels) memory.rsb[kRsbQ700Error + i] = 0;
}

void runAnalogInput(int i) {
    InputChannel& ch = memory.structure.inputChannels[i];
    if (!isBlockActive(ch.blockActive) || ch.status == 0) {
        // The filter keeps its last value. A channel that is switched on but misconfigured
        // keeps the configuration alarm the status step has just raised: it is the only
        // sign of the error the operator gets. A channel whose package has gone has no
        // configuration to report, so its alarm word is cleared whole.
        switchOffChannel(ch, i, isBlockActive(ch.blockActive) && inputChannelExists(i));
        return;
    }

    if (i >= kSlotInputChannels) {
        const int position = (i - kSlotInputChannels) / 8;
        forceQ700Range(ch, memory.q700Kinds[position], (i - kSlotInputChannels) % 8);
    } else {
        clampToSensorRange(ch);
    }
    const float span = ch.pvMax - ch.pvMin;
    if (!(span > 0.0f)) {
        // Clamping to the sensor range emptied the range: the status step will mark the
        // channel invalid next cycle; until then it is treated as not processed rather than
        // dividing by an empty span.
        switchOffChannel(ch, i);
        return;
    }

    const float x2 = getSignal(ch.x2Package, ch.x2Layer, ch.x2Channel);
    const float y = arithmetic(ch.arithFunction, ch.x1, x2, ch.k1, ch.k2);

    const float dt = memory.timeStep;
    float f = ch.filterTime == 0 ? y : ch.filtered + (y - ch.filtered) * dt / (float(ch.filterTime) + dt);
    f = clamp01(f);
    ch.filtered = f;

    // Alarms set on the filtered signal against the normalised thresholds...
    auto normalised = [&](float v) { return (v - ch.pvMin) / span; };
    if (f < normalised(ch.alarmL1)) setAlarm(kAlarmL1, kRsbInputL1, i);
    if (f > normalised(ch.alarmH1)) setAlarm(kAlarmH1, kRsbInputH1, i);
    if (f < normalised(ch.alarmL2)) setAlarm(kAlarmL2, kRsbInputL2, i);
    if (f > normalised(ch.alarmH2)) setAlarm(kAlarmH2, kRsbInputH2, i);

    // ...and clear on the unfiltered value in engineering units, past the hysteresis.
    const float e = ch.pvMin + y * span;
    const float h1 = float(ch.hystA1) * span * 0.01f;
    const float h2 = float(ch.hystA2) * span * 0.01f;
    if (e > ch.alarmL1 + h1) endAlarm(kAlarmL1, kRsbInputL1, i);
    if (e < ch.alarmH1 - h1) endAlarm(kAlarmH1, kRsbInputH1, i);
    if (e > ch.alarmL2 + h2) endAlarm(kAlarmL2, kRsbInputL2, i);
    if (e < ch.alarmH2 - h2) endAlarm(kAlarmH2, kRsbInputH2, i);

    ch.output = clamp01(ch.invert != 0 ? 1.0f - f : f);
}

void runDiscreteInput(int v) {
    DiscreteInputChannel& di = memory.structure.discreteInputChannels[v];
    int8_t out = 0;
    if (isBlockActive(di.blockActive)) {
        const int8_t state = memory.discreteInputs[v / 8][v % 8];
        out = di.invert != 0 ? (state == 1 ? 0 : 1) : state;
    }
    di.output = out;
    memory.rsb[kRsbDiscreteInput + v] = out;
}

}  // namespace

void runInputBlocks() {
    for (int i = 0; i < kInputChannels; ++i) runAnalogInput(i);
    for (int v = 0; v < kDiscreteInputs; ++v) runDiscreteInput(v);
}

}  // namespace kt
