// The dead-time predictor: a first-order model of the process, fed with the loop output,
// runs alongside the real process. Its value now minus its value one dead time ago is what
// the process will still do in answer to outputs already given, and is added to the
// deviation so the loop does not keep pushing against its own dead time.
#include <cstdint>

#include "blocks/tuning.h"
#include "core/memory.h"

namespace kt {

namespace {

constexpr int kModelState = 0;
constexpr int kLineFirst = 2;      // newest slot of the delay line
constexpr int kLineSlots = 100;    // a long dead time is spread over at most 100 slots

// Dead time in cycles. A dead time longer than the 16-bit counter can hold is cut to the
// longest the counter can, which the line still covers with its 100 slots.
int16_t deadTimeInCycles(float deadTime, float timeStep) {
    if (!(timeStep > 0.0f) || !(deadTime > 0.0f)) return 0;
    const float cycles = deadTime / timeStep;
    if (!(cycles < float(INT16_MAX))) return INT16_MAX;
    return static_cast<int16_t>(cycles);
}

}  // namespace

float predictorCorrection(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    float* line = st.predictor;
    if (st.predictorActive == 0) {
        st.savedKp = loop.kp;
        st.savedTi = loop.ti;
        st.savedTd = loop.td;
        line[kModelState] = loop.output;
        st.predictorActive = 1;
    }
    const float dt = memory.timeStep;
    st.deadTimeCycles = deadTimeInCycles(loop.tunePredictTd, dt);

    // the model sees the output the loop gave in the previous cycle
    float& y = line[kModelState];
    y = y + dt * (loop.output * loop.tunePredictK - y) / loop.tunePredictT;

    const int cycles = st.deadTimeCycles;
    if (cycles < 1) return 0.0f;   // no dead time: the model minus itself

    // Each slot holds m cycles; between shifts the value read out moves linearly from the
    // oldest slot towards the next one, so the delay grows smoothly cycle by cycle.
    const int m = cycles / kLineSlots + 1;
    const int k = cycles / m;   // slots in use, 1..99
    st.delayPhase = static_cast<int16_t>(st.delayPhase + 1);
    if (st.delayPhase >= m || st.delayPhase < 0) st.delayPhase = 0;
    // the line occupies slots 2..k+1, newest first
    const float delayed = (float(st.delayPhase) * line[k] + float(m - st.delayPhase) * line[k + 1]) / float(m);
    if (st.delayPhase == m - 1) {
        for (int i = k + 1; i > kLineFirst; --i) line[i] = line[i - 1];
        line[kLineFirst] = y;
    }
    return y - delayed;
}

}  // namespace kt
