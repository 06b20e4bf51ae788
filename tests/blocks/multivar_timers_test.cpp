// Multi-variable blocks with memory: timers, pulses, integrator, counters and flip-flop.
// Logic inputs come from RSB 480.. so that a test can switch them between cycles.
#include <gtest/gtest.h>

#include "tests/blocks/multivar_fixture.h"

namespace kt {
namespace {

class MultiVarTimerTest : public test::MultiVarTest {
protected:
    static constexpr int kX1 = 480, kX2 = 481, kX3 = 482;

    // Timer algorithm with X1 (input) and X2 (reset or hold) from registers; X3 and X4
    // left unwired so that k1 and k2 keep their values.
    MultiVarBlock& timer(int algorithm, float k1, float k2, float k3) {
        MultiVarBlock& b = configure(algorithm);
        wireRsb(1, kX1);
        wireRsb(2, kX2);
        b.x3Layer = b.x3Channel = b.x4Layer = b.x4Channel = 0;
        b.k1 = k1;
        b.k2 = k2;
        b.k3 = k3;
        return b;
    }

    void x(int n, int value) { memory.rsb[n] = int8_t(value); }

    // Seconds (40 ms cycles) the output stays at `value`, up to `limit`.
    double secondsAt(float value, double limit) {
        int n = 0;
        while (n * 0.04 < limit) {
            cycles(1);
            if (out() != value) break;
            ++n;
        }
        return n * 0.04;
    }
};

TEST_F(MultiVarTimerTest, OffDelayHoldsTheOutputAfterTheInputFalls) {
    timer(11, 2, 0, 1);
    cycles(3);
    EXPECT_EQ(out(), 0.0f);          // nothing armed yet
    x(kX1, 1);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    cycles(20);
    EXPECT_EQ(out(), 1.0f);
    x(kX1, 0);
    EXPECT_NEAR(secondsAt(1.0f, 5), 2.0, 0.05);
    EXPECT_EQ(out(), 0.0f);
    cycles(50);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(block().stateA, 0.0f);

    // A reset drops the output at once; an input still high afterwards needs a new edge.
    x(kX1, 1);
    cycles(1);
    x(kX2, 1);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    x(kX2, 0);
    cycles(5);
    EXPECT_EQ(out(), 0.0f);
    x(kX1, 0);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);          // the fall of an unarmed input loads nothing
    x(kX1, 1);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
}

TEST_F(MultiVarTimerTest, OnDelayRisesAfterItsTimeAndTheHoldStopsTheCount) {
    timer(12, 5, 0, 1);
    x(kX1, 1);
    EXPECT_NEAR(secondsUntil(1.0f, 10), 5.0, 0.05);
    cycles(10);
    EXPECT_EQ(out(), 1.0f);
    x(kX1, 0);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);

    // One second of hold in between: the output comes a second later.
    x(kX1, 1);
    cycles(50);                      // 2 s counted
    x(kX2, 1);
    cycles(25);                      // held for 1 s
    EXPECT_EQ(out(), 0.0f);
    x(kX2, 0);
    EXPECT_NEAR(secondsUntil(1.0f, 10), 3.0, 0.05);

    // K3 is the time unit: 5 x 0.1 s.
    x(kX1, 0);
    cycles(1);
    block().k3 = 0.1f;
    x(kX1, 1);
    EXPECT_NEAR(secondsUntil(1.0f, 10), 0.5, 0.05);
}

TEST_F(MultiVarTimerTest, PulseAfterAFallingEdge) {
    timer(13, 1, 0, 1);
    cycles(5);
    EXPECT_EQ(out(), 0.0f);
    x(kX1, 1);
    cycles(10);
    EXPECT_EQ(out(), 0.0f);
    x(kX1, 0);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_NEAR(secondsAt(1.0f, 5) + 0.04, 1.0, 0.05);
    EXPECT_EQ(out(), 0.0f);

    // A reset in the pulse ends it.
    x(kX1, 1);
    cycles(2);
    x(kX1, 0);
    cycles(5);
    EXPECT_EQ(out(), 1.0f);
    x(kX2, 1);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(block().stateA, 0.0f);
}

