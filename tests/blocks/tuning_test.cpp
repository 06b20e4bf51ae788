// The self-tuning experiment of a control loop, driven on the memory image the way the loop
// pass drives it: one call of the tuning steps per cycle, the PV given through the loop's
// input channel, the output held as manual mode holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "blocks/tuning.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"
#include "tests/support/loop_setup.h"

namespace kt {
namespace {

using test::FirmwareTest;

constexpr int kLoop = 0;
constexpr int kStartRsb = 40;
constexpr int kStopRsb = 41;

class TuningTest : public FirmwareTest {
protected:
    TuningTest() {
        test::makeValidLoop(loop);
        loop.outputMin = 0;
        loop.kp = 1;
        loop.ti = 30;
        loop.td = 5;
        loop.mode = 1;
        loop.output = 0.3f;
        loop.rsbStart = kStartRsb;
        loop.rsbStop = kStopRsb;
        loop.tuneExperiment = 1;
        loop.tuneMinResponse = 5;
        loop.tuneMaxResponse = 95;
        loop.tuneSettleTime = 10;
        loop.tuneSettleDeviation = 1;
        loop.tuneStep = 10;
        loop.tuneModeAfter = 1;
        memory.timeStep = 0.1f;
    }

    void cycle(float pv) {
        memory.structure.inputChannels[0].output = pv;
        runTuningSteps(kLoop);
    }
    void start(float pv) {
        rsb[kStartRsb] = 1;
        cycle(pv);
        rsb[kStartRsb] = 0;
    }

    // A finished record of n samples for the identification alone.
    void record(std::initializer_list<float> ys, std::initializer_list<float> ts, int decimation = 1) {
        int i = 0;
        for (float y : ys) rec.samples[i++] = y;
        i = 0;
        for (float t : ts) rec.sampleTimes[i++] = t;
        rec.sampleCount = int16_t(i);
        rec.decimation = int16_t(decimation);
        rec.stepSize = 10;
        rec.tuneState = 13;
    }
    // The response of gain k, time constant tc and dead time l to a step of `step` (fraction),
    // sampled n times every `interval` seconds from the step.
    void fopdtRecord(int n, float interval, int decimation, float k, float tc, float l, float step) {
        for (int i = 0; i < n; ++i) {
            const float t = interval * float(i + 1);
            rec.sampleTimes[i] = t;
            rec.samples[i] = 0.3f + (t > l ? k * step * (1.0f - std::exp(-(t - l) / tc)) : 0.0f);
        }
        rec.sampleCount = int16_t(n);
        rec.decimation = int16_t(decimation);
        rec.stepSize = step * 100.0f;
        rec.tuneState = 13;
    }

