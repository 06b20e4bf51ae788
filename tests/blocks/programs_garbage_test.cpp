// Loops configured with whatever the link or the menu may write: every table function and the
// self-tuning experiment must stay inside the table, the RSB registers and their own records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "blocks/tuning.h"
#include "core/memory.h"
#include "core/params.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::FirmwareTest;

class GarbageConfigurationTest : public FirmwareTest {};

TEST_F(GarbageConfigurationTest, TableFunctionsAndTuningStayInBounds) {
    std::mt19937 rng(350);
    const float extremes[] = {-1.0f, 399.0f, 400.0f, 401.0f, 533.0f, 534.0f, 9999.0f, -32768.0f, 32767.0f,
                              1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 0.04f};
    // mostly values a configuration could hold, now and then one nobody should write
    auto pick = [&](std::initializer_list<float> plausible) -> float {
        if (rng() % 8 == 0) return extremes[rng() % std::size(extremes)];
        return plausible.begin()[rng() % plausible.size()];
    };
    auto anyOf = [&](float lo, float hi) { return pick({lo + (hi - lo) * float(rng() % 1001) / 1000.0f}); };
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // integer fields take a value as writeParam stores it: truncated, then the low bits
    auto i16 = [](float v) { return int16_t(truncateToInt(v)); };
    auto i8 = [](float v) { return int8_t(truncateToInt(v)); };

    for (int round = 0; round < 30; ++round) {
        for (int c = 0; c < kControlLoops; ++c) {
            ControlLoop& l = memory.structure.controlLoops[c];
            l.blockActive = 1;
            l.pvPackage = 1;
            l.pvLayer = 1;
            l.pvChannel = int8_t(c + 1);
            l.pvMin = 0;
            l.pvMax = 100;
            l.controlAlgorithm = 1;
            l.direction = 1;
            l.outputMax = 100;
            l.restartMode = 1;
            l.kp = anyOf(0.1f, 5);
            l.ti = pick({0, 10, 30});
            l.td = pick({0, 2});
            l.specialMode = int8_t(1 + rng() % 7);
            l.programTableStart = i16(pick({1, 5, 100, 398, 399, 400}));
            l.rsbStart = i16(pick({270, 271}));
            l.rsbStop = i16(pick({0, 272, 273}));
            l.rsbPause = i16(pick({0, 274}));
            l.mode = i8(pick({0, 1, 2}));
            l.tuneExperiment = i8(pick({1, 2, 3, 4, 5, 6}));
            l.tuneCriterion = i8(pick({0, 1}));
            l.tuneMinResponse = pick({0, 5});
            l.tuneMaxResponse = pick({95, 100});
            l.tuneSettleTime = i16(pick({0, 1, 2}));
            l.tuneSettleDeviation = i8(pick({1, 2, 5}));
            l.tuneStep = pick({10, -20, 50});
            l.tuneAccept = i8(pick({0, 1}));
            l.tuneModeAfter = i8(pick({0, 1}));
            l.tunePredictA = i8(pick({0, 1}));
            l.tunePredictK = anyOf(0, 3);
            l.tunePredictT = anyOf(0, 30);
            l.tunePredictTd = anyOf(0, 600);
        }
        for (int r = 0; r < kTableRows; ++r) {
            TableRow& row = memory.structure.tableRows[r];
            row.rowValue = pick({0, float(r % 7) * 10, 2200, 600, 5, 60});
            row.rowKp = pick({0, 1, 2, 50, 2200});
            row.rowTi = pick({0, 1, 3, 20});
            row.rowTd = pick({0, 1, 2, 399, 5});
            row.rowRsb = i16(pick({0, 1, 102, 202, 499, 270, 275, float(memory.dayOfYear)}));
        }
        for (int n = 270; n <= 275; ++n) memory.rsb[n] = int8_t(rng() % 2);
        for (int k = 0; k < 400; ++k) {
            // a moving PV so that experiments pass their steady and recording phases
            if (k % 20 == 0)
                for (int i = 0; i < 10; ++i) memory.structure.inputChannels[i].x1 = unit(rng);
            cycles(1, 1 + int(rng() % 999));
        }
        for (int c = 0; c < kControlLoops; ++c) {
            TuneRecord& r = memory.tuneRecords[c];
            if (r.tuneState == 13 || r.tuneState == 6) {
                r.tuneState = 4;
                identifyAndTune(c);
            }
            EXPECT_GE(r.sampleCount, 0);
            EXPECT_LE(r.sampleCount, 100);
            const ControlLoopState& st = memory.loopStates[c];
            EXPECT_GE(st.deadTimeCycles, 0);
            EXPECT_GE(st.delayPhase, 0);
            EXPECT_LT(st.delayPhase, 328);
            EXPECT_LE(st.programStep, kTableRows + 1);
            EXPECT_EQ(st.predictor[1], 0.0f);
            if (r.tuneState != 11 && r.tuneState != 12) r.tuneState = 0;   // the operator's reset
        }
    }
}

}  // namespace
}  // namespace kt
