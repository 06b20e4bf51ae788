// The descriptor tables of every layer, in parameter-number order.
#include "core/descriptors.h"

namespace kt {

// DeviceParams
const ParamDescriptor kDeviceParamsTable[38] = {
    {kInt16, {}, 0.0f, 9999.0f, 0, 0, 0},  // 0 passwordEntry
    {kInt16, {}, 0.0f, 9999.0f, 2, 0, 0},  // 1 passwordProgramming
    {kInt16, {}, 0.0f, 9999.0f, 4, 0, 0},  // 2 passwordSelected
    {kInt16, {}, 0.0f, 2.0f, 6, 0, 0},  // 3 alarmBlocking
    {kInt16, {}, 0.0f, 1.0f, 8, 0, 0},  // 4 programmingLock
    {kInt16, {}, 0.0f, 32.0f, 10, 0, 0},  // 5 networkAddress
    {kInt16, {}, 3.0f, 10.0f, 12, 0, 0},  // 6 interFrameDelay
    {kInt16, {}, 0.0f, 60.0f, 14, 0, 0},  // 7 linkTimeoutAlt
    {kInt16, {}, 0.0f, 1.0f, 16, 0, 0},  // 8 clockAlarmEnable
    {kInt16, {}, 0.0f, 59.0f, 18, 0, 0},  // 9 clockSeconds
    {kInt16, {}, 0.0f, 59.0f, 20, 0, 0},  // 10 clockMinutes
    {kInt16, {}, 0.0f, 23.0f, 22, 0, 0},  // 11 clockHours
    {kInt16, {}, 1.0f, 31.0f, 24, 0, 0},  // 12 clockDay
    {kInt16, {}, 1.0f, 12.0f, 26, 0, 0},  // 13 clockMonth
    {kInt16, {}, 2000.0f, 2049.0f, 28, 0, 0},  // 14 clockYear
    {kInt16, {}, 0.0f, 59.0f, 30, 0, 0},  // 15 alz1Minutes
    {kInt16, {}, 0.0f, 23.0f, 32, 0, 0},  // 16 alz1Hours
    {kInt16, {}, 0.0f, 59.0f, 34, 0, 0},  // 17 alz2Minutes
    {kInt16, {}, 0.0f, 23.0f, 36, 0, 0},  // 18 alz2Hours
    {kInt16, {}, 0.0f, 31.0f, 38, 0, 0},  // 19 alz1Day
    {kInt16, {}, 0.0f, 12.0f, 40, 0, 0},  // 20 alz1Month
    {kInt16, {}, 0.0f, 31.0f, 42, 0, 0},  // 21 alz2Day
    {kInt16, {}, 0.0f, 12.0f, 44, 0, 0},  // 22 alz2Month
    {kInt16, {}, 0.0f, 3.0f, 46, 0, 0},  // 23 brightness
    {kInt16, {}, 0.0f, 9999.0f, 48, 0, 0},  // 24 channelCycleTime
    {kInt16, {}, 0.0f, 9999.0f, 50, 1, 0},  // 25 firmwareVersion
    {kInt16, {}, 0.0f, 9999.0f, 52, 1, 0},  // 26 firmwareRelease
    {kInt16, {}, 0.0f, 15.0f, 54, 1, 0},  // 27 slotPackage1
    {kInt16, {}, 0.0f, 15.0f, 56, 1, 0},  // 28 slotPackage2
    {kInt16, {}, 0.0f, 15.0f, 58, 1, 0},  // 29 slotPackage3
    {kInt16, {}, 0.0f, 2113.0f, 60, 0, 0},  // 30 baudRateCode
    {kInt16, {}, 0.0f, 1.0f, 62, 0, 0},  // 31 q700Lock
    {kInt16, {}, 0.0f, 9.0f, 64, 0, 0},  // 32 q700Package4
    {kInt16, {}, 0.0f, 9.0f, 66, 0, 0},  // 33 q700Package5
    {kInt16, {}, 0.0f, 9.0f, 68, 0, 0},  // 34 q700Package6
    {kInt16, {}, 0.0f, 9.0f, 70, 0, 0},  // 35 q700Package7
    {kInt16, {}, 0.0f, 1.0f, 72, 0, 0},  // 36 layerBLock
    {kInt16, {}, 0.0f, 9999.0f, 74, 1, 0},  // 37 serialNumber
};

// InputChannel
const ParamDescriptor kInputChannelTable[21] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt8, {}, 0.0f, 7.0f, 0, 0, 0},  // 1 x2Package
    {kInt8, {}, 0.0f, 10.0f, 1, 0, 0},  // 2 x2Layer
    {kInt8, {}, 0.0f, 15.0f, 2, 0, 0},  // 3 x2Channel
    {kInt8, {}, 0.0f, 127.0f, 3, 0, 0},  // 4 filterTime
    {kFloat32, {}, -999.0f, 9999.0f, 4, 0, 0},  // 5 pvMin
    {kFloat32, {}, -999.0f, 9999.0f, 8, 0, 0},  // 6 pvMax
    {kFloat32, {}, -999.0f, 9999.0f, 12, 0, 0},  // 7 alarmL1
    {kFloat32, {}, -999.0f, 9999.0f, 16, 0, 0},  // 8 alarmH1
    {kFloat32, {}, -999.0f, 9999.0f, 20, 0, 0},  // 9 alarmL2
    {kFloat32, {}, -999.0f, 9999.0f, 24, 0, 0},  // 10 alarmH2
    {kInt8, {}, 0.0f, 100.0f, 28, 0, 0},  // 11 hystA1
    {kInt8, {}, 0.0f, 100.0f, 29, 0, 0},  // 12 hystA2
    {kInt8, {}, 0.0f, 11.0f, 30, 0, 0},  // 13 inputType
    {kInt8, {}, 0.0f, 16.0f, 31, 0, 0},  // 14 arithFunction
    {kFloat32, {}, -1.0f, 1.0f, 32, 0, 0},  // 15 k1
    {kFloat32, {}, -1.0f, 1.0f, 36, 0, 0},  // 16 k2
    {kInt16, {}, 0.0f, 400.0f, 40, 0, 0},  // 17 tableStart
    {kInt8, {}, 0.0f, 1.0f, 42, 0, 0},  // 18 invert
    {kInt16, {}, 0.0f, 533.0f, 44, 0, 0},  // 19 blockActive
    {kFloat32, {}, 0.0f, 1.0f, 48, 1, 0},  // 20 output
};

