#include "link/port_map.h"

#include <climits>
#include <cstdlib>
#include <mutex>

namespace kt {
namespace {

struct DefaultRange {
    unsigned first;   // COM number of node 0
    const char* stem;
};

// Thirty-two numbers per kind of device.
constexpr DefaultRange kDefaultRanges[] = {
    {1, "/dev/ttyS"},
    {33, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
};
constexpr unsigned kRangeSize = 32;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The node a path finally names, empty when it does not exist.
std::string canonical(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr) return {};
    return buf;
}

std::mutex& currentMapMutex() {
    static std::mutex m;
    return m;
}

PortMap& currentMapStorage() {
    static PortMap map;
    return map;
}

}  // namespace

std::string defaultPortPath(unsigned number) {
    for (const DefaultRange& r : kDefaultRanges)
        if (number >= r.first && number < r.first + kRangeSize)
            return r.stem + std::to_string(number - r.first);
    return {};
}

unsigned parsePortName(std::string_view text) {
    if (text.size() < 4 || text.size() > 6) return 0;
    for (int i = 0; i < 3; ++i)
        if ((text[i] | 0x20) != "com"[i]) return 0;
    unsigned n = 0;
    for (char c : text.substr(3)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n >= 1 && n <= PortMap::kMaxPort ? n : 0;
}

bool PortMap::setOverride(unsigned number, std::string path) {
    if (number < 1 || number > kMaxPort || path.empty()) return false;
    overrides_[number] = std::move(path);
    return true;
}

bool PortMap::applyEntry(std::string_view entry) {
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos) return false;
    const unsigned number = parsePortName(trim(entry.substr(0, eq)));
    if (number == 0) return false;
    return setOverride(number, std::string(trim(entry.substr(eq + 1))));
}

std::vector<std::string> PortMap::applyEntries(const std::vector<std::string>& entries) {
    std::vector<std::string> refused;
    for (const std::string& e : entries)
        if (!applyEntry(e)) refused.push_back(e);
    return refused;
}

std::string PortMap::devicePath(unsigned number) const {
    if (auto it = overrides_.find(number); it != overrides_.end()) return it->second;
    return defaultPortPath(number);
}

unsigned PortMap::comNumber(std::string_view pathView) const {
    const std::string path(pathView);
    if (path.empty()) return 0;
    for (const auto& [number, p] : overrides_)
        if (p == path) return number;
    // Another name of the same node (a by-id link, "/dev/./ttyUSB0"): an override that leads
    // to the same node wins over the default number of that node.
    const std::string real = canonical(path);
    if (!real.empty())
        for (const auto& [number, p] : overrides_)
            if (canonical(p) == real) return number;
    if (unsigned n = defaultNumber(path)) return n;
    return real.empty() || real == path ? 0 : defaultNumber(real);
}

unsigned PortMap::defaultNumber(const std::string& path) const {
    for (const DefaultRange& r : kDefaultRanges) {
        const std::string_view stem(r.stem);
        if (path.size() <= stem.size() || path.compare(0, stem.size(), stem) != 0) continue;
        const std::string_view digits = std::string_view(path).substr(stem.size());
        if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) continue;
        unsigned n = 0;
        bool ok = true;
        for (char c : digits) {
            if (c < '0' || c > '9') { ok = false; break; }
            n = n * 10 + static_cast<unsigned>(c - '0');
        }
        // A default number that an override moved elsewhere no longer names this node.
        if (ok && n < kRangeSize && !overrides_.count(r.first + n)) return r.first + n;
    }
    return 0;
}

unsigned PortMap::assign(const std::string& path) {
    if (unsigned n = comNumber(path)) return n;
    for (unsigned n = kFirstFreePort; n <= kMaxPort; ++n)
        if (devicePath(n).empty()) {
            overrides_[n] = path;
            return n;
        }
    return 0;
}

std::vector<std::pair<unsigned, std::string>> PortMap::entries() const {
    std::vector<std::pair<unsigned, std::string>> out;
    for (unsigned n = 1; n <= kMaxPort; ++n) {
        std::string p = devicePath(n);
        if (!p.empty()) out.emplace_back(n, std::move(p));
    }
    return out;
}

PortMap currentPortMap() {
    std::lock_guard lock(currentMapMutex());
    return currentMapStorage();
}

void setCurrentPortMap(PortMap map) {
    std::lock_guard lock(currentMapMutex());
    currentMapStorage() = std::move(map);
}

}  // namespace kt
