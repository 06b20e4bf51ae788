// The register catalogue: every parameter, binary state register and program-table entry of
// the controller as the Modbus link numbers it. Everything here is computed from one constant
// table of sixteen register groups, `RegisterMap`: the register address of a parameter, its
// value type on the wire, the parameter code the instrument shows, and its description.
//
// Plain C++, no I/O. The memory image is not visible through this header: the record positions
// in `RegisterGroup` are byte offsets into it, and `firmwareLocation` names the layer code,
// record and parameter number under which readParam/writeParam reach the same value.
//
//   for (const kt::RegisterRef& r : kt::catalogue())          // all 6156 entries in map order
//       row(r.code().view(), r.registerNumber(), r.description());
//   if (auto r = kt::lookupAddress(address)) use(r->type);     // one register address
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace kt {

// ---------------------------------------------------------------- the map

// How a parameter travels: one register for byte and word values, two for a float.
enum class ParamType : uint8_t {
    Byte = 1,    // unsigned 8-bit value in the low byte of one register
    Word = 2,    // unsigned 16-bit value, high byte first
    Float = 4,   // IEEE single, low 16-bit half first, each half high byte first
};

constexpr int registersUsed(ParamType t) { return t == ParamType::Float ? 2 : 1; }

// One parameter of a group's blocks.
struct ParamSpec {
    uint8_t recordOffset;   // byte offset of the field inside the block's record
    ParamType type;
};

// One row of the register map.
struct RegisterGroup {
    uint16_t blockCount;       // 0 in the terminating row
    uint16_t paramsPerBlock;
    uint32_t blockRecords;     // byte offset of the first block record in the memory image
    uint16_t recordSize;       // distance between consecutive block records, bytes
    uint16_t firstAddress;     // register address of parameter 1 of block 0
    uint16_t stride;           // register addresses between consecutive blocks
    uint16_t reserved;         // always 0
    const ParamSpec* params;   // paramsPerBlock entries in parameter-number order
};

constexpr int kRegisterGroupCount = 16;

// The sixteen groups in map order, then a row whose block count is 0.
extern const RegisterGroup RegisterMap[kRegisterGroupCount + 1];

// Entries in the whole catalogue (one per parameter of every block), derived from the map.
extern const int kCatalogueEntryCount;

// Address of parameter `param` (1-based) of parameter list `group` relative to its block's
// first register: the registers taken by the parameters before it.
int registerOffset(int group, int param);
// Registers one block of the group takes: the sum over its parameter list.
int registersPerBlock(int group);

// ---------------------------------------------------------------- one entry

// The parameter code the instrument shows, such as "0101", "P2 1A01", "RSB 012", "b608".
struct ParamCode {
    char text[32];
    std::string_view view() const { return text; }
};

// One catalogue entry: where it sits in the map and how it travels.
struct RegisterRef {
    uint8_t group = 0;       // 0..15, position in RegisterMap
    uint16_t block = 0;      // 0-based block within the group
    uint8_t param = 1;       // 1-based parameter number within the block
    ParamType type = ParamType::Word;
    uint16_t address = 0;    // 0-based register address on the wire
    uint16_t index = 0;      // 0-based position in map order (the browser's grid row - 1)

    int registerNumber() const { return address + 1; }   // what the user sees and types
    const RegisterGroup& registerGroup() const { return RegisterMap[group]; }
    const ParamSpec& paramSpec() const { return RegisterMap[group].params[param - 1]; }
    ParamCode code() const;
    // Empty for program-table rows and for RSB numbers without a text.
    std::string_view description() const;

    friend bool operator==(const RegisterRef&, const RegisterRef&) = default;
};

// The entry at a register address, or nothing: a gap between blocks, the second register of
// a float and every address outside the map are not found.
std::optional<RegisterRef> lookupAddress(int address);

// The same answer by the instrument's own rule (walk the map in order and stop as soon as an
// address beyond the one sought comes up). lookupAddress gives identical answers faster.
std::optional<RegisterRef> lookupAddressByWalk(int address);

// The entry at a map position 0..kCatalogueEntryCount-1, or nothing.
std::optional<RegisterRef> entryAt(int index);

// ---------------------------------------------------------------- walking the map

class CatalogueIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RegisterRef;
    using difference_type = std::ptrdiff_t;
    using pointer = const RegisterRef*;
    using reference = const RegisterRef&;

    CatalogueIterator() = default;
    explicit CatalogueIterator(int index);

    reference operator*() const { return ref_; }
    pointer operator->() const { return &ref_; }
    CatalogueIterator& operator++();
    CatalogueIterator operator++(int) {
        CatalogueIterator old = *this;
        ++*this;
        return old;
    }
    friend bool operator==(const CatalogueIterator& a, const CatalogueIterator& b) {
        return a.position_ == b.position_;
    }

private:
    RegisterRef ref_;
    int position_ = 0;
};

// All entries in map order: group by group, block by block, parameter by parameter, so the
// addresses grow strictly.
struct Catalogue {
    CatalogueIterator begin() const { return CatalogueIterator(0); }
    CatalogueIterator end() const { return CatalogueIterator(kCatalogueEntryCount); }
    int size() const { return kCatalogueEntryCount; }
};

inline Catalogue catalogue() { return {}; }

// ---------------------------------------------------------------- the firmware's address

// Layer code, record index and parameter number under which readParam/writeParam reach the
// value of a catalogue entry. Device parameters and RSBs are numbered by the parameter (record
// 0), program-table rows run through one parameter number (row x 5 + column + 1).
struct ParamLocation {
    int layerCode;
    int record;
    int paramNo;
    friend bool operator==(const ParamLocation&, const ParamLocation&) = default;
};

ParamLocation firmwareLocation(const RegisterRef& ref);

// ---------------------------------------------------------------- RSB descriptions

// The description of every RSB number, built by rule from the alarm texts of the string
// table; the numbers without a rule are empty.
class RsbDescriptions {
public:
    static constexpr int kCount = 543;   // RSB 0..542

    // Builds the table from the string table as it is now (after a language module loaded).
    RsbDescriptions();

    // The text of an RSB number; empty for numbers without a text and outside 0..542.
    std::string_view operator[](int rsb) const;

private:
    std::string texts_[kCount];
};

// The program's table, built on first use.
const RsbDescriptions& rsbDescriptions();

}  // namespace kt
