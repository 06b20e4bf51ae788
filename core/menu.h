// The operator display and menu task: reads the held key once per cycle and produces the
// display texts, blink mask, indicator, LEDs, bargraphs and sound request.
#pragma once

namespace kt {

// Menu to its resting state (power-on): programming mode off, no selection, no edit digit,
// the second password prompt, blink mask 0, table mode off, descriptors at layer 0.
void resetMenu();

// One pass of the display task (step 6 of the scan cycle).
void displayTask();

// True while the operator menu is in programming mode.
bool inProgrammingMode();

// First cycle after power-on: the analog input shown on the front panel moves to a valid
// channel.
void selectValidFrontPanelInput();

// Put the menu back at the device parameters of package 1 (after a package change while
// programming).
void menuToDeviceParams();

// Makes a layer current (0..11, 12 = tables) for the programming menu: the descriptors,
// parameter and channel counts, indicator, and for package layers the first package at or
// after `package` that carries the layer. The packages dialog uses it while programming.
void selectLayer(int package, int layer);

// Called after every parameter the menu stores, after the set-point and ratio writes of the
// operating keys, and by the blocks after their own parameter writes: the point where the
// instrument reacts to a changed setting. The emulator has nothing to react with.
void parameterChanged(const void* field, int size);

}  // namespace kt
