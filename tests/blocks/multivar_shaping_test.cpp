// Characteristic curve, ramp, proportional pulse band, RSB threshold, the sun blocks and
// the pulse-counting positioner.
#include <gtest/gtest.h>

#include "tests/blocks/multivar_fixture.h"

namespace kt {
namespace {

class MultiVarShapingTest : public test::MultiVarTest {
protected:
    // X1 from RSB 479 for whole values outside 0..1, from a source block otherwise.
    void setX1(float x) {
        if (x < 0.0f || x > 1.0f) {
            wireRsb(1, 479);
            memory.rsb[479] = int8_t(x);
        } else {
            wire(1, 3, 1);
            source(0, x);
        }
    }
};

TEST_F(MultiVarShapingTest, CharacteristicCurveRows) {
    struct Case { float x, k1, k2, k5; float value; };
    // K3 = 0.9 (upper level), K4 = 0.1 (lower level).
    const Case cases[] = {
        {0.1f, 0.2f, 0.8f, 0, 0.1f},          // 0 <= x <= K1
        {0.2f, 0.2f, 0.8f, 0, 0.1f},
        {0.5f, 0.2f, 0.8f, 0, 0.5f},          // straight middle segment
        {0.8f, 0.2f, 0.8f, 0, 0.9f},
        {0.5f, 0.2f, 0.8f, 0.5f, 0.1f + 0.8f * 0.5f * 0.5f / 0.75f},   // bent by K5
        {0.8f, 0.2f, 0.8f, 1, 0},             // 1 - K5 q = 0
        {0.9f, 0.2f, 0.8f, 0, 0.9f},          // above K2, up to 1
        {1, 0.2f, 0.8f, 0, 0.9f},
        {2, 0.2f, 0.8f, 0, 0},                // above K2 and above 1
        {0, 0, 0.8f, 0, 0.1f},
        {0.5f, 0.6f, 0.4f, 0, 0.1f},          // crossed breakpoints: x <= K1 first
        {0.7f, 0.6f, 0.4f, 0, 0.9f},
        {-1, -2, 0.5f, 0, 0.1f + 0.8f * 0.4f},   // below 0 but above K1: middle row
        {-1, -2, -1.5f, 0, 0.9f},             // below 0, above K1 and K2
        {-1, -0.5f, -2, 0, 0.9f},             // below 0, at most K1, above K2
        {-1, -0.5f, -1, 0, 0},                // below 0, at most K1 and K2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " K1 " << c.k1 << " K2 " << c.k2 << " K5 " << c.k5);
        MultiVarBlock& b = configure(36);
        setX1(c.x);
        b.k1 = c.k1;
        b.k2 = c.k2;
        b.k3 = 0.9f;
        b.k4 = 0.1f;
        b.k5 = c.k5;
        cycles(1);
        EXPECT_NEAR(out(), c.value, 1e-6);
    }
}

TEST_F(MultiVarShapingTest, RampStartsAtK1AndMovesTowardK3WhileItsRegisterIsOn) {
    MultiVarBlock& b = configure(37);
    b.x2Channel = 8;             // RSB 8 runs the ramp
    b.k1 = 0.2f;                 // start value, and rise of K1/1000 a cycle
    b.k2 = 0.5f;                 // fall of K2/1000 a cycle
    b.k3 = 0.25f;
    cycles(3);
    EXPECT_FLOAT_EQ(out(), 0.2f);
    memory.rsb[8] = 1;
    cycles(100);
    EXPECT_NEAR(out(), 0.2f + 100 * 0.0002f, 1e-4);
    cycles(200);
    EXPECT_FLOAT_EQ(out(), 0.25f);   // stops at the target
    b.k3 = 0.1f;
    cycles(100);
    EXPECT_NEAR(out(), 0.25f - 100 * 0.0005f, 1e-4);
    cycles(300);
    EXPECT_FLOAT_EQ(out(), 0.1f);
    memory.rsb[8] = 0;
    cycles(1);
    EXPECT_FLOAT_EQ(out(), 0.2f);

    // The register number is a signed byte: 264 reads as 8, 200 as -56 (no register).
    memory.rsb[8] = 1;
    b.k3 = 0.25f;
    b.x2Channel = 264;
    cycles(10);
    EXPECT_GT(out(), 0.2f);
    b.x2Channel = 200;
    cycles(10);
    EXPECT_FLOAT_EQ(out(), 0.2f);
}

TEST_F(MultiVarShapingTest, ProportionalPulseBandDutyFollowsTheDistanceToK1) {
    MultiVarBlock& b = configure(38);
    b.k1 = 0.75f;      // top of the band
    b.k2 = 3;          // period of K2 x 20 cycles
    b.k3 = 0.25f;      // bottom of the band
    setX1(0.1f);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);          // below the band: on
    EXPECT_EQ(b.stateA, 60.0f);
    setX1(0.8f);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);          // above: off
    setX1(0.75f);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);

    // In the band at X1 = 0.5: on while (0.75 - 0.5) x 200 = 50 exceeds the count 60..0.
    setX1(0.5f);
    int on = 0;
    for (int i = 0; i < 61 * 3; ++i) {
        cycles(1);
        if (out() == 1.0f) ++on;
    }
    EXPECT_EQ(on, 50 * 3);
}

