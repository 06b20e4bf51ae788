// Layer 7: the eight control loops. Each cycle a loop decides its mode, picks its set point,
// computes the deviation and its alarms, runs the control law of its algorithm, applies the
// limits and hands the output to its output stage.
#include "blocks/loops.h"

#include <cmath>
#include <cstdint>

#include "blocks/block_access.h"
#include "blocks/loop_tables.h"
#include "blocks/layers.h"
#include "blocks/output_stage.h"
#include "blocks/programs.h"
#include "blocks/signal.h"
#include "blocks/tuning.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/menu.h"

namespace kt {

namespace {

using blocks::clamp01;
using blocks::rsbAt;


constexpr float kNoDailyValue = 20000.0f;
constexpr float kNoRsbSetValue = 30000.0f;

ControlLoop& loopAt(int c) { return memory.structure.controlLoops[c]; }

float span(const ControlLoop& loop) { return loop.pvMax - loop.pvMin; }

float processValue(const ControlLoop& loop) { return getSignal(loop.pvPackage, loop.pvLayer, loop.pvChannel); }

float remoteSignal(const ControlLoop& loop) { return getSignal(loop.spPackage, loop.spLayer, loop.spChannel); }

float auxSignal(const ControlLoop& loop) { return getSignal(loop.auxPackage, loop.auxLayer, loop.auxChannel); }

bool auxSourceSet(const ControlLoop& loop) { return loop.auxLayer > 0 && loop.auxChannel > 0; }


bool setpointFunctionMode(int specialMode) {
    return specialMode == kSpecialDaily || specialMode == kSpecialTimeProgram ||
           specialMode == kSpecialPvScheduled || specialMode == kSpecialDeviationScheduled ||
           specialMode == kSpecialRsbSet;
}

// Set-point variant of an algorithm: 1 plain, 2 ratio/bias with master balancing, 3 ratio
// tracking, 4 bias tracking; 0 for the manual station.
int setpointVariant(int algorithm) {
    if (algorithm >= 1 && algorithm <= 4) return algorithm;
    if (algorithm == 5) return 1;
    if (algorithm >= 6 && algorithm <= 17) return (algorithm - 6) % 4 + 1;
    return 0;
}

void feedForwardActivation(int c) {
    const ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];
    if (loop.specialMode == kSpecialFeedForward && auxSourceSet(loop) && rsbAt(loop.rsbStart) > 0)
        st.activeFunction = kSpecialFeedForward;
    if (st.activeFunction == kSpecialFeedForward &&
        ((loop.rsbStop >= 13 && loop.rsbStop < kRsbCount && rsbAt(loop.rsbStop) == 1) ||
         loop.specialMode != kSpecialFeedForward)) {
        st.activeFunction = 0;
        st.ffSignal = st.ffPrevious = st.ffDelta = 0.0f;
    }
}

}  // namespace

void setMode(int c, int newMode) {
    if (c < 0 || c >= kControlLoops) return;
    ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];
    const int old = loop.mode;

    // The mode byte cannot hold every request (a multi-variable block passes a truncated
    // coefficient); anything above the modes is stored as "above the modes" so that the rule
    // below turns it into manual rather than letting the byte wrap into another mode.
    loop.mode = int8_t(newMode > kLoopBackup ? kLoopBackup + 1 : newMode < INT8_MIN ? INT8_MIN : newMode);
    // Leaving cascade keeps the set point that was in use.
    if (newMode == kLoopManual && old == kLoopCascade) loop.setpoint = st.effectiveSetpoint;

    if (tuningRunning(c)) loop.mode = kLoopManual;

    if (loop.mode != kLoopBackup && loop.specialMode == kSpecialBackup && auxSourceSet(loop) &&
        rsbAt(loop.rsbStart) > 0) {
        st.savedMode = uint8_t(loop.mode);
        loop.mode = kLoopBackup;
        memory.rsb[kRsbBackup + c] = 1;
    }
    if (loop.mode == kLoopBackup && rsbAt(loop.rsbStart) == 0) {
        loop.mode = int8_t(st.savedMode);
        memory.rsb[kRsbBackup + c] = 0;
    }

    if (loop.mode > kLoopBackup) loop.mode = kLoopManual;

    if (loop.mode == kLoopAutomatic && loop.cascadeAutoLock != 0 &&
        ((loop.spLayer != 0 && loop.spChannel != 0) || setpointFunctionMode(loop.specialMode)))
        loop.mode = kLoopCascade;

    if (loop.mode == kLoopCascade) {
        if (old != kLoopCascade) {
            st.programStep = 1;
            st.repeatCounter = 0;
        }
        if (loop.specialMode == kSpecialRsbSet && tableRow(tableStart(loop)).rowKp > 0.0f &&
            st.activeFunction != kSpecialRsbSet) {
            st.activeFunction = kSpecialRsbSet;
            // The set has selected no row yet, and the set-point choice of this very cycle
            // runs before it looks: whatever another function (or power-on) left in the
            // program value must not become the set point.
            st.programValue = kNoRsbSetValue;
        }
        // Cascade needs something to follow: a remote source or a running program.
        if ((loop.spLayer == 0 || loop.spChannel == 0) && st.activeFunction != kSpecialDaily &&
            st.activeFunction != kSpecialTimeProgram && st.activeFunction != kSpecialRsbSet)
            loop.mode = kLoopManual;
    }

    if (loop.controlAlgorithm == kAlgorithmManualStation) {
        loop.mode = kLoopManual;
        memory.tuneRecords[c].tuneState = 0;
    }

    if (loop.mode != old) {
        if (loop.mode == kLoopAutomatic && st.activeFunction == kSpecialFeedForward) st.ffResync = 1;
        parameterChanged(&loop.mode, int(sizeof loop.mode));
    }
}

