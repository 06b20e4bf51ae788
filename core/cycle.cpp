#include "core/cycle.h"

#include <cstring>

#include "blocks/layers.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/menu.h"

namespace kt {

float computeTimeStep(const TimeStamp& previous, const TimeStamp& current) {
    int d = current.milliseconds - previous.milliseconds;
    if (current.milliseconds < previous.milliseconds) d += 1000;
    const float step = float(d) * 0.001f;
    return step > 0.0f ? step : 0.01f;
}

void readControllerClock(const Clock& clock) {
    const LocalTime t = clock.localTime();
    ControllerClock& c = memory.clock;
    c.second = uint8_t(t.second);
    c.minute = uint8_t(t.minute);
    c.hour = uint8_t(t.hour);
    c.day = uint8_t(t.day);
    c.month = uint8_t(t.month - 1);
    c.year = uint8_t(t.year - 2000);
}

namespace {

LocalTime clockAsLocalTime() {
    const ControllerClock& c = memory.clock;
    return {c.year + 2000, c.month + 1, c.day, c.hour, c.minute, c.second};
}

LocalTime clockParamsAsLocalTime() {
    const DeviceParams& d = memory.structure.device;
    return {d.clockYear, d.clockMonth, d.clockDay, d.clockHours, d.clockMinutes, d.clockSeconds};
}

}  // namespace

void setClockFromParams() {
    const DeviceParams& d = memory.structure.device;
    ControllerClock& c = memory.clock;
    c.second = uint8_t(d.clockSeconds);
    c.minute = uint8_t(d.clockMinutes);
    c.hour = uint8_t(d.clockHours);
    c.day = uint8_t(d.clockDay);
    c.month = uint8_t(d.clockMonth - 1);
    c.year = uint8_t(d.clockYear - 2000);
}

void runClockSync(Clock& clock) {
    DeviceParams& d = memory.structure.device;
    if (memory.firstCycle != 1) {
        const int64_t t1 = calendarSeconds(clockAsLocalTime());
        const int64_t t2 = calendarSeconds(clockParamsAsLocalTime());
        if (t1 > t2 + 10 || t1 < t2 - 10) {
            // The operator stored another time in the menu: the instrument would set its
            // clock chip from the parameters. The emulator's clock is the PC's, so the edit
            // does not survive the re-read.
            setClockFromParams();
            clock.setClockChip(clockAsLocalTime());
            readControllerClock(clock);
        }
    }
    const ControllerClock& c = memory.clock;
    d.clockSeconds = c.second;
    d.clockMinutes = c.minute;
    d.clockHours = c.hour;
    d.clockDay = c.day;
    d.clockMonth = int16_t(c.month + 1);
    d.clockYear = int16_t(c.year + 2000);
}

void countQ700Packages() {
    const DeviceParams& d = memory.structure.device;
    memory.q700Kinds[0] = d.q700Package4;
    memory.q700Kinds[1] = d.q700Package5;
    memory.q700Kinds[2] = d.q700Package6;
    memory.q700Kinds[3] = d.q700Package7;
    int count = 0;
    if (d.q700Lock != 0) {
        for (int16_t kind : memory.q700Kinds) count += kind > 0 ? 1 : 0;
    }
    memory.counters.q700PackageCount = int8_t(count);
}

void runBlockLayers() {
    runBlockStatus();
    runOutputTiming();
    runInputBlocks();
    runMultiVarBlocks();
    runProcessingBlocks();
    runControlLoops();
    runOutputBlocks();
}

void powerOnResetFirmware() {
    resetMenu();
    memory.firstCycle = 1;
    for (int i = 0; i < kAiCalibrations; ++i) memory.structure.aiCalibration[i].reading = uint32_t(i + 1);
    for (int i = 0; i < kAoCalibrations; ++i) memory.structure.aoCalibration[i].reading = uint32_t(i + 1);
    for (TuneRecord& t : memory.tuneRecords) t.tuneState = 0;
    memory.structure.device.firmwareVersion = kFirmwareVersion;
    memory.structure.device.firmwareRelease = kFirmwareRelease;
    runBlockStatus();
    runOutputTiming();
    memory.barUpper = memory.barLower = memory.barOutput = 0x3FF;
}

}  // namespace kt
