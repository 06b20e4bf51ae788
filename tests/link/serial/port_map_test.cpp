// COM numbers and device nodes: the default ranges, the settings file's overrides, and the
// other names a node goes by.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "serial_test_support.h"

namespace kt {
namespace {

TEST(PortMap, DefaultRangesBothWays) {
    const struct {
        unsigned number;
        const char* path;
    } cases[] = {
        {1, "/dev/ttyS0"},    {32, "/dev/ttyS31"},  {33, "/dev/ttyUSB0"}, {40, "/dev/ttyUSB7"},
        {64, "/dev/ttyUSB31"}, {65, "/dev/ttyACM0"}, {96, "/dev/ttyACM31"},
    };
    PortMap map;
    for (const auto& c : cases) {
        EXPECT_EQ(map.devicePath(c.number), c.path);
        EXPECT_EQ(map.comNumber(c.path), c.number) << c.path;
    }
    for (unsigned n : {0u, 97u, 255u, 256u}) EXPECT_EQ(map.devicePath(n), "") << n;
    for (const char* p : {"/dev/ttyS32", "/dev/ttyUSB", "/dev/ttyS01", "/dev/ttyUSB1x", "/dev/tty0",
                          "/dev/ttyACM100", "ttyS0", ""})
        EXPECT_EQ(map.comNumber(p), 0u) << p;
    EXPECT_EQ(map.entries().size(), 96u);
}

TEST(PortMap, OverridesFromTheSettingsFile) {
    PortMap map;
    const std::vector<std::string> refused = map.applyEntries({
        "COM5=/dev/pts/3",           // moves a default number
        " com200 = /dev/ttyAMA0 ",   // adds one, blanks and case as people type them
        "COM255=/dev/ttyXR0",
        "COM0=/dev/ttyS9", "COM256=/dev/ttyS9", "COM5x=/dev/ttyS9", "COM=/dev/ttyS9",
        "5=/dev/ttyS9", "COM7=", "COM7", "LPT1=/dev/lp0",
    });
    EXPECT_EQ(refused, (std::vector<std::string>{"COM0=/dev/ttyS9", "COM256=/dev/ttyS9",
                                                 "COM5x=/dev/ttyS9", "COM=/dev/ttyS9",
                                                 "5=/dev/ttyS9", "COM7=", "COM7", "LPT1=/dev/lp0"}));
    EXPECT_EQ(map.devicePath(5), "/dev/pts/3");
    EXPECT_EQ(map.comNumber("/dev/pts/3"), 5u);
    EXPECT_EQ(map.comNumber("/dev/ttyS4"), 0u);   // its number went to the override
    EXPECT_EQ(map.devicePath(200), "/dev/ttyAMA0");
    EXPECT_EQ(map.comNumber("/dev/ttyAMA0"), 200u);
    EXPECT_EQ(map.devicePath(255), "/dev/ttyXR0");
    EXPECT_EQ(map.devicePath(7), "/dev/ttyS6");
    EXPECT_EQ(map.entries().size(), 98u);
}

TEST(PortMap, ANodeFoundThroughItsOtherNames) {
    test::PtyPair pty;
    ASSERT_FALSE(pty.path.empty());
    const std::filesystem::path dir = ::testing::TempDir() + "by-id-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string link = (dir / "usb-Test_Adapter-if00").string();
    std::filesystem::remove(link);
    std::filesystem::create_symlink(pty.path, link);

    PortMap map;
    ASSERT_TRUE(map.setOverride(120, link));   // the user configured the stable name
    EXPECT_EQ(map.comNumber(link), 120u);
    EXPECT_EQ(map.comNumber(pty.path), 120u);   // the node the link leads to
    EXPECT_EQ(map.comNumber(dir.string() + "/./usb-Test_Adapter-if00"), 120u);

    // A path no number maps to gets the first free number above the default ranges.
    PortMap fresh;
    EXPECT_EQ(fresh.assign(pty.path), PortMap::kFirstFreePort);
    EXPECT_EQ(fresh.assign(pty.path), PortMap::kFirstFreePort);
    EXPECT_EQ(fresh.assign("/dev/ttyUSB3"), 36u);
    std::filesystem::remove_all(dir);
}

TEST(PortMap, PortNames) {
    const struct {
        const char* text;
        unsigned number;
    } cases[] = {{"COM1", 1}, {"com12", 12}, {"COM255", 255}, {"COM0", 0}, {"COM256", 0},
                 {"COM", 0},  {"COM1 ", 0},  {"COMx", 0},     {"COM-1", 0}, {"XCOM1", 0}};
    for (const auto& c : cases) EXPECT_EQ(parsePortName(c.text), c.number) << c.text;
}

}  // namespace
}  // namespace kt
