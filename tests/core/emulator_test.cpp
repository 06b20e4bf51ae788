#include <gtest/gtest.h>

#include "core/emulator.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::FirmwareTest;

class EmulatorTest : public FirmwareTest {};

TEST_F(EmulatorTest, DefaultPackages) {
    EXPECT_EQ(device.slotPackage1, 8);
    EXPECT_EQ(device.slotPackage2, 7);
    EXPECT_EQ(device.slotPackage3, 1);
    EXPECT_EQ(memory.counters.aiPackageCount, 1);
    EXPECT_EQ(memory.counters.aoPackageCount, 1);
    EXPECT_EQ(memory.counters.dioInputPackageCount, 1);
    EXPECT_EQ(memory.counters.dioOutputPackageCount, 1);
    EXPECT_EQ(emulator.aiPackage, 1);
    EXPECT_EQ(emulator.aoPackage, 2);
    EXPECT_EQ(emulator.dioInPackage, 3);
    EXPECT_EQ(emulator.dioOutPackage, 3);
}

TEST_F(EmulatorTest, PackageCodesBothWays) {
    struct Case { int code; int kind; } window[] = {{0, 0}, {1, 8}, {2, 7}, {3, 1}, {4, 10}, {7, 0}, {-1, 0}};
    for (const Case& c : window) EXPECT_EQ(Emulator::slotKindFromCode(c.code), c.kind) << c.code;
    struct Back { int kind; int code; } back[] = {{1, 3}, {7, 2}, {8, 1}, {9, 1}, {10, 4}, {0, 0}, {5, 0}, {15, 0}};
    for (const Back& b : back) EXPECT_EQ(Emulator::codeFromSlotKind(b.kind), b.code) << b.kind;

    emulator.slotCodes[0] = 0;
    emulator.slotCodes[1] = 4;
    emulator.slotCodes[2] = 0;
    emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
    EXPECT_EQ(device.slotPackage1, 0);
    EXPECT_EQ(device.slotPackage2, 10);
    EXPECT_EQ(device.slotPackage3, 0);
    EXPECT_EQ(emulator.aiPackage, 2);
    EXPECT_EQ(emulator.aoPackage, 0);
    EXPECT_EQ(emulator.dioInPackage, 0);
    EXPECT_EQ(memory.counters.dioOutputPackageCount, 0);

    device.slotPackage1 = 9;
    device.slotPackage3 = 7;
    emulator.applyPackageConfiguration(PackageDirection::StructureToWindow);
    EXPECT_EQ(emulator.slotCodes[0], 1);
    EXPECT_EQ(emulator.slotCodes[1], 4);
    EXPECT_EQ(emulator.slotCodes[2], 2);
    EXPECT_EQ(memory.counters.aiPackageCount, 2);
    EXPECT_EQ(memory.counters.aoPackageCount, 1);
}

TEST_F(EmulatorTest, Q700RadiosAndSignature) {
    device.q700Package5 = 3;
    cycles(2);
    EXPECT_FALSE(emulator.aiRadioEnabled[4]);   // no lock: not offered
    device.q700Lock = 1;
    cycles(2);                                  // the refresh notices the changed signature
    EXPECT_TRUE(emulator.aiRadioEnabled[4]);
    EXPECT_FALSE(emulator.aiRadioEnabled[3]);
    EXPECT_EQ(Emulator::q700Signature(), 1 | 4);
}

TEST_F(EmulatorTest, AnalogInputEntryLimitsAndScales) {
    InputChannel& ch = structure.inputChannels[2];
    ch.pvMin = 0;
    ch.pvMax = 100;
    bool limited = false;
    double applied = 0;
    ASSERT_TRUE(emulator.enterAnalogInput(1, 3, 150.0, &limited, &applied));
    EXPECT_TRUE(limited);
    EXPECT_EQ(applied, 100.0);
    EXPECT_EQ(ch.x1, 1.0f);
    emulator.enterAnalogInput(1, 3, 25.0, &limited);
    EXPECT_FALSE(limited);
    EXPECT_FLOAT_EQ(ch.x1, 0.25f);
    emulator.enterAnalogInput(1, 3, -5.0, &limited);
    EXPECT_EQ(ch.x1, 0.0f);

    InputChannel& flat = structure.inputChannels[3];
    flat.pvMin = flat.pvMax = 50;
    emulator.enterAnalogInput(1, 4, 50.0);
    EXPECT_EQ(flat.x1, 0.0f);

    EXPECT_TRUE(emulator.enterAnalogInput(5, 8, 1.0));    // Q700: eight channels
    EXPECT_FALSE(emulator.enterAnalogInput(5, 9, 1.0));
    EXPECT_FALSE(emulator.enterAnalogInput(8, 1, 1.0));
    EXPECT_FALSE(emulator.enterAnalogInput(1, 0, 1.0));
}

TEST_F(EmulatorTest, RawInputsOfTheShownPackageStayWithinRange) {
    structure.inputChannels[0].x1 = 3.0f;
    structure.inputChannels[1].x1 = -2.0f;
    cycles(1);
    EXPECT_EQ(structure.inputChannels[0].x1, 1.0f);
    EXPECT_EQ(structure.inputChannels[1].x1, 0.0f);
}

TEST_F(EmulatorTest, DiscreteInputs) {
    EXPECT_TRUE(emulator.setDiscreteInput(3, 8, true));
    EXPECT_EQ(memory.discreteInputs[2][7], 1);
    EXPECT_FALSE(emulator.setDiscreteInput(4, 1, true));
    EXPECT_FALSE(emulator.setDiscreteInput(1, 9, true));
}

TEST_F(EmulatorTest, HelpFollowsFourCyclesAfterTheMark) {
    struct View : EmulatorView {
        int loads = 0;
        void loadHelp() override { ++loads; }
    } view;
    emulator.setView(&view);
    emulator.helpDelay = 1;
    cycles(3);
    EXPECT_EQ(view.loads, 0);
    cycles(1);
    EXPECT_EQ(view.loads, 1);
    EXPECT_EQ(emulator.helpDelay, 0);
    cycles(5);
    EXPECT_EQ(view.loads, 1);
    emulator.setView(nullptr);
}

TEST_F(EmulatorTest, SoundRequestIsPlayedOnceAndReset) {
    struct View : EmulatorView {
        int played = 0;
        void playSound(int request) override { played = request; }
    } view;
    emulator.setView(&view);
    memory.soundRequest = 2;
    cycles(1);
    EXPECT_EQ(view.played, 2);
    EXPECT_EQ(memory.soundRequest, 0);
    emulator.setView(nullptr);
}

}  // namespace
}  // namespace kt