namespace {

void selectSetpoint(int c) {
    ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];
    if (loop.mode == kLoopCascade) {
        if (loop.specialMode == kSpecialTimeProgram && st.activeFunction == kSpecialTimeProgram) {
            const float value = evaluateTimeProgram(c);
            st.effectiveSetpoint = loop.setpoint = value;
        } else if ((loop.specialMode == kSpecialDaily && st.activeFunction == kSpecialDaily &&
                    st.programValue != kNoDailyValue) ||
                   (loop.specialMode == kSpecialRsbSet && st.activeFunction == kSpecialRsbSet &&
                    st.programValue != kNoRsbSetValue)) {
            st.effectiveSetpoint = loop.setpoint = st.programValue;
        } else if (loop.specialMode == kSpecialRsbSet && st.activeFunction == kSpecialRsbSet) {
            // the RSB-selected set has no value: the set point stays
        } else {
            st.effectiveSetpoint = loop.pvMin + span(loop) * remoteSignal(loop);
        }
    } else if (loop.mode == kLoopManual || loop.mode == kLoopAutomatic) {
        st.effectiveSetpoint = loop.setpoint;
    }
}

// Set-point tracking and the variant of the algorithm. Returns true when the loop's step is
// proportional only (algorithm 5).
bool runSetpointVariant(int c) {
    ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];
    // Balancing: in manual the set point follows the PV, so automatic starts without a jump.
    if (loop.balancing == 1 && loop.mode == kLoopManual)
        loop.setpoint = loop.pvMin + span(loop) * processValue(loop);

    const bool balancingMaster = loop.cascadeBalancing == 1 && loop.spLayer == 7 &&
                                 (loop.mode == kLoopManual || loop.mode == kLoopAutomatic || loop.mode == kLoopBackup);
    const int variant = setpointVariant(loop.controlAlgorithm);
    switch (variant) {
    case 1:
        // The master's output follows this loop's set point, so cascade starts without a jump.
        if (balancingMaster)
            setSignal(loop.spPackage, 7, loop.spChannel, (st.effectiveSetpoint - loop.pvMin) / span(loop));
        break;
    case 2:
        if (balancingMaster) {
            if (loop.ratio != 0.0f)
                setSignal(loop.spPackage, 7, loop.spChannel, (st.effectiveSetpoint - loop.bias) / loop.ratio);
            else
                raiseAlarm(kAlarmRatio, kAlarmLayerLoops, c);
        }
        break;
    case 3:
        if (loop.mode == kLoopManual || loop.mode == kLoopAutomatic) {
            const float x = remoteSignal(loop);
            if (x != 0.0f)
                loop.ratio = std::fabs(((st.effectiveSetpoint - loop.pvMin) - loop.bias) / (span(loop) * x));
        }
        break;
    case 4:
        if (loop.mode == kLoopManual || loop.mode == kLoopAutomatic) {
            const float x = remoteSignal(loop);
            loop.bias = (st.effectiveSetpoint - loop.pvMin) - span(loop) * x * loop.ratio;
        }
        break;
    default:
        break;
    }
    if (variant >= 2 && loop.mode == kLoopCascade)
        st.effectiveSetpoint = loop.ratio * st.effectiveSetpoint + loop.bias;
    return loop.controlAlgorithm == 5;
}

