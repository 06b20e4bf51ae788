// The process models: the lag, the dead time, the noise and the disturbance.
#include <gtest/gtest.h>

#include <cmath>

#include "core/memory.h"
#include "lab/process_model.h"

namespace kt::lab {
namespace {

class Models : public ::testing::Test {
protected:
    Models() { resetMemory(); }
    ~Models() override { resetMemory(); }
    // loop 1's output drives record 0
    ProcessModel model(double k, double t, double d, double b = 0.0) {
        ProcessModel m;
        m.record = 0;
        m.package = 1;
        m.layer = 7;
        m.channel = 1;
        m.gain = k;
        m.lag = t;
        m.deadTime = d;
        m.bias = b;
        return m;
    }
    float& x1() { return memory.structure.inputChannels[0].x1; }
    float& out() { return memory.structure.controlLoops[0].output; }
    ModelSet set;
};

TEST_F(Models, FirstOrderLagReachesItsTimeConstantPoint) {
    set.install(model(0.5, 10, 0, 0.2), 40);
    out() = 1.0f;
    for (int i = 0; i < 250; ++i) set.step(40);   // 10 s
    EXPECT_NEAR(x1(), 0.7 - 0.7 * std::exp(-1.0), 1e-4);
    for (int i = 0; i < 5000; ++i) set.step(40);
    EXPECT_NEAR(x1(), 0.7, 1e-5);
}

TEST_F(Models, DeadTimeHoldsBackTheOutputAndLagZeroFollowsAtOnce) {
    set.install(model(1, 0, 0.2), 40);   // 5 cycles
    out() = 0.8f;
    for (int i = 0; i < 5; ++i) {
        set.step(40);
        EXPECT_FLOAT_EQ(x1(), 0.0f) << i;
    }
    set.step(40);
    EXPECT_FLOAT_EQ(x1(), 0.8f);
    // a shorter cycle keeps the dead time in seconds: 10 cycles of 20 ms
    out() = 0.3f;
    set.cycleLengthChanged(20);
    for (int i = 0; i < 10; ++i) set.step(20);
    EXPECT_FLOAT_EQ(x1(), 0.8f);
    set.step(20);
    EXPECT_FLOAT_EQ(x1(), 0.3f);
}

TEST_F(Models, ClampedToTheInputRangeAndATypedValueMovesTheProcess) {
    set.install(model(3, 0, 0), 40);
    out() = 1.0f;
    set.step(40);
    EXPECT_FLOAT_EQ(x1(), 1.0f);
    set.install(model(1, 100, 0), 40);
    out() = 0.0f;
    x1() = 0.5f;   // typed into the panel
    set.step(40);
    EXPECT_NEAR(x1(), 0.5 * std::exp(-0.04 / 100), 1e-6);
}

TEST_F(Models, NoiseIsRepeatableCenteredAndOnTopOfTheProcess) {
    ProcessModel m = model(0, 0, 0, 0.5);
    m.noise = 0.01;
    set.install(m, 40);
    double sum = 0, sq = 0;
    std::vector<float> first;
    for (int i = 0; i < 4000; ++i) {
        set.step(40);
        first.push_back(x1());
        sum += x1() - 0.5;
        sq += (x1() - 0.5) * (x1() - 0.5);
        EXPECT_NEAR(set.models()[0].state, 0.5, 1e-12);
    }
    EXPECT_NEAR(sum / 4000, 0.0, 0.001);
    EXPECT_NEAR(std::sqrt(sq / 4000), 0.01, 0.001);
    ModelSet again;
    again.install(m, 40);
    for (int i = 0; i < 100; ++i) {
        again.step(40);
        ASSERT_EQ(x1(), first[size_t(i)]) << i;
    }
}

TEST_F(Models, DisturbanceActsThroughTheLag) {
    ProcessModel m = model(1, 10, 0);
    m.disturbance = -0.1;
    set.install(m, 40);
    out() = 0.5f;
    for (int i = 0; i < 5000; ++i) set.step(40);
    EXPECT_NEAR(x1(), 0.5, 1e-5);
    set.find(0)->disturbanceOn = true;
    set.step(40);
    EXPECT_GT(x1(), 0.49);   // a load change, not a jump of the reading
    for (int i = 0; i < 5000; ++i) set.step(40);
    EXPECT_NEAR(x1(), 0.4, 1e-5);
}

TEST_F(Models, OneModelPerRecord) {
    set.install(model(1, 10, 0), 40);
    set.install(model(2, 10, 0), 40);
    ASSERT_EQ(set.models().size(), 1u);
    EXPECT_DOUBLE_EQ(set.models()[0].gain, 2.0);
    EXPECT_TRUE(set.remove(0));
    EXPECT_FALSE(set.remove(0));
}

}  // namespace
}  // namespace kt::lab
