#include "link/modbus_rtu.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kt {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const ModbusRequest& r) { return Bytes(r.bytes, r.bytes + r.length); }

Bytes withCrc(Bytes frame) {
    const uint16_t crc = crc16(frame.data(), frame.size());
    frame.push_back(uint8_t(crc));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

// Feeds bytes one at a time and returns the last event.
ReplyEvent feed(ModbusRtu& rtu, const Bytes& bytes) {
    ReplyEvent last;
    for (uint8_t b : bytes) last = rtu.acceptByte(b);
    return last;
}

TEST(ModbusCrc, StandardValues) {
    const Bytes read1 = {0x01, 0x03, 0x00, 0x01, 0x00, 0x01};
    EXPECT_EQ(crc16(read1.data(), read1.size()), 0xCAD5);   // D5 CA on the wire
    const Bytes read10 = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};
    EXPECT_EQ(crc16(read10.data(), read10.size()), 0xCDC5);
    EXPECT_EQ(crc16(nullptr, 0), 0xFFFF);
    EXPECT_EQ(bytesOf(buildRead(1, 1, ParamType::Word)),
              (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0xD5, 0xCA}));
}

TEST(ModbusFrames, Requests) {
    struct Case {
        const char* what;
        ModbusRequest request;
        Bytes body;   // without the CRC
        int replyLength;
    };
    const Case cases[] = {
        {"read byte", buildRead(7, 0x0102, ParamType::Byte), {7, 3, 0x01, 0x02, 0, 1}, 7},
        {"read word", buildRead(7, 4, ParamType::Word), {7, 3, 0, 4, 0, 1}, 7},
        {"read float, quantity 1", buildRead(1, 54, ParamType::Float), {1, 3, 0, 54, 0, 1}, 9},
        {"write byte 300 keeps the low byte", buildWrite(1, 50, ParamType::Byte, 300.0f),
         {1, 6, 0, 50, 0x00, 0x2C}, 8},
        {"write byte -1", buildWrite(1, 50, ParamType::Byte, -1.0f), {1, 6, 0, 50, 0x00, 0xFF}, 8},
        {"write word -1", buildWrite(1, 4, ParamType::Word, -1.0f), {1, 6, 0, 4, 0xFF, 0xFF}, 8},
        {"write word 12.7 truncates", buildWrite(1, 4, ParamType::Word, 12.7f), {1, 6, 0, 4, 0, 12}, 8},
        {"write word -0.5", buildWrite(1, 4, ParamType::Word, -0.5f), {1, 6, 0, 4, 0, 0}, 8},
        {"write word 70000 wraps", buildWrite(1, 4, ParamType::Word, 70000.0f),
         {1, 6, 0, 4, 0x11, 0x70}, 8},
        {"write float 1.0", buildWrite(1, 54, ParamType::Float, 1.0f),
         {1, 0x10, 0, 54, 0x02, 0x02, 0x04, 0x00, 0x00, 0x3F, 0x80}, 8},
        {"write float -2.5", buildWrite(100, 0x2C1F, ParamType::Float, -2.5f),
         {100, 0x10, 0x2C, 0x1F, 0x02, 0x02, 0x04, 0x00, 0x00, 0xC0, 0x20}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bytesOf(c.request), withCrc(c.body));
        EXPECT_EQ(c.request.replyLength, c.replyLength);
    }
}

TEST(ModbusFrames, ValueCodings) {
    uint8_t b[4];
    EXPECT_EQ(encodeValue(ParamType::Float, 1.0f, b), 4u);
    EXPECT_EQ(Bytes(b, b + 4), (Bytes{0x00, 0x00, 0x3F, 0x80}));
    EXPECT_EQ(decodeValue(ParamType::Float, b), 1.0f);
    EXPECT_EQ(encodeValue(ParamType::Word, -1.0f, b), 2u);
    EXPECT_EQ(decodeValue(ParamType::Word, b), 65535.0f);
    EXPECT_EQ(decodeValue(ParamType::Byte, b), 65535.0f) << "a byte register reads back its 16-bit value";
    encodeValue(ParamType::Word, std::numeric_limits<float>::quiet_NaN(), b);
    EXPECT_EQ(Bytes(b, b + 2), (Bytes{0, 0}));
}

class ModbusReply : public ::testing::Test {
protected:
    ModbusRtu rtu;
};

