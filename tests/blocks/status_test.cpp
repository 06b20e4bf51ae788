#include <gtest/gtest.h>

#include "blocks/layers.h"
#include "blocks/signal.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"
#include "tests/support/loop_setup.h"

namespace kt {
namespace {

using test::FirmwareTest;

class StatusTest : public FirmwareTest {
protected:
    void validInput(int i) {
        InputChannel& ch = structure.inputChannels[i];
        ch.blockActive = 1;
        ch.pvMin = 0;
        ch.pvMax = 100;
        if (i < kSlotInputChannels) structure.aiCalibration[i].rawMax = 1000;
    }
    void validLoop(int c) {
        test::makeValidLoop(structure.controlLoops[c]);
    }
    bool hasAlarm(int slot, int bit) const { return (memory.alarmWords[slot] & alarmMask(bit)) != 0; }
};

TEST_F(StatusTest, TransmissionAlarmAfterTheLinkTimeout) {
    device.networkAddress = 1;
    device.linkTimeoutAlt = 5;
    cycles(125);   // 5.00 s: the timer is not above 5 s yet
    EXPECT_EQ(memory.rsb[409], 0);
    cycles(3);
    EXPECT_EQ(memory.rsb[409], 1);
    EXPECT_TRUE(hasAlarm(0, kAlarmTransmission));
    cycles(100);
    EXPECT_EQ(memory.rsb[409], 1);
    device.linkTimeoutAlt = 0;
    cycles(1);
    EXPECT_EQ(memory.rsb[409], 0);
    EXPECT_FALSE(hasAlarm(0, kAlarmTransmission));
}

TEST_F(StatusTest, AFrameOnTheDeviceLinkRestartsTheTimer) {
    device.networkAddress = 1;
    device.linkTimeoutAlt = 1;
    for (int i = 0; i < 200; ++i) {
        if (i % 20 == 0) notifyDeviceLinkFrame();
        cycles(1);
        ASSERT_EQ(memory.rsb[409], 0) << i;
    }
    cycles(30);
    EXPECT_EQ(memory.rsb[409], 1);
}

TEST_F(StatusTest, GlobalAlarmBlinksTheAlarmLed) {
    cycles(3);
    EXPECT_EQ(memory.rsb[406], 0);
    raiseAlarm(5, 0, 0);   // a device-level bit no block step clears
    // The phase advances by the cycle's 40 ms and wraps past 400 ms: the LED is dark while
    // the phase is below 200 ms and lit from 200 to 400 ms, repeating every 400 ms.
    bool on[100];
    for (int i = 0; i < 100; ++i) {
        cycles(1);
        EXPECT_EQ(memory.rsb[406], 1);
        on[i] = (memory.ledBits & 0x10) != 0;
    }
    int lit = 0;
    for (int i = 0; i < 100; ++i) lit += on[i];
    for (int i = 0; i + 10 < 100; ++i) EXPECT_EQ(on[i], on[i + 10]) << i;
    EXPECT_EQ(lit, 60);
    clearAlarm(5, 0, 0);
    cycles(1);
    EXPECT_EQ(memory.rsb[406], 0);
    EXPECT_EQ(memory.ledBits & 0x10, 0);
}

TEST_F(StatusTest, ClockAlarmsDailyOrOnTheirDay) {
    device.alz1Hours = 12;
    device.alz1Minutes = 1;
    device.alz1Day = 2;
    device.alz1Month = 1;
    device.alz2Hours = 12;
    device.alz2Minutes = 1;
    cycles(1);
    EXPECT_EQ(memory.rsb[407], 0);
    cycles(1500);   // 12:01:00
    EXPECT_EQ(memory.rsb[407], 1);
    EXPECT_EQ(memory.rsb[408], 1);
    cycles(1498);   // 12:01:59.96, still within the minute
    EXPECT_EQ(memory.rsb[407], 1);
    cycles(1);      // 12:02:00
    EXPECT_EQ(memory.rsb[407], 0);

    device.clockAlarmEnable = 1;   // now only on 2 January; ALZ2 has day 0: never
    clock.set({2026, 1, 1, 12, 1, 30});
    emulator.currentTime = clock.now();
    cycles(1);
    EXPECT_EQ(memory.rsb[407], 0);
    EXPECT_EQ(memory.rsb[408], 0);
    clock.set({2026, 1, 2, 12, 1, 30});
    emulator.currentTime = clock.now();
    cycles(1);
    EXPECT_EQ(memory.rsb[407], 1);
    EXPECT_EQ(memory.dayOfYear, 2);
}

TEST_F(StatusTest, InputStatusByPackageKind) {
    for (int i = 0; i < kInputChannels; ++i) validInput(i);
    device.slotPackage2 = 9;    // like 8
    device.slotPackage3 = 10;   // five channels
    cycles(1);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(structure.inputChannels[i].status, kStatusValid) << i;
    for (int i = 25; i < 30; ++i) EXPECT_EQ(structure.inputChannels[i].status, 0) << i;
    for (int i = 30; i < kInputChannels; ++i) EXPECT_EQ(structure.inputChannels[i].status, 0) << i;
    for (int i = 0; i < kInputChannels; ++i) EXPECT_FALSE(hasAlarm(i + 1, kAlarmConfiguration));

    structure.aiCalibration[3].rawMax = structure.aiCalibration[3].rawMin;
    structure.inputChannels[4].pvMax = 0;
    structure.inputChannels[5].blockActive = 0;
    cycles(1);
    EXPECT_EQ(structure.inputChannels[3].status, 0);
    EXPECT_TRUE(hasAlarm(4, kAlarmConfiguration));
    EXPECT_EQ(structure.inputChannels[4].status, 0);
    EXPECT_TRUE(hasAlarm(5, kAlarmConfiguration));
    EXPECT_EQ(structure.inputChannels[5].status, 0);
    EXPECT_FALSE(hasAlarm(6, kAlarmConfiguration));
}

TEST_F(StatusTest, Q700ChannelsNeedTheLockAndTheirKind) {
    for (int i = 30; i < kInputChannels; ++i) validInput(i);
    device.q700Package4 = 1;   // 8 channels
    device.q700Package5 = 2;   // 3
    device.q700Package6 = 4;   // 4
    device.q700Package7 = 6;   // 2
    cycles(1);
    for (int i = 30; i < kInputChannels; ++i) EXPECT_EQ(structure.inputChannels[i].status, 0);
    device.q700Lock = 1;
    cycles(1);
    const int present[4] = {8, 3, 4, 2};
    for (int p = 0; p < 4; ++p)
        for (int ch = 0; ch < 8; ++ch)
            EXPECT_EQ(structure.inputChannels[30 + p * 8 + ch].status, ch < present[p] ? kStatusValid : 0)
                << p << " " << ch;
}

TEST_F(StatusTest, LoopStatusRules) {
    for (int c = 0; c < kControlLoops; ++c) validLoop(c);
    structure.controlLoops[1].direction = 0;
    structure.controlLoops[2].pvChannel = 0;
    structure.controlLoops[3].outputMin = 100;
    structure.controlLoops[4].controlAlgorithm = 18;   // manual station: needs outputRateScale
    structure.controlLoops[5].controlAlgorithm = 18;
    structure.controlLoops[5].outputRateScale = 1;
    structure.controlLoops[5].pvMax = 0;               // not checked for a manual station
    structure.controlLoops[6].blockActive = 200;       // RSB 200 is 0: off, alarms untouched
    cycles(1);
    const uint8_t expected[8] = {0x40, 0, 0, 0, 0, 0x40, 0, 0x40};
    for (int c = 0; c < kControlLoops; ++c) EXPECT_EQ(memory.loopStates[c].status, expected[c]) << c;
    for (int c : {1, 2, 3, 4}) EXPECT_TRUE(hasAlarm(191 + c, kAlarmConfiguration)) << c;
    EXPECT_FALSE(hasAlarm(197, kAlarmConfiguration));
    memory.rsb[200] = 1;
    cycles(1);
    EXPECT_EQ(memory.loopStates[6].status, kStatusValid);
}

TEST_F(StatusTest, FrontPanelLoopMovesToAValidLoop) {
    validLoop(3);
    validLoop(5);
    memory.ledBits = 0x02;
    cycles(1);
    EXPECT_EQ(memory.menu.displayLoop, 3);
    EXPECT_EQ(memory.ledBits & 0x02, 0x02);
    memory.menu.displayLoop = 5;
    cycles(1);
    EXPECT_EQ(memory.menu.displayLoop, 5);
    structure.controlLoops[3].blockActive = 0;
    structure.controlLoops[5].blockActive = 0;
    cycles(1);
    EXPECT_EQ(memory.menu.displayLoop, 0);
    EXPECT_EQ(memory.ledBits & 0x02, 0);
}

TEST_F(StatusTest, AnalogOutputStatus) {
    for (int j = 0; j < kAnalogOutputs; ++j) {
        structure.analogOutputs[j].blockActive = 1;
        structure.aoCalibration[j].rawMax = 4000;
    }
    structure.aoCalibration[3].rawMin = 4000;
    cycles(1);
    // only slot 2 carries the analog-output package by default
    for (int j = 0; j < kAnalogOutputs; ++j)
        EXPECT_EQ(structure.analogOutputs[j].status, (j == 2) ? kStatusValid : 0) << j;
    EXPECT_TRUE(hasAlarm(211 + 3, kAlarmConfiguration));
    EXPECT_FALSE(hasAlarm(211 + 0, kAlarmConfiguration));
}

TEST_F(StatusTest, OutOfRangeBlockActiveNeverReadsPastTheRsbTable) {
    // A blockActive outside 0..533 is not a switched-off loop: its configuration is checked,
    // but it never names an RSB, so nothing outside the table is read and the loop stays off.
    for (int c = 0; c < kControlLoops; ++c) {
        validLoop(c);
        structure.controlLoops[c].blockActive = int16_t(c % 2 ? 30000 : -30000);
    }
    structure.controlLoops[3].direction = 0;
    cycles(1);
    for (int c = 0; c < kControlLoops; ++c)
        EXPECT_EQ(memory.loopStates[c].status, c == 3 ? 0 : kStatusValid) << c;
    for (int c = 0; c < kControlLoops; ++c) EXPECT_FALSE(isBlockActive(structure.controlLoops[c].blockActive));
}

}  // namespace
}  // namespace kt
