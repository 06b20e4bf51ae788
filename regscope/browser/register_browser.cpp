#include "regscope/browser/register_browser.h"

#include "regscope/browser/register_info.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace kt::regscope {

void RegisterBrowser::setReadMode(bool readMode) {
    readMode_ = readMode;
    if (readMode_) host_.setValueText("");
}

void RegisterBrowser::portSettingsCommand() {
    PortSettings chosen = settings_;
    if (host_.runSettingsDialog(chosen)) settings_ = chosen;
}

// The checks run in the order the operator reads the window: who, which register, what value.
void RegisterBrowser::action() {
    const std::optional<uint8_t> network = parseNetworkNumber(host_.networkNumberText());
    if (!network) {
        host_.showMessage(kStrEnterNetworkNumber);
        outcome_ = TransactionOutcome::Refused;
        return;
    }
    networkNumber_ = *network;

    const std::optional<long> number = parseRegisterNumber(host_.registerNumberText());
    if (!number) {
        host_.showMessage(kStrEnterRegister);
        outcome_ = TransactionOutcome::Refused;
        return;
    }
    if (*number < 1) {
        host_.showMessage(kStrRegisterBelowOne);
        outcome_ = TransactionOutcome::Refused;
        return;
    }
    const long address = *number - 1;
    std::optional<RegisterRef> found;
    if (address <= 0xFFFF) found = lookupAddress(static_cast<int>(address));
    if (!found) {
        host_.showMessage(kStrBadRegister);
        outcome_ = TransactionOutcome::Refused;
        return;
    }
    register_ = found;
    address_ = static_cast<uint16_t>(address);

    if (readMode_) {
        host_.setValueText("");
    } else {
        value_ = parseValue(host_.valueText());
        if (found->type != ParamType::Float) {
            value_ = std::trunc(value_);
            host_.setValueText(formatIntegerValue(value_));
        }
        const RegisterInfo info = registerInfo(*found);
        if (outsideRange(info, value_) && !host_.confirmOutOfRange(value_, info.min, info.max)) {
            outcome_ = TransactionOutcome::Refused;
            return;
        }
    }

    if (!ensurePort()) {
        outcome_ = TransactionOutcome::Refused;
        return;
    }
    outcome_ = TransactionOutcome::Pending;
    sendRequest();
}

// Without a port the settings dialog comes first; a port that will not open shows its error
// and the dialog again. Cancelling the dialog after a failed open ends the attempt: otherwise
// an operator whose adapter is unplugged could never leave the loop.
bool RegisterBrowser::ensurePort() {
    while (!portOpen_) {
        if (settings_.portNumber <= 0) {
            portSettingsCommand();
            if (settings_.portNumber <= 0) return false;
            continue;
        }
        if (host_.openPort(settings_)) {
            portOpen_ = true;
            break;
        }
        host_.closePort();
        host_.showMessage(kStrBrowserPortOpenFailed, settings_.portNumber);
        PortSettings chosen = settings_;
        const bool ok = host_.runSettingsDialog(chosen);
        if (ok) settings_ = chosen;
        if (!ok || settings_.portNumber <= 0) return false;
    }
    return true;
}

void RegisterBrowser::sendRequest() {
    request_ = readMode_ ? buildRead(networkNumber_, address_, register_->type)
                         : buildWrite(networkNumber_, address_, register_->type, value_);
    rtu_.start(request_);
    timerRunning_ = true;
    host_.startReplyTimer(kReplyTimeoutMs);
    host_.writePort(request_.bytes, request_.length);
}

void RegisterBrowser::closePort() {
    if (!portOpen_) return;
    portOpen_ = false;
    host_.closePort();
}

void RegisterBrowser::shutdown() {
    rtu_.stop();
    if (timerRunning_) {
        timerRunning_ = false;
        host_.stopReplyTimer();
    }
    closePort();
}

// Bytes are taken only while a reply is awaited. A complete frame that fails its check is
// left to the reply timer, which repeats the request.
void RegisterBrowser::byteReceived(uint8_t byte) {
    if (!timerRunning_) return;
    const ReplyEvent reply = rtu_.acceptByte(byte);
    if (reply.status == ReplyStatus::Complete) completed(reply);
}

void RegisterBrowser::completed(const ReplyEvent& reply) {
    rtu_.reset();
    timerRunning_ = false;
    host_.stopReplyTimer();
    closePort();
    host_.pause(kPauseAfterReplyMs);
    retries_ = 0;
    outcome_ = TransactionOutcome::Completed;
    if (readMode_ && reply.hasValue) {
        lastValue_ = reply.value;
        host_.setValueText(formatReadValue(reply.value));
    }
}

void RegisterBrowser::replyTimerFired() {
    timerRunning_ = false;
    host_.stopReplyTimer();
    ++retries_;
    rtu_.stop();
    if (retries_ >= kMaxTimeouts) {
        closePort();
        retries_ = 0;
        outcome_ = TransactionOutcome::Failed;
        host_.showMessage(kStrBrowserTransferError);
        return;
    }
    host_.pause(kPauseBeforeRepeatMs);
    // The repeat follows the mode now selected; the value and register stay those of the press.
    if (!portOpen_) return;
    sendRequest();
}

// ---------------------------------------------------------------- the edits

std::optional<uint8_t> parseNetworkNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFu;
    }
    return static_cast<uint8_t>(value);
}

std::optional<long> parseRegisterNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) value = INT_MAX;
    }
    return value;
}

namespace {

double parseLeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    bool digits = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        digits = digits || i > fraction;
    }
    if (!digits) return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expDigits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expDigits) end = j;
    }
    // from_chars takes no '+' and no trailing "." quirks beyond what was measured above.
    std::size_t from = start;
    if (text[from] == '+') ++from;
    double value = 0;
    const auto result = std::from_chars(text.data() + from, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = text[from] == '-';
        // Too large a magnitude saturates, too small a one is 0, as the C library reads them.
        const char* p = text.data() + from + (negative ? 1 : 0);
        bool large = false;
        for (const char* q = p; q < text.data() + end; ++q)
            if (*q == 'e' || *q == 'E') {
                large = q + 1 < text.data() + end && q[1] != '-';
                break;
            }
        if (!large) return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

}  // namespace

float parseValue(const std::string& text) {
    const double v = parseLeadingNumber(text);
    // Beyond the float range the value is infinite, never an out-of-range conversion.
    if (v > FLT_MAX) return HUGE_VALF;
    if (v < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(v);
}

namespace {

std::string formatFixed(double value, int decimals) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                decimals);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string formatReadValue(double value) { return formatFixed(value, 3); }
std::string formatIntegerValue(double value) { return formatFixed(value, 0); }

}  // namespace kt::regscope
