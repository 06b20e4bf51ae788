#include <gtest/gtest.h>

#include <cmath>

#include "blocks/signal.h"
#include "core/memory.h"
#include "tests/blocks/block_setup.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::alarmBit;
using test::FirmwareTest;
using test::passThroughInput;

class InputBlocksTest : public FirmwareTest {};

TEST_F(InputBlocksTest, SwitchedOffChannelPublishesNothingAndClearsItsAlarms) {
    InputChannel& ch = passThroughInput(3, 0.5f);
    ch.alarmH1 = 10.0f;                 // 0.5 is far above: H1 sets while active
    cycles(1);
    ASSERT_EQ(memory.rsb[136 + 3], 1);
    ASSERT_TRUE(alarmBit(4, kAlarmH1));

    ch.blockActive = 0;
    cycles(1);
    EXPECT_EQ(ch.output, 0.0f);
    EXPECT_EQ(memory.rsb[12 + 3] + memory.rsb[74 + 3] + memory.rsb[136 + 3] + memory.rsb[198 + 3], 0);
    EXPECT_EQ(memory.alarmWords[4], 0u);
    EXPECT_FLOAT_EQ(ch.filtered, 0.5f);  // the filter keeps its state

    // A Q700 channel that is not processed also clears its measurement-error register.
    memory.rsb[404 + 40] = 1;
    cycles(1);
    EXPECT_EQ(memory.rsb[404 + 40], 0);
}

TEST_F(InputBlocksTest, ChannelSwitchedByAnRsb) {
    InputChannel& ch = passThroughInput(0, 0.4f);
    ch.blockActive = 12;
    cycles(1);
    EXPECT_EQ(ch.output, 0.0f);
    memory.rsb[12] = 1;
    cycles(1);
    EXPECT_FLOAT_EQ(ch.output, 0.4f);
}

TEST_F(InputBlocksTest, RangeForcing) {
    // A Q700 package of kind 5 measures -1000..2000 whatever was entered.
    memory.structure.device.q700Lock = 1;
    memory.structure.device.q700Package4 = 5;
    InputChannel& q = passThroughInput(30, 0.5f);
    q.pvMin = 3.0f;
    q.pvMax = 7.0f;
    // A type 3 thermocouple cannot measure beyond -210..1200: the range is cut, never widened.
    InputChannel& tc = passThroughInput(1, 0.5f);
    tc.inputType = 3;
    tc.pvMin = -500.0f;
    tc.pvMax = 2000.0f;
    InputChannel& narrow = passThroughInput(2, 0.5f);
    narrow.inputType = 3;
    narrow.pvMin = -100.0f;
    narrow.pvMax = 500.0f;
    cycles(1);
    EXPECT_EQ(q.pvMin, -1000.0f);
    EXPECT_EQ(q.pvMax, 2000.0f);
    EXPECT_EQ(tc.pvMin, -210.0f);
    EXPECT_EQ(tc.pvMax, 1200.0f);
    EXPECT_EQ(narrow.pvMin, -100.0f);
    EXPECT_EQ(narrow.pvMax, 500.0f);

    // Q700 kind 4 channels differ by their position in the package.
    memory.structure.device.q700Package4 = 4;
    passThroughInput(31);
    passThroughInput(32);
    cycles(1);
    EXPECT_EQ(q.pvMax, 100.0f);
    EXPECT_EQ(memory.structure.inputChannels[31].pvMax, 1500.0f);
    EXPECT_EQ(memory.structure.inputChannels[32].pvMin, -100.0f);
}

