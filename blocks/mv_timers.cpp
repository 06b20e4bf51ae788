// Timers, pulses, the integrator and the counters of the multi-variable layer. Times are
// K1·K3 (or K2·K3) seconds: K3 is the time unit, so the same block can count seconds,
// minutes or hours. All state lives in the block record (stateA/B/C, flag1/2).
#include "blocks/mv_algorithms.h"

namespace kt::mv {

namespace {

float dt() { return memory.timeStep; }

// A reset input (X2) common to the falling-edge timers: the timer empties, an input that is
// already high does not count as a new rising edge once the reset goes away.
float resetTimer(MvInputs& in) {
    MultiVarBlock& m = in.block;
    m.stateA = 0.0f;
    m.flag1 = in.b[0] != 0 ? 1 : 0;
    m.flag2 = 0;
    return 0.0f;
}

}  // namespace

float offDelay(MvInputs& in) {
    MultiVarBlock& m = in.block;
    if (in.b[1] != 0) return resetTimer(in);
    if (in.b[0] != 0) {
        if (m.flag1 == 0) m.flag2 = 1;
        m.flag1 = 1;
        return float(m.flag2);
    }
    const float delay = in.k[2] * in.k[0];
    // The falling edge of an armed input loads the delay; afterwards it runs down.
    if (m.stateA > 0.0f || m.flag1 == 0 || m.flag2 == 0) m.stateA -= dt();
    else m.stateA = delay;
    m.stateA = limited(m.stateA, 0.0f, delay);
    m.flag1 = 0;
    return m.stateA > 0.0f ? 1.0f : 0.0f;
}

float onDelay(MvInputs& in) {
    MultiVarBlock& m = in.block;
    if (in.b[0] == 0) {
        m.flag1 = 0;
        return 0.0f;
    }
    if (m.flag1 == 0) m.stateA = in.k[2] * in.k[0];
    // X2 holds the count where it is.
    if (in.b[1] == 0) m.stateA -= dt();
    if (!(m.stateA >= 0.0f)) m.stateA = 0.0f;
    m.flag1 = 1;
    return m.stateA == 0.0f ? 1.0f : 0.0f;
}

float pulseAfterFall(MvInputs& in) {
    MultiVarBlock& m = in.block;
    if (in.b[1] != 0) return resetTimer(in);
    m.stateA -= dt();
    if (in.b[0] == 0) {
        if (m.flag1 != 0 && m.flag2 != 0) m.stateA = in.k[2] * in.k[0];
        m.flag1 = 0;
    } else {
        if (m.flag1 == 0) m.flag2 = 1;
        m.flag1 = 1;
    }
    if (!(m.stateA >= 0.0f)) m.stateA = 0.0f;
    return m.stateA > 0.0f ? 1.0f : 0.0f;
}

float delayedPulse(MvInputs& in) {
    MultiVarBlock& m = in.block;
    if (in.b[1] != 0) {
        m.stateB = 0.0f;
        return resetTimer(in);
    }
    auto runDown = [](float& t) {
        t -= dt();
        if (!(t >= 0.0f)) t = 0.0f;
    };
    if (in.b[0] == 0) {
        runDown(m.stateA);
        runDown(m.stateB);
        if (m.stateA <= 0.0f && m.flag1 != 0 && m.flag2 != 0) {
            // stateA counts the delay, stateB the delay plus the pulse length.
            m.stateA = in.k[2] * in.k[0];
            m.stateB = (in.k[1] + in.k[0]) * in.k[2];
        }
        m.flag1 = 0;
    } else {
        if (m.flag1 == 0) m.flag2 = 1;
        m.flag1 = 1;
        if (m.stateA <= 0.0f) runDown(m.stateB);
    }
    return (m.stateA <= 0.0f && m.stateB > 0.0f) ? 1.0f : 0.0f;
}

float pulseGenerator(MvInputs& in) {
    MultiVarBlock& m = in.block;
    float v = 0.0f;
    if (in.b[0] != 0) {
        m.stateA -= dt();
        if (m.flag1 == 0 || m.stateA <= 0.0f) m.stateA = in.k[2] * in.k[1];   // a new period
        m.flag1 = 1;
        v = m.stateA >= in.k[2] * in.k[0] ? 1.0f : 0.0f;
    } else {
        m.stateA = 0.0f;
        m.flag1 = 0;
    }
    const int16_t option = m.x2Layer;
    m.flag2 = (option >= 0 && option <= 6) ? uint8_t(option) : 0;
    return v;
}

float integrator(MvInputs& in) {
    MultiVarBlock& m = in.block;
    const float K1 = in.k[0], K2 = in.k[1], K3 = in.k[2];
    if (in.b[2] != 0 && K3 != 0.0f) m.stateA += K1 * in.x[0] / K3 * dt() * 10.0f;
    if (m.stateA >= K2) m.stateA = 0.0f;
    if (in.b[1] != 0) m.stateA = 0.0f;
    return m.stateA;
}

float quantityCounter(MvInputs& in) {
    MultiVarBlock& m = in.block;
    const float K1 = in.k[0], K2 = in.k[1];
    if (in.x[0] >= K2) m.stateA += dt() * K1 * in.x[0] / 60.0f;
    if (m.stateA >= 1.0f) {
        // One whole unit of quantity: start a pulse.
        m.stateA -= 1.0f;
        m.stateB = 0.0f;
        return 1.0f;
    }
    m.stateB += dt();
    if (m.stateB <= float(m.x2Layer) * 0.01f) return 1.0f;
    m.stateB = 100.0f;   // parked: the pulse is over and the timer need not grow
    return 0.0f;
}

float flipFlop(MvInputs& in) {
    MultiVarBlock& m = in.block;
    // flag2 and stateA remember X1 and X2 of the previous cycle for the edge detection.
    if (m.flag1 == 0) {
        if (in.b[0] != 0 && m.flag2 == 0) m.flag1 = 1;
    } else {
        if (in.b[1] != 0 && m.stateA == 0.0f) m.flag1 = 0;
    }
    m.flag2 = in.b[0] != 0 ? 1 : 0;
    m.stateA = float(in.b[1]);
    return float(m.flag1);
}

float upDownCounter(MvInputs& in) {
    MultiVarBlock& m = in.block;
    // The count lives in the parameter k2 so that the operator can see and preset it.
    float count = in.k[1];
    const float K1 = in.k[0];
    if (m.flag1 == 0 && in.x[0] != 0.0f) {
        m.flag1 = m.flag2 = 1;
        count += in.x[2] == 0.0f ? 1.0f : -1.0f;
        if (count <= 0.0f || count >= K1) {
            count = 0.0f;
            m.flag2 = 0;
        }
    }
    m.flag1 = in.b[0] != 0 ? 1 : 0;
    if (in.x[1] != 0.0f || count <= 0.0f || count >= K1) {
        count = 0.0f;
        m.flag2 = 0;
    }
    m.k2 = count;
    return float(m.flag2);
}

}  // namespace kt::mv
