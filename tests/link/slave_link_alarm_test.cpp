// The controller's transmission alarm follows the frames its slave receives: RSB 409 stays off
// while a master polls every second and comes on a little over linkTimeoutAlt seconds after
// the last frame.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "link/modbus_rtu.h"
#include "link/modbus_slave.h"
#include "tests/support/firmware_fixture.h"

namespace kt {
namespace {

class SlaveLinkAlarm : public test::FirmwareTest {
protected:
    SlaveLinkAlarm() : slave(registers) {
        slave.setFrameHook(&ControllerRegisters::linkFrameReceived);
        device.networkAddress = 1;
        device.linkTimeoutAlt = 5;
    }

    // One read of register 2 by a master, as it arrives between two cycles.
    void poll(uint8_t slaveAddress = 1) {
        const ModbusRequest req = buildRead(slaveAddress, 1, ParamType::Word);
        slave.accept(req.bytes, req.length, nowUs);
        slave.takeReply(nowUs);
    }
    // Runs `seconds` of 40 ms cycles.
    void runFor(double seconds) {
        const int n = int(seconds / 0.04 + 0.5);
        cycles(n);
        nowUs += uint64_t(n) * 40000;
    }
    bool alarmOn() const {
        const bool bit = (memory.alarmWords[0] & (1u << 16)) != 0;
        EXPECT_EQ(bit, rsb[409] == 1);
        return rsb[409] == 1;
    }

    ControllerRegisters registers;
    ModbusSlave slave;
    uint64_t nowUs = 1000000;
};

TEST_F(SlaveLinkAlarm, OffWhilePolledOnAfterTheTimeout) {
    for (int second = 0; second < 20; ++second) {
        poll();
        runFor(1.0);
        ASSERT_FALSE(alarmOn()) << second;
    }
    poll();
    runFor(4.8);
    EXPECT_FALSE(alarmOn());
    runFor(0.4);
    EXPECT_TRUE(alarmOn()) << "a little over 5 s after the last frame";
    poll();
    runFor(0.04);
    EXPECT_FALSE(alarmOn()) << "the next frame clears it at once";
}

TEST_F(SlaveLinkAlarm, OnlyFramesForThisControllerCount) {
    for (int second = 0; second < 7; ++second) {
        poll(2);   // another controller on the same line
        runFor(1.0);
    }
    EXPECT_TRUE(alarmOn());
    // Without a network number the controller keeps no watch on the link at all.
    device.networkAddress = 0;
    runFor(0.08);
    EXPECT_FALSE(alarmOn());
    runFor(10.0);
    EXPECT_FALSE(alarmOn());
}

}  // namespace
}  // namespace kt
