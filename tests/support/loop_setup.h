// The smallest configuration of a valid control loop: PV from analog input 1 of package 1,
// range 0..100, algorithm 1, direct action, output 0..100 %. Tests add what they exercise.
#pragma once

#include "core/memory.h"

namespace kt::test {

inline void makeValidLoop(ControlLoop& loop) {
    loop.blockActive = 1;
    loop.pvPackage = 1;
    loop.pvLayer = 1;
    loop.pvChannel = 1;
    loop.pvMin = 0;
    loop.pvMax = 100;
    loop.controlAlgorithm = 1;
    loop.direction = 1;
    loop.outputMax = 100;
}

}  // namespace kt::test
