#include "shell/process_start.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/program_folder.h"

extern char** environ;

namespace kt::shell {

int resultFromErrno(int err) {
    switch (err) {
    case 0: return kStartSucceeded;
    case ENOENT: return 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC:
    case ELIBBAD:
    case ETXTBSY: return 11;
    default: return 0;
    }
}

Spawned spawnProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> strings;
    strings.reserve(args.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return {ENOMEM, -1};
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) return {err, -1};
    return {0, pid};
}

void reapInBackground(pid_t pid) {
    if (pid <= 0) return;
    std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool waitWithTimeout(pid_t pid, int timeoutMs, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) {
            status = 0;
            return true;   // someone else collected it; it has ended
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            reapInBackground(pid);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int startSibling(const std::string& name, const std::string& ownFolder, const char* searchPath) {
    const std::optional<std::filesystem::path> program = findProgram(name, ownFolder, searchPath);
    if (!program) return resultFromErrno(ENOENT);
    const Spawned s = spawnProgram(program->string(), {});
    if (s.error != 0) return resultFromErrno(s.error);
    reapInBackground(s.pid);
    return kStartSucceeded;
}

int siblingMessageId(int result, int notFoundId, int failedId) {
    if (result > 32) return 0;
    if (result == 2 || result == 3) return notFoundId;
    // Every other failure is said too: a start that did not happen is never silent.
    return failedId;
}

}  // namespace kt::shell
