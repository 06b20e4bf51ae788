#include "sim/runner.h"

#include "sim/project_commands.h"
#include "sim/serve_command.h"
#include "sim/transfer_commands.h"

#include "lab/trend_buffer.h"

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

#include "blocks/signal.h"
#include "core/face_rules.h"
#include "core/memory.h"
#include "core/menu.h"
#include "core/numeric_text.h"
#include "core/params.h"

namespace kt::sim {

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

std::string g6(double v) { return format("%.6g", v); }

std::string delayLimitError(uint64_t samples, int dtMs) {
    return "the plants' dead times need " + std::to_string(samples) + " samples of delay at dt " +
           format("%.3f", dtMs * 0.001) + ", more than the " + std::to_string(lab::kMaxDelaySamples) +
           " all plants may hold together";
}
// Keep a `run` bounded: at most 1000 simulated days per command.
constexpr double kMaxRunSeconds = 1000.0 * 86400.0;

}  // namespace

NumberRead readDouble(const std::string& word, double& value) {
    if (word.empty()) return NumberRead::Malformed;
    // strtod also takes hexadecimal floats and "infinity"; a script number is decimal.
    for (char c : word)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return NumberRead::Malformed;
    const char* s = word.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s, &end);
    if (end == s || *end != '\0') return NumberRead::Malformed;
    if (errno == ERANGE || !std::isfinite(v)) return NumberRead::OutOfRange;
    value = v;
    return NumberRead::Ok;
}

NumberRead readInt(const std::string& word, int64_t& value) {
    if (word.empty()) return NumberRead::Malformed;
    for (size_t i = 0; i < word.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i])) && !(i == 0 && (word[i] == '-' || word[i] == '+')))
            return NumberRead::Malformed;
    const char* s = word.c_str();
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    if (end == s || *end != '\0') return NumberRead::Malformed;
    if (errno == ERANGE) return NumberRead::OutOfRange;
    value = v;
    return NumberRead::Ok;
}

bool parseDouble(const std::string& word, double& value) { return readDouble(word, value) == NumberRead::Ok; }
bool parseInt(const std::string& word, int64_t& value) { return readInt(word, value) == NumberRead::Ok; }

bool parsePanelNumber(const std::string& word, double& value) {
    const NumericText read = parseNumericText(word, kAnalogEditDecimals);
    if (!read.valid || !read.digits) return false;
    value = read.value;
    return true;
}

bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            const size_t close = line.find('"', i);
            if (close == std::string::npos) {
                words.push_back(line.substr(i));
                return false;
            }
            w = line.substr(i, close - i);
            i = close + 1;
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    splitWords(line, words);
    return words;
}

std::string quoted(const std::string& word) {
    // A word of a few screen lines is echoed whole; a longer one is cut at a character
    // boundary of its UTF-8 text and marked as cut.
    constexpr size_t kEchoed = 60;
    if (word.size() <= kEchoed) return "\"" + word + "\"";
    size_t cut = kEchoed;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + word.substr(0, cut) + "...\" (" + std::to_string(word.size()) + " bytes)";
}

int keyCodeFromName(const std::string& name) { return kt::keyCodeFromName(name); }

Runner::Runner(std::ostream& out, std::ostream& err) : out_(out), err_(err), emulator_(clock_) {
    // kt350sim starts exactly as Zurediroz starts: zeroed memory, default packages,
    // power-on reset.
    resetMemory();
    emulator_.start();
    addProjectCommands(*this);
    addServeCommand(*this);
    addTransferCommands(*this);
}

Runner::~Runner() {
    if (log_) std::fclose(log_);
}

// A log row that could not be written stops the run: a cut log must not look like a complete one.
bool Runner::logWriteFailed() {
    scriptError("cannot write log file " + quoted(logPath_) + ": " + std::strerror(logError_ ? logError_ : EIO));
    std::fclose(log_);
    log_ = nullptr;
    return false;
}

