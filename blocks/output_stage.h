// Output stages of the control loops: time-proportioning on/off (2P), heating/cooling around
// an output of 0.5 (3P), and valve motors with and without position feedback.
//
// A stage has two halves. The demand half runs in the loop pass right after the control law
// and turns the loop output into on-times (ticks of 0.01 s). The timing half runs early in
// the next cycle and switches the two paths: RSB kRsbHeatPath + c (heating / open) and
// kRsbCoolPath + c (cooling / close).
#pragma once

#include "core/instrument.h"

namespace kt {

// Demand halves for controlKind 1, 2, 3 and 4 of loop c.
void demand2P(int c);
void demand3P(int c);
void demandPositionerFeedback(int c);
void demandPositioner(int c);

// The demand half selected by the loop's controlKind (0: continuous, nothing to do).
void runOutputDemand(int c);

}  // namespace kt
