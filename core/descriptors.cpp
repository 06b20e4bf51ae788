// The descriptor tables of every layer, in parameter-number order.
#include "core/descriptors.h"

#include "core/memory.h"

namespace kt {

// Every entry names its record field; the field's byte offset and its type's fit to the kind
// are taken from the record at compile time (the record's own layout is checked against the
// instrument's offsets in memory.cpp).

// DeviceParams
const ParamDescriptor kDeviceParamsTable[38] = {
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, passwordEntry, 0),  // 0
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, passwordProgramming, 0),  // 1
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, passwordSelected, 0),  // 2
    KT_PARAM(kInt16, 0.0f, 2.0f, DeviceParams, alarmBlocking, 0),  // 3
    KT_PARAM(kInt16, 0.0f, 1.0f, DeviceParams, programmingLock, 0),  // 4
    KT_PARAM(kInt16, 0.0f, 32.0f, DeviceParams, networkAddress, 0),  // 5
    KT_PARAM(kInt16, 3.0f, 10.0f, DeviceParams, interFrameDelay, 0),  // 6
    KT_PARAM(kInt16, 0.0f, 60.0f, DeviceParams, linkTimeoutAlt, 0),  // 7
    KT_PARAM(kInt16, 0.0f, 1.0f, DeviceParams, clockAlarmEnable, 0),  // 8
    KT_PARAM(kInt16, 0.0f, 59.0f, DeviceParams, clockSeconds, 0),  // 9
    KT_PARAM(kInt16, 0.0f, 59.0f, DeviceParams, clockMinutes, 0),  // 10
    KT_PARAM(kInt16, 0.0f, 23.0f, DeviceParams, clockHours, 0),  // 11
    KT_PARAM(kInt16, 1.0f, 31.0f, DeviceParams, clockDay, 0),  // 12
    KT_PARAM(kInt16, 1.0f, 12.0f, DeviceParams, clockMonth, 0),  // 13
    KT_PARAM(kInt16, 2000.0f, 2049.0f, DeviceParams, clockYear, 0),  // 14
    KT_PARAM(kInt16, 0.0f, 59.0f, DeviceParams, alz1Minutes, 0),  // 15
    KT_PARAM(kInt16, 0.0f, 23.0f, DeviceParams, alz1Hours, 0),  // 16
    KT_PARAM(kInt16, 0.0f, 59.0f, DeviceParams, alz2Minutes, 0),  // 17
    KT_PARAM(kInt16, 0.0f, 23.0f, DeviceParams, alz2Hours, 0),  // 18
    KT_PARAM(kInt16, 0.0f, 31.0f, DeviceParams, alz1Day, 0),  // 19
    KT_PARAM(kInt16, 0.0f, 12.0f, DeviceParams, alz1Month, 0),  // 20
    KT_PARAM(kInt16, 0.0f, 31.0f, DeviceParams, alz2Day, 0),  // 21
    KT_PARAM(kInt16, 0.0f, 12.0f, DeviceParams, alz2Month, 0),  // 22
    KT_PARAM(kInt16, 0.0f, 3.0f, DeviceParams, brightness, 0),  // 23
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, channelCycleTime, 0),  // 24
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, firmwareVersion, 1),  // 25
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, firmwareRelease, 1),  // 26
    KT_PARAM(kInt16, 0.0f, 15.0f, DeviceParams, slotPackage1, 1),  // 27
    KT_PARAM(kInt16, 0.0f, 15.0f, DeviceParams, slotPackage2, 1),  // 28
    KT_PARAM(kInt16, 0.0f, 15.0f, DeviceParams, slotPackage3, 1),  // 29
    KT_PARAM(kInt16, 0.0f, 2113.0f, DeviceParams, baudRateCode, 0),  // 30
    KT_PARAM(kInt16, 0.0f, 1.0f, DeviceParams, q700Lock, 0),  // 31
    KT_PARAM(kInt16, 0.0f, 9.0f, DeviceParams, q700Package4, 0),  // 32
    KT_PARAM(kInt16, 0.0f, 9.0f, DeviceParams, q700Package5, 0),  // 33
    KT_PARAM(kInt16, 0.0f, 9.0f, DeviceParams, q700Package6, 0),  // 34
    KT_PARAM(kInt16, 0.0f, 9.0f, DeviceParams, q700Package7, 0),  // 35
    KT_PARAM(kInt16, 0.0f, 1.0f, DeviceParams, layerBLock, 0),  // 36
    KT_PARAM(kInt16, 0.0f, 9999.0f, DeviceParams, serialNumber, 1),  // 37
};