TEST_F(MultiVarTimerTest, DelayedPulseWaitsK1ThenLastsK2) {
    MultiVarBlock& b = timer(14, 1, 2, 1);
    x(kX1, 1);
    cycles(5);
    x(kX1, 0);
    EXPECT_NEAR(secondsAt(0.0f, 5), 1.0, 0.05);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_NEAR(secondsAt(1.0f, 5) + 0.04, 2.0, 0.05);
    cycles(100);
    EXPECT_EQ(out(), 0.0f);            // one pulse per falling edge

    x(kX1, 1);
    cycles(1);
    x(kX1, 0);
    cycles(30);
    EXPECT_EQ(out(), 1.0f);
    x(kX2, 1);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(b.stateA, 0.0f);
    EXPECT_EQ(b.stateB, 0.0f);
}

TEST_F(MultiVarTimerTest, PulseGeneratorRunsWhileItsInputIsOn) {
    MultiVarBlock& b = timer(15, 1, 3, 1);   // period 3 s: on 2 s, off 1 s
    b.x2Layer = 4;
    x(kX1, 1);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_EQ(b.flag2, 4);
    for (int period = 0; period < 3; ++period) {
        EXPECT_NEAR(secondsAt(1.0f, 5) + 0.04, 2.0, 0.05) << period;
        EXPECT_NEAR(secondsAt(0.0f, 5) + 0.04, 1.0, 0.05) << period;
    }
    x(kX1, 0);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(b.stateA, 0.0f);
    b.x2Layer = 7;
    cycles(1);
    EXPECT_EQ(b.flag2, 0);
}

TEST_F(MultiVarTimerTest, TimersTakeTheirTimesFromX3AndX4WhenWired) {
    MultiVarBlock& b = timer(12, 5, 7, 1);
    b.x3Layer = 3;
    b.x3Channel = 3;          // source record 2
    source(2, 0.5f);
    x(kX1, 1);
    EXPECT_NEAR(secondsUntil(1.0f, 10), 0.5, 0.05);
    EXPECT_FLOAT_EQ(b.k1, 0.5f);
    EXPECT_FLOAT_EQ(b.k2, 7.0f);   // X4 is not wired

    b.x4Layer = 3;
    b.x4Channel = 4;
    source(3, 0.25f);
    cycles(1);
    EXPECT_FLOAT_EQ(b.k2, 0.25f);

    // Outside the timers the coefficients stay as set.
    b.algorithm = 9;
    b.k1 = 0.75f;
    cycles(1);
    EXPECT_FLOAT_EQ(b.k1, 0.75f);
    EXPECT_FLOAT_EQ(out(), 0.75f);
}

TEST_F(MultiVarTimerTest, ChangingTheAlgorithmClearsTheTimerAndFlags) {
    MultiVarBlock& b = timer(11, 2, 0, 1);
    b.stateB = 3;
    x(kX1, 1);
    cycles(5);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_EQ(b.flag1, 1);
    EXPECT_EQ(b.flag2, 1);

    // As an on-delay the held input is a new rising edge, so the delay starts afresh.
    b.algorithm = 12;
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_NEAR(b.stateA, 2.0f - 0.04f, 1e-5);
    EXPECT_EQ(b.stateB, 3.0f);       // stateB survives the change
    EXPECT_EQ(b.prevAlgorithm, 12);
    EXPECT_NEAR(secondsUntil(1.0f, 5) + 0.04, 2.0, 0.05);
}

TEST_F(MultiVarTimerTest, IntegratorAddsWhileEnabledAndRestartsAtK2) {
    MultiVarBlock& b = configure(16);
    source(0, 0.5f);
    wire(1, 3, 1);
    wireRsb(2, kX2);
    wireRsb(3, kX3);
    b.k1 = 1;
    b.k2 = 5;
    b.k3 = 1;
    cycles(5);
    EXPECT_EQ(b.stateA, 0.0f);        // not enabled
    x(kX3, 1);
    cycles(10);                        // 0.5 / 1 x 0.04 x 10 = 0.2 a cycle
    EXPECT_NEAR(b.stateA, 2.0f, 1e-4);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_EQ(b.rawOutput, 2);
    x(kX3, 0);
    cycles(10);
    EXPECT_NEAR(b.stateA, 2.0f, 1e-4);  // held
    x(kX3, 1);
    float before = b.stateA;
    for (int i = 0; i < 20 && b.stateA >= before; ++i) {
        before = b.stateA;
        cycles(1);
    }
    EXPECT_GT(before, 4.7f);           // reaches K2 = 5: starts again from 0
    EXPECT_EQ(b.stateA, 0.0f);
    cycles(3);
    x(kX2, 1);
    cycles(1);
    EXPECT_EQ(b.stateA, 0.0f);
    b.k3 = 0;                          // no time constant: nothing is added
    x(kX2, 0);
    cycles(5);
    EXPECT_EQ(b.stateA, 0.0f);
}

