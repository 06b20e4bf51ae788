// COM port numbers and the device nodes behind them.
//
// Both programs and the settings files speak of ports by number ("COM3"), as the instrument's
// documentation and the engineers do; on Linux a port is a device node. The default ranges put
// the on-board UARTs first, then USB serial adapters, then USB modems (CDC ACM):
//   COM1-32 = /dev/ttyS0-31, COM33-64 = /dev/ttyUSB0-31, COM65-96 = /dev/ttyACM0-31.
// Entries "COMn=PATH" (section PORTS of the settings file) override a default or add a number,
// for example a pseudo-terminal or a /dev/serial/by-id link that keeps its name across re-plugs.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

class PortMap {
public:
    static constexpr unsigned kMaxPort = 255;   // the highest number a COM port can have
    static constexpr unsigned kFirstFreePort = 97;   // numbers above the default ranges

    // The default ranges only.
    PortMap() = default;

    // Sets COM `number` to `path`. Refuses (false) a number outside 1..255 or an empty path.
    bool setOverride(unsigned number, std::string path);

    // Applies one entry "COMn=PATH" (blanks around the parts are ignored, "COM" in any case).
    // A malformed entry, a number outside 1..255 or an empty path is refused (false).
    bool applyEntry(std::string_view entry);

    // Applies every entry; returns the entries that were refused, for the caller to report.
    std::vector<std::string> applyEntries(const std::vector<std::string>& entries);

    // The device path of COM `number`, empty when the number is mapped to nothing.
    std::string devicePath(unsigned number) const;

    // The COM number of a device path, 0 when the path is mapped to no number. An override
    // wins over the defaults. A path that names the same node through a link (a by-id link,
    // "/dev/./ttyUSB0") finds its number as well when the node exists.
    unsigned comNumber(std::string_view path) const;

    // The number of `path`; a path that no number maps to gets the first free number above
    // the default ranges as a new override. 0 when every number is taken.
    unsigned assign(const std::string& path);

    // Every number with a path, in increasing order: the defaults and the overrides.
    std::vector<std::pair<unsigned, std::string>> entries() const;

    const std::map<unsigned, std::string>& overrides() const { return overrides_; }

private:
    unsigned defaultNumber(const std::string& path) const;

    std::map<unsigned, std::string> overrides_;
};

// The default path of a COM number, empty outside the default ranges.
std::string defaultPortPath(unsigned number);

// Parses "COMn" (any case, nothing after the digits): n, or 0 when the text is no port name
// or the number is outside 1..255.
unsigned parsePortName(std::string_view text);

// The port map the programs use: the defaults plus the overrides read from the settings file
// at start. Shared by the window thread and the enumerating worker, so it is handed out as
// a copy.
PortMap currentPortMap();
void setCurrentPortMap(PortMap map);

}  // namespace kt
