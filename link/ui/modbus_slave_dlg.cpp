#include "link/ui/modbus_slave_dlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

#include "link/comm_settings.h"
#include "link/port_enumerator.h"
#include "platform/dialog_layer.h"
#include "resources/link_string_ids.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "resources/text_format.h"

namespace kt {

namespace {

using K = ControlKind;

constexpr ControlSpec kSlaveDialog[] = {
    {kNoControlId, K::Text, 7, 8, 88, 8, kStrSlaveChoosePort},
    {kIdSlavePort, K::DropDownList, 97, 6, 150, 12},
    {kNoControlId, K::Text, 7, 25, 88, 8, kStrSlaveSpeed},
    {kIdSlaveSpeed, K::DropDownList, 97, 23, 60, 12},
    {kNoControlId, K::Text, 7, 41, 88, 8, kStrSlaveParity},
    {kIdSlaveParityNone, K::RadioButton, 97, 40, 34, 10, kStrParityNone},
    {kIdSlaveParityEven, K::RadioButton, 133, 40, 34, 10, kStrParityEven},
    {kIdSlaveParityOdd, K::RadioButton, 169, 40, 34, 10, kStrParityOdd},
    {kNoControlId, K::Text, 7, 55, 88, 8, kStrSlaveStopBits},
    {kIdSlaveStop1, K::RadioButton, 97, 54, 34, 10, 0, "1"},
    {kIdSlaveStop2, K::RadioButton, 133, 54, 34, 10, 0, "2"},
    {kNoControlId, K::Text, 7, 71, 88, 8, kStrSlavePath},
    {kIdSlavePath, K::ReadOnlyEdit, 97, 69, 150, 12},
    {kIdSlaveStatus, K::ReadOnlyEdit, 7, 87, 240, 12},
    {kIdSlaveStartStop, K::DefaultButton, 7, 106, 60, 14, kStrSlaveStart},
    {kIdSlaveClose, K::PushButton, 187, 106, 60, 14, kStrSlaveClose},
};

QString tableText(int id, std::initializer_list<MessageArg> args) {
    const std::vector<MessageArg> list(args);
    return QString::fromStdString(formatText(programStrings().text(id), list));
}

}  // namespace

CModbusSlaveDlg::CModbusSlaveDlg(MessagePresenter& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), service_(this) {
    setWindowTitle(uiText(kStrSlaveTitle));
    buildControls(this, kSlaveDialog);
    resize(controlRect({kNoControlId, K::Text, 0, 0, 254, 127}).size());

    auto* speed = control<QComboBox>(this, kIdSlaveSpeed);
    // the speeds of the communication settings dialog, in its order
    for (const char* s : kTransferSpeeds) speed->addItem(QString::fromLatin1(s), unsigned(std::strtoul(s, nullptr, 10)));
    speed->setCurrentIndex(speed->findData(19200u));

    parity_ = new QButtonGroup(this);
    parity_->addButton(control<QRadioButton>(this, kIdSlaveParityNone), 'N');
    parity_->addButton(control<QRadioButton>(this, kIdSlaveParityEven), 'E');
    parity_->addButton(control<QRadioButton>(this, kIdSlaveParityOdd), 'O');
    control<QRadioButton>(this, kIdSlaveParityEven)->setChecked(true);
    stopBits_ = new QButtonGroup(this);
    stopBits_->addButton(control<QRadioButton>(this, kIdSlaveStop1), 1);
    stopBits_->addButton(control<QRadioButton>(this, kIdSlaveStop2), 2);
    control<QRadioButton>(this, kIdSlaveStop1)->setChecked(true);

    connect(control<QPushButton>(this, kIdSlaveStartStop), &QPushButton::clicked, this, [this] { startOrStop(); });
    connect(control<QPushButton>(this, kIdSlaveClose), &QPushButton::clicked, this, [this] { hide(); });
    connect(&service_, &SlaveService::answered, this, [this] { refreshStatus(); });
    connect(&service_, &SlaveService::lineLost, this, [this] {
        refreshStatus();
        messages_.showMessage(kStrSlaveLineLost, MessageIcon::Exclamation, control<QLineEdit>(this, kIdSlavePath)->text().toStdString());
    });
    // The network number may change in the structure (menu, project, transfer) while it runs.
    statusTimer_.setInterval(500);
    connect(&statusTimer_, &QTimer::timeout, this, [this] { refreshStatus(); });
    statusTimer_.start();
    refreshPorts();
    refreshStatus();
}

void CModbusSlaveDlg::showEvent(QShowEvent* e) {
    if (!service_.running()) refreshPorts();
    refreshStatus();
    QDialog::showEvent(e);
}

void CModbusSlaveDlg::refreshPorts() {
    auto* ports = control<QComboBox>(this, kIdSlavePort);
    const QVariant chosen = ports->currentData();
    ports->clear();
    ports->addItem(uiText(kStrSlaveVirtualPort), 0u);
    // the present ports, shown as the settings dialog shows them ("COM3 (description)")
    for (const std::string& item : portListItems(CSerialPortEnumerator::enumeratePorts().text)) {
        const unsigned number = item.size() > 3 ? unsigned(std::strtoul(item.c_str() + 3, nullptr, 10)) : 0;
        if (number > 0) ports->addItem(QString::fromStdString(item), number);
    }
    const int again = ports->findData(chosen);
    ports->setCurrentIndex(again >= 0 ? again : 0);
}

int CModbusSlaveDlg::networkAddress() {
    ControllerRegisters registers;
    const auto ref = lookupAddress(5);
    return ref ? int(registers.read(*ref)) : 0;
}

void CModbusSlaveDlg::startOrStop() {
    if (service_.running()) {
        service_.stop();
        refreshStatus();
        return;
    }
    auto* ports = control<QComboBox>(this, kIdSlavePort);
    if (ports->currentIndex() < 0) {
        messages_.showMessage(kStrSlaveNoPortChosen, MessageIcon::Exclamation);
        return;
    }
    const unsigned port = ports->currentData().toUInt();
    if (port == 0) {
        if (!service_.startVirtual()) messages_.showMessage(kStrSlaveNoPty, MessageIcon::Error);
    } else {
        const unsigned speed = control<QComboBox>(this, kIdSlaveSpeed)->currentData().toUInt();
        const char parity = char(parity_->checkedId());
        const unsigned stop = unsigned(stopBits_->checkedId());
        if (!service_.startPort(port, speed, parity, stop))
            messages_.showMessage(kStrSlavePortFailed, MessageIcon::Error, "COM" + std::to_string(port));
    }
    refreshStatus();
}

void CModbusSlaveDlg::refreshStatus() {
    const bool running = service_.running();
    for (int id : {kIdSlavePort, kIdSlaveSpeed, kIdSlaveParityNone, kIdSlaveParityEven, kIdSlaveParityOdd,
                   kIdSlaveStop1, kIdSlaveStop2})
        control<QWidget>(this, id)->setEnabled(!running);
    control<QPushButton>(this, kIdSlaveStartStop)->setText(uiText(running ? kStrSlaveStop : kStrSlaveStart));
    control<QLineEdit>(this, kIdSlavePath)->setText(service_.linePath());
    QString status;
    if (!running) status = uiText(kStrSlaveStopped);
    else if (networkAddress() < 1) status = uiText(kStrSlaveNoAddress);
    else
        status = tableText(kStrSlaveServing, {service_.lineName().toStdString(), int64_t(networkAddress()),
                                              int64_t(service_.framesAnswered())});
    // A long status (the address-0 warning) shows its beginning; the whole text is the tooltip.
    auto* line = control<QLineEdit>(this, kIdSlaveStatus);
    if (line->text() != status) {
        line->setText(status);
        line->setCursorPosition(0);
        line->setToolTip(status);
    }
}

}  // namespace kt
