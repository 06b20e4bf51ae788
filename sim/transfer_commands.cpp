#include "sim/transfer_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "core/emulator.h"
#include "core/memory.h"
#include "link/port_map.h"
#include "link/register_access.h"
#include "link/transfer_session.h"
#include "resources/message.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "sim/runner.h"

namespace kt::sim {

namespace {

// Why a device path named in a script did not open, as far as the system tells.
const char* whyNotOpened(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "no such device";
    if (!S_ISCHR(st.st_mode)) return "not a serial port";
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? "no rights to open it" : "held by another program";
    const bool terminal = ::isatty(fd) != 0;
    ::close(fd);
    return terminal ? "held by another program" : "not a serial port";
}

// The end of a transfer as the window's message box: success keeps the run's status, every
// other message ends it with status 1.
class TransferMessages : public MessageSink {
public:
    explicit TransferMessages(Runner& runner) : runner_(runner) {}
    void present(const Message& m) override {
        const std::string text = programStrings().format(m);
        if (m.id == kStrTransferSuccess) runner_.printMessage(m.id, text);
        else runner_.showMessage(m.id, text);
    }

private:
    Runner& runner_;
};

// How many registers the walk passes in all, for the progress lines.
int walkLength(TransferDirection direction, bool writeLayerB) {
    int n = 0;
    for (const RegisterRef& r : catalogue())
        if (direction == TransferDirection::Receive || writeLayerB || r.group < StructureTransfer::kFirstLayerBGroup) ++n;
    return n;
}

bool runTransfer(Runner& r, const std::vector<std::string>& args, TransferDirection direction) {
    const char* name = direction == TransferDirection::Receive ? "receive" : "send";
    std::vector<std::string> a = args;
    TransferSessionSettings s;
    s.direction = direction;
    if (direction == TransferDirection::Send && !a.empty() && a.back() == "layerb") {
        s.writeLayerB = true;
        a.pop_back();
    }
    if (a.empty() || a.size() > 5)
        return r.scriptError(std::string(name) + " needs PORT [SPEED PARITY STOP SLAVE]" +
                             (direction == TransferDirection::Send ? " [layerb]" : ""));
    s.port = a[0];
    if (parsePortName(s.port) == 0 && (s.port.empty() || s.port[0] != '/'))
        return r.scriptError("port must be a device path or COM1..COM255: " + s.port);
    int64_t v = 0;
    if (a.size() > 1) {
        if (!parseInt(a[1], v) || v < 50 || v > 4000000) return r.scriptError("bad speed: " + a[1]);
        s.baud = static_cast<unsigned>(v);
    }
    if (a.size() > 2) {
        const std::string& p = a[2];
        if (p.size() != 1 || std::string("NEO").find(static_cast<char>(std::toupper(p[0]))) == std::string::npos)
            return r.scriptError("parity must be N, E or O: " + p);
        s.parity = static_cast<char>(std::toupper(p[0]));
    }
    if (a.size() > 3) {
        if (!parseInt(a[3], v) || (v != 1 && v != 2)) return r.scriptError("stop bits must be 1 or 2: " + a[3]);
        s.stopBits = static_cast<unsigned>(v);
    }
    const int structureAddress = device.networkAddress;
    s.slave = structureAddress;
    if (a.size() > 4) {
        if (!parseInt(a[4], v) || v < 1 || v > 100) return r.scriptError("slave must be 1 to 100: " + a[4]);
        s.slave = static_cast<int>(v);
    }

    TransferMessages messages(r);
    if (s.slave < 1 || s.slave > 100) {
        // The structure carries no usable network number and none was given: the settings
        // dialog would refuse it the same way.
        messages.showMessage(kStrBadNetworkNumber, MessageIcon::None);
        return true;
    }
    if (direction == TransferDirection::Send && s.slave != structureAddress) {
        messages.showMessage(kStrAddressMismatch, MessageIcon::Error);
        return true;
    }
    const int total = walkLength(direction, s.writeLayerB);
    s.progress = [name, total](int done) {
        if (done % 500 == 0) std::cerr << name << ": " << done << " of " << total << " registers\n";
    };
    ControllerRegisters registers;
    // While the window receives, its scan cycle lets the slot configuration follow the received
    // package flags (receivingStructure); here no cycle runs during the transfer, so the next
    // one would take the old configuration back into the structure over what was received.
    const int packageSignature = Emulator::q700Signature();
    const TransferEnd end = runTransferSession(s, registers, messages);
    // A path has no COM number of its own to show: say which device it was.
    if (end.messageId == kStrPortOpenFailed && parsePortName(s.port) == 0)
        std::cerr << "kt350sim: " << s.port << ": " << whyNotOpened(s.port) << "\n";
    if (end.applyPackages ||
        (direction == TransferDirection::Receive && Emulator::q700Signature() != packageSignature))
        r.emulator().applyPackageConfiguration(PackageDirection::StructureToWindow);
    return true;
}

}  // namespace

void addTransferCommands(Runner& runner) {
    runner.addCommand("receive", [](Runner& r, const std::vector<std::string>& args) {
        return runTransfer(r, args, TransferDirection::Receive);
    });
    runner.addCommand("send", [](Runner& r, const std::vector<std::string>& args) {
        return runTransfer(r, args, TransferDirection::Send);
    });
}

}  // namespace kt::sim
