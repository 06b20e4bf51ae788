#include "core/coding.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kt {
namespace {

using Bytes = std::vector<uint8_t>;

// Each coding against bytes worked out by hand, both directions, plus a guard byte after the
// field so a store that writes one byte too many is caught.
struct Case16 {
    uint16_t value;
    Bytes le;
    Bytes be;
};

TEST(Coding, SixteenBitWordsBothOrders) {
    const Case16 cases[] = {
        {0x0000, {0x00, 0x00}, {0x00, 0x00}},
        {0x1234, {0x34, 0x12}, {0x12, 0x34}},
        {0x00FF, {0xFF, 0x00}, {0x00, 0xFF}},
        {0xFF00, {0x00, 0xFF}, {0xFF, 0x00}},
        {0xFFFF, {0xFF, 0xFF}, {0xFF, 0xFF}},   // -1 as a register
        {0x8001, {0x01, 0x80}, {0x80, 0x01}},
    };
    for (const Case16& c : cases) {
        SCOPED_TRACE(c.value);
        std::array<uint8_t, 3> buf{0, 0, 0xA5};
        storeLe16(buf.data(), c.value);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 2), c.le);
        EXPECT_EQ(buf[2], 0xA5);
        EXPECT_EQ(loadLe16(c.le.data()), c.value);
        storeBe16(buf.data(), c.value);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 2), c.be);
        EXPECT_EQ(buf[2], 0xA5);
        EXPECT_EQ(loadBe16(c.be.data()), c.value);
    }
}

struct Case32 {
    uint32_t value;
    Bytes le;
    Bytes wire;   // low register first, each register high byte first
};

TEST(Coding, ThirtyTwoBitLittleEndianAndWordSwapped) {
    const Case32 cases[] = {
        {0x00000000u, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {0x11223344u, {0x44, 0x33, 0x22, 0x11}, {0x33, 0x44, 0x11, 0x22}},
        {0x3F800000u, {0x00, 0x00, 0x80, 0x3F}, {0x00, 0x00, 0x3F, 0x80}},   // 1.0f
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x80000001u, {0x01, 0x00, 0x00, 0x80}, {0x00, 0x01, 0x80, 0x00}},
    };
    for (const Case32& c : cases) {
        SCOPED_TRACE(c.value);
        std::array<uint8_t, 5> buf{0, 0, 0, 0, 0xA5};
        storeLe32(buf.data(), c.value);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 4), c.le);
        EXPECT_EQ(loadLe32(c.le.data()), c.value);
        storeWordSwapped32(buf.data(), c.value);
        EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 4), c.wire);
        EXPECT_EQ(loadWordSwapped32(c.wire.data()), c.value);
        EXPECT_EQ(buf[4], 0xA5);
    }
}

TEST(Coding, FloatsKeepEveryBitPattern) {
    struct FloatCase {
        float value;
        Bytes le;
        Bytes wire;
    };
    const FloatCase cases[] = {
        {1.0f, {0x00, 0x00, 0x80, 0x3F}, {0x00, 0x00, 0x3F, 0x80}},
        {-2.5f, {0x00, 0x00, 0x20, 0xC0}, {0x00, 0x00, 0xC0, 0x20}},
        {0.1f, {0xCD, 0xCC, 0xCC, 0x3D}, {0xCC, 0xCD, 0x3D, 0xCC}},
        {-0.0f, {0x00, 0x00, 0x00, 0x80}, {0x00, 0x00, 0x80, 0x00}},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.value);
        std::array<uint8_t, 4> buf{};
        storeLeFloat(buf.data(), c.value);
        EXPECT_EQ(Bytes(buf.begin(), buf.end()), c.le);
        storeWireFloat(buf.data(), c.value);
        EXPECT_EQ(Bytes(buf.begin(), buf.end()), c.wire);
        EXPECT_EQ(std::bit_cast<uint32_t>(loadWireFloat(c.wire.data())),
                  std::bit_cast<uint32_t>(c.value));
        EXPECT_EQ(std::bit_cast<uint32_t>(loadLeFloat(c.le.data())),
                  std::bit_cast<uint32_t>(c.value));
    }
    // A NaN's payload survives the trip through both codings.
    const uint32_t nanBits = 0x7FC01234u;
    std::array<uint8_t, 4> buf{};
    storeWireFloat(buf.data(), std::bit_cast<float>(nanBits));
    EXPECT_EQ(std::bit_cast<uint32_t>(loadWireFloat(buf.data())), nanBits);
}

TEST(Coding, SixtyFourBitAndDouble) {
    std::array<uint8_t, 9> buf{};
    buf[8] = 0xA5;
    storeLe64(buf.data(), 0x0102030405060708ull);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 8),
              (Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(buf[8], 0xA5);
    EXPECT_EQ(loadLe64(buf.data()), 0x0102030405060708ull);

    storeLeDouble(buf.data(), 1.0);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(loadLeDouble(buf.data()), 1.0);
}

// The codings are usable in constant expressions, so frame layouts can be checked at compile time.
constexpr bool wireFloatAtCompileTime() {
    uint8_t b[4]{};
    storeWireFloat(b, 1.0f);
    return b[0] == 0x00 && b[1] == 0x00 && b[2] == 0x3F && b[3] == 0x80 && loadWireFloat(b) == 1.0f;
}
static_assert(wireFloatAtCompileTime());

}  // namespace
}  // namespace kt
