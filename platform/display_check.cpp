#include "platform/display_check.h"

#include <cstring>

namespace kt {

namespace {

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

bool displayMissing(const DisplayEnvironment& env) {
    return !isSet(env.display) && !isSet(env.waylandDisplay) && !isSet(env.qpaPlatform) && !env.platformArgument;
}

std::string missingDisplayMessage(const std::string& simCommand, const std::string& script) {
    return "zurediroz: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set); the Zurediroz window "
           "needs one. kt350sim runs the same controller without a display, from a script: " +
           simCommand + " " + script;
}

bool hasPlatformArgument(int argc, const char* const* argv) {
    // The option takes its value from the next argument; a trailing "-platform" names nothing.
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == nullptr) break;
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    }
    return false;
}

}  // namespace kt