TEST_F(InputBlocksTest, ArithmeticFunctions) {
    // X2 comes from record 1 (package 1, channel 2), passed straight through.
    passThroughInput(1, 0.2f);
    struct Case { int function; float x1, k1, k2, expected; } cases[] = {
        {0, 0.25f, 0.5f, 0.1f, 0.25f},
        {1, 0.25f, 0.5f, 0.1f, 0.425f},             // K1 X1 + X2 + K2
        {15, 0.25f, 0.5f, 0.1f, 0.425f},
        {2, 0.25f, 0.5f, 0.1f, 0.475f},             // (1 - X1) K1 + K2
        {3, 0.25f, 0.5f, 0.1f, 0.35f},              // sqrt(X1) K1 + K2
        {3, 0.0f, 0.5f, 0.1f, 0.1f},
        {4, 0.5f, 0.8f, 0.1f, 0.3f},                // K1 X1^2 + K2
        {5, 0.25f, 0.0f, 0.1f, 0.225f},             // sqrt(X1^3) + K2
        {6, 0.25f, 0.0f, 0.1f, 0.13125f},           // sqrt(X1^5) + K2
        {7, 0.5f, 0.5f, 0.0f, 0.5f},                // sqrt(K1 X1 + K2)
        {7, 0.5f, 0.5f, -0.5f, 0.0f},               // negative argument: 0
        {8, 0.9f, 0.3f, 0.0f, 0.3f},
        {9, 0.5f, 1.0f, 0.1f, 0.45f},               // (K1 X1 + X2)/(K1 + 1) + K2
        {9, 0.5f, -1.0f, 0.1f, 0.0f},               // K1 + 1 = 0
        {10, 0.5f, 1.0f, 0.0f, 0.65f},              // (K1 X1 - X2 + 1)/(K1 + 1) + K2
        {10, 0.5f, -1.0f, 0.3f, 0.0f},
        {11, 0.5f, 1.0f, 0.1f, 0.2f},               // X2 K1 X1 + K2
        {12, 0.1f, 1.0f, 0.0f, 0.5f},               // K1 X1 / X2 + K2
        {13, 0.1f, 0.0f, 0.0f, 0.2f},               // max
        {14, 0.1f, 0.0f, 0.0f, 0.1f},               // min
        {16, 0.5f, 1.0f, 0.1f, 0.4f},               // K1 X1 - X2 + K2
        {1, 1.0f, 1.0f, 0.5f, 1.0f},                // clamped to 0..1
        {16, 0.0f, 1.0f, 0.0f, 0.0f},
    };
    InputChannel& ch = passThroughInput(0);
    ch.x2Package = 1;
    ch.x2Layer = 1;
    ch.x2Channel = 2;
    for (const Case& c : cases) {
        ch.arithFunction = int8_t(c.function);
        ch.x1 = c.x1;
        ch.k1 = c.k1;
        ch.k2 = c.k2;
        cycles(1);
        EXPECT_NEAR(ch.output, c.expected, 1e-5f) << "function " << c.function << " x1 " << c.x1;
    }
}

TEST_F(InputBlocksTest, FunctionTwelveWithoutX2GivesZero) {
    InputChannel& ch = passThroughInput(0, 0.5f);
    ch.arithFunction = 12;
    ch.k1 = 1.0f;
    ch.k2 = 0.3f;
    cycles(1);   // X2 source channel 0: X2 = 0
    EXPECT_EQ(ch.output, 0.0f);
}

TEST_F(InputBlocksTest, FirstOrderFilter) {
    InputChannel& ch = passThroughInput(0, 1.0f);
    ch.filterTime = 2;
    cycles(1, 100);
    EXPECT_NEAR(ch.output, 0.1f / 2.1f, 1e-6f);
    const float f1 = ch.output;
    cycles(1, 100);
    EXPECT_NEAR(ch.output, f1 + (1.0f - f1) * 0.1f / 2.1f, 1e-6f);
    cycles(400, 100);
    EXPECT_NEAR(ch.output, 1.0f, 1e-4f);
}

TEST_F(InputBlocksTest, AlarmSetsOnFilteredValueAndClearsPastHysteresisOnRawValue) {
    InputChannel& ch = passThroughInput(0, 0.15f);
    ch.alarmL1 = 20.0f;
    ch.hystA1 = 5;
    cycles(1);
    EXPECT_EQ(memory.rsb[12], 1);
    EXPECT_TRUE(alarmBit(1, kAlarmL1));
    ch.x1 = 0.24f;   // above the threshold, inside the hysteresis
    cycles(1);
    EXPECT_EQ(memory.rsb[12], 1);
    ch.x1 = 0.26f;
    cycles(1);
    EXPECT_EQ(memory.rsb[12], 0);
    EXPECT_FALSE(alarmBit(1, kAlarmL1));

    // With a slow filter the filtered value is still low while the raw value is past the
    // hysteresis: setting runs first, clearing wins.
    ch.filterTime = 100;
    ch.filtered = 0.1f;
    ch.x1 = 0.3f;
    cycles(1);
    EXPECT_LT(ch.output, 0.2f);
    EXPECT_EQ(memory.rsb[12], 0);
    EXPECT_FALSE(alarmBit(1, kAlarmL1));
}