bool Runner::closeLog() {
    if (!log_) return true;
    if (std::fflush(log_) != 0 && logError_ == 0) logError_ = errno;
    if (logError_ != 0 || std::ferror(log_)) return logWriteFailed();
    const bool closed = std::fclose(log_) == 0;
    log_ = nullptr;
    if (!closed) {
        logError_ = errno;
        return scriptError("cannot write log file " + quoted(logPath_) + ": " + std::strerror(logError_));
    }
    return true;
}

void Runner::addCommand(const std::string& name, CommandHandler handler) {
    extraCommands_.emplace_back(name, std::move(handler));
}

int Runner::exitStatus() const { return checkFailed_ ? kExitCheckFailed : kExitOk; }

int Runner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!runLine(line, number)) return kExitScriptError;
    }
    if (!closeLog()) return kExitScriptError;
    return exitStatus();
}

bool Runner::runLine(const std::string& line, int lineNumber) {
    lineNumber_ = lineNumber;
    // A NUL byte would silently end the word it sits in as a file name or a text.
    if (line.find('\0') != std::string::npos) return scriptError("NUL byte in the line");
    std::vector<std::string> words;
    if (!splitWords(line, words)) return scriptError("unterminated quote");
    if (words.empty()) return true;
    return dispatch(words);
}

bool Runner::scriptError(const std::string& what) {
    err_ << "kt350sim: line " << lineNumber_ << ": " << what << "\n";
    return false;
}

bool Runner::checkFailed(const std::string& what) {
    err_ << "line " << lineNumber_ << ": " << what << "\n";
    checkFailed_ = true;
    return true;
}

void Runner::showMessage(int stringId, const std::string& text) {
    printMessage(stringId, text);
    checkFailed_ = true;
}

void Runner::printMessage(int stringId, const std::string& text) {
    out_ << "message " << stringId << ": " << text << "\n";
}

bool Runner::dispatch(const std::vector<std::string>& words) {
    using Method = bool (Runner::*)(const std::vector<std::string>&);
    static const struct { const char* name; Method method; } kCommands[] = {
        {"dt", &Runner::cmdDt},         {"clock", &Runner::cmdClock},   {"run", &Runner::cmdRun},
        {"reset", &Runner::cmdReset},   {"packages", &Runner::cmdPackages},
        {"set", &Runner::cmdSet},       {"get", &Runner::cmdGet},       {"rsb", &Runner::cmdRsb},
        {"x1", &Runner::cmdX1},         {"ai", &Runner::cmdAi},         {"di", &Runner::cmdDi},
        {"hold", &Runner::cmdHold},     {"release", &Runner::cmdRelease}, {"key", &Runner::cmdKey},
        {"display", &Runner::cmdDisplay}, {"alarms", &Runner::cmdAlarms}, {"plant", &Runner::cmdPlant},
        {"noise", &Runner::cmdNoise},   {"disturb", &Runner::cmdDisturb},
        {"log", &Runner::cmdLog},       {"expect", &Runner::cmdExpect},
    };
    const std::vector<std::string> args(words.begin() + 1, words.end());
    for (const auto& c : kCommands)
        if (words[0] == c.name) return (this->*c.method)(args);
    for (auto& [name, handler] : extraCommands_)
        if (words[0] == name) return handler(*this, args);
    return scriptError("unknown command " + quoted(words[0]));
}

// ------------------------------------------------------------------ running

bool Runner::runCycles(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        clock_.advanceMilliseconds(dtMs_);
        emulator_.runCycle();
        afterCycle();
        if (log_ && logError_ != 0) return logWriteFailed();
    }
    // The rows of this command reach the file before the next command runs, so a log that
    // cannot take them stops the script here and not at its end.
    if (log_ && std::fflush(log_) != 0) {
        if (logError_ == 0) logError_ = errno != 0 ? errno : EIO;
        return logWriteFailed();
    }
    return true;
}

void Runner::afterCycle() {
    elapsed_ += dtMs_ * 0.001;
    models_.step(dtMs_);
    if (log_) writeLogRow();
}

