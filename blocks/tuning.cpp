// The self-tuning experiment of a control loop: wait in manual for a steady PV, step the
// output, record the response until it settles, then identify the process and compute the
// settings.
#include "blocks/tuning.h"

#include <cmath>

#include "blocks/loop_tables.h"
#include "blocks/signal.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/menu.h"

namespace kt {

namespace {

float loopPv(const ControlLoop& loop) { return getSignal(loop.pvPackage, loop.pvLayer, loop.pvChannel); }

void trackRange(TuneRecord& r, float pv) {
    if (pv < r.pvLow) r.pvLow = pv;
    if (pv > r.pvHigh) r.pvHigh = pv;
}

// Cycles between two recorded samples at a decimation level: 1, 2, 4, ... The level only
// grows by one per 50 samples, but is bounded so the shift stays defined.
int64_t sampleInterval(int decimation) {
    const int shift = decimation < 1 ? 0 : (decimation > 40 ? 39 : decimation - 1);
    return int64_t{1} << shift;
}

void restoreModeAfter(ControlLoop& loop, const TuneRecord& r) {
    if (loop.tuneModeAfter == 1) loop.mode = int8_t(r.savedMode);
}

// The PV left the band the process may be driven in: end the experiment with state 1 or 2.
bool outOfBounds(const ControlLoop& loop, TuneRecord& r, float pv) {
    if (pv > loop.tuneMaxResponse * 0.01f) r.tuneState = 2;
    else if (pv < loop.tuneMinResponse * 0.01f) r.tuneState = 1;
    else return false;
    return true;
}

template <typename T>
void setReported(T& field, T value) {
    field = value;
    parameterChanged(&field, int(sizeof(T)));
}

}  // namespace

bool tuningRunning(int c) {
    const int s = memory.tuneRecords[c].tuneState;
    return s == 11 || s == 12;
}

void runTuningSteps(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    TuneRecord& r = memory.tuneRecords[c];
    if (loop.tuneExperiment > 0 && loop.rsbStart > 0 && loop.rsbStop > 0 && rsbValue(loop.rsbStart) != 0 &&
        r.tuneState == 0)
        startTuning(c);
    if (loop.rsbStop > 0 && rsbValue(loop.rsbStop) != 0 && tuningRunning(c)) {
        restoreModeAfter(loop, r);
        r.tuneState = 3;
    }
    if (r.tuneState == 11) tuneStabilise(c);
    else if (r.tuneState == 12) tuneRecord(c);
}

void startTuning(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    TuneRecord& r = memory.tuneRecords[c];
    const float pv = loopPv(loop);
    r.sampleCount = 0;
    r.tuneState = 11;
    r.pvLow = r.pvHigh = pv;
    r.stableTime = 0.0f;
    r.decimation = 1;
    r.sampleTick = 0;
    r.elapsed = 0.0f;
    r.savedMode = uint8_t(loop.mode);
    loop.mode = kLoopManual;
    r.acceptOnFinish = uint8_t(loop.tuneAccept);
    r.stepSize = loop.tuneStep;
    r.directionAtStart = uint8_t(loop.direction);
}

void tuneStabilise(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    TuneRecord& r = memory.tuneRecords[c];
    const float pv = loopPv(loop);
    trackRange(r, pv);
    if (outOfBounds(loop, r, pv)) return;

    if (r.pvHigh - r.pvLow <= loop.tuneSettleDeviation * 0.01f) {
        r.stableTime += memory.timeStep;
    } else {
        r.stableTime = 0.0f;
        r.pvLow = r.pvHigh = pv;
    }
    if (!(r.stableTime > float(loop.tuneSettleTime))) return;

    // steady: step the output, downwards when it already stands at its upper limit
    r.decimation = 1;
    r.stableTime = 0.0f;
    r.sampleCount = 0;
    r.pvReference = r.pvLow = r.pvHigh = pv;
    r.tuneState = 12;
    const float step = r.stepSize * 0.01f;
    float out = loop.output >= loop.outputMax * 0.01f - 0.0001f ? loop.output - step : loop.output + step;
    if (out < loop.outputMin * 0.01f) {
        r.stepSize -= loop.outputMin - out * 100.0f;
        out = loop.outputMin * 0.01f;
    } else if (out > loop.outputMax * 0.01f) {
        r.stepSize -= out * 100.0f - loop.outputMax;
        out = loop.outputMax * 0.01f;
    }
    loop.output = out;
    if (loop.controlKind == 3 || loop.controlKind == 4) memory.loopStates[c].outputStep = r.stepSize * 0.01f;
}

void tuneRecord(int c) {
    ControlLoop& loop = memory.structure.controlLoops[c];
    TuneRecord& r = memory.tuneRecords[c];
    const float pv = loopPv(loop);

    r.sampleTick = toInt16(r.sampleTick + 1);
    r.elapsed += memory.timeStep;
    if (sampleInterval(r.decimation) <= r.sampleTick && r.sampleCount >= 0 && r.sampleCount < kTuneSamples) {
        r.samples[r.sampleCount] = pv;
        r.sampleTimes[r.sampleCount] = r.elapsed;
        r.sampleTick = 0;
        ++r.sampleCount;
    }
    r.stableTime += memory.timeStep;
    trackRange(r, pv);
    if (outOfBounds(loop, r, pv)) {
        restoreModeAfter(loop, r);
        return;
    }

    // a full record keeps every second sample and from now on samples half as often
    if (r.sampleCount > 99) {
        ++r.decimation;
        for (int i = 1; i <= 49; ++i) {
            r.samples[i] = r.samples[2 * i];
            r.sampleTimes[i] = r.sampleTimes[2 * i];
        }
        r.sampleCount = 50;
    }

    // The response must first leave its start value by d, then stay within d of one value
    // for the settling time.
    const float settle = float(loop.tuneSettleTime);
    if (r.stableTime <= settle) {
        const float d = loop.tuneSettleDeviation * 0.01f;
        if ((std::fabs(pv - r.pvReference) >= d && r.stableTime < settle) || std::fabs(pv - r.samples[0]) < d) {
            r.stableTime = 0.0f;
            r.pvReference = pv;
        }
    }
    if (!(r.stableTime > settle)) return;

    r.tuneState = 13;
    if (identifyAndTune(c) && r.acceptOnFinish != 0) {
        setReported(loop.kp, r.resultKp);
        setReported(loop.ti, r.resultTi);
        setReported(loop.td, r.resultTd);
        setReported(loop.tunePredictK, r.modelK);
        setReported(loop.tunePredictT, r.modelT);
        setReported(loop.tunePredictTd, r.modelL);
    }
    restoreModeAfter(loop, r);
}

}  // namespace kt
