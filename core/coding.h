// Fixed-width byte-order coding for everything that leaves or enters the program as bytes:
// project files (little-endian words, double words and IEEE numbers) and the controller's
// serial link (big-endian registers, and floats sent as two registers low half first).
//
// Every function reads or writes exactly the bytes its name says, through a pointer the caller
// has already checked against its buffer; none keeps state. All are constexpr so frame
// layouts can be checked at compile time.
#pragma once

#include <bit>
#include <cstdint>

namespace kt {

// ---------------------------------------------------------------- little-endian

constexpr uint16_t loadLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr void storeLe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

constexpr uint32_t loadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
           (uint32_t(p[3]) << 24);
}

constexpr void storeLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr uint64_t loadLe64(const uint8_t* p) {
    return uint64_t(loadLe32(p)) | (uint64_t(loadLe32(p + 4)) << 32);
}

constexpr void storeLe64(uint8_t* p, uint64_t v) {
    storeLe32(p, static_cast<uint32_t>(v));
    storeLe32(p + 4, static_cast<uint32_t>(v >> 32));
}

// IEEE 754 numbers stored little-endian, as the project file keeps them.
constexpr float loadLeFloat(const uint8_t* p) { return std::bit_cast<float>(loadLe32(p)); }
constexpr void storeLeFloat(uint8_t* p, float v) { storeLe32(p, std::bit_cast<uint32_t>(v)); }
constexpr double loadLeDouble(const uint8_t* p) { return std::bit_cast<double>(loadLe64(p)); }
constexpr void storeLeDouble(uint8_t* p, double v) { storeLe64(p, std::bit_cast<uint64_t>(v)); }

// ---------------------------------------------------------------- big-endian (register order)

constexpr uint16_t loadBe16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

constexpr void storeBe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

// ---------------------------------------------------------------- the controller's float pair
// The controller carries a float in two registers, the low 16-bit half first, each register
// high byte first. With b0 the least and b3 the most significant byte of the number, the four
// bytes on the wire are b1 b0 b3 b2.

constexpr uint32_t loadWordSwapped32(const uint8_t* p) {
    return uint32_t(loadBe16(p)) | (uint32_t(loadBe16(p + 2)) << 16);
}

constexpr void storeWordSwapped32(uint8_t* p, uint32_t v) {
    storeBe16(p, static_cast<uint16_t>(v));
    storeBe16(p + 2, static_cast<uint16_t>(v >> 16));
}

constexpr float loadWireFloat(const uint8_t* p) {
    return std::bit_cast<float>(loadWordSwapped32(p));
}

constexpr void storeWireFloat(uint8_t* p, float v) {
    storeWordSwapped32(p, std::bit_cast<uint32_t>(v));
}

}  // namespace kt