// DiscreteInputChannel
const ParamDescriptor kDiscreteInputTable[6] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt8, {}, 0.0f, 127.0f, 2, 0, 0},  // 1 filterTime
    {kInt8, {}, 0.0f, 1.0f, 3, 0, 0},  // 2 invert
    {kInt8, {}, 0.0f, 1.0f, 4, 0, 0},  // 3 alarmState
    {kInt16, {}, 0.0f, 533.0f, 8, 0, 0},  // 4 blockActive
    {kInt8, {}, 0.0f, 1.0f, 6, 1, 0},  // 5 output
};

// MultiVarBlock
const ParamDescriptor kMultiVarTable[22] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt16, {}, 0.0f, 7.0f, 0, 0, 0},  // 1 x1Package
    {kInt16, {}, 0.0f, 533.0f, 2, 0, 0},  // 2 x1Layer
    {kInt16, {}, 0.0f, 15.0f, 4, 0, 0},  // 3 x1Channel
    {kInt16, {}, 0.0f, 7.0f, 6, 0, 0},  // 4 x2Package
    {kInt16, {}, 0.0f, 533.0f, 8, 0, 0},  // 5 x2Layer
    {kInt16, {}, 0.0f, 15.0f, 10, 0, 0},  // 6 x2Channel
    {kInt16, {}, 0.0f, 7.0f, 12, 0, 0},  // 7 x3Package
    {kInt16, {}, 0.0f, 533.0f, 14, 0, 0},  // 8 x3Layer
    {kInt16, {}, 0.0f, 15.0f, 16, 0, 0},  // 9 x3Channel
    {kInt16, {}, 0.0f, 7.0f, 18, 0, 0},  // 10 x4Package
    {kInt16, {}, 0.0f, 533.0f, 20, 0, 0},  // 11 x4Layer
    {kInt16, {}, 0.0f, 15.0f, 22, 0, 0},  // 12 x4Channel
    {kInt8, {}, 0.0f, 43.0f, 24, 0, 0},  // 13 algorithm
    {kFloat32, {}, -1.0f, 9999.0f, 28, 0, 0},  // 14 k1
    {kFloat32, {}, -1.0f, 9999.0f, 32, 0, 0},  // 15 k2
    {kFloat32, {}, 0.0f, 9999.0f, 36, 0, 0},  // 16 k3
    {kFloat32, {}, 0.0f, 1.0f, 40, 0, 0},  // 17 k4
    {kFloat32, {}, 0.0f, 1.0f, 44, 0, 0},  // 18 k5
    {kInt16, {}, -999.0f, 9999.0f, 48, 1, 0},  // 19 rawOutput
    {kInt16, {}, 0.0f, 533.0f, 50, 0, 0},  // 20 blockActive
    {kFloat32, {}, 0.0f, 1.0f, 52, 1, 0},  // 21 output
};

