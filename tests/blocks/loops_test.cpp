#include <gtest/gtest.h>

#include <cmath>

#include "blocks/loops.h"
#include "blocks/signal.h"
#include "core/memory.h"
#include "tests/blocks/block_setup.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::alarmBit;
using test::basicLoop;
using test::passThroughInput;

constexpr int kLoopSlot = 191;   // alarm slot of loop 0

class ControlLoopTest : public test::FirmwareTest {
protected:
    ControlLoopTest() : pv(passThroughInput(0, 0.5f)), loop(basicLoop(0)), st(memory.loopStates[0]) {
        cycles(1);   // leave the power-on cycle behind
    }
    InputChannel& pv;
    ControlLoop& loop;
    ControlLoopState& st;
};

TEST_F(ControlLoopTest, ManualHoldsTheOperatorOutputAndAutomaticTakesOverWithoutAJump) {
    setMode(0, 0);
    loop.setpoint = 30.0f;           // a deviation of 0.2 waits for automatic
    loop.output = 0.4f;              // the operator's output
    cycles(5);
    EXPECT_FLOAT_EQ(loop.output, 0.4f);
    EXPECT_FLOAT_EQ(loop.workPoint, 0.4f);
    EXPECT_FLOAT_EQ(st.piOutput, 0.4f);
    EXPECT_EQ(memory.rsb[466], 0);

    setMode(0, 1);
    cycles(1);
    // the first automatic step starts from piOutput = 0.4; only the integral of the deviation
    // (and its change since the last manual cycle, which is none) is added
    EXPECT_NEAR(loop.output, 0.4f + 0.04f * 0.2f / 10.0f, 1e-6f);
    EXPECT_EQ(memory.rsb[466], 1);
}

TEST_F(ControlLoopTest, ProportionalOnlyAroundTheWorkPoint) {
    loop.ti = 0.0f;
    loop.td = 0.0f;
    loop.kp = 2.0f;
    loop.workPoint = 0.5f;
    pv.x1 = 0.6f;
    loop.setpoint = 50.0f;
    cycles(1);
    EXPECT_NEAR(loop.deviationView, 0.1f, 1e-6f);
    EXPECT_NEAR(loop.output, 0.7f, 1e-6f);

    // The output step a positioner consumes has the sign of the change.
    st.derivativeTerm = 0.7f;
    pv.x1 = 0.65f;
    cycles(1);
    EXPECT_NEAR(loop.output, 0.8f, 1e-6f);
    EXPECT_NEAR(st.outputStep, 0.1f, 1e-6f);

    // Algorithm 5 is proportional only whatever ti says, and manual leaves its work point.
    loop.controlAlgorithm = 5;
    loop.ti = 10.0f;
    pv.x1 = 0.6f;
    cycles(1);
    EXPECT_NEAR(loop.output, 0.7f, 1e-6f);
    setMode(0, 0);
    loop.output = 0.2f;
    cycles(1);
    EXPECT_FLOAT_EQ(loop.workPoint, 0.5f);
}

TEST_F(ControlLoopTest, IntegratorStopsAtOneWhileTheOutputIsHeldAtItsMaximum) {
    loop.outputMax = 80.0f;
    pv.x1 = 0.6f;
    loop.setpoint = 50.0f;           // e = 0.1, constant
    cycles(1, 100);
    float previous = st.piOutput;
    for (int k = 0; k < 5; ++k) {
        cycles(1, 100);
        EXPECT_NEAR(st.piOutput - previous, 0.001f, 1e-6f);
        previous = st.piOutput;
    }
    cycles(2000, 100);
    EXPECT_FLOAT_EQ(st.piOutput, 1.0f);
    EXPECT_FLOAT_EQ(loop.output, 0.8f);
    EXPECT_EQ(st.outputLimited, 1);

    // Reverse the deviation: the integrator comes down from 1.0 at once, not from a wound-up value.
    pv.x1 = 0.4f;
    cycles(1, 100);
    EXPECT_LT(st.piOutput, 1.0f);
    EXPECT_GT(st.piOutput, 0.7f);
}