TEST_F(MultiVarShapingTest, RsbThresholdSwitchesASpecialRegisterAndPassesX1) {
    MultiVarBlock& b = configure(40);
    b.k1 = 0.5f;
    b.k2 = 480;
    struct Case { float x; int rsb; };
    const Case cases[] = {{0.6f, 1}, {0.5f, 1}, {0.4f, 0}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        setX1(c.x);
        cycles(1);
        EXPECT_EQ(memory.rsb[480], c.rsb) << c.x;
        EXPECT_FLOAT_EQ(out(), c.x);
    }
    // Registers outside 474..533 are left alone.
    setX1(1);
    for (float k2 : {473.0f, 533.5f, 534.0f, -1.0f, 406.0f}) {
        memory.rsb[473] = memory.rsb[533] = memory.rsb[406] = 0;
        b.k2 = k2;
        cycles(1);
        EXPECT_EQ(memory.rsb[473], 0) << k2;
        EXPECT_EQ(memory.rsb[533], 0) << k2;
        EXPECT_EQ(out(), 1.0f);
    }
    b.k2 = 533;
    cycles(1);
    EXPECT_EQ(memory.rsb[533], 1);
}

class SunBlockTest : public test::MultiVarTest {
protected:
    // Power-on at the given local time with the elevation block under test and an azimuth
    // block behind it, both for 21° E, 52° N.
    void startAt(const LocalTime& t) {
        clock.set(t);
        for (int record : {kUnderTest, kUnderTest + 1}) {
            MultiVarBlock& b = block(record);
            b.blockActive = 1;
            b.algorithm = int8_t(record == kUnderTest ? 41 : 42);
            b.k1 = 21;
            b.k2 = 52;
            b.k3 = 0;
        }
        emulator.powerOnReset();
    }
    float azimuth() { return block(kUnderTest + 1).output; }
};

TEST_F(SunBlockTest, ElevationAndAzimuthAtNoonOfMidsummer2003) {
    startAt({2003, 6, 21, 12, 0, 0});
    cycles(1);
    // About 60.5° before refraction: 60.55° / 90 after it.
    EXPECT_NEAR(out(), 0.673f, 0.0005f);
    EXPECT_NEAR(azimuth(), 162.24f / 360.0f, 0.0002f);
    EXPECT_EQ(block().k3, 60.0f);    // the update period is at least a minute
    EXPECT_EQ(block().rawOutput, 1);
}

TEST_F(SunBlockTest, RecomputesEveryPeriodAndWhenThePlaceChanges) {
    startAt({2003, 6, 21, 15, 0, 0});
    cycles(1);
    const float first = out();
    const float firstAzimuth = azimuth();
    cycles(1450);                    // 58 s: the sun has moved but the block waits
    EXPECT_EQ(out(), first);
    EXPECT_EQ(azimuth(), firstAzimuth);
    cycles(75);                      // past 60 s
    EXPECT_LT(out(), first);
    EXPECT_GT(azimuth(), firstAzimuth);

    const float before = out();
    block().k2 = 40;                 // further south: higher sun, at once
    cycles(1);
    EXPECT_GT(out(), before);
    EXPECT_EQ(block().stateC, 40.0f);

    block().k3 = 3600;               // a longer period is kept
    cycles(1);
    EXPECT_EQ(block().k3, 3600.0f);
}

TEST_F(SunBlockTest, NightGivesANegativeValueAndOutputZero) {
    startAt({2003, 12, 21, 23, 30, 0});
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    // The sun is some 60° down, but the elevation is held at -9°: -8.96° / 90 rounds to 0.
    EXPECT_EQ(block().rawOutput, 0);
    // The azimuth comes from the held elevation, not from the sun's true place (about 350°).
    EXPECT_NEAR(azimuth(), 243.17f / 360.0f, 0.0005f);
    cycles(10);                               // and both stand between computations
    EXPECT_EQ(block().rawOutput, 0);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_NEAR(azimuth(), 243.17f / 360.0f, 0.0005f);
}

class PulseCountingPositionerTest : public test::MultiVarTest {
protected:
    static constexpr int kDirection = 490;
    static constexpr int kPulses = 481;

