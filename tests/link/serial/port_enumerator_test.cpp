// The list of present ports: the device manager's view with descriptions, the probe that fills
// in or stands in for it, the text form and its " (COMn)" rule.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "link/port_enumerator.h"
#include "serial_test_support.h"

namespace kt {
namespace {

class FakeSystem final : public PortSystem {
public:
    bool deviceManagerTtys(std::vector<TtyDevice>& out) override {
        if (!haveDeviceManager) return false;
        out = devices;
        return true;
    }
    bool probe(const std::string& path) override {
        probed.push_back(path);
        return present.count(path) > 0;
    }
    bool haveDeviceManager = true;
    std::vector<TtyDevice> devices;
    std::set<std::string> present;
    std::vector<std::string> probed;
};

TtyDevice tty(const char* node, const char* model = "", const char* vendor = "", bool hardware = true) {
    TtyDevice d;
    d.devnode = node;
    d.model = model;
    d.vendor = vendor;
    d.hasHardware = hardware;
    return d;
}

TEST(PortEnumerator, DeviceManagerDescriptionsNameTheNodeInPortOrder) {
    FakeSystem sys;
    sys.devices = {
        tty("/dev/ttyACM0", "", "Arduino SA"),
        tty("/dev/ttyUSB0", "FT232R USB UART", "FTDI"),
        tty("/dev/ttyS0"),
        tty("/dev/ttyS1", "", "", false),   // a UART slot without a UART: not a port
        tty("/dev/ttyS2", "", "", false),
        tty("/dev/tty5"),                   // a virtual console maps to no COM number
        tty("/dev/ttyUSB9", "USB-Serial Controller (COM42)", "Prolific"),
    };
    const PortListing l = CSerialPortEnumerator::enumeratePorts(sys, PortMap());
    EXPECT_EQ(l.count, 4u);
    EXPECT_EQ(l.text,
              "COM1:/dev/ttyS0\n"
              "COM33:FT232R USB UART \u2013 /dev/ttyUSB0\n"
              "COM42:USB-Serial Controller \u2013 /dev/ttyUSB9\n"
              "COM65:Arduino SA \u2013 /dev/ttyACM0\n");
    // The probe never reopens what the device manager has already placed, and the UART slots it
    // declared empty stay empty.
    for (const std::string& p : sys.probed) {
        EXPECT_NE(p, "/dev/ttyUSB0");
        EXPECT_NE(p, "/dev/ttyS0");
    }
}

TEST(PortEnumerator, PortNameEndingRule) {
    const struct {
        const char* description;
        const char* listed;
    } cases[] = {
        {"USB Serial Port (COM5)", "USB Serial Port"},
        {"USB Serial Port (COM5) rev 2", "USB Serial Port (COM5) rev 2"},   // something follows
        {"USB Serial Port (COM5)x", "USB Serial Port (COM5)x"},
        {"USB Serial Port (COM)", "USB Serial Port (COM)"},
        {"USB Serial Port (COMx)", "USB Serial Port (COMx)"},
        {"USB Serial Port(COM5)", "USB Serial Port(COM5)"},
        {"Dual (COM3) Port (COM4)", "Dual (COM3) Port"},
        {"Modem", "Modem"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cutPortNameEnding(c.description), c.listed) << c.description;
}

TEST(PortEnumerator, OverridesAndNumbersOutsideTheRange) {
    FakeSystem sys;
    sys.devices = {tty("/dev/ttyAMA0", "Raspberry UART"), tty("/dev/ttyUSB2", "CP2102")};
    sys.present = {"/dev/pts/7"};
    PortMap map;
    // Numbers 0 and above 255, or a number with something after it, never reach the map.
    EXPECT_EQ(map.applyEntries({"COM100=/dev/ttyAMA0", "COM250=/dev/pts/7", "COM0=/dev/pts/8",
                                "COM256=/dev/pts/9", "COM12a=/dev/pts/10"})
                  .size(),
              3u);
    sys.present.insert({"/dev/pts/8", "/dev/pts/9", "/dev/pts/10"});
    const PortListing l = CSerialPortEnumerator::enumeratePorts(sys, map);
    EXPECT_EQ(l.text,
              "COM35:CP2102 \u2013 /dev/ttyUSB2\n"
              "COM100:Raspberry UART \u2013 /dev/ttyAMA0\n"
              "COM250:/dev/pts/7\n");
    EXPECT_EQ(l.count, 3u);
}

TEST(PortEnumerator, WithoutTheDeviceManagerTheProbeFindsThePorts) {
    FakeSystem sys;
    sys.haveDeviceManager = false;
    sys.present = {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyACM31", "/dev/pts/4"};
    PortMap map;
    map.setOverride(9, "/dev/pts/4");
    const PortListing l = CSerialPortEnumerator::enumeratePorts(sys, map);
    EXPECT_EQ(l.text, "COM1:/dev/ttyS0\nCOM9:/dev/pts/4\nCOM34:/dev/ttyUSB1\nCOM96:/dev/ttyACM31\n");
    EXPECT_EQ(l.count, 4u);
    EXPECT_EQ(sys.probed.size(), 96u);   // every mapped number was looked at

    sys.present.clear();
    const PortListing none = CSerialPortEnumerator::enumeratePorts(sys, map);
    EXPECT_EQ(none.count, 0u);
    EXPECT_EQ(none.text, "");
}

TEST(PortEnumerator, TheRunningSystemListsAPseudoTerminalOverride) {
    test::PtyPair pty;
    PortMap map;
    map.setOverride(230, pty.path);
    map.setOverride(231, "/dev/ttyNOSUCH0");
    map.setOverride(232, "/dev/null");   // a character device, but no terminal
    const PortListing l = CSerialPortEnumerator::enumeratePorts(runningSystemPorts(), map);
    EXPECT_NE(l.text.find("COM230:" + pty.path + "\n"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find("COM231"), std::string::npos);
    EXPECT_EQ(l.text.find("COM232"), std::string::npos);
    // Every line keeps the form, whatever this machine has.
    std::size_t lines = 0;
    for (std::size_t at = 0; at < l.text.size(); ++lines) {
        const std::size_t end = l.text.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(l.text.compare(at, 3, "COM"), 0);
        at = end + 1;
    }
    EXPECT_EQ(lines, l.count);
}

}  // namespace
}  // namespace kt
