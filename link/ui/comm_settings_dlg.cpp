#include "link/ui/comm_settings_dlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "link/port_map.h"
#include "platform/dialog_layer.h"
#include "platform/message_presenter.h"
#include "resources/link_string_ids.h"

namespace kt {

namespace {

using K = ControlKind;

// Dialog 175, the wait window: the picture, the text and (Zurediroz's) "Anuluj".
constexpr ControlSpec kWaitTemplate[] = {
    {kIdWaitPicture, K::Picture, 10, 10, 32, 32, 0, nullptr, true},
    {kNoControlId, K::Text, 50, 18, 70, 10, kStrPleaseWait},
    {kIdCancel, K::PushButton, 40, 40, 50, 14, kStrLinkCancel},
};
constexpr int kWaitWidth = 130, kWaitHeight = 62, kWaitHeightWithoutButton = 44;

// Dialog 277.
constexpr ControlSpec kTransferTemplate[] = {
    {kNoControlId, K::Text, 7, 7, 120, 8, kStrChoosePort},
    {kIdPortCombo, K::DropDownEdit, 7, 17, 196, 12},
    {kNoControlId, K::Text, 7, 35, 120, 8, kStrSetSpeed},
    {kIdSpeedCombo, K::DropDownList, 7, 45, 80, 12},
    {kNoControlId, K::GroupBox, 7, 63, 96, 50, kStrParity},
    {kIdParityNone, K::RadioButton, 14, 74, 60, 10, kStrParityNone},
    {kIdParityEven, K::RadioButton, 14, 86, 60, 10, kStrParityEven},
    {kIdParityOdd, K::RadioButton, 14, 98, 60, 10, kStrParityOdd},
    {kNoControlId, K::GroupBox, 109, 63, 94, 50, kStrStopBits},
    {kIdStopOne, K::RadioButton, 116, 74, 40, 10, 0, "1"},
    {kIdStopTwo, K::RadioButton, 116, 86, 40, 10, 0, "2"},
    {kNoControlId, K::Text, 7, 121, 110, 8, kStrNetworkNumber},
    {kIdNetworkNumber, K::Edit, 120, 119, 40, 12},
    {kIdWriteLayerB, K::CheckBox, 7, 137, 196, 10, kStrWriteLayerB},
    {kIdOk, K::DefaultButton, 50, 155, 50, 14, kStrLinkOk},
    {kIdCancel, K::PushButton, 110, 155, 50, 14, kStrLinkCancel},
};
constexpr int kTransferWidth = 210, kTransferHeight = 176;

// Dialog 130: no network number, no layer-b box.
constexpr ControlSpec kBrowserTemplate[] = {
    {kNoControlId, K::Text, 7, 7, 120, 8, kStrChoosePort},
    {kIdBrowserPortCombo, K::DropDownEdit, 7, 17, 196, 12},
    {kNoControlId, K::Text, 7, 35, 120, 8, kStrSetSpeed},
    {kIdBrowserSpeedCombo, K::DropDownList, 7, 45, 80, 12},
    {kNoControlId, K::GroupBox, 7, 63, 96, 50, kStrParity},
    {kIdParityNone, K::RadioButton, 14, 74, 60, 10, kStrParityNone},
    {kIdParityEven, K::RadioButton, 14, 86, 60, 10, kStrParityEven},
    {kIdParityOdd, K::RadioButton, 14, 98, 60, 10, kStrParityOdd},
    {kNoControlId, K::GroupBox, 109, 63, 94, 50, kStrStopBits},
    {kIdStopOne, K::RadioButton, 116, 74, 40, 10, 0, "1"},
    {kIdStopTwo, K::RadioButton, 116, 86, 40, 10, 0, "2"},
    {kIdOk, K::DefaultButton, 50, 121, 50, 14, kStrLinkOk},
    {kIdCancel, K::PushButton, 110, 121, 50, 14, kStrLinkCancel},
};
constexpr int kBrowserWidth = 210, kBrowserHeight = 142;

// The wait window's picture: an hourglass.
QPixmap hourglass() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 2));
    g.drawLine(7, 3, 25, 3);
    g.drawLine(7, 29, 25, 29);
    const QPointF glass[] = {{9, 4}, {23, 4}, {17, 16}, {23, 28}, {9, 28}, {15, 16}};
    g.setBrush(QColor(240, 240, 225));
    g.drawPolygon(glass, 6);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 160, 60));
    const QPointF sand[] = {{11, 27}, {21, 27}, {16, 20}};
    g.drawPolygon(sand, 3);
    return p;
}

// Radios of one group exclude each other; the two groups of a template do not.
void groupRadios(QWidget* dlg, std::initializer_list<int> ids) {
    auto* group = new QButtonGroup(dlg);
    for (int id : ids)
        if (auto* r = control<QRadioButton>(dlg, id)) group->addButton(r);
}

bool checked(QWidget* dlg, int id) {
    const auto* b = control<QAbstractButton>(dlg, id);
    return b && b->isChecked();
}

void check(QWidget* dlg, int id) {
    if (auto* b = control<QAbstractButton>(dlg, id)) b->setChecked(true);
}

}  // namespace

// ---------------------------------------------------------------- wait window

CPleaseWaitDlg::CPleaseWaitDlg(PortLister lister, bool withButton, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), lister_(std::move(lister)) {
    setObjectName("175");
    setWindowTitle(QString());
    setModal(true);
    const std::span<const ControlSpec> controls(kWaitTemplate, withButton ? 3 : 2);
    buildControls(this, controls);
    if (auto* picture = control<QLabel>(this, kIdWaitPicture)) picture->setPixmap(hourglass());
    if (auto* cancel = control<QPushButton>(this, kIdCancel))
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    setFixedSize(dluSize(kWaitWidth, withButton ? kWaitHeight : kWaitHeightWithoutButton));
}

