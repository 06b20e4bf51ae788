#include <gtest/gtest.h>

#include "blocks/layers.h"
#include "blocks/output_stage.h"
#include "core/memory.h"
#include "tests/blocks/block_setup.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::basicLoop;
using test::passThroughInput;

// Loop 0 in manual holds the output the test gives it; the stage of its controlKind turns it
// into path states.
class TimeProportioningTest : public test::FirmwareTest {
protected:
    TimeProportioningTest() : loop(basicLoop(0)) {
        passThroughInput(0, 0.5f);
        loop.mode = 0;
        cycles(1);
    }

    // Seconds each path was on over `seconds` of 10 ms cycles.
    void onTimes(float output, double seconds, double& heat, double& cool) {
        loop.output = output;
        heat = cool = 0.0;
        const int n = int(seconds * 100.0 + 0.5);
        for (int k = 0; k < n; ++k) {
            cycles(1, 10);
            heat += memory.rsb[418] * 0.01;
            cool += memory.rsb[426] * 0.01;
        }
    }

    ControlLoop& loop;
};

TEST_F(TimeProportioningTest, TwoStepOnTimeOverAPeriod) {
    loop.controlKind = 1;
    loop.twoThreeStepParam1 = 10.0f;
    loop.twoThreeStepParam2 = 1.0f;
    struct Case { float output; double heat; } cases[] = {
        {0.25f, 2.5}, {0.05f, 0.0}, {0.1f, 1.0}, {1.0f, 10.0}, {0.0f, 0.0}};
    for (const Case& c : cases) {
        double heat, cool;
        onTimes(c.output, 10.0, heat, heat);   // settle into the new on-time
        onTimes(c.output, 30.0, heat, cool);
        EXPECT_NEAR(heat, 3.0 * c.heat, 0.06) << c.output;
        EXPECT_EQ(cool, 0.0);
    }
    loop.twoThreeStepParam1 = 0.0f;            // no period: never on
    double heat, cool;
    onTimes(0.8f, 10.0, heat, cool);
    EXPECT_EQ(heat, 0.0);
}

TEST_F(TimeProportioningTest, ThreeStepHeatsAboveAndCoolsBelowHalf) {
    loop.controlKind = 2;
    loop.twoThreeStepParam2 = 20.0f;
    loop.twoThreeStepParam3 = 20.0f;
    struct Case { float output; double heat, cool; } cases[] = {
        {0.75f, 10.0, 0.0}, {0.25f, 0.0, 10.0}, {0.5f, 0.0, 0.0}, {1.0f, 20.0, 0.0}, {0.0f, 0.0, 20.0}};
    for (const Case& c : cases) {
        double heat, cool;
        onTimes(c.output, 20.0, heat, cool);
        onTimes(c.output, 40.0, heat, cool);
        EXPECT_NEAR(heat, 2.0 * c.heat, 0.06) << c.output;
        EXPECT_NEAR(cool, 2.0 * c.cool, 0.06) << c.output;
    }
}

TEST_F(TimeProportioningTest, ShortenedPeriodWrapsAFarPhaseInOneCycle) {
    // A very long cycle period left the phase far ahead; a period of one tick is then far
    // below the phase's float resolution.
    loop.controlKind = 1;
    memory.pulseTimers[0].heatPhase = 5.0e8f;
    loop.twoThreeStepParam1 = 0.01f;
    cycles(1, 10);
    EXPECT_GE(memory.pulseTimers[0].heatPhase, 0.0f);
    EXPECT_LE(memory.pulseTimers[0].heatPhase, 1.0f);

    loop.controlKind = 2;
    loop.twoThreeStepParam2 = loop.twoThreeStepParam3 = 0.01f;
    memory.pulseTimers[0].coolPhase = 5.0e8f;
    cycles(1, 10);
    EXPECT_LT(memory.pulseTimers[0].coolPhase, 1.0f);
    EXPECT_LT(memory.pulseTimers[0].heatPhase, 1.0f);
}

TEST_F(TimeProportioningTest, InvalidLoopSwitchesBothPathsOff) {
    loop.controlKind = 2;
    loop.twoThreeStepParam2 = loop.twoThreeStepParam3 = 20.0f;
    double heat, cool;
    onTimes(0.0f, 1.0, heat, cool);
    ASSERT_EQ(memory.rsb[426], 1);
    loop.direction = 0;
    cycles(1, 10);
    EXPECT_EQ(memory.rsb[418] + memory.rsb[426], 0);
    EXPECT_EQ(memory.pulseTimers[0].coolPhase, 0.0f);
}