void Runner::writeLogRow() {
    // the row the window's trend export writes for the same parameters
    std::vector<float> values;
    values.reserve(logColumns_.size());
    for (const LogColumn& c : logColumns_) values.push_back(readParam(c.layer, c.record, c.param));
    const std::string row = lab::csvRow(elapsed_, values.data(), int(values.size()));
    const bool written = std::fwrite(row.data(), 1, row.size(), log_) == row.size();
    if (!written && logError_ == 0) logError_ = errno != 0 ? errno : EIO;
}

// ------------------------------------------------------------------ commands

bool Runner::cmdDt(const std::vector<std::string>& a) {
    double s;
    if (a.size() != 1) return scriptError("dt needs one value in seconds");
    if (!doubleArg(a[0], s)) return false;
    // The virtual clock moves in whole milliseconds: a dt between them is refused rather
    // than rounded to a cycle the script did not ask for.
    const double ms = s * 1000.0;
    if (!(ms >= 1.0 - 1e-6 && ms <= 999.0 + 1e-6)) return scriptError("dt " + quoted(a[0]) + " out of range 0.001 to 0.999 s");
    if (std::fabs(ms - std::round(ms)) > 1e-6) return scriptError("dt " + quoted(a[0]) + " is not a whole number of milliseconds");
    if (int(std::lround(ms)) != dtMs_) {
        const uint64_t samples = models_.delaySamples(int(std::lround(ms)));
        if (samples > lab::kMaxDelaySamples) return scriptError(delayLimitError(samples, int(std::lround(ms))));
        dtMs_ = int(std::lround(ms));
        // A plant's dead time is in seconds: its delay line is measured in cycles, so it is
        // rebuilt for the new cycle length, holding the output that is due to arrive next.
        models_.cycleLengthChanged(dtMs_);
    }
    return true;
}

bool Runner::cmdClock(const std::vector<std::string>& a) {
    if (a.size() != 2) return scriptError("clock needs YYYY-MM-DD HH:MM:SS[.mmm]");
    int y, mo, d, h, mi, s, ms = 0, n1 = 0, n2 = 0;
    const bool dateOk = std::sscanf(a[0].c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n1) == 3 &&
                        size_t(n1) == a[0].size();
    bool timeOk = std::sscanf(a[1].c_str(), "%2d:%2d:%2d%n", &h, &mi, &s, &n2) == 3;
    if (timeOk && size_t(n2) != a[1].size()) {
        int n3 = 0;
        const std::string rest = a[1].substr(size_t(n2));
        timeOk = rest.size() == 4 && rest[0] == '.' &&
                 std::sscanf(rest.c_str() + 1, "%3d%n", &ms, &n3) == 1 && n3 == 3;
    }
    if (!dateOk || !timeOk || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 ||
        y < 1970 || y > 2099 || h < 0 || mi < 0 || s < 0 || ms < 0)
        return scriptError("malformed time " + quoted(a[0] + " " + a[1]));
    // The calendar carries a day past the month's end into the next month: 2026-02-31 would
    // quietly become 3 March.
    const LocalTime date{y, mo, d, 0, 0, 0};
    const LocalTime carried = calendarFromSeconds(calendarSeconds(date));
    if (carried.month != mo || carried.day != d) return scriptError("no such date " + quoted(a[0]));
    clock_.set({y, mo, d, h, mi, s}, ms);
    // The next time step measures from here, as after any clock change on the PC.
    emulator_.currentTime = clock_.now();
    return true;
}

