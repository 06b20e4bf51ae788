// The emulated controller's slave under random byte streams against a populated memory image.
// Whatever arrives, it must answer only frames whose CRC holds and that are addressed to it,
// write only registers a valid write frame for it (or a broadcast) names, keep its buffer
// bounded, and hand out replies that are well-formed frames of this slave.
//
// Input: operations, one byte each, some with arguments:
//   0x00-0xEF  one received byte (100 us after the previous one)
//   0xF0 b     the received byte b (for the values 0xF0-0xFF)
//   0xF1       the line stays quiet for 5 ms (a silence between frames)
//   0xF2 n ... a well-formed frame: n bytes follow, their CRC is appended
//   0xF3 a     device parameter 6 (the pause between frames) becomes a % 16 ms
//   others     the master takes the reply, if one is due
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/coding.h"
#include "core/memory.h"
#include "core/params.h"
#include "link/modbus_rtu.h"
#include "link/modbus_slave.h"
#include "link/register_access.h"

namespace {

void fail() { std::abort(); }

// The controller's registers, with every write checked against the frames fed so far.
class CheckedRegisters final : public kt::RegisterAccess {
public:
    float read(const kt::RegisterRef& ref) override { return inner.read(ref); }
    void write(const kt::RegisterRef& ref, float value) override {
        if (!writeAllowed(ref.address)) fail();
        inner.write(ref, value);
    }

    // Bytes received since the last frame the slave took or the last silence.
    std::vector<uint8_t> recent;
    int ownAddress = 0;

private:
    // Some valid frame at the end of the recent bytes, for this slave or broadcast, names the
    // address in a write.
    bool writeAllowed(int address) const {
        const size_t n = recent.size();
        for (size_t s = 0; s + 4 <= n; ++s) {
            const uint8_t* f = recent.data() + s;
            const size_t len = n - s;
            if (!kt::crcHolds(f, len) || (f[0] != ownAddress && f[0] != 0)) continue;
            const int start = kt::loadBe16(f + 2);
            if (f[1] == 6 && len == 8 && address == start) return true;
            if (f[1] == 16 && len >= 9) {
                const int quantity = kt::loadBe16(f + 4);
                const int words = quantity == 0x0202 ? 2 : quantity;
                if (address >= start && address < start + words) return true;
            }
        }
        return false;
    }

    kt::ControllerRegisters inner;
};

// A populated image: every parameter of the map holds a value of its own.
const kt::ControllerMemory& populated() {
    static const kt::ControllerMemory image = [] {
        kt::resetMemory();
        kt::ControllerRegisters regs;
        for (const kt::RegisterRef& r : kt::catalogue())
            regs.write(r, r.type == kt::ParamType::Float ? float(r.index) * 0.25f : float(r.index % 200));
        regs.write(*kt::lookupAddress(5), 1.0f);   // networkAddress
        regs.write(*kt::lookupAddress(6), 0.0f);   // no pause between frames
        return kt::memory;
    }();
    return image;
}

void checkReply(const kt::SlaveReply& r, int own) {
    if (r.length < 5 || r.length > kt::SlaveReply::kMaxLength) fail();
    if (r.bytes[0] != own || !kt::crcHolds(r.bytes, r.length)) fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kt::memory = populated();
    CheckedRegisters regs;
    kt::ModbusSlave slave(regs);
    slave.setLineSpeed(19200);
    uint64_t now = 1000000;
    uint64_t repliesSeen = 0;
    int replyAddress = 0;   // the slave address the last reply answered for

    auto own = [] { return int(kt::memory.structure.device.networkAddress); };
    auto afterStep = [&] {
        if (slave.buffered() > kt::ModbusSlave::kMaxFrame) fail();
        if (slave.counters().replies != repliesSeen) {
            // A new reply: the frame it answers ends the recent bytes.
            repliesSeen = slave.counters().replies;
            bool framed = false;
            for (size_t s = 0; s + 4 <= regs.recent.size() && !framed; ++s)
                framed = kt::crcHolds(regs.recent.data() + s, regs.recent.size() - s) &&
                         regs.recent[s] == regs.ownAddress;
            if (!framed) fail();
            replyAddress = regs.ownAddress;
        }
        if (slave.buffered() == 0) regs.recent.clear();
    };
    auto receive = [&](uint8_t b) {
        now += 100;
        regs.ownAddress = own();
        regs.recent.push_back(b);
        if (regs.recent.size() > 4096) regs.recent.erase(regs.recent.begin(), regs.recent.begin() + 2048);
        slave.acceptByte(b, now);
        afterStep();
    };

    size_t i = 0;
    while (i < size) {
        const uint8_t op = data[i++];
        if (op < 0xF0) {
            receive(op);
        } else if (op == 0xF0) {
            if (i < size) receive(data[i++]);
        } else if (op == 0xF1) {
            now += 5000;
            regs.ownAddress = own();
            slave.idle(now);
            afterStep();
            regs.recent.clear();
        } else if (op == 0xF2) {
            const size_t n = i < size ? data[i++] : 0;
            std::vector<uint8_t> frame(data + i, data + std::min(size, i + n));
            i += frame.size();
            frame.resize(frame.size() + 2);
            kt::appendCrc(frame.data(), frame.size() - 2);
            for (uint8_t b : frame) receive(b);
        } else if (op == 0xF3) {
            if (i < size) kt::memory.structure.device.interFrameDelay = int16_t(data[i++] % 16);
        } else if (const auto r = slave.takeReply(now + 20000)) {
            checkReply(*r, replyAddress);
        }
    }
    return 0;
}
