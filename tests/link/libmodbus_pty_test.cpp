// Our frames against an independent Modbus implementation over a pseudo-terminal pair:
// libmodbus as the slave answers our requests, and as the master its requests must be
// byte-identical to ours and accept the replies we encode.
#include <fcntl.h>
#include <modbus/modbus.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "link/modbus_rtu.h"

namespace kt {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kSlave = 17;

class PtyPair {
public:
    PtyPair() {
        char name[128];
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        path_ = name;
        termios t{};
        tcgetattr(master_, &t);
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
    }
    ~PtyPair() {
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    bool ok() const { return master_ >= 0; }
    const std::string& path() const { return path_; }

    void write(const Bytes& b) const { ASSERT_EQ(::write(master_, b.data(), b.size()), ssize_t(b.size())); }
    void write(const ModbusRequest& r) const { write(Bytes(r.bytes, r.bytes + r.length)); }

    // Reads up to n bytes, waiting at most `ms` for each.
    Bytes read(size_t n, int ms = 1000) const {
        Bytes out;
        while (out.size() < n) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, ms) <= 0) break;
            uint8_t buf[64];
            const ssize_t got = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
            if (got <= 0) break;
            out.insert(out.end(), buf, buf + got);
        }
        return out;
    }

    // Feeds reply bytes into our parser until it completes or the line stays silent.
    ReplyEvent transact(ModbusRtu& rtu, const ModbusRequest& request, int silenceMs = 300) const {
        rtu.start(request);
        write(request);
        ReplyEvent last;
        for (;;) {
            const Bytes b = read(1, silenceMs);
            if (b.empty()) return last;
            last = rtu.acceptByte(b[0]);
            if (last.status == ReplyStatus::Complete) return last;
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

modbus_t* openRtu(const std::string& path) {
    modbus_t* ctx = modbus_new_rtu(path.c_str(), 19200, 'E', 8, 1);
    if (ctx == nullptr) return nullptr;
    modbus_set_slave(ctx, kSlave);
    if (modbus_connect(ctx) != 0) {
        modbus_free(ctx);
        return nullptr;
    }
    return ctx;
}

// libmodbus serves 16 holding registers; each test request is answered (or refused with an
// exception) by one modbus_receive/modbus_reply round.
class LibmodbusSlave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ctx = openRtu(pty.path());
        ASSERT_NE(ctx, nullptr) << modbus_strerror(errno);
        mapping = modbus_mapping_new(0, 0, 16, 0);
        mapping->tab_registers[4] = 0xFFFF;
        mapping->tab_registers[5] = 7;
        modbus_set_indication_timeout(ctx, 0, 100000);
        server = std::thread([this] {
            uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
            while (!stopping) {
                const int n = modbus_receive(ctx, query);
                if (n > 0) modbus_reply(ctx, query, n, mapping);
            }
        });
    }
    void TearDown() override {
        stopping = true;
        if (server.joinable()) server.join();
        if (mapping) modbus_mapping_free(mapping);
        if (ctx) {
            modbus_close(ctx);
            modbus_free(ctx);
        }
    }

    PtyPair pty;
    modbus_t* ctx = nullptr;
    modbus_mapping_t* mapping = nullptr;
    std::thread server;
    std::atomic<bool> stopping{false};
    ModbusRtu rtu;
};

TEST_F(LibmodbusSlave, ReadsOfWordAndByteRegisters) {
    ReplyEvent e = pty.transact(rtu, buildRead(kSlave, 4, ParamType::Word));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_EQ(e.value, 65535.0f);
    e = pty.transact(rtu, buildRead(kSlave, 5, ParamType::Byte));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_EQ(e.value, 7.0f);
}

TEST_F(LibmodbusSlave, WritesAreEchoedAndStored) {
    ReplyEvent e = pty.transact(rtu, buildWrite(kSlave, 2, ParamType::Word, -1.0f));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    e = pty.transact(rtu, buildWrite(kSlave, 3, ParamType::Byte, 300.0f));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    e = pty.transact(rtu, buildRead(kSlave, 2, ParamType::Word));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_EQ(e.value, 65535.0f);
    e = pty.transact(rtu, buildRead(kSlave, 3, ParamType::Byte));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_EQ(e.value, 44.0f);   // 300 modulo 256, high byte 0
}

TEST_F(LibmodbusSlave, ExceptionRepliesNeverComplete) {
    // Address 100 is outside libmodbus's map: it answers with exception 2 (5 bytes).
    ReplyEvent e = pty.transact(rtu, buildRead(kSlave, 100, ParamType::Word));
    EXPECT_EQ(e.status, ReplyStatus::Pending);
    EXPECT_EQ(rtu.fill(), 5u);
    EXPECT_TRUE(rtu.outstanding());
    e = pty.transact(rtu, buildWrite(kSlave, 100, ParamType::Word, 1.0f));
    EXPECT_EQ(e.status, ReplyStatus::Pending);
    rtu.stop();
    // The link is still in step afterwards.
    e = pty.transact(rtu, buildRead(kSlave, 4, ParamType::Word));
    EXPECT_EQ(e.status, ReplyStatus::Complete);
}

class LibmodbusMaster : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ctx = openRtu(pty.path());
        ASSERT_NE(ctx, nullptr) << modbus_strerror(errno);
        modbus_set_response_timeout(ctx, 1, 0);
    }
    void TearDown() override {
        if (ctx) {
            modbus_close(ctx);
            modbus_free(ctx);
        }
    }
    static Bytes frame(const ModbusRequest& r) { return Bytes(r.bytes, r.bytes + r.length); }

    PtyPair pty;
    modbus_t* ctx = nullptr;
};

TEST_F(LibmodbusMaster, ItsReadIsOurReadAndTakesOurReply) {
    uint16_t value = 0;
    int rc = -1;
    std::thread master([&] { rc = modbus_read_registers(ctx, 1, 1, &value); });
    const Bytes request = pty.read(8);
    EXPECT_EQ(request, frame(buildRead(kSlave, 1, ParamType::Word)));
    // The reply our encoding gives for -1 as a word.
    uint8_t reply[7] = {kSlave, 3, 2};
    encodeValue(ParamType::Word, -1.0f, reply + 3);
    appendCrc(reply, 5);
    pty.write(Bytes(reply, reply + 7));
    master.join();
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(value, 65535);
}

TEST_F(LibmodbusMaster, ItsWriteIsOurWrite) {
    struct Case {
        int address;
        uint16_t value;
        ModbusRequest ours;
    };
    const Case cases[] = {
        {4, 0xFFFF, buildWrite(kSlave, 4, ParamType::Word, -1.0f)},
        {50, 0x002C, buildWrite(kSlave, 50, ParamType::Byte, 300.0f)},
        {11421, 1234, buildWrite(kSlave, 11421, ParamType::Word, 1234.9f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        int rc = -1;
        std::thread master([&] { rc = modbus_write_register(ctx, c.address, c.value); });
        const Bytes request = pty.read(8);
        EXPECT_EQ(request, frame(c.ours));
        pty.write(request);   // the echo
        master.join();
        EXPECT_EQ(rc, 1);
    }
}

}  // namespace
}  // namespace kt