bool Runner::cmdRun(const std::vector<std::string>& a) {
    if (a.size() != 1 || a[0].empty()) return scriptError("run needs N, or a time with s, m or h");
    const std::string& w = a[0];
    const char unit = w.back();
    if (unit == 's' || unit == 'm' || unit == 'h') {
        double t;
        if (!doubleArg(w.substr(0, w.size() - 1), t)) return false;
        if (t < 0) return scriptError("run " + quoted(w) + " out of range");
        const double seconds = t * (unit == 's' ? 1.0 : unit == 'm' ? 60.0 : 3600.0);
        if (seconds > kMaxRunSeconds) return scriptError("run longer than 1000 days");
        const int64_t cycles = int64_t(std::floor(seconds * 1000.0 / dtMs_ + 1e-9));
        return runCycles(cycles);
    }
    int64_t n;
    if (!intArg(w, n)) return false;
    if (n < 0) return scriptError("run " + quoted(w) + " out of range");
    if (double(n) * dtMs_ * 0.001 > kMaxRunSeconds) return scriptError("run longer than 1000 days");
    return runCycles(n);
}

bool Runner::cmdReset(const std::vector<std::string>& a) {
    if (!a.empty()) return scriptError("reset takes no arguments");
    emulator_.powerOnReset();
    return true;
}

bool Runner::cmdPackages(const std::vector<std::string>& a) {
    if (a.size() != 3) return scriptError("packages needs three slot codes");
    int codes[3];
    for (int i = 0; i < 3; ++i) {
        int64_t v;
        if (!intArg(a[size_t(i)], v)) return false;
        if (v < 0 || v > 4) return scriptError("slot code " + a[size_t(i)] + " outside 0..4");
        codes[i] = int(v);
    }
    // as the packages dialog's OK does
    emulator_.choosePackages(codes);
    return true;
}

bool Runner::parseAddress(const std::string& l, const std::string& r, const std::string& p,
                          int& layer, int& record, int& param) {
    int64_t v[3];
    const std::string* w[3] = {&l, &r, &p};
    for (int i = 0; i < 3; ++i)
        if (!intArg(*w[i], v[i])) return false;
    if (v[0] < 0 || v[0] > 15) return scriptError("layer " + l + " outside 0..15");
    if (v[1] < 0 || v[1] >= recordCount(int(v[0])))
        return scriptError("record " + r + " outside layer " + l + "'s records");
    if (v[2] < firstParam(int(v[0])) || v[2] > lastParam(int(v[0])))
        return scriptError("parameter " + p + " outside layer " + l + "'s parameters");
    layer = int(v[0]);
    record = int(v[1]);
    param = int(v[2]);
    return true;
}

bool Runner::doubleArg(const std::string& word, double& value) {
    switch (readDouble(word, value)) {
    case NumberRead::Ok: return true;
    case NumberRead::OutOfRange: return scriptError("number " + quoted(word) + " out of range");
    default: return scriptError("malformed number " + quoted(word));
    }
}

bool Runner::intArg(const std::string& word, int64_t& value) {
    switch (readInt(word, value)) {
    case NumberRead::Ok: return true;
    case NumberRead::OutOfRange: return scriptError("number " + quoted(word) + " out of range");
    default: return scriptError("malformed number " + quoted(word));
    }
}

bool Runner::intArg(const std::string& word, int64_t& value, int64_t min, int64_t max) {
    if (!intArg(word, value)) return false;
    if (value < min || value > max)
        return scriptError("number " + quoted(word) + " out of range " + std::to_string(min) + ".." + std::to_string(max));
    return true;
}

bool Runner::cmdSet(const std::vector<std::string>& a) {
    if (a.size() != 4) return scriptError("set needs L R P V");
    int l, r, p;
    double v;
    if (!parseAddress(a[0], a[1], a[2], l, r, p)) return false;
    if (!doubleArg(a[3], v)) return false;
    writeParam(l, r, p, float(v));
    return true;
}

bool Runner::cmdGet(const std::vector<std::string>& a) {
    if (a.size() != 3) return scriptError("get needs L R P");
    int l, r, p;
    if (!parseAddress(a[0], a[1], a[2], l, r, p)) return false;
    out_ << l << " " << r << " " << p << " = " << g6(readParam(l, r, p)) << "\n";
    return true;
}

