// The register map: sixteen groups with their parameter lists, and everything computed from
// them (register offsets, entry counts, the address look-up and the walk in map order).
#include "regscope/catalogue/catalogue.h"

#include <cstddef>
#include <type_traits>

#include "core/memory.h"
#include "core/params.h"

namespace kt {

namespace {

// ---------------------------------------------------------------- parameter lists
// Record field and wire type of each parameter, in parameter-number order (comments: the
// parameter number). The register offsets follow from the types.

// The record offset of a parameter's field: compiling stops when the field's type does not
// travel as the wire type (a float field sent as a word, a word field as a byte...).
template <typename Field>
consteval ParamSpec wireParam(size_t offset, ParamType type, bool lowByte = false) {
    // The one parameter that travels as the low byte of a 16-bit field says so.
    if (lowByte) return type == ParamType::Byte && sizeof(Field) == 2 && std::is_integral_v<Field>
                            ? ParamSpec{uint8_t(offset), type}
                            : throw "only a 16-bit field travels as its low byte";
    const bool fits = (type == ParamType::Byte && sizeof(Field) == 1 && std::is_integral_v<Field>) ||
                      (type == ParamType::Word && sizeof(Field) == 2 && std::is_integral_v<Field>) ||
                      (type == ParamType::Float && std::is_same_v<Field, float>);
    if (!fits) throw "the field's type does not travel as the parameter's wire type";
    if (offset > 0xFF) throw "the field lies beyond a parameter list's reach";
    return ParamSpec{uint8_t(offset), type};
}
#define KT_WIRE_PARAM(Record, field, type) \
    wireParam<std::remove_cv_t<decltype(Record::field)>>(offsetof(Record, field), ParamType::type)
// The low byte of a 16-bit field (the memory image is little-endian: the byte at its offset).
#define KT_WIRE_PARAM_LOW_BYTE(Record, field) \
    wireParam<std::remove_cv_t<decltype(Record::field)>>(offsetof(Record, field), ParamType::Byte, true)

constexpr ParamSpec kDeviceParams[] = {{0, ParamType::Word}};

constexpr ParamSpec kInputChannelParams[] = {
    KT_WIRE_PARAM(InputChannel, x2Package, Byte),  // 01
    KT_WIRE_PARAM(InputChannel, x2Layer, Byte),  // 02
    KT_WIRE_PARAM(InputChannel, x2Channel, Byte),  // 03
    KT_WIRE_PARAM(InputChannel, filterTime, Byte),  // 04
    KT_WIRE_PARAM(InputChannel, pvMin, Float),  // 05
    KT_WIRE_PARAM(InputChannel, pvMax, Float),  // 06
    KT_WIRE_PARAM(InputChannel, alarmL1, Float),  // 07
    KT_WIRE_PARAM(InputChannel, alarmH1, Float),  // 08
    KT_WIRE_PARAM(InputChannel, alarmL2, Float),  // 09
    KT_WIRE_PARAM(InputChannel, alarmH2, Float),  // 10
    KT_WIRE_PARAM(InputChannel, hystA1, Byte),  // 11
    KT_WIRE_PARAM(InputChannel, hystA2, Byte),  // 12
    KT_WIRE_PARAM(InputChannel, inputType, Byte),  // 13
    KT_WIRE_PARAM(InputChannel, arithFunction, Byte),  // 14
    KT_WIRE_PARAM(InputChannel, k1, Float),  // 15
    KT_WIRE_PARAM(InputChannel, k2, Float),  // 16
    KT_WIRE_PARAM(InputChannel, tableStart, Word),  // 17
    KT_WIRE_PARAM(InputChannel, invert, Byte),  // 18
    KT_WIRE_PARAM(InputChannel, blockActive, Word),  // 19
    KT_WIRE_PARAM(InputChannel, output, Float),  // 20
};
constexpr ParamSpec kDiscreteInputParams[] = {
    KT_WIRE_PARAM(DiscreteInputChannel, filterTime, Byte),  // 01
    KT_WIRE_PARAM(DiscreteInputChannel, invert, Byte),  // 02
    KT_WIRE_PARAM(DiscreteInputChannel, alarmState, Byte),  // 03
    KT_WIRE_PARAM(DiscreteInputChannel, blockActive, Word),  // 04
    KT_WIRE_PARAM(DiscreteInputChannel, output, Byte),  // 05
};
constexpr ParamSpec kMultiVarParams[] = {
    KT_WIRE_PARAM(MultiVarBlock, x1Package, Word),  // 01
    KT_WIRE_PARAM(MultiVarBlock, x1Layer, Word),  // 02
    KT_WIRE_PARAM(MultiVarBlock, x1Channel, Word),  // 03
    KT_WIRE_PARAM(MultiVarBlock, x2Package, Word),  // 04
    KT_WIRE_PARAM(MultiVarBlock, x2Layer, Word),  // 05
    KT_WIRE_PARAM(MultiVarBlock, x2Channel, Word),  // 06
    KT_WIRE_PARAM(MultiVarBlock, x3Package, Word),  // 07
    KT_WIRE_PARAM(MultiVarBlock, x3Layer, Word),  // 08
    KT_WIRE_PARAM(MultiVarBlock, x3Channel, Word),  // 09
    KT_WIRE_PARAM(MultiVarBlock, x4Package, Word),  // 10
    KT_WIRE_PARAM(MultiVarBlock, x4Layer, Word),  // 11
    KT_WIRE_PARAM(MultiVarBlock, x4Channel, Word),  // 12
    KT_WIRE_PARAM(MultiVarBlock, algorithm, Byte),  // 13
    KT_WIRE_PARAM(MultiVarBlock, k1, Float),  // 14
    KT_WIRE_PARAM(MultiVarBlock, k2, Float),  // 15
    KT_WIRE_PARAM(MultiVarBlock, k3, Float),  // 16
    KT_WIRE_PARAM(MultiVarBlock, k4, Float),  // 17
    KT_WIRE_PARAM(MultiVarBlock, k5, Float),  // 18
    KT_WIRE_PARAM(MultiVarBlock, rawOutput, Word),  // 19
    KT_WIRE_PARAM(MultiVarBlock, blockActive, Word),  // 20
    KT_WIRE_PARAM(MultiVarBlock, output, Float),  // 21
};
constexpr ParamSpec kControlLoopParams[] = {
    KT_WIRE_PARAM(ControlLoop, pvPackage, Byte),  // 01
    KT_WIRE_PARAM(ControlLoop, pvLayer, Byte),  // 02
    KT_WIRE_PARAM(ControlLoop, pvChannel, Byte),  // 03
    KT_WIRE_PARAM(ControlLoop, spPackage, Byte),  // 04
    KT_WIRE_PARAM(ControlLoop, spLayer, Byte),  // 05
    KT_WIRE_PARAM(ControlLoop, spChannel, Byte),  // 06
    KT_WIRE_PARAM(ControlLoop, pvMin, Float),  // 07
    KT_WIRE_PARAM(ControlLoop, pvMax, Float),  // 08
    KT_WIRE_PARAM(ControlLoop, controlKind, Byte),  // 09
    KT_WIRE_PARAM(ControlLoop, controlAlgorithm, Byte),  // 10
    KT_WIRE_PARAM(ControlLoop, workPoint, Float),  // 11
    KT_WIRE_PARAM(ControlLoop, balancing, Byte),  // 12
    KT_WIRE_PARAM(ControlLoop, cascadeBalancing, Byte),  // 13
    KT_WIRE_PARAM(ControlLoop, kp, Float),  // 14
    KT_WIRE_PARAM(ControlLoop, ti, Float),  // 15
    KT_WIRE_PARAM(ControlLoop, td, Float),  // 16
    KT_WIRE_PARAM(ControlLoop, kpCool, Float),  // 17
    KT_WIRE_PARAM(ControlLoop, tiCool, Float),  // 18
    KT_WIRE_PARAM(ControlLoop, tdCool, Float),  // 19
    KT_WIRE_PARAM(ControlLoop, setpoint, Float),  // 20
    KT_WIRE_PARAM(ControlLoop, ratio, Float),  // 21
    KT_WIRE_PARAM(ControlLoop, bias, Float),  // 22
    KT_WIRE_PARAM(ControlLoop, direction, Byte),  // 23
    KT_WIRE_PARAM(ControlLoop, deviationAlarmLow, Byte),  // 24
    KT_WIRE_PARAM(ControlLoop, deviationAlarmHigh, Byte),  // 25
    KT_WIRE_PARAM(ControlLoop, deviationBarRange, Byte),  // 26
    KT_WIRE_PARAM(ControlLoop, deviationHysteresis, Byte),  // 27
    KT_WIRE_PARAM(ControlLoop, deadBand, Float),  // 28
    KT_WIRE_PARAM(ControlLoop, twoThreeStepParam1, Float),  // 29
    KT_WIRE_PARAM(ControlLoop, twoThreeStepParam2, Float),  // 30
    KT_WIRE_PARAM(ControlLoop, twoThreeStepParam3, Float),  // 31
    KT_WIRE_PARAM(ControlLoop, positioningZone, Byte),  // 32
    KT_WIRE_PARAM(ControlLoop, feedbackPackage, Byte),  // 33
    KT_WIRE_PARAM(ControlLoop, feedbackInput, Byte),  // 34
    KT_WIRE_PARAM(ControlLoop, restartMode, Byte),  // 35
    KT_WIRE_PARAM(ControlLoop, outputRateScale, Float),  // 36
    KT_WIRE_PARAM(ControlLoop, specialMode, Byte),  // 37
    KT_WIRE_PARAM(ControlLoop, programTableStart, Word),  // 38
    KT_WIRE_PARAM(ControlLoop, auxPackage, Byte),  // 39
    KT_WIRE_PARAM(ControlLoop, auxLayer, Byte),  // 40
    KT_WIRE_PARAM(ControlLoop, auxChannel, Byte),  // 41
    KT_WIRE_PARAM(ControlLoop, rsbStart, Word),  // 42
    KT_WIRE_PARAM(ControlLoop, rsbStop, Word),  // 43
    KT_WIRE_PARAM(ControlLoop, rsbPause, Word),  // 44
    KT_WIRE_PARAM(ControlLoop, tuneExperiment, Byte),  // 45
    KT_WIRE_PARAM(ControlLoop, tuneMinResponse, Float),  // 46
    KT_WIRE_PARAM(ControlLoop, tuneMaxResponse, Float),  // 47
    KT_WIRE_PARAM(ControlLoop, tuneCriterion, Byte),  // 48
    KT_WIRE_PARAM(ControlLoop, tuneSettleTime, Word),  // 49
    KT_WIRE_PARAM(ControlLoop, tuneSettleDeviation, Byte),  // 50
    KT_WIRE_PARAM(ControlLoop, tuneStep, Float),  // 51
    KT_WIRE_PARAM(ControlLoop, tunePredictA, Byte),  // 52
    KT_WIRE_PARAM(ControlLoop, tunePredictTd, Float),  // 53
    KT_WIRE_PARAM(ControlLoop, tunePredictT, Float),  // 54
    KT_WIRE_PARAM(ControlLoop, tunePredictK, Float),  // 55
    KT_WIRE_PARAM(ControlLoop, tuneAccept, Byte),  // 56
    KT_WIRE_PARAM(ControlLoop, tuneModeAfter, Byte),  // 57
    KT_WIRE_PARAM(ControlLoop, mode, Byte),  // 58
    KT_WIRE_PARAM(ControlLoop, cascadeAutoLock, Byte),  // 59
    KT_WIRE_PARAM(ControlLoop, powerUpOutput, Float),  // 60
    KT_WIRE_PARAM(ControlLoop, outputMin, Float),  // 61
    KT_WIRE_PARAM(ControlLoop, outputMax, Float),  // 62
    KT_WIRE_PARAM_LOW_BYTE(ControlLoop, programTableNow),  // 63: the record holds an int16
    KT_WIRE_PARAM(ControlLoop, deviationView, Float),  // 64
    KT_WIRE_PARAM(ControlLoop, blockActive, Word),  // 65
    KT_WIRE_PARAM(ControlLoop, output, Float),  // 66
};
constexpr ParamSpec kProcessingParams[] = {
    KT_WIRE_PARAM(ProcessingBlock, pvPackage, Byte),  // 01
    KT_WIRE_PARAM(ProcessingBlock, pvLayer, Byte),  // 02
    KT_WIRE_PARAM(ProcessingBlock, pvChannel, Byte),  // 03
    KT_WIRE_PARAM(ProcessingBlock, pvMin, Float),  // 04
    KT_WIRE_PARAM(ProcessingBlock, pvMax, Float),  // 05
    KT_WIRE_PARAM(ProcessingBlock, algorithm, Byte),  // 06
    KT_WIRE_PARAM(ProcessingBlock, coefA, Float),  // 07
    KT_WIRE_PARAM(ProcessingBlock, coefB, Float),  // 08
    KT_WIRE_PARAM(ProcessingBlock, alarmFL, Float),  // 09
    KT_WIRE_PARAM(ProcessingBlock, alarmFH, Float),  // 10
    KT_WIRE_PARAM(ProcessingBlock, blockActive, Word),  // 11
    KT_WIRE_PARAM(ProcessingBlock, output, Float),  // 12
};
constexpr ParamSpec kAnalogOutputParams[] = {
    KT_WIRE_PARAM(AnalogOutputChannel, xPackage, Byte),  // 01
    KT_WIRE_PARAM(AnalogOutputChannel, xLayer, Byte),  // 02
    KT_WIRE_PARAM(AnalogOutputChannel, xChannel, Byte),  // 03
    KT_WIRE_PARAM(AnalogOutputChannel, limitLowYL, Byte),  // 04
    KT_WIRE_PARAM(AnalogOutputChannel, limitHighYH, Byte),  // 05
    KT_WIRE_PARAM(AnalogOutputChannel, hysteresisHAY, Byte),  // 06
    KT_WIRE_PARAM(AnalogOutputChannel, restartValue, Byte),  // 07
    KT_WIRE_PARAM(AnalogOutputChannel, rsbValue, Byte),  // 08
    KT_WIRE_PARAM(AnalogOutputChannel, rsbNumber, Word),  // 09
    KT_WIRE_PARAM(AnalogOutputChannel, action, Byte),  // 10
    KT_WIRE_PARAM(AnalogOutputChannel, blockActive, Word),  // 11
    KT_WIRE_PARAM(AnalogOutputChannel, output, Float),  // 12
};
constexpr ParamSpec kLogicParams[] = {
    KT_WIRE_PARAM(LogicBlock, x1Package, Word),  // 01
    KT_WIRE_PARAM(LogicBlock, x1Layer, Word),  // 02
    KT_WIRE_PARAM(LogicBlock, x1Channel, Word),  // 03
    KT_WIRE_PARAM(LogicBlock, x2Package, Word),  // 04
    KT_WIRE_PARAM(LogicBlock, x2Layer, Word),  // 05
    KT_WIRE_PARAM(LogicBlock, x2Channel, Word),  // 06
    KT_WIRE_PARAM(LogicBlock, logicFunction, Byte),  // 07
    KT_WIRE_PARAM(LogicBlock, outputLogic, Byte),  // 08
    KT_WIRE_PARAM(LogicBlock, restartLogic, Byte),  // 09
    KT_WIRE_PARAM(LogicBlock, blockActive, Word),  // 10
    KT_WIRE_PARAM(LogicBlock, output, Byte),  // 11
};
constexpr ParamSpec kTableRowParams[] = {
    KT_WIRE_PARAM(TableRow, rowValue, Float),  // 01
    KT_WIRE_PARAM(TableRow, rowKp, Float),  // 02
    KT_WIRE_PARAM(TableRow, rowTi, Float),  // 03
    KT_WIRE_PARAM(TableRow, rowTd, Float),  // 04
    KT_WIRE_PARAM(TableRow, rowRsb, Word),  // 05
};

constexpr ParamSpec kRsbParams[] = {{0, ParamType::Byte}};

// Layer b: two words per record, the range of a package channel or its two flags.
constexpr ParamSpec kLayerBParams[] = {KT_WIRE_PARAM(PackageCalibration, rawMin, Word),
                                       KT_WIRE_PARAM(PackageCalibration, rawMax, Word)};
static_assert(offsetof(PackageFlags, flag1) == kLayerBParams[0].recordOffset &&
              offsetof(PackageFlags, flag2) == kLayerBParams[1].recordOffset);

// Byte offsets of the block records inside the memory image.
constexpr uint32_t inStructure(size_t offset) {
    return static_cast<uint32_t>(offsetof(ControllerMemory, structure) + offset);
}
constexpr uint32_t kMultiVarLayerBytes = kMultiVarPerLayer * sizeof(MultiVarBlock);

}  // namespace

// Group 0 takes the words of DeviceParams from the second one on (device parameter n at byte
// 2n); group 11 the RSB table from RSB 12 on.
constexpr RegisterGroup RegisterMap[kRegisterGroupCount + 1] = {
    {37, 1, inStructure(offsetof(Structure, device) + 2), 2, 1, 1, 0, kDeviceParams},
    {62, 20, inStructure(offsetof(Structure, inputChannels)), 64, 50, 40, 0, kInputChannelParams},
    {24, 5, inStructure(offsetof(Structure, discreteInputChannels)), 12, 2600, 10, 0,
     kDiscreteInputParams},
    {15, 21, inStructure(offsetof(Structure, multiVarBlocks)), 76, 2900, 30, 0, kMultiVarParams},
    {15, 21, inStructure(offsetof(Structure, multiVarBlocks) + kMultiVarLayerBytes), 76, 3400, 30,
     0, kMultiVarParams},
    {15, 21, inStructure(offsetof(Structure, multiVarBlocks) + 2 * kMultiVarLayerBytes), 76, 3900,
     30, 0, kMultiVarParams},
    {15, 21, inStructure(offsetof(Structure, multiVarBlocks) + 3 * kMultiVarLayerBytes), 76, 4400,
     30, 0, kMultiVarParams},
    {8, 66, inStructure(offsetof(Structure, controlLoops)), 180, 4900, 100, 0, kControlLoopParams},
    {8, 12, inStructure(offsetof(Structure, processingBlocks)), 52, 5800, 25, 0, kProcessingParams},
    {6, 12, inStructure(offsetof(Structure, analogOutputs)), 28, 6000, 20, 0, kAnalogOutputParams},
    {18, 11, inStructure(offsetof(Structure, logicBlocks)), 20, 6200, 15, 0, kLogicParams},
    {521, 1, static_cast<uint32_t>(offsetof(ControllerMemory, rsb) + 12), 1, 6500, 1, 0,
     kRsbParams},
    {400, 5, inStructure(offsetof(Structure, tableRows)), 20, 7100, 10, 0, kTableRowParams},
    {30, 2, inStructure(offsetof(Structure, aiCalibration)), 8, 11200, 4, 0, kLayerBParams},
    {6, 2, inStructure(offsetof(Structure, aoCalibration)), 8, 11350, 4, 0, kLayerBParams},
    {6, 2, inStructure(offsetof(Structure, packageFlags)), 4, 11400, 4, 0, kLayerBParams},
    {0, 0, 0, 0, 0, 0, 0, nullptr},
};

namespace {

// The record sizes of the map are those of the memory image.
static_assert(sizeof(InputChannel) == 64 && sizeof(DiscreteInputChannel) == 12 &&
              sizeof(MultiVarBlock) == 76 && sizeof(ControlLoop) == 180 &&
              sizeof(ProcessingBlock) == 52 && sizeof(AnalogOutputChannel) == 28 &&
              sizeof(LogicBlock) == 20 && sizeof(TableRow) == 20 &&
              sizeof(PackageCalibration) == 8 && sizeof(PackageFlags) == 4);

// ---------------------------------------------------------------- derived tables

constexpr int kMaxParams = 66;
constexpr int kMaxStride = 100;

struct Derived {
    uint8_t offset[kRegisterGroupCount][kMaxParams + 1]{};      // by parameter number
    uint8_t paramAt[kRegisterGroupCount][kMaxStride]{};         // 0 = no parameter starts here
    int perBlock[kRegisterGroupCount]{};                        // registers one block takes
    int entryBase[kRegisterGroupCount + 1]{};                   // map position of each group
    bool consistent = true;   // every group fits its stride and ends before the next begins
};

constexpr Derived derive() {
    Derived d;
    int entries = 0;
    for (int g = 0; g < kRegisterGroupCount; ++g) {
        const RegisterGroup& rg = RegisterMap[g];
        if (rg.paramsPerBlock > kMaxParams || rg.stride > kMaxStride || rg.blockCount == 0) {
            d.consistent = false;
            return d;
        }
        int run = 0;
        for (int p = 1; p <= rg.paramsPerBlock; ++p) {
            d.offset[g][p] = static_cast<uint8_t>(run);
            if (run < rg.stride) d.paramAt[g][run] = static_cast<uint8_t>(p);
            run += registersUsed(rg.params[p - 1].type);
        }
        d.perBlock[g] = run;
        if (run > rg.stride) d.consistent = false;
        const int end = rg.firstAddress + (rg.blockCount - 1) * rg.stride + run;
        if (end > RegisterMap[g + 1].firstAddress && RegisterMap[g + 1].blockCount != 0)
            d.consistent = false;
        if (end > 0xFFFF) d.consistent = false;
        d.entryBase[g] = entries;
        entries += rg.blockCount * rg.paramsPerBlock;
    }
    d.entryBase[kRegisterGroupCount] = entries;
    return d;
}

constexpr Derived kDerived = derive();

// Addresses grow strictly through the map: the fast look-up below relies on it, and so does
// the instrument's rule of stopping at the first address beyond the one sought.
static_assert(kDerived.consistent);
static_assert(RegisterMap[kRegisterGroupCount].blockCount == 0);

RegisterRef makeRef(int g, int block, int param) {
    const RegisterGroup& rg = RegisterMap[g];
    RegisterRef r;
    r.group = static_cast<uint8_t>(g);
    r.block = static_cast<uint16_t>(block);
    r.param = static_cast<uint8_t>(param);
    r.type = rg.params[param - 1].type;
    r.address = static_cast<uint16_t>(rg.firstAddress + block * rg.stride + kDerived.offset[g][param]);
    r.index = static_cast<uint16_t>(kDerived.entryBase[g] + block * rg.paramsPerBlock + param - 1);
    return r;
}

}  // namespace

const int kCatalogueEntryCount = kDerived.entryBase[kRegisterGroupCount];

int registerOffset(int group, int param) {
    if (group < 0 || group >= kRegisterGroupCount) return 0;
    if (param < 1 || param > RegisterMap[group].paramsPerBlock) return 0;
    return kDerived.offset[group][param];
}

int registersPerBlock(int group) {
    return group >= 0 && group < kRegisterGroupCount ? kDerived.perBlock[group] : 0;
}

std::optional<RegisterRef> lookupAddress(int address) {
    for (int g = kRegisterGroupCount - 1; g >= 0; --g) {
        const RegisterGroup& rg = RegisterMap[g];
        if (address < rg.firstAddress) continue;
        const int rel = address - rg.firstAddress;
        const int block = rel / rg.stride;
        if (block >= rg.blockCount) return std::nullopt;
        const int param = kDerived.paramAt[g][rel % rg.stride];
        if (param == 0) return std::nullopt;
        return makeRef(g, block, param);
    }
    return std::nullopt;
}

std::optional<RegisterRef> lookupAddressByWalk(int address) {
    for (int g = 0; RegisterMap[g].blockCount != 0; ++g) {
        const RegisterGroup& rg = RegisterMap[g];
        for (int b = 0; b < rg.blockCount; ++b) {
            int c = rg.firstAddress + b * rg.stride;
            for (int p = 1; p <= rg.paramsPerBlock; ++p) {
                if (c == address) return makeRef(g, b, p);
                if (c > address) return std::nullopt;
                c += registersUsed(rg.params[p - 1].type);
            }
        }
    }
    return std::nullopt;
}

std::optional<RegisterRef> entryAt(int index) {
    if (index < 0 || index >= kCatalogueEntryCount) return std::nullopt;
    int g = 0;
    while (kDerived.entryBase[g + 1] <= index) ++g;
    const int rel = index - kDerived.entryBase[g];
    const int per = RegisterMap[g].paramsPerBlock;
    return makeRef(g, rel / per, rel % per + 1);
}

CatalogueIterator::CatalogueIterator(int index) : position_(index) {
    if (auto r = entryAt(index)) ref_ = *r;
}

CatalogueIterator& CatalogueIterator::operator++() {
    ++position_;
    if (position_ >= kCatalogueEntryCount) {
        position_ = kCatalogueEntryCount;
        return *this;
    }
    int g = ref_.group;
    int block = ref_.block;
    int param = ref_.param + 1;
    if (param > RegisterMap[g].paramsPerBlock) {
        param = 1;
        if (++block >= RegisterMap[g].blockCount) {
            block = 0;
            ++g;
        }
    }
    ref_ = makeRef(g, block, param);
    return *this;
}

ParamLocation firmwareLocation(const RegisterRef& ref) {
    switch (ref.group) {
    case 0: return {kLayerDevice, 0, ref.block + 1};
    case 11: return {kCodeRsb, 0, 12 + ref.block};
    case 12: return {kCodeTables, 0, ref.block * 5 + ref.param};
    default: return {ref.group, ref.block, ref.param};
    }
}

}  // namespace kt
