// The transfer window of Zurediroz (dialog 278): sends the whole structure to a controller or
// receives it, showing the register address and the progress, with "Przerwij" to stop. It owns
// the communication settings dialog, which keeps the link settings between transfers.
//
// All transfer logic runs on this window's thread: the state machine (link/structure_transfer.h)
// gets the port's bytes through the window's event loop, its reply timer is timer 1029 of this
// window and its pauses are single-shot timers, so the window never blocks. The main window is
// disabled while a transfer runs; its scan cycle runs on. Ports are closed on short-lived worker
// threads.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include <QDialog>
#include <QTimer>

#include "link/register_access.h"
#include "link/serial_port.h"
#include "link/structure_transfer.h"
#include "link/ui/comm_settings_dlg.h"
#include "link/ui/qt_serial_owner.h"
#include "platform/dialog_layer.h"

namespace kt {

class Emulator;
class MessagePresenter;

constexpr int kIdTransferAddress = 1102;
constexpr int kIdTransferProgress = 1084;
constexpr int kIdTransferAbort = 1079;
constexpr int kTransferTimerId = 1029;

class CStructureTransferDlg : public QDialog, public QtSerialOwner, public TransferDriver {
public:
    // `mainWindow` is disabled while a transfer runs; the transfer window stays a window of its
    // own above it, so that it is not disabled with it.
    CStructureTransferDlg(Emulator& emulator, MessagePresenter& messages, QWidget* mainWindow);
    ~CStructureTransferDlg() override;

    // The menu commands "Wyślij strukturę" (32776) and "Pobierz strukturę" (32777).
    void sendStructure();
    void receiveStructure();

    bool transferRunning() const { return machine_.running(); }
    CCommSettingsDlg& commSettings() { return settings_; }

    // SerialOwner
    void onSerialByte(std::uint8_t byte) override;

    // TransferDriver
    void sendBytes(const std::uint8_t* bytes, std::size_t length) override;
    void startReplyTimer(int milliseconds) override;
    void stopReplyTimer() override;
    void startPause(int milliseconds) override;
    void showAddress(int address) override;
    void stepProgress() override;
    void finished(const TransferEnd& end) override;

    void reject() override;   // Escape: as the close box, only asks to stop

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The common start; false when nothing is to happen (cancelled, no port, port failed).
    bool startLink(TransferDirection direction);
    void begin(TransferDirection direction);
    void closePort();

    Emulator& emulator_;
    MessagePresenter& messages_;
    QWidget* mainWindow_;
    CCommSettingsDlg settings_;
    ControllerRegisters registers_;   // the emulator's memory through readParam/writeParam
    StructureTransfer machine_;
    IdTimer timer1029{kTransferTimerId, this};
    QTimer pause_;
    std::unique_ptr<CSerialPort> port_;
    std::vector<std::thread> closers_;
};

}  // namespace kt
