// Starting other programs without a shell: an argument vector through posix_spawnp, never a
// command line. The started program is not waited for; a background reaper collects its exit
// status so that no zombie stays behind while the emulator runs on.
//
// Outcomes are given as the result codes the programs' messages are keyed by: above 32 is
// success, 2 "file not found", 3 "path not found", 5 "access denied", 8 "not enough
// memory", 11 "not a valid program", 0 "out of memory or resources".
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kt::shell {

constexpr int kStartSucceeded = 33;

// The result code of a failed spawn's errno.
int resultFromErrno(int err);

struct Spawned {
    int error = 0;   // errno of the failure, 0 when started
    pid_t pid = -1;
};

// Starts program (a path, or a bare name searched in PATH) with args after argv[0]; the
// signal mask and dispositions of the child are reset to the defaults.
Spawned spawnProgram(const std::string& program, const std::vector<std::string>& args);

// Waits for pid on a thread of its own and drops its status.
void reapInBackground(pid_t pid);

// Waits up to timeoutMs for pid to end. True with its wait status when it ended; false when it
// still runs (the reaper then collects it later).
bool waitWithTimeout(pid_t pid, int timeoutMs, int& status);

// A sibling program by name: the program's own folder first, then searchPath (PATH's form).
// No arguments, not waited for. Returns a result code.
int startSibling(const std::string& name, const std::string& ownFolder, const char* searchPath);

// The message for a sibling's start result: notFoundId for 2 and 3, failedId for every other
// failure, 0 (nothing) on success.
int siblingMessageId(int result, int notFoundId, int failedId);

}  // namespace kt::shell
