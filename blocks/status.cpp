// The block-status step: run once per cycle before any block layer.
#include "blocks/layers.h"
#include "blocks/signal.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/menu.h"
#include "core/packages.h"

namespace kt {

namespace {

constexpr uint16_t kLedAlarm = 0x10;
constexpr uint16_t kLedLoop = 0x02;

// Status 0x40 clears the configuration alarm, 0 raises it.
void setStatusAlarm(bool valid, int layerType, int record) {
    if (valid) clearAlarm(kAlarmConfiguration, layerType, record);
    else raiseAlarm(kAlarmConfiguration, layerType, record);
}

void transmissionAlarm() {
    const DeviceParams& d = memory.structure.device;
    BlockStepState& st = memory.blockStep;
    if (d.networkAddress == 0 || d.linkTimeoutAlt == 0) {
        clearAlarm(kAlarmTransmission, kAlarmLayerDevice, 0);
        memory.rsb[kRsbTransmissionAlarm] = 0;
        memory.blockStep.linkFrameReceived = 0;
        return;
    }
    if (memory.blockStep.linkFrameReceived) {
        st.transmissionTimer = 0.0f;
        memory.blockStep.linkFrameReceived = 0;
    }
    if (st.transmissionTimer <= float(d.linkTimeoutAlt)) {
        clearAlarm(kAlarmTransmission, kAlarmLayerDevice, 0);
        memory.rsb[kRsbTransmissionAlarm] = 0;
        st.transmissionTimer += memory.timeStep;
    } else {
        raiseAlarm(kAlarmTransmission, kAlarmLayerDevice, 0);
        memory.rsb[kRsbTransmissionAlarm] = 1;
    }
}

void blinkPhase() {
    BlockStepState& st = memory.blockStep;
    st.blinkPhase = int16_t(st.blinkPhase + int(memory.timeStep * 1000.0f));
    if (st.blinkPhase > 400) st.blinkPhase = int16_t(st.blinkPhase - 400);
}

void globalAlarm() {
    BlockStepState& st = memory.blockStep;
    if (st.rememberedAlarmSlot < 0 || st.rememberedAlarmSlot >= kAlarmSlots) st.rememberedAlarmSlot = 0;
    bool any = memory.alarmWords[st.rememberedAlarmSlot] != 0;
    for (int slot = 0; !any && slot < kAlarmSlots; ++slot) {
        if (memory.alarmWords[slot] != 0) {
            st.rememberedAlarmSlot = int16_t(slot);
            any = true;
        }
    }
    if (any) {
        memory.rsb[kRsbGlobalAlarm] = 1;
        // Half of each 400 ms blink period dark, half lit.
        if (st.blinkPhase < 200) memory.ledBits &= uint16_t(~kLedAlarm);
        else memory.ledBits |= kLedAlarm;
    } else {
        memory.rsb[kRsbGlobalAlarm] = 0;
        memory.ledBits &= uint16_t(~kLedAlarm);
    }
}

bool clockAlarmMatches(int minutes, int hours, int day, int month) {
    const ControllerClock& c = memory.clock;
    if (c.minute != minutes || c.hour != hours) return false;
    if (memory.structure.device.clockAlarmEnable == 0) return true;
    return c.day == day && c.month + 1 == month;
}

void clockAlarms() {
    const DeviceParams& d = memory.structure.device;
    updateDayOfYear();
    memory.rsb[kRsbClockAlarm1] = clockAlarmMatches(d.alz1Minutes, d.alz1Hours, d.alz1Day, d.alz1Month) ? 1 : 0;
    memory.rsb[kRsbClockAlarm2] = clockAlarmMatches(d.alz2Minutes, d.alz2Hours, d.alz2Day, d.alz2Month) ? 1 : 0;
}

// The loop the front panel shows is the operator display's own: a loop that stops being
// valid gives way to the first valid one, so the display never dwells on dashes while
// another loop could be shown.
void selectFrontPanelLoop() {
    int8_t& shown = memory.menu.displayLoop;
    if (shown < 0 || shown >= kControlLoops) shown = 0;
    if (memory.loopStates[shown].status != 0) return;
    for (int c = 0; c < kControlLoops; ++c) {
        if (memory.loopStates[c].status != 0) {
            shown = int8_t(c);
            return;
        }
    }
    shown = 0;
    memory.ledBits &= uint16_t(~kLedLoop);
}

}  // namespace

bool inputChannelExists(int i) {
    if (i < 0 || i >= kInputChannels) return false;
    if (i < kSlotInputChannels) {
        const int kind = slotKind(i / 10 + 1);
        const int channel = i % 10 + 1;
        if (kind == 8 || kind == 9) return true;
        return kind == 10 && channel <= 5;
    }
    const int position = (i - kSlotInputChannels) / 8;
    const int channel = (i - kSlotInputChannels) % 8 + 1;
    const int kind = memory.q700Kinds[position];
    if (memory.structure.device.q700Lock == 0 || memory.counters.q700PackageCount <= 0) return false;
    if (kind < 1 || kind > 9) return false;
    return channel <= q700ChannelCount(kind);
}

void notifyDeviceLinkFrame() { memory.blockStep.linkFrameReceived = 1; }

void checkInputStatus() {
    for (int i = 0; i < kInputChannels; ++i) {
        InputChannel& ch = memory.structure.inputChannels[i];
        if (!inputChannelExists(i) || ch.blockActive == 0) {
            ch.status = 0;
            continue;
        }
        bool valid = true;
        if (i < kSlotInputChannels) {
            const PackageCalibration& cal = memory.structure.aiCalibration[i];
            valid = ch.pvMax - ch.pvMin > 0.0f && cal.rawMax > cal.rawMin;
        }
        ch.status = valid ? kStatusValid : 0;
        setStatusAlarm(valid, kAlarmLayerInputs, i);
    }
}

void checkLoopStatus() {
    for (int c = 0; c < kControlLoops; ++c) {
        const ControlLoop& loop = memory.structure.controlLoops[c];
        ControlLoopState& state = memory.loopStates[c];
        // Only a switched-off loop is exempt from the configuration check; a blockActive
        // outside 0..533 still gets checked (the loop pass keeps such a loop off anyway).
        const bool switchedOff = loop.blockActive == 0 ||
            (loop.blockActive >= 12 && loop.blockActive < kRsbCount && memory.rsb[loop.blockActive] < 1);
        if (switchedOff) {
            state.status = 0;
            continue;
        }
        bool valid = loop.outputMax - loop.outputMin > 0.0f;
        if (loop.controlAlgorithm != 18) {
            valid = valid && loop.pvMax - loop.pvMin > 0.0f && loop.pvLayer != 0 &&
                    loop.pvChannel != 0 && loop.controlAlgorithm != 0 && loop.direction != 0;
        } else {
            valid = valid && loop.outputRateScale != 0.0f;
        }
        state.status = valid ? kStatusValid : 0;
        setStatusAlarm(valid, kAlarmLayerLoops, c);
    }
}

void checkOutputStatus() {
    for (int j = 0; j < kAnalogOutputs; ++j) {
        AnalogOutputChannel& ao = memory.structure.analogOutputs[j];
        if (slotKind(j / 2 + 1) != 7 || ao.blockActive == 0) {
            ao.status = 0;
            continue;
        }
        const PackageCalibration& cal = memory.structure.aoCalibration[j];
        const bool valid = cal.rawMax > cal.rawMin;
        ao.status = valid ? kStatusValid : 0;
        setStatusAlarm(valid, kAlarmLayerAnalogOut, j);
    }
}

void runBlockStatus() {
    transmissionAlarm();
    blinkPhase();
    globalAlarm();
    clockAlarms();
    checkInputStatus();
    checkLoopStatus();
    selectFrontPanelLoop();
    checkOutputStatus();
    if (memory.firstCycle == 1) selectValidFrontPanelInput();
}

}  // namespace kt
