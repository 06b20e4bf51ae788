// A fresh instrument past its power-on banner, with key presses as the keypad makes them:
// the key held for some cycles, then one cycle with no key.
#pragma once

#include <string>

#include "core/memory.h"
#include "tests/support/firmware_fixture.h"

namespace kt::test {

// Analog input 1 of package 1 measuring 0..100, its alarm thresholds out of reach.
inline void makeInputValid() {
    InputChannel& in = memory.structure.inputChannels[0];
    memory.structure.aiCalibration[0].rawMax = 4095;
    in.pvMin = 0.0f;
    in.pvMax = 100.0f;
    in.alarmL1 = in.alarmL2 = -999.0f;
    in.alarmH1 = in.alarmH2 = 9999.0f;
    in.blockActive = 1;
}

// A loop that passes the status check: PV from input 1 of package 1, range 0..100,
// deviation alarms out of reach.
inline void makeLoopValid(int c) {
    ControlLoop& l = memory.structure.controlLoops[c];
    l.deviationAlarmLow = l.deviationAlarmHigh = 100;
    l.deviationBarRange = 50;
    l.deviationHysteresis = 10;
    l.restartMode = 1;
    l.blockActive = 1;
    l.outputMin = 0.0f;
    l.outputMax = 100.0f;
    l.pvMin = 0.0f;
    l.pvMax = 100.0f;
    l.pvPackage = 1;
    l.pvLayer = 1;
    l.pvChannel = 1;
    l.controlAlgorithm = 1;
    l.direction = 1;
}

enum KeyCode : int { kDown = 1, kUp = 2, kRight = 3, kLeft = 4, kEnter = 5, kF = 10 };

class MenuTest : public FirmwareTest {
protected:
    MenuTest() { cycles(25); }   // the "PRAC" banner lasts one second

    void press(int code, int heldCycles = 1) {
        memory.keyCode = int8_t(code);
        cycles(heldCycles);
        memory.keyCode = 0;
        cycles(1);
    }
    void pressTimes(int code, int times) {
        for (int i = 0; i < times; ++i) press(code);
    }
    // Function + enter, then wait out the "PROG" banner.
    void enterProgramming() {
        press(kF + kEnter);
        cycles(25);
    }
    void leaveProgramming() {
        press(kF + kEnter);
        cycles(25);
    }

    static std::string upper() { return memory.upperText; }
    static std::string lower() { return memory.lowerText; }
};

}  // namespace kt::test
