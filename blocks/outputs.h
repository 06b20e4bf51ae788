// Layers 9 and A: the last block step of the scan cycle.
#pragma once

namespace kt {

// Analog outputs 0..5, then logic blocks 0..17.
void runOutputsAndLogic();

}  // namespace kt
