// The slave against independent masters over a pseudo-terminal: libmodbus as a client, and
// Debian's mbpoll as a separate program, both reading and writing byte and word registers;
// our own framing reads a float with quantity 1 and writes one with the count 0x0202.
#include <errno.h>
#include <fcntl.h>
#include <modbus/modbus.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "link/modbus_rtu.h"
#include "link/modbus_slave.h"
#include "link/pseudo_terminal.h"
#include "link/slave_pump.h"
#include "tests/support/register_table.h"

namespace kt {
namespace {

constexpr int kAddress = 3;

class SlaveOverPty : public ::testing::Test {
protected:
    SlaveOverPty() : slave(table) {}

    void SetUp() override {
        table.set(6, float(kAddress));   // networkAddress
        slave.setLineSpeed(0);
        ASSERT_TRUE(pty.open());
        server = std::thread([this] {
            SlavePump pump(slave, pty.masterFd());
            while (!stopping && pump.pump(10)) {
            }
        });
    }
    void TearDown() override {
        stopping = true;
        if (server.joinable()) server.join();
        if (ctx) {
            modbus_close(ctx);
            modbus_free(ctx);
        }
    }

    modbus_t* client() {
        ctx = modbus_new_rtu(pty.path().c_str(), 19200, 'E', 8, 1);
        EXPECT_NE(ctx, nullptr);
        modbus_set_slave(ctx, kAddress);
        EXPECT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
        modbus_set_response_timeout(ctx, 0, 300000);
        return ctx;
    }

    // Runs a program and returns what it printed.
    static std::string run(const std::string& command) {
        std::string out;
        FILE* p = popen(command.c_str(), "r");
        if (p == nullptr) return out;
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
        return out;
    }

    test::RegisterTable table;
    ModbusSlave slave;
    PseudoTerminal pty;
    std::thread server;
    std::atomic<bool> stopping{false};
    modbus_t* ctx = nullptr;
};

TEST_F(SlaveOverPty, LibmodbusReadsAndWrites) {
    table.set(2, 1234.0f);   // 0101, word
    table.set(51, 7.0f);     // P1 1101, byte
    table.set(55, 1.0f);     // P1 1105, float
    modbus_t* c = client();
    uint16_t regs[2] = {};
    ASSERT_EQ(modbus_read_registers(c, 1, 1, regs), 1) << modbus_strerror(errno);
    EXPECT_EQ(regs[0], 1234);
    ASSERT_EQ(modbus_read_registers(c, 50, 1, regs), 1);
    EXPECT_EQ(regs[0], 7);
    ASSERT_EQ(modbus_read_registers(c, 54, 2, regs), 2);
    EXPECT_EQ(regs[0], 0x0000);   // low half first
    EXPECT_EQ(regs[1], 0x3F80);

    ASSERT_EQ(modbus_write_register(c, 1, 0xFFFF), 1) << modbus_strerror(errno);
    EXPECT_EQ(table.at(2), 65535.0f);
    ASSERT_EQ(modbus_write_register(c, 50, 44), 1);
    EXPECT_EQ(table.at(51), 44.0f);
    const uint16_t half[2] = {0x0000, 0xC020};   // -2.5, low half first
    ASSERT_EQ(modbus_write_registers(c, 54, 2, half), 2) << modbus_strerror(errno);
    EXPECT_EQ(table.at(55), -2.5f);
}

TEST_F(SlaveOverPty, LibmodbusSeesTheExceptions) {
    modbus_t* c = client();
    uint16_t reg = 0;
    EXPECT_EQ(modbus_read_registers(c, 79, 1, &reg), -1);
    EXPECT_EQ(errno, EMBXILADD) << "a gap";
    EXPECT_EQ(modbus_read_registers(c, 55, 1, &reg), -1);
    EXPECT_EQ(errno, EMBXILADD) << "second half of a float";
    EXPECT_EQ(modbus_read_input_registers(c, 1, 1, &reg), -1);
    EXPECT_EQ(errno, EMBXILFUN);
    EXPECT_EQ(modbus_write_register(c, 54, 1), -1);
    EXPECT_EQ(errno, EMBXILADD) << "a float is not written one register at a time";
    const uint8_t zeroQuantity[] = {kAddress, 3, 0, 1, 0, 0};
    ASSERT_GT(modbus_send_raw_request(c, zeroQuantity, sizeof zeroQuantity), 0);
    uint8_t rsp[MODBUS_RTU_MAX_ADU_LENGTH];
    ASSERT_EQ(modbus_receive_confirmation(c, rsp), 5);
    EXPECT_EQ(rsp[1], 0x83);
    EXPECT_EQ(rsp[2], MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    // Another slave's request goes unanswered, and the link is still in step after it.
    modbus_set_slave(c, kAddress + 1);
    EXPECT_EQ(modbus_read_registers(c, 1, 1, &reg), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    modbus_set_slave(c, kAddress);
    EXPECT_EQ(modbus_read_registers(c, 1, 1, &reg), 1);
}

TEST_F(SlaveOverPty, OurFramingWithTheControllersFloatForms) {
    const int fd = ::open(pty.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    auto transact = [&](const ModbusRequest& req) {
        ModbusRtu rtu;
        rtu.start(req);
        EXPECT_EQ(::write(fd, req.bytes, req.length), ssize_t(req.length));
        ReplyEvent e;
        pollfd p{fd, POLLIN, 0};
        while (e.status != ReplyStatus::Complete && poll(&p, 1, 300) > 0) {
            uint8_t b;
            if (::read(fd, &b, 1) != 1) break;
            e = rtu.acceptByte(b);
        }
        return e;
    };
    const RegisterRef pvMax = *lookupAddress(56);   // P1 1106
    ASSERT_EQ(pvMax.type, ParamType::Float);
    EXPECT_EQ(transact(buildWrite(kAddress, pvMax.address, pvMax.type, 950.5f)).status, ReplyStatus::Complete);
    EXPECT_EQ(table.at(57), 950.5f);
    const ReplyEvent e = transact(buildRead(kAddress, pvMax.address, pvMax.type));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_EQ(e.value, 950.5f);
    ::close(fd);
}

TEST_F(SlaveOverPty, MbpollReadsAndWrites) {
    table.set(2, 4321.0f);
    const std::string base = "mbpoll -m rtu -b 19200 -P even -a " + std::to_string(kAddress) +
                             " -t 4 -0 -1 -q -o 1 " + pty.path();
    const std::string read = run(base + " -r 1 -c 1 2>&1");
    EXPECT_NE(read.find("[1]: \t4321"), std::string::npos) << read;
    run(base + " -r 50 -- 99 2>&1");
    EXPECT_EQ(table.at(51), 99.0f);
    const std::string after = run(base + " -r 50 -c 1 2>&1");
    EXPECT_NE(after.find("[50]: \t99"), std::string::npos) << after;
}

}  // namespace
}  // namespace kt
