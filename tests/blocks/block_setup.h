// Small configurations shared by the block tests: an analog input that passes X1 straight
// through, and a loop that controls it.
#pragma once

#include "core/memory.h"

namespace kt::test {

// Input record i (slot 1..3 channels need a calibrated package): 0..100 %, no filter, the
// four alarm thresholds out of reach, so output == X1.
inline InputChannel& passThroughInput(int i, float x1 = 0.0f) {
    InputChannel& ch = memory.structure.inputChannels[i];
    ch.blockActive = 1;
    ch.pvMin = 0.0f;
    ch.pvMax = 100.0f;
    ch.alarmL1 = ch.alarmL2 = -999.0f;
    ch.alarmH1 = ch.alarmH2 = 9999.0f;
    ch.x1 = x1;
    if (i < kSlotInputChannels) memory.structure.aiCalibration[i].rawMax = 1000;
    return ch;
}

// Loop c reading its PV from input record c of package 1, set point in 0..100, a PI law with
// direct action, automatic, limits 0..100 %, deviation alarms out of the way.
inline ControlLoop& basicLoop(int c, int pvRecord = -1) {
    if (pvRecord < 0) pvRecord = c;
    ControlLoop& l = memory.structure.controlLoops[c];
    l.blockActive = 1;
    l.pvPackage = int8_t(pvRecord / 10 + 1);
    l.pvLayer = 1;
    l.pvChannel = int8_t(pvRecord % 10 + 1);
    l.pvMin = 0.0f;
    l.pvMax = 100.0f;
    l.controlAlgorithm = 1;
    l.kp = 1.0f;
    l.ti = 10.0f;
    l.direction = 1;
    l.ratio = 1.0f;
    l.deviationAlarmLow = l.deviationAlarmHigh = 100;
    l.deviationHysteresis = 10;
    l.restartMode = 1;
    l.mode = 1;
    l.outputMin = 0.0f;
    l.outputMax = 100.0f;
    return l;
}

inline bool alarmBit(int slot, int bit) { return (memory.alarmWords[slot] >> (bit - 1)) & 1u; }

}  // namespace kt::test
