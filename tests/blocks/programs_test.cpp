// The table functions of a control loop driven directly on the memory image, in the order the
// loop pass calls them: activation checks, the program clock, the set-point choice of a
// programmed loop, and the PID sets the control law takes from the table.
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/programs.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"
#include "tests/support/loop_setup.h"

namespace kt {
namespace {

using test::FirmwareTest;

constexpr int kLoop = 0;

class ProgramTest : public FirmwareTest {
protected:
    ProgramTest() {
        test::makeValidLoop(loop);
        loop.programTableStart = 1;
        memory.timeStep = 0.1f;
    }

    // The program steps of one loop pass for a loop without a remote set point: activation
    // checks, program clock, then the set point in use (the time program's value in cascade,
    // a chosen program value, or the local set point in manual and automatic).
    void pass() {
        checkSpecialFunctions(kLoop);
        runPrograms(kLoop);
        if (loop.mode == 2) {
            if (loop.specialMode == 2 && st.activeFunction == 2) {
                evaluateTimeProgram(kLoop);
            } else if (loop.specialMode == 7 && st.activeFunction == 7 && st.programValue != 30000.0f) {
                st.effectiveSetpoint = loop.setpoint = st.programValue;
            }
        } else {
            st.effectiveSetpoint = loop.setpoint;
        }
        pvScheduledSet(kLoop);
        deviationScheduledSet(kLoop);
        rsbSelectedSet(kLoop);
    }
    void passes(int n) {
        for (int i = 0; i < n; ++i) pass();
    }
    void seconds(double s) { passes(int(std::lround(s / memory.timeStep))); }

    void row(int r, float value, float kp, float ti = 0, float td = 0, int16_t rsbNumber = 0) {
        memory.structure.tableRows[r - 1] = TableRow{value, kp, ti, td, rsbNumber, {}};
    }
    void setPv(float engineering) { memory.structure.inputChannels[0].output = engineering / 100.0f; }

    // A time program on RSB 20 (start), 21 (stop) and 22 (pause), started from automatic at
    // sp by a one-cycle pulse of its start RSB.
    void configureTimeProgram(float sp) {
        loop.specialMode = 2;
        loop.rsbStart = 20;
        loop.rsbStop = 21;
        loop.rsbPause = 22;
        loop.mode = 1;
        loop.setpoint = sp;
        pass();
    }
    void armTimeProgram(float sp) {
        configureTimeProgram(sp);
        rsb[20] = 1;
        pass();
        rsb[20] = 0;
    }