    MultiVarBlock& positioner(float calibrationSeconds) {
        MultiVarBlock& b = configure(43);
        wire(1, 3, 1);
        wireRsb(2, kPulses);
        b.k1 = 100;                   // pulses for full travel
        b.k2 = kDirection;
        b.k3 = calibrationSeconds;
        return b;
    }

    void travelPulses(int n) {
        for (int i = 0; i < n; ++i) {
            memory.rsb[kPulses] = 1;
            cycles(1);
            memory.rsb[kPulses] = 0;
            cycles(1);
        }
    }
};

TEST_F(PulseCountingPositionerTest, CalibratesDownAtPowerOnThenMovesToTheDemand) {
    MultiVarBlock& b = positioner(5);
    source(0, 0.5f);
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_EQ(memory.rsb[kDirection], 1);       // driving down to find the zero
    travelPulses(10);                           // pulses during calibration do not count
    EXPECT_EQ(b.k4, 0.0f);
    int n = 21;
    while (b.stateB != -1.0f && n < 200) {
        cycles(1);
        ++n;
    }
    EXPECT_NEAR(n * 0.04, 5.0, 0.05);           // 5 s in all

    // Up: first 3 s stopped with the old direction, then to 6 s stopped going up, then run.
    EXPECT_NEAR(secondsUntil(1.0f, 10), 6.0, 0.1);
    EXPECT_EQ(memory.rsb[kDirection], 0);
    EXPECT_EQ(b.k2, float(kDirection));
    travelPulses(48);
    EXPECT_EQ(b.k4, 48.0f);
    EXPECT_EQ(out(), 1.0f);
    travelPulses(1);                            // within a pulse of the target
    EXPECT_EQ(b.k4, 49.0f);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_EQ(memory.rsb[kDirection], 0);

    // Down to 20 %: reverse only after a stop.
    source(0, 0.2f);
    cycles(1);
    EXPECT_EQ(out(), 0.0f);
    EXPECT_NEAR(secondsUntil(1.0f, 10), 6.0, 0.1);
    EXPECT_EQ(memory.rsb[kDirection], 1);
    travelPulses(26);
    EXPECT_EQ(b.k4, 23.0f);
    EXPECT_EQ(out(), 1.0f);
    travelPulses(2);                            // 21 < 20 + 2: in position
    EXPECT_EQ(b.k4, 21.0f);
    EXPECT_EQ(out(), 0.0f);
    // The direction stays down for 9 s after arriving, then is released.
    EXPECT_EQ(memory.rsb[kDirection], 1);
    cycles(240);
    EXPECT_EQ(memory.rsb[kDirection], 0);
}

TEST_F(PulseCountingPositionerTest, RecalibratesEveryNightFromTwoOClock) {
    MultiVarBlock& b = positioner(10);
    source(0, 0.5f);
    cycles(300);                                // power-on calibration over
    travelPulses(5);
    EXPECT_EQ(b.stateB, -1.0f);
    clock.set({2026, 1, 2, 1, 59, 58});
    cycles(40);                                 // 01:59:59.6
    EXPECT_EQ(b.stateB, -1.0f);
    cycles(10);                                 // 02:00:00
    EXPECT_EQ(out(), 1.0f);
    EXPECT_EQ(memory.rsb[kDirection], 1);
    EXPECT_EQ(b.k4, 0.0f);
    // The window is only five seconds, but the calibration runs its full 10 s.
    cycles(25 * 8);                             // 02:00:08
    EXPECT_GT(b.stateB, 7.5f);
    EXPECT_EQ(memory.rsb[kDirection], 1);
    cycles(25 * 3);                             // 02:00:11
    EXPECT_EQ(b.stateB, -1.0f);
    EXPECT_EQ(out(), 0.0f);
}

TEST_F(PulseCountingPositionerTest, AnAlgorithmChangeStartsACalibration) {
    MultiVarBlock& b = positioner(2);
    cycles(100);
    EXPECT_EQ(b.stateB, -1.0f);
    b.algorithm = 0;
    cycles(1);
    b.algorithm = 43;
    cycles(1);
    EXPECT_EQ(out(), 1.0f);
    EXPECT_GT(b.stateB, 0.0f);
}

TEST_F(PulseCountingPositionerTest, ADirectionRegisterOutsideTheSpecialRangeStopsIt) {
    MultiVarBlock& b = positioner(2);
    for (float k2 : {473.0f, 533.5f, -1.0f}) {
        b.k2 = k2;
        b.stateA = 12;
        cycles(1);
        EXPECT_EQ(out(), 1.0f) << k2;
        EXPECT_EQ(b.stateA, 0.0f) << k2;
        EXPECT_EQ(b.k2, k2);
    }
}

}  // namespace
}  // namespace kt
