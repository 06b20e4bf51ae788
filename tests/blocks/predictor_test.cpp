// The dead-time predictor: a first-order model fed with the loop output, minus the same model
// one dead time ago.
#include <gtest/gtest.h>

#include "blocks/tuning.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::FirmwareTest;

constexpr int kLoop = 2;

class PredictorTest : public FirmwareTest {
protected:
    PredictorTest() {
        memory.timeStep = 0.1f;
        loop.kp = 2;
        loop.ti = 30;
        loop.td = 4;
        loop.mode = 1;
        loop.tunePredictA = 1;
        loop.tunePredictK = 1;
        // a model as fast as the cycle: its state is exactly the previous cycle's output, so
        // the correction shows the delay line alone
        loop.tunePredictT = 0.1f;
    }
    ControlLoop& loop = memory.structure.controlLoops[kLoop];
    ControlLoopState& st = memory.loopStates[kLoop];
};

TEST_F(PredictorTest, FirstCallSavesTheSettingsAndSeedsTheModel) {
    loop.output = 0.4f;
    loop.tunePredictT = 20;
    predictorCorrection(kLoop);
    EXPECT_EQ(st.predictorActive, 1);
    EXPECT_FLOAT_EQ(st.savedKp, 2);
    EXPECT_FLOAT_EQ(st.savedTi, 30);
    EXPECT_FLOAT_EQ(st.savedTd, 4);
    EXPECT_FLOAT_EQ(st.predictor[0], 0.4f * (1 - 0.1f / 20) + 0.1f / 20 * 0.4f);
    loop.kp = 5;   // later calls leave the saved set alone
    predictorCorrection(kLoop);
    EXPECT_FLOAT_EQ(st.savedKp, 2);
    EXPECT_EQ(st.predictor[1], 0);
}

TEST_F(PredictorTest, NoDeadTimeGivesNoCorrection) {
    for (float deadTime : {0.0f, 0.05f}) {   // none, or less than one cycle
        loop.tunePredictTd = deadTime;
        for (int i = 0; i < 50; ++i) {
            loop.output = (i % 7) * 0.1f;
            EXPECT_EQ(predictorCorrection(kLoop), 0.0f) << "dead time " << deadTime << " cycle " << i;
        }
        EXPECT_EQ(st.deadTimeCycles, 0);
    }
}

TEST_F(PredictorTest, DelayLineReproducesADeadTimeOfNCycles) {
    for (int n : {1, 5, 60, 99}) {
        st = ControlLoopState{};
        loop.tunePredictTd = 0.1f * float(n) + 0.001f;
        loop.output = 0;
        for (int i = 0; i < 120; ++i) predictorCorrection(kLoop);
        ASSERT_EQ(st.deadTimeCycles, n);

        // an output step of 0.5: the model follows in the next cycle, its delayed copy N
        // cycles after that; the correction is the step for exactly N cycles
        loop.output = 0.5f;
        int nonZero = 0;
        for (int i = 0; i < n + 20; ++i) {
            const float correction = predictorCorrection(kLoop);
            if (correction != 0.0f) {
                EXPECT_FLOAT_EQ(correction, 0.5f) << "N " << n << " cycle " << i;
                ++nonZero;
            }
        }
        EXPECT_EQ(nonZero, n) << "N " << n;
    }
}

TEST_F(PredictorTest, LongDeadTimesShareSlotsAndStayInsideTheLine) {
    // 250 cycles: 83 slots of 3 cycles; the delayed value moves between two slots linearly
    loop.tunePredictTd = 25.001f;
    loop.output = 0;
    for (int i = 0; i < 400; ++i) predictorCorrection(kLoop);
    ASSERT_EQ(st.deadTimeCycles, 250);
    loop.output = 1;
    int full = 0, partial = 0;
    for (int i = 0; i < 400; ++i) {
        const float c = predictorCorrection(kLoop);
        if (c == 1.0f) ++full;
        else if (c > 0.0f) ++partial;
    }
    EXPECT_NEAR(full + partial, 250, 3);
    EXPECT_LE(partial, 3);

    // a dead time beyond the counter's range is cut to it, and the line keeps its bounds
    loop.tunePredictTd = 1e9f;
    for (int i = 0; i < 1000; ++i) predictorCorrection(kLoop);
    EXPECT_EQ(st.deadTimeCycles, 32767);
    EXPECT_EQ(st.predictor[1], 0);
    EXPECT_EQ(st.predictor[101], 0);   // slots 2..100 at most
}

}  // namespace
}  // namespace kt
