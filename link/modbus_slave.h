// The emulated controller's side of the Modbus RTU link: it recognises request frames in the
// received byte stream and answers them from the controller's registers, as the real
// instrument does for the PC's transfer and register browser:
//
// - function 3 reads one register (a float's first register with quantity 1 gives all four
//   bytes) or a run of consecutive registers (a float as its two halves);
// - function 6 writes one byte or word register and echoes the request;
// - function 16 writes a float pair, in the controller's form (count field 0x0202, byte count 4)
//   or the standard one (count 2), or a run of registers;
// - exceptions: 1 for an unknown function, 2 for an address outside the catalogue (or half a
//   float), 3 for a malformed quantity; a frame with a wrong CRC or for another slave is
//   ignored; broadcast writes are applied without a reply.
//
// Plain C++ without I/O or clock: the caller feeds bytes with their arrival time, tells it
// when the line has been quiet, and sends the replies it hands out when they are due.
//
//   kt::ModbusSlave slave(registers);               // a kt::RegisterAccess
//   slave.setFrameHook([] { kt::notifyDeviceLinkFrame(); });
//   slave.setLineSpeed(19200);                      // or 0 on a pseudo-terminal
//   slave.acceptByte(byte, nowUs);                  // every received byte
//   slave.idle(nowUs);                              // when nothing arrived for a while
//   if (auto r = slave.takeReply(nowUs)) port.write(r->bytes, r->length);
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/register_access.h"

namespace kt {

// Modbus exception codes the controller answers with.
constexpr uint8_t kExceptionIllegalFunction = 1;
constexpr uint8_t kExceptionIllegalAddress = 2;
constexpr uint8_t kExceptionIllegalValue = 3;

struct SlaveReply {
    static constexpr size_t kMaxLength = 256;
    uint8_t bytes[kMaxLength];
    size_t length = 0;
    uint64_t dueUs = 0;   // not before this time (the controller's pause between frames)
};

struct SlaveCounters {
    uint64_t framesForUs = 0;     // valid frames addressed to this slave (broadcast included)
    uint64_t replies = 0;         // replies handed out, exceptions included
    uint64_t exceptions = 0;
    uint64_t ignoredBytes = 0;    // bytes dropped as garbage, foreign or broken frames
};

class ModbusSlave {
public:
    // The longest frame of Modbus RTU.
    static constexpr size_t kMaxFrame = 256;

    explicit ModbusSlave(RegisterAccess& registers);

    // Called for every valid frame addressed to this slave (the controller's link activity,
    // which keeps its transmission alarm off).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // The silence that separates frames: 3.5 character times of 11 bits at the line speed
    // (1750 us above 19200 baud, as the standard fixes it); 0 for a pseudo-terminal, where a
    // short fixed pause stands in for it.
    void setLineSpeed(int baud);
    uint64_t silenceUs() const { return silenceUs_; }

    // One received byte at time nowUs (any monotonic microsecond clock).
    void acceptByte(uint8_t byte, uint64_t nowUs);
    void accept(const uint8_t* bytes, size_t count, uint64_t nowUs);

    // The line has been quiet until nowUs: a frame whose length the function code does not
    // tell is taken now, and whatever is left over is dropped.
    void idle(uint64_t nowUs);

    // The reply to the last request, once it is due; each reply is handed out once. A new
    // request before it was taken replaces it (the master has moved on).
    std::optional<SlaveReply> takeReply(uint64_t nowUs);
    bool replyPending() const { return reply_.length != 0; }
    uint64_t replyDueUs() const { return reply_.dueUs; }

    const SlaveCounters& counters() const { return counters_; }
    size_t buffered() const { return fill_; }

private:
    // Length of a frame beginning at f (n bytes available) by its function code, 0 when the
    // function code does not tell, or when more bytes are needed to tell (then *more is set).
    static size_t frameLength(const uint8_t* f, size_t n, bool* more);
    void scanForFrame(uint64_t nowUs);
    void handleFrame(const uint8_t* f, size_t n, uint64_t nowUs);
    bool readRegisters(const uint8_t* f, SlaveReply& r, uint8_t* exception);
    bool writeSingle(const uint8_t* f, uint8_t* exception);
    bool writeMultiple(const uint8_t* f, size_t n, uint8_t* exception);
    void finishReply(SlaveReply& r, uint64_t nowUs);
    void exceptionReply(uint8_t slave, uint8_t function, uint8_t code, uint64_t nowUs);
    int ownAddress();
    void dropFront(size_t n);

    RegisterAccess& registers_;
    std::function<void()> frameHook_;
    uint64_t silenceUs_ = 1750;
    uint8_t buffer_[kMaxFrame]{};
    size_t fill_ = 0;
    uint64_t lastByteUs_ = 0;
    SlaveReply reply_;
    SlaveCounters counters_;
};

}  // namespace kt