TEST_F(InputBlocksTest, FourAlarmsUseTheirOwnRegistersAndBits) {
    InputChannel& ch = passThroughInput(5, 0.5f);
    ch.alarmL1 = 60.0f;
    ch.alarmL2 = 70.0f;
    ch.alarmH1 = 40.0f;
    ch.alarmH2 = 30.0f;
    cycles(1);
    EXPECT_EQ(memory.rsb[12 + 5], 1);
    EXPECT_EQ(memory.rsb[74 + 5], 1);
    EXPECT_EQ(memory.rsb[136 + 5], 1);
    EXPECT_EQ(memory.rsb[198 + 5], 1);
    EXPECT_EQ(memory.alarmWords[6], alarmMask(9) | alarmMask(10) | alarmMask(18) | alarmMask(19));

    ch.x1 = 0.0f;   // only the low alarms remain
    cycles(1);
    EXPECT_EQ(memory.alarmWords[6], alarmMask(9) | alarmMask(18));
    EXPECT_EQ(memory.rsb[136 + 5] + memory.rsb[198 + 5], 0);
}

TEST_F(InputBlocksTest, InversionAndConfigurationAlarm) {
    InputChannel& ch = passThroughInput(0, 0.3f);
    ch.invert = 1;
    cycles(1);
    EXPECT_FLOAT_EQ(ch.output, 0.7f);

    ch.pvMax = ch.pvMin;   // an empty range is not processed
    cycles(1);
    EXPECT_EQ(ch.status, 0);
    EXPECT_EQ(ch.output, 0.0f);
    EXPECT_TRUE(alarmBit(1, kAlarmConfiguration));

    // Without its package the channel has no configuration to complain about: the alarm
    // word is cleared whole and the global alarm can end.
    memory.structure.device.slotPackage1 = 0;
    cycles(2);
    EXPECT_EQ(memory.alarmWords[1], 0u);
    EXPECT_EQ(memory.rsb[406], 0);
}

TEST_F(InputBlocksTest, SensorClampThatEmptiesTheRangeIsNotProcessed) {
    InputChannel& ch = passThroughInput(0, 0.5f);
    ch.inputType = 10;          // -200..400
    ch.pvMin = 500.0f;
    ch.pvMax = 900.0f;          // clamped to 400: below pvMin
    ch.alarmH1 = 9999.0f;
    cycles(1);
    EXPECT_EQ(ch.output, 0.0f);
    EXPECT_FALSE(std::isnan(ch.filtered));
    cycles(1);
    EXPECT_EQ(ch.status, 0);    // the status step now sees the empty range
}

TEST_F(InputBlocksTest, DiscreteInputs) {
    DiscreteInputChannel& a = memory.structure.discreteInputChannels[0];
    DiscreteInputChannel& b = memory.structure.discreteInputChannels[9];   // slot 2, input 2
    DiscreteInputChannel& off = memory.structure.discreteInputChannels[23];
    a.blockActive = 1;
    b.blockActive = 1;
    b.invert = 1;
    memory.discreteInputs[0][0] = 1;
    memory.discreteInputs[1][1] = 0;
    memory.discreteInputs[2][7] = 1;
    cycles(1);
    EXPECT_EQ(a.output, 1);
    EXPECT_EQ(memory.rsb[320], 1);
    EXPECT_EQ(b.output, 1);       // inverted 0
    EXPECT_EQ(memory.rsb[329], 1);
    EXPECT_EQ(off.output, 0);     // switched off
    EXPECT_EQ(memory.rsb[343], 0);
    memory.discreteInputs[1][1] = 1;
    cycles(1);
    EXPECT_EQ(b.output, 0);
    EXPECT_EQ(memory.rsb[329], 0);
}

}  // namespace
}  // namespace kt
