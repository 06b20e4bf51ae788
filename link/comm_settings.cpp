#include "link/comm_settings.h"

#include <climits>
#include <sys/stat.h>

namespace kt {

const std::array<const char*, 13> kTransferSpeeds = {
    "2400", "4800", "7200", "9600", "11520", "12800", "14400",
    "19200", "23040", "28800", "38400", "57600", "115200"};
const std::array<const char*, 10> kBrowserSpeeds = {
    "600", "1200", "1800", "2400", "4800", "7200", "9600", "19200", "38400", "57600"};

namespace {

// A decimal number at the start of `s` as the C library reads one (blanks, a sign, digits),
// limited to the int range; 0 when there is none.
long leadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > INT_MAX) v = INT_MAX;
    }
    return negative ? -v : v;
}

std::string_view withoutLeadingBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

bool isCharacterDevice(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace

std::vector<std::string> portListItems(std::string_view text) {
    std::vector<std::string> items;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            items.emplace_back(line);
        } else {
            std::string item(line.substr(0, colon));
            item += " (";
            item += line.substr(colon + 1);
            item += ")";
            items.push_back(std::move(item));
        }
    }
    return items;
}

int portItemIndex(const std::vector<std::string>& items, unsigned portNumber) {
    const std::string name = "COM" + std::to_string(portNumber);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].substr(0, items[i].find(' ')) == name) return static_cast<int>(i);
    return -1;
}

unsigned portNumberFromText(std::string_view raw, PortMap& map) {
    const std::string_view text = withoutLeadingBlanks(raw);
    if (!text.empty() && text.front() == '/') {
        // A device path as Linux users know their ports.
        std::string path(text);
        while (!path.empty() && path.back() == ' ') path.pop_back();
        if (unsigned n = map.comNumber(path)) return n;
        return isCharacterDevice(path) ? map.assign(path) : 0;
    }
    if (text.size() < 4) return 0;
    const long n = leadingNumber(text.substr(3));
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

namespace {

// Steps 1 and 2, common to both dialogs.
int portAndSpeed(CommSettings& s, const CommSettingsForm& f, PortMap& map, int noPort, int noSpeed) {
    const unsigned port = portNumberFromText(f.portText, map);
    if (port == 0) return noPort;
    s.portNumber = port;
    const long speed = leadingNumber(f.speedText);
    s.speed = speed > 0 ? static_cast<unsigned>(speed) : 0;
    if (speed <= 599) return noSpeed;
    return 0;
}

}  // namespace

int commSettingsOk(CommSettings& s, const CommSettingsForm& f, PortMap& map) {
    if (int m = portAndSpeed(s, f, map, 103, 104)) return m;
    s.parity = f.parityNone ? 'N' : f.parityOdd ? 'O' : 'E';
    s.stopBits = f.stopTwo ? 2 : 1;
    const long n = leadingNumber(f.networkText);
    s.networkNumber = static_cast<int>(n);
    if (n <= 0 || n > 100) return 110;
    return 0;
}

int browserSettingsOk(CommSettings& s, const CommSettingsForm& f, PortMap& map) {
    if (int m = portAndSpeed(s, f, map, 61934, 61935)) return m;
    if (f.parityNone) s.parity = 'N';
    else if (f.parityEven) s.parity = 'E';
    else if (f.parityOdd) s.parity = 'O';
    else return 61939;
    if (f.stopOne) s.stopBits = 1;
    else if (f.stopTwo) s.stopBits = 2;
    else return 61940;
    return 0;
}

}  // namespace kt
