#include "link/modbus_slave.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/coding.h"
#include "link/modbus_rtu.h"
#include "tests/support/register_table.h"

namespace kt {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes withCrc(Bytes frame) {
    const uint16_t crc = crc16(frame.data(), frame.size());
    frame.push_back(uint8_t(crc));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

Bytes floatBytes(float v) {
    uint8_t b[4];
    storeWireFloat(b, v);
    return Bytes(b, b + 4);
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SlaveTest : public ::testing::Test {
protected:
    SlaveTest() : slave(table) {
        table.set(6, 1.0f);   // networkAddress: device parameter 5, register number 6
        slave.setLineSpeed(19200);
        slave.setFrameHook([this] { ++frames; });
    }

    // Sends the bytes in one burst at the current time and returns the reply that follows
    // (empty when there is none), as a master waiting for its answer would see it.
    Bytes exchange(const Bytes& request) {
        slave.accept(request.data(), request.size(), now);
        now += 10000;
        slave.idle(now);
        const auto r = slave.takeReply(now);
        return r ? Bytes(r->bytes, r->bytes + r->length) : Bytes{};
    }

    test::RegisterTable table;
    ModbusSlave slave;
    uint64_t now = 1000000;
    int frames = 0;
};

TEST_F(SlaveTest, Reads) {
    table.set(2, 1234.0f);      // 0101, word
    table.set(51, 7.0f);        // P1 1101, byte
    table.set(52, 2.0f);
    table.set(53, -1.0f);       // a signed byte of -1 travels as its low byte
    table.set(55, 1.0f);        // P1 1105, float
    table.set(7021, 1.0f);      // RSB 532
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;   // without the CRC
    };
    const Case cases[] = {
        {"word", {1, 3, 0, 1, 0, 1}, {1, 3, 2, 0x04, 0xD2}},
        {"float with quantity 1: all four bytes", {1, 3, 0, 54, 0, 1}, concat({1, 3, 4}, floatBytes(1.0f))},
        {"float as two registers", {1, 3, 0, 54, 0, 2}, concat({1, 3, 4}, floatBytes(1.0f))},
        {"a run of byte registers", {1, 3, 0, 50, 0, 3}, {1, 3, 6, 0, 7, 0, 2, 0, 0xFF}},
        {"a run that ends on half a float", {1, 3, 0, 52, 0, 3}, {1, 3, 6, 0, 0xFF, 0, 0, 0x00, 0x00}},
        {"RSB 532", {1, 3, 0x1B, 0x6C, 0, 1}, {1, 3, 2, 0, 1}},
        {"second half of a float alone", {1, 3, 0, 55, 0, 1}, {1, 0x83, 2}},
        {"address 0", {1, 3, 0, 0, 0, 1}, {1, 0x83, 2}},
        {"gap after block 1", {1, 3, 0, 79, 0, 1}, {1, 0x83, 2}},
        {"run across a gap", {1, 3, 0, 76, 0, 4}, {1, 0x83, 2}},
        {"beyond the map", {1, 3, 0xFF, 0xFF, 0, 1}, {1, 0x83, 2}},
        {"quantity 0", {1, 3, 0, 1, 0, 0}, {1, 0x83, 3}},
        {"quantity 126", {1, 3, 0, 1, 0, 126}, {1, 0x83, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exchange(withCrc(c.request)), withCrc(c.reply));
    }
    EXPECT_TRUE(table.writes.empty());
}

TEST_F(SlaveTest, Writes) {
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;   // without the CRC; empty: the echo of the request
        std::vector<test::RegisterTable::Write> writes;
    };
    const Case cases[] = {
        {"word", {1, 6, 0, 1, 0xFF, 0xFF}, {}, {{1, 65535.0f}}},
        {"byte", {1, 6, 0, 50, 0, 44}, {}, {{50, 44.0f}}},
        {"float pair, the controller's count 0x0202", concat({1, 16, 0, 54, 2, 2, 4}, floatBytes(1.0f)),
         {1, 16, 0, 54, 2, 2}, {{54, 1.0f}}},
        {"float pair, the standard count", concat({1, 16, 0, 54, 0, 2, 4}, floatBytes(-2.5f)),
         {1, 16, 0, 54, 0, 2}, {{54, -2.5f}}},
        {"a run of words, a byte and a float",
         concat({1, 16, 0x0B, 0x5E, 0, 5, 10, 0, 1, 0, 2, 0, 3}, floatBytes(0.5f)),
         {1, 16, 0x0B, 0x5E, 0, 5}, {{2910, 1.0f}, {2911, 2.0f}, {2912, 3.0f}, {2913, 0.5f}}},
        {"word write to a float", {1, 6, 0, 54, 0, 1}, {1, 0x86, 2}, {}},
        {"word write into a gap", {1, 6, 0, 79, 0, 1}, {1, 0x86, 2}, {}},
        {"float pair at its second half", concat({1, 16, 0, 55, 2, 2, 4}, floatBytes(1.0f)), {1, 0x90, 2}, {}},
        {"run ending on half a float changes nothing", {1, 16, 0x0B, 0x5E, 0, 4, 8, 0, 1, 0, 2, 0, 3, 0, 0},
         {1, 0x90, 2}, {}},
        {"byte count not twice the quantity", {1, 16, 0, 1, 0, 2, 2, 0, 1}, {1, 0x90, 3}, {}},
        {"quantity 0", {1, 16, 0, 1, 0, 0, 0}, {1, 0x90, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.writes.clear();
        const Bytes request = withCrc(c.request);
        EXPECT_EQ(exchange(request), c.reply.empty() ? request : withCrc(c.reply));
        ASSERT_EQ(table.writes.size(), c.writes.size());
        for (size_t i = 0; i < c.writes.size(); ++i) {
            EXPECT_EQ(table.writes[i].address, c.writes[i].address);
            EXPECT_EQ(table.writes[i].value, c.writes[i].value);
        }
    }
}

TEST_F(SlaveTest, FunctionsItDoesNotKnow) {
    // A fixed-length function is answered at once; one without a length rule after the silence.
    EXPECT_EQ(exchange(withCrc({1, 4, 0, 1, 0, 1})), withCrc({1, 0x84, 1}));
    EXPECT_EQ(exchange(withCrc({1, 0x2B, 0x0E, 1, 0})), withCrc({1, 0xAB, 1}));
    EXPECT_EQ(exchange(withCrc({1, 0x11})), withCrc({1, 0x91, 1}));
}

TEST_F(SlaveTest, FramesThatGetNoReply) {
    table.set(2, 5.0f);
    Bytes badCrc = withCrc({1, 3, 0, 1, 0, 1});
    badCrc[7] ^= 1;
    EXPECT_TRUE(exchange(badCrc).empty());
    EXPECT_TRUE(exchange(withCrc({2, 3, 0, 1, 0, 1})).empty()) << "another slave";
    EXPECT_TRUE(exchange(withCrc({2, 6, 0, 1, 0, 9})).empty());
    EXPECT_EQ(frames, 0);
    // Broadcast: writes are applied without a reply; a read is not answered.
    EXPECT_TRUE(exchange(withCrc({0, 6, 0, 1, 0, 9})).empty());
    EXPECT_EQ(table.at(2), 9.0f);
    EXPECT_TRUE(exchange(withCrc(concat({0, 16, 0, 54, 2, 2, 4}, floatBytes(3.0f)))).empty());
    EXPECT_EQ(table.at(55), 3.0f);
    EXPECT_TRUE(exchange(withCrc({0, 3, 0, 1, 0, 1})).empty());
    EXPECT_TRUE(exchange(withCrc({0, 6, 0, 54, 0, 1})).empty()) << "refused broadcast: no exception";
    EXPECT_EQ(frames, 4);
    // A structure without a network number answers nothing at all.
    table.set(6, 0.0f);
    EXPECT_TRUE(exchange(withCrc({1, 3, 0, 1, 0, 1})).empty());
    EXPECT_TRUE(exchange(withCrc({0, 6, 0, 1, 0, 1})).empty());
    EXPECT_EQ(table.at(2), 9.0f);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(slave.buffered(), 0u);
}

TEST_F(SlaveTest, FindsFramesInTheByteStream) {
    table.set(2, 0x0102);
    const Bytes request = withCrc({1, 3, 0, 1, 0, 1});
    const Bytes reply = withCrc({1, 3, 2, 1, 2});
    // Garbage right before the frame, without a pause.
    EXPECT_EQ(exchange(concat({0x55, 0x01, 0x03, 0xFF}, request)), reply);
    // A frame for another slave right before ours.
    EXPECT_EQ(exchange(concat(withCrc({7, 3, 0, 1, 0, 1}), request)), reply);
    // One byte at a time, within the silence.
    for (size_t i = 0; i < request.size(); ++i) {
        slave.acceptByte(request[i], now);
        now += 500;
        if (i + 1 < request.size()) {
            EXPECT_FALSE(slave.replyPending());
        }
    }
    const auto r = slave.takeReply(now);
    ASSERT_TRUE(r);
    EXPECT_EQ(Bytes(r->bytes, r->bytes + r->length), reply);
    // A master that stops in the middle of a frame: the silence drops the half frame.
    slave.accept(request.data(), 5, now);
    now += 5000;
    EXPECT_EQ(exchange(request), reply);
    // Even without the idle call, a byte after the silence starts afresh.
    slave.accept(request.data(), 5, now);
    now += 5000;
    slave.accept(request.data(), request.size(), now);
    EXPECT_TRUE(slave.takeReply(now));
    // Endless garbage stays bounded and never blocks the next frame.
    for (int i = 0; i < 10000; ++i) slave.acceptByte(uint8_t(i * 7 + 3), now);
    EXPECT_LE(slave.buffered(), ModbusSlave::kMaxFrame);
    EXPECT_EQ(exchange(request), reply);
    EXPECT_GT(slave.counters().ignoredBytes, 9000u);
}

TEST_F(SlaveTest, ReplyWaitsThePauseBetweenFrames) {
    table.set(7, 5.0f);   // interFrameDelay, milliseconds
    const Bytes request = withCrc({1, 3, 0, 1, 0, 1});
    slave.accept(request.data(), request.size(), now);
    EXPECT_TRUE(slave.replyPending());
    EXPECT_EQ(slave.replyDueUs(), now + 5000);
    EXPECT_FALSE(slave.takeReply(now + 4999));
    EXPECT_TRUE(slave.takeReply(now + 5000));
    EXPECT_FALSE(slave.takeReply(now + 6000)) << "handed out once";
}

TEST_F(SlaveTest, SilenceFollowsTheLineSpeed) {
    const std::pair<int, uint64_t> cases[] = {{9600, 4011}, {19200, 2006}, {38400, 1750}, {115200, 1750}, {0, 3000}};
    for (const auto& [baud, us] : cases) {
        slave.setLineSpeed(baud);
        EXPECT_EQ(slave.silenceUs(), us) << baud;
    }
}

// The PC side of this suite against the slave: our own requests get the controller's answers.
TEST_F(SlaveTest, AnswersOurOwnFraming) {
    table.set(55, 0.0f);
    ModbusRtu rtu;
    const RegisterRef pvMin = *lookupAddress(54);
    auto transact = [&](const ModbusRequest& req) {
        rtu.start(req);
        const Bytes reply = exchange(Bytes(req.bytes, req.bytes + req.length));
        ReplyEvent e;
        for (uint8_t b : reply) e = rtu.acceptByte(b);
        return e;
    };
    EXPECT_EQ(transact(buildWrite(1, pvMin.address, pvMin.type, -12.25f)).status, ReplyStatus::Complete);
    const ReplyEvent e = transact(buildRead(1, pvMin.address, pvMin.type));
    ASSERT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_EQ(e.value, -12.25f);
    EXPECT_EQ(transact(buildWrite(1, 4, ParamType::Word, -1.0f)).status, ReplyStatus::Complete);
    EXPECT_EQ(transact(buildRead(1, 4, ParamType::Word)).value, 65535.0f);
}

}  // namespace
}  // namespace kt
