// Layers 3 to 6: sixty multi-variable blocks, run in record order so that a block sees the
// current-cycle outputs of the blocks before it and the previous-cycle outputs of those after.
#include <cmath>
#include <limits>

#include "blocks/layers.h"
#include "blocks/mv_algorithms.h"
#include "blocks/signal.h"
#include "core/memory.h"
#include "core/params.h"

namespace kt {

namespace mv {

int32_t truncated(float value) { return truncateToInt(value); }

float limited(float value, float low, float high) {
    if (value > high) value = high;
    if (value < low) value = low;
    return value;
}

}  // namespace mv

namespace {

using mv::MvInputs;

float inputValue(int16_t package, int16_t layer, int16_t channel) {
    // A layer number of 12 and above names a binary state register instead of a block.
    if (layer >= 12 && layer < kRsbCount) return float(memory.rsb[layer]);
    return getSignal(package, layer, channel);
}

// An input without a source (layer or channel 0) does not hold an AND or NAND gate open.
int32_t gateInput(const MultiVarBlock& b, int k, int32_t logic) {
    const int16_t layer = k == 2 ? b.x3Layer : b.x4Layer;
    const int16_t channel = k == 2 ? b.x3Channel : b.x4Channel;
    return (layer == 0 || channel == 0) ? 1 : logic;
}

float logicValue(bool on) { return on ? 1.0f : 0.0f; }

float maxOf(const float (&x)[4]) {
    float m = x[0];
    for (int i = 1; i < 4; ++i) if (x[i] > m) m = x[i];
    return m;
}

float minOf(const float (&x)[4]) {
    float m = x[0];
    for (int i = 1; i < 4; ++i) if (x[i] < m) m = x[i];
    return m;
}

float selectByBlock(const MvInputs& in) {
    const int32_t n = mv::truncated(in.k[1]);
    if (n >= 1 && n <= kMultiVarBlocks && memory.structure.multiVarBlocks[n - 1].output == 1.0f)
        return in.x[0];
    return in.x[1];
}

float computeValue(int algorithm, MvInputs& in) {
    const float* x = in.x;
    const int32_t* b = in.b;
    const float* k = in.k;
    const float K1 = k[0], K2 = k[1], K3 = k[2];
    switch (algorithm) {
    case 0: return x[0];
    case 1: return K1 + 1.0f == 0.0f ? 0.0f : (K1 * x[0] + x[1]) / (K1 + 1.0f) + K2;
    case 2: return K1 + 1.0f == 0.0f ? 0.0f : (K1 * x[0] - x[1] + 1.0f) / (K1 + 1.0f) + K2;
    case 3: return K1 * x[1] * x[0] + K2;
    case 4: return x[1] == 0.0f ? 0.0f : K1 * x[0] / x[1] + K2;
    case 5: return maxOf(in.x);
    case 6: return minOf(in.x);
    case 7: return K1 * x[0] + K2 + x[1];
    case 8: return K1 * x[0] - x[1] + K2;
    case 9: return K1;
    case 10: return (x[0] == 0.0f && K1 <= 0.0f) ? 0.0f : std::pow(x[0], K1);
    case 11: return mv::offDelay(in);
    case 12: return mv::onDelay(in);
    case 13: return mv::pulseAfterFall(in);
    case 14: return mv::delayedPulse(in);
    case 15: return mv::pulseGenerator(in);
    case 16: return mv::integrator(in);
    case 17: return mv::quantityCounter(in);
    case 18: return logicValue(b[0] != 0 || b[1] != 0 || b[2] != 0 || b[3] != 0);
    case 19:
        return logicValue(b[0] != 0 && b[1] != 0 && gateInput(in.block, 2, b[2]) != 0 &&
                          gateInput(in.block, 3, b[3]) != 0);
    case 20: return logicValue(b[0] == 0);
    case 21: return logicValue((b[0] == 1 && b[1] == 0) || (b[0] == 0 && b[1] == 1));
    case 22: return logicValue((b[0] == 1 && b[1] == 1) || (b[0] == 0 && b[1] == 0));
    case 23: return logicValue(!(b[0] != 0 || b[1] != 0 || b[2] != 0 || b[3] != 0));
    case 24:
        return logicValue(!(b[0] != 0 && b[1] != 0 && gateInput(in.block, 2, b[2]) != 0 &&
                            gateInput(in.block, 3, b[3]) != 0));
    case 25: return 0.0f;
    case 26: return 1.0f;
    case 27: return logicValue(b[0] == 0 && b[1] != 0);
    case 28: return logicValue(!(b[0] != 0 && b[1] == 0));
    case 29: return mv::flipFlop(in);
    case 30: return logicValue(x[0] >= 1.0f);
    case 31: return x[2] == 1.0f ? x[0] : x[1];
    case 32: return selectByBlock(in);
    case 33: return mv::upDownCounter(in);
    case 34: return K3 == 0.0f ? 0.0f : (x[0] + x[1] + x[2] + x[3]) / K3;
    case 35: return mv::loopModeRemap(in);
    case 36: return mv::characteristicCurve(in);
    case 37: return mv::ramp(in);
    case 38: return mv::proportionalPulseBand(in);
    case 39: return mv::loopManualSwitch(in);
    case 40: return mv::rsbThreshold(in);
    case 41: return mv::sunTracker(in, false);
    case 42: return mv::sunTracker(in, true);
    case 43: return mv::pulsePositioner(in);
    default: return 0.0f;   // no such algorithm: the block stays at rest
    }
}

// floor(v), plus one when the fraction is above one half. The raw output is a 16-bit
// register, so a value beyond it is held at its ends rather than wrapped.
int16_t roundedRaw(float v) {
    if (std::isnan(v)) return 0;
    const float whole = std::floor(v);
    float r = whole;
    if (v - whole > 0.5f) r += 1.0f;
    if (r >= 32767.0f) return std::numeric_limits<int16_t>::max();
    if (r <= -32768.0f) return std::numeric_limits<int16_t>::min();
    return int16_t(r);
}

// The published signal: 0..1, and a value that is not a number publishes 0 so that it
// does not spread through every block reading this one.
float clampedOutput(float v) {
    if (std::isnan(v)) return 0.0f;
    return mv::limited(v, 0.0f, 1.0f);
}

void runBlock(MultiVarBlock& block) {
    if (!isBlockActive(block.blockActive)) {
        block.output = 0.0f;
        block.prevAlgorithm = 0;
        return;
    }
    MvInputs in{block, {}, {}, {}, false};
    in.x[0] = inputValue(block.x1Package, block.x1Layer, block.x1Channel);
    in.x[1] = inputValue(block.x2Package, block.x2Layer, block.x2Channel);
    in.x[2] = inputValue(block.x3Package, block.x3Layer, block.x3Channel);
    in.x[3] = inputValue(block.x4Package, block.x4Layer, block.x4Channel);

    const int algorithm = block.algorithm;
    // The timers can take their times from signals: X3 replaces k1, X4 replaces k2.
    if (algorithm >= 11 && algorithm <= 15) {
        if (block.x3Layer > 0 && block.x3Channel > 0) block.k1 = in.x[2];
        if (block.x4Layer > 0 && block.x4Channel > 0) block.k2 = in.x[3];
    }
    in.k[0] = block.k1;
    in.k[1] = block.k2;
    in.k[2] = block.k3;
    in.k[3] = block.k4;
    in.k[4] = block.k5;
    for (int i = 0; i < 4; ++i) in.b[i] = mv::truncated(in.x[i]);

    const uint8_t algorithmCode = uint8_t(block.algorithm);
    if (algorithmCode != block.prevAlgorithm) {
        in.algorithmChanged = true;
        block.flag1 = block.flag2 = 0;
        block.stateA = block.stateC = 0.0f;
    }
    const float v = computeValue(algorithm, in);
    block.prevAlgorithm = algorithmCode;
    block.rawOutput = roundedRaw(v);
    block.output = clampedOutput(v);
}

}  // namespace

void runMultiVarBlocks() {
    for (MultiVarBlock& block : memory.structure.multiVarBlocks) runBlock(block);
}

}  // namespace kt
