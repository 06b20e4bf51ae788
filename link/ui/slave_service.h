// The emulator's Modbus slave in the window: it answers on a serial port or on a virtual port
// (a pseudo-terminal), on the window's thread between the scan cycles, so it reads and writes
// the controller's registers exactly as the window, the menu and the transfer see them.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

#include "link/modbus_slave.h"
#include "link/pseudo_terminal.h"
#include "link/register_access.h"
#include "link/serial_port.h"
#include "link/ui/qt_serial_owner.h"

namespace kt {

class SlaveService : public QObject {
    Q_OBJECT
public:
    explicit SlaveService(QObject* parent = nullptr);
    ~SlaveService() override;

    // Starts answering on a new pseudo-terminal; false when none can be made.
    bool startVirtual();
    // Starts answering on COM `port`; false when it cannot be opened (absent, held by another
    // program or by a structure transfer).
    bool startPort(unsigned port, unsigned baud, char parity, unsigned stopBits);
    void stop();

    bool running() const { return pty_ != nullptr || port_ != nullptr; }
    bool isVirtual() const { return pty_ != nullptr; }
    // The pseudo-terminal's path or the port's device, for the status line.
    QString linePath() const;
    QString lineName() const;   // "COM3" or the pseudo-terminal's path
    uint64_t framesAnswered() const { return answered_; }
    const ModbusSlave& slave() const { return slave_; }

signals:
    void answered();   // a reply went out
    void lineLost();   // the port went away; the service has stopped

private:
    class PortOwner;
    void received(const uint8_t* bytes, size_t count);
    void service();

    ControllerRegisters registers_;
    ModbusSlave slave_{registers_};
    std::unique_ptr<PseudoTerminal> pty_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<PortOwner> owner_;
    std::unique_ptr<CSerialPort> port_;
    QTimer timer_;   // the next due reply or the silence that ends a partial frame
    QTimer watch_;   // a port that goes away while the line is quiet
    uint64_t answered_ = 0;
};

}  // namespace kt