// InputChannel
const ParamDescriptor kInputChannelTable[21] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt8, 0.0f, 7.0f, InputChannel, x2Package, 0),  // 1
    KT_PARAM(kInt8, 0.0f, 10.0f, InputChannel, x2Layer, 0),  // 2
    KT_PARAM(kInt8, 0.0f, 15.0f, InputChannel, x2Channel, 0),  // 3
    KT_PARAM(kInt8, 0.0f, 127.0f, InputChannel, filterTime, 0),  // 4
    KT_PARAM(kFloat32, -999.0f, 9999.0f, InputChannel, pvMin, 0),  // 5
    KT_PARAM(kFloat32, -999.0f, 9999.0f, InputChannel, pvMax, 0),  // 6
    KT_PARAM(kFloat32, -999.0f, 9999.0f, InputChannel, alarmL1, 0),  // 7
    KT_PARAM(kFloat32, -999.0f, 9999.0f, InputChannel, alarmH1, 0),  // 8
    KT_PARAM(kFloat32, -999.0f, 9999.0f, InputChannel, alarmL2, 0),  // 9
    KT_PARAM(kFloat32, -999.0f, 9999.0f, InputChannel, alarmH2, 0),  // 10
    KT_PARAM(kInt8, 0.0f, 100.0f, InputChannel, hystA1, 0),  // 11
    KT_PARAM(kInt8, 0.0f, 100.0f, InputChannel, hystA2, 0),  // 12
    KT_PARAM(kInt8, 0.0f, 11.0f, InputChannel, inputType, 0),  // 13
    KT_PARAM(kInt8, 0.0f, 16.0f, InputChannel, arithFunction, 0),  // 14
    KT_PARAM(kFloat32, -1.0f, 1.0f, InputChannel, k1, 0),  // 15
    KT_PARAM(kFloat32, -1.0f, 1.0f, InputChannel, k2, 0),  // 16
    KT_PARAM(kInt16, 0.0f, 400.0f, InputChannel, tableStart, 0),  // 17
    KT_PARAM(kInt8, 0.0f, 1.0f, InputChannel, invert, 0),  // 18
    KT_PARAM(kInt16, 0.0f, 533.0f, InputChannel, blockActive, 0),  // 19
    KT_PARAM(kFloat32, 0.0f, 1.0f, InputChannel, output, 1),  // 20
};

// DiscreteInputChannel
const ParamDescriptor kDiscreteInputTable[6] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt8, 0.0f, 127.0f, DiscreteInputChannel, filterTime, 0),  // 1
    KT_PARAM(kInt8, 0.0f, 1.0f, DiscreteInputChannel, invert, 0),  // 2
    KT_PARAM(kInt8, 0.0f, 1.0f, DiscreteInputChannel, alarmState, 0),  // 3
    KT_PARAM(kInt16, 0.0f, 533.0f, DiscreteInputChannel, blockActive, 0),  // 4
    KT_PARAM(kInt8, 0.0f, 1.0f, DiscreteInputChannel, output, 1),  // 5
};

// MultiVarBlock
const ParamDescriptor kMultiVarTable[22] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt16, 0.0f, 7.0f, MultiVarBlock, x1Package, 0),  // 1
    KT_PARAM(kInt16, 0.0f, 533.0f, MultiVarBlock, x1Layer, 0),  // 2
    KT_PARAM(kInt16, 0.0f, 15.0f, MultiVarBlock, x1Channel, 0),  // 3
    KT_PARAM(kInt16, 0.0f, 7.0f, MultiVarBlock, x2Package, 0),  // 4
    KT_PARAM(kInt16, 0.0f, 533.0f, MultiVarBlock, x2Layer, 0),  // 5
    KT_PARAM(kInt16, 0.0f, 15.0f, MultiVarBlock, x2Channel, 0),  // 6
    KT_PARAM(kInt16, 0.0f, 7.0f, MultiVarBlock, x3Package, 0),  // 7
    KT_PARAM(kInt16, 0.0f, 533.0f, MultiVarBlock, x3Layer, 0),  // 8
    KT_PARAM(kInt16, 0.0f, 15.0f, MultiVarBlock, x3Channel, 0),  // 9
    KT_PARAM(kInt16, 0.0f, 7.0f, MultiVarBlock, x4Package, 0),  // 10
    KT_PARAM(kInt16, 0.0f, 533.0f, MultiVarBlock, x4Layer, 0),  // 11
    KT_PARAM(kInt16, 0.0f, 15.0f, MultiVarBlock, x4Channel, 0),  // 12
    KT_PARAM(kInt8, 0.0f, 43.0f, MultiVarBlock, algorithm, 0),  // 13
    KT_PARAM(kFloat32, -1.0f, 9999.0f, MultiVarBlock, k1, 0),  // 14
    KT_PARAM(kFloat32, -1.0f, 9999.0f, MultiVarBlock, k2, 0),  // 15
    KT_PARAM(kFloat32, 0.0f, 9999.0f, MultiVarBlock, k3, 0),  // 16
    KT_PARAM(kFloat32, 0.0f, 1.0f, MultiVarBlock, k4, 0),  // 17
    KT_PARAM(kFloat32, 0.0f, 1.0f, MultiVarBlock, k5, 0),  // 18
    KT_PARAM(kInt16, -999.0f, 9999.0f, MultiVarBlock, rawOutput, 1),  // 19
    KT_PARAM(kInt16, 0.0f, 533.0f, MultiVarBlock, blockActive, 0),  // 20
    KT_PARAM(kFloat32, 0.0f, 1.0f, MultiVarBlock, output, 1),  // 21
};

