// The list of COM ports present on the PC, with their descriptions, for the port choice of the
// communication settings dialogs.
//
// The device manager (libudev, loaded at run time so the programs start without it) names the
// tty devices that exist with their model and vendor; a probe of the port map's device nodes
// finds what it does not know (pseudo-terminals and other overrides) and is the whole list when
// libudev is missing. Only real ports are listed: a /dev/ttyS node without a UART behind it is
// not a port.
#pragma once

#include <string>
#include <vector>

#include "link/port_map.h"

namespace kt {

// One text line per present port in increasing number: "COM%u:%s\n" with a description,
// "COM%u\n" without.
struct PortListing {
    unsigned count = 0;
    std::string text;
};

// A tty device as the device manager describes it.
struct TtyDevice {
    std::string devnode;              // "/dev/ttyUSB0"
    std::vector<std::string> links;   // other names of the node ("/dev/serial/by-id/...")
    std::string model;                // "FT232R USB UART"; empty when unknown
    std::string vendor;               // "FTDI"; empty when unknown
    bool hasHardware = true;          // false for a UART slot that no UART fills
};

// What the enumeration looks at. The programs use the running system; tests give their own.
class PortSystem {
public:
    virtual ~PortSystem() = default;
    // The tty devices the device manager knows; false when there is no device manager.
    virtual bool deviceManagerTtys(std::vector<TtyDevice>& out) = 0;
    // Whether the node at `path` is a serial port that is present now.
    virtual bool probe(const std::string& path) = 0;
};

// The running system: libudev when it can be loaded, device nodes and sysfs otherwise.
PortSystem& runningSystemPorts();

class CSerialPortEnumerator {
public:
    // The ports of the running system under the current port map.
    static PortListing enumeratePorts();
    static PortListing enumeratePorts(PortSystem& system, const PortMap& map);
};

// A description that ends in " (COM" digits ")" loses that ending (the number is already in the
// line); one with anything after the parenthesis is kept whole.
std::string cutPortNameEnding(const std::string& description);

}  // namespace kt
