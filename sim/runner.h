// kt350sim's interpreter: runs a script of inputs, keys and checks against the emulated
// controller, driving the same Emulator object the window drives, on a virtual clock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/emulator.h"
#include "lab/process_model.h"

namespace kt::sim {

// Exit statuses of a run.
constexpr int kExitOk = 0;
constexpr int kExitCheckFailed = 1;   // an expect failed or a message box was shown
constexpr int kExitScriptError = 2;   // unknown command, malformed number, bad address,
                                      // a log that could not be written

class Runner {
public:
    Runner(std::ostream& out, std::ostream& err);
    ~Runner();

    // Runs every line of the script; returns the exit status.
    int run(std::istream& script);

    // Runs one line (1-based number for messages). Returns false when the script must stop
    // with kExitScriptError.
    bool runLine(const std::string& line, int lineNumber);

    int exitStatus() const;

    // A message box the window would show for the same action: printed as one line, and the
    // run ends with status 1.
    void showMessage(int stringId, const std::string& text);
    // The same line for a message that reports success: the run's status stays as it is.
    void printMessage(int stringId, const std::string& text);

    Emulator& emulator() { return emulator_; }
    lab::ModelSet& models() { return models_; }
    VirtualClock& clock() { return clock_; }
    std::ostream& out() { return out_; }

    // One scan cycle of the script's cycle time, with the plants and the log, as `run` does
    // (the serve command paces these on the real clock).
    void runOneCycle() { runCycles(1); }
    int cycleMilliseconds() const { return dtMs_; }

    // Extra commands contributed by other subsystems (load, save, ...). A handler gets the
    // words after the command name and returns false after reporting a script error.
    using CommandHandler = std::function<bool(Runner&, const std::vector<std::string>& args)>;
    void addCommand(const std::string& name, CommandHandler handler);

    // Reports a script error for the current line: "kt350sim: line N: <what>".
    bool scriptError(const std::string& what);
    int currentLine() const { return lineNumber_; }

private:
    struct Command;
    bool dispatch(const std::vector<std::string>& words);
    // Runs the cycles; false when the log could not be written (the error is reported).
    bool runCycles(int64_t count);
    void afterCycle();
    void writeLogRow();
    bool logWriteFailed();
    bool closeLog();
    bool checkFailed(const std::string& what);

    bool cmdDt(const std::vector<std::string>& a);
    bool cmdClock(const std::vector<std::string>& a);
    bool cmdRun(const std::vector<std::string>& a);
    bool cmdReset(const std::vector<std::string>& a);
    bool cmdPackages(const std::vector<std::string>& a);
    bool cmdSet(const std::vector<std::string>& a);
    bool cmdGet(const std::vector<std::string>& a);
    bool cmdRsb(const std::vector<std::string>& a);
    bool cmdX1(const std::vector<std::string>& a);
    bool cmdAi(const std::vector<std::string>& a);
    bool cmdDi(const std::vector<std::string>& a);
    bool cmdHold(const std::vector<std::string>& a);
    bool cmdRelease(const std::vector<std::string>& a);
    bool cmdKey(const std::vector<std::string>& a);
    bool cmdDisplay(const std::vector<std::string>& a);
    bool cmdAlarms(const std::vector<std::string>& a);
    bool cmdPlant(const std::vector<std::string>& a);
    bool cmdNoise(const std::vector<std::string>& a);
    bool cmdDisturb(const std::vector<std::string>& a);
    // "R V" of noise and disturb: the model on record R (a script error and null when none).
    lab::ProcessModel* modelArguments(const std::vector<std::string>& a, const char* usage, double& value);
    bool cmdLog(const std::vector<std::string>& a);
    bool cmdExpect(const std::vector<std::string>& a);

    bool parseAddress(const std::string& l, const std::string& r, const std::string& p,
                      int& layer, int& record, int& param);
    // A number argument; on failure the script error ("malformed number" or "out of range")
    // has been reported. The ranged form also refuses a number outside min..max.
    bool doubleArg(const std::string& word, double& value);
    bool intArg(const std::string& word, int64_t& value);
    bool intArg(const std::string& word, int64_t& value, int64_t min, int64_t max);

    std::ostream& out_;
    std::ostream& err_;
    VirtualClock clock_;
    Emulator emulator_;
    int dtMs_ = 40;
    int lineNumber_ = 0;
    bool checkFailed_ = false;
    double elapsed_ = 0.0;   // simulated seconds since the script started
    lab::ModelSet models_;   // the same process models the window runs

    struct LogColumn { int layer, record, param; };
    std::FILE* log_ = nullptr;
    std::string logPath_;
    int logError_ = 0;   // errno of the first log write that failed
    std::vector<LogColumn> logColumns_;

    std::vector<std::pair<std::string, CommandHandler>> extraCommands_;
};

// Strict number parsing: the whole word must be a decimal number. A well-formed number that
// no double (or no 64-bit integer) holds is out of range, not malformed.
enum class NumberRead { Ok, Malformed, OutOfRange };
NumberRead readDouble(const std::string& word, double& value);
NumberRead readInt(const std::string& word, int64_t& value);
bool parseDouble(const std::string& word, double& value);   // readDouble(...) == Ok
bool parseInt(const std::string& word, int64_t& value);
// A number as the panel's analog-input edit reads it (the edit's own rule), refusing a text
// without any digit, which the edit would take as 0.
bool parsePanelNumber(const std::string& word, double& value);

// Splits a script line into words; a double-quoted word may contain spaces; "#" outside
// quotes starts a comment. Returns false when a quote is left open (the words read so far
// are kept, the open one included).
bool splitWords(const std::string& line, std::vector<std::string>& words);
std::vector<std::string> splitWords(const std::string& line);

// A word of the script as an error message echoes it: in quotes, cut to a readable length.
std::string quoted(const std::string& word);

// Key names of hold/key: down, up, right, left, enter, f, f+down ... f+enter.
int keyCodeFromName(const std::string& name);

}  // namespace kt::sim