// The deviation alarm bits keep hysteresis; the RSB registers show only whether the
// threshold is exceeded in this cycle.
void deviationAlarms(int c, float e) {
    const ControlLoop& loop = loopAt(c);
    memory.rsb[kRsbPositiveDeviation + c] = 0;
    memory.rsb[kRsbNegativeDeviation + c] = 0;
    const float keep = 1.0f - float(loop.deviationHysteresis) / 100.0f;
    if (e >= 0.0f) {
        const float high = float(loop.deviationAlarmHigh) * 0.01f;
        if (e > high) {
            raiseAlarm(kAlarmPositiveDeviation, kAlarmLayerLoops, c);
            memory.rsb[kRsbPositiveDeviation + c] = 1;
        }
        if (e < high * keep) clearAlarm(kAlarmPositiveDeviation, kAlarmLayerLoops, c);
        clearAlarm(kAlarmNegativeDeviation, kAlarmLayerLoops, c);
    } else {
        const float low = float(loop.deviationAlarmLow) * 0.01f;
        if (e < -low) {
            raiseAlarm(kAlarmNegativeDeviation, kAlarmLayerLoops, c);
            memory.rsb[kRsbNegativeDeviation + c] = 1;
        }
        if (e > -low * keep) clearAlarm(kAlarmNegativeDeviation, kAlarmLayerLoops, c);
        clearAlarm(kAlarmPositiveDeviation, kAlarmLayerLoops, c);
    }
}

// The filtered derivative (time constant td/8, gain 8) cannot follow a cycle longer than
// its time constant: then a non-zero term is reset instead of overshooting.
bool derivativeReset(float d, float dt, float td) { return std::fabs(dt * d / (td / 8.0f)) > std::fabs(d); }

void pidStep(int c, float kp, float ti, float td, bool proportionalOnly) {
    ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];
    const float e = loop.deviationView;
    const float e0 = st.previousDeviation;
    const float s = float(loop.direction);
    const float dt = memory.timeStep;
    const bool feedForward =
        st.activeFunction == kSpecialFeedForward && loop.auxLayer != 0 && loop.auxChannel != 0;
    float& d = st.derivativeTerm;

    if (feedForward && st.ffResync == 1) {
        // Back to automatic while FF runs: take the FF share out before the PI part resumes.
        loop.output -= st.ffDelta;
        st.piOutput = loop.output;
        d = 0.0f;
        st.ffResync = 0;
    }

    if ((ti == 0.0f && td == 0.0f) || proportionalOnly) {
        // The derivative slot remembers the last proportional output here, so the step is the
        // change from it (new minus old, the same sign as in the other forms: a positioner
        // opens when the output rises).
        const float out = s * e * kp + loop.workPoint;
        st.outputStep = out - d;
        d = out;
        loop.output = out;
    } else if (ti == 0.0f) {
        if (derivativeReset(d, dt, td)) d = 0.0f;
        else d = d + 8.0f * (e - e0) - dt * d / (td / 8.0f);
        const float out = s * kp * (e + d) + loop.workPoint;
        st.outputStep = out - loop.output;
        loop.output = out;
    } else {
        if (td == 0.0f) d = 0.0f;
        else if (derivativeReset(d, dt, td)) d = 0.0f;
        else d = d + 8.0f * s * kp * (e - e0) - dt * d / (td / 8.0f);
        st.piOutput = st.piOutput + s * kp * ((e - e0) + dt * e / ti);
        st.outputStep = st.piOutput + d - loop.output;
        // Anti-windup: only the PI part is bounded, to the full range.
        st.piOutput = clamp01(st.piOutput);
        loop.output = st.piOutput + d;
    }

    if (loop.mode == kLoopBackup) {
        memory.rsb[kRsbBackup + c] = 1;
        loop.output = st.piOutput = auxSignal(loop);
        d = 0.0f;
    } else {
        memory.rsb[kRsbBackup + c] = 0;
    }

    if (feedForward) {
        loop.output += st.ffDelta;
        st.piOutput = loop.output;
        d = 0.0f;
    }

    const float lo = loop.outputMin * 0.01f;
    const float hi = loop.outputMax * 0.01f;
    if (loop.output < lo) {
        loop.output = lo;
        st.outputLimited = 1;
    } else if (loop.output > hi) {
        loop.output = hi;
        st.outputLimited = 1;
    } else {
        st.outputLimited = 0;
    }
    loop.output = clamp01(loop.output);
}

