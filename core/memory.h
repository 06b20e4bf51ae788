// The controller memory image: the structure (the user's configuration, layer by layer)
// and the runtime variables shared by the scan cycle, the blocks, the menu and the window.
//
// Records are plain structs laid out exactly as the instrument keeps them, so descriptors,
// the register map and the project file can address fields by byte offset. Every offset is
// checked at compile time in memory.cpp. There is exactly one image per program instance.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/block_state.h"
#include "core/menu_state.h"

namespace kt {

// ---------------------------------------------------------------- record counts
constexpr int kInputChannels = 62;         // layer 1: 3 slots x 10, then 4 Q700 positions x 8
constexpr int kSlotInputChannels = 30;     // records 0..29 belong to the three slots
constexpr int kDiscreteInputs = 24;        // layer 2: 3 slots x 8
constexpr int kMultiVarPerLayer = 15;      // layers 3..6
constexpr int kMultiVarBlocks = 60;
constexpr int kControlLoops = 8;           // layer 7
constexpr int kProcessingBlocks = 8;       // layer 8
constexpr int kAnalogOutputs = 6;          // layer 9: 3 slots x 2
constexpr int kLogicBlocks = 18;           // layer A: 3 slots x 6
constexpr int kAiCalibrations = 30;        // layer b, analog-input group
constexpr int kAoCalibrations = 6;         // layer b, analog-output group
constexpr int kPackageFlagRecords = 6;     // layer b, flag group
constexpr int kTableRows = 400;            // pseudo-layer t
constexpr int kRsbCount = 534;             // RSB 0..533
constexpr int kAlarmSlots = 241;
constexpr int kDeviceParamCount = 38;      // layer 0 parameters 0..37

// Status byte of a block that is switched on and correctly configured.
constexpr int8_t kStatusValid = 0x40;

// ---------------------------------------------------------------- layer 0
struct DeviceParams {
    int16_t passwordEntry;
    int16_t passwordProgramming;
    int16_t passwordSelected;
    int16_t alarmBlocking;
    int16_t programmingLock;
    int16_t networkAddress;
    int16_t interFrameDelay;
    int16_t linkTimeoutAlt;
    int16_t clockAlarmEnable;
    int16_t clockSeconds;
    int16_t clockMinutes;
    int16_t clockHours;
    int16_t clockDay;
    int16_t clockMonth;
    int16_t clockYear;
    int16_t alz1Minutes;
    int16_t alz1Hours;
    int16_t alz2Minutes;
    int16_t alz2Hours;
    int16_t alz1Day;
    int16_t alz1Month;
    int16_t alz2Day;
    int16_t alz2Month;
    int16_t brightness;
    int16_t channelCycleTime;
    int16_t firmwareVersion;
    int16_t firmwareRelease;
    int16_t slotPackage1;
    int16_t slotPackage2;
    int16_t slotPackage3;
    int16_t baudRateCode;
    int16_t q700Lock;
    int16_t q700Package4;
    int16_t q700Package5;
    int16_t q700Package6;
    int16_t q700Package7;
    int16_t layerBLock;
    int16_t serialNumber;
};

// ---------------------------------------------------------------- layer 1
struct InputChannel {
    int8_t x2Package;
    int8_t x2Layer;
    int8_t x2Channel;
    int8_t filterTime;
    float pvMin;
    float pvMax;
    float alarmL1;
    float alarmH1;
    float alarmL2;
    float alarmH2;
    int8_t hystA1;
    int8_t hystA2;
    int8_t inputType;
    int8_t arithFunction;
    float k1;
    float k2;
    int16_t tableStart;
    int8_t invert;
    uint8_t reserved43;
    int16_t blockActive;
    uint8_t reserved46[2];
    float output;
    // runtime
    int8_t status;      // kStatusValid when the channel exists and is valid
    uint8_t reserved53[3];
    float filtered;     // filter state, 0..1, kept between cycles
    float x1;           // raw input X1, 0..1, written by the I/O simulation
};

// ---------------------------------------------------------------- layer 2
struct DiscreteInputChannel {
    uint8_t reserved0[2];
    int8_t filterTime;
    int8_t invert;
    int8_t alarmState;
    uint8_t reserved5;
    int8_t output;
    uint8_t reserved7;
    int16_t blockActive;
    uint8_t reserved10[2];
};

// ---------------------------------------------------------------- layers 3..6
struct MultiVarBlock {
    int16_t x1Package;
    int16_t x1Layer;
    int16_t x1Channel;
    int16_t x2Package;
    int16_t x2Layer;
    int16_t x2Channel;
    int16_t x3Package;
    int16_t x3Layer;
    int16_t x3Channel;
    int16_t x4Package;
    int16_t x4Layer;
    int16_t x4Channel;
    int8_t algorithm;
    uint8_t reserved25[3];
    float k1;
    float k2;
    float k3;
    float k4;
    float k5;
    int16_t rawOutput;
    int16_t blockActive;
    float output;
    // runtime, kept between cycles; an algorithm change resets A, C and the flags
    float stateA;
    float stateB;
    float stateC;
    uint8_t prevAlgorithm;
    uint8_t flag1;
    uint8_t flag2;
    uint8_t reserved71;
    float lastValue;    // the sun blocks' value between two computations, unclamped
};

// ---------------------------------------------------------------- layer 7
struct ControlLoop {
    int8_t pvPackage;
    int8_t pvLayer;
    int8_t pvChannel;
    int8_t spPackage;
    int8_t spLayer;
    int8_t spChannel;
    uint8_t reserved6[2];
    float pvMin;
    float pvMax;
    int8_t controlKind;
    int8_t controlAlgorithm;
    uint8_t reserved18[2];
    float workPoint;
    int8_t balancing;
    int8_t cascadeBalancing;
    uint8_t reserved26[2];
    float kp;
    float ti;
    float td;
    float kpCool;
    float tiCool;
    float tdCool;
    float setpoint;
    float ratio;
    float bias;
    int8_t direction;
    int8_t deviationAlarmLow;
    int8_t deviationAlarmHigh;
    int8_t deviationBarRange;
    int8_t deviationHysteresis;
    uint8_t reserved69[3];
    float deadBand;
    float twoThreeStepParam1;
    float twoThreeStepParam2;
    float twoThreeStepParam3;
    int8_t positioningZone;
    int8_t feedbackPackage;
    int8_t feedbackInput;
    int8_t restartMode;
    float outputRateScale;
    int8_t specialMode;
    uint8_t reserved97;
    int16_t programTableStart;
    int8_t auxPackage;
    int8_t auxLayer;
    int8_t auxChannel;
    uint8_t reserved103;
    int16_t rsbStart;
    int16_t rsbStop;
    int16_t rsbPause;
    int8_t tuneExperiment;
    uint8_t reserved111;
    float tuneMinResponse;
    float tuneMaxResponse;
    int8_t tuneCriterion;
    uint8_t reserved121;
    int16_t tuneSettleTime;
    int8_t tuneSettleDeviation;
    uint8_t reserved125[3];
    float tuneStep;
    int8_t tunePredictA;
    uint8_t reserved133[3];
    float tunePredictTd;
    float tunePredictT;
    float tunePredictK;
    int8_t tuneAccept;
    int8_t tuneModeAfter;
    int8_t mode;
    int8_t cascadeAutoLock;
    float powerUpOutput;
    float outputMin;
    float outputMax;
    int16_t programTableNow;
    uint8_t reserved166[2];
    float deviationView;
    int16_t blockActive;
    uint8_t reserved174[2];
    float output;
};

// ---------------------------------------------------------------- layer 8
struct ProcessingBlock {
    int8_t pvPackage;
    int8_t pvLayer;
    int8_t pvChannel;
    uint8_t reserved3;
    float pvMin;
    float pvMax;
    int8_t algorithm;
    uint8_t reserved13[3];
    float coefA;
    float coefB;
    float alarmFL;
    float alarmFH;
    int16_t blockActive;
    uint8_t reserved34[2];
    float output;
    // runtime
    uint8_t prevAlgorithm;
    uint8_t reserved41[3];
    float totalTimer;   // seconds
    float total;
};

// ---------------------------------------------------------------- layer 9
struct AnalogOutputChannel {
    int8_t xPackage;
    int8_t xLayer;
    int8_t xChannel;
    int8_t limitLowYL;
    int8_t limitHighYH;
    int8_t hysteresisHAY;
    int8_t restartValue;
    int8_t rsbValue;
    int16_t rsbNumber;
    int8_t action;
    uint8_t reserved11;
    int16_t blockActive;
    uint8_t reserved14[2];
    float output;
    // runtime
    int8_t status;
    uint8_t reserved21[3];
    float value;        // limited value before inversion
};

// ---------------------------------------------------------------- layer A
struct LogicBlock {
    int16_t x1Package;
    int16_t x1Layer;
    int16_t x1Channel;
    int16_t x2Package;
    int16_t x2Layer;
    int16_t x2Channel;
    int8_t logicFunction;
    int8_t outputLogic;
    int8_t restartLogic;
    uint8_t reserved15;
    int16_t blockActive;
    int8_t output;      // the physical state of discrete output 1..6 of the package
    int8_t value;       // runtime
};

// ---------------------------------------------------------------- layer b
// The third field refers to the channel's live converter value. It is stored as an index
// (0 = not yet bound, otherwise entry + 1) so the record keeps the instrument's 8 bytes.
struct PackageCalibration {
    uint16_t rawMin;
    uint16_t rawMax;
    uint32_t reading;
};

struct PackageFlags {
    int16_t flag1;
    uint16_t flag2;
};

// ---------------------------------------------------------------- pseudo-layer t
struct TableRow {
    float rowValue;
    float rowKp;
    float rowTi;
    float rowTd;
    int16_t rowRsb;
    uint8_t reserved18[2];
};

// ---------------------------------------------------------------- the structure
struct Structure {
    DeviceParams device;
    InputChannel inputChannels[kInputChannels];
    DiscreteInputChannel discreteInputChannels[kDiscreteInputs];
    MultiVarBlock multiVarBlocks[kMultiVarBlocks];  // layer 3 records 0..14, layer 4 15..29, ...
    ControlLoop controlLoops[kControlLoops];
    ProcessingBlock processingBlocks[kProcessingBlocks];
    AnalogOutputChannel analogOutputs[kAnalogOutputs];
    LogicBlock logicBlocks[kLogicBlocks];
    PackageCalibration aiCalibration[kAiCalibrations];
    PackageCalibration aoCalibration[kAoCalibrations];
    PackageFlags packageFlags[kPackageFlagRecords];
    TableRow tableRows[kTableRows];
};

// The controller clock: second, minute, hour, day of month, month - 1, year - 2000.
struct ControllerClock {
    uint8_t second;
    uint8_t minute;
    uint8_t hour;
    uint8_t day;
    uint8_t month;   // 0..11
    uint8_t year;    // years since 2000
};

// State the block-status step keeps between cycles.
struct BlockStepState {
    int16_t blinkPhase;          // milliseconds, 0..400
    int16_t rememberedAlarmSlot;
    float transmissionTimer;     // seconds since the last frame on the device-side link
    uint8_t linkFrameReceived;   // set by the device-side link, consumed by the status step
};

// Package presence counters, recomputed when the package configuration changes.
struct PackageCounters {
    int8_t aiPackageCount;
    int8_t aoPackageCount;
    int8_t dioInputPackageCount;
    int8_t dioOutputPackageCount;
    int8_t q700PackageCount;
};

// The whole image: configuration plus every runtime variable. Trivially copyable, so a test
// or a power-up of a new emulator resets it with one assignment.
struct ControllerMemory {
    Structure structure;

