#include "regscope/ui/regscope_dlg.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "link/serial_port.h"
#include "platform/ms_flex_grid.h"
#include "regscope/browser/browser_strings.h"
#include "regscope/browser/register_info.h"
#include "resources/artwork/bitmaps.h"

namespace kt::regscope::ui {

namespace {

using K = ControlKind;

// The window's template, in dialog units. The grid keeps its size; the filter line stands
// above it and the selected register's line below it.
constexpr ControlSpec kBrowserControls[] = {
    {kNoControlId, K::Text, 7, 9, 24, 8, kStrFilterLabel},
    {kIdFilter, K::Edit, 33, 7, 279, 12},
    {kIdGrid, K::Custom, 7, 22, 305, 198, 0, nullptr, false, "CMSFlexGrid"},
    {kIdRegisterInfo, K::Text, 7, 223, 305, 9},
    {kNoControlId, K::Text, 7, 240, 112, 8, kStrLabelNetwork},
    {kIdNetworkNumber, K::Edit, 121, 238, 40, 12},
    {kNoControlId, K::Text, 7, 256, 112, 8, kStrLabelRegister},
    {kIdRegisterNumber, K::Edit, 121, 254, 40, 12},
    {kNoControlId, K::Text, 7, 272, 112, 8, kStrLabelValue},
    {kIdValue, K::Edit, 121, 270, 55, 12},
    {kIdReadRadio, K::RadioButton, 181, 239, 52, 10, kStrRadioRead},
    {kIdWriteRadio, K::RadioButton, 181, 253, 52, 10, kStrRadioWrite},
    {kIdAction, K::PushButton, 181, 269, 52, 14, kStrRead},
    {kIdLogo, K::Picture, 239, 246, 108, 32, 0, nullptr, true},
};
constexpr int kWindowWidth = 319;
constexpr int kWindowHeight = 290;

}  // namespace

bool askSendAnyway(QWidget* parent, const Message& question) {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(uiText(programStrings().titleId()));
    box.setText(QString::fromStdString(programStrings().format(question)));
    QPushButton* send = box.addButton(uiText(kStrSendAnyway), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == send;
}

CRegscopeDlg::CRegscopeDlg(MessagePresenter& messages, BrowserDialogs dialogs, QWidget* parent)
    : QDialog(parent), QtSerialOwner(this), messages_(messages), dialogs_(std::move(dialogs)),
      browser_(*this) {
    setWindowTitle(uiText(programStrings().titleId()));
    setFocusPolicy(Qt::StrongFocus);
    // The menu bar above the template's area, which keeps its size in dialog units.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu();
    auto* page = new QWidget(this);
    page->setFixedSize(dluSize(kWindowWidth, kWindowHeight));
    layout->addWidget(page);
    buildControls(page, kBrowserControls, [](const ControlSpec&, QWidget* p) -> QWidget* {
        return new CMSFlexGrid(p);
    });
    grid_ = control<CMSFlexGrid>(this, kIdGrid);
    filterEdit_ = control<QLineEdit>(this, kIdFilter);
    info_ = control<QLabel>(this, kIdRegisterInfo);
    network_ = control<QLineEdit>(this, kIdNetworkNumber);
    register_ = control<QLineEdit>(this, kIdRegisterNumber);
    value_ = control<QLineEdit>(this, kIdValue);
    read_ = control<QRadioButton>(this, kIdReadRadio);
    write_ = control<QRadioButton>(this, kIdWriteRadio);
    action_ = control<QPushButton>(this, kIdAction);
    if (auto* logo = control<QLabel>(this, kIdLogo)) logo->setPixmap(bitmapResource(kBitmapLogo));

    // Digits only, as the instrument's number edits take them.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    network_->setValidator(new QRegularExpressionValidator(digits, network_));
    register_->setValidator(new QRegularExpressionValidator(digits, register_));
    // No button is the window's default: Enter is swallowed, not a press.
    action_->setAutoDefault(false);
    action_->setDefault(false);
    filterEdit_->setClearButtonEnabled(true);

    buildGrid();

    connect(action_, &QPushButton::clicked, this, [this] { browser_.action(); });
    connect(read_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) modeChanged(true);
    });
    connect(write_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) modeChanged(false);
    });
    connect(grid_, &CMSFlexGrid::clicked, this, [this](int row, int) { gridClicked(row); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                currentRowChanged(current.isValid() ? current.row() + grid_->fixedRows() : 0);
            });
    connect(filterEdit_, &QLineEdit::textChanged, this, &CRegscopeDlg::applyFilter);
    // The reply gets its full 500 ms: a coarse timer may fire up to 5 % early.
    timer1025_.setTimerType(Qt::PreciseTimer);
    connect(&timer1025_, &QTimer::timeout, this, [this] { browser_.replyTimerFired(); });
    // The wheel scrolls the grid wherever over the window it turns, also over the grid's own
    // scroll bar and over an edit.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    read_->setChecked(true);
    modeChanged(true);
}

