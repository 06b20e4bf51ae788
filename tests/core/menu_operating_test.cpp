// The operating display: loop pages, operator keys and the alarm override, driven by keys.
#include <gtest/gtest.h>

#include <string>

#include "blocks/signal.h"
#include "core/memory.h"
#include "core/menu.h"
#include "tests/support/menu_fixture.h"

namespace kt {
namespace {

using test::kDown;
using test::kEnter;
using test::kF;
using test::kLeft;
using test::kRight;
using test::kUp;

// Loop 1 controls analog input 1 of package 1, which reads 25 of 0..100; set point 50.
class OperatingTest : public test::MenuTest {
protected:
    OperatingTest() {
        test::makeInputValid();
        test::makeLoopValid(0);
        ControlLoop& l = loop();
        l.setpoint = 50.0f;
        l.outputRateScale = 1.0f;
        memory.structure.inputChannels[0].x1 = 0.25f;
        cycles(2);
    }
    static ControlLoop& loop(int c = 0) { return memory.structure.controlLoops[c]; }
};

class PowerOnTest : public test::FirmwareTest {};

TEST_F(PowerOnTest, PracForOneSecondThenDashesWithoutLoops) {
    cycles(1);
    EXPECT_STREQ(memory.upperText, "PRAC");
    EXPECT_STREQ(memory.lowerText, "    ");
    EXPECT_EQ(memory.blinkMask, 0);
    cycles(24);
    EXPECT_STREQ(memory.upperText, "PRAC");
    cycles(1);
    EXPECT_STREQ(memory.upperText, "----");
    EXPECT_STREQ(memory.lowerText, "----");
    EXPECT_EQ(memory.loopIndicator, '-');
}

TEST_F(PowerOnTest, PracThenTheFirstPresentLoop) {
    test::makeInputValid();
    test::makeLoopValid(2);
    emulator.powerOnReset();
    cycles(25);
    EXPECT_STREQ(memory.upperText, "PRAC");
    cycles(1);
    EXPECT_EQ(memory.loopIndicator, '3');
    EXPECT_STREQ(memory.lowerText, "0.000");   // output 0 %
    EXPECT_EQ(memory.ledBits & 0x0A, 0x0A);    // manual mode, loop LED
}

TEST_F(OperatingTest, LoopPageShowsPvOutputBarsAndLeds) {
    EXPECT_EQ(upper(), "25.000");
    EXPECT_EQ(lower(), "0.000");
    EXPECT_EQ(memory.loopIndicator, '1');
    EXPECT_EQ(memory.ledBits & 0x3EF, 0x0A);          // mode 0 and the loop LED, no page LED
    EXPECT_EQ(memory.barLower, 0x01F);                // deviation -0.25 of a 50 % range: 5 from the top
    EXPECT_EQ(memory.barUpper, 0x3FF);
    EXPECT_EQ(memory.barOutput, 0x3FF);
    loop().setpoint = 10.0f;                          // deviation +0.15
    cycles(2);
    EXPECT_EQ(memory.barUpper, 0x3F8);
    EXPECT_EQ(memory.barLower, 0x3FF);
    loop().deviationBarRange = 0;
    cycles(2);
    EXPECT_EQ(memory.barUpper, 0x3FF);
    EXPECT_EQ(memory.barLower, 0x3FF);
}

TEST_F(OperatingTest, OutputBarByControlKind) {
    struct Case { int kind; float output; int heat; int cool; uint16_t bar; } cases[] = {
        {0, 0.55f, 0, 0, 0x01F}, {0, 1.0f, 0, 0, 0x000}, {0, 0.0f, 0, 0, 0x3FF},
        {1, 0.5f, 1, 0, 0x07F},  {1, 0.5f, 0, 0, 0x3FF}, {2, 0.5f, 1, 0, 0x3F8},
        {2, 0.5f, 0, 1, 0x07F},  {4, 0.5f, 0, 0, 0x3FF},
    };
    for (const Case& c : cases) {
        loop().controlKind = int8_t(c.kind);
        loop().output = c.output;
        cycles(1);
        // The display reads the path states the output stage left in the previous cycle.
        memory.rsb[418] = int8_t(c.heat);
        memory.rsb[426] = int8_t(c.cool);
        loop().output = c.output;
        cycles(1);
        EXPECT_EQ(memory.barOutput, c.bar) << "kind " << c.kind << " output " << c.output;
    }
}

TEST_F(OperatingTest, PageKeysAndPageLeds) {
    press(kUp);
    EXPECT_EQ(lower(), "50.000");                     // page 1: the set point in use
    EXPECT_EQ(memory.ledBits & 0x300, 0x200);
    press(kUp);
    EXPECT_EQ(lower(), "----");                       // page 2: no alarm
    EXPECT_EQ(memory.ledBits & 0x300, 0x200);
    press(kUp);
    EXPECT_EQ(lower(), "0.000");                      // back to page 0
    EXPECT_EQ(memory.ledBits & 0x300, 0);
    press(kDown);
    EXPECT_EQ(memory.menu.viewMode, 2);
    press(kDown);
    EXPECT_EQ(memory.menu.viewMode, 1);
    press(kDown);
    EXPECT_EQ(memory.menu.viewMode, 0);
    // A stopped self-tuning is browsable: page 3, red LED, "BLAD" and the state digit.
    memory.tuneRecords[0].tuneState = 3;
    press(kDown);
    EXPECT_EQ(upper(), "BLAD");
    EXPECT_EQ(lower(), "   3");
    EXPECT_EQ(memory.ledBits & 0x300, 0x100);
    press(kEnter);                                    // leaves the page and resets the tuning
    EXPECT_EQ(memory.menu.viewMode, 0);
    EXPECT_EQ(memory.tuneRecords[0].tuneState, 0);
    EXPECT_EQ(loop().mode, 0);
}

TEST_F(OperatingTest, SetPointDigitsOnPageOne) {
    press(kUp);
    press(kRight);                                    // digit 0 of "50.000" = tens
    EXPECT_EQ(memory.blinkMask, 0x80);
    press(kUp);
    EXPECT_FLOAT_EQ(loop().setpoint, 60.0f);
    EXPECT_EQ(lower(), "60.000");
    pressTimes(kUp, 5);                               // held at pvMax
    EXPECT_FLOAT_EQ(loop().setpoint, 100.0f);
    EXPECT_EQ(lower(), "100.000");
    press(kRight);
    press(kRight);
    press(kRight);
    press(kRight);                                    // the cycle has a "no digit" position
    EXPECT_EQ(memory.blinkMask, 0);
    press(kUp);                                       // without a digit up is a page key
    EXPECT_EQ(memory.menu.viewMode, 2);
    // In cascade with set-point tracking only an increase is taken: the value shown is the
    // remote set point, and the local one is written when it rises.
    press(kDown);
    loop().spPackage = 1;
    loop().spLayer = 1;
    loop().spChannel = 1;
    loop().balancing = 1;
    loop().setpoint = 40.0f;
    pressTimes(kEnter, 2);
    ASSERT_EQ(loop().mode, 2);
    EXPECT_EQ(lower(), "25.000");
    press(kRight);
    press(kUp);
    EXPECT_FLOAT_EQ(loop().setpoint, 35.0f);
    press(kDown);
    EXPECT_FLOAT_EQ(loop().setpoint, 35.0f);
}

TEST_F(OperatingTest, ManualOutputKeysWithinTheLimits) {
    loop().outputMax = 80.0f;
    press(kRight);
    EXPECT_FLOAT_EQ(loop().output, 0.01f);
    EXPECT_EQ(lower(), "1.000");
    memory.keyCode = kRight;                          // operating keys repeat while held
    cycles(250);
    memory.keyCode = 0;
    cycles(1);
    EXPECT_FLOAT_EQ(loop().output, 0.8f);
    EXPECT_EQ(memory.loopStates[0].outputLimited, 1);
    EXPECT_EQ(memory.barOutput, 0x003);
    press(kLeft);
    EXPECT_NEAR(loop().output, 0.79f, 1e-6);
    EXPECT_EQ(memory.loopStates[0].outputLimited, 0);
}

// A valve motor takes the manual step as travel: with position feedback (kind 3) the output
// itself stays, without it (kind 4) the output moves too; either way the valve opens.
TEST_F(OperatingTest, ManualStepDrivesAValveMotor) {
    struct Case { int kind; float output; } cases[] = {{3, 0.0f}, {4, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        loop().controlKind = int8_t(c.kind);
        loop().output = 0.0f;
        loop().outputRateScale = 10.0f;
        loop().twoThreeStepParam1 = 10.0f;   // full travel in 10 s: the step is 100 ticks
        loop().twoThreeStepParam2 = 0.0f;
        loop().twoThreeStepParam3 = 0.0f;
        cycles(100);                         // paths idle, pauses over
        ASSERT_EQ(memory.rsb[418], 0);
        press(kRight);
        EXPECT_FLOAT_EQ(loop().output, c.output);
        EXPECT_EQ(memory.rsb[418], 1);       // open path
        EXPECT_EQ(memory.rsb[426], 0);
    }
}

TEST_F(OperatingTest, EnterStepsTheModeThroughTheLoop) {
    press(kEnter);
    EXPECT_EQ(loop().mode, 1);
    press(kEnter);                                    // cascade without a remote set point
    EXPECT_EQ(loop().mode, 0);
    loop().spPackage = 1;
    loop().spLayer = 1;
    loop().spChannel = 1;
    press(kEnter);
    press(kEnter);
    EXPECT_EQ(loop().mode, 2);
    EXPECT_EQ(memory.ledBits & 0xC8, 0x80);
    press(kEnter);
    EXPECT_EQ(loop().mode, 0);
}

TEST_F(OperatingTest, FunctionKeyChangesLoopsAndShowsInputsAndOutputs) {
    test::makeLoopValid(3);
    cycles(1);
    press(kF + kUp);
    EXPECT_EQ(memory.loopIndicator, '4');
    press(kF + kUp);
    EXPECT_EQ(memory.loopIndicator, '1');
    press(kF + kDown);
    EXPECT_EQ(memory.loopIndicator, '4');
    // Input page while F is held.
    memory.keyCode = kF + kRight;
    cycles(1);
    memory.keyCode = kF;
    cycles(1);
    EXPECT_EQ(upper(), "in11");
    EXPECT_EQ(lower(), "25.000");
    memory.keyCode = 0;
    cycles(1);
    EXPECT_EQ(memory.menu.viewMode, 0);
    EXPECT_EQ(upper(), "25.000");
    // Output page: the analog outputs of package 2.
    memory.keyCode = kF + kLeft;
    cycles(1);
    memory.keyCode = kF;
    cycles(1);
    EXPECT_EQ(upper(), "ou21");
    EXPECT_EQ(lower(), "0.000");
    memory.keyCode = kF + kLeft;
    cycles(1);
    memory.keyCode = kF;
    cycles(1);
    EXPECT_EQ(upper(), "ou22");
    memory.keyCode = 0;
    cycles(1);
    // Automatic switching between the present loops.
    device.channelCycleTime = 2;
    cycles(45);
    EXPECT_EQ(memory.loopIndicator, '4');
    cycles(10);
    EXPECT_EQ(memory.loopIndicator, '1');
    cycles(40);
    EXPECT_EQ(memory.loopIndicator, '1');
    cycles(10);
    EXPECT_EQ(memory.loopIndicator, '4');
}

// Each function + right moves to the next present input, each function + left to the next
// analog output, also when the page is entered afresh.
TEST_F(OperatingTest, InputAndOutputPagesStepOnEveryPress) {
    InputChannel& third = memory.structure.inputChannels[2];
    memory.structure.aiCalibration[2].rawMax = 4095;
    third.pvMax = 10.0f;
    third.alarmL1 = third.alarmL2 = -999.0f;
    third.alarmH1 = third.alarmH2 = 9999.0f;
    third.blockActive = 1;
    third.x1 = 0.5f;
    cycles(2);
    ASSERT_EQ(memory.menu.viewChannel, 0);   // power-on put it on the first valid input
    // viewChannel is shared: the output step starts after the input last shown (channel 2).
    const struct { int key; const char* upper; } presses[] = {
        {kRight, "in13"}, {kRight, "in11"}, {kRight, "in13"}, {kLeft, "ou22"}, {kLeft, "ou21"},
    };
    for (const auto& p : presses) {
        memory.keyCode = int8_t(kF + p.key);
        cycles(1);
        EXPECT_EQ(upper(), p.upper);
        memory.keyCode = 0;   // F released: back to page 0 before the next visit
        cycles(1);
        EXPECT_EQ(memory.menu.viewMode, 0);
    }
}

// A shown loop that stops being valid gives way to the first valid one; dashes only
// when no loop is left.
TEST_F(OperatingTest, ShownLoopThatDisappearsGivesWayToAValidOne) {
    test::makeLoopValid(3);
    cycles(1);
    press(kF + kUp);
    ASSERT_EQ(memory.loopIndicator, '4');
    loop(3).blockActive = 0;
    cycles(2);
    EXPECT_EQ(memory.loopIndicator, '1');
    EXPECT_EQ(upper(), "25.000");
    loop(0).blockActive = 0;
    cycles(2);
    EXPECT_EQ(memory.loopIndicator, '-');
    EXPECT_EQ(upper(), "----");
    EXPECT_EQ(memory.ledBits & 0x02, 0);
}

TEST_F(OperatingTest, ManualStationShowsAndSetsARatio) {
    loop().controlAlgorithm = 18;
    cycles(1);
    EXPECT_EQ(upper(), "STAC");
    loop().auxChannel = 3;
    loop().output = 0.2f;
    cycles(1);
    EXPECT_EQ(upper(), "ST 3");
    EXPECT_EQ(lower(), "2.000");
    EXPECT_FLOAT_EQ(loop(2).ratio, 2.0f);
    press(kRight);                                    // a tenth of the output per unit of rate
    EXPECT_NEAR(loop().output, 0.3f, 1e-6);
    EXPECT_EQ(lower(), "3.000");
    loop().output = 0.0f;
    cycles(1);
    EXPECT_FLOAT_EQ(loop(2).ratio, 0.000001f);
    press(kUp);                                       // the station's pages skip the set point
    EXPECT_EQ(memory.menu.viewMode, 2);
    press(kDown);
    EXPECT_EQ(memory.menu.viewMode, 0);
}

TEST_F(OperatingTest, FinishedTuningResultsAndTheirAcceptance) {
    TuneRecord& t = memory.tuneRecords[0];
    t.tuneState = 13;
    t.modelT = 20.0f;
    t.modelL = 5.0f;
    t.modelK = 2.0f;
    t.resultKp = 2.4f;
    t.resultTi = 10.0f;
    t.resultTd = 2.5f;
    press(kDown);
    EXPECT_EQ(upper(), "P 01");
    EXPECT_EQ(lower(), "20.000");
    press(kRight);
    press(kRight);
    press(kRight);
    EXPECT_EQ(upper(), "P 04");
    EXPECT_EQ(lower(), "2.400");
    press(kLeft);
    press(kLeft);
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(upper(), "P 06");
    press(kF + kUp);
    EXPECT_FLOAT_EQ(loop().kp, 2.4f);
    EXPECT_FLOAT_EQ(loop().ti, 10.0f);
    EXPECT_FLOAT_EQ(loop().td, 2.5f);
    EXPECT_FLOAT_EQ(loop().tunePredictK, 2.0f);
    EXPECT_FLOAT_EQ(loop().tunePredictT, 20.0f);
    EXPECT_FLOAT_EQ(loop().tunePredictTd, 5.0f);
    EXPECT_EQ(t.tuneState, 0);
    EXPECT_EQ(memory.menu.viewMode, 0);
}

// The page keys by themselves: the display task alone, with the loop state held still.
TEST_F(OperatingTest, PageKeyTable) {
    struct Case { int page; int key; int activeFunction; int tune; int algorithm; int to; } cases[] = {
        {0, kUp, 0, 0, 1, 1},   {0, kUp, 0, 0, 18, 2},  {0, kDown, 1, 0, 1, 5}, {0, kDown, 2, 13, 1, 4},
        {0, kDown, 3, 0, 1, 6}, {0, kDown, 4, 0, 1, 9}, {0, kDown, 5, 0, 1, 10}, {0, kDown, 0, 5, 1, 3},
        {0, kDown, 0, 13, 1, 3}, {0, kDown, 0, 11, 1, 2}, {1, kUp, 0, 0, 1, 2}, {1, kDown, 0, 0, 1, 0},
        {2, kUp, 1, 13, 1, 3},  {2, kUp, 4, 0, 1, 9},   {2, kUp, 0, 0, 1, 0},   {2, kDown, 0, 0, 1, 1},
        {2, kDown, 0, 0, 18, 0}, {3, kUp, 2, 0, 1, 4},  {3, kUp, 5, 0, 1, 0},   {3, kDown, 0, 0, 1, 2},
        {4, kUp, 0, 0, 1, 0},   {5, kDown, 0, 9, 1, 3}, {6, kDown, 0, 13, 1, 2}, {9, kDown, 0, 0, 1, 2},
        {10, kDown, 0, 1, 1, 3},
        // Pages 7 and 8 last only while F is held, so a plain key finds page 0 again.
        {7, kDown, 0, 0, 1, 2}, {8, kUp, 0, 0, 1, 1},
    };
    memory.timeStep = 0.04f;
    for (const Case& c : cases) {
        memory.menu.viewMode = uint8_t(c.page);
        memory.menu.digitPos = 5;
        memory.loopStates[0].activeFunction = uint8_t(c.activeFunction);
        memory.tuneRecords[0].tuneState = uint8_t(c.tune);
        loop().controlAlgorithm = int8_t(c.algorithm);
        memory.keyCode = int8_t(c.key);
        displayTask();
        memory.keyCode = 0;
        displayTask();
        EXPECT_EQ(memory.menu.viewMode, c.to) << "page " << c.page << " key " << c.key << " function "
                                              << c.activeFunction << " tune " << c.tune;
    }
}

TEST_F(OperatingTest, FunctionPagesShowTheirValuesOrZeros) {
    struct Case { int page; int activeFunction; int mode; const char* lower; } cases[] = {
        {5, 0, 0, "0001"},   // 1 January
        {4, 0, 0, "0000"},   {4, 2, 2, "0007"},
        {6, 0, 0, "0000"},   {6, 3, 0, "0012"},
        {9, 0, 0, "0000"},   {9, 4, 0, "0033"},
        {10, 4, 0, "0000"},  {10, 7, 0, "0033"},
    };
    memory.timeStep = 0.04f;
    loop().programTableStart = 10;
    loop().programTableNow = 33;
    memory.loopStates[0].pvTableIndex = 3;
    memory.loopStates[0].programStep = 7;
    memory.loopStates[0].repeatCounter = 0;
    for (const Case& c : cases) {
        memory.menu.viewMode = uint8_t(c.page);
        memory.loopStates[0].activeFunction = uint8_t(c.activeFunction);
        loop().mode = int8_t(c.mode);
        displayTask();
        EXPECT_EQ(lower(), c.lower) << "page " << c.page;
    }
    // A repeated program step alternates with "P" and the repeats left, second by second.
    memory.menu.viewMode = 4;
    memory.loopStates[0].activeFunction = 2;
    memory.loopStates[0].repeatCounter = 3;
    loop().mode = 2;
    memory.clock.second = 0;
    displayTask();
    EXPECT_EQ(lower(), "0007");
    memory.clock.second = 1;
    displayTask();
    EXPECT_EQ(lower(), "P002");
}

// The transmission alarm of the device (slot 0, bit 17) overrides the lower row.
class AlarmTest : public OperatingTest {
protected:
    AlarmTest() {
        device.networkAddress = 1;
        device.linkTimeoutAlt = 1;
        cycles(30);
    }
};

TEST_F(AlarmTest, OverrideSoundsAndIsAcknowledged) {
    EXPECT_EQ(lower(), "A00T");
    EXPECT_EQ(upper(), "25.000");
    EXPECT_TRUE(memory.menu.alarmShown);
    // The alarm sound starts each even second once.
    int sounds = 0;
    for (int i = 0; i < 100; ++i) {
        cycles(1);
        if (memory.soundRequest == 2) {
            ++sounds;
            EXPECT_EQ(memory.clock.second % 2, 0);
        }
    }
    EXPECT_EQ(sounds, 2);
    press(kF + kEnter);                               // no programming while an alarm is shown
    EXPECT_FALSE(inProgrammingMode());
    press(kF + kUp);
    EXPECT_EQ(memory.alarmLatched[0], 0u);
    EXPECT_NE(memory.alarmWords[0], 0u);
    EXPECT_EQ(lower(), "0.000");
    EXPECT_FALSE(memory.menu.alarmShown);
    // The list still has it while the alarm is current.
    press(kUp);
    press(kUp);
    EXPECT_EQ(lower(), "A00T");
    EXPECT_EQ(memory.menu.viewMode, 2);
}

// After an acknowledgement the override moves on to the next latched alarm after the one it
// showed, wrapping to the top of the list, and rests at slot 0 bit 1 when none is left.
TEST_F(OperatingTest, AcknowledgedAlarmGivesWayToTheNextOneInTheList) {
    for (int slot : {65, 107, 128}) memory.alarmLatched[slot] = alarmMask(2);
    memory.lastAlarmSlot = 107;
    memory.lastAlarmBit = 2;
    cycles(1);
    ASSERT_TRUE(memory.menu.alarmShown);
    for (int next : {128, 65}) {
        press(kF + kUp);
        EXPECT_EQ(memory.lastAlarmSlot, next);
        EXPECT_EQ(memory.lastAlarmBit, 2);
        cycles(1);
        EXPECT_TRUE(memory.menu.alarmShown) << next;
    }
    press(kF + kUp);
    EXPECT_EQ(memory.lastAlarmSlot, 0);
    EXPECT_EQ(memory.lastAlarmBit, 1);
    cycles(1);
    EXPECT_FALSE(memory.menu.alarmShown);
    EXPECT_EQ(lower(), "0.000");
}

TEST_F(AlarmTest, BlockingDecidesOverrideAndSound) {
    struct Case { int blocking; bool shown; bool sound; } cases[] = {
        {0, true, true}, {1, true, false}, {2, false, false},
    };
    for (const Case& c : cases) {
        device.alarmBlocking = int16_t(c.blocking);
        bool shown = false, sound = false;
        for (int i = 0; i < 60; ++i) {
            cycles(1);
            shown |= lower() == "A00T";
            sound |= memory.soundRequest == 2;
        }
        EXPECT_EQ(shown, c.shown) << "blocking " << c.blocking;
        EXPECT_EQ(sound, c.sound) << "blocking " << c.blocking;
    }
}

TEST_F(AlarmTest, ListWalksTheSetBitsAndShowsDeviationLeds) {
    press(kF + kUp);                                  // acknowledge the transmission alarm
    loop().deviationAlarmLow = 10;                    // deviation -0.25 raises bit 12
    cycles(2);
    EXPECT_EQ(lower(), "A71l");                       // the next latched alarm overrides
    EXPECT_EQ(memory.ledBits & 0x05, 0x04);
    press(kF + kDown);
    EXPECT_EQ(lower(), "0.000");
    pressTimes(kUp, 2);
    EXPECT_EQ(lower(), "A00T");
    press(kRight);
    EXPECT_EQ(lower(), "A71l");
    press(kRight);
    EXPECT_EQ(lower(), "A00T");                       // wraps
    press(kLeft);
    EXPECT_EQ(lower(), "A71l");
    // The indicator alternates the alarm's package and "A".
    bool sawA = false;
    for (int i = 0; i < 60; ++i) {
        cycles(1);
        sawA |= memory.loopIndicator == 'A';
    }
    EXPECT_TRUE(sawA);
}

}  // namespace
}  // namespace kt
