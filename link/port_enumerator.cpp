#include "link/port_enumerator.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>

namespace kt {
namespace {

// Only what the list needs from libudev, declared here so the programs need neither its
// headers nor the library at build time.
struct udev;
struct udev_enumerate;
struct udev_list_entry;
struct udev_device;

class Libudev {
public:
    Libudev() {
        handle_ = ::dlopen("libudev.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!handle_) return;
        ok_ = bind(new_, "udev_new") && bind(unref_, "udev_unref") &&
              bind(enumNew_, "udev_enumerate_new") && bind(enumUnref_, "udev_enumerate_unref") &&
              bind(matchSubsystem_, "udev_enumerate_add_match_subsystem") &&
              bind(scan_, "udev_enumerate_scan_devices") &&
              bind(listEntry_, "udev_enumerate_get_list_entry") &&
              bind(next_, "udev_list_entry_get_next") && bind(name_, "udev_list_entry_get_name") &&
              bind(fromSyspath_, "udev_device_new_from_syspath") &&
              bind(deviceUnref_, "udev_device_unref") && bind(devnode_, "udev_device_get_devnode") &&
              bind(property_, "udev_device_get_property_value") &&
              bind(sysattr_, "udev_device_get_sysattr_value") &&
              bind(devlinks_, "udev_device_get_devlinks_list_entry");
    }
    ~Libudev() {
        if (handle_) ::dlclose(handle_);
    }
    Libudev(const Libudev&) = delete;
    Libudev& operator=(const Libudev&) = delete;

    bool ttys(std::vector<TtyDevice>& out) {
        if (!ok_) return false;
        udev* u = new_();
        if (!u) return false;
        udev_enumerate* e = enumNew_(u);
        bool listed = false;
        if (e && matchSubsystem_(e, "tty") >= 0 && scan_(e) >= 0) {
            listed = true;
            for (udev_list_entry* it = listEntry_(e); it; it = next_(it)) {
                const char* syspath = name_(it);
                udev_device* d = syspath ? fromSyspath_(u, syspath) : nullptr;
                if (!d) continue;
                if (const char* node = devnode_(d)) {
                    TtyDevice t;
                    t.devnode = node;
                    for (udev_list_entry* l = devlinks_(d); l; l = next_(l))
                        if (const char* link = name_(l)) t.links.emplace_back(link);
                    t.model = text(d, "ID_MODEL_ENC", "ID_MODEL", "ID_MODEL_FROM_DATABASE");
                    t.vendor = text(d, "ID_VENDOR_ENC", "ID_VENDOR", "ID_VENDOR_FROM_DATABASE");
                    // A serial-core slot reports its UART type; 0 means no UART answered there.
                    const char* type = sysattr_(d, "type");
                    t.hasHardware = !(type && std::string(type) == "0");
                    out.push_back(std::move(t));
                }
                deviceUnref_(d);
            }
        }
        if (e) enumUnref_(e);
        unref_(u);
        return listed;
    }

private:
    template <typename F>
    bool bind(F& f, const char* symbol) {
        f = reinterpret_cast<F>(::dlsym(handle_, symbol));
        return f != nullptr;
    }

    // The first property that is set: the encoded one ("\x20" for blanks) decoded, the plain
    // one with its underscores as blanks, or the hardware database's name.
    std::string text(udev_device* d, const char* encoded, const char* plain, const char* database) {
        if (const char* v = property_(d, encoded); v && *v) {
            std::string s;
            for (const char* p = v; *p; ++p) {
                unsigned hi, lo;
                if (p[0] == '\\' && p[1] == 'x' && hex(p[2], hi) && hex(p[3], lo)) {
                    s += static_cast<char>(hi * 16 + lo);
                    p += 3;
                } else {
                    s += *p;
                }
            }
            return trimmed(s);
        }
        if (const char* v = property_(d, plain); v && *v) {
            std::string s(v);
            for (char& c : s)
                if (c == '_') c = ' ';
            return trimmed(s);
        }
        if (const char* v = property_(d, database); v && *v) return trimmed(v);
        return {};
    }
    static bool hex(char c, unsigned& v) {
        if (c >= '0' && c <= '9') v = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') v = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        return true;
    }
    static std::string trimmed(std::string s) {
        while (!s.empty() && (s.back() == ' ' || static_cast<unsigned char>(s.back()) < 0x20)) s.pop_back();
        std::size_t i = 0;
        while (i < s.size() && s[i] == ' ') ++i;
        for (char& c : s)
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';   // one line per port
        return s.substr(i);
    }

    void* handle_ = nullptr;
    bool ok_ = false;
    udev* (*new_)() = nullptr;
    udev* (*unref_)(udev*) = nullptr;
    udev_enumerate* (*enumNew_)(udev*) = nullptr;
    udev_enumerate* (*enumUnref_)(udev_enumerate*) = nullptr;
    int (*matchSubsystem_)(udev_enumerate*, const char*) = nullptr;
    int (*scan_)(udev_enumerate*) = nullptr;
    udev_list_entry* (*listEntry_)(udev_enumerate*) = nullptr;
    udev_list_entry* (*next_)(udev_list_entry*) = nullptr;
    const char* (*name_)(udev_list_entry*) = nullptr;
    udev_device* (*fromSyspath_)(udev*, const char*) = nullptr;
    udev_device* (*deviceUnref_)(udev_device*) = nullptr;
    const char* (*devnode_)(udev_device*) = nullptr;
    const char* (*property_)(udev_device*, const char*) = nullptr;
    const char* (*sysattr_)(udev_device*, const char*) = nullptr;
    udev_list_entry* (*devlinks_)(udev_device*) = nullptr;
};

class RunningSystem final : public PortSystem {
public:
    bool deviceManagerTtys(std::vector<TtyDevice>& out) override {
        Libudev udev;
        return udev.ttys(out);
    }