// ControlLoop
const ParamDescriptor kControlLoopTable[67] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt8, {}, 1.0f, 7.0f, 0, 0, 0},  // 1 pvPackage
    {kInt8, {}, 1.0f, 10.0f, 1, 0, 0},  // 2 pvLayer
    {kInt8, {}, 1.0f, 15.0f, 2, 0, 0},  // 3 pvChannel
    {kInt8, {}, 1.0f, 7.0f, 3, 0, 0},  // 4 spPackage
    {kInt8, {}, 0.0f, 10.0f, 4, 0, 0},  // 5 spLayer
    {kInt8, {}, 0.0f, 15.0f, 5, 0, 0},  // 6 spChannel
    {kFloat32, {}, -999.0f, 9999.0f, 8, 0, 0},  // 7 pvMin
    {kFloat32, {}, -999.0f, 9999.0f, 12, 0, 0},  // 8 pvMax
    {kInt8, {}, 0.0f, 4.0f, 16, 0, 0},  // 9 controlKind
    {kInt8, {}, 1.0f, 18.0f, 17, 0, 0},  // 10 controlAlgorithm
    {kFloat32, {}, 0.0f, 1.0f, 20, 0, 0},  // 11 workPoint
    {kInt8, {}, 0.0f, 1.0f, 24, 0, 0},  // 12 balancing
    {kInt8, {}, 0.0f, 1.0f, 25, 0, 0},  // 13 cascadeBalancing
    {kFloat32, {}, 0.1f, 99.99f, 28, 0, 0},  // 14 kp
    {kFloat32, {}, 0.0f, 3600.0f, 32, 0, 0},  // 15 ti
    {kFloat32, {}, 0.0f, 3600.0f, 36, 0, 0},  // 16 td
    {kFloat32, {}, 0.1f, 99.99f, 40, 0, 0},  // 17 kpCool
    {kFloat32, {}, 0.0f, 3600.0f, 44, 0, 0},  // 18 tiCool
    {kFloat32, {}, 0.0f, 3600.0f, 48, 0, 0},  // 19 tdCool
    {kFloat32, {}, -999.0f, 9999.0f, 52, 0, 0},  // 20 setpoint
    {kFloat32, {}, 0.001f, 10.0f, 56, 0, 0},  // 21 ratio
    {kFloat32, {}, -999.0f, 9999.0f, 60, 0, 0},  // 22 bias
    {kInt8, {}, -1.0f, 1.0f, 64, 0, 0},  // 23 direction
    {kInt8, {}, 1.0f, 100.0f, 65, 0, 0},  // 24 deviationAlarmLow
    {kInt8, {}, 1.0f, 100.0f, 66, 0, 0},  // 25 deviationAlarmHigh
    {kInt8, {}, 1.0f, 100.0f, 67, 0, 0},  // 26 deviationBarRange
    {kInt8, {}, 1.0f, 100.0f, 68, 0, 0},  // 27 deviationHysteresis
    {kFloat32, {}, 0.0f, 100.0f, 72, 0, 0},  // 28 deadBand
    {kFloat32, {}, 0.0f, 9999.0f, 76, 0, 0},  // 29 twoThreeStepParam1
    {kFloat32, {}, 0.0f, 100.0f, 80, 0, 0},  // 30 twoThreeStepParam2
    {kFloat32, {}, 0.0f, 100.0f, 84, 0, 0},  // 31 twoThreeStepParam3
    {kInt8, {}, 3.0f, 100.0f, 88, 0, 0},  // 32 positioningZone
    {kInt8, {}, 0.0f, 7.0f, 89, 0, 0},  // 33 feedbackPackage
    {kInt8, {}, 0.0f, 10.0f, 90, 0, 0},  // 34 feedbackInput
    {kInt8, {}, 0.0f, 1.0f, 91, 0, 0},  // 35 restartMode
    {kFloat32, {}, 0.0f, 100.0f, 92, 0, 0},  // 36 outputRateScale
    {kInt8, {}, 0.0f, 7.0f, 96, 0, 0},  // 37 specialMode
    {kInt16, {}, 0.0f, 400.0f, 98, 0, 0},  // 38 programTableStart
    {kInt8, {}, 1.0f, 7.0f, 100, 0, 0},  // 39 auxPackage
    {kInt8, {}, 1.0f, 8.0f, 101, 0, 0},  // 40 auxLayer
    {kInt8, {}, 0.0f, 15.0f, 102, 0, 0},  // 41 auxChannel
    {kInt16, {}, 0.0f, 533.0f, 104, 0, 0},  // 42 rsbStart
    {kInt16, {}, 0.0f, 533.0f, 106, 0, 0},  // 43 rsbStop
    {kInt16, {}, 0.0f, 533.0f, 108, 0, 0},  // 44 rsbPause
    {kInt8, {}, 0.0f, 6.0f, 110, 0, 0},  // 45 tuneExperiment
    {kFloat32, {}, 0.0f, 100.0f, 112, 0, 0},  // 46 tuneMinResponse
    {kFloat32, {}, 0.0f, 100.0f, 116, 0, 0},  // 47 tuneMaxResponse
    {kInt8, {}, 0.0f, 1.0f, 120, 0, 0},  // 48 tuneCriterion
    {kInt16, {}, 1.0f, 9999.0f, 122, 0, 0},  // 49 tuneSettleTime
    {kInt8, {}, 1.0f, 100.0f, 124, 0, 0},  // 50 tuneSettleDeviation
    {kFloat32, {}, -100.0f, 100.0f, 128, 0, 0},  // 51 tuneStep
    {kInt8, {}, 0.0f, 1.0f, 132, 0, 0},  // 52 tunePredictA
    {kFloat32, {}, 0.0f, 9999.0f, 136, 0, 0},  // 53 tunePredictTd
    {kFloat32, {}, 0.0f, 9999.0f, 140, 0, 0},  // 54 tunePredictT
    {kFloat32, {}, 0.0f, 9999.0f, 144, 0, 0},  // 55 tunePredictK
    {kInt8, {}, 0.0f, 1.0f, 148, 0, 0},  // 56 tuneAccept
    {kInt8, {}, 0.0f, 1.0f, 149, 0, 0},  // 57 tuneModeAfter
    {kInt8, {}, 0.0f, 3.0f, 150, 0, 0},  // 58 mode
    {kInt8, {}, 0.0f, 1.0f, 151, 0, 0},  // 59 cascadeAutoLock
    {kFloat32, {}, 0.0f, 100.0f, 152, 0, 0},  // 60 powerUpOutput
    {kFloat32, {}, 0.0f, 100.0f, 156, 0, 0},  // 61 outputMin
    {kFloat32, {}, 0.0f, 100.0f, 160, 0, 0},  // 62 outputMax
    {kInt16, {}, 0.0f, 9999.0f, 164, 1, 0},  // 63 programTableNow
    {kFloat32, {}, -1.0f, 1.0f, 168, 1, 0},  // 64 deviationView
    {kInt16, {}, 0.0f, 533.0f, 172, 0, 0},  // 65 blockActive
    {kFloat32, {}, 0.0f, 1.0f, 176, 1, 0},  // 66 output
};

