// The programming menu driven by key sequences, checked on the display rows and blink mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/emulator.h"
#include "core/memory.h"
#include "core/menu.h"
#include "core/params.h"
#include "tests/support/menu_fixture.h"

namespace kt {
namespace {

using test::kDown;
using test::kEnter;
using test::kF;
using test::kLeft;
using test::kRight;
using test::kUp;

class ProgrammingTest : public test::MenuTest {
protected:
    // From the layer-0 address: cursor to the parameter field and up to parameter n.
    void toDeviceParam(int n) {
        pressTimes(kRight, 2);
        pressTimes(kUp, n - 1);
    }
    // Dials a four-digit number at a password prompt (from 0000, digit 3 selected).
    void dial(int value) {
        const int digits[4] = {value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
        for (int d = 0; d < 4; ++d) {
            press(kRight);   // digit 3 -> 0 -> 1 -> 2 -> 3
            pressTimes(kUp, digits[d]);
        }
    }
};

TEST_F(ProgrammingTest, WithoutPasswordStraightToLayerZeroAddress) {
    memory.keyCode = kF + kEnter;
    cycles(1);
    memory.keyCode = 0;
    EXPECT_EQ(upper(), "PROG");
    EXPECT_EQ(lower(), "    ");
    EXPECT_EQ(memory.blinkMask, 0);
    EXPECT_TRUE(inProgrammingMode());
    cycles(23);
    EXPECT_EQ(upper(), "PROG");   // 24 cycles of 40 ms: still inside the second
    cycles(2);
    EXPECT_EQ(upper(), "0101");
    EXPECT_EQ(lower(), "0000");   // alarmBlocking
    EXPECT_EQ(memory.blinkMask, 0x08);
    EXPECT_EQ(memory.loopIndicator, 'P');
    EXPECT_EQ(memory.ledBits & ~0x10, 0);
    EXPECT_EQ(memory.barUpper, 0x3FF);
    EXPECT_EQ(memory.barOutput, 0x3FF);
}

TEST_F(ProgrammingTest, PasswordNeedsThreeQuietSecondsAtPas1) {
    device.passwordProgramming = 25;
    enterProgramming();
    // Power-on leaves the prompt at the second password; enter switches to the first.
    EXPECT_EQ(upper(), "PAS2");
    press(kEnter);
    EXPECT_EQ(upper(), "PAS1");
    EXPECT_EQ(lower(), "0000");
    EXPECT_EQ(memory.blinkMask, 0x10);
    dial(25);
    EXPECT_EQ(lower(), "0025");
    EXPECT_EQ(device.passwordEntry, 25);
    cycles(72);   // 2.92 s after the last up press (one release cycle already ran)
    EXPECT_EQ(upper(), "PAS1");
    press(kUp);
    press(kDown);   // back to 25, and the three seconds start again
    cycles(73);
    EXPECT_EQ(upper(), "PAS1");
    cycles(2);
    EXPECT_EQ(upper(), "0101");
    EXPECT_EQ(memory.blinkMask, 0x08);
}

TEST_F(ProgrammingTest, WrongPasswordNeverOpens) {
    device.passwordProgramming = 25;
    enterProgramming();
    press(kEnter);
    dial(24);
    cycles(200);
    EXPECT_EQ(upper(), "PAS1");
}

TEST_F(ProgrammingTest, Password9999NeedsDiscreteInputOne) {
    device.passwordProgramming = 9999;
    enterProgramming();
    press(kEnter);
    dial(9999);
    EXPECT_EQ(lower(), "9999");
    cycles(150);
    EXPECT_EQ(upper(), "PAS1");
    memory.structure.discreteInputChannels[0].output = 1;
    cycles(1);
    EXPECT_EQ(upper(), "0101");
}

TEST_F(ProgrammingTest, SelectedParametersBehindSecondPassword) {
    device.passwordProgramming = 25;
    device.passwordSelected = 7;
    memory.structure.controlLoops[0].kp = 2.5f;
    enterProgramming();
    EXPECT_EQ(upper(), "PAS2");
    dial(7);
    cycles(80);
    EXPECT_EQ(upper(), "E101");   // loop parameter 9, controlKind
    EXPECT_EQ(memory.menu.descIndex, 9);
    pressTimes(kRight, 2);
    pressTimes(kUp, 2);           // selected parameter 3 = kp
    EXPECT_EQ(upper(), "E103");
    EXPECT_EQ(lower(), "2.500");
    press(kDown);
    press(kDown);
    press(kDown);                 // wraps 1 -> 12: outputRateScale
    EXPECT_EQ(upper(), "E112");
    EXPECT_EQ(memory.menu.descIndex, 36);
    press(kLeft);
    press(kLeft);                 // layer field: no layer change here
    press(kUp);
    EXPECT_EQ(upper(), "E112");
    // A package change puts the menu at layer 0, parameter 1; in this menu that number still
    // means its first selected entry, never the programming password (entry 1).
    menuToDeviceParams();
    cycles(1);
    EXPECT_EQ(memory.menu.currentLayer, 0);
    EXPECT_EQ(memory.menu.paramNo, 1);
    EXPECT_EQ(memory.menu.descIndex, 9);
    EXPECT_NE(lower(), "0025");
    // Enter on PAS1 goes to PAS2 only when a second password exists.
    leaveProgramming();
    device.passwordSelected = 0;
    enterProgramming();
    EXPECT_EQ(upper(), "PAS1");
    press(kEnter);
    EXPECT_EQ(upper(), "PAS1");
}

// Up on the layer field through every present layer, for several package sets.
TEST_F(ProgrammingTest, LayerStepSkipsAbsentPackages) {
    struct Case { int codes[3]; int q700Lock; int bLock; const char* layers; } cases[] = {
        {{1, 2, 3}, 0, 0, "0123456789Abb"},
        {{0, 2, 3}, 0, 0, "023456789Abb"},    // no analog inputs, no Q700
        {{0, 2, 3}, 1, 0, "0123456789Abb"},   // a Q700 package carries layer 1
        {{1, 0, 0}, 0, 0, "01345678bbb"},
        {{1, 2, 3}, 0, 1, "0123456789AA"},    // layer b locked: A is the top
        {{1, 2, 0}, 0, 1, "0134567899"},
        {{1, 0, 0}, 0, 1, "01345678"},
    };
    for (const Case& c : cases) {
        for (int s = 0; s < 3; ++s) emulator.slotCodes[s] = c.codes[s];
        device.q700Lock = int16_t(c.q700Lock);
        device.q700Package4 = int16_t(c.q700Lock ? 1 : 0);
        device.layerBLock = int16_t(c.bLock);
        emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
        cycles(1);
        enterProgramming();
        std::string seen;
        for (size_t i = 0; i < std::string(c.layers).size(); ++i) {
            seen += upper()[0];
            press(kUp);
        }
        EXPECT_EQ(seen, c.layers) << c.codes[0] << c.codes[1] << c.codes[2] << " lock " << c.bLock;
        leaveProgramming();
    }
}

TEST_F(ProgrammingTest, ChannelAndParameterFieldsWrap) {
    enterProgramming();
    press(kUp);                 // layer 1, package 1 (10 analog inputs)
    press(kRight);
    EXPECT_EQ(memory.blinkMask, 0x04);
    press(kDown);
    EXPECT_EQ(upper(), "1:01");  // channel 10 shows as the character after 9
    press(kUp);
    EXPECT_EQ(upper(), "1101");
    press(kRight);
    EXPECT_EQ(memory.blinkMask, 0x03);
    press(kDown);
    EXPECT_EQ(upper(), "1120");
    press(kRight);              // wraps to the layer field
    EXPECT_EQ(memory.blinkMask, 0x08);
    press(kLeft);
    EXPECT_EQ(memory.blinkMask, 0x03);
    // A layer change starts again at channel 1, parameter 1.
    press(kLeft);
    press(kLeft);
    press(kUp);
    EXPECT_EQ(upper(), "2101");
}

TEST_F(ProgrammingTest, FunctionKeyStepsPackagesOfTheLayer) {
    emulator.slotCodes[0] = 1;
    emulator.slotCodes[1] = 4;   // five analog inputs
    emulator.slotCodes[2] = 2;
    emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
    enterProgramming();
    press(kUp);
    press(kRight);
    pressTimes(kUp, 7);          // channel 8 of package 1
    EXPECT_EQ(upper(), "1801");
    press(kF + kUp);
    EXPECT_EQ(memory.menu.currentPackage, 2);
    EXPECT_EQ(upper(), "1101");  // package 2 has only five channels
    press(kDown);
    EXPECT_EQ(upper(), "1501");
    press(kF + kDown);
    EXPECT_EQ(memory.menu.currentPackage, 1);
    // The package digit alternates with "P" on the indicator each second.
    bool sawP = false, sawDigit = false;
    for (int i = 0; i < 60; ++i) {
        cycles(1);
        sawP |= memory.loopIndicator == 'P';
        sawDigit |= memory.loopIndicator == '1';
    }
    EXPECT_TRUE(sawP && sawDigit);
}

TEST_F(ProgrammingTest, TablesBelowLayerZero) {
    memory.structure.tableRows[100].rowKp = 1.5f;
    enterProgramming();
    memory.keyCode = kDown;
    cycles(1);
    memory.keyCode = 0;
    EXPECT_EQ(upper(), "TABL");
    cycles(25);
    EXPECT_EQ(upper(), "0011");
    EXPECT_EQ(memory.loopIndicator, 't');
    EXPECT_EQ(memory.blinkMask, 0x01);
    press(kUp);
    EXPECT_EQ(upper(), "0012");
    EXPECT_EQ(lower(), "0.000");
    press(kRight);              // hundreds of the row number
    EXPECT_EQ(memory.blinkMask, 0x08);
    press(kUp);
    EXPECT_EQ(upper(), "1012");
    EXPECT_EQ(lower(), "1.500");   // row 101 is tableRows[100]
    press(kLeft);
    press(kUp);                 // entry 3 of the row
    EXPECT_EQ(upper(), "1013");
    press(kLeft);               // units of the row number
    press(kUp);
    EXPECT_EQ(upper(), "1023");
    press(kLeft);
    press(kLeft);
    pressTimes(kUp, 5);         // held at 400
    EXPECT_EQ(upper(), "4003");
    pressTimes(kDown, 4);       // held at 1
    EXPECT_EQ(upper(), "0013");
    memory.keyCode = kDown;     // down from row 1 leaves the tables
    cycles(1);
    memory.keyCode = 0;
    EXPECT_EQ(upper(), "PROG");
    cycles(25);
    EXPECT_EQ(upper(), "0101");
    EXPECT_EQ(memory.blinkMask, 0x08);
}

TEST_F(ProgrammingTest, TableEntriesAreTheRowFields) {
    memory.structure.tableRows[0].rowKp = 1.5f;
    memory.structure.tableRows[0].rowRsb = 17;
    enterProgramming();
    press(kDown);
    cycles(25);
    press(kUp);
    EXPECT_EQ(lower(), "1.500");
    pressTimes(kUp, 3);
    EXPECT_EQ(upper(), "0015");
    EXPECT_EQ(lower(), "0017");
    press(kUp);
    EXPECT_EQ(upper(), "0011");   // entry wraps 4 -> 0
}

TEST_F(ProgrammingTest, HexadecimalDigitsOfUnsignedParameters) {
    writeParam(kCodeAiCalibration, 0, 1, 255.0f);
    enterProgramming();
    pressTimes(kUp, 11);
    EXPECT_EQ(upper(), "b101");
    EXPECT_EQ(lower(), "00ff");
    press(kEnter);
    EXPECT_EQ(memory.blinkMask, 0x10);
    press(kLeft);
    EXPECT_EQ(memory.blinkMask, 0x20);
    press(kUp);
    EXPECT_EQ(lower(), "010f");
    EXPECT_EQ(memory.structure.aiCalibration[0].rawMin, 0x10F);
    press(kLeft);
    press(kLeft);
    press(kUp);
    EXPECT_EQ(lower(), "110f");
}

TEST_F(ProgrammingTest, LayerBGroupsHaveTheirOwnChannelLimits) {
    writeParam(kCodeAoCalibration, 0, 1, 7.0f);   // package 2 (kind 7) channel 1 raw min
    writeParam(kCodeAoCalibration, 2, 1, 9.0f);
    writeParam(kCodePackageFlags, 1, 1, 11.0f);   // package 1, channel 2, flag 1
    enterProgramming();
    pressTimes(kUp, 11);
    pressTimes(kRight, 2);
    pressTimes(kUp, 6);          // parameter 7: flag 1 of package 1
    EXPECT_EQ(upper(), "b107");
    press(kLeft);
    press(kUp);                  // channel 2
    EXPECT_EQ(lower(), "0011");
    press(kUp);                  // channel 3: the flags exist for two channels only
    EXPECT_EQ(upper(), "b307");
    EXPECT_EQ(lower(), "0000");
    press(kEnter);
    press(kUp);                  // nothing is stored beyond the group
    EXPECT_EQ(lower(), "0000");
    EXPECT_EQ(memory.structure.packageFlags[2].flag1, 0);
    press(kEnter);
    press(kLeft);
    press(kUp);
    press(kF + kUp);             // package 2: analog outputs
    EXPECT_EQ(memory.menu.currentPackage, 2);
    EXPECT_EQ(upper(), "b107");
    EXPECT_EQ(lower(), "0000");  // no flags on an output package
    press(kRight);
    pressTimes(kDown, 3);        // parameter 4: raw minimum of the output channel
    EXPECT_EQ(upper(), "b104");
    EXPECT_EQ(lower(), "0009");  // aoCalibration record 2 = package 2, channel 1
    press(kDown);
    press(kDown);                // parameter 2: no analog inputs on this package
    EXPECT_EQ(lower(), "0000");
    press(kUp);                  // parameter 3, the live reading, is always 0000
    EXPECT_EQ(lower(), "0000");
}

TEST_F(ProgrammingTest, EditingStaysWithinTheDescriptorLimits) {
    device.passwordSelected = 9995;
    enterProgramming();
    toDeviceParam(2);
    EXPECT_EQ(lower(), "9995");
    press(kEnter);
    press(kLeft);                // tens
    press(kUp);
    EXPECT_EQ(lower(), "9999");
    EXPECT_EQ(device.passwordSelected, 9999);
    press(kLeft);
    press(kLeft);                // thousands
    pressTimes(kDown, 12);
    EXPECT_EQ(lower(), "0000");
    EXPECT_EQ(device.passwordSelected, 0);
    // A read-only parameter changes nowhere.
    press(kEnter);
    pressTimes(kUp, 23);         // parameter 25, firmwareVersion
    EXPECT_EQ(upper(), "0125");
    press(kEnter);
    press(kUp);
    EXPECT_EQ(lower(), "0221");
    EXPECT_EQ(device.firmwareVersion, 221);
}

TEST_F(ProgrammingTest, FloatDigitsFollowTheUnitsPosition) {
    memory.structure.controlLoops[0].kp = 2.5f;
    memory.structure.controlLoops[0].setpoint = -12.5f;
    enterProgramming();
    pressTimes(kUp, 7);
    EXPECT_EQ(upper(), "7101");
    pressTimes(kRight, 2);
    pressTimes(kUp, 13);
    EXPECT_EQ(upper(), "7114");
    EXPECT_EQ(lower(), "2.500");
    press(kEnter);               // digit 3 of "2.500" is the thousandths
    press(kUp);
    EXPECT_EQ(lower(), "2.501");
    press(kRight);               // digit 0: units
    pressTimes(kUp, 100);        // limited to 99.99
    EXPECT_EQ(lower(), "99.990");
    EXPECT_FLOAT_EQ(memory.structure.controlLoops[0].kp, 99.99f);
    pressTimes(kDown, 200);      // limited to 0.1
    EXPECT_EQ(lower(), "0.100");
    // A negative value: the "-" takes a position and is skipped by the digit keys.
    press(kEnter);
    pressTimes(kUp, 6);          // parameter 20, setpoint
    EXPECT_EQ(lower(), "-12.500");
    press(kEnter);               // digit 3 = tenths
    press(kRight);               // digit 0 is "-": skipped to digit 1, the tens
    EXPECT_EQ(memory.blinkMask, 0x40);
    press(kUp);
    EXPECT_EQ(lower(), "-2.500");
    press(kUp);                  // "-2.500": digit 1 is now the units
    EXPECT_EQ(lower(), "-1.500");
    pressTimes(kUp, 2);
    EXPECT_EQ(lower(), "0.500");
    press(kLeft);
    EXPECT_EQ(memory.blinkMask, 0x80);
    press(kDown);                // negative with digit 0: the selection moves on to digit 1
    EXPECT_EQ(lower(), "-0.500");
    EXPECT_EQ(memory.blinkMask, 0x40);
}

// Changing the tuning rule or criterion recomputes a finished or failed tuning of the loop.
TEST_F(ProgrammingTest, TuningRuleChangeRecomputesTheSettings) {
    struct Case { int state; int param; int after; } cases[] = {
        {13, 45, 4},   // nothing recorded: the identification fails
        {4, 48, 4},
        {0, 45, 0},    // idle: nothing to recompute
        {13, 46, 13},  // another parameter
    };
    for (const Case& c : cases) {
        memory.tuneRecords[1].tuneState = uint8_t(c.state);
        memory.tuneRecords[1].sampleCount = 0;
        enterProgramming();
        pressTimes(kUp, 7);
        press(kRight);
        press(kUp);              // loop 2
        press(kRight);
        pressTimes(kUp, c.param - 1);
        press(kEnter);
        press(kUp);
        EXPECT_EQ(memory.tuneRecords[1].tuneState, c.after) << "state " << c.state << " param " << c.param;
        leaveProgramming();
    }
}

TEST_F(ProgrammingTest, ClockParameterEditReachesTheClock) {
    enterProgramming();
    toDeviceParam(11);           // clockHours
    press(kEnter);
    press(kLeft);
    memory.keyCode = kUp;
    cycles(1);
    memory.keyCode = 0;
    EXPECT_EQ(memory.clock.hour, 22);   // 12 + 10, stored and set at once
    cycles(2);
    EXPECT_EQ(device.clockHours, 12);   // the PC's time comes back
}

TEST_F(ProgrammingTest, LeavingProgrammingShowsPrac) {
    enterProgramming();
    memory.keyCode = kF + kEnter;
    cycles(1);
    memory.keyCode = 0;
    EXPECT_FALSE(inProgrammingMode());
    EXPECT_EQ(upper(), "PRAC");
    EXPECT_EQ(memory.blinkMask, 0);
    cycles(25);
    EXPECT_EQ(upper(), "----");
    EXPECT_EQ(memory.loopIndicator, '-');
}

TEST_F(ProgrammingTest, PackagesDialogPutsTheMenuBackAtLayerZero) {
    enterProgramming();
    pressTimes(kUp, 3);
    pressTimes(kRight, 2);
    pressTimes(kUp, 4);
    EXPECT_EQ(upper(), "3105");
    menuToDeviceParams();
    cycles(1);
    EXPECT_EQ(upper(), "0101");
    selectLayer(3, 1);           // layer 1 from package 3 wraps to the first analog-input slot
    EXPECT_EQ(memory.menu.currentPackage, 1);
    EXPECT_EQ(memory.menu.channelCount, 10);
}

// Held keys: up repeats at the growing rate, left and right act once in programming mode.
TEST_F(ProgrammingTest, AutoRepeatOfUpOverFiveSeconds) {
    enterProgramming();
    toDeviceParam(24);           // channelCycleTime, 0..9999
    press(kEnter);               // digit 3: one unit per action
    memory.keyCode = kUp;
    struct Check { int cycle; int value; } checks[] = {
        {1, 1}, {31, 1}, {32, 2}, {36, 2}, {37, 3}, {42, 4}, {97, 15}, {101, 15}, {102, 16}, {103, 17},
    };
    int cycle = 0;
    for (const Check& c : checks) {
        cycles(c.cycle - cycle);
        cycle = c.cycle;
        EXPECT_EQ(device.channelCycleTime, c.value) << "after " << c.cycle * 40 << " ms";
    }
    // From four seconds on the repeats come almost every cycle, and only every second one clicks.
    int repeats = 0, clicks = 0;
    for (; cycle < 125; ++cycle) {
        const int before = device.channelCycleTime;
        cycles(1);
        repeats += device.channelCycleTime - before;
        clicks += memory.soundRequest == 1;
    }
    EXPECT_GE(repeats, 17);
    EXPECT_LE(repeats, 22);
    EXPECT_NEAR(clicks, repeats / 2, 1);
    // Past six seconds the count wraps and the repeats go on at the fast rate.
    const int at5s = device.channelCycleTime;
    cycles(125);
    EXPECT_GE(device.channelCycleTime - at5s, 100);
    memory.keyCode = 0;
    cycles(1);
    const int released = device.channelCycleTime;
    cycles(10);
    EXPECT_EQ(device.channelCycleTime, released);
}

TEST_F(ProgrammingTest, LeftAndRightDoNotRepeatInProgramming) {
    enterProgramming();
    memory.keyCode = kRight;
    cycles(125);
    memory.keyCode = 0;
    cycles(1);
    EXPECT_EQ(memory.blinkMask, 0x04);   // one step: the channel field
    press(kRight);
    press(kEnter);
    EXPECT_EQ(memory.blinkMask, 0x10);
    memory.keyCode = kLeft;
    cycles(125);
    memory.keyCode = 0;
    cycles(1);
    EXPECT_EQ(memory.blinkMask, 0x20);
    memory.keyCode = kEnter;             // enter never repeats either
    cycles(125);
    memory.keyCode = 0;
    cycles(1);
    EXPECT_TRUE(memory.menu.addressMode);
}

TEST_F(ProgrammingTest, KeysDuringABannerAreIgnored) {
    press(kF + kEnter);
    press(kUp);
    press(kUp);
    cycles(25);
    EXPECT_EQ(upper(), "0101");
}

}  // namespace
}  // namespace kt
