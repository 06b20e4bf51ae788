// Parameter descriptors: the constant description of every parameter of every layer.
// The operator menu edits through them; readParam and writeParam convert through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kt {

enum ParamKind : uint8_t {
    kNone = 0,
    kFloat32 = 2,
    kInt16 = 3,
    kInt8 = 4,
    kUint16 = 6,
    kIndirectUint16 = 0x86,   // bit 7: the record holds a reference to a live value
};

// One 16-byte descriptor entry, as the instrument keeps it.
struct ParamDescriptor {
    uint8_t kind;
    uint8_t reserved[3];
    float min;
    float max;
    int16_t offset;     // byte offset of the field inside its record
    uint8_t readOnly;   // 1 = view only
    uint8_t reserved15;
};
static_assert(sizeof(ParamDescriptor) == 16);

// The byte offset of a record field for a descriptor (and, next, a register map entry) of the
// given kind: compiling stops when the field's type does not hold that kind (a float kind on
// an int16 field, an int8 kind on a float...), so an entry can never address the wrong bytes.
template <typename Field>
consteval int16_t fieldOffset(size_t offset, ParamKind kind) {
    const bool fits = (kind == kFloat32 && std::is_same_v<Field, float>) ||
                      (kind == kInt16 && std::is_same_v<Field, int16_t>) ||
                      (kind == kInt8 && std::is_same_v<Field, int8_t>) ||
                      (kind == kUint16 && std::is_same_v<Field, uint16_t>) ||
                      // a live reading is kept in the record as an index to it
                      (kind == kIndirectUint16 && std::is_same_v<Field, uint32_t>);
    if (!fits) throw "the field's type does not hold the parameter's kind";
    if (offset > 0x7FFF) throw "the field lies beyond a descriptor's reach";
    return int16_t(offset);
}
#define KT_FIELD_OFFSET(Record, field, kind) \
    ::kt::fieldOffset<std::remove_cv_t<decltype(Record::field)>>(offsetof(Record, field), kind)

// One descriptor entry of a record field.
#define KT_PARAM(kind, min, max, Record, field, readOnly) \
    ParamDescriptor{kind, {}, min, max, KT_FIELD_OFFSET(Record, field, kind), readOnly, 0}

// Layer codes of the descriptor tables (the menu's layer numbers).
enum LayerCode : int {
    kLayerDevice = 0,
    kLayerInputs = 1,
    kLayerDiscrete = 2,
    kLayerMultiVar3 = 3,
    kLayerMultiVar6 = 6,
    kLayerLoops = 7,
    kLayerProcessing = 8,
    kLayerAnalogOut = 9,
    kLayerLogic = 10,
    kLayerB = 11,
    kLayerTables = 12,
};

// A table of descriptors; entry 0 is unused except in the layer-0 and table-row tables.
struct DescriptorTable {
    const ParamDescriptor* entries;
    int count;   // number of entries, including the unused entry 0
};

extern const ParamDescriptor kDeviceParamsTable[38];
extern const ParamDescriptor kInputChannelTable[21];
extern const ParamDescriptor kDiscreteInputTable[6];
extern const ParamDescriptor kMultiVarTable[22];
extern const ParamDescriptor kControlLoopTable[67];
extern const ParamDescriptor kProcessingTable[13];
extern const ParamDescriptor kAnalogOutputTable[13];
extern const ParamDescriptor kLogicTable[12];
extern const ParamDescriptor kLayerBTable[9];
extern const ParamDescriptor kTableRowTable[5];

// The descriptor table of a layer code 0..12 (3..6 share one); {nullptr, 0} for other codes.
DescriptorTable descriptorTable(int layerCode);

}  // namespace kt