// The positioner demand halves driven directly, one 0.1 s step at a time, as the loop pass
// and the timing half would call them.
class PositionerTest : public test::FirmwareTest {
protected:
    PositionerTest() : loop(basicLoop(0)), st(memory.loopStates[0]), t(memory.pulseTimers[0]) {
        st.status = kStatusValid;
        memory.timeStep = 0.1f;
    }
    void timing() { runOutputTiming(); }
    bool open() const { return memory.rsb[418] == 1; }
    bool close() const { return memory.rsb[426] == 1; }

    ControlLoop& loop;
    ControlLoopState& st;
    PulseTimer& t;
};

TEST_F(PositionerTest, WithFeedbackDrivesContinuouslyThenPulsesWithPauses) {
    InputChannel& feedback = passThroughInput(1, 0.5f);
    loop.controlKind = 3;
    loop.twoThreeStepParam1 = 10.0f;   // full travel 10 s
    loop.twoThreeStepParam2 = 1.0f;    // dead zone 1 %
    loop.twoThreeStepParam3 = 0.5f;    // pause 0.5 s
    loop.positioningZone = 10;
    loop.feedbackPackage = 1;
    loop.feedbackInput = 2;
    loop.mode = 1;
    loop.output = 0.65f;
    feedback.output = 0.5f;

    demandPositionerFeedback(0);       // 0.15 away: drive
    EXPECT_TRUE(open());
    EXPECT_FALSE(close());
    EXPECT_EQ(st.moveState, 2);

    feedback.output = 0.6f;            // 0.05 away: inside the zone
    demandPositionerFeedback(0);
    EXPECT_FALSE(open());
    EXPECT_EQ(st.pauseActive, 1);      // the motor stops and a pause runs first

    int pauseSteps = 0;
    while (t.heatPulse == 0 && pauseSteps < 100) {
        timing();
        demandPositionerFeedback(0);
        ++pauseSteps;
    }
    EXPECT_EQ(pauseSteps, 5);          // 0.5 s of pause, then the pulse is set up
    EXPECT_NEAR(t.heatOnTime, 10.0f * 0.05f * 100.0f, 1e-3f);   // 0.5 s of travel
    EXPECT_EQ(st.moveState, 1);

    // The pulse runs for its travel while a new pause of 0.5 s starts with it; the next
    // pulse waits until the pause is over and the pulse has ended.
    loop.twoThreeStepParam3 = 1.0f;
    int onSteps = 0, nextPulseAt = -1;
    bool ended = false;
    for (int k = 0; k < 20 && nextPulseAt < 0; ++k) {
        timing();
        onSteps += open();
        ended = ended || t.heatPulse == 0;
        demandPositionerFeedback(0);
        if (ended && t.heatPulse == 2) nextPulseAt = k;
    }
    EXPECT_EQ(onSteps, 5);             // 0.5 s of travel in 0.1 s cycles
    EXPECT_EQ(nextPulseAt, 10);        // 1 s after the first pulse started

    // In manual the output follows the valve.
    loop.mode = 0;
    feedback.output = 0.42f;
    demandPositionerFeedback(0);
    EXPECT_FLOAT_EQ(loop.output, 0.42f);
}

TEST_F(PositionerTest, DeadZoneIgnoresSmallSteps) {
    InputChannel& feedback = passThroughInput(1, 0.5f);
    loop.controlKind = 3;
    loop.twoThreeStepParam1 = 10.0f;
    loop.twoThreeStepParam2 = 2.0f;
    loop.positioningZone = 10;
    loop.feedbackPackage = 1;
    loop.feedbackInput = 2;
    loop.mode = 1;
    feedback.output = 0.5f;
    loop.output = 0.515f;
    demandPositionerFeedback(0);
    EXPECT_EQ(t.heatPulse, 0);
    EXPECT_EQ(st.moveState, 0);
    loop.output = 0.47f;               // outside: a close pulse
    demandPositionerFeedback(0);
    EXPECT_EQ(t.coolPulse, 2);
    EXPECT_NEAR(t.coolOnTime, 30.0f, 1e-3f);
}

