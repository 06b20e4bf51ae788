// Self-tuning experiment and dead-time predictor of the control loops.
#pragma once

namespace kt {

// Loop pass: self-tuning start, stop and the running steps (stabilise, record) of loop c.
void runTuningSteps(int c);

// The three steps of the experiment: take the loop into manual and start watching the PV;
// wait for a steady PV and step the output; record the response until it is steady again.
void startTuning(int c);
void tuneStabilise(int c);
void tuneRecord(int c);

// Identifies the process from the recorded response and computes the settings by the chosen
// rule. Requires tuneState 13 or 4; any failure sets tuneState 4 and returns false.
bool identifyAndTune(int c);

// True while the experiment of loop c holds the loop (tuneState 11 or 12).
bool tuningRunning(int c);

// Least-squares line y = a + b t through count points.
void fitLine(const float* y, const float* t, int count, float& a, float& b);

// The dead-time predictor's correction of the deviation (model minus delayed model).
float predictorCorrection(int c);

}  // namespace kt
