#include "blocks/signal.h"

#include "core/memory.h"

namespace kt {

namespace {

// The record a source triple names, or null. Shared by getSignal and setSignal so both
// apply exactly the same limits.
struct SignalTarget {
    int layer = 0;
    int record = -1;
};

SignalTarget resolveSignal(int package, int layer, int channel) {
    if (package == 0) package = 1;
    if (channel <= 0) return {};
    switch (layer) {
    case 1:
        if (channel > 10 || package < 1 || package > 7) return {};
        if (package <= 3) return {1, (package - 1) * 10 + channel - 1};
        // A Q700 position carries eight records; channels 9 and 10 name nothing there.
        if (channel > 8) return {};
        return {1, kSlotInputChannels + (package - 4) * 8 + channel - 1};
    case 2:
        if (channel > 8 || package < 1 || package > 3) return {};
        return {2, (package - 1) * 8 + channel - 1};
    case 3: case 4: case 5: case 6:
        if (channel > kMultiVarPerLayer) return {};
        return {layer, (layer - 3) * kMultiVarPerLayer + channel - 1};
    case 7:
        if (channel > kControlLoops) return {};
        return {7, channel - 1};
    case 8:
        if (channel > kProcessingBlocks) return {};
        return {8, channel - 1};
    case 9:
        if (channel > 2 || package < 1 || package > 3) return {};
        return {9, (package - 1) * 2 + channel - 1};
    case 10:
        if (channel > 6 || package < 1 || package > 3) return {};
        return {10, (package - 1) * 6 + channel - 1};
    default:
        return {};
    }
}

}  // namespace

float getSignal(int package, int layer, int channel) {
    const SignalTarget t = resolveSignal(package, layer, channel);
    Structure& s = memory.structure;
    switch (t.layer) {
    case 1: return s.inputChannels[t.record].output;
    case 2: return s.discreteInputChannels[t.record].output;
    case 3: case 4: case 5: case 6: return s.multiVarBlocks[t.record].output;
    case 7: return s.controlLoops[t.record].output;
    case 8: return s.processingBlocks[t.record].output;
    case 9: return s.analogOutputs[t.record].output;
    case 10: return s.logicBlocks[t.record].output;
    default: return 0.0f;
    }
}

void setSignal(int package, int layer, int channel, float value) {
    const SignalTarget t = resolveSignal(package, layer, channel);
    Structure& s = memory.structure;
    switch (t.layer) {
    case 1: s.inputChannels[t.record].output = value; break;
    case 3: case 4: case 5: case 6: s.multiVarBlocks[t.record].output = value; break;
    case 7:
        s.controlLoops[t.record].output = value;
        memory.loopStates[t.record].piOutput = value;
        break;
    case 8: s.processingBlocks[t.record].output = value; break;
    case 9: s.analogOutputs[t.record].output = value; break;
    default: break;   // discrete inputs and logic outputs are physical states
    }
}

int16_t computeDayOfYear(int day, int month) {
    static constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int sum = day;
    for (int m = 1; m < month && m <= 12; ++m) sum += kMonthDays[m - 1];
    return int16_t(sum);
}

void updateDayOfYear() {
    memory.dayOfYear = computeDayOfYear(memory.clock.day, memory.clock.month + 1);
}

}  // namespace kt
