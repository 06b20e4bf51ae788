// Layer 8: eight processing blocks. Each shapes one signal with the coefficients A and B,
// or totalizes it, and watches the result against a low (FL) and a high (FH) limit in
// engineering units.
#include <cmath>

#include "blocks/layers.h"
#include "blocks/signal.h"
#include "core/instrument.h"
#include "core/memory.h"

namespace kt {

namespace {

constexpr float kTotalizerPeriod = 10.0f;   // seconds between additions
constexpr float kTotalWrap = 10000.0f;

// Adds X·A/600 every ten seconds; true in the cycle it added.
bool totalize(ProcessingBlock& p, float x, float a) {
    p.totalTimer += memory.timeStep;
    if (!(p.totalTimer >= kTotalizerPeriod)) return false;
    p.totalTimer = 0.0f;
    p.total += x * a / 600.0f;
    return true;
}

float totalizer(ProcessingBlock& p, float x, float a) {
    totalize(p, x, a);
    if (p.total >= kTotalWrap) p.total -= kTotalWrap;
    return p.total;
}

// Gives a one-cycle pulse on RSB 352+b each time the total passes the pulse quantity
// (alarmFH, or 10000 when FH is not positive) and keeps the remainder.
float pulseTotalizer(ProcessingBlock& p, int b, float x, float a) {
    int8_t& pulse = memory.rsb[kRsbProcessingHigh + b];
    pulse = 0;
    if (!totalize(p, x, a)) return p.total;
    const float quantity = p.alarmFH;
    if (!(quantity > 0.0f)) {
        if (p.total >= kTotalWrap) {
            pulse = 1;
            p.total -= kTotalWrap;
        }
    } else if (p.total >= quantity) {
        pulse = 1;
        // The remainder after taking out every whole pulse quantity; fmod is the exact
        // result of subtracting it repeatedly, without a loop that a tiny FH could make
        // endless.
        p.total = std::fmod(p.total, quantity);
    }
    return p.total;
}

float computeValue(ProcessingBlock& p, int b, float x) {
    const float a = p.coefA, bias = p.coefB;
    switch (p.algorithm) {
    case 0: return x;
    case 1: return a * x + bias;
    case 2: return a * (1.0f - x) + bias;
    case 3: return a * std::sqrt(x) + bias;
    case 4: return a * x * x + bias;
    case 5: return a * std::sqrt(x * x * x) + bias;
    case 6: return a * std::sqrt(x * x * x * x * x) + bias;
    case 7: return std::sqrt(a * x + bias);
    case 8: return a;
    case 9: return totalizer(p, x, a);
    case 10: return pulseTotalizer(p, b, x, a);
    default: return 0.0f;
    }
}

// 0..1; a value that is not a number (a root of a negative signal) publishes 0.
float clampedOutput(float v) {
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

void checkLimits(const ProcessingBlock& p, int b) {
    const float e = p.pvMin + (p.pvMax - p.pvMin) * p.output;
    // No hysteresis: each limit follows the value from one cycle to the next.
    if (e < p.alarmFL) {
        raiseAlarm(kAlarmL1, kAlarmLayerProcessing, b);
        memory.rsb[kRsbProcessingLow + b] = 1;
    } else {
        clearAlarm(kAlarmL1, kAlarmLayerProcessing, b);
        memory.rsb[kRsbProcessingLow + b] = 0;
    }
    if (e > p.alarmFH) {
        raiseAlarm(kAlarmH1, kAlarmLayerProcessing, b);
        memory.rsb[kRsbProcessingHigh + b] = 1;
    } else {
        clearAlarm(kAlarmH1, kAlarmLayerProcessing, b);
        memory.rsb[kRsbProcessingHigh + b] = 0;
    }
}

void runBlock(ProcessingBlock& p, int b) {
    if (!isBlockActive(p.blockActive)) {
        clearAlarm(-1, kAlarmLayerProcessing, b);
        memory.rsb[kRsbProcessingLow + b] = 0;
        memory.rsb[kRsbProcessingHigh + b] = 0;
        p.output = 0.0f;
        return;
    }
    const float x = getSignal(p.pvPackage, p.pvLayer, p.pvChannel);
    const uint8_t algorithmCode = uint8_t(p.algorithm);
    if (algorithmCode != p.prevAlgorithm) {
        p.totalTimer = 0.0f;
        p.total = 0.0f;
        p.prevAlgorithm = algorithmCode;
    }
    p.output = clampedOutput(computeValue(p, b, x));
    if (p.algorithm >= 0 && p.algorithm <= 9) checkLimits(p, b);
}

}  // namespace

void runProcessingBlocks() {
    for (int b = 0; b < kProcessingBlocks; ++b) runBlock(memory.structure.processingBlocks[b], b);
}

}  // namespace kt
