// The register map: sixteen groups with their parameter lists, and everything computed from
// them (register offsets, entry counts, the address look-up and the walk in map order).
#include "regscope/catalogue/catalogue.h"

#include <cstddef>

#include "core/memory.h"
#include "core/params.h"

namespace kt {

namespace {

// ---------------------------------------------------------------- parameter lists
// Record offset and wire type of each parameter, in parameter-number order (comments: the
// parameter number). The register offsets follow from the types.

constexpr ParamSpec kDeviceParams[] = {{0, ParamType::Word}};

constexpr ParamSpec kInputChannelParams[] = {
    {0, ParamType::Byte},  // 01
    {1, ParamType::Byte},  // 02
    {2, ParamType::Byte},  // 03
    {3, ParamType::Byte},  // 04
    {4, ParamType::Float},  // 05
    {8, ParamType::Float},  // 06
    {12, ParamType::Float},  // 07
    {16, ParamType::Float},  // 08
    {20, ParamType::Float},  // 09
    {24, ParamType::Float},  // 10
    {28, ParamType::Byte},  // 11
    {29, ParamType::Byte},  // 12
    {30, ParamType::Byte},  // 13
    {31, ParamType::Byte},  // 14
    {32, ParamType::Float},  // 15
    {36, ParamType::Float},  // 16
    {40, ParamType::Word},  // 17
    {42, ParamType::Byte},  // 18
    {44, ParamType::Word},  // 19
    {48, ParamType::Float},  // 20
};
constexpr ParamSpec kDiscreteInputParams[] = {
    {2, ParamType::Byte},  // 01
    {3, ParamType::Byte},  // 02
    {4, ParamType::Byte},  // 03
    {8, ParamType::Word},  // 04
    {6, ParamType::Byte},  // 05
};
constexpr ParamSpec kMultiVarParams[] = {
    {0, ParamType::Word},  // 01
    {2, ParamType::Word},  // 02
    {4, ParamType::Word},  // 03
    {6, ParamType::Word},  // 04
    {8, ParamType::Word},  // 05
    {10, ParamType::Word},  // 06
    {12, ParamType::Word},  // 07
    {14, ParamType::Word},  // 08
    {16, ParamType::Word},  // 09
    {18, ParamType::Word},  // 10
    {20, ParamType::Word},  // 11
    {22, ParamType::Word},  // 12
    {24, ParamType::Byte},  // 13
    {28, ParamType::Float},  // 14
    {32, ParamType::Float},  // 15
    {36, ParamType::Float},  // 16
    {40, ParamType::Float},  // 17
    {44, ParamType::Float},  // 18
    {48, ParamType::Word},  // 19
    {50, ParamType::Word},  // 20
    {52, ParamType::Float},  // 21
};
constexpr ParamSpec kControlLoopParams[] = {
    {0, ParamType::Byte},  // 01
    {1, ParamType::Byte},  // 02
    {2, ParamType::Byte},  // 03
    {3, ParamType::Byte},  // 04
    {4, ParamType::Byte},  // 05
    {5, ParamType::Byte},  // 06
    {8, ParamType::Float},  // 07
    {12, ParamType::Float},  // 08
    {16, ParamType::Byte},  // 09
    {17, ParamType::Byte},  // 10
    {20, ParamType::Float},  // 11
    {24, ParamType::Byte},  // 12
    {25, ParamType::Byte},  // 13
    {28, ParamType::Float},  // 14
    {32, ParamType::Float},  // 15
    {36, ParamType::Float},  // 16
    {40, ParamType::Float},  // 17
    {44, ParamType::Float},  // 18
    {48, ParamType::Float},  // 19
    {52, ParamType::Float},  // 20
    {56, ParamType::Float},  // 21
    {60, ParamType::Float},  // 22
    {64, ParamType::Byte},  // 23
    {65, ParamType::Byte},  // 24
    {66, ParamType::Byte},  // 25
    {67, ParamType::Byte},  // 26
    {68, ParamType::Byte},  // 27
    {72, ParamType::Float},  // 28
    {76, ParamType::Float},  // 29
    {80, ParamType::Float},  // 30
    {84, ParamType::Float},  // 31
    {88, ParamType::Byte},  // 32
    {89, ParamType::Byte},  // 33
    {90, ParamType::Byte},  // 34
    {91, ParamType::Byte},  // 35
    {92, ParamType::Float},  // 36
    {96, ParamType::Byte},  // 37
    {98, ParamType::Word},  // 38
    {100, ParamType::Byte},  // 39
    {101, ParamType::Byte},  // 40
    {102, ParamType::Byte},  // 41
    {104, ParamType::Word},  // 42
    {106, ParamType::Word},  // 43
    {108, ParamType::Word},  // 44
    {110, ParamType::Byte},  // 45
    {112, ParamType::Float},  // 46
    {116, ParamType::Float},  // 47
    {120, ParamType::Byte},  // 48
    {122, ParamType::Word},  // 49
    {124, ParamType::Byte},  // 50
    {128, ParamType::Float},  // 51
    {132, ParamType::Byte},  // 52
    {136, ParamType::Float},  // 53
    {140, ParamType::Float},  // 54
    {144, ParamType::Float},  // 55
    {148, ParamType::Byte},  // 56
    {149, ParamType::Byte},  // 57
    {150, ParamType::Byte},  // 58
    {151, ParamType::Byte},  // 59
    {152, ParamType::Float},  // 60
    {156, ParamType::Float},  // 61
    {160, ParamType::Float},  // 62
    {164, ParamType::Byte},  // 63
    {168, ParamType::Float},  // 64
    {172, ParamType::Word},  // 65
    {176, ParamType::Float},  // 66
};
constexpr ParamSpec kProcessingParams[] = {
    {0, ParamType::Byte},  // 01
    {1, ParamType::Byte},  // 02
    {2, ParamType::Byte},  // 03
    {4, ParamType::Float},  // 04
    {8, ParamType::Float},  // 05
    {12, ParamType::Byte},  // 06
    {16, ParamType::Float},  // 07
    {20, ParamType::Float},  // 08
    {24, ParamType::Float},  // 09
    {28, ParamType::Float},  // 10
    {32, ParamType::Word},  // 11
    {36, ParamType::Float},  // 12
};
constexpr ParamSpec kAnalogOutputParams[] = {
    {0, ParamType::Byte},  // 01
    {1, ParamType::Byte},  // 02
    {2, ParamType::Byte},  // 03
    {3, ParamType::Byte},  // 04
    {4, ParamType::Byte},  // 05
    {5, ParamType::Byte},  // 06
    {6, ParamType::Byte},  // 07
    {7, ParamType::Byte},  // 08
    {8, ParamType::Word},  // 09
    {10, ParamType::Byte},  // 10
    {12, ParamType::Word},  // 11
    {16, ParamType::Float},  // 12
};
constexpr ParamSpec kLogicParams[] = {
    {0, ParamType::Word},  // 01
    {2, ParamType::Word},  // 02
    {4, ParamType::Word},  // 03
    {6, ParamType::Word},  // 04
    {8, ParamType::Word},  // 05
    {10, ParamType::Word},  // 06
    {12, ParamType::Byte},  // 07
    {13, ParamType::Byte},  // 08
    {14, ParamType::Byte},  // 09
    {16, ParamType::Word},  // 10
    {18, ParamType::Byte},  // 11
};
constexpr ParamSpec kTableRowParams[] = {
    {0, ParamType::Float},  // 01
    {4, ParamType::Float},  // 02
    {8, ParamType::Float},  // 03
    {12, ParamType::Float},  // 04
    {16, ParamType::Word},  // 05
};

constexpr ParamSpec kRsbParams[] = {{0, ParamType::Byte}};

// Layer b: two words per record, the range of a package channel or its two flags.
constexpr ParamSpec kLayerBParams[] = {{0, ParamType::Word}, {2, ParamType::Word}};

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
