// CRegscopeDlg: Regscope's one window. The register grid of the whole catalogue with a filter
// above it, the network number, register number and value edits, the read and write radios
// and the action button; the menu with the port settings, the language and the about box.
// What a press of the button does lives in RegisterBrowser; the window supplies the edits,
// the serial port, timer 1025, the pauses and the dialogs.
#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QDialog>

#include "link/ui/qt_serial_owner.h"
#include "platform/dialog_layer.h"
#include "platform/message_presenter.h"
#include "regscope/browser/register_browser.h"
#include "regscope/browser/row_filter.h"
#include "regscope/browser/startup.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kt {
class CMSFlexGrid;
class CSerialPort;
}

namespace kt::regscope::ui {

// Control ids of the window.
constexpr int kIdNetworkNumber = 1001;
constexpr int kIdWriteRadio = 1002;
constexpr int kIdReadRadio = 1003;
constexpr int kIdAction = 1004;
constexpr int kIdRegisterNumber = 1005;
constexpr int kIdValue = 1006;
constexpr int kIdGrid = 1007;
// The browser's additions: the filter above the grid and the selected register's line.
constexpr int kIdFilter = 1020;
constexpr int kIdRegisterInfo = 1021;
constexpr int kIdLogo = 1022;

// Menu commands.
constexpr int kMenuRegscope = 129;
constexpr int kCmdClose = 32772;
constexpr int kCmdAbout = 32773;
constexpr int kCmdPortSettings = 32774;
constexpr int kCmdLanguage = 32775;
constexpr int kCmdAboutItem = 16;   // "&About Regscope...", string 101

constexpr int kBitmapLogo = 132;

// The grid's columns.
constexpr int kColumnCode = 0;
constexpr int kColumnNumber = 1;
constexpr int kColumnDescription = 2;
constexpr int kColumnTwips[3] = {1300, 1000, 4200};

// The windows the browser opens. The program fills them with the real dialogs; a test puts
// its own answers in. An empty function answers "cancel".
struct BrowserDialogs {
    // The communication settings (the form without the network number); true on OK.
    std::function<bool(QWidget* parent, PortSettings& settings)> portSettings;
    // The language question with the current language; true on OK with the language chosen.
    std::function<bool(QWidget* parent, int& language)> language;
    std::function<void(QWidget* parent)> about;
    // A question with "Wyślij mimo to" and "Anuluj"; true for "Wyślij mimo to".
    std::function<bool(QWidget* parent, const Message& question)> sendAnyway;
};

// The question of a value outside the register's range, as the default answer shows it.
bool askSendAnyway(QWidget* parent, const Message& question);

class CRegscopeDlg : public QDialog, public QtSerialOwner, private BrowserHost {
    Q_OBJECT
public:
    CRegscopeDlg(MessagePresenter& messages, BrowserDialogs dialogs = {}, QWidget* parent = nullptr);
    ~CRegscopeDlg() override;

    // The language and port settings the window starts with (from the settings file) and
    // holds when it closes.
    void setSettings(const BrowserSettings& settings);
    BrowserSettings settings() const;

    RegisterBrowser& browser() { return browser_; }
    CMSFlexGrid* grid() const { return grid_; }

    // Keeps the grid rows whose code, number or description contain every word of text.
    void applyFilter(const QString& text);
    // The grid rows (1-based, the header is row 0) the filter shows.
    int visibleRows() const { return visibleRows_; }

    // SerialOwner: one byte from the port's reader, on the window's thread.
    void onSerialByte(uint8_t byte) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildGrid();
    void buildMenu();
    void modeChanged(bool readMode);
    void gridClicked(int row);
    void currentRowChanged(int row);
    void scrollGrid(int wheelDelta);
    void portSettingsCommand();
    void languageCommand();
    void aboutCommand();
    void joinClosers();

    // BrowserHost
    std::string networkNumberText() override;
    std::string registerNumberText() override;
    std::string valueText() override;
    void setValueText(const std::string& text) override;
    bool openPort(const PortSettings& settings) override;
    void closePort() override;
    void writePort(const uint8_t* bytes, std::size_t count) override;
    void startReplyTimer(int milliseconds) override;
    void stopReplyTimer() override;
    void pause(int milliseconds) override;
    bool runSettingsDialog(PortSettings& settings) override;
    void showMessage(int stringId, std::optional<int> argument) override;
    bool confirmOutOfRange(float value, float min, float max) override;

    MessagePresenter& messages_;
    BrowserDialogs dialogs_;
    RegisterBrowser browser_;
    int language_ = -1;
    RowFilter filter_;
    int visibleRows_ = 0;

    CMSFlexGrid* grid_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    QLabel* info_ = nullptr;
    QLineEdit* network_ = nullptr;
    QLineEdit* register_ = nullptr;
    QLineEdit* value_ = nullptr;
    QRadioButton* read_ = nullptr;
    QRadioButton* write_ = nullptr;
    QPushButton* action_ = nullptr;
    IdTimer timer1025_{kReplyTimerId, this};

    std::unique_ptr<CSerialPort> port_;
    // Ports being destroyed, each on a short-lived thread of its own; joined before the next
    // port opens and before the window goes (a reader must not outlive the owner it reports to).
    std::vector<std::thread> closers_;
};

}  // namespace kt::regscope::ui
