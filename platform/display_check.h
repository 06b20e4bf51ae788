// Whether the emulator window has a screen to appear on. Without one the windowing layer
// would abort with its own plugin diagnostics; the program says instead, in its own terms,
// what is missing and that kt350sim runs the same controller without a display.
#pragma once

#include <string>

namespace kt {

// What decides whether a display is there, as the process finds it at start.
struct DisplayEnvironment {
    const char* display = nullptr;          // DISPLAY (X11)
    const char* waylandDisplay = nullptr;   // WAYLAND_DISPLAY
    const char* qpaPlatform = nullptr;      // QT_QPA_PLATFORM: a chosen platform (offscreen, vnc, ...)
    bool platformArgument = false;          // "-platform NAME" on the command line
};

// True when a display is known to be missing: no X11 or Wayland display and no platform
// chosen explicitly. An empty variable counts as unset, as it names no display.
bool displayMissing(const DisplayEnvironment& env);

// The one line printed when the display is missing; simCommand is how to start kt350sim
// (its path beside this program when it is there), script the example script to give it.
std::string missingDisplayMessage(const std::string& simCommand, const std::string& script);

// True when argv holds the windowing layer's "-platform NAME" (or "--platform NAME").
bool hasPlatformArgument(int argc, const char* const* argv);

}  // namespace kt
