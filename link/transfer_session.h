// A whole structure transfer over a serial port without a window: the headless runner's
// receive/send commands and the end-to-end tests. The calling thread is the port's owner: it
// handles the received bytes, and the reply timer and the pauses are deadlines on the same
// thread, so the transfer keeps its pacing on the wire.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "link/structure_transfer.h"
#include "resources/message.h"

namespace kt {

struct TransferSessionSettings {
    TransferDirection direction = TransferDirection::Receive;
    std::string port;          // "COM3" (through the port map) or a device path
    unsigned baud = 19200;
    char parity = 'E';
    unsigned stopBits = 1;
    int slave = 1;             // the controller's network number
    bool writeLayerB = false;  // send only
    // Called after each completed register with the count so far.
    std::function<void(int registersDone)> progress;
    // Set from elsewhere to stop the transfer (as the window's "Przerwij").
    const std::atomic<bool>* abort = nullptr;
};

// Opens the port, runs the transfer to its end and closes the port. The end is reported to
// `messages` as the window reports it: 114, 115, 116, or 117 with the port number when the
// port cannot be opened (then no transfer is made; the result's messageId is 117).
TransferEnd runTransferSession(const TransferSessionSettings& settings, RegisterAccess& registers,
                               MessageSink& messages);

}  // namespace kt
