#include <gtest/gtest.h>

#include "blocks/signal.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::FirmwareTest;

class SignalTest : public FirmwareTest {};

TEST_F(SignalTest, GetSignalAddressesTheRecordByPackageLayerChannel) {
    Structure& s = memory.structure;
    for (int i = 0; i < kInputChannels; ++i) s.inputChannels[i].output = float(i) / 100.0f;
    EXPECT_FLOAT_EQ(getSignal(0, 1, 3), 0.02f);   // package 0 reads as 1: record 2
    EXPECT_FLOAT_EQ(getSignal(5, 1, 2), 0.39f);   // Q700 position 5: 30 + 8 + 1
    EXPECT_FLOAT_EQ(getSignal(3, 1, 10), 0.29f);
    EXPECT_FLOAT_EQ(getSignal(7, 1, 8), 0.61f);
    EXPECT_EQ(getSignal(1, 7, 9), 0.0f);          // there are eight loops
    EXPECT_EQ(getSignal(1, 1, 0), 0.0f);          // channel 0 names nothing
    EXPECT_EQ(getSignal(8, 1, 1), 0.0f);
    EXPECT_EQ(getSignal(7, 1, 9), 0.0f);          // beyond a Q700 position's eight records
    EXPECT_EQ(getSignal(7, 1, 10), 0.0f);
    EXPECT_EQ(getSignal(-1, 1, 1), 0.0f);
    EXPECT_EQ(getSignal(1, 11, 1), 0.0f);
    EXPECT_EQ(getSignal(1, 0, 1), 0.0f);

    s.discreteInputChannels[10].output = 1;
    EXPECT_EQ(getSignal(2, 2, 3), 1.0f);
    EXPECT_EQ(getSignal(4, 2, 1), 0.0f);
    s.multiVarBlocks[2 * 15 + 14].output = 0.5f;  // layer 5, channel 15; package ignored
    EXPECT_EQ(getSignal(7, 5, 15), 0.5f);
    EXPECT_EQ(getSignal(1, 5, 16), 0.0f);
    s.controlLoops[7].output = 0.25f;
    EXPECT_EQ(getSignal(1, 7, 8), 0.25f);
    s.processingBlocks[0].output = 0.75f;
    EXPECT_EQ(getSignal(1, 8, 1), 0.75f);
    s.analogOutputs[5].output = 0.125f;
    EXPECT_EQ(getSignal(3, 9, 2), 0.125f);
    EXPECT_EQ(getSignal(1, 9, 3), 0.0f);
    s.logicBlocks[17].output = 1;
    EXPECT_EQ(getSignal(3, 10, 6), 1.0f);
    EXPECT_EQ(getSignal(3, 10, 7), 0.0f);
}

TEST_F(SignalTest, SetSignalImposesOutputsAndTheLoopsPiState) {
    setSignal(0, 1, 4, 0.3f);
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[3].output, 0.3f);
    setSignal(1, 7, 2, 0.6f);
    EXPECT_FLOAT_EQ(memory.structure.controlLoops[1].output, 0.6f);
    EXPECT_FLOAT_EQ(memory.loopStates[1].piOutput, 0.6f);
    setSignal(1, 2, 1, 1.0f);    // physical states are not imposed
    setSignal(1, 10, 1, 1.0f);
    EXPECT_EQ(memory.structure.discreteInputChannels[0].output, 0);
    EXPECT_EQ(memory.structure.logicBlocks[0].output, 0);
    setSignal(1, 7, 0, 0.9f);
    setSignal(7, 1, 9, 0.9f);    // would be record 62: nothing is written
    EXPECT_FLOAT_EQ(memory.structure.controlLoops[0].output, 0.0f);
}

TEST_F(SignalTest, BlockActiveRule) {
    memory.rsb[12] = 1;
    memory.rsb[533] = -1;
    struct Case { int16_t value; bool active; } cases[] = {
        {0, false}, {1, true}, {11, true}, {12, true}, {13, false}, {533, false}, {534, false}, {-5, false}};
    for (const Case& c : cases) EXPECT_EQ(isBlockActive(c.value), c.active) << c.value;
}

TEST_F(SignalTest, RaiseAndClearAlarms) {
    raiseAlarm(14, 7, 2);   // slot 193
    EXPECT_EQ(memory.alarmWords[193], alarmMask(14));
    EXPECT_EQ(memory.alarmLatched[193], alarmMask(14));
    EXPECT_EQ(memory.lastAlarmSlot, 193);
    EXPECT_EQ(memory.lastAlarmBit, 14);

    raiseAlarm(9, 1, 0);    // slot 1
    EXPECT_EQ(memory.lastAlarmSlot, 1);
    raiseAlarm(14, 7, 2);   // already set: the last alarm stays
    EXPECT_EQ(memory.lastAlarmSlot, 1);
    EXPECT_EQ(memory.lastAlarmBit, 9);

    raiseAlarm(19, 7, 2);
    clearAlarm(14, 7, 2);
    EXPECT_EQ(memory.alarmWords[193], alarmMask(19));
    EXPECT_EQ(memory.alarmLatched[193], alarmMask(19));
    clearAlarm(-1, 7, 2);
    EXPECT_EQ(memory.alarmWords[193], 0u);
    EXPECT_EQ(memory.alarmLatched[193], 0u);
}

TEST_F(SignalTest, AlarmSlotsOfEveryLayer) {
    struct Case { int layer, record, slot; } cases[] = {
        {0, 0, 0}, {1, 0, 1}, {1, 61, 62}, {2, 0, 81}, {2, 23, 104}, {3, 0, 111}, {4, 14, 145},
        {5, 0, 151}, {6, 14, 185}, {7, 7, 198}, {8, 0, 201}, {9, 5, 216}, {10, 17, 238},
        {1, 62, -1}, {11, 0, -1}, {0, 1, -1}, {7, -1, -1}};
    for (const Case& c : cases) EXPECT_EQ(alarmSlot(c.layer, c.record), c.slot) << c.layer << " " << c.record;
}

TEST(DayOfYear, FebruaryAlwaysHas29Days) {
    EXPECT_EQ(computeDayOfYear(1, 1), 1);
    EXPECT_EQ(computeDayOfYear(1, 3), 61);
    EXPECT_EQ(computeDayOfYear(31, 12), 366);
    EXPECT_EQ(computeDayOfYear(21, 6), 173);
}

}  // namespace
}  // namespace kt
