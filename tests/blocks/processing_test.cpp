// Processing blocks: the shaping formulas, the two totalizers and the FL/FH limits.
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/signal.h"
#include "core/memory.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

class ProcessingTest : public test::FirmwareTest {
protected:
    static constexpr int kBlock = 2;

    ProcessingBlock& block() { return memory.structure.processingBlocks[kBlock]; }

    // The block under test reads multi-variable record 0 (layer 3, channel 1), which
    // publishes `x` as a constant.
    ProcessingBlock& configure(int algorithm, float x, float a = 1, float b = 0) {
        MultiVarBlock& source = memory.structure.multiVarBlocks[0];
        source.blockActive = 1;
        source.algorithm = 9;
        source.k1 = x;
        ProcessingBlock& p = block();
        p.blockActive = 1;
        p.pvPackage = 1;
        p.pvLayer = 3;
        p.pvChannel = 1;
        p.pvMin = 0;
        p.pvMax = 100;
        p.algorithm = int8_t(algorithm);
        p.coefA = a;
        p.coefB = b;
        p.alarmFL = -1000;
        p.alarmFH = 1000;
        return p;
    }

    void setX(float x) { memory.structure.multiVarBlocks[0].k1 = x; }

    uint32_t alarmWord() { return memory.alarmWords[alarmSlot(8, kBlock)]; }
    int lowRsb() { return memory.rsb[344 + kBlock]; }
    int highRsb() { return memory.rsb[352 + kBlock]; }
};

