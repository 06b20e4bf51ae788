// The firmware's side of the scan cycle: time step, clock, Q700 presence, the block layers in
// their fixed order, and the power-on reset. The window (or kt350sim) owns the pacing and the
// refresh around these steps; see Emulator.
#pragma once

#include "core/clock.h"

namespace kt {

// Length of a cycle from two time stamps, using the millisecond fields only: whole seconds
// are ignored, so a gap of more than a second is measured modulo one second. Two stamps in
// the same millisecond give 0.01 s.
float computeTimeStep(const TimeStamp& previous, const TimeStamp& current);

// Reads the local time into the controller clock.
void readControllerClock(const Clock& clock);

// Clock synchronisation: a clock parameter edited by more than 10 s sets the clock chip
// (outside the first cycle); then the six clock parameters mirror the clock again.
void runClockSync(Clock& clock);

// The instrument sets its clock chip from the six clock parameters (a menu edit of the
// clock, or a clock-sync correction). In the emulator the next read of the PC's time
// overwrites it again.
void setClockFromParams();

// Copies the Q700 kinds into the blocks' working copy and recounts the Q700 packages.
void countQ700Packages();

// Steps 8 to 14 of the cycle: status, output timing, inputs, multi-variable, processing,
// loops, outputs and logic.
void runBlockLayers();

// The memory side of the power-on reset (everything but the window's help mark and the
// time stamp, which the owner of the cycle handles).
void powerOnResetFirmware();

}  // namespace kt
