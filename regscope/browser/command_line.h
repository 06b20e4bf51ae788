// Regscope without a window, for scripts and for an engineer at a terminal:
//   regscope --list [FILTER]
//   regscope --help
//   regscope --port PORT --slave N [--speed B] [--parity N|E|O] [--stop 1|2]
//            (--read NUMBER | --write NUMBER VALUE [--force])
// One transaction by the window's rules (the same checks, requests, reply check, timeouts and
// retries); the value is printed as the window's value edit would show it, a message as
// "message N: TEXT" on standard error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kt::regscope {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitTransactionFailed = 1;
constexpr int kExitWrongArguments = 2;

// True when the arguments ask for the command-line form rather than the window.
bool wantsCommandLine(const std::vector<std::string>& args);

// What the options are, for --help and for a wrong argument.
const char* usageText();

// Runs the command-line form; returns the exit status.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kt::regscope
