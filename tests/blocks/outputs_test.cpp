#include <gtest/gtest.h>

#include "blocks/signal.h"
#include "core/memory.h"
#include "tests/blocks/block_setup.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::alarmBit;
using test::basicLoop;
using test::passThroughInput;

// Analog output 1 of package 2 (record 2; the default packages put the output package in
// slot 2) takes input record 0 as its source.
class AnalogOutputTest : public test::FirmwareTest {
protected:
    AnalogOutputTest() : source(passThroughInput(0, 0.5f)), ao(memory.structure.analogOutputs[2]) {
        memory.structure.aoCalibration[2].rawMin = 100;
        memory.structure.aoCalibration[2].rawMax = 1100;
        ao.blockActive = 1;
        ao.xPackage = 1;
        ao.xLayer = 1;
        ao.xChannel = 1;
        ao.limitLowYL = 0;
        ao.limitHighYH = 100;
        cycles(1);
    }
    static constexpr int kSlot = 213;
    InputChannel& source;
    AnalogOutputChannel& ao;
};

TEST_F(AnalogOutputTest, PassesItsSourceToTheConverter) {
    source.x1 = 0.25f;
    cycles(1);
    EXPECT_FLOAT_EQ(ao.output, 0.25f);
    EXPECT_EQ(memory.aoRawValues[2], 350);
    ao.action = 1;                   // inverted: 0.3 gives 0.7
    source.x1 = 0.3f;
    cycles(1);
    EXPECT_FLOAT_EQ(ao.output, 0.7f);
    EXPECT_FLOAT_EQ(ao.value, 0.3f);
    EXPECT_EQ(memory.aoRawValues[2], 800);
}

TEST_F(AnalogOutputTest, LimitsWithAlarmsAndHysteresis) {
    ao.limitLowYL = 20;
    ao.limitHighYH = 80;
    ao.hysteresisHAY = 5;
    struct Step { float source, output; int low, high; } steps[] = {
        {0.10f, 0.20f, 1, 0},
        {0.24f, 0.24f, 1, 0},        // above YL, within the hysteresis: the alarm stays
        {0.26f, 0.26f, 0, 0},
        {0.90f, 0.80f, 0, 1},
        {0.76f, 0.76f, 0, 1},
        {0.74f, 0.74f, 0, 0},
    };
    for (const Step& s : steps) {
        source.x1 = s.source;
        cycles(1);
        EXPECT_NEAR(ao.output, s.output, 1e-6f) << s.source;
        EXPECT_EQ(memory.rsb[394 + 2], s.low) << s.source;
        EXPECT_EQ(memory.rsb[400 + 2], s.high) << s.source;
        EXPECT_EQ(alarmBit(kSlot, 2), s.low == 1) << s.source;
        EXPECT_EQ(alarmBit(kSlot, 3), s.high == 1) << s.source;
    }
}

TEST_F(AnalogOutputTest, RsbForcesAFixedValue) {
    ao.rsbNumber = 480;              // a special RSB no block writes
    ao.rsbValue = 50;
    source.x1 = 0.9f;
    cycles(1);
    EXPECT_FLOAT_EQ(ao.output, 0.9f);
    memory.rsb[480] = 1;
    cycles(1);
    EXPECT_FLOAT_EQ(ao.output, 0.5f);
    ao.rsbNumber = 5;                // RSB 0..11 cannot force an output
    memory.rsb[5] = 1;
    cycles(1);
    EXPECT_FLOAT_EQ(ao.output, 0.9f);
    ao.rsbNumber = 9000;             // nor a number outside the table
    cycles(1);
    EXPECT_FLOAT_EQ(ao.output, 0.9f);
}

TEST_F(AnalogOutputTest, SwitchedOffAndInvalidOutputs) {
    ao.limitLowYL = 60;
    cycles(1);
    ASSERT_EQ(memory.rsb[396], 1);
    ao.blockActive = 0;
    cycles(1);
    EXPECT_EQ(ao.output, 0.0f);
    EXPECT_EQ(memory.aoRawValues[2], 100);
    EXPECT_EQ(memory.rsb[396], 0);
    EXPECT_EQ(memory.alarmWords[kSlot], 0u);

    // A bad calibration: the output freezes and the configuration alarm shows.
    ao.blockActive = 1;
    cycles(1);
    const float frozen = ao.output;
    memory.structure.aoCalibration[2].rawMax = 100;
    source.x1 = 0.95f;
    cycles(1);
    EXPECT_EQ(ao.status, 0);
    EXPECT_EQ(ao.output, frozen);
    EXPECT_TRUE(alarmBit(kSlot, kAlarmConfiguration));

    // A channel without an output package does not exist: nothing is computed.
    AnalogOutputChannel& missing = memory.structure.analogOutputs[0];
    missing.blockActive = 1;
    missing.xLayer = 1;
    missing.xChannel = 1;
    cycles(1);
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.output, 0.0f);
}

