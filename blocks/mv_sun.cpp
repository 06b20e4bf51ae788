// Sun elevation and azimuth blocks. The position changes slowly, so it is recomputed only
// every K3 seconds (at least a minute), at power-on, and when the place is changed.
#include "blocks/mv_algorithms.h"
#include "blocks/sun.h"

namespace kt::mv {

float sunTracker(MvInputs& in, bool azimuth) {
    MultiVarBlock& m = in.block;
    constexpr float kMinimumPeriod = 60.0f;
    if (m.k3 < kMinimumPeriod) m.k3 = kMinimumPeriod;
    const float longitude = in.k[0], latitude = in.k[1];
    const float period = m.k3;
    m.stateA += memory.timeStep;
    // stateB and stateC remember the place of the last computation.
    const bool due = memory.firstCycle == 1 || m.stateA > period || longitude != m.stateB ||
                     latitude != m.stateC;
    // Between computations the value stands, negative at night, so the raw output keeps
    // showing it.
    if (!due) return m.lastValue;
    m.stateA = 0.0f;
    m.stateB = longitude;
    m.stateC = latitude;
    const SunPosition p = sunPosition(memory.clock, longitude, latitude);
    m.lastValue = azimuth ? float(p.azimuth / 360.0) : float(p.elevation / 90.0);
    return m.lastValue;
}

}  // namespace kt::mv