// ProcessingBlock
const ParamDescriptor kProcessingTable[13] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt8, {}, 1.0f, 7.0f, 0, 0, 0},  // 1 pvPackage
    {kInt8, {}, 1.0f, 10.0f, 1, 0, 0},  // 2 pvLayer
    {kInt8, {}, 1.0f, 15.0f, 2, 0, 0},  // 3 pvChannel
    {kFloat32, {}, -999.0f, 9999.0f, 4, 0, 0},  // 4 pvMin
    {kFloat32, {}, -999.0f, 9999.0f, 8, 0, 0},  // 5 pvMax
    {kInt8, {}, 0.0f, 10.0f, 12, 0, 0},  // 6 algorithm
    {kFloat32, {}, 0.0f, 100.0f, 16, 0, 0},  // 7 coefA
    {kFloat32, {}, 0.0f, 100.0f, 20, 0, 0},  // 8 coefB
    {kFloat32, {}, -999.0f, 9999.0f, 24, 0, 0},  // 9 alarmFL
    {kFloat32, {}, -999.0f, 9999.0f, 28, 0, 0},  // 10 alarmFH
    {kInt16, {}, 0.0f, 533.0f, 32, 0, 0},  // 11 blockActive
    {kFloat32, {}, 0.0f, 1.0f, 36, 1, 0},  // 12 output
};