    // A node is a present port when sysfs says a device stands behind it (and, for a UART
    // slot, that a UART answered); a node that sysfs does not know (a pseudo-terminal) when it
    // opens as a terminal, or is held by another program.
    bool probe(const std::string& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
        char real[4096];
        if (::realpath(path.c_str(), real) == nullptr) return false;
        const std::string name = std::string(real).substr(std::string(real).rfind('/') + 1);
        const std::string sys = "/sys/class/tty/" + name;
        struct stat sst {};
        if (::stat(sys.c_str(), &sst) == 0) {
            std::ifstream type(sys + "/type");
            int t = -1;
            if (type >> t) return t != 0;
            return ::stat((sys + "/device").c_str(), &sst) == 0;
        }
        const int fd = ::open(real, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno == EBUSY || errno == EACCES || errno == EPERM;
        termios t {};
        const bool terminal = ::tcgetattr(fd, &t) == 0;
        ::close(fd);
        return terminal;
    }
};

}  // namespace

PortSystem& runningSystemPorts() {
    static RunningSystem system;
    return system;
}

std::string cutPortNameEnding(const std::string& description) {
    const std::size_t at = description.rfind(" (COM");
    if (at == std::string::npos) return description;
    std::size_t i = at + 5;
    const std::size_t digitsStart = i;
    while (i < description.size() && description[i] >= '0' && description[i] <= '9') ++i;
    if (i == digitsStart || i + 1 != description.size() || description[i] != ')') return description;
    return description.substr(0, at);
}

PortListing CSerialPortEnumerator::enumeratePorts() {
    return enumeratePorts(runningSystemPorts(), currentPortMap());
}

PortListing CSerialPortEnumerator::enumeratePorts(PortSystem& system, const PortMap& map) {
    struct Slot {
        bool present = false;
        std::string description;
    };
    std::array<Slot, PortMap::kMaxPort + 1> slots;   // slot n for COM n

    // Each line names the node, so a user who knows the port as a device path finds it.
    auto describe = [](const std::string& model, const std::string& vendor, const std::string& path) {
        const std::string name = cutPortNameEnding(!model.empty() ? model : vendor);
        return name.empty() ? path : name + " \u2013 " + path;
    };

    std::vector<TtyDevice> devices;
    if (system.deviceManagerTtys(devices)) {
        for (const TtyDevice& d : devices) {
            if (!d.hasHardware) continue;
            unsigned n = map.comNumber(d.devnode);
            for (std::size_t i = 0; n == 0 && i < d.links.size(); ++i) n = map.comNumber(d.links[i]);
            if (n < 1 || n > PortMap::kMaxPort || slots[n].present) continue;
            slots[n].present = true;
            slots[n].description = describe(d.model, d.vendor, map.devicePath(n));
        }
    }
    for (unsigned n = 1; n <= PortMap::kMaxPort; ++n) {
        if (slots[n].present) continue;
        const std::string path = map.devicePath(n);
        // A node that belongs to another number (an override leading to it) is listed there.
        if (path.empty() || map.comNumber(path) != n || !system.probe(path)) continue;
        slots[n].present = true;
        slots[n].description = path;
    }

    PortListing out;
    for (unsigned n = 1; n <= PortMap::kMaxPort; ++n) {
        if (!slots[n].present) continue;
        ++out.count;
        out.text += "COM" + std::to_string(n);
        if (!slots[n].description.empty()) out.text += ":" + slots[n].description;
        out.text += "\n";
    }
    return out;
}

}  // namespace kt
