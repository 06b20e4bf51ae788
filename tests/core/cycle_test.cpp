#include <gtest/gtest.h>

#include "core/cycle.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::FirmwareTest;

TEST(TimeStep, MillisecondFieldsOnly) {
    struct Case { TimeStamp prev, cur; float step; } cases[] = {
        {{100, 0}, {101, 250}, 0.25f},     // 1250 ms apart: whole seconds ignored
        {{100, 960}, {101, 0}, 0.04f},     // wraps over the second
        {{100, 500}, {100, 540}, 0.04f},
        {{100, 500}, {103, 500}, 0.01f},   // equal millisecond fields
        {{100, 500}, {100, 500}, 0.01f},
        {{100, 999}, {101, 998}, 0.999f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(computeTimeStep(c.prev, c.cur), c.step);
}

class CycleTest : public FirmwareTest {};

// A virtual clock that counts how often the firmware sets the clock chip.
struct ChipCountingClock : VirtualClock {
    int sets = 0;
    void setClockChip(const LocalTime&) override { ++sets; }
};

TEST_F(CycleTest, TimeStepFollowsTheClock) {
    cycles(1, 40);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.04f);
    cycles(1, 1250);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.25f);
    cycles(1, 1000);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.01f);
}

TEST_F(CycleTest, PowerOnResetState) {
    EXPECT_EQ(memory.firstCycle, 1);
    EXPECT_EQ(device.firmwareVersion, 221);
    EXPECT_EQ(device.firmwareRelease, 22);
    EXPECT_EQ(memory.barUpper, 0x3FF);
    EXPECT_EQ(memory.barLower, 0x3FF);
    EXPECT_EQ(memory.barOutput, 0x3FF);
    memory.aiRawValues[29] = 1234;
    memory.aoRawValues[5] = 4321;
    EXPECT_EQ(readParam(13, 29, 3), 1234.0f);
    EXPECT_EQ(readParam(14, 5, 3), 4321.0f);
    cycles(1);
    EXPECT_EQ(memory.firstCycle, 0);
}

TEST_F(CycleTest, PowerOnResetKeepsTheStructureAndClearsTuning) {
    structure.controlLoops[2].kp = 3.5f;
    memory.tuneRecords[4].tuneState = 13;
    cycles(3);
    emulator.powerOnReset();
    EXPECT_EQ(structure.controlLoops[2].kp, 3.5f);
    EXPECT_EQ(memory.tuneRecords[4].tuneState, 0);
    EXPECT_EQ(memory.firstCycle, 1);
}

TEST_F(CycleTest, ClockParametersMirrorTheLocalTime) {
    clock.set({2026, 3, 14, 15, 9, 26});
    emulator.powerOnReset();
    cycles(1);
    EXPECT_EQ(device.clockYear, 2026);
    EXPECT_EQ(device.clockMonth, 3);
    EXPECT_EQ(device.clockDay, 14);
    EXPECT_EQ(device.clockHours, 15);
    EXPECT_EQ(device.clockMinutes, 9);
    EXPECT_EQ(memory.clock.month, 2);
    EXPECT_EQ(memory.clock.year, 26);
}

TEST_F(CycleTest, AnEditedClockParameterLastsOneCycle) {
    cycles(2);
    device.clockYear = 2040;      // what a menu edit stores
    EXPECT_EQ(readParam(0, 0, 14), 2040.0f);
    cycles(1);
    EXPECT_EQ(device.clockYear, 2026);
    device.clockHours = 3;
    cycles(1);
    EXPECT_EQ(device.clockHours, 12);
}

TEST_F(CycleTest, SmallClockDifferencesAreNotCorrected) {
    // Within 10 s the parameters are simply rewritten from the clock, no clock-chip set.
    ChipCountingClock chip;
    Emulator e(chip);
    e.start();
    chip.advanceMilliseconds(40);
    e.runCycle();
    device.clockSeconds = int16_t(device.clockSeconds + 5);
    chip.advanceMilliseconds(40);
    e.runCycle();
    EXPECT_EQ(chip.sets, 0);
    device.clockMinutes = int16_t((device.clockMinutes + 30) % 60);
    chip.advanceMilliseconds(40);
    e.runCycle();
    EXPECT_EQ(chip.sets, 1);
}

TEST_F(CycleTest, FirstCycleOverwritesWithoutComparison) {
    ChipCountingClock chip;
    Emulator e(chip);
    e.start();
    device.clockYear = 2001;   // far away, but on the first cycle nothing is compared
    chip.advanceMilliseconds(40);
    e.runCycle();
    EXPECT_EQ(chip.sets, 0);
    EXPECT_EQ(device.clockYear, 2026);
}

TEST_F(CycleTest, Q700CountNeedsTheLock) {
    device.q700Package4 = 3;
    device.q700Package6 = 1;
    cycles(1);
    EXPECT_EQ(memory.counters.q700PackageCount, 0);
    device.q700Lock = 1;
    cycles(1);
    EXPECT_EQ(memory.counters.q700PackageCount, 2);
    EXPECT_EQ(memory.q700Kinds[0], 3);
}

TEST_F(CycleTest, TimerTicksWhileACycleRunsAreDropped) {
    struct Reentrant : EmulatorView {
        Emulator* e = nullptr;
        int refreshes = 0;
        void refreshWindow(Emulator&) override {
            ++refreshes;
            // a message box pumping messages inside the cycle delivers another tick
            if (refreshes == 1) e->onCycleTimer(kCycleTimerId);
        }
    } view;
    view.e = &emulator;
    emulator.setView(&view);
    clock.advanceMilliseconds(40);
    EXPECT_TRUE(emulator.onCycleTimer(kCycleTimerId));
    EXPECT_EQ(view.refreshes, 1);               // the nested tick ran no cycle
    EXPECT_FALSE(emulator.onCycleTimer(1030));  // other timers are not the cycle's
    EXPECT_EQ(view.refreshes, 1);
    emulator.setView(nullptr);
    cycles(1);
}

}  // namespace
}  // namespace kt