    ControlLoop& loop = memory.structure.controlLoops[kLoop];
    ControlLoopState& st = memory.loopStates[kLoop];
};

// ---------------------------------------------------------------- time program

TEST_F(ProgramTest, LinearRampThenAutomaticWithTheLastTarget) {
    row(1, 60, 100);
    row(2, 0, 0);
    armTimeProgram(40);

    seconds(30);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_EQ(st.activeFunction, 2);
    EXPECT_NEAR(loop.setpoint, 70, 0.3);
    EXPECT_EQ(loop.programTableNow, 1);

    seconds(30);
    EXPECT_NEAR(loop.setpoint, 100, 1e-3);
    passes(3);
    EXPECT_EQ(loop.mode, 1);
    EXPECT_FLOAT_EQ(loop.setpoint, 100);
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_EQ(loop.programTableNow, 0);

    // a start RSB held set starts the program again, from the value reached
    rsb[20] = 1;
    pass();
    EXPECT_EQ(loop.mode, 2);
    EXPECT_NEAR(loop.setpoint, 100, 1e-3);
}

TEST_F(ProgramTest, RampShapesAtMidRamp) {
    struct Case {
        int16_t code;
        float start, target, expected;
    } cases[] = {
        {0, 0, 100, 50},       {102, 0, 100, 25},   {202, 0, 100, 75},  {302, 0, 100, 70.7107f},
        {402, 0, 100, 29.2893f}, {100, 0, 100, 50}, {599, 0, 100, 50},  {-102, 0, 100, 50},
        {102, 100, 0, 75},     {202, 100, 0, 25},   {103, 0, 80, 10},
    };
    for (const Case& k : cases) {
        row(1, 100, k.target, 0, 0, k.code);
        st.programStep = 1;
        st.segmentTime = 50;
        st.programValue = k.start;
        EXPECT_NEAR(evaluateTimeProgram(kLoop), k.expected, 1e-3) << "shape " << k.code;
        EXPECT_FLOAT_EQ(loop.setpoint, st.effectiveSetpoint);
    }
    st.segmentTime = 100;   // the step's time is up: the target itself
    EXPECT_FLOAT_EQ(evaluateTimeProgram(kLoop), 80);
}

TEST_F(ProgramTest, RepeatLoopRunsItsStepsThreeTimesInAll) {
    row(1, 1, 10);
    row(2, 1, 20);
    row(3, 1, 30, 3, 1);   // repeat 3 times in all, jump back to step 1
    row(4, 0, 0);
    armTimeProgram(0);

    int passesThroughStep1 = 0;
    int previousStep = 0;
    double elapsed = 0;
    while (loop.mode != 1 && elapsed < 60) {
        pass();
        elapsed += memory.timeStep;
        // the final jump back happens too, but with the program already over
        if (st.programStep == 1 && previousStep != 1 && loop.mode == 2) ++passesThroughStep1;
        previousStep = st.programStep;
    }
    EXPECT_EQ(passesThroughStep1, 3);
    EXPECT_EQ(loop.mode, 1);
    EXPECT_FLOAT_EQ(loop.setpoint, 30);
    EXPECT_NEAR(elapsed, 9, 0.35);
}

TEST_F(ProgramTest, RepeatCountZeroRepeatsWithoutEnd) {
    row(1, 1, 10, 0, 1);
    row(2, 0, 0);
    armTimeProgram(0);
    seconds(120);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_EQ(st.activeFunction, 2);
}

TEST_F(ProgramTest, PauseHoldsTheRampAndResumeContinuesIt) {
    row(1, 60, 100);
    row(2, 0, 0);
    armTimeProgram(40);
    seconds(30);
    const float held = loop.setpoint;
    const float clock = st.segmentTime;

    rsb[22] = 1;
    seconds(20);
    EXPECT_FLOAT_EQ(loop.setpoint, held);
    EXPECT_FLOAT_EQ(st.segmentTime, clock);
    EXPECT_EQ(loop.mode, 2);

    rsb[22] = 0;
    seconds(15);
    EXPECT_NEAR(loop.setpoint, 85, 0.3);
    seconds(16);
    EXPECT_EQ(loop.mode, 1);
    EXPECT_FLOAT_EQ(loop.setpoint, 100);
}

TEST_F(ProgramTest, StopRsbEndsTheProgramInAutomaticAtTheValueReached) {
    row(1, 60, 100);
    row(2, 0, 0);
    armTimeProgram(40);
    seconds(30);
    rsb[21] = 1;
    pass();
    EXPECT_EQ(loop.mode, 1);
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_NEAR(loop.setpoint, 70, 0.3);
    // and a set stop RSB keeps it from starting again
    rsb[20] = 1;
    passes(5);
    EXPECT_EQ(loop.mode, 1);
}

TEST_F(ProgramTest, ProgramNeedsAStartRsbInRangeAndAFirstStep) {
    row(1, 60, 100);
    configureTimeProgram(40);
    loop.rsbStart = 12;   // below the switchable RSBs
    rsb[12] = 1;
    passes(5);
    EXPECT_EQ(loop.mode, 1);
    loop.rsbStart = 20;
    rsb[20] = 1;
    row(1, 0, 100);       // no first step
    passes(5);
    EXPECT_EQ(loop.mode, 1);
}

// ---------------------------------------------------------------- daily program

TEST_F(ProgramTest, DailyIntervalAcrossMidnight) {
    loop.specialMode = 1;
    loop.mode = 2;
    st.activeFunction = 1;
    memory.dayOfYear = 100;
    row(1, 900, 1000, 55, 5, 99);     // another day
    row(2, 2200, 600, 80, 20, 100);   // inside 22:01..06:00: 80, outside: 20
    struct Case {
        int hour, minute;
        float value;
    } cases[] = {{21, 59, 20}, {22, 0, 20}, {22, 1, 80}, {23, 59, 80}, {0, 0, 80},
                 {3, 0, 80},   {6, 0, 80},  {6, 1, 20},  {12, 0, 20}};
    for (const Case& k : cases) {
        memory.clock.hour = uint8_t(k.hour);
        memory.clock.minute = uint8_t(k.minute);
        runPrograms(kLoop);
        EXPECT_FLOAT_EQ(st.programValue, k.value) << k.hour << ":" << k.minute;
    }
}

TEST_F(ProgramTest, DailySearchEndsAtAnEmptyDayOrTheEndOfTheTable) {
    loop.specialMode = 1;
    loop.mode = 2;
    st.activeFunction = 1;
    memory.dayOfYear = 100;
    row(1, 800, 1600, 70, 30, 99);
    row(2, 0, 0, 0, 0, 0);            // ends the search
    row(3, 800, 1600, 70, 30, 100);
    runPrograms(kLoop);
    EXPECT_EQ(st.programValue, 20000);

    row(2, 800, 800, 65, 30, 100);    // equal start and end: the whole day
    runPrograms(kLoop);
    EXPECT_FLOAT_EQ(st.programValue, 65);

    // a table filled to its last row for other days: the search stops at row 400
    for (int r = 1; r <= kTableRows; ++r) row(r, 800, 1600, 70, 30, 99);
    loop.programTableStart = 300;
    runPrograms(kLoop);
    EXPECT_EQ(st.programValue, 20000);
}

// ---------------------------------------------------------------- PV-scheduled PID

TEST_F(ProgramTest, PvScheduledSetInterpolatesBetweenBreakpoints) {
    loop.specialMode = 3;
    loop.rsbStart = 30;
    rsb[30] = 1;
    row(1, 0, 1, 10, 2);
    row(2, 100, 3, 20, 4);
    struct Case {
        float pv, kp, ti, td;
        int now;
    } cases[] = {
        {-5, 1, 10, 2, 1},
        {25, 1.5f, 15, 3, 2},   // ti, td weighted by each row's gain
        {100, 3, 20, 4, 2},
        {150, 3, 20, 4, 2},
    };
    for (const Case& k : cases) {
        setPv(k.pv);
        pass();
        EXPECT_EQ(st.activeFunction, 3);
        EXPECT_NEAR(loop.kp, k.kp, 1e-5) << "PV " << k.pv;
        EXPECT_NEAR(loop.ti, k.ti, 1e-4) << "PV " << k.pv;
        EXPECT_NEAR(loop.td, k.td, 1e-5) << "PV " << k.pv;
        EXPECT_EQ(loop.programTableNow, k.now) << "PV " << k.pv;
    }
}

TEST_F(ProgramTest, EqualBreakpointsAreNeverInterpolatedBetween) {
    loop.specialMode = 3;
    loop.rsbStart = 30;
    rsb[30] = 1;
    row(1, 0, 1);
    row(2, 50, 2);
    row(3, 50, 4);
    row(4, 100, 8);
    setPv(50);
    pass();
    EXPECT_EQ(st.pvTableIndex, 3);
    EXPECT_FLOAT_EQ(loop.kp, 4);   // between rows 3 and 4, at row 3
    setPv(49.9f);
    pass();
    EXPECT_EQ(st.pvTableIndex, 1);
    EXPECT_NEAR(loop.kp, 2, 0.01);
    EXPECT_TRUE(std::isfinite(loop.ti));
}

TEST_F(ProgramTest, PvScheduledSetStopsAndKeepsItsLastSettings) {
    loop.specialMode = 3;
    loop.rsbStart = 30;
    loop.rsbStop = 31;
    rsb[30] = 1;
    row(1, 0, 1);
    row(2, 100, 3);
    setPv(25);
    pass();
    ASSERT_EQ(st.activeFunction, 3);
    rsb[30] = 0;
    rsb[31] = 2;   // only exactly 1 stops it
    pass();
    EXPECT_EQ(st.activeFunction, 3);
    rsb[31] = 1;
    setPv(75);
    pass();
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_EQ(loop.programTableNow, 0);
    EXPECT_FLOAT_EQ(loop.kp, 1.5f);
}

// ---------------------------------------------------------------- deviation-scheduled PID

TEST_F(ProgramTest, DeviationScheduledSetTakesTheFirstThresholdReached) {
    loop.specialMode = 4;
    loop.rsbStart = 30;
    loop.rsbStop = 31;
    row(1, 5, 1, 10, 1);
    row(2, 10, 2, 20, 2);
    row(3, 20, 3, 30, 3);
    row(4, 15, 4, 40, 4);   // not ascending: ends the run
    loop.kp = 9;
    loop.deviationView = 0.07f;
    deviationScheduledSet(kLoop);
    EXPECT_FLOAT_EQ(loop.kp, 9);   // not started yet

    rsb[30] = 1;
    struct Case {
        float e, kp;
        int now;
    } cases[] = {{-0.5f, 1, 1}, {0.03f, 1, 1}, {0.05f, 1, 1}, {0.07f, 2, 2}, {0.2f, 3, 3}, {0.9f, 3, 3}};
    for (const Case& k : cases) {
        loop.deviationView = k.e;
        deviationScheduledSet(kLoop);
        EXPECT_EQ(st.activeFunction, 4);
        EXPECT_FLOAT_EQ(loop.kp, k.kp) << "e " << k.e;
        EXPECT_EQ(loop.programTableNow, k.now) << "e " << k.e;
    }

    rsb[31] = 1;
    loop.deviationView = 0.07f;
    deviationScheduledSet(kLoop);
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_FLOAT_EQ(loop.kp, 3);
}

TEST_F(ProgramTest, DeviationScheduledSetWithoutAFirstRowChangesNothing) {
    loop.specialMode = 4;
    loop.rsbStart = 30;
    loop.rsbStop = 31;
    rsb[30] = 1;
    row(1, 5, 0, 10, 1);
    loop.kp = 9;
    loop.programTableNow = 7;
    deviationScheduledSet(kLoop);
    EXPECT_FLOAT_EQ(loop.kp, 9);
    EXPECT_EQ(loop.programTableNow, 0);
}

// ---------------------------------------------------------------- RSB-selected set

TEST_F(ProgramTest, RsbSelectedSetWithNoRsbSetLeavesTheSetPointUnchanged) {
    loop.specialMode = 7;
    loop.mode = 1;
    loop.setpoint = 42;
    loop.kp = 9;
    row(1, 55, 2, 10, 1, 30);
    row(2, 65, 3, 20, 2, 31);
    pass();
    // entering cascade starts the set (as setMode does)
    loop.mode = 2;
    st.activeFunction = 7;
    passes(5);
    EXPECT_FLOAT_EQ(loop.setpoint, 42);
    EXPECT_FLOAT_EQ(st.effectiveSetpoint, 42);
    EXPECT_EQ(st.programValue, 30000);
    EXPECT_FLOAT_EQ(loop.kp, 9);

    rsb[31] = 1;
    passes(2);
    EXPECT_FLOAT_EQ(loop.setpoint, 65);
    EXPECT_FLOAT_EQ(loop.kp, 3);
    EXPECT_FLOAT_EQ(loop.ti, 20);
    EXPECT_EQ(loop.programTableNow, 1);

    rsb[30] = 1;   // the first row with its RSB set wins
    passes(2);
    EXPECT_FLOAT_EQ(loop.setpoint, 55);
    EXPECT_FLOAT_EQ(loop.kp, 2);

    loop.mode = 1;   // leaving cascade ends the set; its settings stay
    pass();
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_FLOAT_EQ(loop.kp, 2);
}

// ---------------------------------------------------------------- bounds

TEST_F(ProgramTest, ScansNearTheEndOfTheTableStopAtRow400) {
    // the bytes after the table belong to other variables; make them look like a valid row
    memory.timeStep = 0.1f;
    rsb[0] = rsb[1] = rsb[2] = 0x7f;
    for (int r = 1; r <= kTableRows; ++r) row(r, float(r), 1, 1, 0, 0);

    loop.specialMode = 3;
    loop.rsbStart = 30;
    rsb[30] = 1;
    loop.programTableStart = 399;
    setPv(1000);
    pass();
    EXPECT_EQ(loop.programTableNow, 400);
    EXPECT_EQ(st.pvTableIndex, 2);

    loop.specialMode = 4;
    loop.rsbStop = 31;
    st.activeFunction = 0;
    loop.deviationView = 50;
    deviationScheduledSet(kLoop);
    EXPECT_EQ(loop.programTableNow, 400);

    // a program whose last step is row 400 ends there
    loop.specialMode = 2;
    loop.rsbStart = 20;
    loop.programTableStart = 400;
    loop.mode = 1;
    st.activeFunction = 0;
    row(400, 1, 77);
    rsb[20] = 1;
    pass();
    rsb[20] = 0;
    seconds(2);
    EXPECT_EQ(loop.mode, 1);
    EXPECT_FLOAT_EQ(loop.setpoint, 77);

    // a start beyond the table, and RSB numbers outside the registers, read as nothing
    for (int16_t start : {int16_t(401), int16_t(32767), int16_t(-5)}) {
        loop.programTableStart = start;
        for (int8_t mode : {int8_t(3), int8_t(4), int8_t(7), int8_t(1), int8_t(2)}) {
            loop.specialMode = mode;
            loop.rsbStart = 30000;
            loop.rsbStop = -3;
            loop.rsbPause = 9999;
            passes(3);
        }
    }
}

}  // namespace
}  // namespace kt
