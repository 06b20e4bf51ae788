// One emulator per user session: an exclusive lock on a file in the session's runtime folder.
// The kernel drops the lock when the holder ends, also after a crash, so a stale lock file
// never keeps the emulator from starting.
#pragma once

#include <string>

namespace kt::shell {

class SingleInstance {
public:
    enum class Result {
        Acquired,         // this is the only copy
        AlreadyRunning,   // another copy holds the lock
        Unavailable,      // no lock could be taken (no runtime folder); the program runs anyway
    };

    SingleInstance() = default;
    ~SingleInstance() { release(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock of name ("Zurediroz") in folder.
    Result acquire(const std::string& name, const std::string& folder);
    void release();

private:
    int fd_ = -1;
};

// $XDG_RUNTIME_DIR, or the temporary folder when the session has none.
std::string runtimeFolder();

}  // namespace kt::shell