    ControlLoop& loop = memory.structure.controlLoops[kLoop];
    TuneRecord& rec = memory.tuneRecords[kLoop];
};

// ---------------------------------------------------------------- before the step

TEST_F(TuningTest, StartTakesTheLoopIntoManualAndNeedsBothRsbs) {
    loop.rsbStop = 0;
    start(0.5f);
    EXPECT_EQ(rec.tuneState, 0);
    loop.rsbStop = kStopRsb;
    loop.tuneExperiment = 0;
    start(0.5f);
    EXPECT_EQ(rec.tuneState, 0);

    loop.tuneExperiment = 1;
    loop.tuneAccept = 1;
    start(0.5f);
    EXPECT_EQ(rec.tuneState, 11);
    EXPECT_TRUE(tuningRunning(kLoop));
    EXPECT_EQ(loop.mode, 0);
    EXPECT_EQ(rec.savedMode, 1);
    EXPECT_EQ(rec.acceptOnFinish, 1);
    EXPECT_FLOAT_EQ(rec.stepSize, 10);
}

TEST_F(TuningTest, SteadyPvRequiredBeforeTheStep) {
    start(0.5f);
    // a PV drifting by 2 % in 10 s never counts as steady
    for (int i = 0; i < 600; ++i) cycle(0.5f + 0.0002f * float(i));
    EXPECT_EQ(rec.tuneState, 11);
    EXPECT_FLOAT_EQ(loop.output, 0.3f);

    // steady: the output steps once the PV has held for the settling time
    int held = 0;
    while (rec.tuneState == 11 && held < 1000) {
        cycle(0.7f);
        ++held;
    }
    EXPECT_EQ(rec.tuneState, 12);
    EXPECT_NEAR(held * 0.1, 10.0, 0.25);
    EXPECT_FLOAT_EQ(loop.output, 0.4f);
    EXPECT_FLOAT_EQ(rec.pvReference, 0.7f);
}

TEST_F(TuningTest, PvOutsideItsBandEndsTheExperiment) {
    struct Case {
        float pv;
        int state;
    } cases[] = {{0.96f, 2}, {0.04f, 1}};
    for (const Case& k : cases) {
        rec.tuneState = 0;
        loop.mode = 1;
        start(0.5f);
        cycle(k.pv);   // while waiting for a steady PV
        EXPECT_EQ(rec.tuneState, k.state);

        rec.tuneState = 0;
        loop.mode = 1;
        loop.tuneSettleTime = 0;
        start(0.5f);   // steps at once
        ASSERT_EQ(rec.tuneState, 12);
        cycle(k.pv);   // while recording: the mode comes back
        EXPECT_EQ(rec.tuneState, k.state);
        EXPECT_EQ(loop.mode, 1);
        loop.tuneSettleTime = 10;
    }
}

TEST_F(TuningTest, StepDirectionAndLimits) {
    struct Case {
        float output, outMin, outMax, step;
        int8_t kind;
        float newOutput, stepSize, outputStep;
    } cases[] = {
        {0.3f, 0, 100, 10, 0, 0.4f, 10, 0},
        {1.0f, 0, 100, 10, 0, 0.9f, 10, 0},       // at 100 %: downwards
        {0.99995f, 0, 100, 10, 0, 0.89995f, 10, 0},
        {0.8f, 0, 80, 10, 0, 0.7f, 10, 0},        // at its upper limit: downwards
        {0.95f, 0, 100, 10, 0, 1.0f, 5, 0},       // cut by the upper limit
        {1.0f, 95, 100, 10, 0, 0.95f, 5, 0},      // cut by the lower limit
        {0.3f, 0, 100, 10, 3, 0.4f, 10, 0.1f},    // positioner: the step is its demand
        {0.95f, 0, 100, 10, 4, 1.0f, 5, 0.05f},
    };
    loop.tuneSettleTime = 0;
    for (const Case& k : cases) {
        rec.tuneState = 0;
        loop.output = k.output;
        loop.outputMin = k.outMin;
        loop.outputMax = k.outMax;
        loop.tuneStep = k.step;
        loop.controlKind = k.kind;
        memory.loopStates[kLoop].outputStep = 0;
        start(0.5f);
        ASSERT_EQ(rec.tuneState, 12);
        EXPECT_NEAR(loop.output, k.newOutput, 1e-6) << "from " << k.output;
        EXPECT_NEAR(rec.stepSize, k.stepSize, 1e-4) << "from " << k.output;
        EXPECT_NEAR(memory.loopStates[kLoop].outputStep, k.outputStep, 1e-6) << "from " << k.output;
    }
}

TEST_F(TuningTest, StopRsbEndsTheExperimentInEitherRunningState) {
    for (int16_t settle : {int16_t(10), int16_t(0)}) {
        rec.tuneState = 0;
        loop.mode = 1;
        loop.tuneSettleTime = settle;
        start(0.5f);
        rsb[kStopRsb] = 1;
        cycle(0.5f);
        rsb[kStopRsb] = 0;
        EXPECT_EQ(rec.tuneState, 3);
        EXPECT_EQ(loop.mode, 1);
    }
    loop.tuneModeAfter = 0;
    rec.tuneState = 0;
    start(0.5f);
    rsb[kStopRsb] = 1;
    cycle(0.5f);
    EXPECT_EQ(rec.tuneState, 3);
    EXPECT_EQ(loop.mode, 0);
}

// ---------------------------------------------------------------- recording

TEST_F(TuningTest, RecordDecimatesBeyondOneHundredSamples) {
    loop.tuneSettleTime = 0;
    start(0.5f);
    ASSERT_EQ(rec.tuneState, 12);
    loop.tuneSettleTime = 10;
    // the PV never leaves its start value by 1 %, so the recording never ends; its tiny
    // drift tells which cycle each sample came from
    auto pvAt = [](int cycle) { return 0.5f + 1e-5f * float(cycle); };
    int n = 0;
    for (; n < 100; ++n) cycle(pvAt(n + 1));
    EXPECT_EQ(rec.sampleCount, 50);
    EXPECT_EQ(rec.decimation, 2);
    for (int i : {0, 1, 25, 49}) {
        EXPECT_FLOAT_EQ(rec.samples[i], pvAt(2 * i + 1)) << i;
        EXPECT_NEAR(rec.sampleTimes[i], 0.1 * (2 * i + 1), 1e-4) << i;
    }
    cycle(pvAt(++n));
    EXPECT_EQ(rec.sampleCount, 50);
    cycle(pvAt(++n));
    EXPECT_EQ(rec.sampleCount, 51);
    EXPECT_FLOAT_EQ(rec.samples[50], pvAt(102));

    while (rec.decimation < 3 && n < 1000) cycle(pvAt(++n));
    EXPECT_EQ(n, 200);
    for (int k = 0; k < 4; ++k) cycle(pvAt(++n));
    EXPECT_EQ(rec.sampleCount, 51);   // every fourth cycle now
    EXPECT_FLOAT_EQ(rec.samples[50], pvAt(204));

    for (int k = 0; k < 20000; ++k) cycle(pvAt(n));
    EXPECT_EQ(rec.tuneState, 12);
    EXPECT_LE(rec.sampleCount, 100);
}

TEST_F(TuningTest, FailedIdentificationLeavesTheSettingsUnchanged) {
    loop.tuneSettleTime = 5;
    loop.tuneAccept = 1;
    loop.tuneCriterion = 2;   // no such method
    start(0.5f);
    while (rec.tuneState == 11) cycle(0.5f);
    // a response that moves by 10 % in 5 s and settles there
    for (int i = 0; i < 2000 && rec.tuneState == 12; ++i) cycle(0.5f + 0.1f * float(std::min(i, 50)) / 50.0f);
    EXPECT_EQ(rec.tuneState, 4);
    EXPECT_FLOAT_EQ(loop.kp, 1);
    EXPECT_FLOAT_EQ(loop.ti, 30);
    EXPECT_FLOAT_EQ(loop.td, 5);
    EXPECT_EQ(loop.tunePredictK, 0);
    EXPECT_EQ(loop.mode, 1);
}

// ---------------------------------------------------------------- identification

TEST_F(TuningTest, FitLineIsTheLeastSquaresLine) {
    const float t[] = {1, 2, 3, 4};
    const float y[] = {3, 5, 7.2f, 8.8f};
    float a, b;
    fitLine(y, t, 4, a, b);
    EXPECT_NEAR(b, 1.96, 1e-5);
    EXPECT_NEAR(a, 1.1, 1e-5);
    const float same[] = {2, 2, 2};
    fitLine(y, same, 3, a, b);   // no spread in time: no slope
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(std::isfinite(a));
}

// Two-point method on a record whose 50 % and 63.2 % points fall exactly on samples of a
// process with K 2, T 20 s, L 5 s, so every rule's result can be checked against hand values.
TEST_F(TuningTest, RulesInTheirPidPiAndPForms) {
    struct Case {
        int rule;
        float ti, td;   // the loop's present settings choose the form
        float kp, resultTi, resultTd;
    } cases[] = {
        {1, 1, 1, 2.4f, 10, 2.5f},      {1, 1, 0, 1.8f, 16.5f, 0},      {1, 0, 1, 2, 0, 0},
        {2, 1, 1, 2.7917f, 11.167f, 1.7391f}, {2, 1, 0, 1.8417f, 10.982f, 0}, {2, 0, 0, 2.1667f, 0, 0},
        {3, 1, 1, 1.9f, 12, 2},         {3, 1, 0, 1.2f, 14, 0},         {3, 0, 0, 1.8f, 0, 0},
        {4, 1, 1, 2.4f, 10, 2},         {4, 1, 0, 1.4f, 11, 0},         {4, 0, 0, 1.4f, 0, 0},
        {5, 1, 1, 2.8f, 6.5f, 2.5f},    {5, 1, 0, 2, 11, 0},
        {6, 1, 1, 2.5217f, 8.5388f, 1.9183f}, {6, 1, 0, 1.6641f, 11.56f, 0},
    };
    loop.tuneCriterion = 1;
    for (const Case& k : cases) {
        record({0.3f, 0.40001f, 0.4265f, 0.5f}, {1, 18.862944f, 25, 100});
        loop.tuneExperiment = int8_t(k.rule);
        loop.ti = k.ti;
        loop.td = k.td;
        ASSERT_TRUE(identifyAndTune(kLoop)) << "rule " << k.rule;
        EXPECT_EQ(rec.tuneState, 13);
        EXPECT_NEAR(rec.modelK, 2, 1e-4);
        EXPECT_NEAR(rec.modelT, 20, 1e-3);
        EXPECT_NEAR(rec.modelL, 5, 1e-3);
        EXPECT_NEAR(rec.resultKp, k.kp, 1e-3 * k.kp) << "rule " << k.rule << " ti " << k.ti << " td " << k.td;
        EXPECT_NEAR(rec.resultTi, k.resultTi, 1e-3 * k.resultTi + 1e-6) << "rule " << k.rule;
        EXPECT_NEAR(rec.resultTd, k.resultTd, 1e-3 * k.resultTd + 1e-6) << "rule " << k.rule;
    }
}

TEST_F(TuningTest, RulesWithoutAPFormGiveState6) {
    loop.tuneCriterion = 1;
    loop.ti = 0;
    for (int8_t rule : {int8_t(5), int8_t(6)}) {
        record({0.3f, 0.40001f, 0.4265f, 0.5f}, {1, 18.862944f, 25, 100});
        rec.resultKp = 7;
        loop.tuneExperiment = rule;
        EXPECT_FALSE(identifyAndTune(kLoop));
        EXPECT_EQ(rec.tuneState, 6);
        EXPECT_EQ(rec.resultKp, 7);
    }
    for (int8_t rule : {int8_t(0), int8_t(7)}) {   // no such rule
        record({0.3f, 0.40001f, 0.4265f, 0.5f}, {1, 18.862944f, 25, 100});
        loop.tuneExperiment = rule;
        EXPECT_FALSE(identifyAndTune(kLoop));
        EXPECT_EQ(rec.tuneState, 4);
    }
}

TEST_F(TuningTest, IdentificationFailures) {
    loop.ti = 10;
    loop.td = 1;
    for (int8_t criterion : {int8_t(0), int8_t(1)}) {
        loop.tuneCriterion = criterion;
        fopdtRecord(60, 1.0f, 1, 0, 20, 5, 0.1f);   // no response at all
        EXPECT_FALSE(identifyAndTune(kLoop)) << "criterion " << int(criterion);
        EXPECT_EQ(rec.tuneState, 4);

        fopdtRecord(60, 1.0f, 1, 2, 20, 5, 0.1f);
        rec.sampleCount = 0;
        EXPECT_FALSE(identifyAndTune(kLoop));
        EXPECT_EQ(rec.tuneState, 4);

        fopdtRecord(60, 1.0f, 1, 2, 20, 5, 0.1f);
        rec.tuneState = 12;   // still recording: nothing to compute yet
        EXPECT_FALSE(identifyAndTune(kLoop));
        EXPECT_EQ(rec.tuneState, 12);
    }
    // two-point: 50 % and 63.2 % too far apart for any dead time (L would be negative)
    loop.tuneCriterion = 1;
    record({0.3f, 0.40001f, 0.4265f, 0.5f}, {1, 10, 20, 100});
    EXPECT_FALSE(identifyAndTune(kLoop));
    EXPECT_EQ(rec.tuneState, 4);
    // a recomputation from state 4 may succeed
    record({0.3f, 0.40001f, 0.4265f, 0.5f}, {1, 18.862944f, 25, 100});
    rec.tuneState = 4;
    EXPECT_TRUE(identifyAndTune(kLoop));
    EXPECT_EQ(rec.tuneState, 13);
}

// Both methods on a dense record of K 2, T 20 s, L 5 s, rising and falling.
TEST_F(TuningTest, BothMethodsIdentifyAFirstOrderProcessWithDeadTime) {
    loop.tuneExperiment = 1;
    for (int8_t criterion : {int8_t(0), int8_t(1)}) {
        for (float step : {0.2f, -0.1f}) {
            loop.tuneCriterion = criterion;
            fopdtRecord(90, 1.28f, 6, 2, 20, 5, step);
            ASSERT_TRUE(identifyAndTune(kLoop)) << "criterion " << int(criterion) << " step " << step;
            EXPECT_NEAR(rec.modelK, 2, 0.02) << "criterion " << int(criterion) << " step " << step;
            // the tangent through a window of samples meets the final value late: T comes out long
            EXPECT_NEAR(rec.modelT, 20, criterion == 0 ? 3 : 1.5) << "criterion " << int(criterion) << " step " << step;
            EXPECT_NEAR(rec.modelL, 5, 1) << "criterion " << int(criterion) << " step " << step;
        }
    }
}

// ---------------------------------------------------------------- the whole experiment

// A process of gain 2, lag 20 s and dead time 5 s on the loop output, updated after each
// cycle as an instrument's process would answer between two scans.
struct Process {
    double gain = 2, lag = 20, deadTime = 5, dt = 0.1;
    double pv = 0;
    std::deque<double> line;
    void settle(double output) {
        pv = gain * output;
        line.assign(size_t(std::lround(deadTime / dt)), output);
    }
    void answer(double output) {
        line.push_back(output);
        const double delayed = line.front();
        line.pop_front();
        pv += (gain * delayed - pv) * (1.0 - std::exp(-dt / lag));
    }
};

// The whole experiment: output 10 % stepped by 20 %, PV 0.2 to 0.6, settling 1 % for 20 s.
// The process's effective dead time is a little over 5 s (the output reaches it after the
// scan, the PV the scan after), so the rule-1 settings come out a few percent from
// 2.4 / 10 s / 2.5 s: the two-point method within 6 %. The tangent method fits its tangent to
// a window of several samples, which flattens it and lengthens T; its tolerance is wider.
TEST_F(TuningTest, ExperimentOnAProcessWithGain2Lag20sDeadTime5s) {
    struct Case {
        int8_t criterion;
        float tolK, tolT, tolL, tolKp, tolTi, tolTd;
    } cases[] = {
        {1, 0.05f, 0.8f, 0.25f, 0.15f, 0.5f, 0.15f},
        {0, 0.05f, 3.0f, 0.3f, 0.5f, 0.6f, 0.15f},
    };
    for (const Case& k : cases) {
        rec = TuneRecord{};
        loop.mode = 1;
        loop.output = 0.1f;
        loop.kp = 1;
        loop.ti = 30;
        loop.td = 5;
        loop.tuneCriterion = k.criterion;
        loop.tuneStep = 20;
        loop.tuneAccept = 1;
        loop.tuneSettleTime = 20;
        Process p;
        p.settle(loop.output);
        start(float(p.pv));
        double t = 0;
        while (tuningRunning(kLoop) && t < 1000) {
            p.answer(loop.output);
            cycle(float(p.pv));
            t += 0.1;
        }
        const int c = k.criterion;
        ASSERT_EQ(rec.tuneState, 13) << "criterion " << c;
        EXPECT_NEAR(rec.modelK, 2, k.tolK) << "criterion " << c;
        EXPECT_NEAR(rec.modelT, 20, k.tolT) << "criterion " << c;
        EXPECT_NEAR(rec.modelL, 5, k.tolL) << "criterion " << c;
        EXPECT_NEAR(loop.kp, 2.4, k.tolKp) << "criterion " << c;
        EXPECT_NEAR(loop.ti, 10, k.tolTi) << "criterion " << c;
        EXPECT_NEAR(loop.td, 2.5, k.tolTd) << "criterion " << c;
        EXPECT_FLOAT_EQ(loop.tunePredictK, rec.modelK);
        EXPECT_FLOAT_EQ(loop.tunePredictT, rec.modelT);
        EXPECT_FLOAT_EQ(loop.tunePredictTd, rec.modelL);
        EXPECT_EQ(loop.mode, 1);
        std::printf("criterion %d: K %.4f T %.3f L %.3f -> kp %.4f ti %.3f td %.3f after %.1f s\n", c,
                    double(rec.modelK), double(rec.modelT), double(rec.modelL), double(loop.kp), double(loop.ti),
                    double(loop.td), t);
    }
}

}  // namespace
}  // namespace kt
