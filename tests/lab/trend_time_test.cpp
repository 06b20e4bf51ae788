// The trend record and the time scale.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/params.h"
#include "lab/lab_session.h"
#include "lab/time_scale.h"
#include "lab/trend_buffer.h"
#include "tests/support/firmware_fixture.h"

namespace kt::lab {
namespace {

TEST(TrendBuffer, RingKeepsTheNewestRows) {
    TrendBuffer b(5);
    ASSERT_TRUE(b.setTraces({parameterTrace(7, 0, 20)}));
    for (int i = 1; i <= 8; ++i) {
        const float v = float(i);
        b.append(i * 0.04, &v, 1);
    }
    ASSERT_EQ(b.size(), 5);
    EXPECT_DOUBLE_EQ(b.timeAt(0), 4 * 0.04);
    EXPECT_FLOAT_EQ(b.valueAt(4, 0), 8.0f);
    EXPECT_EQ(b.lowerBound(0.2), 1);
    EXPECT_EQ(b.lowerBound(99), 5);
    EXPECT_EQ(b.csv(0.2, 0.28), "0.200,5\n0.240,6\n0.280,7\n");
}

TEST(TrendBuffer, HoldsFifteenMinutesAtEveryCycle) {
    TrendBuffer b;
    EXPECT_GE(b.capacity() * 0.040, 15 * 60.0);
}

TEST(TrendBuffer, RefusesTracesThatNameNothing) {
    TrendBuffer b;
    EXPECT_FALSE(b.setTraces({parameterTrace(7, 8, 1)}));
    EXPECT_FALSE(b.setTraces({parameterTrace(7, 0, 67)}));
    EXPECT_FALSE(b.setTraces({parameterTrace(16, 0, 1)}));
    EXPECT_FALSE(b.setTraces(std::vector<TraceSpec>(9, parameterTrace(7, 0, 20))));
    EXPECT_TRUE(b.setTraces(std::vector<TraceSpec>(8, parameterTrace(7, 0, 20))));
}

class Lab : public kt::test::FirmwareTest {};

TEST_F(Lab, LoopTracesFollowThePvSource) {
    ControlLoop& c = memory.structure.controlLoops[1];
    c.pvPackage = 1;
    c.pvLayer = 1;
    c.pvChannel = 3;
    c.pvMin = 20;
    c.pvMax = 220;
    const std::vector<TraceSpec> t = loopTraces(1);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].layer, 1);
    EXPECT_EQ(t[0].record, 2);
    EXPECT_EQ(t[0].param, 20);
    EXPECT_DOUBLE_EQ(t[0].scale, 200);
    EXPECT_DOUBLE_EQ(t[0].offset, 20);
    EXPECT_EQ(t[1].param, 20);
    EXPECT_EQ(t[2].param, 66);
    c.pvChannel = 0;   // names nothing: set point and output only
    EXPECT_EQ(loopTraces(1).size(), 2u);
    EXPECT_TRUE(loopTraces(8).empty());
}

TEST_F(Lab, RecordReadsTheParametersEachCycle) {
    TrendBuffer b;
    ASSERT_TRUE(b.setTraces({parameterTrace(7, 0, 20), parameterTrace(11, 0, 300)}));
    writeParam(7, 0, 20, 12.5f);
    memory.rsb[300] = 1;
    b.record(40);
    b.record(40);
    EXPECT_EQ(b.csv(0, 1), "0.040,12.5,1\n0.080,12.5,1\n");
    b.restart();
    EXPECT_EQ(b.size(), 0);
    EXPECT_DOUBLE_EQ(b.elapsed(), 0.0);
}

TEST_F(Lab, OneTimesIsThePcClockAndFasterRunsFortyMillisecondSteps) {
    SteppedClock stepped(clock);
    Emulator em(stepped);
    em.start();
    TimeScale scale(em, stepped);
    int cycles = 0;
    scale.afterCycle = [&](int ms) {
        ++cycles;
        EXPECT_EQ(ms, cycleMilliseconds());
    };
    // 1x: one cycle a tick, its step measured on the PC clock as before
    clock.advanceMilliseconds(37);
    EXPECT_EQ(scale.onTick(), 1);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.037f);
    EXPECT_EQ(stepped.now().seconds, clock.now().seconds);
    EXPECT_EQ(stepped.now().milliseconds, clock.now().milliseconds);

    // 10x and 100x: that many cycles, 40 ms each, the controller clock moving on with them
    const TimeStamp before = stepped.now();
    ASSERT_TRUE(scale.setScale(10));
    EXPECT_EQ(scale.onTick(), 10);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.04f);
    ASSERT_TRUE(scale.setScale(100));
    EXPECT_EQ(scale.onTick(), 100);
    const TimeStamp after = stepped.now();
    EXPECT_EQ((after.seconds - before.seconds) * 1000 + after.milliseconds - before.milliseconds, 4400);
    EXPECT_EQ(memory.clock.second, stepped.localTime().second);
    EXPECT_FALSE(scale.setScale(50));

    // paused: nothing on a tick; one step is one 40 ms cycle
    scale.setPaused(true);
    EXPECT_EQ(scale.onTick(), 0);
    scale.singleStep();
    EXPECT_FLOAT_EQ(memory.timeStep, 0.04f);
    EXPECT_EQ(cycles, 1 + 10 + 100 + 1);

    // back at 1x the controller keeps the time it reached and the PC clock paces it again
    scale.setPaused(false);
    ASSERT_TRUE(scale.setScale(1));
    const TimeStamp reached = stepped.now();
    clock.advanceMilliseconds(40);
    EXPECT_EQ(scale.onTick(), 1);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.04f);
    const TimeStamp later = stepped.now();
    EXPECT_EQ((later.seconds - reached.seconds) * 1000 + later.milliseconds - reached.milliseconds, 40);
    EXPECT_EQ(stepped.offsetMilliseconds(), 4440);
}

TEST_F(Lab, ATickThatFindsACycleRunningRunsNothing) {
    SteppedClock stepped(clock);
    Emulator em(stepped);
    TimeScale scale(em, stepped);
    struct Reentrant : EmulatorView {
        TimeScale* scale = nullptr;
        int inner = -1;
        void refreshWindow(Emulator&) override {
            if (inner < 0) inner = scale->onTick();
        }
    } view;
    view.scale = &scale;
    em.setView(&view);
    ASSERT_TRUE(scale.setScale(10));
    scale.onTick();
    EXPECT_EQ(view.inner, 0);
    em.setView(nullptr);
}

}  // namespace
}  // namespace kt::lab