// ControlLoop
const ParamDescriptor kControlLoopTable[67] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt8, 1.0f, 7.0f, ControlLoop, pvPackage, 0),  // 1
    KT_PARAM(kInt8, 1.0f, 10.0f, ControlLoop, pvLayer, 0),  // 2
    KT_PARAM(kInt8, 1.0f, 15.0f, ControlLoop, pvChannel, 0),  // 3
    KT_PARAM(kInt8, 1.0f, 7.0f, ControlLoop, spPackage, 0),  // 4
    KT_PARAM(kInt8, 0.0f, 10.0f, ControlLoop, spLayer, 0),  // 5
    KT_PARAM(kInt8, 0.0f, 15.0f, ControlLoop, spChannel, 0),  // 6
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ControlLoop, pvMin, 0),  // 7
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ControlLoop, pvMax, 0),  // 8
    KT_PARAM(kInt8, 0.0f, 4.0f, ControlLoop, controlKind, 0),  // 9
    KT_PARAM(kInt8, 1.0f, 18.0f, ControlLoop, controlAlgorithm, 0),  // 10
    KT_PARAM(kFloat32, 0.0f, 1.0f, ControlLoop, workPoint, 0),  // 11
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, balancing, 0),  // 12
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, cascadeBalancing, 0),  // 13
    KT_PARAM(kFloat32, 0.1f, 99.99f, ControlLoop, kp, 0),  // 14
    KT_PARAM(kFloat32, 0.0f, 3600.0f, ControlLoop, ti, 0),  // 15
    KT_PARAM(kFloat32, 0.0f, 3600.0f, ControlLoop, td, 0),  // 16
    KT_PARAM(kFloat32, 0.1f, 99.99f, ControlLoop, kpCool, 0),  // 17
    KT_PARAM(kFloat32, 0.0f, 3600.0f, ControlLoop, tiCool, 0),  // 18
    KT_PARAM(kFloat32, 0.0f, 3600.0f, ControlLoop, tdCool, 0),  // 19
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ControlLoop, setpoint, 0),  // 20
    KT_PARAM(kFloat32, 0.001f, 10.0f, ControlLoop, ratio, 0),  // 21
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ControlLoop, bias, 0),  // 22
    KT_PARAM(kInt8, -1.0f, 1.0f, ControlLoop, direction, 0),  // 23
    KT_PARAM(kInt8, 1.0f, 100.0f, ControlLoop, deviationAlarmLow, 0),  // 24
    KT_PARAM(kInt8, 1.0f, 100.0f, ControlLoop, deviationAlarmHigh, 0),  // 25
    KT_PARAM(kInt8, 1.0f, 100.0f, ControlLoop, deviationBarRange, 0),  // 26
    KT_PARAM(kInt8, 1.0f, 100.0f, ControlLoop, deviationHysteresis, 0),  // 27
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, deadBand, 0),  // 28
    KT_PARAM(kFloat32, 0.0f, 9999.0f, ControlLoop, twoThreeStepParam1, 0),  // 29
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, twoThreeStepParam2, 0),  // 30
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, twoThreeStepParam3, 0),  // 31
    KT_PARAM(kInt8, 3.0f, 100.0f, ControlLoop, positioningZone, 0),  // 32
    KT_PARAM(kInt8, 0.0f, 7.0f, ControlLoop, feedbackPackage, 0),  // 33
    KT_PARAM(kInt8, 0.0f, 10.0f, ControlLoop, feedbackInput, 0),  // 34
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, restartMode, 0),  // 35
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, outputRateScale, 0),  // 36
    KT_PARAM(kInt8, 0.0f, 7.0f, ControlLoop, specialMode, 0),  // 37
    KT_PARAM(kInt16, 0.0f, 400.0f, ControlLoop, programTableStart, 0),  // 38
    KT_PARAM(kInt8, 1.0f, 7.0f, ControlLoop, auxPackage, 0),  // 39
    KT_PARAM(kInt8, 1.0f, 8.0f, ControlLoop, auxLayer, 0),  // 40
    KT_PARAM(kInt8, 0.0f, 15.0f, ControlLoop, auxChannel, 0),  // 41
    KT_PARAM(kInt16, 0.0f, 533.0f, ControlLoop, rsbStart, 0),  // 42
    KT_PARAM(kInt16, 0.0f, 533.0f, ControlLoop, rsbStop, 0),  // 43
    KT_PARAM(kInt16, 0.0f, 533.0f, ControlLoop, rsbPause, 0),  // 44
    KT_PARAM(kInt8, 0.0f, 6.0f, ControlLoop, tuneExperiment, 0),  // 45
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, tuneMinResponse, 0),  // 46
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, tuneMaxResponse, 0),  // 47
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, tuneCriterion, 0),  // 48
    KT_PARAM(kInt16, 1.0f, 9999.0f, ControlLoop, tuneSettleTime, 0),  // 49
    KT_PARAM(kInt8, 1.0f, 100.0f, ControlLoop, tuneSettleDeviation, 0),  // 50
    KT_PARAM(kFloat32, -100.0f, 100.0f, ControlLoop, tuneStep, 0),  // 51
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, tunePredictA, 0),  // 52
    KT_PARAM(kFloat32, 0.0f, 9999.0f, ControlLoop, tunePredictTd, 0),  // 53
    KT_PARAM(kFloat32, 0.0f, 9999.0f, ControlLoop, tunePredictT, 0),  // 54
    KT_PARAM(kFloat32, 0.0f, 9999.0f, ControlLoop, tunePredictK, 0),  // 55
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, tuneAccept, 0),  // 56
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, tuneModeAfter, 0),  // 57
    KT_PARAM(kInt8, 0.0f, 3.0f, ControlLoop, mode, 0),  // 58
    KT_PARAM(kInt8, 0.0f, 1.0f, ControlLoop, cascadeAutoLock, 0),  // 59
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, powerUpOutput, 0),  // 60
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, outputMin, 0),  // 61
    KT_PARAM(kFloat32, 0.0f, 100.0f, ControlLoop, outputMax, 0),  // 62
    KT_PARAM(kInt16, 0.0f, 9999.0f, ControlLoop, programTableNow, 1),  // 63
    KT_PARAM(kFloat32, -1.0f, 1.0f, ControlLoop, deviationView, 1),  // 64
    KT_PARAM(kInt16, 0.0f, 533.0f, ControlLoop, blockActive, 0),  // 65
    KT_PARAM(kFloat32, 0.0f, 1.0f, ControlLoop, output, 1),  // 66
};

