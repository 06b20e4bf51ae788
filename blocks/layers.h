// The block layers of the scan cycle, in the order the cycle runs them.
#pragma once

namespace kt {

// Block status: transmission, blink, global and clock alarms, validity of inputs, loops and
// analog outputs, the loop shown on the front panel.
void runBlockStatus();

// Timing half of the loops' output stages (heating/cooling paths, positioner pulses).
void runOutputTiming();

// Layers 1 and 2.
void runInputBlocks();

// Layers 3, 4, 5 and 6.
void runMultiVarBlocks();

// Layer 8.
void runProcessingBlocks();

// Layer 7, with programs, tables and self-tuning.
void runControlLoops();

// Layers 9 and A.
void runOutputBlocks();

// Status rules of the three block kinds that carry a status byte (part of runBlockStatus).
void checkInputStatus();
void checkLoopStatus();
void checkOutputStatus();

// Whether analog input record i (0..61) exists in the present package configuration.
bool inputChannelExists(int i);

// Called by the device-side link whenever it receives a frame addressed to the instrument;
// resets the transmission-alarm timer.
void notifyDeviceLinkFrame();

}  // namespace kt
