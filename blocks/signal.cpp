#include "blocks/signal.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/memory.h"

namespace kt {

namespace {

// The record a source triple names, or null. Shared by getSignal and setSignal so both
// apply exactly the same limits.
struct SignalTarget {
    int layer = 0;
    int record = -1;
};

constexpr SignalTarget resolveSignal(int package, int layer, int channel) {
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

// getSignal runs a few hundred times a cycle, so the rule above is laid out once, at compile
// time, as a table of where each triple's output lives; a read is then a few compares and
// one load. Layers 3..8 are not split by packages: their package number is not looked at.
constexpr int kSignalLayers = 11;
constexpr int kSignalPackages = 8;    // 0..7; 0 reads as 1
constexpr int kSignalChannels = 16;   // 0..15; no layer has more than 15 records per package
constexpr bool kLayerHasPackages[kSignalLayers] = {false, true, true, false, false, false,
                                                   false, false, false, true, true};

// A slot is the byte offset of the output field inside the structure, shifted left by two,
// with the field's kind in the low two bits: one word a triple.
enum SignalKind : uint32_t { kSignalNone = 0, kSignalFloat = 1, kSignalByte = 2 };
using SignalSlot = uint32_t;

static_assert(std::is_same_v<decltype(DiscreteInputChannel::output), int8_t> &&
              std::is_same_v<decltype(LogicBlock::output), int8_t> &&
              std::is_same_v<decltype(InputChannel::output), float> &&
              std::is_same_v<decltype(MultiVarBlock::output), float> &&
              std::is_same_v<decltype(ControlLoop::output), float> &&
              std::is_same_v<decltype(ProcessingBlock::output), float> &&
              std::is_same_v<decltype(AnalogOutputChannel::output), float>);

constexpr SignalSlot slotOf(const SignalTarget& t) {
    auto at = [&](size_t records, size_t size, size_t field, SignalKind kind) {
        return SignalSlot(uint32_t(records + size_t(t.record) * size + field) << 2 | kind);
    };
    switch (t.layer) {
    case 1: return at(offsetof(Structure, inputChannels), sizeof(InputChannel), offsetof(InputChannel, output),
                      kSignalFloat);
    case 2: return at(offsetof(Structure, discreteInputChannels), sizeof(DiscreteInputChannel),
                      offsetof(DiscreteInputChannel, output), kSignalByte);
    case 3: case 4: case 5: case 6:
        return at(offsetof(Structure, multiVarBlocks), sizeof(MultiVarBlock), offsetof(MultiVarBlock, output),
                  kSignalFloat);
    case 7: return at(offsetof(Structure, controlLoops), sizeof(ControlLoop), offsetof(ControlLoop, output),
                      kSignalFloat);
    case 8: return at(offsetof(Structure, processingBlocks), sizeof(ProcessingBlock),
                      offsetof(ProcessingBlock, output), kSignalFloat);
    case 9: return at(offsetof(Structure, analogOutputs), sizeof(AnalogOutputChannel),
                      offsetof(AnalogOutputChannel, output), kSignalFloat);
    case 10: return at(offsetof(Structure, logicBlocks), sizeof(LogicBlock), offsetof(LogicBlock, output),
                       kSignalByte);
    default: return kSignalNone;
    }
}
static_assert(sizeof(Structure) < (1u << 30), "a slot holds any offset inside the structure");

struct SignalTable {
    SignalSlot slots[kSignalLayers][kSignalPackages][kSignalChannels] = {};
    constexpr SignalTable() {
        for (int l = 0; l < kSignalLayers; ++l)
            for (int p = 0; p < kSignalPackages; ++p)
                for (int c = 0; c < kSignalChannels; ++c) slots[l][p][c] = slotOf(resolveSignal(p, l, c));
    }
};
constexpr SignalTable kSignalTable;

// What the table leaves out must name nothing, and the layers read without their package
// must not depend on it.
constexpr bool tableCoversTheRule() {
    for (int l = -2; l < kSignalLayers + 3; ++l)
        for (int p = -3; p < kSignalPackages + 4; ++p)
            for (int c = -2; c < kSignalChannels + 3; ++c) {
                const SignalTarget t = resolveSignal(p, l, c);
                const bool inTable = l >= 0 && l < kSignalLayers && c >= 0 && c < kSignalChannels &&
                                     (!kLayerHasPackages[l] || (p >= 0 && p < kSignalPackages));
                if (!inTable) {
                    if (t.record >= 0) return false;
                } else if (!kLayerHasPackages[l] && (resolveSignal(1, l, c).record != t.record ||
                                                     resolveSignal(1, l, c).layer != t.layer)) {
                    return false;
                }
            }
    return true;
}
static_assert(tableCoversTheRule());

}  // namespace

float getSignal(int package, int layer, int channel) {
    if (unsigned(layer) >= unsigned(kSignalLayers) || unsigned(channel) >= unsigned(kSignalChannels)) return 0.0f;
    if (!kLayerHasPackages[layer]) package = 1;
    else if (unsigned(package) >= unsigned(kSignalPackages)) return 0.0f;
    const SignalSlot slot = kSignalTable.slots[layer][package][channel];
    const uint8_t* field = reinterpret_cast<const uint8_t*>(&memory.structure) + (slot >> 2);
    switch (slot & 3u) {
    case kSignalFloat: {
        float v;
        std::memcpy(&v, field, sizeof v);
        return v;
    }
    case kSignalByte: return float(static_cast<int8_t>(*field));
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