bool Runner::cmdRsb(const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return scriptError("rsb needs N or N V");
    int64_t n;
    if (!intArg(a[0], n)) return false;
    if (n < 0 || n >= kRsbCount) return scriptError("RSB " + a[0] + " outside 0..533");
    if (a.size() == 1) {
        out_ << "rsb " << n << " = " << int(memory.rsb[n]) << "\n";
        return true;
    }
    double v;
    if (!doubleArg(a[1], v)) return false;
    writeParam(kCodeRsb, 0, int(n), float(v));
    return true;
}

bool Runner::cmdX1(const std::vector<std::string>& a) {
    if (a.size() != 2) return scriptError("x1 needs R V");
    int64_t r;
    double v;
    if (!intArg(a[0], r)) return false;
    if (r < 0 || r >= kInputChannels) return scriptError("record " + a[0] + " outside layer 1's records");
    if (!doubleArg(a[1], v)) return false;
    if (v < 0.0 || v > 1.0) return scriptError("X1 must be 0 to 1");
    memory.structure.inputChannels[r].x1 = float(v);
    return true;
}

bool Runner::cmdAi(const std::vector<std::string>& a) {
    if (a.size() != 3) return scriptError("ai needs P C V");
    int64_t p, c;
    if (!intArg(a[0], p) || !intArg(a[1], c)) return false;
    if (p < 1 || p > 7 || c < 1 || c > 10 || inputChannelRecord(int(p), int(c)) < 0)
        return scriptError("no analog input " + a[1] + " on package " + a[0]);
    // The text is read by the edit's own rule; a text it would take as 0 for want of any
    // digit ("", "-", ".") is a slip in a script.
    const NumericText text = parseNumericText(a[2], kAnalogEditDecimals);
    if (!text.valid) return scriptError("malformed number " + quoted(a[2]));
    if (!text.digits) return scriptError("no digits in number " + quoted(a[2]));
    // As on the panel: the package's radio selects it (when the radio is there to click),
    // then the value is typed into the channel's edit.
    if (p != emulator_.aiPackage && emulator_.aiRadioEnabled[p - 1]) emulator_.selectAnalogInputPackage(int(p));
    emulator_.typeAnalogInput(int(p), int(c), a[2]);
    return true;
}

bool Runner::cmdDi(const std::vector<std::string>& a) {
    if (a.size() != 3) return scriptError("di needs P I V");
    int64_t p, i, v;
    for (int k = 0; k < 3; ++k) {
        int64_t* dst = k == 0 ? &p : k == 1 ? &i : &v;
        if (!intArg(a[size_t(k)], *dst)) return false;
    }
    if (p < 1 || p > 3 || i < 1 || i > 8) return scriptError("no discrete input " + a[1] + " on slot " + a[0]);
    if (v != 0 && v != 1) return scriptError("a discrete input is 0 or 1");
    emulator_.setDiscreteInput(int(p), int(i), v == 1);
    return true;
}

bool Runner::cmdHold(const std::vector<std::string>& a) {
    if (a.size() != 1) return scriptError("hold needs a key");
    const int code = keyCodeFromName(a[0]);
    if (code < 0) return scriptError("unknown key " + quoted(a[0]));
    memory.keyCode = int8_t(code);
    return true;
}

bool Runner::cmdRelease(const std::vector<std::string>& a) {
    if (!a.empty()) return scriptError("release takes no arguments");
    memory.keyCode = 0;
    return true;
}

bool Runner::cmdKey(const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return scriptError("key needs K [N]");
    const int code = keyCodeFromName(a[0]);
    if (code < 0) return scriptError("unknown key " + quoted(a[0]));
    int64_t n = 1;
    if (a.size() == 2 && !intArg(a[1], n)) return false;
    if (n < 1) return scriptError("key held " + quoted(a[1]) + " cycles: out of range");
    if (double(n) * dtMs_ * 0.001 > kMaxRunSeconds) return scriptError("key held longer than 1000 days");
    memory.keyCode = int8_t(code);
    const bool held = runCycles(n);
    // A press ends with the key up: one cycle without it, so two key lines in a row are two
    // presses for the keypad and not one longer hold.
    memory.keyCode = 0;
    return held && runCycles(1);
}

