// The multi-variable layer's algorithms, grouped by kind. runMultiVarBlocks gathers the
// inputs of one block into an MvInputs and hands it to the group that owns the algorithm;
// each returns the block's value v before rounding and clamping.
#pragma once

#include <cstdint>

#include "core/memory.h"

namespace kt::mv {

struct MvInputs {
    MultiVarBlock& block;
    float x[4];        // X1..X4
    int32_t b[4];      // X1..X4 truncated toward zero: the logic values
    float k[5];        // K1..K5 after the timers' overwrite from X3/X4
    bool algorithmChanged;
};

// Truncation of a block value to a logic level or a number; NaN reads as 0.
int32_t truncated(float value);

// A value limited below and above, lower bound winning when the bounds cross.
float limited(float value, float low, float high);

// Timers, pulses, integrator, quantity counter (11..17).
float offDelay(MvInputs& in);
float onDelay(MvInputs& in);
float pulseAfterFall(MvInputs& in);
float delayedPulse(MvInputs& in);
float pulseGenerator(MvInputs& in);
float integrator(MvInputs& in);
float quantityCounter(MvInputs& in);

// Flip-flop and up/down counter (29, 33).
float flipFlop(MvInputs& in);
float upDownCounter(MvInputs& in);

// Loop mode remap and manual switch (35, 39); both keep the previous output.
float loopModeRemap(MvInputs& in);
float loopManualSwitch(MvInputs& in);

// Characteristic curve, ramp, proportional pulse band, RSB threshold (36..38, 40).
float characteristicCurve(const MvInputs& in);
float ramp(MvInputs& in);
float proportionalPulseBand(MvInputs& in);
float rsbThreshold(const MvInputs& in);

// Sun elevation and azimuth (41, 42).
float sunTracker(MvInputs& in, bool azimuth);

// Pulse-counting positioner (43).
float pulsePositioner(MvInputs& in);

}  // namespace kt::mv
