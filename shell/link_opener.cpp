#include "shell/link_opener.h"

#include <sys/wait.h>

#include <cstdio>

#include "shell/process_start.h"

namespace kt::shell {

int resultFromOpenerExit(int exitStatus) {
    switch (exitStatus) {
    case 0: return kStartSucceeded;
    case 1: return 27;
    case 2: return 2;
    case 3:
    case 4: return 31;
    default: return 0;
    }
}

int DesktopLinkOpener::run(const std::string& program, const std::string& target) const {
    const Spawned s = spawnProgram(program, {target});
    if (s.error != 0) return resultFromErrno(s.error);
    int status = 0;
    // An opener that hands the link to a browser may wait for the browser to end; once it has
    // run this long without failing, the link is open.
    if (!waitWithTimeout(s.pid, waitMs_, status)) return kStartSucceeded;
    if (WIFEXITED(status)) return resultFromOpenerExit(WEXITSTATUS(status));
    return 0;
}

int DesktopLinkOpener::openTarget(const std::string& target) {
    const int result = run(opener_, target);
    if (result > 32 || browser_.empty()) return result;
    const Spawned s = spawnProgram(browser_, {target});
    if (s.error != 0) return result;   // no registered browser: the opener's result stands
    reapInBackground(s.pid);
    return kStartSucceeded;
}

std::string openResultText(int result) {
    switch (result) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Unknown Error (%d) occurred.", result);
        return buf;
    }
    }
}

std::string openFailureText(int result) { return "Unable to open hyperlink:\n\n" + openResultText(result); }

}  // namespace kt::shell
