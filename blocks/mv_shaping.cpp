// Signal shaping in the multi-variable layer: the characteristic curve, the ramp, the
// proportional pulse band and the RSB threshold.
#include "blocks/mv_algorithms.h"

namespace kt::mv {

namespace {

// The binary state register a block names, or 0 when the number names none.
int8_t rsbValue(int r) { return (r >= 0 && r < kRsbCount) ? memory.rsb[r] : 0; }

// The curved middle segment between the breakpoints K1 and K2: K5 bends the line from K4
// to K3 (0 = straight).
float curveSegment(float x, float K1, float K2, float K3, float K4, float K5) {
    const float d = K2 - K1;
    if (d == 0.0f) return 0.0f;
    const float q = (x - K1) / d;
    const float denominator = 1.0f - K5 * q;
    if (denominator == 0.0f) return 0.0f;
    return K4 + (K3 - K4) * (1.0f - K5) * q / denominator;
}

}  // namespace

float characteristicCurve(const MvInputs& in) {
    const float x = in.x[0];
    const float K1 = in.k[0], K2 = in.k[1], K3 = in.k[2], K4 = in.k[3], K5 = in.k[4];
    if (x >= 0.0f && x <= K1) return K4;
    if (x > K1) {
        if (x <= K2) return curveSegment(x, K1, K2, K3, K4, K5);
        return x <= 1.0f ? K3 : 0.0f;
    }
    // Below zero and at or below the first breakpoint.
    return x > K2 ? K3 : 0.0f;
}

float ramp(MvInputs& in) {
    MultiVarBlock& m = in.block;
    const float K1 = in.k[0], K2 = in.k[1], K3 = in.k[2];
    // The enabling register is named by x2Channel read as a signed byte.
    const int r = int8_t(uint8_t(m.x2Channel & 0xFF));
    if (rsbValue(r) == 0) {
        m.stateA = K1;
        return m.stateA;
    }
    if (m.stateA < K3) {
        m.stateA += K1 * 0.001f;
        if (m.stateA > K3) m.stateA = K3;
    } else if (m.stateA > K3) {
        m.stateA -= K2 * 0.001f;
        if (m.stateA < K3) m.stateA = K3;
    }
    return m.stateA;
}

float proportionalPulseBand(MvInputs& in) {
    MultiVarBlock& m = in.block;
    const float X1 = in.x[0];
    const float K1 = in.k[0], K2 = in.k[1], K3 = in.k[2];
    if (K3 < X1 && X1 < K1) {
        // stateA counts cycles down through a period of K2·20; the pulse is on while the
        // distance to K1 outweighs the count.
        m.stateA = m.stateA <= 0.0f ? K2 * 20.0f : m.stateA - 1.0f;
        return (K1 - X1) * 200.0f > m.stateA ? 1.0f : 0.0f;
    }
    m.stateA = K2 * 20.0f;
    return X1 < K1 ? 1.0f : 0.0f;
}

float rsbThreshold(const MvInputs& in) {
    const float K1 = in.k[0], K2 = in.k[1];
    const int32_t r = truncated(K2);
    // A block may switch only the special registers 474..533.
    if (r >= 474 && r <= 533 && K2 <= 533.0f) memory.rsb[r] = in.x[0] >= K1 ? 1 : 0;
    return in.x[0];
}

}  // namespace kt::mv
