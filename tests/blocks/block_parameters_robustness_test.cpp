// Parameters can be written with any value through writeParam (transfer, project files,
// kt350sim): the multi-variable and processing layers must stay inside their memory and
// publish outputs within 0..1 whatever the records hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/memory.h"
#include "core/params.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

class BlockParametersRobustnessTest : public test::FirmwareTest {
protected:
    uint32_t seed = 12345;
    uint32_t next() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }

    float hostile() {
        static const float kValues[] = {
            0, 1, -1, 0.5f, 2, 12, 473, 474, 490, 533, 534, -534, 9999, -9999, 32767, -32768,
            1e30f, -1e30f, 1e-30f, std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
        };
        return kValues[next() % (sizeof kValues / sizeof kValues[0])];
    }

    void scramble(int layerCode, int records, int lastParamNo) {
        for (int r = 0; r < records; ++r)
            for (int p = 1; p <= lastParamNo; ++p) writeParam(layerCode, r, p, hostile());
    }
};

TEST_F(BlockParametersRobustnessTest, AnyParameterValuesKeepOutputsInRange) {
    for (int round = 0; round < 200; ++round) {
        for (int layer = 3; layer <= 6; ++layer) scramble(layer, 15, 20);
        scramble(8, 8, 11);
        // Every algorithm, and a few that do not exist, in every round.
        for (int i = 0; i < kMultiVarBlocks; ++i) {
            MultiVarBlock& b = memory.structure.multiVarBlocks[i];
            b.algorithm = int8_t((round + i) % 47 - 1);
            if (next() % 2) b.blockActive = 1;
        }
        for (int i = 0; i < kProcessingBlocks; ++i) {
            ProcessingBlock& p = memory.structure.processingBlocks[i];
            p.algorithm = int8_t((round + i) % 13 - 1);
            p.blockActive = 1;
            if (next() % 2) p.totalTimer = 9.99f;
        }
        for (int n = 12; n < kRsbCount; ++n) memory.rsb[n] = int8_t(next());
        cycles(3, int(next() % 999) + 1);
        for (const MultiVarBlock& b : memory.structure.multiVarBlocks) {
            ASSERT_TRUE(b.output >= 0.0f && b.output <= 1.0f) << "algorithm " << int(b.algorithm);
        }
        for (const ProcessingBlock& p : memory.structure.processingBlocks) {
            ASSERT_TRUE(p.output >= 0.0f && p.output <= 1.0f) << "algorithm " << int(p.algorithm);
        }
    }
}

}  // namespace
}  // namespace kt