bool Runner::cmdDisplay(const std::vector<std::string>& a) {
    if (!a.empty()) return scriptError("display takes no arguments");
    char upper[13] = {}, lower[13] = {};
    std::memcpy(upper, memory.upperText, sizeof memory.upperText);
    std::memcpy(lower, memory.lowerText, sizeof memory.lowerText);
    std::string ind;
    if (memory.loopIndicator > 0 && memory.loopIndicator < 128) ind += char(memory.loopIndicator);
    if (memory.loopIndicatorDot) ind += '.';
    out_ << format("upper=\"%s\" lower=\"%s\" blink=%02X ind=\"%s\" leds=%04X bars=%03X,%03X,%03X sound=%d\n",
                   upper, lower, memory.blinkMask, ind.c_str(), memory.ledBits, memory.barUpper,
                   memory.barLower, memory.barOutput, memory.soundRequest);
    return true;
}

bool Runner::cmdAlarms(const std::vector<std::string>& a) {
    if (!a.empty()) return scriptError("alarms takes no arguments");
    bool any = false;
    for (int s = 0; s < kAlarmSlots; ++s) {
        if (memory.alarmWords[s] == 0 && memory.alarmLatched[s] == 0) continue;
        out_ << format("slot %d current=0x%08" PRIX32 " latched=0x%08" PRIX32 "\n", s, memory.alarmWords[s],
                       memory.alarmLatched[s]);
        any = true;
    }
    if (!any) out_ << "alarms none\n";
    return true;
}

bool Runner::cmdPlant(const std::vector<std::string>& a) {
    if (a.size() != 7 && a.size() != 8) return scriptError("plant needs R P L C K T D [B]");
    int64_t iv[4];
    for (int k = 0; k < 4; ++k)
        if (!intArg(a[size_t(k)], iv[k])) return false;
    double dv[4] = {0, 0, 0, 0};
    for (size_t k = 4; k < a.size(); ++k)
        if (!doubleArg(a[k], dv[k - 4])) return false;
    if (iv[0] < 0 || iv[0] >= kInputChannels) return scriptError("record " + a[0] + " outside layer 1's records");
    if (iv[2] < 1 || iv[2] > 10 || iv[1] < 0 || iv[1] > 7 || iv[3] < 1 || iv[3] > 15)
        return scriptError("no block output " + a[1] + " " + a[2] + " " + a[3]);
    if (dv[1] < 0) return scriptError("the lag must not be negative");
    if (dv[2] < 0 || dv[2] > lab::kMaxDeadTime) return scriptError("the dead time must be 0 to 3600 s");
    lab::ProcessModel p;
    p.record = int(iv[0]);
    p.package = int(iv[1]);
    p.layer = int(iv[2]);
    p.channel = int(iv[3]);
    p.gain = dv[0];
    p.lag = dv[1];
    p.deadTime = dv[2];
    p.bias = dv[3];
    // a model replaced on its record keeps the noise and disturbance set for it
    if (const lab::ProcessModel* old = models_.find(p.record)) {
        p.noise = old->noise;
        p.disturbance = old->disturbance;
        p.disturbanceOn = old->disturbanceOn;
    }
    if (const char* wrong = lab::checkModel(p); *wrong) return scriptError(wrong);
    const uint64_t samples = models_.delaySamples(dtMs_, p.record) + lab::delaySamples(p.deadTime, dtMs_);
    if (samples > lab::kMaxDelaySamples) return scriptError(delayLimitError(samples, dtMs_));
    models_.install(std::move(p), dtMs_);
    return true;
}

