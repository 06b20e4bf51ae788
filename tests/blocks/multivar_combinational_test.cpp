// Multi-variable blocks without memory: arithmetic, selection and logic, and the frame
// every block runs in (activity, inputs, rounding, clamping).
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/layers.h"
#include "tests/blocks/multivar_fixture.h"

namespace kt {
namespace {

using test::MultiVarTest;

struct ArithmeticCase {
    int algorithm;
    float x[4];
    float k1, k2, k3;
    float value;   // v before clamping; rawOutput and output follow from it
};

TEST_F(MultiVarTest, ArithmeticAndSelection) {
    const ArithmeticCase cases[] = {
        {0, {0.3f, 0, 0, 0}, 0, 0, 0, 0.3f},
        {1, {0.4f, 0.1f, 0, 0}, 2, 0.1f, 0, (2 * 0.4f + 0.1f) / 3 + 0.1f},
        {1, {0.4f, 0.1f, 0, 0}, -1, 0.5f, 0, 0},               // K1 + 1 = 0
        {2, {0.4f, 0.1f, 0, 0}, 1, 0, 0, (0.4f - 0.1f + 1) / 2},
        {2, {0.4f, 0.1f, 0, 0}, -1, 0.5f, 0, 0},
        {3, {0.5f, 0.4f, 0, 0}, 2, 0.1f, 0, 0.5f},
        {4, {0.2f, 0.5f, 0, 0}, 1, 0.1f, 0, 0.5f},
        {4, {0.2f, 0, 0, 0}, 1, 0.1f, 0, 0},                   // X2 = 0
        {5, {0.2f, 0.7f, 0.4f, 0.1f}, 0, 0, 0, 0.7f},
        {6, {0.2f, 0.7f, 0.4f, 0.1f}, 0, 0, 0, 0.1f},
        {7, {0.2f, 0.3f, 0, 0}, 2, 0.1f, 0, 0.8f},
        {8, {0.5f, 0.3f, 0, 0}, 2, -0.2f, 0, 0.5f},
        {9, {0, 0, 0, 0}, 0.625f, 0, 0, 0.625f},
        {10, {0.25f, 0, 0, 0}, 0.5f, 0, 0, 0.5f},
        {10, {0, 0, 0, 0}, -1, 0, 0, 0},                       // 0 to a negative power
        {10, {0, 0, 0, 0}, 0, 0, 0, 0},
        {30, {1, 0, 0, 0}, 0, 0, 0, 1},
        {30, {0.99f, 0, 0, 0}, 0, 0, 0, 0},
        {31, {0.2f, 0.7f, 1, 0}, 0, 0, 0, 0.2f},
        {31, {0.2f, 0.7f, 0.9f, 0}, 0, 0, 0, 0.7f},
        {34, {0.2f, 0.7f, 0.4f, 0.1f}, 0, 0, 4, 0.35f},        // the average
        {34, {0.2f, 0.7f, 0.4f, 0.1f}, 0, 0, 0, 0},            // K3 = 0
        {34, {1, 1, 1, 0.5f}, 0, 0, 0.5f, 7},                  // raw output beyond 1
        {34, {1, 1, 0.3f, 0}, 0, 0, 1, 2.3f},
        {9, {0, 0, 0, 0}, -1, 0, 0, -1},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "algorithm " << c.algorithm << " k1 " << c.k1);
        MultiVarBlock& b = configure(c.algorithm);
        inputs(c.x[0], c.x[1], c.x[2], c.x[3]);
        b.k1 = c.k1;
        b.k2 = c.k2;
        b.k3 = c.k3;
        cycles(1);
        EXPECT_NEAR(out(), std::fmin(std::fmax(c.value, 0.0f), 1.0f), 1e-6);
        const float whole = std::floor(c.value);
        EXPECT_EQ(b.rawOutput, int(whole) + (c.value - whole > 0.5f ? 1 : 0));
    }
}

TEST_F(MultiVarTest, RawOutputRoundsHalfDownAndHoldsAtTheRegisterEnds) {
    struct Case { float k1; int raw; };
    // Algorithm 7 with X1 = 1 and X2 = 0 gives exactly K1 + K2.
    const Case cases[] = {{2.5f, 2}, {2.51f, 3}, {-0.5f, -1}, {-0.4f, 0}, {9999, 9999}};
    for (const Case& c : cases) {
        MultiVarBlock& b = configure(7);
        inputs(1, 0);
        b.k1 = c.k1;
        b.k2 = 0;
        cycles(1);
        EXPECT_EQ(b.rawOutput, c.raw) << c.k1;
    }
    MultiVarBlock& b = configure(7);
    inputs(1, 0);
    b.k1 = 1e30f;
    cycles(1);
    EXPECT_EQ(b.rawOutput, 32767);
    EXPECT_EQ(out(), 1.0f);
    b.k1 = -1e30f;
    cycles(1);
    EXPECT_EQ(b.rawOutput, -32768);
    EXPECT_EQ(out(), 0.0f);
}

TEST_F(MultiVarTest, ANonNumberPublishesZero) {
    // A negative register value raised to a fractional power has no real value.
    MultiVarBlock& b = configure(10);
    wireRsb(1, 480);
    memory.rsb[480] = -1;
    b.k1 = 0.5f;
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(b.rawOutput, 0);
}

TEST_F(MultiVarTest, SelectionByAnotherBlocksOutput) {
    MultiVarBlock& b = configure(32);
    inputs(0.2f, 0.7f);
    block(20).blockActive = 1;   // record 20 = layer 4 channel 6, runs after the block under test
    block(20).algorithm = 26;    // constant 1
    // Numbers that name no record select X2.
    for (float k2 : {0.0f, 61.0f, -5.0f}) {
        b.k2 = k2;
        cycles(1);
        EXPECT_FLOAT_EQ(out(), 0.7f) << k2;
    }
    // Record 20 runs later in the cycle: its output of the previous cycle is what counts.
    b.k2 = 21.9f;                    // truncated to 21
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.2f);
    block(20).algorithm = 25;
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.2f);   // still sees last cycle's 1
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.7f);
    b.k2 = 1;                        // record 0 is the source of X1, 0.2: not 1
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.7f);
}

