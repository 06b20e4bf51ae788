// Output stages of the control loops, both halves. Time here is counted in ticks of 0.01 s.
#include "blocks/output_stage.h"

#include <cmath>

#include "blocks/block_access.h"
#include "blocks/layers.h"
#include "core/memory.h"
#include "core/params.h"

namespace kt {

namespace {


void setHeatPath(int c, bool on) { memory.rsb[kRsbHeatPath + c] = on ? 1 : 0; }
void setCoolPath(int c, bool on) { memory.rsb[kRsbCoolPath + c] = on ? 1 : 0; }

float ticks(float seconds) { return seconds * 100.0f; }

// Whole ticks of a period parameter, truncated toward zero.
float wholeTicks(float seconds) { return float(truncateToInt(ticks(seconds))); }

// A phase more periods ahead than this is folded before it is wrapped.
constexpr float kFoldPeriods = 64.0f;

// Time-proportioning of one path: the phase runs through the period, the path is on while
// the phase has not passed the on-time. 2P wraps when the phase passes the period, 3P when
// it reaches it.
bool proportioningPath(float& phase, float period, float onTime, bool wrapAtPeriod) {
    phase += ticks(memory.timeStep);
    if (period <= 0.0f) {
        phase = 0.0f;
    } else {
        // After the period was shortened from a very long one the phase can lie many periods
        // ahead; counting those down one by one would stall the cycle (and in float never
        // end once the period is below the phase's resolution). Fold it to just above one
        // period first; the subtraction below then wraps it as usual.
        if (!(phase <= kFoldPeriods * period))
            phase = std::isfinite(phase) ? std::fmod(phase, period) + period : 0.0f;
        if (wrapAtPeriod) {
            while (phase >= period) phase -= period;
        } else {
            while (phase > period) phase -= period;
        }
    }
    return onTime > 0.0f && phase <= onTime;
}

// A positioner pulse: the path stays on while travel is left, then the pulse ends.
void positionerPulse(uint8_t& pulse, float& onTime, int c, void (*setPath)(int, bool)) {
    if (pulse != 2) return;
    if (onTime > 0.0f) {
        setPath(c, true);
    } else {
        setPath(c, false);
        pulse = 0;
    }
    onTime -= ticks(memory.timeStep);
}

// The pause between positioner pulses.
void runPause(ControlLoopState& st, float pauseSeconds) {
    if (!st.pauseActive) return;
    st.pauseTimer += memory.timeStep;
    if (st.pauseTimer >= pauseSeconds) {
        st.pauseActive = 0;
        st.pauseTimer = 0.0f;
        st.moveState = 0;
    }
}

// Position feedback of a valve: an analog input channel; package 0 reads package 1.
bool feedbackValue(const ControlLoop& loop, float& value) {
    const int package = loop.feedbackPackage;
    const int input = loop.feedbackInput;
    int record = -1;
    if (input >= 1 && input <= 10 && package >= 0 && package <= 3)
        record = ((package == 0 ? 1 : package) - 1) * 10 + input - 1;
    else if (input >= 1 && input <= 8 && package >= 4 && package <= 7)
        record = kSlotInputChannels + (package - 4) * 8 + input - 1;
    if (record < 0) return false;
    value = memory.structure.inputChannels[record].output;
    return true;
}

}  // namespace

void runOutputTiming() {
    for (int c = 0; c < kControlLoops; ++c) {
        const ControlLoop& loop = memory.structure.controlLoops[c];
        PulseTimer& t = memory.pulseTimers[c];
        if (memory.loopStates[c].status == 0) {
            t.heatPhase = t.coolPhase = 0.0f;
            setHeatPath(c, false);
            setCoolPath(c, false);
            continue;
        }
        switch (loop.controlKind) {
        case 1:
            t.heatPeriod = wholeTicks(loop.twoThreeStepParam1);
            setHeatPath(c, proportioningPath(t.heatPhase, t.heatPeriod, t.heatOnTime, false));
            t.coolPhase = 0.0f;
            setCoolPath(c, false);
            break;
        case 2:
            t.heatPeriod = wholeTicks(loop.twoThreeStepParam2);
            setHeatPath(c, proportioningPath(t.heatPhase, t.heatPeriod, t.heatOnTime, true));
            t.coolPeriod = wholeTicks(loop.twoThreeStepParam3);
            setCoolPath(c, proportioningPath(t.coolPhase, t.coolPeriod, t.coolOnTime, true));
            break;
        case 3:
        case 4:
            positionerPulse(t.heatPulse, t.heatOnTime, c, setHeatPath);
            positionerPulse(t.coolPulse, t.coolOnTime, c, setCoolPath);
            break;
        default:
            break;   // a continuous loop leaves the paths alone
        }
    }
}

void demand2P(int c) {
    const ControlLoop& loop = memory.structure.controlLoops[c];
    PulseTimer& t = memory.pulseTimers[c];
    const float onSeconds = loop.output * loop.twoThreeStepParam1;
    // Shorter than the minimum on-time: the relay is not worth switching.
    t.heatOnTime = onSeconds < loop.twoThreeStepParam2 ? 0.0f : ticks(onSeconds);
}

void demand3P(int c) {
    const ControlLoop& loop = memory.structure.controlLoops[c];
    PulseTimer& t = memory.pulseTimers[c];
    const float out = loop.output < 0.0f ? 0.0f : loop.output;
    // Heating takes the upper half of the output, cooling the lower half.
    t.heatOnTime = out > 0.5f ? (out - 0.5f) * loop.twoThreeStepParam2 * 200.0f : 0.0f;
    t.coolOnTime = out < 0.5f ? (0.5f - out) * loop.twoThreeStepParam3 * 200.0f : 0.0f;
}

void demandPositionerFeedback(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    PulseTimer& t = memory.pulseTimers[c];
    const float travel = loop.twoThreeStepParam1;
    const float deadZone = loop.twoThreeStepParam2 * 0.01f;

    runPause(st, loop.twoThreeStepParam3);

    float feedback = 0.0f;
    const bool valid = feedbackValue(loop, feedback);
    if (loop.mode == 0) {
        // In manual the output shows where the valve is.
        if (valid) loop.output = feedback;
    } else {
        if (valid) st.outputStep = loop.output - feedback;
        if (std::fabs(st.outputStep) < deadZone) st.outputStep = 0.0f;
    }

    if (!st.pauseActive) {
        if (std::fabs(st.outputStep) > float(loop.positioningZone) * 0.01f && loop.mode != 0) {
            // Far from the target: drive the motor continuously.
            st.moveState = 2;
            st.pauseTimer = 0.0f;
            t.heatPulse = t.coolPulse = 0;
            setHeatPath(c, st.outputStep > 0.0f);
            setCoolPath(c, !(st.outputStep > 0.0f));
        } else {
            if (st.moveState == 2) {
                setHeatPath(c, false);
                setCoolPath(c, false);
            }
            if (st.moveState == 0 && t.heatPulse == 0 && t.coolPulse == 0) {
                // Close to the target: one pulse as long as the remaining travel.
                if (st.outputStep > 0.0f) {
                    st.moveState = 1;
                    setCoolPath(c, false);
                    t.heatOnTime = travel * st.outputStep * 100.0f;
                    t.heatPulse = 2;
                    t.coolPulse = 0;
                } else if (st.outputStep < 0.0f) {
                    st.moveState = 1;
                    setHeatPath(c, false);
                    t.coolOnTime = -travel * st.outputStep * 100.0f;
                    t.coolPulse = 2;
                    t.heatPulse = 0;
                }
            } else {
                st.pauseActive = 1;
                st.pauseTimer = 0.0f;
            }
        }
    }
    st.outputStep = 0.0f;
}

void demandPositioner(int c) {
    const ControlLoop& loop = memory.structure.controlLoops[c];
    ControlLoopState& st = memory.loopStates[c];
    PulseTimer& t = memory.pulseTimers[c];
    const float travel = loop.twoThreeStepParam1;

    runPause(st, loop.twoThreeStepParam3);

    // Whole ticks of travel now; the fractions are carried so small increments add up.
    const float x = travel * st.outputStep * 100.0f;
    float n = float(truncateToInt(x));
    const float r = x - n;
    if (n < 0.0f || r < 0.0f) {
        st.closeRemainder += r;
        if (st.closeRemainder < -1.0f) {
            st.closeRemainder += 1.0f;
            n -= 1.0f;
        }
        // Closing first eats up pending open travel.
        const float h = t.heatOnTime + n;
        if (h < 0.0f) {
            t.heatOnTime = 0.0f;
            t.coolOnTime -= h;
        } else {
            t.heatOnTime = h;
        }
    } else {
        st.openRemainder += r;
        if (st.openRemainder > 1.0f) {
            st.openRemainder -= 1.0f;
            n += 1.0f;
        }
        const float k = t.coolOnTime - n;
        if (k < 0.0f) {
            t.coolOnTime = 0.0f;
            t.heatOnTime -= k;
        } else {
            t.coolOnTime = k;
        }
    }
    st.outputStep = 0.0f;

    if (st.pauseActive) return;
    const float minimumPulse = float(truncateToInt(loop.twoThreeStepParam2 * 100.0f));
    const float fullTravel = travel * 100.0f;
    if (t.heatOnTime > minimumPulse) {
        if (st.moveState == 2) {
            // Reversing from closing: let the motor stop first.
            st.pauseActive = 1;
            t.coolOnTime = 1.0f;
        } else {
            const float cap = float(truncateToInt(fullTravel));
            if (t.heatOnTime > cap) t.heatOnTime = cap;
            t.heatPulse = 2;
            st.moveState = 1;
        }
    }
    if (t.coolOnTime > minimumPulse) {
        if (st.moveState == 1) {
            st.pauseActive = 1;
            t.heatOnTime = 1.0f;
        } else {
            if (t.coolOnTime > fullTravel) t.coolOnTime = fullTravel;
            t.coolPulse = 2;
            st.moveState = 2;
        }
    }
}

void runOutputDemand(int c) {
    switch (memory.structure.controlLoops[c].controlKind) {
    case 1: demand2P(c); break;
    case 2: demand3P(c); break;
    case 3: demandPositionerFeedback(c); break;
    case 4: demandPositioner(c); break;
    default: break;
    }
}

}  // namespace kt
