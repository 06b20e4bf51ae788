// Start-up without a screen: the emulator window refuses with its own line instead of the
// windowing layer's abort, and only when nothing could show it.
#include <gtest/gtest.h>

#include "platform/display_check.h"

namespace kt {
namespace {

TEST(DisplayCheck, MissingOnlyWhenNothingCouldShowTheWindow) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool argument;
        bool missing;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false, true},
        {"", "", "", false, true},   // set but empty names no display
        {":0", nullptr, nullptr, false, false},
        {nullptr, "wayland-0", nullptr, false, false},
        {nullptr, nullptr, "offscreen", false, false},
        {nullptr, nullptr, nullptr, true, false},
        {"", "wayland-1", "", false, false},
    };
    for (const Case& c : cases) {
        const DisplayEnvironment env{c.display, c.wayland, c.platform, c.argument};
        EXPECT_EQ(displayMissing(env), c.missing)
            << (c.display ? c.display : "-") << " / " << (c.wayland ? c.wayland : "-") << " / "
            << (c.platform ? c.platform : "-") << " / " << c.argument;
    }
}

TEST(DisplayCheck, MessageIsOneLineNamingTheHeadlessRunner) {
    const std::string m = missingDisplayMessage("build/apps/kt350sim/kt350sim", "examples/first-steps.ksim");
    EXPECT_EQ(m.find('\n'), std::string::npos);
    EXPECT_EQ(m.rfind("zurediroz: ", 0), 0u);
    EXPECT_NE(m.find("DISPLAY"), std::string::npos);
    EXPECT_NE(m.find("build/apps/kt350sim/kt350sim examples/first-steps.ksim"), std::string::npos);
}

TEST(DisplayCheck, PlatformArgumentNeedsItsValue) {
    const char* withValue[] = {"zurediroz", "-platform", "offscreen"};
    const char* doubleDash[] = {"zurediroz", "--platform", "vnc"};
    const char* trailing[] = {"zurediroz", "-platform"};
    const char* other[] = {"zurediroz", "-style", "fusion"};
    const char* valueOnly[] = {"zurediroz", "offscreen", "-platform"};
    EXPECT_TRUE(hasPlatformArgument(3, withValue));
    EXPECT_TRUE(hasPlatformArgument(3, doubleDash));
    EXPECT_FALSE(hasPlatformArgument(2, trailing));
    EXPECT_FALSE(hasPlatformArgument(3, other));
    EXPECT_FALSE(hasPlatformArgument(3, valueOnly));
    EXPECT_FALSE(hasPlatformArgument(0, nullptr));
}

}  // namespace
}  // namespace kt