CPleaseWaitDlg::~CPleaseWaitDlg() { waitForWorker(); }

void CPleaseWaitDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (worker_.joinable() || listComplete_) return;
    worker_ = std::thread([this] {
        std::vector<std::string> items = portListItems(lister_ ? lister_().text : std::string());
        QMetaObject::invokeMethod(
            this,
            [this, items = std::move(items)]() mutable {
                items_ = std::move(items);
                listComplete_ = true;
                QDialog::accept();
            },
            Qt::QueuedConnection);
    });
}

void CPleaseWaitDlg::reject() {
    // The list is made to the end; only then does the window go.
    if (listComplete_) QDialog::reject();
}

void CPleaseWaitDlg::waitForWorker() {
    if (!worker_.joinable()) return;
    while (!listComplete_) QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker_.join();
}

// ---------------------------------------------------------------- settings dialog

CCommSettingsDlg::CCommSettingsDlg(CommSettingsVariant variant, MessagePresenter& messages, QWidget* parent)
    : QDialog(parent), variant_(variant), messages_(messages),
      lister_([] { return CSerialPortEnumerator::enumeratePorts(); }) {
    const bool transfer = variant == CommSettingsVariant::Transfer;
    setObjectName(transfer ? "277" : "130");
    setWindowTitle(uiText(kStrCommSettingsTitle));
    if (transfer) buildControls(this, kTransferTemplate);
    else buildControls(this, kBrowserTemplate);
    setFixedSize(transfer ? dluSize(kTransferWidth, kTransferHeight) : dluSize(kBrowserWidth, kBrowserHeight));
    groupRadios(this, {kIdParityNone, kIdParityEven, kIdParityOdd});
    groupRadios(this, {kIdStopOne, kIdStopTwo});
    if (auto* number = control<QLineEdit>(this, kIdNetworkNumber))
        number->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), number));
    if (auto* box = control<QCheckBox>(this, kIdWriteLayerB))
        connect(box, &QCheckBox::clicked, this, [this](bool on) { settings.writeLayerB = on; });
    if (auto* ok = control<QPushButton>(this, kIdOk)) connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    if (auto* cancel = control<QPushButton>(this, kIdCancel))
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

int CCommSettingsDlg::portComboId() const {
    return variant_ == CommSettingsVariant::Transfer ? kIdPortCombo : kIdBrowserPortCombo;
}
int CCommSettingsDlg::speedComboId() const {
    return variant_ == CommSettingsVariant::Transfer ? kIdSpeedCombo : kIdBrowserSpeedCombo;
}

void CCommSettingsDlg::prepare() {
    portList.clear();
    {
        CPleaseWaitDlg wait(lister_, variant_ == CommSettingsVariant::Transfer, this);
        wait.exec();
        wait.setResult(0);
        portList = wait.portItems();
    }
    initialise();
}

int CCommSettingsDlg::exec() {
    prepare();
    return QDialog::exec();
}

void CCommSettingsDlg::initialise() {
    if (auto* box = control<QCheckBox>(this, kIdWriteLayerB)) {
        box->setEnabled(!layerBBoxDisabled);
        box->setChecked(settings.writeLayerB);
    }
    if (auto* port = control<QComboBox>(this, portComboId())) {
        port->clear();
        for (const std::string& item : portList) port->addItem(QString::fromStdString(item));
        const int at = settings.portNumber > 0 ? portItemIndex(portList, settings.portNumber) : -1;
        port->setCurrentIndex(at);
        if (at < 0) port->setEditText(QString());
    }
    if (auto* speed = control<QComboBox>(this, speedComboId())) {
        speed->clear();
        int at = -1;
        if (variant_ == CommSettingsVariant::Transfer) {
            for (const char* s : kTransferSpeeds) speed->addItem(s);
            at = speedItemIndex(kTransferSpeeds, settings.speed);
        } else {
            for (const char* s : kBrowserSpeeds) speed->addItem(s);
            at = speedItemIndex(kBrowserSpeeds, settings.speed);
            if (at < 0) at = speedItemIndex(kBrowserSpeeds, 19200);
        }
        speed->setCurrentIndex(at);
    }
    check(this, settings.stopBits == 2 ? kIdStopTwo : kIdStopOne);
    check(this, settings.parity == 'N' ? kIdParityNone : settings.parity == 'O' ? kIdParityOdd : kIdParityEven);
    if (auto* number = control<QLineEdit>(this, kIdNetworkNumber)) number->setText(QString::number(settings.networkNumber));
}

void CCommSettingsDlg::accept() {
    CommSettingsForm form;
    if (const auto* port = control<QComboBox>(this, portComboId())) form.portText = port->currentText().toStdString();
    if (const auto* speed = control<QComboBox>(this, speedComboId())) form.speedText = speed->currentText().toStdString();
    form.parityNone = checked(this, kIdParityNone);
    form.parityEven = checked(this, kIdParityEven);
    form.parityOdd = checked(this, kIdParityOdd);
    form.stopOne = checked(this, kIdStopOne);
    form.stopTwo = checked(this, kIdStopTwo);
    if (const auto* number = control<QLineEdit>(this, kIdNetworkNumber)) form.networkText = number->text().toStdString();

    PortMap map = currentPortMap();
    const int refusal = variant_ == CommSettingsVariant::Transfer ? commSettingsOk(settings, form, map)
                                                                 : browserSettingsOk(settings, form, map);
    // A device path typed into the port box now has its number in the programs' port map.
    if (map.overrides() != currentPortMap().overrides()) setCurrentPortMap(map);
    if (refusal != 0) {
        messages_.showMessage(refusal, MessageIcon::None);
        return;
    }
    QDialog::accept();
}

}  // namespace kt
