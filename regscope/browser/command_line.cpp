#include "regscope/browser/command_line.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "link/port_map.h"
#include "link/serial_port.h"
#include "regscope/browser/browser_strings.h"
#include "regscope/browser/register_browser.h"
#include "regscope/browser/register_info.h"
#include "regscope/browser/row_filter.h"
#include "resources/string_table.h"

namespace kt::regscope {

namespace {

using Clock = std::chrono::steady_clock;

const char* typeName(ParamType type) {
    switch (type) {
    case ParamType::Byte: return "byte";
    case ParamType::Word: return "word";
    case ParamType::Float: return "float";
    }
    return "?";
}

int listRows(const std::string& filterText, std::ostream& out) {
    const RowFilter filter = catalogueFilter();
    for (int row : filter.matches(filterText)) {
        const RegisterRef r = *entryAt(row);
        out << r.code().view() << '\t' << r.registerNumber() << '\t' << typeName(r.type) << '\t'
            << r.description() << '\n';
    }
    return kExitOk;
}

// The window's part played on the terminal: the port's bytes and the reply timer are taken in
// turn on this thread, as the window's message loop would take them.
class TerminalHost final : public BrowserHost, public SerialOwner {
public:
    TerminalHost(std::ostream& err, std::string network, std::string reg, std::string value,
                 bool force)
        : err_(err), network_(std::move(network)), register_(std::move(reg)),
          value_(std::move(value)), force_(force), ownerThread_(std::this_thread::get_id()) {}

    ~TerminalHost() override {
        port_.reset();
        for (std::thread& t : closers_) t.join();
    }

    void attach(RegisterBrowser* browser) { browser_ = browser; }

    // Runs the pending work until the transaction is no longer waiting for a reply.
    void runTransaction() {
        while (browser_->awaitingReply()) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                const bool timed = timerDeadline_.has_value();
                auto ready = [&] { return !tasks_.empty(); };
                if (timed) cv_.wait_until(lock, *timerDeadline_, ready);
                else cv_.wait(lock, ready);
                if (!tasks_.empty()) {
                    task = std::move(tasks_.front());
                    tasks_.pop_front();
                }
            }
            if (task) {
                task();
                continue;
            }
            if (timerDeadline_ && Clock::now() >= *timerDeadline_) browser_->replyTimerFired();
        }
    }

    bool portOpenFailed() const { return portOpenFailed_; }
    const std::string& valueShown() const { return value_; }

    // BrowserHost
    std::string networkNumberText() override { return network_; }
    std::string registerNumberText() override { return register_; }
    std::string valueText() override { return value_; }
    void setValueText(const std::string& text) override { value_ = text; }
    bool openPort(const PortSettings& s) override {
        auto port = std::make_unique<CSerialPort>();
        if (!port->open(this, static_cast<unsigned>(s.portNumber), static_cast<unsigned>(s.speed),
                        s.parity, 8, static_cast<unsigned>(s.stopBits), kEvRxChar,
                        kPortBufferSize) ||
            !port->startMonitoring()) {
            portOpenFailed_ = true;
            // The message names the COM number; a terminal user typed a device, so say which.
            const std::string path = currentPortMap().devicePath(static_cast<unsigned>(s.portNumber));
            if (!path.empty())
                err_ << "regscope: COM" << s.portNumber << " is " << path.substr(0, 256)
                     << ": absent, not a serial port, held by another program, or no rights\n";
            closers_.emplace_back([p = std::move(port)]() mutable { p.reset(); });
            return false;
        }
        port_ = std::move(port);
        return true;
    }
    void closePort() override {
        if (!port_) return;
        closers_.emplace_back([p = std::move(port_)]() mutable { p.reset(); });
    }
    void writePort(const uint8_t* bytes, std::size_t count) override {
        if (port_) port_->write(bytes, count);
    }
    void startReplyTimer(int ms) override {
        timerDeadline_ = Clock::now() + std::chrono::milliseconds(ms);
    }
    void stopReplyTimer() override { timerDeadline_.reset(); }
    void pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    bool runSettingsDialog(PortSettings&) override { return false; }   // no dialog here
    void showMessage(int id, std::optional<int> argument) override {
        const Message m = argument ? makeMessage(id, MessageIcon::None, *argument)
                                   : makeMessage(id, MessageIcon::None);
        err_ << "message " << id << ": " << programStrings().format(m) << '\n';
    }
    bool confirmOutOfRange(float value, float min, float max) override {
        if (force_) return true;
        const Message m = rangeQuestion(value, min, max);
        err_ << "message " << kStrOutOfRangeQuestion << ": " << programStrings().format(m)
             << "\n(--force sends it anyway)\n";
        return false;
    }

    // SerialOwner
    void onSerialByte(uint8_t byte) override { browser_->byteReceived(byte); }
    void postToOwner(std::function<void()> task) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        cv_.notify_one();
    }
    bool isOwnerThread() const override { return std::this_thread::get_id() == ownerThread_; }

