// Modbus RTU framing of the controller link, PC side: the requests for one register, the
// value encodings, and the recognition of the reply byte by byte. Timing (reply timeout,
// retries, pauses) belongs to the caller.
//
//   kt::ModbusRtu rtu;
//   const kt::ModbusRequest req = kt::buildRead(slave, ref.address, ref.type);
//   rtu.start(req);                        // then write req.view() to the port, start the timer
//   for each received byte:  if (auto r = rtu.acceptByte(b); r.status == kt::ReplyStatus::Complete) use(r.value);
//   on the reply timeout:    rtu.stop();   // and retry with rtu.start(req) or give up
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "regscope/catalogue/catalogue.h"

namespace kt {

// The CRC-16 of Modbus RTU (initial 0xFFFF, reflected polynomial 0xA001), over `count` bytes.
uint16_t crc16(const uint8_t* bytes, size_t count);

// Appends the CRC of frame[0..count) at frame[count], low byte first. The caller's buffer holds
// count + 2 bytes.
void appendCrc(uint8_t* frame, size_t count);

// True when frame[0..count) ends in the CRC of the bytes before it (count >= 3).
bool crcHolds(const uint8_t* frame, size_t count);

// A value as the controller carries it in its registers: byte and word registers two bytes
// (a byte value in the low byte, the high byte 0), a float four bytes b1 b0 b3 b2. Integer
// types take the value truncated toward zero, then its low 8 or 16 bits. Returns the bytes
// written (2 or 4).
size_t encodeValue(ParamType type, float value, uint8_t* out);
// The value of register bytes read back: byte and word registers as the unsigned 16-bit
// register value, a float from its four bytes.
float decodeValue(ParamType type, const uint8_t* bytes);

constexpr uint8_t kFunctionRead = 0x03;
constexpr uint8_t kFunctionWriteSingle = 0x06;
constexpr uint8_t kFunctionWriteMultiple = 0x10;

// One request frame and the length of the reply that answers it.
struct ModbusRequest {
    static constexpr size_t kMaxLength = 13;
    uint8_t bytes[kMaxLength]{};
    uint8_t length = 0;        // 8, or 13 for a float write
    uint8_t replyLength = 0;   // 7 (byte, word read), 9 (float read), 8 (any write)

    std::span<const uint8_t> view() const { return {bytes, length}; }
    uint8_t slave() const { return bytes[0]; }
    uint8_t function() const { return bytes[1]; }
};

// A read of one register (a float too is read with quantity 1: the controller answers the
// first register of a float pair with all four bytes).
ModbusRequest buildRead(uint8_t slave, uint16_t address, ParamType type);
// A write of one register (function 6) or of a float pair (function 16, the register-count
// field 0x02 0x02 the controller expects, byte count 4).
ModbusRequest buildWrite(uint8_t slave, uint16_t address, ParamType type, float value);

enum class ReplyStatus : uint8_t {
    Dropped,       // no request outstanding: the byte is not taken
    Pending,       // taken; the reply is not complete (or not valid) yet
    Complete,      // a valid reply: the transaction is over
    BufferReset,   // the receive buffer was emptied without a valid reply
};

struct ReplyEvent {
    ReplyStatus status = ReplyStatus::Pending;
    bool hasValue = false;   // a completed read
    float value = 0.0f;
};

// The receive side of one transaction at a time.
class ModbusRtu {
public:
    static constexpr size_t kBufferSize = 10;

    // A request goes out: remember it, empty the buffer and take reply bytes from now on.
    void start(const ModbusRequest& request);
    // The transaction ends without a reply (the caller's timer expired or it gives up):
    // bytes are dropped until the next start.
    void stop();
    // Empties the receive buffer.
    void reset() { fill_ = 0; }

    bool outstanding() const { return outstanding_; }
    const ModbusRequest& request() const { return request_; }
    size_t fill() const { return fill_; }

    // One received byte, in order.
    ReplyEvent acceptByte(uint8_t byte);

private:
    ReplyEvent check();

    ModbusRequest request_;
    uint8_t buffer_[kBufferSize]{};
    size_t fill_ = 0;
    bool outstanding_ = false;
};

}  // namespace kt
