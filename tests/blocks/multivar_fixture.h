// A fresh instrument with helpers to wire multi-variable blocks: constant sources in the
// first records of layer 3 (algorithm 9 publishes K1), RSB-driven logic inputs, and the
// block under test further down the layer so that it sees its sources of the same cycle.
#pragma once

#include "core/memory.h"
#include "tests/support/firmware_fixture.h"

namespace kt::test {

class MultiVarTest : public FirmwareTest {
protected:
    static constexpr int kUnderTest = 10;   // layer 3, channel 11

    MultiVarBlock& block(int record = kUnderTest) { return memory.structure.multiVarBlocks[record]; }

    // Record `record` (0..3) of layer 3 publishes `value` (0..1) every cycle.
    void source(int record, float value) {
        MultiVarBlock& b = block(record);
        b.blockActive = 1;
        b.algorithm = 9;
        b.k1 = value;
    }

    // The block under test, active, running `algorithm`, with inputs X1..X4 from the
    // sources 0..3 (layer 3, channels 1..4).
    MultiVarBlock& configure(int algorithm) {
        MultiVarBlock& b = block();
        b.blockActive = 1;
        b.algorithm = int8_t(algorithm);
        wire(1, 3, 1);
        wire(2, 3, 2);
        wire(3, 3, 3);
        wire(4, 3, 4);
        return b;
    }

    // Input k (1..4) of the block under test from (layer, channel), package 1.
    void wire(int k, int layer, int channel) {
        MultiVarBlock& b = block();
        int16_t* fields[4][3] = {{&b.x1Package, &b.x1Layer, &b.x1Channel},
                                 {&b.x2Package, &b.x2Layer, &b.x2Channel},
                                 {&b.x3Package, &b.x3Layer, &b.x3Channel},
                                 {&b.x4Package, &b.x4Layer, &b.x4Channel}};
        *fields[k - 1][0] = 1;
        *fields[k - 1][1] = int16_t(layer);
        *fields[k - 1][2] = int16_t(channel);
    }

    // Input k from RSB n (a layer number of 12 and above names a register; the channel
    // is not read, but a gate counts an input with channel 0 as unwired).
    void wireRsb(int k, int n) { wire(k, n, 1); }

    void inputs(float x1, float x2, float x3 = 0, float x4 = 0) {
        source(0, x1);
        source(1, x2);
        source(2, x3);
        source(3, x4);
    }

    float out() { return block().output; }

    // Runs cycles until the block's output equals `value`; returns the seconds it took
    // (at 40 ms a cycle), or -1 when it did not happen within `limit` seconds.
    double secondsUntil(float value, double limit) {
        for (int i = 1; i <= int(limit / 0.04) + 1; ++i) {
            cycles(1);
            if (out() == value) return i * 0.04;
        }
        return -1;
    }
};

}  // namespace kt::test