TEST_F(ModbusReply, ReadRepliesGiveTheirValues) {
    struct Case {
        const char* what;
        ModbusRequest request;
        Bytes reply;
        float value;
    };
    const Case cases[] = {
        {"word FF FF", buildRead(1, 4, ParamType::Word), withCrc({1, 3, 2, 0xFF, 0xFF}), 65535.0f},
        {"byte", buildRead(1, 50, ParamType::Byte), withCrc({1, 3, 2, 0x00, 0x07}), 7.0f},
        {"float 1.0", buildRead(1, 54, ParamType::Float), withCrc({1, 3, 4, 0x00, 0x00, 0x3F, 0x80}), 1.0f},
        {"float -2.5", buildRead(9, 54, ParamType::Float), withCrc({9, 3, 4, 0x00, 0x00, 0xC0, 0x20}), -2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rtu.start(c.request);
        for (size_t i = 0; i + 1 < c.reply.size(); ++i)
            EXPECT_EQ(rtu.acceptByte(c.reply[i]).status, ReplyStatus::Pending);
        const ReplyEvent e = rtu.acceptByte(c.reply.back());
        EXPECT_EQ(e.status, ReplyStatus::Complete);
        EXPECT_TRUE(e.hasValue);
        EXPECT_EQ(e.value, c.value);
        EXPECT_FALSE(rtu.outstanding());
        EXPECT_EQ(rtu.fill(), 0u);
        // Anything after the valid reply is dropped.
        EXPECT_EQ(rtu.acceptByte(0x01).status, ReplyStatus::Dropped);
    }
}

TEST_F(ModbusReply, BytesOnlyWhileARequestIsOutstanding) {
    const Bytes reply = withCrc({1, 3, 2, 0, 5});
    EXPECT_EQ(feed(rtu, reply).status, ReplyStatus::Dropped);
    rtu.start(buildRead(1, 4, ParamType::Word));
    rtu.acceptByte(reply[0]);
    rtu.stop();   // the reply timer expired
    EXPECT_EQ(feed(rtu, reply).status, ReplyStatus::Dropped);
    rtu.start(buildRead(1, 4, ParamType::Word));
    EXPECT_EQ(feed(rtu, reply).value, 5.0f);
}

TEST_F(ModbusReply, BadReadRepliesAreNeverAccepted) {
    struct Case {
        const char* what;
        ModbusRequest request;
        Bytes reply;
        ReplyStatus last;
    };
    const Case cases[] = {
        {"exception reply", buildRead(1, 4, ParamType::Word), withCrc({1, 0x83, 2}), ReplyStatus::Pending},
        {"wrong CRC", buildRead(1, 4, ParamType::Word), {1, 3, 2, 0, 5, 0x00, 0x00}, ReplyStatus::Pending},
        {"another slave", buildRead(1, 4, ParamType::Word), withCrc({2, 3, 2, 0, 5}), ReplyStatus::Pending},
        {"byte count 4 to a word read", buildRead(1, 4, ParamType::Word), {1, 3, 4, 0, 5, 0, 0}, ReplyStatus::Pending},
        {"byte count 2 to a float read", buildRead(1, 54, ParamType::Float),
         Bytes{withCrc({1, 3, 2, 0, 5})}, ReplyStatus::Pending},
        {"byte count 3", buildRead(1, 4, ParamType::Word), withCrc({1, 3, 1, 0}), ReplyStatus::Pending},
        {"function 4, byte count 4, is thrown away", buildRead(1, 54, ParamType::Float),
         withCrc({1, 4, 4, 0, 0, 0x3F, 0x80}), ReplyStatus::BufferReset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rtu.start(c.request);
        Bytes reply = c.reply;
        if (c.request.replyLength == 9 && reply.size() == 7) reply.insert(reply.end(), {0, 0});
        EXPECT_EQ(feed(rtu, reply).status, c.last);
        EXPECT_TRUE(rtu.outstanding());
    }
}

TEST_F(ModbusReply, WriteSingleNeedsTheExactEcho) {
    const ModbusRequest req = buildWrite(1, 4, ParamType::Word, 1234.0f);
    const Bytes echo = bytesOf(req);
    for (size_t i = 0; i < echo.size(); ++i) {
        SCOPED_TRACE(i);
        Bytes changed = echo;
        changed[i] ^= 0x01;
        rtu.start(req);
        EXPECT_EQ(feed(rtu, changed).status, ReplyStatus::Pending);
        EXPECT_TRUE(rtu.outstanding());
    }
    rtu.start(req);
    const ReplyEvent e = feed(rtu, echo);
    EXPECT_EQ(e.status, ReplyStatus::Complete);
    EXPECT_FALSE(e.hasValue);
}

TEST_F(ModbusReply, WriteMultipleChecksSlaveFunctionAndCrc) {
    const ModbusRequest req = buildWrite(3, 54, ParamType::Float, 1.0f);
    rtu.start(req);
    // The echoed address and count are not compared: the standard count 2 is as good as 0x0202.
    EXPECT_EQ(feed(rtu, withCrc({3, 0x10, 0x11, 0x11, 0x00, 0x02})).status, ReplyStatus::Complete);
    rtu.start(req);
    EXPECT_EQ(feed(rtu, withCrc({4, 0x10, 0, 54, 2, 2})).status, ReplyStatus::Pending);
    rtu.start(req);
    EXPECT_EQ(feed(rtu, withCrc({3, 0x90, 2})).status, ReplyStatus::Pending) << "exception";
    rtu.start(req);
    Bytes bad = withCrc({3, 0x10, 0, 54, 2, 2});
    bad[7] ^= 0x80;
    EXPECT_EQ(feed(rtu, bad).status, ReplyStatus::Pending);
}

TEST_F(ModbusReply, TheTenByteBufferEmptiesAtItsEnd) {
    rtu.start(buildRead(1, 4, ParamType::Word));
    const Bytes junk = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(feed(rtu, junk).status, ReplyStatus::Pending);
    EXPECT_EQ(rtu.fill(), 9u);
    EXPECT_EQ(rtu.acceptByte(9).status, ReplyStatus::BufferReset);
    EXPECT_EQ(rtu.fill(), 0u);
    // The buffer starts over, so a good reply after the reset still completes.
    EXPECT_EQ(feed(rtu, withCrc({1, 3, 2, 0x12, 0x34})).value, float(0x1234));
}

}  // namespace
}  // namespace kt