CRegscopeDlg::~CRegscopeDlg() {
    browser_.shutdown();
    joinClosers();
}

// Rows 1..6156 in map order: code and number centred at the top, the description on the left
// and centred vertically.
void CRegscopeDlg::buildGrid() {
    grid_->setCols(3);
    grid_->setFixedRows(1);
    for (int c = 0; c < 3; ++c) grid_->setColWidth(c, kColumnTwips[c]);
    grid_->setRows(1 + static_cast<int>(kCatalogueEntryCount));
    const int headers[3] = {kStrHeaderCode, kStrHeaderNumber, kStrHeaderDescription};
    grid_->setRow(0);
    for (int c = 0; c < 3; ++c) {
        grid_->setCol(c);
        grid_->setText(uiText(headers[c]));
        grid_->setCellAlignment(kFlexAlignCenterTop);
    }
    for (const RegisterRef& r : catalogue()) {
        const int row = static_cast<int>(r.index) + 1;
        const ParamCode codeText = r.code();
        const std::string_view code = codeText.view();
        const std::string_view description = r.description();
        grid_->setRow(row);
        grid_->setCol(kColumnCode);
        grid_->setText(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
        grid_->setCellAlignment(kFlexAlignCenterTop);
        grid_->setCol(kColumnNumber);
        grid_->setText(QString::number(r.registerNumber()));
        grid_->setCellAlignment(kFlexAlignCenterTop);
        grid_->setCol(kColumnDescription);
        grid_->setText(QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())));
        grid_->setCellAlignment(kFlexAlignLeftCenter);
        filter_.addRow(code, r.registerNumber(), description);
    }
    visibleRows_ = grid_->rows() - 1;
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setRow(1);
    grid_->setCol(0);
}

void CRegscopeDlg::buildMenu() {
    QMenuBar* bar = buildMenuBar(this, kMenuRegscope,
                                 {{kStrMenuProgram,
                                   {{kStrMenuPortSettings, kCmdPortSettings},
                                    {kStrMenuLanguage, kCmdLanguage},
                                    {kStrMenuClose, kCmdClose, true}}},
                                  // Without a system menu on the desktops here, the window's
                                  // "About Regscope" item stands under the help menu.
                                  {kStrMenuHelp,
                                   {{kStrMenuAbout, kCmdAbout}, {kStrAboutItem, kCmdAboutItem, true}}}},
                                 true);
    bar->setNativeMenuBar(false);
    connect(menuCommand(this, kCmdPortSettings), &QAction::triggered, this, [this] { portSettingsCommand(); });
    connect(menuCommand(this, kCmdLanguage), &QAction::triggered, this, [this] { languageCommand(); });
    connect(menuCommand(this, kCmdClose), &QAction::triggered, this, [this] { accept(); });
    connect(menuCommand(this, kCmdAbout), &QAction::triggered, this, [this] { aboutCommand(); });
    connect(menuCommand(this, kCmdAboutItem), &QAction::triggered, this, [this] { aboutCommand(); });
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
}

void CRegscopeDlg::setSettings(const BrowserSettings& settings) {
    language_ = settings.language;
    browser_.settings() = settings.port;
}

BrowserSettings CRegscopeDlg::settings() const { return {language_, browser_.settings()}; }

void CRegscopeDlg::modeChanged(bool readMode) {
    browser_.setReadMode(readMode);
    value_->setReadOnly(readMode);
    action_->setText(uiText(browser_.actionTextId()));
}

void CRegscopeDlg::gridClicked(int row) {
    if (row < grid_->fixedRows()) return;
    register_->setText(grid_->textMatrix(row, kColumnNumber));
}

void CRegscopeDlg::currentRowChanged(int row) {
    const std::optional<RegisterRef> r = row >= 1 ? entryAt(row - 1) : std::nullopt;
    if (!r) {
        info_->clear();
        return;
    }
    const ParamCode code = r->code();
    info_->setText(QString::fromUtf8(code.view().data(), static_cast<qsizetype>(code.view().size())) +
                   QStringLiteral(": ") + QString::fromStdString(describe(registerInfo(*r))));
}