TEST_F(PositionerTest, WithoutFeedbackSmallIncrementsAccumulateUntilTheMinimumPulse) {
    loop.controlKind = 4;
    loop.twoThreeStepParam1 = 60.0f;   // full travel 60 s
    loop.twoThreeStepParam2 = 1.0f;    // minimum pulse 1 s
    loop.twoThreeStepParam3 = 1.0f;
    for (int k = 0; k < 10; ++k) {
        st.outputStep = 0.001f;
        demandPositioner(0);
    }
    EXPECT_NEAR(t.heatOnTime, 60.0f, 1e-3f);   // 0.6 s pending
    EXPECT_EQ(t.heatPulse, 0);
    for (int k = 0; k < 7; ++k) {
        st.outputStep = 0.001f;
        demandPositioner(0);
    }
    EXPECT_EQ(t.heatPulse, 2);                 // 1.02 s > 1 s
    EXPECT_EQ(st.moveState, 1);
    timing();
    EXPECT_TRUE(open());

    // A closing demand first cancels pending open travel.
    st.outputStep = -0.0005f;
    demandPositioner(0);
    EXPECT_NEAR(t.heatOnTime, 102.0f - 10.0f - 3.0f, 1e-2f);
    EXPECT_EQ(t.coolOnTime, 0.0f);
}

TEST_F(PositionerTest, WithoutFeedbackFractionsAreCarriedAndReversalPauses) {
    loop.controlKind = 4;
    loop.twoThreeStepParam1 = 1.0f;
    loop.twoThreeStepParam2 = 0.5f;    // minimum 50 ticks
    loop.twoThreeStepParam3 = 0.2f;
    for (int k = 0; k < 3; ++k) {      // 0.4 ticks each: one whole tick carried after three
        st.outputStep = 0.004f;
        demandPositioner(0);
    }
    EXPECT_NEAR(t.heatOnTime, 1.0f, 1e-4f);
    EXPECT_NEAR(st.openRemainder, 0.2f, 1e-4f);

    // Opening pulse, then a large closing demand: the stage pauses before reversing.
    st.outputStep = 0.6f;
    demandPositioner(0);
    EXPECT_EQ(st.moveState, 1);
    EXPECT_EQ(t.heatPulse, 2);
    st.outputStep = -1.5f;
    demandPositioner(0);
    EXPECT_EQ(st.pauseActive, 1);
    EXPECT_EQ(t.heatOnTime, 1.0f);
    EXPECT_GT(t.coolOnTime, 50.0f);
    EXPECT_EQ(t.coolPulse, 0);
}

// Through the loop pass: a rising output opens a valve without feedback, a falling one
// closes it, in both the PI and the proportional-only forms.
class PositionerLoopTest : public test::FirmwareTest {};

TEST_F(PositionerLoopTest, OutputChangesOfTheControlLawMoveTheValve) {
    for (float ti : {20.0f, 0.0f}) {
        InputChannel& pv = passThroughInput(0, 0.3f);
        ControlLoop& loop = basicLoop(0);
        loop.controlKind = 4;
        loop.ti = ti;
        loop.kp = 1.0f;
        loop.direction = -1;          // PV below the set point raises the output
        loop.twoThreeStepParam1 = 30.0f;
        loop.twoThreeStepParam2 = 0.2f;
        loop.twoThreeStepParam3 = 1.0f;
        loop.setpoint = 50.0f;
        cycles(1, 100);
        // forget the travel of the first step from 0 to the loop's first output
        memory.pulseTimers[0] = PulseTimer{};
        memory.loopStates[0].moveState = 0;
        int open = 0, close = 0;
        for (int k = 0; k < 100; ++k) {
            pv.x1 = 0.3f + 0.001f * float(k);   // creeping up: the output keeps falling in P
            if (ti != 0.0f) pv.x1 = 0.3f;        // constant: the integral keeps raising the PI output
            cycles(1, 100);
            open += memory.rsb[418];
            close += memory.rsb[426];
        }
        if (ti != 0.0f) {
            EXPECT_GT(open, 0) << "PI";
            EXPECT_EQ(close, 0) << "PI";
        } else {
            EXPECT_GT(close, 0) << "P";
            EXPECT_EQ(open, 0) << "P";
        }
        resetMemory();
        emulator.start();
    }
}

}  // namespace
}  // namespace kt
