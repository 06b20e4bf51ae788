// The reply recognition of the link under random byte streams against random outstanding
// requests. Whatever arrives, the parser must only ever complete a transaction on a reply
// that is one: a read reply of this slave whose byte count fits and whose CRC holds (and then
// report exactly the value it carries), the exact echo of a single write, or a multiple-write
// reply of this slave with a good CRC. Bytes with no request outstanding are never taken.
//
// Input: a sequence of operations, each one byte followed by its arguments:
//   0x00-0x3F  new request: slave, address high, address low, kind, 4 value bytes
//   0x40-0x7F  the caller's reply timer expires (stop)
//   0x80-0xBF  feed (op & 0x3F) + 1 raw bytes
//   0xC0-0xFF  feed the genuine reply to the outstanding request, with one byte (position
//              from the next byte) changed by the byte after it (0: unchanged)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/coding.h"
#include "link/modbus_rtu.h"

namespace {

using kt::ModbusRequest;
using kt::ModbusRtu;
using kt::ParamType;
using kt::ReplyStatus;

void fail() { std::abort(); }

struct Harness {
    ModbusRtu rtu;
    std::vector<uint8_t> fed;   // every byte taken since the last start

    void feed(uint8_t b) {
        const bool outstanding = rtu.outstanding();
        const ModbusRequest req = rtu.request();
        const kt::ReplyEvent e = rtu.acceptByte(b);
        if (!outstanding) {
            if (e.status != ReplyStatus::Dropped) fail();
            return;
        }
        if (e.status == ReplyStatus::Dropped) fail();
        if (rtu.fill() >= ModbusRtu::kBufferSize) fail();
        fed.push_back(b);
        if (e.status != ReplyStatus::Complete) {
            if (e.hasValue || !rtu.outstanding()) fail();
            return;
        }
        if (rtu.outstanding() || rtu.fill() != 0) fail();
        checkReply(req, e);
        fed.clear();
    }

    // The last reply-length bytes taken must be a reply to `req` in every respect.
    void checkReply(const ModbusRequest& req, const kt::ReplyEvent& e) const {
        const size_t n = req.replyLength;
        if (fed.size() < n) fail();
        const uint8_t* f = fed.data() + fed.size() - n;
        switch (req.function()) {
        case kt::kFunctionRead: {
            if (!e.hasValue || f[0] != req.slave() || f[1] != 3 || size_t(f[2]) + 5 != n) fail();
            if (!kt::crcHolds(f, n)) fail();
            const float expected = f[2] == 4 ? kt::loadWireFloat(f + 3) : float(kt::loadBe16(f + 3));
            if (std::memcmp(&expected, &e.value, sizeof expected) != 0) fail();
            break;
        }
        case kt::kFunctionWriteSingle:
            if (e.hasValue || n != 8 || std::memcmp(f, req.bytes, 8) != 0) fail();
            break;
        case kt::kFunctionWriteMultiple:
            if (e.hasValue || n != 8 || f[0] != req.slave() || f[1] != 0x10 || !kt::crcHolds(f, 8)) fail();
            break;
        default: fail();
        }
    }

    // The reply a well-behaved controller gives to the outstanding request.
    std::vector<uint8_t> genuineReply(float value) const {
        const ModbusRequest& req = rtu.request();
        std::vector<uint8_t> r(req.bytes, req.bytes + 2);
        if (req.function() == kt::kFunctionRead) {
            const ParamType t = req.replyLength == 9 ? ParamType::Float : ParamType::Word;
            r.push_back(req.replyLength == 9 ? 4 : 2);
            uint8_t data[4];
            r.insert(r.end(), data, data + kt::encodeValue(t, value, data));
        } else if (req.function() == kt::kFunctionWriteSingle) {
            return std::vector<uint8_t>(req.bytes, req.bytes + 8);
        } else {
            r.insert(r.end(), req.bytes + 2, req.bytes + 6);
        }
        r.resize(r.size() + 2);
        kt::appendCrc(r.data(), r.size() - 2);
        return r;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness h;
    size_t i = 0;
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const uint8_t op = next();
        switch (op >> 6) {
        case 0: {
            const uint8_t slave = next();
            // one byte after the other: the two reads of one expression would be unsequenced
            const uint8_t high = next();
            const uint8_t low = next();
            const uint8_t addressBytes[2] = {high, low};
            const uint16_t address = kt::loadBe16(addressBytes);
            const uint8_t kind = next();
            uint8_t v[4] = {next(), next(), next(), next()};
            float value;
            std::memcpy(&value, v, 4);
            const ParamType type = kind % 3 == 0 ? ParamType::Byte : kind % 3 == 1 ? ParamType::Word : ParamType::Float;
            const ModbusRequest req = (kind & 0x80) ? kt::buildWrite(slave, address, type, value)
                                                    : kt::buildRead(slave, address, type);
            if (!kt::crcHolds(req.bytes, req.length)) fail();
            h.rtu.start(req);
            h.fed.clear();
            break;
        }
        case 1:
            h.rtu.stop();
            h.fed.clear();
            break;
        case 2:
            for (int n = (op & 0x3F) + 1; n > 0 && i < size; --n) h.feed(next());
            break;
        default: {
            const uint8_t pos = next();
            const uint8_t flip = next();
            std::vector<uint8_t> reply = h.genuineReply(float(op & 0x3F) * 1.5f);
            if (!reply.empty()) reply[pos % reply.size()] ^= flip;
            for (uint8_t b : reply) h.feed(b);
            break;
        }
        }
    }
    return 0;
}
