// Serves the emulated controller's Modbus slave on a file descriptor (the master side of a
// pseudo-terminal, or an opened serial device): received bytes go to the slave with their
// arrival time, silences are reported, and replies go out when they are due.
#pragma once

#include <cstdint>

#include "link/modbus_slave.h"

namespace kt {

class SlavePump {
public:
    SlavePump(ModbusSlave& slave, int fd) : slave_(slave), fd_(fd) {}

    // Waits up to timeoutMs for something to do (bytes, a silence to report, a reply to
    // send), does it and returns. False once the descriptor has failed for good.
    bool pump(int timeoutMs);

    uint64_t framesAnswered() const { return answered_; }

    static uint64_t monotonicUs();

private:
    bool sendDueReply(uint64_t nowUs);

    ModbusSlave& slave_;
    int fd_;
    uint64_t answered_ = 0;
};

}  // namespace kt
