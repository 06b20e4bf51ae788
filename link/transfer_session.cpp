#include "link/transfer_session.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "link/port_map.h"
#include "link/serial_port.h"

namespace kt {
namespace {

using Clock = std::chrono::steady_clock;

class Session final : public SerialOwner, public TransferDriver {
public:
    Session(const TransferSessionSettings& settings, RegisterAccess& registers)
        : settings_(settings), thread_(std::this_thread::get_id()), transfer_(*this, registers) {}

    // SerialOwner
    void onSerialByte(std::uint8_t byte) override { transfer_.byteArrived(byte); }
    void postToOwner(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake_.notify_one();
    }
    bool isOwnerThread() const override { return std::this_thread::get_id() == thread_; }

    // TransferDriver
    void sendBytes(const std::uint8_t* bytes, std::size_t length) override { port_->write(bytes, length); }
    void startReplyTimer(int ms) override { replyDeadline_ = Clock::now() + std::chrono::milliseconds(ms); }
    void stopReplyTimer() override { replyDeadline_.reset(); }
    void startPause(int ms) override { pauseDeadline_ = Clock::now() + std::chrono::milliseconds(ms); }
    void showAddress(int) override {}
    void stepProgress() override {}
    void finished(const TransferEnd& end) override { end_ = end; }

    bool open(unsigned& portNumber) {
        PortMap map = currentPortMap();
        std::string path;
        if (unsigned n = parsePortName(settings_.port)) {
            portNumber = n;
            path = map.devicePath(n);
        } else {
            path = settings_.port;
            portNumber = map.assign(path);
        }
        port_ = std::make_unique<CSerialPort>();
        return !path.empty() &&
               port_->openPath(this, path, settings_.baud, settings_.parity, 8, settings_.stopBits,
                               kEvRxChar, 512) &&
               port_->startMonitoring();
    }

    TransferEnd run() {
        transfer_.start(settings_.direction, static_cast<std::uint8_t>(settings_.slave),
                        settings_.writeLayerB);
        int reported = 0;
        while (!end_) {
            if (settings_.abort && settings_.abort->load()) transfer_.abort();
            runTasksUntil(nextDeadline());
            const auto now = Clock::now();
            if (pauseDeadline_ && now >= *pauseDeadline_) {
                pauseDeadline_.reset();
                transfer_.pauseElapsed();
            } else if (replyDeadline_ && now >= *replyDeadline_) {
                replyDeadline_.reset();
                transfer_.replyTimerFired();
            }
            if (settings_.progress && transfer_.registersDone() != reported) {
                reported = transfer_.registersDone();
                settings_.progress(reported);
            }
        }
        return *end_;
    }

    void close() { port_.reset(); }

private:
    Clock::time_point nextDeadline() const {
        // Without a deadline (cannot happen while a transfer runs) look at the abort flag now
        // and then.
        auto t = Clock::now() + std::chrono::milliseconds(100);
        if (replyDeadline_ && *replyDeadline_ < t) t = *replyDeadline_;
        if (pauseDeadline_ && *pauseDeadline_ < t) t = *pauseDeadline_;
        return t;
    }

    // Handles delivered bytes until the deadline; returns early when the transfer's state
    // changed (a reply completed, the transfer ended).
    void runTasksUntil(Clock::time_point deadline) {
        for (;;) {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) return;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            if (end_ || pauseDeadline_ || !replyDeadline_) return;
        }
    }

    const TransferSessionSettings& settings_;
    std::thread::id thread_;
    StructureTransfer transfer_;
    std::unique_ptr<CSerialPort> port_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::optional<Clock::time_point> replyDeadline_;
    std::optional<Clock::time_point> pauseDeadline_;
    std::optional<TransferEnd> end_;
};

}  // namespace

TransferEnd runTransferSession(const TransferSessionSettings& settings, RegisterAccess& registers,
                               MessageSink& messages) {
    Session session(settings, registers);
    unsigned portNumber = 0;
    if (!session.open(portNumber)) {
        session.close();
        messages.showMessage(StructureTransfer::kMsgPortFailed, MessageIcon::None, portNumber);
        return TransferEnd{StructureTransfer::kMsgPortFailed, false, 0};
    }
    const TransferEnd end = session.run();
    session.close();
    messages.showMessage(end.messageId, MessageIcon::None);
    return end;
}

}  // namespace kt
