#include "link/ui/structure_transfer_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include "core/emulator.h"
#include "core/memory.h"
#include "platform/message_presenter.h"
#include "resources/link_string_ids.h"
#include "resources/string_ids.h"

namespace kt {

namespace {

using K = ControlKind;

// Dialog 278.
constexpr ControlSpec kTransferWindow[] = {
    {kNoControlId, K::Text, 10, 8, 120, 8, kStrPleaseWaitDots},
    {kNoControlId, K::Text, 10, 22, 30, 8, kStrAddress},
    {kIdTransferAddress, K::Text, 42, 22, 50, 8, 0, ""},
    {kIdTransferProgress, K::ProgressBar, 10, 36, 160, 10},
    {kIdTransferAbort, K::PushButton, 65, 54, 50, 14, kStrAbortTransfer},
};
constexpr int kWidth = 180, kHeight = 76;

}  // namespace

CStructureTransferDlg::CStructureTransferDlg(Emulator& emulator, MessagePresenter& messages, QWidget* mainWindow)
    : QDialog(nullptr),
      QtSerialOwner(this),
      emulator_(emulator),
      messages_(messages),
      mainWindow_(mainWindow),
      settings_(CommSettingsVariant::Transfer, messages, mainWindow),
      machine_(*this, registers_) {
    setObjectName("278");
    buildControls(this, kTransferWindow);
    setFixedSize(dluSize(kWidth, kHeight));
    if (auto* bar = control<QProgressBar>(this, kIdTransferProgress)) {
        bar->setRange(0, StructureTransfer::kProgressRange);
        bar->setValue(0);
    }
    if (auto* abort = control<QPushButton>(this, kIdTransferAbort))
        connect(abort, &QPushButton::clicked, this, [this] { machine_.abort(); });
    timer1029.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the controller gets its full 1500 ms.
    timer1029.setTimerType(Qt::PreciseTimer);
    connect(&timer1029, &QTimer::timeout, this, [this] { machine_.replyTimerFired(); });
    pause_.setSingleShot(true);
    pause_.setTimerType(Qt::PreciseTimer);
    connect(&pause_, &QTimer::timeout, this, [this] { machine_.pauseElapsed(); });
}

CStructureTransferDlg::~CStructureTransferDlg() {
    closePort();
    // The closers never wait for this window's thread, so joining them here cannot hang.
    for (std::thread& t : closers_) t.join();
}

void CStructureTransferDlg::sendStructure() {
    if (machine_.running()) return;   // one transfer at a time (the main window is disabled anyway)
    for (;;) {
        if (!startLink(TransferDirection::Send)) return;
        if (device.networkAddress == settings_.settings.networkNumber) break;
        // The settings dialog again: the user corrects the number or cancels.
        closePort();
        messages_.showMessage(kStrAddressMismatch, MessageIcon::Error);
    }
    begin(TransferDirection::Send);
}

void CStructureTransferDlg::receiveStructure() {
    if (machine_.running()) return;
    if (!startLink(TransferDirection::Receive)) return;
    emulator_.receivingStructure = true;
    begin(TransferDirection::Receive);
}

bool CStructureTransferDlg::startLink(TransferDirection direction) {
    closePort();
    settings_.layerBBoxDisabled = direction == TransferDirection::Receive;
    if (settings_.exec() != QDialog::Accepted) return false;
    const CommSettings& s = settings_.settings;
    if (s.portNumber == 0) return false;
    port_ = std::make_unique<CSerialPort>();
    if (!port_->open(this, s.portNumber, s.speed, s.parity, 8, s.stopBits, kEvRxChar, 512)) {
        messages_.showMessage(kStrPortOpenFailed, MessageIcon::None, s.portNumber);
        closePort();
        return false;
    }
    port_->startMonitoring();
    return true;
}

void CStructureTransferDlg::begin(TransferDirection direction) {
    setWindowTitle(uiText(direction == TransferDirection::Receive ? kStrTitleReceiving : kStrTitleSending));
    if (auto* bar = control<QProgressBar>(this, kIdTransferProgress)) bar->setValue(0);
    if (mainWindow_) mainWindow_->setEnabled(false);
    show();
    // A window of its own, kept above the main window it belongs to.
    if (mainWindow_ && mainWindow_->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(mainWindow_->windowHandle());
    machine_.start(direction, static_cast<std::uint8_t>(settings_.settings.networkNumber),
                   settings_.settings.writeLayerB);
}

void CStructureTransferDlg::onSerialByte(std::uint8_t byte) { machine_.byteArrived(byte); }

void CStructureTransferDlg::sendBytes(const std::uint8_t* bytes, std::size_t length) {
    if (port_) port_->write(bytes, length);
}

void CStructureTransferDlg::startReplyTimer(int milliseconds) { timer1029.start(milliseconds); }
void CStructureTransferDlg::stopReplyTimer() { timer1029.stop(); }
void CStructureTransferDlg::startPause(int milliseconds) { pause_.start(milliseconds); }

void CStructureTransferDlg::showAddress(int address) {
    if (auto* label = control<QLabel>(this, kIdTransferAddress)) label->setText(QString::number(address));
}

void CStructureTransferDlg::stepProgress() {
    if (auto* bar = control<QProgressBar>(this, kIdTransferProgress))
        bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}

void CStructureTransferDlg::finished(const TransferEnd& end) {
    timer1029.stop();
    pause_.stop();
    if (mainWindow_) mainWindow_->setEnabled(true);
    emulator_.receivingStructure = false;
    hide();
    messages_.showMessage(end.messageId, MessageIcon::None);
    closePort();
    if (end.applyPackages) emulator_.applyPackageConfiguration(PackageDirection::StructureToWindow);
}

void CStructureTransferDlg::closePort() {
    if (!port_) return;
    // The reader thread may be handing a byte to this window: the close runs elsewhere, so
    // this thread never waits for it.
    closers_.emplace_back([port = std::move(port_)]() mutable { port.reset(); });
    // Threads that are done are joined now and then, so the list stays short.
    if (closers_.size() > 8) {
        closers_.front().join();
        closers_.erase(closers_.begin());
    }
}

void CStructureTransferDlg::reject() { machine_.abort(); }

void CStructureTransferDlg::closeEvent(QCloseEvent* event) {
    machine_.abort();
    event->ignore();
}

}  // namespace kt
