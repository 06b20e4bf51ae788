// Serves the emulated controller's Modbus slave on a line: received bytes go to the slave with
// their arrival time, silences are reported, and replies go out when they are due. The caller
// runs pump() between scan cycles, so the slave reads and writes the controller's registers on
// the same thread as the cycle.
//
// Two lines: a file descriptor (the master side of a pseudo-terminal) polled directly, and a
// serial port whose reader thread hands the bytes over to the pumping thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "link/modbus_slave.h"
#include "link/serial_port.h"

namespace kt {

class SlaveLine {
public:
    explicit SlaveLine(ModbusSlave& slave) : slave_(slave) {}
    virtual ~SlaveLine() = default;

    // Waits up to timeoutMs for something to do (bytes, a silence to report, a reply to
    // send), does it and returns. False once the line has failed for good.
    virtual bool pump(int timeoutMs) = 0;

    uint64_t framesAnswered() const { return answered_; }

    static uint64_t monotonicUs();

protected:
    // How long to wait, at most timeoutMs, so a due reply or the silence after a partial
    // frame is not missed.
    int waitMs(int timeoutMs, uint64_t nowUs) const;
    ModbusSlave& slave_;
    uint64_t answered_ = 0;
};

// A descriptor polled by the pumping thread itself.
class SlavePump final : public SlaveLine {
public:
    SlavePump(ModbusSlave& slave, int fd) : SlaveLine(slave), fd_(fd) {}
    bool pump(int timeoutMs) override;

private:
    int fd_;
};

// An open serial port: it delivers every byte to the pumping thread (this object is its owner),
// and replies go out through its write.
class SerialSlavePump final : public SlaveLine, public SerialOwner {
public:
    SerialSlavePump(ModbusSlave& slave, CSerialPort& port)
        : SlaveLine(slave), port_(port), thread_(std::this_thread::get_id()) {}

    bool pump(int timeoutMs) override;

    void onSerialByte(std::uint8_t byte) override { slave_.acceptByte(byte, monotonicUs()); }
    void postToOwner(std::function<void()> task) override;
    bool isOwnerThread() const override { return std::this_thread::get_id() == thread_; }

private:
    CSerialPort& port_;
    std::thread::id thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace kt
