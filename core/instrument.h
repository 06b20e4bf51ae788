// The instrument's own words, in one place: the key codes of the front panel, the loop
// modes and special functions, the fixed RSB numbers, the alarm layer types and the
// firmware version. Everything that speaks of them (firmware, window, kt350sim, project
// files) takes them from here.
#pragma once

#include <cstdint>

namespace kt {

// ---------------------------------------------------------------- keys
// The one key code the display task reads once per cycle. The arrow and enter keys leave
// their own code; the function key adds 10 to whatever else is held.
enum Key : int {
    kKeyNone = 0,
    kKeyDown = 1,
    kKeyUp = 2,
    kKeyRight = 3,
    kKeyLeft = 4,
    kKeyEnter = 5,
};
constexpr int kFunctionKeyCode = 10;

// ---------------------------------------------------------------- control loops
// ControlLoop::mode.
enum LoopMode : int {
    kLoopManual = 0,
    kLoopAutomatic = 1,
    kLoopCascade = 2,   // the set point comes from the loop's source or a special function
    kLoopBackup = 3,    // the backup special function holds the loop on its auxiliary input
};

// ControlLoop::controlAlgorithm of the manual station: no control law, the operator's output.
constexpr int kAlgorithmManualStation = 18;

// ControlLoop::specialMode, and the one running (ControlLoopState::activeFunction, 0 none).
enum SpecialFunction : int {
    kSpecialNone = 0,
    kSpecialDaily = 1,
    kSpecialTimeProgram = 2,
    kSpecialPvScheduled = 3,
    kSpecialDeviationScheduled = 4,
    kSpecialBackup = 5,
    kSpecialFeedForward = 6,
    kSpecialRsbSet = 7,
};

// ---------------------------------------------------------------- fixed RSB numbers
// The RSB the firmware itself writes; a "+ record" range holds one RSB per record.
constexpr int kRsbInputL1 = 12;             // + input record: alarm L1
constexpr int kRsbInputL2 = 74;             // + input record: alarm L2
constexpr int kRsbInputH1 = 136;            // + input record: alarm H1
constexpr int kRsbInputH2 = 198;            // + input record: alarm H2
constexpr int kRsbDiscreteInput = 320;      // + discrete input record: its state
constexpr int kRsbProcessingLow = 344;      // + processing block: alarm FL
constexpr int kRsbProcessingHigh = 352;     // + processing block: alarm FH, or the totalizer's pulse
constexpr int kRsbPositiveDeviation = 360;  // + loop
constexpr int kRsbNegativeDeviation = 368;  // + loop
constexpr int kRsbLogicState = 376;         // + logic block
constexpr int kRsbAoLow = 394;              // + analog output: below its low limit
constexpr int kRsbAoHigh = 400;             // + analog output: above its high limit
constexpr int kRsbQ700Error = 404;          // + input record, for the Q700 records 30..61
constexpr int kRsbGlobalAlarm = 406;
constexpr int kRsbClockAlarm1 = 407;
constexpr int kRsbClockAlarm2 = 408;
constexpr int kRsbTransmissionAlarm = 409;
constexpr int kRsbBackup = 410;             // + loop: the backup function holds it
constexpr int kRsbHeatPath = 418;           // + loop: heating / opening path of the output stage
constexpr int kRsbCoolPath = 426;           // + loop: cooling / closing path
constexpr int kRsbNotManual = 466;          // + loop: not in manual

// ---------------------------------------------------------------- alarms
// The layer type of an alarm slot: the device itself, then the block layers by their codes.
enum AlarmLayer : int {
    kAlarmLayerDevice = 0,
    kAlarmLayerInputs = 1,
    kAlarmLayerDiscrete = 2,
    kAlarmLayerMultiVar = 3,   // 3..6, one per multi-variable layer
    kAlarmLayerLoops = 7,
    kAlarmLayerProcessing = 8,
    kAlarmLayerAnalogOut = 9,
    kAlarmLayerLogic = 10,
};
constexpr int kAlarmLayerTypes = 11;

// Alarm bits (1..32) of a slot's words.
constexpr int kAlarmAoLow = 2;
constexpr int kAlarmAoHigh = 3;
constexpr int kAlarmL1 = 9;
constexpr int kAlarmH1 = 10;
constexpr int kAlarmNegativeDeviation = 12;
constexpr int kAlarmPositiveDeviation = 13;
constexpr int kAlarmConfiguration = 14;
constexpr int kAlarmRatio = 16;
constexpr int kAlarmTransmission = 17;
constexpr int kAlarmL2 = 18;
constexpr int kAlarmH2 = 19;

// ---------------------------------------------------------------- version
// The firmware version, 221 for 2.21: what the device parameters report and what a project
// file carries. It is the suite's version (the build's one place for it).
#if !defined(KT_VERSION_MAJOR) || !defined(KT_VERSION_MINOR)
#error "the build gives the suite's version as KT_VERSION_MAJOR and KT_VERSION_MINOR"
#endif
constexpr int kFirmwareVersion = KT_VERSION_MAJOR * 100 + KT_VERSION_MINOR;
// The release of that version the device parameters report beside it.
constexpr int kFirmwareRelease = 22;
static_assert(KT_VERSION_MINOR >= 0 && KT_VERSION_MINOR < 100, "the minor version is two digits");

}  // namespace kt
