// The window of the emulator's Modbus slave: choose a port (or a virtual port, whose path it
// shows for another program to open), start and stop answering, and watch what it does.
#pragma once

#include <QDialog>
#include <QTimer>

#include "link/ui/slave_service.h"

class QButtonGroup;

namespace kt {

class MessagePresenter;

// Control ids of the window (our own dialog).
constexpr int kIdSlavePort = 1201;
constexpr int kIdSlaveSpeed = 1202;
constexpr int kIdSlaveParityNone = 1203;
constexpr int kIdSlaveParityEven = 1204;
constexpr int kIdSlaveParityOdd = 1205;
constexpr int kIdSlaveStop1 = 1206;
constexpr int kIdSlaveStop2 = 1207;
constexpr int kIdSlavePath = 1208;
constexpr int kIdSlaveStatus = 1209;
constexpr int kIdSlaveStartStop = 1210;
constexpr int kIdSlaveClose = 2;

class CModbusSlaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit CModbusSlaveDlg(MessagePresenter& messages, QWidget* parent = nullptr);

    // Fills the port list from the ports present now (also done when the window is shown).
    void refreshPorts();
    SlaveService& service() { return service_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void startOrStop();
    void refreshStatus();
    int networkAddress();

    MessagePresenter& messages_;
    SlaveService service_;
    QButtonGroup* parity_ = nullptr;
    QButtonGroup* stopBits_ = nullptr;
    QTimer statusTimer_;
};

}  // namespace kt