private:
    std::ostream& err_;
    std::string network_, register_, value_;
    bool force_;
    std::thread::id ownerThread_;
    RegisterBrowser* browser_ = nullptr;
    std::unique_ptr<CSerialPort> port_;
    std::vector<std::thread> closers_;
    std::optional<Clock::time_point> timerDeadline_;
    bool portOpenFailed_ = false;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
};

struct Options {
    std::string port, slave, number, value;
    std::optional<bool> read;
    int speed = 19200, stop = 1;
    char parity = 'E';
    bool force = false;
};

bool parseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

const char* kUsage =
    "usage: regscope                 the register browser's window\n"
    "       regscope --list [FILTER]\n"
    "       regscope --port PORT --slave N [--speed B] [--parity N|E|O] [--stop 1|2]\n"
    "                (--read NUMBER | --write NUMBER VALUE [--force])\n"
    "       regscope --help\n"
    "--list prints code, register number, type and description of every register (of those\n"
    "whose row holds every word of FILTER), in map order. --read and --write do one\n"
    "transaction with the controller of network number N and print the value or the message.\n"
    "PORT is a device path (/dev/ttyUSB0) or COMn. Defaults: --speed 19200 --parity E --stop 1.\n"
    "A value outside the register's range is sent only with --force.\n"
    "Exit status: 0 done, 1 the transaction failed, 2 wrong arguments.\n";

std::optional<Options> parse(const std::vector<std::string>& a, std::ostream& err) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        err << "regscope: " << why << '\n' << kUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        auto next = [&](std::string& into) {
            if (i + 1 >= a.size()) return false;
            into = a[++i];
            return true;
        };
        std::string v;
        if (k == "--port") {
            if (!next(o.port)) return fail("--port needs a port");
        } else if (k == "--slave") {
            if (!next(o.slave)) return fail("--slave needs a network number");
        } else if (k == "--read") {
            if (o.read || !next(o.number)) return fail("--read needs one register number");
            o.read = true;
        } else if (k == "--write") {
            if (o.read || !next(o.number) || !next(o.value))
                return fail("--write needs a register number and a value");
            o.read = false;
        } else if (k == "--speed") {
            if (!next(v) || !parseInt(v, o.speed) || o.speed <= 0) return fail("bad --speed");
        } else if (k == "--stop") {
            if (!next(v) || !parseInt(v, o.stop) || (o.stop != 1 && o.stop != 2))
                return fail("--stop takes 1 or 2");
        } else if (k == "--parity") {
            if (!next(v) || v.size() != 1 || (v[0] != 'N' && v[0] != 'E' && v[0] != 'O'))
                return fail("--parity takes N, E or O");
            o.parity = v[0];
        } else if (k == "--force") {
            o.force = true;
        } else {
            return fail("unknown argument '" + k.substr(0, 64) + "'");
        }
    }
    if (o.port.empty()) return fail("--port is missing");
    if (o.slave.empty()) return fail("--slave is missing");
    if (!o.read) return fail("--read or --write is missing");
    for (char c : o.slave)
        if (c < '0' || c > '9') return fail("--slave takes a decimal network number");
    for (char c : o.number)
        if (c < '0' || c > '9') return fail("the register number is decimal digits");
    return o;
}

// A device path or COMn as the number the port opens by.
unsigned portNumberOf(const std::string& port) {
    if (const unsigned n = parsePortName(port)) return n;
    PortMap map = currentPortMap();
    unsigned n = map.comNumber(port);
    if (n == 0) n = map.assign(port);
    setCurrentPortMap(map);
    return n;
}

}  // namespace

const char* usageText() { return kUsage; }

bool wantsCommandLine(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0) return true;
    return false;
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help")) {
        out << kUsage;
        return kExitOk;
    }
    if (!args.empty() && args[0] == "--list") {
        if (args.size() > 2) {
            err << "regscope: --list takes at most one filter\n" << kUsage;
            return kExitWrongArguments;
        }
        return listRows(args.size() == 2 ? args[1] : std::string(), out);
    }
    const std::optional<Options> o = parse(args, err);
    if (!o) return kExitWrongArguments;

    const unsigned number = portNumberOf(o->port);
    if (number == 0) {
        err << "regscope: no port number is free for " << o->port.substr(0, 256) << '\n';
        return kExitWrongArguments;
    }
    TerminalHost host(err, o->slave, o->number, *o->read ? std::string() : o->value, o->force);
    RegisterBrowser browser(host);
    host.attach(&browser);
    browser.settings() = {static_cast<int>(number), o->speed, o->stop, o->parity};
    browser.setReadMode(*o->read);
    browser.action();
    host.runTransaction();
    browser.shutdown();

    switch (browser.outcome()) {
    case TransactionOutcome::Completed:
        out << host.valueShown() << '\n';
        return kExitOk;
    case TransactionOutcome::Refused:
        return host.portOpenFailed() ? kExitTransactionFailed : kExitWrongArguments;
    default:
        return kExitTransactionFailed;
    }
}

}  // namespace kt::regscope