void CRegscopeDlg::applyFilter(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::vector<int> shown = filter_.matches(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    std::vector<char> keep(static_cast<std::size_t>(filter_.rowCount()), 0);
    for (int r : shown) keep[static_cast<std::size_t>(r)] = 1;
    grid_->setUpdatesEnabled(false);
    for (int r = 0; r < filter_.rowCount(); ++r) {
        const bool hide = keep[static_cast<std::size_t>(r)] == 0;
        if (grid_->isRowHidden(r) != hide) grid_->setRowHidden(r, hide);
    }
    grid_->setUpdatesEnabled(true);
    visibleRows_ = static_cast<int>(shown.size());
    // The rows left move up: show the selected register when it is one of them, else the top.
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && !grid_->isRowHidden(current.row()))
        grid_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    else
        grid_->scrollToTop();
}

// One line per wheel message, wherever over the window the wheel turns.
void CRegscopeDlg::scrollGrid(int wheelDelta) {
    QScrollBar* bar = grid_->verticalScrollBar();
    bar->setValue(bar->value() + (wheelDelta > 0 ? -1 : 1));
}

void CRegscopeDlg::wheelEvent(QWheelEvent* event) {
    // A touchpad's end-of-gesture message carries no movement: it scrolls nothing.
    if (event->angleDelta().y() != 0) scrollGrid(event->angleDelta().y());
    event->accept();
}

bool CRegscopeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter and Escape neither press a button nor close the window.
void CRegscopeDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        if (!focusWidget()) setFocus(Qt::OtherFocusReason);
        return;
    default: QDialog::keyPressEvent(event);
    }
}

// A port still open when the window closes is destroyed before the window has gone.
void CRegscopeDlg::done(int result) {
    browser_.shutdown();
    joinClosers();
    QDialog::done(result);
}

void CRegscopeDlg::portSettingsCommand() { browser_.portSettingsCommand(); }

void CRegscopeDlg::languageCommand() {
    int language = language_;
    if (dialogs_.language && dialogs_.language(this, language)) language_ = language;
}

void CRegscopeDlg::aboutCommand() {
    if (dialogs_.about) dialogs_.about(this);
}

void CRegscopeDlg::onSerialByte(uint8_t byte) { browser_.byteReceived(byte); }

// ---------------------------------------------------------------- BrowserHost

std::string CRegscopeDlg::networkNumberText() { return network_->text().toStdString(); }
std::string CRegscopeDlg::registerNumberText() { return register_->text().toStdString(); }
std::string CRegscopeDlg::valueText() { return value_->text().toStdString(); }
void CRegscopeDlg::setValueText(const std::string& text) { value_->setText(QString::fromStdString(text)); }

bool CRegscopeDlg::openPort(const PortSettings& s) {
    // The device is opened exclusively: the last transaction's port must be gone first, or a
    // quick second press would find its own port still held. The closing thread never waits
    // for this window, so waiting for it here is short and safe.
    joinClosers();
    auto port = std::make_unique<CSerialPort>();
    const bool opened = s.speed > 0 && s.stopBits > 0 &&
                        port->open(this, static_cast<unsigned>(s.portNumber), static_cast<unsigned>(s.speed),
                                   s.parity, 8, static_cast<unsigned>(s.stopBits), kEvRxChar, kPortBufferSize) &&
                        port->startMonitoring();
    port_ = std::move(port);
    return opened;
}

// The reader may be blocked handing a byte to this window: the port is destroyed on a thread
// of its own, and the window lets go of it at once.
void CRegscopeDlg::closePort() {
    if (!port_) return;
    closers_.emplace_back([p = std::move(port_)]() mutable { p.reset(); });
}

void CRegscopeDlg::joinClosers() {
    for (std::thread& t : closers_) t.join();
    closers_.clear();
}

void CRegscopeDlg::writePort(const uint8_t* bytes, std::size_t count) {
    if (port_) port_->write(bytes, count);
}

void CRegscopeDlg::startReplyTimer(int milliseconds) { timer1025_.start(milliseconds); }
void CRegscopeDlg::stopReplyTimer() { timer1025_.stop(); }
void CRegscopeDlg::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

bool CRegscopeDlg::runSettingsDialog(PortSettings& settings) {
    return dialogs_.portSettings && dialogs_.portSettings(this, settings);
}

void CRegscopeDlg::showMessage(int stringId, std::optional<int> argument) {
    if (argument) messages_.showMessage(stringId, MessageIcon::None, *argument);
    else messages_.showMessage(stringId, MessageIcon::None);
}

bool CRegscopeDlg::confirmOutOfRange(float value, float min, float max) {
    const Message question = rangeQuestion(value, min, max);
    return dialogs_.sendAnyway ? dialogs_.sendAnyway(this, question) : askSendAnyway(this, question);
}

}  // namespace kt::regscope::ui
