#include "link/register_access.h"

#include <gtest/gtest.h>

#include "core/memory.h"

namespace kt {
namespace {

class RegisterAccessTest : public ::testing::Test {
protected:
    RegisterAccessTest() { resetMemory(); }
    ~RegisterAccessTest() override { resetMemory(); }

    static RegisterRef at(int number) {
        const auto r = lookupAddress(number - 1);
        EXPECT_TRUE(r) << number;
        return r.value_or(RegisterRef{});
    }
    ControllerRegisters registers;
};

// The transfer's mapping lands in the fields the register list names.
TEST_F(RegisterAccessTest, EntriesReachTheirFields) {
    registers.write(at(7), 5.0f);   // register address 6: device parameter 6
    EXPECT_EQ(memory.structure.device.interFrameDelay, 5);
    registers.write(at(6501), 1.0f);
    EXPECT_EQ(memory.rsb[12], 1);
    registers.write(at(7021), -1.0f);
    EXPECT_EQ(memory.rsb[532], -1);
    registers.write(at(11099), 123.0f);   // Tabl 4005
    EXPECT_EQ(memory.structure.tableRows[399].rowRsb, 123);
    registers.write(at(3346), 0.25f);   // 3F21
    EXPECT_EQ(memory.structure.multiVarBlocks[14].output, 0.25f);
    registers.write(at(11422), 200.0f);   // b608
    EXPECT_EQ(memory.structure.packageFlags[5].flag2, 200);
    registers.write(at(11372), 4000.0f);   // P3 b205: analog-output range of package 3
    EXPECT_EQ(memory.structure.aoCalibration[5].rawMax, 4000);
}

TEST_F(RegisterAccessTest, ValuesConvertAsReadParamDoes) {
    const RegisterRef direction = *lookupAddress(4900 + 34);   // 7123, a signed byte
    registers.write(direction, -1.0f);
    EXPECT_EQ(registers.read(direction), -1.0f);
    const RegisterRef word = at(2);
    registers.write(word, 12.9f);
    EXPECT_EQ(registers.read(word), 12.0f);
    const RegisterRef pvMin = at(55);
    registers.write(pvMin, -123.5f);
    EXPECT_EQ(registers.read(pvMin), -123.5f);
    EXPECT_EQ(memory.structure.inputChannels[0].pvMin, -123.5f);
}

}  // namespace
}  // namespace kt
