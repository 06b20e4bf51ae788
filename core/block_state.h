// Runtime state of the control loops that lives outside the loop records: the loop's own
// working values, the output stage's pulse timer and the self-tuning record. None of it is
// configuration; all of it is zero at power-on.
#pragma once

#include <cstdint>

namespace kt {

// Working values of one control loop, kept between cycles.
struct ControlLoopState {
    float piOutput;           // proportional-integral part of the output, 0..1
    float derivativeTerm;     // filtered derivative part
    float outputStep;         // change of the output in this cycle (positioner demand)
    float closeRemainder;     // fractional ticks carried between cycles (positioner, no feedback)
    float openRemainder;
    float pauseTimer;         // seconds
    uint8_t pauseActive;
    uint8_t moveState;

    // set-point programs and parameter tables
    uint8_t activeFunction;   // special function running: 0 none, 1, 2, 3, 4, 6 or 7
    float programValue;       // 20000: daily program has no value; 30000: RSB set has none
    float segmentTime;        // seconds into the current program step
    int16_t programStep;
    int16_t repeatCounter;
    int16_t pvTableIndex;
    int16_t rsbTableIndex;

    float savedKp;            // PID set saved while the dead-time predictor runs
    float savedTi;
    float savedTd;
    float effectiveSetpoint;  // set point in use, engineering units
    uint8_t status;           // kStatusValid or 0
    float previousDeviation;
    uint8_t savedMode;        // mode to return to when BACKUP ends
    uint8_t ffResync;         // 1 after a change to automatic while feed-forward runs
    float ffSignal;
    float ffPrevious;
    float ffDelta;

    // dead-time predictor
    int16_t deadTimeCycles;
    int16_t delayPhase;
    float predictor[104];     // [0] model state, [2..] delay line; [1] is never written
    uint8_t predictorActive;

    uint8_t outputLimited;    // 1 when the last PID step was clipped by the output limits
    uint8_t heldMode;         // mode before a multi-variable block forced the loop to manual
};

// Time-proportioning state of one loop's output stage, in ticks of 0.01 s.
struct PulseTimer {
    float heatOnTime;
    float heatPeriod;
    uint8_t heatPulse;
    float heatPhase;
    float coolOnTime;
    float coolPeriod;
    uint8_t coolPulse;
    float coolPhase;
};

// Self-tuning experiment of one loop.
constexpr int kTuneSamples = 101;

struct TuneRecord {
    float pvLow;
    float pvHigh;
    float stableTime;
    float pvReference;
    float samples[kTuneSamples];
    float sampleTimes[kTuneSamples];
    float elapsed;
    int16_t sampleCount;
    int16_t decimation;
    int16_t sampleTick;
    uint8_t savedMode;
    float stepSize;
    uint8_t tuneState;
    float modelT;
    float modelL;
    float modelK;
    float resultKp;
    float resultTi;
    float resultTd;
    uint8_t acceptOnFinish;
    uint8_t directionAtStart;
};

}  // namespace kt