// ProcessingBlock
const ParamDescriptor kProcessingTable[13] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt8, 1.0f, 7.0f, ProcessingBlock, pvPackage, 0),  // 1
    KT_PARAM(kInt8, 1.0f, 10.0f, ProcessingBlock, pvLayer, 0),  // 2
    KT_PARAM(kInt8, 1.0f, 15.0f, ProcessingBlock, pvChannel, 0),  // 3
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ProcessingBlock, pvMin, 0),  // 4
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ProcessingBlock, pvMax, 0),  // 5
    KT_PARAM(kInt8, 0.0f, 10.0f, ProcessingBlock, algorithm, 0),  // 6
    KT_PARAM(kFloat32, 0.0f, 100.0f, ProcessingBlock, coefA, 0),  // 7
    KT_PARAM(kFloat32, 0.0f, 100.0f, ProcessingBlock, coefB, 0),  // 8
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ProcessingBlock, alarmFL, 0),  // 9
    KT_PARAM(kFloat32, -999.0f, 9999.0f, ProcessingBlock, alarmFH, 0),  // 10
    KT_PARAM(kInt16, 0.0f, 533.0f, ProcessingBlock, blockActive, 0),  // 11
    KT_PARAM(kFloat32, 0.0f, 1.0f, ProcessingBlock, output, 1),  // 12
};