TEST_F(ControlLoopTest, DerivativeWithATimeConstantShorterThanTheCycleResetsEveryOtherStep) {
    for (float ti : {0.0f, 10.0f}) {
        loop.ti = ti;
        loop.td = 0.4f;              // time constant 0.05 s, shorter than the 0.1 s cycle
        loop.setpoint = 0.0f;
        bool expectReset = false;
        st.derivativeTerm = 0.0f;
        for (int k = 0; k < 6; ++k) {
            pv.x1 = 0.1f + 0.01f * float(k + 1);   // the deviation keeps changing
            cycles(1, 100);
            if (expectReset) EXPECT_EQ(st.derivativeTerm, 0.0f) << "ti " << ti << " step " << k;
            else EXPECT_NE(st.derivativeTerm, 0.0f) << "ti " << ti << " step " << k;
            expectReset = !expectReset;
        }
    }
}

TEST_F(ControlLoopTest, DerivativeFilterFollowsTheDeviationChange) {
    loop.ti = 0.0f;
    loop.td = 8.0f;                  // time constant 1 s
    loop.kp = 1.0f;
    loop.workPoint = 0.5f;
    loop.setpoint = 0.0f;            // e = PV
    pv.x1 = 0.1f;
    cycles(200, 100);                // a constant deviation: the derivative decays away
    EXPECT_NEAR(st.derivativeTerm, 0.0f, 1e-6f);
    EXPECT_NEAR(loop.output, 0.6f, 1e-5f);

    pv.x1 = 0.12f;
    cycles(1, 100);
    EXPECT_NEAR(st.derivativeTerm, 8.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(loop.output, 0.12f + 0.16f + 0.5f, 1e-5f);
    cycles(1, 100);                  // no further change: the term decays by dt / (td/8)
    EXPECT_NEAR(st.derivativeTerm, 0.16f * 0.9f, 1e-5f);
}

TEST_F(ControlLoopTest, DeadBandOfAlgorithm14) {
    loop.controlAlgorithm = 14;
    loop.deadBand = 2.0f;
    loop.setpoint = 50.0f;
    pv.x1 = 0.515f;
    loop.output = st.piOutput = 0.3f;
    cycles(3);
    EXPECT_FLOAT_EQ(loop.output, 0.3f);
    pv.x1 = 0.525f;
    cycles(1);
    EXPECT_GT(loop.output, 0.3f);
}

TEST_F(ControlLoopTest, GainAndIntegralScheduledByTheDeviation) {
    // Algorithm 6 multiplies the gain by 2|e| + 0.5; P only makes it visible.
    loop.controlAlgorithm = 6;
    loop.ti = 0.0f;
    loop.kp = 1.0f;
    loop.workPoint = 0.5f;
    loop.setpoint = 50.0f;
    pv.x1 = 0.75f;
    cycles(1);
    EXPECT_NEAR(loop.output, 0.5f + 0.25f * (2.0f * 0.25f + 0.5f), 1e-5f);

    // Algorithm 10 divides the integral time by |e|: a larger deviation integrates faster.
    loop.controlAlgorithm = 10;
    loop.ti = 1.0f;
    loop.output = st.piOutput = 0.0f;
    pv.x1 = 0.6f;                    // e = 0.1 -> effective ti 10 s
    cycles(1, 100);
    const float first = st.piOutput;
    cycles(1, 100);
    EXPECT_NEAR(st.piOutput - first, 0.1f * 0.1f / (1.0f / 0.10001f), 1e-5f);
}

TEST_F(ControlLoopTest, BackupEntryAndExit) {
    passThroughInput(1, 0.33f);
    loop.specialMode = 5;
    loop.auxPackage = 1;
    loop.auxLayer = 1;
    loop.auxChannel = 2;
    loop.rsbStart = 474;
    memory.rsb[474] = 1;
    cycles(1);
    EXPECT_EQ(loop.mode, 3);
    EXPECT_FLOAT_EQ(loop.output, 0.33f);
    EXPECT_FLOAT_EQ(st.piOutput, 0.33f);
    EXPECT_EQ(memory.rsb[410], 1);
    EXPECT_EQ(memory.rsb[466], 1);

    memory.rsb[474] = 0;
    cycles(1);
    EXPECT_EQ(loop.mode, 1);
    EXPECT_EQ(memory.rsb[410], 0);
    // automatic continues from the backup value
    EXPECT_NEAR(loop.output, 0.33f, 0.01f);
}

TEST_F(ControlLoopTest, CascadeWithoutARemoteSourceFallsBackToManual) {
    loop.setpoint = 40.0f;
    setMode(0, 2);
    EXPECT_EQ(loop.mode, 0);
    EXPECT_FLOAT_EQ(loop.setpoint, 40.0f);   // falling back keeps the set point

    // A remote source: cascade follows it; asking for manual keeps the set point in use.
    passThroughInput(2, 0.7f);
    loop.spPackage = 1;
    loop.spLayer = 1;
    loop.spChannel = 3;
    setMode(0, 2);
    cycles(1);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_FLOAT_EQ(st.effectiveSetpoint, 70.0f);
    EXPECT_FLOAT_EQ(loop.setpoint, 40.0f);
    setMode(0, 0);
    EXPECT_FLOAT_EQ(loop.setpoint, 70.0f);

    // With the remote source gone the loop drops to manual within the same cycle.
    setMode(0, 2);
    loop.spChannel = 0;
    cycles(1);
    EXPECT_EQ(loop.mode, 0);
}

TEST_F(ControlLoopTest, CascadeAutoLockTurnsAutomaticIntoCascade) {
    passThroughInput(2, 0.7f);
    loop.spPackage = 1;
    loop.spLayer = 1;
    loop.spChannel = 3;
    loop.cascadeAutoLock = 1;
    setMode(0, 1);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_EQ(st.programStep, 1);
    for (int request : {4, 7, 1000, 100000}) {   // beyond the modes: manual
        setMode(0, 2);
        setMode(0, request);
        EXPECT_EQ(loop.mode, 0) << request;
    }
}

TEST_F(ControlLoopTest, DeviationAlarmHysteresis) {
    loop.deviationAlarmHigh = 10;
    loop.deviationAlarmLow = 20;
    loop.deviationHysteresis = 50;
    loop.setpoint = 50.0f;
    struct Step { float pv; bool bit13, bit12; int rsb360, rsb368; } steps[] = {
        {0.58f, false, false, 0, 0},
        {0.62f, true, false, 1, 0},    // above 0.10
        {0.57f, true, false, 0, 0},    // inside the hysteresis: bit kept, RSB only while exceeded
        {0.54f, false, false, 0, 0},   // below 0.05
        {0.25f, false, true, 0, 1},    // below -0.20
        {0.35f, false, true, 0, 0},
        {0.41f, false, false, 0, 0},   // above -0.10
        {0.25f, false, true, 0, 1},
        {0.65f, true, false, 1, 0},    // a jump across clears the other side at once
    };
    for (const Step& s : steps) {
        pv.x1 = s.pv;
        cycles(1);
        EXPECT_EQ(alarmBit(kLoopSlot, kAlarmPositiveDeviation), s.bit13) << s.pv;
        EXPECT_EQ(alarmBit(kLoopSlot, kAlarmNegativeDeviation), s.bit12) << s.pv;
        EXPECT_EQ(memory.rsb[360], s.rsb360) << s.pv;
        EXPECT_EQ(memory.rsb[368], s.rsb368) << s.pv;
    }
}

TEST_F(ControlLoopTest, SetpointTracksThePvInManualWithBalancing) {
    loop.balancing = 1;
    setMode(0, 0);
    pv.x1 = 0.42f;
    cycles(1);
    EXPECT_FLOAT_EQ(loop.setpoint, 42.0f);
}

TEST_F(ControlLoopTest, CascadeSlaveBalancesItsMaster) {
    // Loop 1 is the master of loop 0; while loop 0 is not in cascade the master's output
    // follows the slave's set point.
    basicLoop(1, 1);
    passThroughInput(1, 0.5f);
    loop.spPackage = 1;
    loop.spLayer = 7;
    loop.spChannel = 2;
    loop.cascadeBalancing = 1;
    loop.setpoint = 35.0f;
    setMode(0, 1);
    setMode(1, 0);                   // the master holds what it is given
    cycles(1);
    EXPECT_FLOAT_EQ(memory.structure.controlLoops[1].output, 0.35f);
    EXPECT_FLOAT_EQ(memory.loopStates[1].piOutput, 0.35f);

    // Variant 2 balances through ratio and bias, in engineering units.
    loop.controlAlgorithm = 2;
    loop.ratio = 2.0f;
    loop.bias = 5.0f;
    loop.setpoint = 0.9f * 2.0f + 5.0f;
    cycles(1);
    EXPECT_NEAR(memory.structure.controlLoops[1].output, 0.9f, 1e-5f);
    loop.ratio = 0.0f;
    cycles(1);
    EXPECT_TRUE(alarmBit(kLoopSlot, kAlarmRatio));
}

TEST_F(ControlLoopTest, RatioAndBiasVariants) {
    passThroughInput(2, 0.5f);
    loop.spPackage = 1;
    loop.spLayer = 1;
    loop.spChannel = 3;
    loop.setpoint = 60.0f;
    loop.bias = 10.0f;

    loop.controlAlgorithm = 3;       // ratio tracks: |(60 - 0 - 10) / (100 * 0.5)| = 1
    cycles(1);
    EXPECT_NEAR(loop.ratio, 1.0f, 1e-6f);

    loop.controlAlgorithm = 4;       // bias tracks: 60 - 100 * 0.5 * ratio
    loop.ratio = 0.8f;
    cycles(1);
    EXPECT_NEAR(loop.bias, 20.0f, 1e-5f);

    // In cascade the remote set point is scaled: ratio * remote + bias.
    setMode(0, 2);
    cycles(1);
    EXPECT_EQ(loop.mode, 2);
    EXPECT_NEAR(st.effectiveSetpoint, 0.8f * 50.0f + 20.0f, 1e-4f);
}

TEST_F(ControlLoopTest, FeedForwardAddsTheChangeOfItsSignal) {
    InputChannel& ff = passThroughInput(1, 0.2f);
    loop.ti = 0.0f;
    loop.kp = 1.0f;
    loop.workPoint = 0.3f;
    loop.setpoint = 50.0f;           // e = 0: P output 0.3
    loop.specialMode = 6;
    loop.auxPackage = 1;
    loop.auxLayer = 1;
    loop.auxChannel = 2;
    loop.rsbStart = 480;
    loop.rsbStop = 481;
    memory.rsb[480] = 1;
    cycles(1);
    EXPECT_EQ(st.activeFunction, 6);
    // the first FF cycle sees the whole signal as its change
    EXPECT_NEAR(loop.output, 0.5f, 1e-6f);
    ff.x1 = 0.3f;
    cycles(1);
    EXPECT_NEAR(st.ffDelta, 0.1f, 1e-6f);
    EXPECT_NEAR(loop.output, 0.4f, 1e-6f);   // P 0.3 + change 0.1

    // A source address that names nothing still counts as set while FF runs: its signal
    // drops to 0 and that change reaches the output.
    loop.auxLayer = -1;
    cycles(1);
    EXPECT_NEAR(st.ffDelta, -0.3f, 1e-6f);
    EXPECT_NEAR(loop.output, 0.0f, 1e-6f);
    loop.auxLayer = 1;

    // Stop: the FF state is cleared.
    memory.rsb[481] = 1;
    cycles(1);
    EXPECT_EQ(st.activeFunction, 0);
    EXPECT_EQ(st.ffSignal, 0.0f);
    EXPECT_NEAR(loop.output, 0.3f, 1e-6f);
}

TEST_F(ControlLoopTest, FeedForwardResynchronisesOnReturnToAutomatic) {
    InputChannel& ff = passThroughInput(1, 0.2f);
    loop.specialMode = 6;
    loop.auxPackage = 1;
    loop.auxLayer = 1;
    loop.auxChannel = 2;
    loop.rsbStart = 480;
    memory.rsb[480] = 1;
    loop.setpoint = 50.0f;
    setMode(0, 0);
    loop.output = 0.6f;
    cycles(2);
    EXPECT_EQ(st.ffDelta, 0.0f);     // manual: no FF change
    ff.x1 = 0.25f;
    setMode(0, 1);
    EXPECT_EQ(st.ffResync, 1);
    cycles(1);
    EXPECT_EQ(st.ffResync, 0);
    // resync takes the pending change out, the FF step puts it back: no jump beyond it
    EXPECT_NEAR(loop.output, 0.6f, 1e-5f);
}

TEST_F(ControlLoopTest, CoolingSetBelowHalfOutputForHeatingCooling) {
    loop.controlKind = 2;
    loop.ti = 0.0f;
    loop.kp = 1.0f;
    loop.kpCool = 3.0f;
    loop.tiCool = 0.0f;
    loop.workPoint = 0.4f;
    loop.setpoint = 50.0f;
    pv.x1 = 0.55f;
    loop.output = 0.3f;              // below 0.5: the cooling set is used
    cycles(1);
    EXPECT_NEAR(loop.output, 0.4f + 3.0f * 0.05f, 1e-5f);
    cycles(1);                       // 0.55 >= 0.5: back to the heating set
    EXPECT_NEAR(loop.output, 0.4f + 0.05f, 1e-5f);
}

TEST_F(ControlLoopTest, ManualStationStaysInManualWithTheOperatorsOutput) {
    loop.controlAlgorithm = 18;
    loop.outputRateScale = 1.0f;
    loop.pvLayer = 0;                // a manual station needs no PV
    setMode(0, 1);
    EXPECT_EQ(loop.mode, 0);
    loop.output = 0.65f;
    cycles(3);
    EXPECT_EQ(st.status, kStatusValid);
    EXPECT_FLOAT_EQ(loop.output, 0.65f);
    EXPECT_EQ(memory.rsb[466], 0);
    loop.outputRateScale = 0.0f;
    cycles(1);
    EXPECT_EQ(st.status, 0);
}

TEST_F(ControlLoopTest, MisconfiguredLoopRaisesItsAlarmAndKeepsWithinItsLimits) {
    loop.direction = 0;
    loop.outputMin = 10.0f;
    loop.output = 0.0f;
    cycles(1);
    EXPECT_EQ(st.status, 0);
    EXPECT_TRUE(alarmBit(kLoopSlot, kAlarmConfiguration));
    EXPECT_FLOAT_EQ(loop.output, 0.1f);
    loop.direction = -1;
    cycles(1);
    EXPECT_FALSE(alarmBit(kLoopSlot, kAlarmConfiguration));
}

TEST_F(ControlLoopTest, SwitchedOffLoopClearsItsAlarmsAndAnOutputOutOfRange) {
    loop.deviationAlarmHigh = 1;
    pv.x1 = 0.9f;
    cycles(1);
    ASSERT_NE(memory.alarmWords[kLoopSlot], 0u);
    loop.blockActive = 12;           // RSB 12 is 0: off
    loop.output = 7.0f;
    cycles(1);
    EXPECT_EQ(memory.alarmWords[kLoopSlot], 0u);
    EXPECT_EQ(loop.output, 0.0f);
    EXPECT_EQ(st.status, 0);
}

class LoopPowerOnTest : public test::FirmwareTest {};

TEST_F(LoopPowerOnTest, RestartModeAndPowerUpOutput) {
    passThroughInput(0, 0.5f);
    passThroughInput(1, 0.5f);
    ControlLoop& a = basicLoop(0);
    ControlLoop& b = basicLoop(1);
    a.restartMode = 0;
    a.powerUpOutput = 25.0f;
    b.restartMode = 1;
    b.powerUpOutput = 40.0f;
    b.setpoint = 50.0f;
    emulator.powerOnReset();
    cycles(1);
    EXPECT_EQ(a.mode, 0);
    EXPECT_FLOAT_EQ(a.output, 0.25f);
    EXPECT_EQ(b.mode, 1);
    EXPECT_FLOAT_EQ(b.output, 0.4f);   // e = 0 and no change: the step keeps the power-up value
}

}  // namespace
}  // namespace kt
