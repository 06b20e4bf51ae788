#include "link/modbus_slave.h"

#include <algorithm>
#include <cstring>

#include "core/coding.h"
#include "link/modbus_rtu.h"

namespace kt {

namespace {

// Where the controller keeps its own link settings: device parameters 5 and 6.
constexpr int kNetworkAddressRegister = 5;
constexpr int kInterFrameDelayRegister = 6;

// On a pseudo-terminal bytes of one frame arrive together; a pause this long ends a frame.
constexpr uint64_t kPtySilenceUs = 3000;

// The standard's largest read and write runs.
constexpr int kMaxReadRegisters = 125;
constexpr int kMaxWriteRegisters = 123;

// The controller's own form of a float write: both bytes of the count field 2, byte count 4.
constexpr uint16_t kFloatPairCount = 0x0202;

}  // namespace

ModbusSlave::ModbusSlave(RegisterAccess& registers) : registers_(registers) {}

void ModbusSlave::setLineSpeed(int baud) {
    if (baud <= 0) silenceUs_ = kPtySilenceUs;
    else if (baud > 19200) silenceUs_ = 1750;
    else silenceUs_ = uint64_t(38500000 / baud) + 1;   // 3.5 characters of 11 bits
}

int ModbusSlave::ownAddress() {
    const auto ref = lookupAddress(kNetworkAddressRegister);
    const float v = ref ? registers_.read(*ref) : 0.0f;
    return (v >= 1.0f && v <= 247.0f) ? int(v) : 0;
}

size_t ModbusSlave::frameLength(const uint8_t* f, size_t n, bool* more) {
    *more = false;
    if (n < 2) {
        *more = true;
        return 0;
    }
    switch (f[1]) {
    case 1: case 2: case 3: case 4: case 5: case 6: return 8;
    case 15: case 16:
        if (n < 7) {
            *more = true;
            return 0;
        }
        return 9 + size_t(f[6]);
    default: return 0;   // taken at the next silence, if its CRC holds
    }
}

void ModbusSlave::dropFront(size_t n) {
    n = std::min(n, fill_);
    std::memmove(buffer_, buffer_ + n, fill_ - n);
    fill_ -= n;
    counters_.ignoredBytes += n;
}

void ModbusSlave::accept(const uint8_t* bytes, size_t count, uint64_t nowUs) {
    for (size_t i = 0; i < count; ++i) acceptByte(bytes[i], nowUs);
}

void ModbusSlave::acceptByte(uint8_t byte, uint64_t nowUs) {
    if (fill_ > 0 && nowUs - lastByteUs_ >= silenceUs_) idle(nowUs);
    if (fill_ == kMaxFrame) dropFront(1);
    buffer_[fill_++] = byte;
    lastByteUs_ = nowUs;
    scanForFrame(nowUs);
}

// A frame may begin anywhere in what was received since the last frame or silence (garbage
// before it, or the tail of a frame for another slave): every start whose function code gives
// a length ending at the byte just received is a candidate, and the CRC decides.
void ModbusSlave::scanForFrame(uint64_t nowUs) {
    for (size_t s = 0; s + 4 <= fill_; ++s) {
        bool more = false;
        const size_t n = fill_ - s;
        if (frameLength(buffer_ + s, n, &more) != n || !crcHolds(buffer_ + s, n)) continue;
        counters_.ignoredBytes += s;
        uint8_t frame[kMaxFrame];
        std::memcpy(frame, buffer_ + s, n);
        fill_ = 0;
        handleFrame(frame, n, nowUs);
        return;
    }
}

void ModbusSlave::idle(uint64_t nowUs) {
    if (fill_ == 0 || nowUs - lastByteUs_ < silenceUs_) return;
    // A frame of a function whose length its code does not tell ends with the silence.
    for (size_t s = 0; s + 4 <= fill_; ++s) {
        bool more = false;
        const size_t n = fill_ - s;
        if (frameLength(buffer_ + s, n, &more) != 0 || more || !crcHolds(buffer_ + s, n)) continue;
        counters_.ignoredBytes += s;
        uint8_t frame[kMaxFrame];
        std::memcpy(frame, buffer_ + s, n);
        fill_ = 0;
        handleFrame(frame, n, nowUs);
        return;
    }
    dropFront(fill_);
}

std::optional<SlaveReply> ModbusSlave::takeReply(uint64_t nowUs) {
    if (reply_.length == 0 || nowUs < reply_.dueUs) return std::nullopt;
    SlaveReply r = reply_;
    reply_.length = 0;
    return r;
}

void ModbusSlave::handleFrame(const uint8_t* f, size_t n, uint64_t nowUs) {
    const int own = ownAddress();
    const bool broadcast = f[0] == 0;
    if (own == 0 || (f[0] != own && !broadcast)) {
        counters_.ignoredBytes += n;
        return;
    }
    ++counters_.framesForUs;
    if (frameHook_) frameHook_();

    uint8_t exception = 0;
    SlaveReply r;
    switch (f[1]) {
    case kFunctionRead:
        if (broadcast) return;   // a read needs one answering slave
        if (!readRegisters(f, r, &exception)) break;
        finishReply(r, nowUs);
        return;
    case kFunctionWriteSingle:
        if (!writeSingle(f, &exception)) break;
        if (broadcast) return;
        std::memcpy(r.bytes, f, 6);
        r.length = 6;
        finishReply(r, nowUs);
        return;
    case kFunctionWriteMultiple:
        if (!writeMultiple(f, n, &exception)) break;
        if (broadcast) return;
        std::memcpy(r.bytes, f, 6);
        r.length = 6;
        finishReply(r, nowUs);
        return;
    default:
        exception = kExceptionIllegalFunction;
        break;
    }
    if (!broadcast) exceptionReply(f[0], f[1], exception, nowUs);
}

namespace {

// The 16-bit content of one register: a byte or word entry, or one half of a float pair.
// False when the address holds neither.
bool registerWord(RegisterAccess& registers, int address, uint8_t out[2]) {
    if (const auto ref = lookupAddress(address)) {
        uint8_t b[4];
        encodeValue(ref->type, registers.read(*ref), b);
        out[0] = b[0];
        out[1] = b[1];
        return true;
    }
    if (const auto first = lookupAddress(address - 1); first && first->type == ParamType::Float) {
        uint8_t b[4];
        encodeValue(ParamType::Float, registers.read(*first), b);
        out[0] = b[2];
        out[1] = b[3];
        return true;
    }
    return false;
}

}  // namespace

bool ModbusSlave::readRegisters(const uint8_t* f, SlaveReply& r, uint8_t* exception) {
    const int start = loadBe16(f + 2);
    const int quantity = loadBe16(f + 4);
    if (quantity < 1 || quantity > kMaxReadRegisters) {
        *exception = kExceptionIllegalValue;
        return false;
    }
    r.bytes[0] = f[0];
    r.bytes[1] = kFunctionRead;
    if (quantity == 1) {
        // One register: the first register of a float answers with the whole float, as the
        // controller does; the second register alone is not an address of its own.
        const auto ref = lookupAddress(start);
        if (!ref) {
            *exception = kExceptionIllegalAddress;
            return false;
        }
        const size_t count = encodeValue(ref->type, registers_.read(*ref), r.bytes + 3);
        r.bytes[2] = uint8_t(count);
        r.length = 3 + count;
        return true;
    }
    if (start + quantity > 0x10000) {
        *exception = kExceptionIllegalAddress;
        return false;
    }
    for (int i = 0; i < quantity; ++i) {
        if (!registerWord(registers_, start + i, r.bytes + 3 + 2 * i)) {
            *exception = kExceptionIllegalAddress;
            return false;
        }
    }
    r.bytes[2] = uint8_t(2 * quantity);
    r.length = 3 + size_t(2 * quantity);
    return true;
}

bool ModbusSlave::writeSingle(const uint8_t* f, uint8_t* exception) {
    const auto ref = lookupAddress(loadBe16(f + 2));
    if (!ref || ref->type == ParamType::Float) {
        *exception = kExceptionIllegalAddress;
        return false;
    }
    registers_.write(*ref, float(loadBe16(f + 4)));
    return true;
}

bool ModbusSlave::writeMultiple(const uint8_t* f, size_t n, uint8_t* exception) {
    const int start = loadBe16(f + 2);
    const int quantity = loadBe16(f + 4);
    const size_t count = f[6];
    const uint8_t* data = f + 7;
    if (n != 9 + count) {
        *exception = kExceptionIllegalValue;
        return false;
    }
    if (quantity == kFloatPairCount && count == 4) {
        const auto ref = lookupAddress(start);
        if (!ref || ref->type != ParamType::Float) {
            *exception = kExceptionIllegalAddress;
            return false;
        }
        registers_.write(*ref, loadWireFloat(data));
        return true;
    }
    if (quantity < 1 || quantity > kMaxWriteRegisters || count != size_t(2 * quantity)) {
        *exception = kExceptionIllegalValue;
        return false;
    }
    if (start + quantity > 0x10000) {
        *exception = kExceptionIllegalAddress;
        return false;
    }
    // Every register of the run must be a whole entry (a float with both halves) before any
    // of them is written: a refused request changes nothing.
    struct Pending {
        RegisterRef ref;
        float value;
    };
    Pending pending[kMaxWriteRegisters];
    int entries = 0;
    for (int i = 0; i < quantity;) {
        const auto ref = lookupAddress(start + i);
        const int words = ref ? registersUsed(ref->type) : 0;
        if (!ref || i + words > quantity) {
            *exception = kExceptionIllegalAddress;
            return false;
        }
        const uint8_t* d = data + 2 * i;
        pending[entries++] = {*ref, ref->type == ParamType::Float ? loadWireFloat(d) : float(loadBe16(d))};
        i += words;
    }
    for (int i = 0; i < entries; ++i) registers_.write(pending[i].ref, pending[i].value);
    return true;
}

void ModbusSlave::finishReply(SlaveReply& r, uint64_t nowUs) {
    appendCrc(r.bytes, r.length);
    r.length += 2;
    // The controller's pause between frames, in milliseconds, when it is set.
    const auto delayRef = lookupAddress(kInterFrameDelayRegister);
    const float delayMs = delayRef ? registers_.read(*delayRef) : 0.0f;
    r.dueUs = nowUs + (delayMs >= 1.0f ? uint64_t(std::min(delayMs, 10000.0f)) * 1000 : 0);
    reply_ = r;
    ++counters_.replies;
}

void ModbusSlave::exceptionReply(uint8_t slave, uint8_t function, uint8_t code, uint64_t nowUs) {
    SlaveReply r;
    r.bytes[0] = slave;
    r.bytes[1] = uint8_t(function | 0x80);
    r.bytes[2] = code;
    r.length = 3;
    finishReply(r, nowUs);
    ++counters_.exceptions;
}

}  // namespace kt