lab::ProcessModel* Runner::modelArguments(const std::vector<std::string>& a, const char* usage, double& value) {
    int64_t r;
    if (a.size() != 2) return scriptError(usage), nullptr;
    if (!intArg(a[0], r) || !doubleArg(a[1], value)) return nullptr;
    lab::ProcessModel* m = r >= 0 && r < kInputChannels ? models_.find(int(r)) : nullptr;
    if (!m) scriptError("no plant on record " + a[0]);
    return m;
}

bool Runner::cmdNoise(const std::vector<std::string>& a) {
    double v;
    lab::ProcessModel* m = modelArguments(a, "noise needs R SIGMA", v);
    if (!m) return false;
    if (v < 0 || v > lab::kMaxNoise) return scriptError("the noise must be 0 to 0.5");
    lab::setNoise(*m, v);
    return true;
}

bool Runner::cmdDisturb(const std::vector<std::string>& a) {
    double v;
    lab::ProcessModel* m = modelArguments(a, "disturb needs R STEP (0 ends it)", v);
    if (!m) return false;
    if (v < -lab::kMaxDisturbance || v > lab::kMaxDisturbance) return scriptError("the disturbance must be -1 to 1");
    if (v != 0.0) m->disturbance = v;
    m->disturbanceOn = v != 0.0;
    return true;
}

bool Runner::cmdLog(const std::vector<std::string>& a) {
    if (a.size() < 4 || (a.size() - 1) % 3 != 0) return scriptError("log needs FILE L R P [L R P ...]");
    std::vector<LogColumn> columns;
    for (size_t k = 1; k < a.size(); k += 3) {
        LogColumn c{};
        if (!parseAddress(a[k], a[k + 1], a[k + 2], c.layer, c.record, c.param)) return false;
        columns.push_back(c);
    }
    std::FILE* f = std::fopen(a[0].c_str(), "a");
    if (!f) return scriptError("cannot open log file \"" + a[0] + "\": " + std::strerror(errno));
    if (!closeLog()) {
        std::fclose(f);
        return false;
    }
    log_ = f;
    logPath_ = a[0];
    logError_ = 0;
    logColumns_ = std::move(columns);
    return true;
}

bool Runner::cmdExpect(const std::vector<std::string>& a) {
    if (a.empty()) return scriptError("expect needs a check");
    if (a[0] == "rsb") {
        if (a.size() != 3) return scriptError("expect rsb needs N V");
        int64_t n;
        double v;
        if (!intArg(a[1], n)) return false;
        if (n < 0 || n >= kRsbCount) return scriptError("RSB " + a[1] + " outside 0..533");
        if (!doubleArg(a[2], v)) return false;
        const int got = memory.rsb[n];
        if (double(got) != v) checkFailed(format("expected rsb %d = %s got %d", int(n), g6(v).c_str(), got));
        return true;
    }
    if (a[0] == "upper" || a[0] == "lower") {
        if (a.size() != 2) return scriptError("expect " + a[0] + " needs one text (quote it when it has spaces)");
        const char* text = a[0] == "upper" ? memory.upperText : memory.lowerText;
        const std::string got(text, strnlen(text, sizeof memory.upperText));
        if (got != a[1]) checkFailed("expected " + a[0] + " " + quoted(a[1]) + " got \"" + got + "\"");
        return true;
    }
    if (a.size() != 4 && a.size() != 5) return scriptError("expect needs L R P V [TOL]");
    int l, r, p;
    double v, tol = 0.0;
    if (!parseAddress(a[0], a[1], a[2], l, r, p)) return false;
    if (!doubleArg(a[3], v)) return false;
    if (a.size() == 5 && !doubleArg(a[4], tol)) return false;
    if (tol < 0) return scriptError("tolerance " + quoted(a[4]) + " out of range");
    const double got = readParam(l, r, p);
    // Without a tolerance the value must match as a float parameter holds it.
    const bool ok = a.size() == 5 ? std::fabs(got - v) <= tol : float(got) == float(v);
    if (!ok) checkFailed(format("expected %d %d %d = %s got %s", l, r, p, g6(v).c_str(), g6(got).c_str()));
    return true;
}

}  // namespace kt::sim