class OutputsPowerOnTest : public test::FirmwareTest {};

TEST_F(OutputsPowerOnTest, RestartValueIsImposedOnTheSourceLoop) {
    passThroughInput(0, 0.5f);
    ControlLoop& loop = basicLoop(0);
    loop.setpoint = 50.0f;           // no deviation: the loop continues where it starts
    loop.powerUpOutput = 80.0f;
    memory.structure.aoCalibration[2].rawMax = 1000;
    AnalogOutputChannel& ao = memory.structure.analogOutputs[2];
    ao.blockActive = 1;
    ao.xPackage = 1;
    ao.xLayer = 7;
    ao.xChannel = 1;
    ao.limitHighYH = 100;
    ao.restartValue = 30;
    emulator.powerOnReset();
    cycles(1);
    EXPECT_FLOAT_EQ(loop.output, 0.3f);
    EXPECT_FLOAT_EQ(memory.loopStates[0].piOutput, 0.3f);
    cycles(1);
    EXPECT_FLOAT_EQ(loop.output, 0.3f);
    EXPECT_FLOAT_EQ(ao.output, 0.3f);
}

class LogicBlockTest : public test::FirmwareTest {
protected:
    LogicBlockTest() : g(memory.structure.logicBlocks[6]) {
        g.blockActive = 1;
        g.x1Layer = 474;             // inputs from two special RSB
        g.x2Layer = 475;
        cycles(1);
    }
    LogicBlock& g;
};

TEST_F(LogicBlockTest, FiveFunctionsAndNegation) {
    struct Case { int function, a, b, expected; } cases[] = {
        {0, 0, 1, 0}, {0, 1, 0, 1},
        {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 0, 1, 1},
        {2, 1, 0, 0}, {2, 1, 1, 1},
        {3, 0, 0, 1}, {3, 0, 1, 0},
        {4, 1, 1, 0}, {4, 0, 1, 1}, {4, 0, 0, 1},
    };
    for (int negate = 0; negate <= 1; ++negate) {
        for (const Case& c : cases) {
            g.logicFunction = int8_t(c.function);
            g.outputLogic = int8_t(negate);
            memory.rsb[474] = int8_t(c.a);
            memory.rsb[475] = int8_t(c.b);
            cycles(1);
            const int expected = negate ? 1 - c.expected : c.expected;
            EXPECT_EQ(g.output, expected) << c.function << " " << c.a << " " << c.b << " " << negate;
            EXPECT_EQ(memory.rsb[376 + 6], expected);
        }
    }
}

TEST_F(LogicBlockTest, BlockOutputsAsInputsAndSwitchingOff) {
    // A discrete input through layer 2, AND an analog input truncated to an integer.
    memory.structure.discreteInputChannels[16].blockActive = 1;   // slot 3, input 1
    memory.discreteInputs[2][0] = 1;
    passThroughInput(0, 0.99f);                                   // truncates to 0
    g.x1Package = 3;
    g.x1Layer = 2;
    g.x1Channel = 1;
    g.x2Package = 1;
    g.x2Layer = 1;
    g.x2Channel = 1;
    g.logicFunction = 2;
    cycles(1);
    EXPECT_EQ(g.output, 0);
    g.logicFunction = 1;
    cycles(1);
    EXPECT_EQ(g.output, 1);
    g.blockActive = 0;
    cycles(1);
    EXPECT_EQ(g.output, 0);
    EXPECT_EQ(memory.rsb[382], 0);
}

TEST_F(LogicBlockTest, RestartLogicHoldsForThePowerOnCycle) {
    g.restartLogic = 1;
    g.logicFunction = 0;
    memory.rsb[474] = 0;
    emulator.powerOnReset();
    cycles(1);
    EXPECT_EQ(g.output, 1);
    cycles(1);
    EXPECT_EQ(g.output, 0);
}

TEST_F(LogicBlockTest, FollowsTheHeatingPathOfATwoStepLoop) {
    passThroughInput(0, 0.5f);
    ControlLoop& loop = basicLoop(0);
    loop.mode = 0;
    loop.controlKind = 1;
    loop.twoThreeStepParam1 = 2.0f;   // 2 s period
    loop.output = 0.5f;               // on for 1 s of every 2
    g.x1Layer = 418;
    g.logicFunction = 0;
    int on = 0, agree = 0;
    for (int k = 0; k < 400; ++k) {
        cycles(1, 10);
        on += g.output;
        agree += g.output == memory.rsb[418];
    }
    EXPECT_EQ(agree, 400);
    EXPECT_NEAR(on, 200, 3);
}

}  // namespace
}  // namespace kt
