// A fresh emulated instrument for each test: zeroed memory, default packages, power-on reset,
// a virtual clock at 2026-01-01 12:00:00.000, and a helper to run cycles of a given length.
#pragma once

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"

namespace kt::test {

class FirmwareTest : public ::testing::Test {
protected:
    FirmwareTest() : emulator(clock) {
        resetMemory();
        emulator.start();
    }
    ~FirmwareTest() override { resetMemory(); }

    // Runs n cycles of ms milliseconds each.
    void cycles(int n, int ms = 40) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMilliseconds(ms);
            emulator.runCycle();
        }
    }

    VirtualClock clock;
    Emulator emulator;
};

}  // namespace kt::test
