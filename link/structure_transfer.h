// Sending the whole structure to a controller, or receiving it, one register per request in
// increasing register address, as a state machine without a window: it is driven by "byte
// arrived", "reply timer fired", "pause elapsed" and "abort", and says what to do through its
// driver (send these bytes, start or stop the reply timer, pause, show the address, step the
// progress, end with a message). The transfer window drives it with its timers, kt350sim and
// the tests with deadlines of their own.
//
// Values move through RegisterAccess: read (readParam) for a send, write (writeParam) for a
// receive, register by register as the replies arrive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/modbus_rtu.h"
#include "link/register_access.h"
#include "regscope/catalogue/catalogue.h"

namespace kt {

enum class TransferDirection { Receive, Send };

// How a transfer ended: the message to show (114 success, 115 aborted, 116 transfer error),
// whether the slot configuration is to be derived again from the received device parameters
// (applyPackageConfiguration, structure -> window) after the message, and how many registers
// were completed.
struct TransferEnd {
    int messageId = 0;
    bool applyPackages = false;
    int registersDone = 0;
};

class TransferDriver {
public:
    virtual ~TransferDriver() = default;
    // Hand a request to the port.
    virtual void sendBytes(const std::uint8_t* bytes, std::size_t length) = 0;
    virtual void startReplyTimer(int milliseconds) = 0;
    virtual void stopReplyTimer() = 0;
    // Call pauseElapsed() after `milliseconds`; received bytes may still come in meanwhile.
    virtual void startPause(int milliseconds) = 0;
    // The register address of the request about to go out (control 1102).
    virtual void showAddress(int address) = 0;
    // One register done (the progress bar's step).
    virtual void stepProgress() = 0;
    // The transfer is over; no further calls follow.
    virtual void finished(const TransferEnd& end) = 0;
};

class StructureTransfer {
public:
    static constexpr int kReplyTimeoutMs = 1500;
    static constexpr int kPauseAfterReplyMs = 2;
    static constexpr int kPauseBeforeRepeatMs = 50;
    static constexpr int kMaxTries = 6;             // of one register
    static constexpr int kProgressRange = 6120;     // fixed, not derived from the register count
    static constexpr int kMsgSuccess = 114;
    static constexpr int kMsgAborted = 115;
    static constexpr int kMsgTransferError = 116;
    static constexpr int kMsgPortFailed = 117;
    static constexpr int kMsgAddressMismatch = 118;
    static constexpr std::uint16_t kNetworkAddressRegister = 5;   // never written by a send
    static constexpr int kFirstLayerBGroup = 13;

    StructureTransfer(TransferDriver& driver, RegisterAccess& registers);

    // The first request goes out at once. `writeLayerB` matters for a send only.
    void start(TransferDirection direction, std::uint8_t slave, bool writeLayerB);

    void byteArrived(std::uint8_t byte);
    void replyTimerFired();
    void pauseElapsed();
    // Only sets the flag: the transfer notices it before the next request or at the next reply
    // timeout; a reply already on its way is still stored.
    void abort() { abortRequested_ = true; }

    bool running() const { return state_ != State::Idle; }
    TransferDirection direction() const { return direction_; }
    const RegisterRef& current() const { return current_; }
    int retries() const { return retries_; }
    int registersDone() const { return done_; }

private:
    enum class State { Idle, AwaitingReply, PauseAfterReply, PauseBeforeRepeat };

    void requestStep();
    void sendRequest();
    // Moves to the next register; false when the walk is complete.
    bool advance();
    void end(int messageId, bool applyPackages);

    TransferDriver& driver_;
    RegisterAccess& registers_;
    ModbusRtu rtu_;
    ModbusRequest request_;
    State state_ = State::Idle;
    TransferDirection direction_ = TransferDirection::Receive;
    std::uint8_t slave_ = 0;
    bool writeLayerB_ = false;
    bool abortRequested_ = false;
    int retries_ = 0;
    int done_ = 0;
    CatalogueIterator walk_;
    RegisterRef current_;
    bool haveValue_ = false;
    float value_ = 0.0f;
};

}  // namespace kt