TEST_F(MultiVarTimerTest, QuantityCounterPulsesOncePerUnit) {
    MultiVarBlock& b = configure(17);
    source(0, 1);
    b.k1 = 60;                         // 60 units a minute at full signal: one a second
    b.k2 = 0.5f;                       // counts only from X1 = 0.5 up
    b.x2Layer = 10;                    // pulses of 0.10 s
    // The pulse timer starts at 0 at power-on, so the first 0.1 s reads as a pulse.
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    cycles(12);
    EXPECT_EQ(out(), 0.0f);
    int pulses = 0, onCycles = 0;
    float last = 0;
    for (int i = 0; i < 250; ++i) {    // 10 s
        cycles(1);
        if (out() == 1.0f) ++onCycles;
        if (out() == 1.0f && last == 0.0f) ++pulses;
        last = out();
    }
    EXPECT_EQ(pulses, 10);
    EXPECT_EQ(onCycles, pulses * 3);  // 0, 0.04 and 0.08 s into the pulse are within 0.10 s
    source(0, 0.4f);                   // below K2: the quantity stands still
    const float held = b.stateA;
    cycles(50);
    EXPECT_EQ(b.stateA, held);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(b.stateB, 100.0f);
}

TEST_F(MultiVarTimerTest, FlipFlopSetsAndResetsOnRisingEdges) {
    MultiVarBlock& b = timer(29, 0, 0, 0);
    struct Step { int x1, x2; float q; };
    const Step steps[] = {
        {0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 0, 1},
        {0, 1, 0},            // reset edge
        {1, 1, 1},            // set edge while reset is still high
        {1, 1, 1},            // reset is high but not rising
        {1, 0, 1}, {1, 1, 0}, {1, 0, 0},
        {1, 0, 0},            // set is high but not rising
        {0, 0, 0}, {1, 1, 1}, // both rise together while reset: set wins
    };
    int n = 0;
    for (const Step& s : steps) {
        x(kX1, s.x1);
        x(kX2, s.x2);
        cycles(1);
        EXPECT_EQ(out(), s.q) << "step " << n;
        ++n;
    }
    EXPECT_EQ(b.flag2, 1);
    EXPECT_EQ(b.stateA, 1.0f);
}

TEST_F(MultiVarTimerTest, UpDownCounterCountsInK2AndWrapsAtK1) {
    MultiVarBlock& b = configure(33);
    wireRsb(1, kX1);
    wireRsb(2, kX2);
    wireRsb(3, kX3);
    b.k1 = 3;
    b.k2 = 0;
    auto pulse = [&] {
        x(kX1, 1);
        cycles(1);
        x(kX1, 0);
        cycles(1);
    };
    pulse();
    EXPECT_EQ(b.k2, 1.0f);
    EXPECT_EQ(out(), 1.0f);
    x(kX1, 1);
    cycles(5);                         // a held input counts once
    EXPECT_EQ(b.k2, 2.0f);
    x(kX1, 0);
    cycles(1);
    pulse();                           // reaches K1: back to 0
    EXPECT_EQ(b.k2, 0.0f);
    EXPECT_EQ(out(), 0.0f);
    pulse();
    pulse();
    EXPECT_EQ(b.k2, 2.0f);
    x(kX3, 1);                         // count down
    pulse();
    EXPECT_EQ(b.k2, 1.0f);
    EXPECT_EQ(out(), 1.0f);
    pulse();
    EXPECT_EQ(b.k2, 0.0f);
    EXPECT_EQ(out(), 0.0f);
    pulse();                           // no count below 0
    EXPECT_EQ(b.k2, 0.0f);
    x(kX3, 0);
    pulse();
    EXPECT_EQ(b.k2, 1.0f);
    x(kX2, 1);                         // reset
    cycles(1);
    EXPECT_EQ(b.k2, 0.0f);
    EXPECT_EQ(out(), 0.0f);
    pulse();
    EXPECT_EQ(b.k2, 0.0f);             // held at 0 while the reset is on
    x(kX2, 0);
    b.k2 = 7;                          // a preset beyond K1 is cleared
    cycles(1);
    EXPECT_EQ(b.k2, 0.0f);
}

}  // namespace
}  // namespace kt