// AnalogOutputChannel
const ParamDescriptor kAnalogOutputTable[13] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt8, {}, 0.0f, 7.0f, 0, 0, 0},  // 1 xPackage
    {kInt8, {}, 0.0f, 10.0f, 1, 0, 0},  // 2 xLayer
    {kInt8, {}, 0.0f, 15.0f, 2, 0, 0},  // 3 xChannel
    {kInt8, {}, 0.0f, 100.0f, 3, 0, 0},  // 4 limitLowYL
    {kInt8, {}, 0.0f, 100.0f, 4, 0, 0},  // 5 limitHighYH
    {kInt8, {}, 0.0f, 100.0f, 5, 0, 0},  // 6 hysteresisHAY
    {kInt8, {}, 0.0f, 100.0f, 6, 0, 0},  // 7 restartValue
    {kInt8, {}, 0.0f, 100.0f, 7, 0, 0},  // 8 rsbValue
    {kInt16, {}, 0.0f, 533.0f, 8, 0, 0},  // 9 rsbNumber
    {kInt8, {}, 0.0f, 1.0f, 10, 0, 0},  // 10 action
    {kInt16, {}, 0.0f, 533.0f, 12, 0, 0},  // 11 blockActive
    {kFloat32, {}, 0.0f, 1.0f, 16, 1, 0},  // 12 output
};

// LogicBlock
const ParamDescriptor kLogicTable[12] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kInt16, {}, 0.0f, 7.0f, 0, 0, 0},  // 1 x1Package
    {kInt16, {}, 0.0f, 533.0f, 2, 0, 0},  // 2 x1Layer
    {kInt16, {}, 0.0f, 15.0f, 4, 0, 0},  // 3 x1Channel
    {kInt16, {}, 0.0f, 7.0f, 6, 0, 0},  // 4 x2Package
    {kInt16, {}, 0.0f, 533.0f, 8, 0, 0},  // 5 x2Layer
    {kInt16, {}, 0.0f, 15.0f, 10, 0, 0},  // 6 x2Channel
    {kInt8, {}, 0.0f, 4.0f, 12, 0, 0},  // 7 logicFunction
    {kInt8, {}, 0.0f, 1.0f, 13, 0, 0},  // 8 outputLogic
    {kInt8, {}, 0.0f, 1.0f, 14, 0, 0},  // 9 restartLogic
    {kInt16, {}, 0.0f, 533.0f, 16, 0, 0},  // 10 blockActive
    {kInt8, {}, 0.0f, 1.0f, 18, 1, 0},  // 11 output
};

// layer b: 1..3 analog-input calibration, 4..6 analog-output calibration, 7..8 package flags
const ParamDescriptor kLayerBTable[9] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    {kUint16, {}, 0.0f, 65535.0f, 0, 0, 0},  // 1 aiRawMin
    {kUint16, {}, 0.0f, 65535.0f, 2, 0, 0},  // 2 aiRawMax
    {kIndirectUint16, {}, 0.0f, 65535.0f, 4, 1, 0},  // 3 aiRawReading
    {kUint16, {}, 0.0f, 65535.0f, 0, 0, 0},  // 4 aoRawMin
    {kUint16, {}, 0.0f, 65535.0f, 2, 0, 0},  // 5 aoRawMax
    {kIndirectUint16, {}, 0.0f, 65535.0f, 4, 1, 0},  // 6 aoRawReading
    {kInt16, {}, 0.0f, 720.0f, 0, 0, 0},  // 7 flag1
    {kUint16, {}, 0.0f, 255.0f, 2, 0, 0},  // 8 flag2
};

// TableRow
const ParamDescriptor kTableRowTable[5] = {
    {kFloat32, {}, -100.0f, 9999.0f, 0, 0, 0},  // 0 rowValue
    {kFloat32, {}, 0.0f, 9999.0f, 4, 0, 0},  // 1 rowKp
    {kFloat32, {}, 0.0f, 9999.0f, 8, 0, 0},  // 2 rowTi
    {kFloat32, {}, 0.0f, 9999.0f, 12, 0, 0},  // 3 rowTd
    {kInt16, {}, 0.0f, 9999.0f, 16, 0, 0},  // 4 rowRsb
};

DescriptorTable descriptorTable(int layerCode) {
    switch (layerCode) {
    case kLayerDevice: return {kDeviceParamsTable, 38};
    case kLayerInputs: return {kInputChannelTable, 21};
    case kLayerDiscrete: return {kDiscreteInputTable, 6};
    case 3: case 4: case 5: case 6: return {kMultiVarTable, 22};
    case kLayerLoops: return {kControlLoopTable, 67};
    case kLayerProcessing: return {kProcessingTable, 13};
    case kLayerAnalogOut: return {kAnalogOutputTable, 13};
    case kLayerLogic: return {kLogicTable, 12};
    case kLayerB: return {kLayerBTable, 9};
    case kLayerTables: return {kTableRowTable, 5};
    default: return {nullptr, 0};
    }
}

}  // namespace kt
