// What the register browser does with a press of its action button, a received byte and its
// reply timer: one Modbus transaction on one register at a time, with the port opened for the
// transaction and closed again when it ends. Plain C++: the window (or the command-line form)
// supplies the port, the timer, the pauses, the settings dialog and the message boxes through
// `BrowserHost`, so every rule here runs in tests without a window or a serial line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "link/modbus_rtu.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::regscope {

// String ids of the browser's texts.
constexpr int kStrAboutItem = 101;             // "&About Regscope..."
constexpr int kStrHeaderCode = 61922;          // "Adres KT-350"
constexpr int kStrHeaderNumber = 61923;        // "Nr rejestru"
constexpr int kStrHeaderDescription = 61924;   // "Opis"
constexpr int kStrBrowserTransferError = 61925;       // "Błąd w trakcie przesyłania danych"
constexpr int kStrEnterNetworkNumber = 61926;  // "Wpisz numer regulatora w sieci"
constexpr int kStrEnterRegister = 61927;       // "Wpisz numer rejestru"
constexpr int kStrBadRegister = 61928;         // "Błędny numer rejestru"
constexpr int kStrBrowserPortOpenFailed = 61929;      // "Błąd otwarcia portu COM%d"
constexpr int kStrWrite = 61930;               // "Zapisz"
constexpr int kStrRead = 61931;                // "Pobierz"
constexpr int kStrRegisterBelowOne = 61941;    // "Numer rejestru musi być większy od 0"

constexpr int kReplyTimerId = 1025;
constexpr int kReplyTimeoutMs = 500;
constexpr int kPauseAfterReplyMs = 2;
constexpr int kPauseBeforeRepeatMs = 50;
constexpr int kMaxTimeouts = 3;
constexpr int kPortBufferSize = 512;

// The port settings the browser keeps (and the settings file stores).
struct PortSettings {
    int portNumber = 0;   // COM number, 0 = none
    int speed = 19200;
    int stopBits = 1;
    char parity = 'E';
    friend bool operator==(const PortSettings&, const PortSettings&) = default;
};

class BrowserHost {
public:
    virtual ~BrowserHost() = default;

    // The three edits of the window.
    virtual std::string networkNumberText() = 0;
    virtual std::string registerNumberText() = 0;
    virtual std::string valueText() = 0;
    virtual void setValueText(const std::string& text) = 0;

    // Opens the port with 8 data bits, every received character notified and the browser's
    // buffer size, and starts its reader thread; false when it cannot be opened.
    virtual bool openPort(const PortSettings& settings) = 0;
    // Hands the open port to a short-lived worker that destroys it; the browser forgets it.
    virtual void closePort() = 0;
    virtual void writePort(const uint8_t* bytes, std::size_t count) = 0;

    virtual void startReplyTimer(int milliseconds) = 0;   // timer 1025, replacing a running one
    virtual void stopReplyTimer() = 0;
    virtual void pause(int milliseconds) = 0;

    // The communication settings dialog with the given values; true on OK, with the values
    // the user chose written back.
    virtual bool runSettingsDialog(PortSettings& settings) = 0;

    // A message box with an OK button; `argument` fills the one %d of the text, when it has one.
    virtual void showMessage(int stringId, std::optional<int> argument = std::nullopt) = 0;

    // A value to write lies outside the parameter's range: true to send it anyway. The
    // instrument's own menu would refuse such a value, so the operator is asked first.
    virtual bool confirmOutOfRange(float value, float min, float max) = 0;
};

// How a transaction ended, for the command-line form.
enum class TransactionOutcome { None, Pending, Completed, Failed, Refused };

class RegisterBrowser {
public:
    explicit RegisterBrowser(BrowserHost& host) : host_(host) {}

    // The radios: read mode empties the value edit (the window makes it read-only).
    void setReadMode(bool readMode);
    bool readMode() const { return readMode_; }
    // The action button's text in the current mode.
    int actionTextId() const { return readMode_ ? kStrRead : kStrWrite; }

    // The action button: checks the edits, opens the port when none is open and sends the
    // request of the current mode.
    void action();
    // One byte from the serial port's reader, on the window's thread.
    void byteReceived(uint8_t byte);
    // Timer 1025 fired.
    void replyTimerFired();
    // The window's port settings (and the settings dialog's result).
    PortSettings& settings() { return settings_; }
    const PortSettings& settings() const { return settings_; }

    // The "Ustawienia portu" menu command.
    void portSettingsCommand();

    // For the window's close and for tests.
    bool portOpen() const { return portOpen_; }
    bool awaitingReply() const { return timerRunning_; }
    int retries() const { return retries_; }
    TransactionOutcome outcome() const { return outcome_; }
    // The value of the last valid read reply.
    float lastValue() const { return lastValue_; }
    // The request last sent.
    const ModbusRequest& request() const { return request_; }
    // The register found by the last press, when one was.
    const std::optional<RegisterRef>& currentRegister() const { return register_; }
    // Closes a port still open (window closing).
    void shutdown();

private:
    bool ensurePort();
    void sendRequest();
    void closePort();
    void completed(const ReplyEvent& reply);

    BrowserHost& host_;
    PortSettings settings_;
    bool readMode_ = true;
    bool portOpen_ = false;
    bool timerRunning_ = false;

    uint8_t networkNumber_ = 0;
    uint16_t address_ = 0;
    std::optional<RegisterRef> register_;
    float value_ = 0;

    ModbusRequest request_;
    ModbusRtu rtu_;
    int retries_ = 0;
    TransactionOutcome outcome_ = TransactionOutcome::None;
    float lastValue_ = 0;
};

// The browser's reading of its edits.
// Leading decimal digits of a text, the low 8 bits of their value; nothing for an empty text.
std::optional<uint8_t> parseNetworkNumber(const std::string& text);
// Leading decimal digits, saturated at INT32_MAX; nothing for an empty text.
std::optional<long> parseRegisterNumber(const std::string& text);
// The leading numeric part of a decimal floating-point text (sign, digits, point, exponent);
// 0 for an empty text or one without a number in front. Beyond the float range: infinite.
float parseValue(const std::string& text);
// printf "%.03f" of a read value / "%.0f" of a written integer, independent of the locale.
std::string formatReadValue(double value);
std::string formatIntegerValue(double value);

}  // namespace kt::regscope