struct LogicCase {
    int algorithm;
    int b[4];
    float value;
};

TEST_F(MultiVarTest, LogicGatesOnTruncatedInputs) {
    const LogicCase cases[] = {
        {18, {0, 0, 0, 0}, 0}, {18, {0, 0, 0, 1}, 1}, {18, {2, 0, 0, 0}, 1},
        {19, {1, 1, 1, 1}, 1}, {19, {1, 1, 0, 1}, 0}, {19, {1, 0, 1, 1}, 0},
        {20, {0, 1, 1, 1}, 1}, {20, {1, 0, 0, 0}, 0},
        {21, {1, 0, 0, 0}, 1}, {21, {0, 1, 0, 0}, 1}, {21, {1, 1, 0, 0}, 0}, {21, {0, 0, 0, 0}, 0},
        {21, {2, 0, 0, 0}, 0},
        {22, {1, 1, 0, 0}, 1}, {22, {0, 0, 1, 1}, 1}, {22, {1, 0, 0, 0}, 0}, {22, {2, 2, 0, 0}, 0},
        {23, {0, 0, 0, 0}, 1}, {23, {0, 0, 1, 0}, 0},
        {24, {1, 1, 1, 1}, 0}, {24, {1, 1, 1, 0}, 1},
        {25, {1, 1, 1, 1}, 0}, {26, {0, 0, 0, 0}, 1},
        {27, {0, 1, 0, 0}, 1}, {27, {1, 1, 0, 0}, 0}, {27, {0, 0, 0, 0}, 0},
        {28, {1, 0, 0, 0}, 0}, {28, {1, 1, 0, 0}, 1}, {28, {0, 0, 0, 0}, 1},
        {18, {-1, 0, 0, 0}, 1},
    };
    for (const LogicCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "algorithm " << c.algorithm << " inputs " << c.b[0] << c.b[1]
                                        << c.b[2] << c.b[3]);
        configure(c.algorithm);
        for (int k = 0; k < 4; ++k) {
            wireRsb(k + 1, 480 + k);
            memory.rsb[480 + k] = int8_t(c.b[k]);
        }
        cycles(1);
        EXPECT_EQ(out(), c.value);
    }
}

