// The table functions and the self-tuning experiment as the loop pass runs them: whole scan
// cycles of the emulated instrument, with the mode requests an operator makes between them.
#include <gtest/gtest.h>

#include "blocks/loops.h"
#include "core/memory.h"
#include "tests/blocks/block_setup.h"
#include "tests/support/firmware_fixture.h"

// RSB 260..319 are registers the cycle never writes: free for the tests to switch with.

namespace kt {
namespace {

using test::basicLoop;
using test::passThroughInput;

class LoopProgramTest : public test::FirmwareTest {
protected:
    LoopProgramTest() : pv(passThroughInput(0, 50.0f)), loop(basicLoop(0)), st(memory.loopStates[0]) {
        cycles(1);   // leave the power-on cycle behind
    }
    void row(int r, float value, float kp, float ti = 0, float td = 0, int16_t rsbNumber = 0) {
        memory.structure.tableRows[r - 1] = TableRow{value, kp, ti, td, rsbNumber, {}};
    }
    InputChannel& pv;
    ControlLoop& loop;
    ControlLoopState& st;
};

// Entering cascade starts the RSB-selected set; until one of its rows is selected the set
// point the loop had stays in use, from the very first cycle on.
TEST_F(LoopProgramTest, RsbSelectedSetStartsOnCascadeAndKeepsTheSetPointUntilARowIsSelected) {
    loop.setpoint = 42.0f;
    cycles(1);
    // the set is configured and asked for between two cycles, as the link or the menu does;
    // a start row below 1 reads row 1, in the mode request as in the pass
    loop.specialMode = 7;
    row(1, 55, 2, 10, 1, 270);
    row(2, 65, 3, 20, 2, 271);
    loop.programTableStart = 0;
    setMode(0, 2);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_EQ(st.activeFunction, 7);
    cycles(3);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_FLOAT_EQ(loop.setpoint, 42.0f);
    EXPECT_FLOAT_EQ(st.effectiveSetpoint, 42.0f);

    memory.rsb[271] = 1;
    cycles(2);
    EXPECT_FLOAT_EQ(loop.setpoint, 65.0f);
    EXPECT_FLOAT_EQ(loop.kp, 3.0f);
    EXPECT_EQ(loop.programTableNow, 1);

    // leaving cascade ends the set; its PID values stay
    setMode(0, 1);
    cycles(1);
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_EQ(loop.programTableNow, 0);
    EXPECT_FLOAT_EQ(loop.kp, 3.0f);
}

// A time program started by its RSB takes an automatic loop into cascade, ramps the set point
// and hands the loop back in automatic at the last target.
TEST_F(LoopProgramTest, TimeProgramThroughThePass) {
    loop.specialMode = 2;
    loop.rsbStart = 270;
    loop.rsbStop = 271;
    loop.setpoint = 40.0f;
    row(1, 4, 60);
    row(2, 0, 0);
    cycles(2);
    memory.rsb[270] = 1;
    cycles(1);
    memory.rsb[270] = 0;
    EXPECT_EQ(loop.mode, 2);
    EXPECT_EQ(st.activeFunction, 2);
    cycles(50);   // 2 s of the 4 s ramp
    EXPECT_NEAR(loop.setpoint, 50.0f, 0.3f);
    EXPECT_EQ(loop.programTableNow, 1);
    cycles(60);
    EXPECT_EQ(loop.mode, 1);
    EXPECT_FLOAT_EQ(loop.setpoint, 60.0f);
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_EQ(loop.programTableNow, 0);
}

}  // namespace
}  // namespace kt
