// The shared mechanics of every function block: signal routing by (package, layer, channel),
// the block-active rule, and the alarm words.
#pragma once

#include <cstdint>

#include "core/instrument.h"
#include "core/memory.h"

namespace kt {

// Normalised output (0..1; discrete and logic outputs 0 or 1) of the block a source triple
// names. Package 0 reads as 1; channel 0, and any triple that names nothing, yields 0.
float getSignal(int package, int layer, int channel);

// Imposes the output of the named block (layers 1, 3..6, 7, 8, 9). For a loop the PI state
// follows, so the loop continues from the imposed value. Layers 2, A and channel 0: ignored.
void setSignal(int package, int layer, int channel, float value);

// blockActive 1..11: always on; 12..533: on while that RSB is above 0; 0 (or anything
// outside 0..533): off.
inline bool isBlockActive(int16_t blockActive) {
    if (blockActive >= 1 && blockActive <= 11) return true;
    if (blockActive >= 12 && blockActive < kRsbCount) return memory.rsb[blockActive] > 0;
    return false;
}

// Alarm slot of a block: layer type 0 is the device itself; otherwise the layer's first
// slot plus the 0-based record number. -1 when the pair names no slot.
[[gnu::always_inline]] inline int alarmSlot(int layerType, int record) {
    // first slot and record count of each layer type
    static constexpr int kFirst[kAlarmLayerTypes] = {0, 1, 81, 111, 131, 151, 171, 191, 201, 211, 221};
    static constexpr int kCount[kAlarmLayerTypes] = {1, kInputChannels, kDiscreteInputs, 15, 15, 15, 15,
                                                     kControlLoops, kProcessingBlocks, kAnalogOutputs, kLogicBlocks};
    if (layerType < 0 || layerType >= kAlarmLayerTypes || record < 0 || record >= kCount[layerType]) return -1;
    return kFirst[layerType] + record;
}
constexpr uint32_t alarmMask(int bit) { return uint32_t{1} << (bit - 1); }

// Sets the bit in the current and latched words of the block's slot and remembers it as the
// most recent alarm, unless it is already set.
[[gnu::always_inline]] inline void raiseAlarm(int bit, int layerType, int record) {
    const int slot = alarmSlot(layerType, record);
    if (slot < 0 || bit < 1 || bit > 32) return;
    const uint32_t mask = alarmMask(bit);
    if (memory.alarmWords[slot] & mask) return;
    memory.lastAlarmSlot = int16_t(slot);
    memory.lastAlarmBit = int16_t(bit);
    memory.alarmWords[slot] |= mask;
    memory.alarmLatched[slot] |= mask;
}

// Clears the bit in both words; bit -1 clears the whole slot.
[[gnu::always_inline]] inline void clearAlarm(int bit, int layerType, int record) {
    const int slot = alarmSlot(layerType, record);
    if (slot < 0) return;
    if (bit == -1) {
        memory.alarmWords[slot] = 0;
        memory.alarmLatched[slot] = 0;
        return;
    }
    if (bit < 1 || bit > 32) return;
    memory.alarmWords[slot] &= ~alarmMask(bit);
    memory.alarmLatched[slot] &= ~alarmMask(bit);
}

// Day of the year of the controller clock, February always counted with 29 days.
int16_t computeDayOfYear(int day, int month);
void updateDayOfYear();

}  // namespace kt