// AnalogOutputChannel
const ParamDescriptor kAnalogOutputTable[13] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt8, 0.0f, 7.0f, AnalogOutputChannel, xPackage, 0),  // 1
    KT_PARAM(kInt8, 0.0f, 10.0f, AnalogOutputChannel, xLayer, 0),  // 2
    KT_PARAM(kInt8, 0.0f, 15.0f, AnalogOutputChannel, xChannel, 0),  // 3
    KT_PARAM(kInt8, 0.0f, 100.0f, AnalogOutputChannel, limitLowYL, 0),  // 4
    KT_PARAM(kInt8, 0.0f, 100.0f, AnalogOutputChannel, limitHighYH, 0),  // 5
    KT_PARAM(kInt8, 0.0f, 100.0f, AnalogOutputChannel, hysteresisHAY, 0),  // 6
    KT_PARAM(kInt8, 0.0f, 100.0f, AnalogOutputChannel, restartValue, 0),  // 7
    KT_PARAM(kInt8, 0.0f, 100.0f, AnalogOutputChannel, rsbValue, 0),  // 8
    KT_PARAM(kInt16, 0.0f, 533.0f, AnalogOutputChannel, rsbNumber, 0),  // 9
    KT_PARAM(kInt8, 0.0f, 1.0f, AnalogOutputChannel, action, 0),  // 10
    KT_PARAM(kInt16, 0.0f, 533.0f, AnalogOutputChannel, blockActive, 0),  // 11
    KT_PARAM(kFloat32, 0.0f, 1.0f, AnalogOutputChannel, output, 1),  // 12
};

// LogicBlock
const ParamDescriptor kLogicTable[12] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kInt16, 0.0f, 7.0f, LogicBlock, x1Package, 0),  // 1
    KT_PARAM(kInt16, 0.0f, 533.0f, LogicBlock, x1Layer, 0),  // 2
    KT_PARAM(kInt16, 0.0f, 15.0f, LogicBlock, x1Channel, 0),  // 3
    KT_PARAM(kInt16, 0.0f, 7.0f, LogicBlock, x2Package, 0),  // 4
    KT_PARAM(kInt16, 0.0f, 533.0f, LogicBlock, x2Layer, 0),  // 5
    KT_PARAM(kInt16, 0.0f, 15.0f, LogicBlock, x2Channel, 0),  // 6
    KT_PARAM(kInt8, 0.0f, 4.0f, LogicBlock, logicFunction, 0),  // 7
    KT_PARAM(kInt8, 0.0f, 1.0f, LogicBlock, outputLogic, 0),  // 8
    KT_PARAM(kInt8, 0.0f, 1.0f, LogicBlock, restartLogic, 0),  // 9
    KT_PARAM(kInt16, 0.0f, 533.0f, LogicBlock, blockActive, 0),  // 10
    KT_PARAM(kInt8, 0.0f, 1.0f, LogicBlock, output, 1),  // 11
};

// layer b: 1..3 analog-input calibration, 4..6 analog-output calibration, 7..8 package flags
const ParamDescriptor kLayerBTable[9] = {
    {},  // entry 0 is unused: parameters are numbered from 1
    KT_PARAM(kUint16, 0.0f, 65535.0f, PackageCalibration, rawMin, 0),  // 1 aiRawMin
    KT_PARAM(kUint16, 0.0f, 65535.0f, PackageCalibration, rawMax, 0),  // 2 aiRawMax
    KT_PARAM(kIndirectUint16, 0.0f, 65535.0f, PackageCalibration, reading, 1),  // 3 aiRawReading
    KT_PARAM(kUint16, 0.0f, 65535.0f, PackageCalibration, rawMin, 0),  // 4 aoRawMin
    KT_PARAM(kUint16, 0.0f, 65535.0f, PackageCalibration, rawMax, 0),  // 5 aoRawMax
    KT_PARAM(kIndirectUint16, 0.0f, 65535.0f, PackageCalibration, reading, 1),  // 6 aoRawReading
    KT_PARAM(kInt16, 0.0f, 720.0f, PackageFlags, flag1, 0),  // 7
    KT_PARAM(kUint16, 0.0f, 255.0f, PackageFlags, flag2, 0),  // 8
};

// TableRow
const ParamDescriptor kTableRowTable[5] = {
    KT_PARAM(kFloat32, -100.0f, 9999.0f, TableRow, rowValue, 0),  // 0
    KT_PARAM(kFloat32, 0.0f, 9999.0f, TableRow, rowKp, 0),  // 1
    KT_PARAM(kFloat32, 0.0f, 9999.0f, TableRow, rowTi, 0),  // 2
    KT_PARAM(kFloat32, 0.0f, 9999.0f, TableRow, rowTd, 0),  // 3
    KT_PARAM(kInt16, 0.0f, 9999.0f, TableRow, rowRsb, 0),  // 4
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
