// Multi-variable blocks that switch a control loop's mode: the remap (35) and the manual
// switch (39), against the real loop pass.
#include <gtest/gtest.h>

#include "tests/blocks/multivar_fixture.h"

namespace kt {
namespace {

class MultiVarLoopTest : public test::MultiVarTest {
protected:
    static constexpr int kLoop = 2;        // loop 3
    static constexpr int kSwitch = 480;

    MultiVarLoopTest() {
        ControlLoop& l = loop();
        l.blockActive = 1;
        l.pvPackage = 1;
        l.pvLayer = 3;
        l.pvChannel = 1;
        l.pvMin = 0;
        l.pvMax = 100;
        l.controlAlgorithm = 1;
        l.direction = 1;
        l.kp = 1;
        l.outputMax = 100;
        l.setpoint = 50;
        cycles(2);                          // past the restart, which sets manual
        l.mode = 1;
        cycles(1);
    }

    ControlLoop& loop() { return memory.structure.controlLoops[kLoop]; }
    ControlLoopState& state() { return memory.loopStates[kLoop]; }

    MultiVarBlock& modeBlock(int algorithm) {
        MultiVarBlock& b = configure(algorithm);
        wireRsb(1, kSwitch);
        b.x2Channel = kLoop + 1;
        return b;
    }
};

TEST_F(MultiVarLoopTest, ManualSwitchForcesManualAndRestoresTheHeldMode) {
    ASSERT_NE(state().status, 0);
    ASSERT_EQ(loop().mode, 1);
    modeBlock(39);
    memory.rsb[kSwitch] = 1;
    cycles(3);
    EXPECT_EQ(loop().mode, 1);
    EXPECT_EQ(state().heldMode, 0);

    memory.rsb[kSwitch] = 0;
    cycles(1);
    EXPECT_EQ(loop().mode, 0);
    EXPECT_EQ(state().heldMode, 1);
    cycles(10);
    EXPECT_EQ(loop().mode, 0);

    memory.rsb[kSwitch] = 1;
    cycles(1);
    EXPECT_EQ(loop().mode, 1);
    EXPECT_EQ(state().heldMode, 0);

    // A loop the operator put in manual stays there: the block holds no mode for it.
    loop().mode = 0;
    cycles(5);
    EXPECT_EQ(loop().mode, 0);
}

TEST_F(MultiVarLoopTest, ManualSwitchKeepsItsOutputAndIgnoresAbsentLoops) {
    MultiVarBlock& b = modeBlock(39);
    b.output = 0.5f;
    memory.rsb[kSwitch] = 0;
    cycles(1);
    EXPECT_EQ(out(), 0.5f);
    EXPECT_EQ(b.rawOutput, 0);
    loop().mode = 1;
    state().heldMode = 0;
    for (int16_t n : {0, 9, -1, 7}) {      // loop 7 exists but is not configured
        b.x2Channel = n;
        cycles(2);
        EXPECT_EQ(loop().mode, 1) << n;
    }
    EXPECT_EQ(memory.structure.controlLoops[6].mode, 0);
    EXPECT_EQ(memory.loopStates[6].heldMode, 0);
}

TEST_F(MultiVarLoopTest, ModeRemapChangesOneModeIntoAnother) {
    MultiVarBlock& b = modeBlock(35);
    b.k1 = 0;          // to manual
    b.k2 = 1;          // from automatic
    b.output = 0.25f;
    cycles(1);
    EXPECT_EQ(loop().mode, 0);
    EXPECT_EQ(out(), 0.25f);
    b.k2 = 3;          // the loop is not in BACKUP: left alone
    loop().mode = 1;
    cycles(1);
    EXPECT_EQ(loop().mode, 1);
    b.k1 = 1;
    b.k2 = 0;
    loop().mode = 0;
    cycles(1);
    EXPECT_EQ(loop().mode, 1);
    b.k1 = 0;
    b.k2 = 0;          // K1 = K2: nothing to do
    loop().mode = 0;
    cycles(1);
    EXPECT_EQ(loop().mode, 0);
    b.k1 = 1.9f;       // truncated to 1
    b.k2 = 0;
    cycles(1);
    EXPECT_EQ(loop().mode, 1);
    b.k1 = 0;
    b.k2 = 1;
    loop().blockActive = 0;   // an absent loop is not touched
    cycles(1);
    EXPECT_EQ(loop().mode, 1);
}

}  // namespace
}  // namespace kt
