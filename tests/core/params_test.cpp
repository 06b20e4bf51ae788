#include <gtest/gtest.h>

#include <cstring>

#include "core/descriptors.h"
#include "core/memory.h"
#include "core/params.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

using test::FirmwareTest;

class ParamsTest : public FirmwareTest {};

TEST_F(ParamsTest, SignedByteRoundTrip) {
    // ControlLoop.direction is an int8 with range -1..1
    writeParam(7, 3, 23, -1.0f);
    EXPECT_EQ(memory.structure.controlLoops[3].direction, -1);
    EXPECT_EQ(readParam(7, 3, 23), -1.0f);
}

TEST_F(ParamsTest, IntegerKindsTruncateTowardZero) {
    struct Case { float in; float out; } cases[] = {{12.9f, 12}, {-0.5f, 0}, {-12.9f, -12}, {0.999f, 0}};
    for (const Case& c : cases) {
        writeParam(1, 0, 17, c.in);   // tableStart, int16
        EXPECT_EQ(readParam(1, 0, 17), c.out) << c.in;
        writeParam(1, 0, 4, c.in);    // filterTime, int8
        EXPECT_EQ(readParam(1, 0, 4), c.out) << c.in;
    }
}

TEST_F(ParamsTest, WordStoreLeavesNeighbourUntouched) {
    InputChannel& ch = memory.structure.inputChannels[5];
    ch.invert = 1;          // offset 42, right after tableStart
    writeParam(1, 5, 17, 65535.0f);
    EXPECT_EQ(ch.invert, 1);
    EXPECT_EQ(readParam(1, 5, 17), -1.0f);   // int16: sign-extended
    writeParam(13, 4, 2, 65535.0f);          // aiRawMax, uint16: zero-extended
    EXPECT_EQ(readParam(13, 4, 2), 65535.0f);
}

TEST_F(ParamsTest, FloatStoredAsIs) {
    writeParam(7, 0, 14, 2.345f);
    EXPECT_FLOAT_EQ(memory.structure.controlLoops[0].kp, 2.345f);
    EXPECT_FLOAT_EQ(readParam(7, 0, 14), 2.345f);
}

TEST_F(ParamsTest, LayerAddressing) {
    writeParam(4, 2, 14, 7.0f);   // layer 4 record 2 = multi-variable block 17
    EXPECT_EQ(memory.structure.multiVarBlocks[17].k1, 7.0f);
    writeParam(11, 0, 300, 3.7f);  // RSB
    EXPECT_EQ(memory.rsb[300], 3);
    EXPECT_EQ(readParam(11, 0, 300), 3.0f);
    writeParam(12, 0, 13, 9.5f);   // tables: row 2 (0-based), entry 2 = rowTi
    EXPECT_EQ(memory.structure.tableRows[2].rowTi, 9.5f);
    writeParam(12, 0, 2000, 44.0f);  // last row, rowRsb
    EXPECT_EQ(memory.structure.tableRows[399].rowRsb, 44);
    writeParam(14, 5, 2, 1234.0f);   // analog-output calibration group
    EXPECT_EQ(memory.structure.aoCalibration[5].rawMax, 1234);
    writeParam(15, 2, 1, -1.0f);     // package flags
    EXPECT_EQ(memory.structure.packageFlags[2].flag1, -1);
    writeParam(0, 0, 37, 4321.0f);
    EXPECT_EQ(memory.structure.device.serialNumber, 4321);
}

TEST_F(ParamsTest, IndirectReadingFollowsTheReferenceAndIsNeverWritten) {
    memory.aiRawValues[7] = 555;
    memory.aoRawValues[1] = 77;
    EXPECT_EQ(readParam(13, 7, 3), 555.0f);
    EXPECT_EQ(readParam(14, 1, 3), 77.0f);
    const uint32_t before = memory.structure.aiCalibration[7].reading;
    writeParam(13, 7, 3, 1.0f);
    EXPECT_EQ(memory.structure.aiCalibration[7].reading, before);
    EXPECT_EQ(memory.aiRawValues[7], 555);
}

TEST_F(ParamsTest, OutsideTheLayerNothingIsTouched) {
    ControllerMemory before;
    std::memcpy(&before, &memory, sizeof memory);
    struct Address { int layer, record, param; } bad[] = {
        {-1, 0, 1}, {16, 0, 1}, {0, 1, 0}, {0, 0, 38}, {0, 0, -1}, {1, 62, 1}, {1, -1, 1},
        {1, 0, 0}, {1, 0, 21}, {2, 24, 1}, {3, 15, 1}, {6, 0, 22}, {7, 8, 1}, {7, 0, 67},
        {8, 8, 1}, {9, 6, 1}, {10, 18, 1}, {10, 0, 12}, {11, 0, 534}, {11, 1, 12}, {11, 0, -1},
        {12, 0, 0}, {12, 0, 2001}, {12, 1, 1}, {13, 30, 1}, {13, 0, 4}, {14, 6, 1}, {14, 0, 4},
        {15, 6, 1}, {15, 0, 3},
    };
    for (const Address& a : bad) {
        EXPECT_EQ(readParam(a.layer, a.record, a.param), 0.0f) << a.layer << " " << a.record << " " << a.param;
        writeParam(a.layer, a.record, a.param, 99.0f);
    }
    EXPECT_EQ(std::memcmp(&before, &memory, sizeof memory), 0);
}

TEST_F(ParamsTest, NonFiniteAndHugeValuesAreDefined) {
    writeParam(1, 0, 17, 1e30f);
    writeParam(1, 0, 4, -1e30f);
    writeParam(7, 0, 58, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(memory.structure.controlLoops[0].mode, 0);
    // The largest float below 2^31 is still an int32 and keeps its own low bits.
    writeParam(1, 0, 17, 2147483520.0f);   // 0x7FFFFF80
    EXPECT_EQ(readParam(1, 0, 17), -128.0f);
    writeParam(1, 0, 17, 2147483648.0f);   // beyond: saturates
    EXPECT_EQ(readParam(1, 0, 17), -1.0f);
}

TEST(Descriptors, EveryTableHasItsParameterCount) {
    struct Case { int code; int last; } cases[] = {{0, 37}, {1, 20}, {2, 5}, {3, 21}, {6, 21}, {7, 66},
                                                   {8, 12}, {9, 12}, {10, 11}, {11, 533}, {12, 2000},
                                                   {13, 3}, {14, 3}, {15, 2}};
    for (const Case& c : cases) EXPECT_EQ(lastParam(c.code), c.last) << c.code;
    // layer b: entries 3 and 6 are the live references, shown only
    EXPECT_EQ(kLayerBTable[3].kind, kIndirectUint16);
    EXPECT_EQ(kLayerBTable[6].kind, kIndirectUint16);
    EXPECT_EQ(kLayerBTable[3].readOnly, 1);
    EXPECT_EQ(kControlLoopTable[66].offset, 176);
    EXPECT_EQ(kControlLoopTable[63].kind, kInt16);
    EXPECT_EQ(kControlLoopTable[14].min, 0.1f);
    EXPECT_EQ(kDiscreteInputTable[4].offset, 8);
}

}  // namespace
}  // namespace kt