    // shared runtime variables
    float timeStep;
    int8_t firstCycle;
    int8_t rsb[kRsbCount];
    ControllerClock clock;
    int16_t dayOfYear;
    int8_t discreteInputs[3][8];
    uint16_t aiRawValues[kAiCalibrations];
    uint16_t aoRawValues[kAoCalibrations];
    uint32_t alarmWords[kAlarmSlots];
    uint32_t alarmLatched[kAlarmSlots];
    int16_t lastAlarmSlot;
    int16_t lastAlarmBit;
    uint16_t ledBits;
    uint16_t barUpper;
    uint16_t barLower;
    uint16_t barOutput;
    int8_t keyCode;
    int16_t soundRequest;
    char upperText[12];
    char lowerText[12];
    uint16_t blinkMask;
    int16_t loopIndicator;
    int32_t loopIndicatorDot;
    PackageCounters counters;

    // the function blocks' working copy of the Q700 kinds at positions 4..7
    int16_t q700Kinds[4];

    // per-block runtime data of the function blocks
    BlockStepState blockStep;
    ControlLoopState loopStates[kControlLoops];
    PulseTimer pulseTimers[kControlLoops];
    TuneRecord tuneRecords[kControlLoops];

    // the operator menu
    MenuState menu;

    // Three bytes a project file carries for the schematic program: kept from the last opened
    // project until the next save.
    uint8_t projectReserved[3];
};

extern ControllerMemory memory;

// Short names for the parts every layer touches, as the firmware names them.
inline Structure& structure = memory.structure;
inline DeviceParams& device = memory.structure.device;
inline int8_t (&rsb)[kRsbCount] = memory.rsb;

// Zeroes the whole image, as at program start.
void resetMemory();

}  // namespace kt
