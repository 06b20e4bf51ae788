// Pulse-counting positioner: drives an actuator without position feedback by counting the
// pulses of a travel sensor. RSB r is the drive direction (1 = down), the output runs the
// drive. The count is only as good as its zero, so the drive is first run fully down for
// the calibration time: after a change of algorithm, at power-on, every night at 02:00, and
// until the calibration time has elapsed.
#include "blocks/mv_algorithms.h"

namespace kt::mv {

namespace {

constexpr float kReverseWait = 3.0f;   // seconds stopped before the direction changes
constexpr float kStartWait = 6.0f;     // seconds from a standstill before the drive runs
constexpr float kDownHold = 9.0f;      // seconds the direction stays down after arriving

bool nightlyCalibration() {
    const ControllerClock& c = memory.clock;
    return c.hour == 2 && c.minute == 0 && c.second <= 4;
}

}  // namespace

float pulsePositioner(MvInputs& in) {
    MultiVarBlock& m = in.block;
    const float K1 = in.k[0], K2 = in.k[1], K3 = in.k[2];
    const int32_t r = truncated(K2);
    if (r < 474 || K2 > 533.0f) {
        m.stateA = m.stateC = 0.0f;
        return 1.0f;
    }
    const float dt = memory.timeStep;
    int8_t& down = memory.rsb[r];

    if (in.algorithmChanged || memory.firstCycle == 1 || nightlyCalibration() ||
        (m.stateB >= 0.0f && m.stateB < K3)) {
        // stateB is the calibration timer; -1 marks a finished calibration.
        if (m.stateB < 0.0f) m.stateB = 0.0f;
        m.stateB += dt;
        if (m.stateB >= K3) m.stateB = -1.0f;
        down = 1;
        m.stateA = m.stateC = 0.0f;
        m.k4 = m.stateA;
        return 1.0f;
    }

    m.k2 = float(r);
    // stateA counts travel pulses from the bottom; stateC times the pauses.
    if (m.flag1 == 0 && in.x[1] != 0.0f) {
        m.stateA += down != 0 ? -1.0f : 1.0f;
        if (m.stateA < 0.0f) m.stateA = 0.0f;
        m.stateC = 0.0f;
    }
    m.flag1 = in.b[1] != 0 ? 1 : 0;

    const float target = in.x[0] * K1;
    const bool wasRunning = m.output != 0.0f;
    float v = 0.0f;
    if (target - 1.0f > m.stateA) {
        if (down == 1 && m.stateC < kReverseWait) {
            m.stateC += dt;
        } else if (!wasRunning && m.stateC < kStartWait) {
            m.stateC += dt;
            down = 0;
        } else {
            m.stateC = 0.0f;
            down = 0;
            v = 1.0f;
        }
    } else if (target + 2.0f < m.stateA) {
        if (down == 0 && m.stateC < kReverseWait) {
            m.stateC += dt;
        } else if (!wasRunning && m.stateC < kStartWait) {
            m.stateC += dt;
            down = 1;
        } else {
            m.stateC = 0.0f;
            down = 1;
            v = 1.0f;
        }
    } else {
        if (down == 1 && m.stateC < kDownHold) {
            m.stateC += dt;
        } else {
            m.stateC = 0.0f;
            down = 0;
        }
    }
    m.k4 = m.stateA;
    return v;
}

}  // namespace kt::mv