TEST_F(ProcessingTest, ShapingFormulas) {
    struct Case { int algorithm; float x, a, b, output; };
    const Case cases[] = {
        {0, 0.4f, 9, 9, 0.4f},
        {1, 0.4f, 0.5f, 0.2f, 0.4f},
        {1, 0.8f, 2, 0, 1},                      // clamped
        {2, 0.4f, 0.5f, 0.1f, 0.4f},
        {3, 0.25f, 1, 0.1f, 0.6f},
        {4, 0.5f, 2, 0, 0.5f},
        {5, 0.25f, 1, 0, 0.125f},
        {6, 0.25f, 1, 0, 0.03125f},
        {7, 0.25f, 1, 0, 0.5f},
        {7, 0.25f, 0, -1, 0},                    // root of a negative number
        {8, 0.9f, 0.3f, 0, 0.3f},
        {8, 0.9f, -2, 0, 0},
        {11, 0.9f, 1, 0, 0},
        {-1, 0.9f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        configure(c.algorithm, c.x, c.a, c.b);
        cycles(1);
        EXPECT_NEAR(block().output, c.output, 1e-6) << "algorithm " << c.algorithm;
    }
}

TEST_F(ProcessingTest, TotalizerAddsEveryTenSeconds) {
    ProcessingBlock& p = configure(9, 0.6f, 1);
    cycles(240);                              // 9.6 s
    EXPECT_EQ(p.total, 0.0f);
    cycles(15);
    EXPECT_NEAR(p.total, 0.001f, 1e-7);       // 0.6 x 1 / 600
    EXPECT_NEAR(block().output, 0.001f, 1e-7);
    cycles(250);
    EXPECT_NEAR(p.total, 0.002f, 1e-7);
    EXPECT_LT(p.totalTimer, 10.0f);

    // The output shows the total clamped; the total wraps at 10000.
    p.total = 2;
    cycles(1);
    EXPECT_EQ(block().output, 1.0f);
    p.coefA = 100;
    p.total = 9999.95f;
    p.totalTimer = 9.99f;
    cycles(1);
    EXPECT_NEAR(p.total, 9999.95f + 0.1f - 10000.0f, 2e-3);
}

TEST_F(ProcessingTest, PulseTotalizerGivesOneCyclePulsesAndKeepsTheRemainder) {
    ProcessingBlock& p = configure(10, 0.5f, 48);   // 0.04 every 10 s
    p.alarmFH = 0.05f;
    int pulses = 0;
    for (int i = 0; i < 5 * 252; ++i) {
        cycles(1);
        if (highRsb() == 1) {
            ++pulses;
            cycles(1);
            EXPECT_EQ(highRsb(), 0) << "the pulse lasts one cycle";
        }
    }
    // Totals after each addition: 0.04, 0.08 -> 0.03, 0.07 -> 0.02, 0.06 -> 0.01, 0.05 -> 0.
    EXPECT_GE(pulses, 3);
    EXPECT_LE(pulses, 4);
    EXPECT_LT(p.total, 0.05f);
    EXPECT_EQ(alarmWord(), 0u);                 // no FL/FH alarm for this algorithm

    // One addition worth several pulse quantities: a single pulse and the remainder.
    p.total = 0;
    p.totalTimer = 9.99f;
    p.alarmFH = 0.015f;
    cycles(1);
    EXPECT_EQ(highRsb(), 1);
    EXPECT_NEAR(p.total, 0.04f - 2 * 0.015f, 1e-6);

    // A vanishing pulse quantity still ends.
    p.alarmFH = 1e-30f;
    p.totalTimer = 9.99f;
    cycles(1);
    EXPECT_EQ(highRsb(), 1);
    EXPECT_LT(p.total, 1e-30f);

    // Without a positive FH the pulse marks the wrap at 10000.
    p.alarmFH = 0;
    p.total = 9999.99f;
    p.totalTimer = 9.99f;
    cycles(1);
    EXPECT_EQ(highRsb(), 1);
    EXPECT_NEAR(p.total, 0.03f, 2e-3);
    p.totalTimer = 9.99f;
    cycles(1);
    EXPECT_EQ(highRsb(), 0);
}

TEST_F(ProcessingTest, TotalsSurviveDisablingAndResetOnAnAlgorithmChange) {
    ProcessingBlock& p = configure(9, 0.6f, 1);
    p.alarmFL = 50;                  // raises the low alarm
    cycles(260);
    EXPECT_NE(alarmWord(), 0u);
    EXPECT_EQ(lowRsb(), 1);
    const float total = p.total;
    ASSERT_GT(total, 0.0f);

    p.blockActive = 0;
    cycles(300);
    EXPECT_EQ(p.total, total);
    EXPECT_EQ(block().output, 0.0f);
    EXPECT_EQ(alarmWord(), 0u);
    EXPECT_EQ(memory.alarmLatched[alarmSlot(8, kBlock)], 0u);
    EXPECT_EQ(lowRsb(), 0);
    EXPECT_EQ(highRsb(), 0);

    p.blockActive = 1;
    cycles(1);
    EXPECT_EQ(p.total, total);
    p.algorithm = 10;
    cycles(1);
    EXPECT_EQ(p.total, 0.0f);
    EXPECT_LT(p.totalTimer, 0.05f);
    EXPECT_EQ(p.prevAlgorithm, 10);
}

TEST_F(ProcessingTest, LowAndHighLimitsFollowTheValueWithoutHysteresis) {
    ProcessingBlock& p = configure(0, 0.15f);
    p.alarmFL = 20;
    p.alarmFH = 80;
    cycles(1);
    EXPECT_EQ(lowRsb(), 1);
    EXPECT_TRUE(alarmWord() & alarmMask(kAlarmL1));
    EXPECT_EQ(memory.lastAlarmSlot, alarmSlot(8, kBlock));
    EXPECT_EQ(memory.lastAlarmBit, kAlarmL1);
    setX(0.2f);
    cycles(1);
    EXPECT_EQ(lowRsb(), 0);
    EXPECT_EQ(alarmWord(), 0u);
    setX(0.19f);
    cycles(1);
    EXPECT_EQ(lowRsb(), 1);

    setX(0.85f);
    cycles(1);
    EXPECT_EQ(lowRsb(), 0);
    EXPECT_EQ(highRsb(), 1);
    EXPECT_EQ(alarmWord(), alarmMask(kAlarmH1));
    setX(0.8f);
    cycles(1);
    EXPECT_EQ(highRsb(), 0);
    EXPECT_EQ(alarmWord(), 0u);

    // Engineering units come from the block's own range.
    p.pvMin = -50;
    p.pvMax = 50;
    setX(0.6f);                       // 10
    p.alarmFL = 15;
    cycles(1);
    EXPECT_EQ(lowRsb(), 1);
}

}  // namespace
}  // namespace kt
