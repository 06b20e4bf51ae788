#include "shell/port_map.h"

#include "shell/ini_file.h"

namespace kt::shell {

namespace {

constexpr int kMaxPort = 255;

// n of "COMn" (letters in any case), 0 when the key is not one.
int portNumberOfKey(const std::string& key) {
    if (key.size() < 4 || key.size() > 6 || !equalsIgnoringCase(key.substr(0, 3), "COM")) return 0;
    int n = 0;
    for (size_t i = 3; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        n = n * 10 + (key[i] - '0');
    }
    return n >= 1 && n <= kMaxPort && key[3] != '0' ? n : 0;
}

}  // namespace

PortMap readPortMap(const CIniFile& ini) {
    PortMap map;
    for (const std::string& key : ini.keys("PORTS")) {
        const int n = portNumberOfKey(key);
        if (n == 0) continue;
        const std::string path = ini.getString("PORTS", key, "");
        if (!path.empty()) map[n] = path;
    }
    return map;
}

std::string portDevicePath(int com, const PortMap& overrides) {
    if (const auto it = overrides.find(com); it != overrides.end()) return it->second;
    if (com >= 1 && com <= 32) return "/dev/ttyS" + std::to_string(com - 1);
    if (com >= 33 && com <= 64) return "/dev/ttyUSB" + std::to_string(com - 33);
    if (com >= 65 && com <= 96) return "/dev/ttyACM" + std::to_string(com - 65);
    return {};
}

}  // namespace kt::shell