TEST_F(MultiVarTest, AnInputBelowOneIsLogicZero) {
    configure(18);
    inputs(0.99f, 0, 0, 0);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    inputs(1, 0, 0, 0);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    configure(20);
    inputs(0.99f, 0);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
}

TEST_F(MultiVarTest, AndAndNandCountAnUnwiredThirdOrFourthInputAsOne) {
    for (int algorithm : {19, 24}) {
        MultiVarBlock& b = configure(algorithm);
        wireRsb(1, 480);
        wireRsb(2, 481);
        memory.rsb[480] = memory.rsb[481] = 1;
        b.x3Layer = 0;       // no source
        b.x4Channel = 0;     // no source
        b.x4Layer = 3;
        cycles(1);
        EXPECT_EQ(out(), algorithm == 19 ? 1.0f : 0.0f);
        // A wired input at 0 does block the gate.
        b.x3Layer = 3;
        b.x3Channel = 3;
        source(2, 0);
        cycles(1);
        EXPECT_EQ(out(), algorithm == 19 ? 0.0f : 1.0f);
    }
}

TEST_F(MultiVarTest, InactiveBlockPublishesZeroAndForgetsItsAlgorithm) {
    MultiVarBlock& b = configure(0);
    inputs(0.6f, 0);
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.6f);

    b.blockActive = 480;          // on while RSB 480 is above 0
    memory.rsb[480] = 1;
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.6f);
    memory.rsb[480] = 0;
    b.algorithm = 12;
    b.stateB = 7;
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(b.prevAlgorithm, 0);
    EXPECT_EQ(b.stateB, 7.0f);    // runtime fields are kept
    memory.rsb[480] = -1;
    cycles(1);
    EXPECT_EQ(out(), 0.0f);

    for (int16_t active : {0, 534, -3, 12}) {
        b.blockActive = active;
        memory.rsb[12] = 0;
        cycles(1);
        EXPECT_EQ(out(), 0.0f) << active;
    }
    b.blockActive = 11;
    b.algorithm = 0;
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.6f);
}

TEST_F(MultiVarTest, RegisterInputsReadTheRsbForLayerTwelveAndAbove) {
    MultiVarBlock& b = configure(0);
    // RSB 12 belongs to the first analog input, which the input pass rewrites: run the
    // multi-variable pass alone for it.
    b.x1Layer = 12;
    b.x1Channel = 5;      // the channel does not matter for a register
    memory.rsb[12] = 1;
    runMultiVarBlocks();
    EXPECT_EQ(out(), 1.0f);
    for (int16_t layer : {260, 533}) {
        b.x1Layer = layer;
        memory.rsb[layer] = 1;
        cycles(1);
        EXPECT_EQ(out(), 1.0f) << layer;
    }
    // Layers beyond the table and below 12 are block layers: these name nothing.
    for (int16_t layer : {534, 11, -4}) {
        b.x1Layer = layer;
        cycles(1);
        EXPECT_EQ(out(), 0.0f) << layer;
    }
}

TEST_F(MultiVarTest, UnknownAlgorithmRestsAtZero) {
    MultiVarBlock& b = configure(0);
    inputs(0.6f, 0);
    for (int8_t algorithm : {int8_t(44), int8_t(-1), int8_t(127)}) {
        b.algorithm = algorithm;
        cycles(2);
        EXPECT_EQ(out(), 0.0f);
        EXPECT_EQ(b.rawOutput, 0);
        EXPECT_EQ(b.prevAlgorithm, uint8_t(algorithm));
    }
}

}  // namespace
}  // namespace kt
