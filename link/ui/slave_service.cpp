#include "link/ui/slave_service.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>

#include "link/slave_pump.h"

namespace kt {

class SlaveService::PortOwner final : public QtSerialOwner {
public:
    explicit PortOwner(SlaveService* service) : QtSerialOwner(service), service_(service) {}
    void onSerialByte(std::uint8_t byte) override { service_->received(&byte, 1); }

private:
    SlaveService* service_;
};

SlaveService::SlaveService(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { service(); });
    slave_.setFrameHook(&ControllerRegisters::linkFrameReceived);
    watch_.setInterval(500);
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (port_ && !port_->isThreadAlive()) {
            stop();
            emit lineLost();
        }
    });
}

SlaveService::~SlaveService() { stop(); }

bool SlaveService::startVirtual() {
    stop();
    auto pty = std::make_unique<PseudoTerminal>();
    if (!pty->open()) return false;
    pty_ = std::move(pty);
    slave_.setLineSpeed(0);
    notifier_ = std::make_unique<QSocketNotifier>(pty_->masterFd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        uint8_t buf[512];
        const ssize_t n = ::read(pty_->masterFd(), buf, sizeof buf);
        if (n > 0) received(buf, size_t(n));
    });
    return true;
}

bool SlaveService::startPort(unsigned port, unsigned baud, char parity, unsigned stopBits) {
    stop();
    owner_ = std::make_unique<PortOwner>(this);
    auto serial = std::make_unique<CSerialPort>();
    if (!serial->open(owner_.get(), port, baud, parity, 8, stopBits, kEvRxChar, 512) ||
        !serial->startMonitoring()) {
        serial->close();
        owner_.reset();
        return false;
    }
    port_ = std::move(serial);
    slave_.setLineSpeed(int(baud));
    watch_.start();
    return true;
}

void SlaveService::stop() {
    timer_.stop();
    watch_.stop();
    notifier_.reset();
    pty_.reset();
    if (port_) port_->close();   // dispatches a byte in flight to the owner before it ends
    port_.reset();
    owner_.reset();
    answered_ = 0;
}

QString SlaveService::linePath() const {
    if (pty_) return QString::fromStdString(pty_->path());
    if (port_) return QString::fromStdString(port_->devicePath());
    return {};
}

QString SlaveService::lineName() const {
    if (port_) return QStringLiteral("COM%1").arg(port_->portNumber());
    return linePath();
}

void SlaveService::received(const uint8_t* bytes, size_t count) {
    slave_.accept(bytes, count, SlaveLine::monotonicUs());
    service();
}

void SlaveService::service() {
    if (!running()) return;
    const uint64_t now = SlaveLine::monotonicUs();
    slave_.idle(now);
    if (const auto reply = slave_.takeReply(now)) {
        if (port_) port_->write(reply->bytes, reply->length);
        else if (::write(pty_->masterFd(), reply->bytes, reply->length) < 0 && errno != EAGAIN) return;
        ++answered_;
        emit answered();
    }
    if (port_ && !port_->isThreadAlive()) {
        stop();
        emit lineLost();
        return;
    }
    // Come back for a reply that waits for the pause, or for the silence after a partial frame.
    int64_t waitUs = -1;
    if (slave_.replyPending()) waitUs = int64_t(slave_.replyDueUs()) - int64_t(now);
    else if (slave_.buffered() > 0) waitUs = int64_t(slave_.silenceUs());
    if (waitUs >= 0) timer_.start(int(std::max<int64_t>(waitUs + 999, 0) / 1000));
}

}  // namespace kt