void controlLaw(int c, bool proportionalOnly) {
    ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];

    if (st.activeFunction == kSpecialFeedForward) {
        if (loop.mode == kLoopManual) {
            st.ffDelta = 0.0f;
        } else {
            st.ffPrevious = st.ffSignal;
            st.ffSignal = auxSignal(loop);
            st.ffDelta = st.ffSignal - st.ffPrevious;
        }
    }

    st.previousDeviation = loop.deviationView;
    float e = processValue(loop) - (st.effectiveSetpoint - loop.pvMin) / span(loop);
    if (loop.tunePredictK > 0.0f && loop.tunePredictTd > 0.0f && loop.tunePredictT > 0.0f &&
        loop.tunePredictA > 0 && loop.mode != kLoopManual)
        e += predictorCorrection(c);
    loop.deviationView = e;

    if (loop.tunePredictA == 0 && st.predictorActive == 1) {
        loop.kp = st.savedKp;
        loop.ti = st.savedTi;
        loop.td = st.savedTd;
        st.predictorActive = 0;
    }

    deviationAlarms(c, e);
    if (loop.specialMode == kSpecialDeviationScheduled) deviationScheduledSet(c);
    if (loop.specialMode == kSpecialPvScheduled && st.activeFunction == kSpecialPvScheduled) pvScheduledSet(c);
    if (loop.specialMode == kSpecialRsbSet && st.activeFunction == kSpecialRsbSet) rsbSelectedSet(c);

    const bool cooling = loop.output < 0.5f && loop.controlKind == 2 && loop.kpCool > 0.0f;
    const float k = cooling ? loop.kpCool : loop.kp;
    const float i = cooling ? loop.tiCool : loop.ti;
    const float d = cooling ? loop.tdCool : loop.td;

    if (loop.mode == kLoopManual) {
        // The operator holds the output; the PI part follows it so automatic takes over
        // without a jump.
        st.piOutput = loop.output;
        st.derivativeTerm = 0.0f;
        if (loop.controlAlgorithm != 5) loop.workPoint = loop.output;
        return;
    }

    const int a = loop.controlAlgorithm;
    const float ae = std::fabs(e);
    if (a >= 6 && a <= 9) {
        pidStep(c, (2.0f * ae + 0.5f) * k, i, d, proportionalOnly);
    } else if (a >= 10 && a <= 13) {
        pidStep(c, k, i / std::fabs(e + 0.00001f), d, proportionalOnly);
    } else if (a >= 14 && a <= 17) {
        if (ae <= loop.deadBand * 0.01f) return;   // inside the dead band nothing moves
        pidStep(c, k, i, d, proportionalOnly);
    } else {
        pidStep(c, k, i, d, proportionalOnly);
    }
}

void runLoop(int c) {
    ControlLoop& loop = loopAt(c);
    ControlLoopState& st = memory.loopStates[c];

    if (!isBlockActive(loop.blockActive)) {
        clearAlarm(-1, kAlarmLayerLoops, c);
        if (!(loop.output >= 0.0f && loop.output <= 1.0f)) loop.output = 0.0f;
        memory.rsb[kRsbNotManual + c] = loop.mode != kLoopManual ? 1 : 0;
        return;
    }

    if (memory.firstCycle == 1) loop.output = st.piOutput = loop.powerUpOutput * 0.01f;

    if (st.status != 0) {
        if (memory.firstCycle == 1 && loop.restartMode == 0) loop.mode = kLoopManual;
        if (loop.programTableStart < 1) loop.programTableStart = 1;
        setMode(c, loop.mode);
        checkSpecialFunctions(c);
        if (st.activeFunction == 0) loop.programTableNow = 0;
        feedForwardActivation(c);
        runTuningSteps(c);
        runPrograms(c);
        selectSetpoint(c);
        if (loop.controlAlgorithm != kAlgorithmManualStation) {
            const bool proportionalOnly = runSetpointVariant(c);
            controlLaw(c, proportionalOnly);
            runOutputDemand(c);
        }
    }

    const float lo = loop.outputMin * 0.01f;
    const float hi = loop.outputMax * 0.01f;
    if (loop.output < lo) loop.output = lo;
    else if (loop.output > hi) loop.output = hi;

    memory.rsb[kRsbNotManual + c] = loop.mode != kLoopManual ? 1 : 0;
}

}  // namespace

void runControlLoops() {
    // Storing a parameter in programming mode must not race the loops, unless the
    // instrument is set to keep controlling while it is programmed.
    if (!(memory.structure.device.programmingLock == 1 || !inProgrammingMode())) return;
    for (int c = 0; c < kControlLoops; ++c) runLoop(c);
}

}  // namespace kt
