// String ids of the register catalogue's texts: parameter descriptions by group (base + the
// parameter number, or + the device parameter number for layer 0), the RSB description
// formats and the program-table code format.
#pragma once

namespace kt {

constexpr int kStrDeviceParamDescriptions = 20000;    // + device parameter 1..37
constexpr int kStrInputDescriptions = 20100;          // layer 1, + parameter 1..20
constexpr int kStrDiscreteInputDescriptions = 20200;  // layer 2, + 1..5
constexpr int kStrMultiVarDescriptions = 20300;       // layers 3 to 6, + 1..21
constexpr int kStrControlLoopDescriptions = 20700;    // layer 7, + 1..66
constexpr int kStrProcessingDescriptions = 20800;     // layer 8, + 1..12
constexpr int kStrAnalogOutputDescriptions = 20900;   // layer 9, + 1..12
constexpr int kStrLogicDescriptions = 21000;          // layer A, + 1..11
constexpr int kStrAiRangeDescriptions = 21300;        // layer b analog-input range, + 1..2
constexpr int kStrAoRangeDescriptions = 21400;        // layer b analog-output range, + 1..2
constexpr int kStrPackageFlagDescriptions = 21500;    // layer b flags, + 1..2

// RSB description formats: channel first, package second.
constexpr int kStrRsbAlarmL1 = 21601;
constexpr int kStrRsbAlarmL2 = 21602;
constexpr int kStrRsbAlarmH1 = 21603;
constexpr int kStrRsbAlarmH2 = 21604;
constexpr int kStrRsbAlarmAL = 21605;
constexpr int kStrRsbAlarmAH = 21606;
constexpr int kStrRsbDiscreteInput = 21607;
constexpr int kStrRsbLayer8Low = 21608;
constexpr int kStrRsbLayer8High = 21609;
constexpr int kStrRsbDeviationPlus = 21610;
constexpr int kStrRsbDeviationMinus = 21611;
constexpr int kStrRsbBinaryOutput = 21612;
constexpr int kStrRsbLayer9Low = 21613;
constexpr int kStrRsbLayer9High = 21614;
constexpr int kStrRsbGlobalAlarm = 21615;
constexpr int kStrRsbClockAlarm1 = 21616;
constexpr int kStrRsbClockAlarm2 = 21617;
constexpr int kStrRsbLinkAlarm = 21618;
constexpr int kStrRsbBackup = 21619;
constexpr int kStrRsbHeatingPath = 21620;
constexpr int kStrRsbCoolingPath = 21621;
constexpr int kStrRsbQ700Error = 21622;
constexpr int kStrRsbLoopMode = 21623;

// The parameter code of a program-table entry: row, then column.
constexpr int kStrTableCode = 21700;

}  // namespace kt
