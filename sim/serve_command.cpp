#include "sim/serve_command.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>

#include "link/modbus_slave.h"
#include "link/port_map.h"
#include "link/pseudo_terminal.h"
#include "link/register_access.h"
#include "link/serial_port.h"
#include "link/slave_pump.h"
#include "sim/runner.h"

namespace kt::sim {

namespace {

constexpr double kMaxServeSeconds = 1000.0 * 86400.0;

// A COM number ("COM3", any case) or a device path.
std::string devicePathOf(const std::string& port) {
    if (port.size() > 3 && (port[0] == 'C' || port[0] == 'c') && (port[1] == 'O' || port[1] == 'o') &&
        (port[2] == 'M' || port[2] == 'm')) {
        int64_t n = 0;
        if (parseInt(port.substr(3), n) && n >= 1 && n <= PortMap::kMaxPort)
            return currentPortMap().devicePath(unsigned(n));
        return {};
    }
    return port;
}

// Runs cycles on the real clock until `seconds` have passed, pumping the line in between.
// A cycle that comes due while the previous one is late is dropped, as the window's timer does.
void serve(Runner& runner, SlaveLine& line, double seconds) {
    const uint64_t periodUs = uint64_t(runner.cycleMilliseconds()) * 1000;
    const uint64_t start = SlaveLine::monotonicUs();
    const uint64_t end = start + uint64_t(seconds * 1e6);
    uint64_t nextCycle = start + periodUs;
    bool lineUp = true;
    for (uint64_t now = start; now < end; now = SlaveLine::monotonicUs()) {
        if (now >= nextCycle) {
            runner.runOneCycle();
            nextCycle += periodUs;
            if (nextCycle <= now) nextCycle = now + periodUs;
            continue;
        }
        const int waitMs = int((std::min(nextCycle, end) - now + 999) / 1000);
        // A port that went away leaves the cycle running without a slave until the end.
        if (lineUp) lineUp = line.pump(waitMs);
        else usleep(useconds_t(waitMs) * 1000);
    }
}

bool cmdServe(Runner& runner, const std::vector<std::string>& args) {
    // serve PORT SECONDS, or serve PORT SPEED PARITY STOP SECONDS for a real port
    if (args.size() != 2 && args.size() != 5)
        return runner.scriptError("serve needs PORT|pty [SPEED PARITY STOP] SECONDS");
    double seconds = 0;
    if (!parseDouble(args.back(), seconds) || seconds <= 0 || seconds > kMaxServeSeconds)
        return runner.scriptError("serve: malformed number of seconds");
    int64_t speed = 19200, stop = 1;
    char parity = 'E';
    if (args.size() == 5) {
        if (!parseInt(args[1], speed) || speed < 50 || speed > 4000000)
            return runner.scriptError("serve: malformed speed");
        if (args[2].size() != 1 || std::string("NEO").find(char(std::toupper(args[2][0]))) == std::string::npos)
            return runner.scriptError("serve: parity must be N, E or O");
        parity = char(std::toupper(args[2][0]));
        if (!parseInt(args[3], stop) || (stop != 1 && stop != 2))
            return runner.scriptError("serve: stop bits must be 1 or 2");
    }

    ControllerRegisters registers;
    ModbusSlave slave(registers);
    slave.setFrameHook(&ControllerRegisters::linkFrameReceived);

    if (args[0] == "pty") {
        if (args.size() != 2) return runner.scriptError("serve pty takes no line settings");
        PseudoTerminal pty;
        if (!pty.open()) return runner.scriptError("serve: no pseudo-terminal available");
        slave.setLineSpeed(0);
        runner.out() << "serving on " << pty.path() << std::endl;
        SlavePump line(slave, pty.masterFd());
        serve(runner, line, seconds);
        return true;
    }
    const std::string path = devicePathOf(args[0]);
    if (path.empty()) return runner.scriptError("serve: no device for " + args[0]);
    CSerialPort port;
    SerialSlavePump line(slave, port);
    // The port delivers to `line`: it is closed while its owner still exists.
    const bool open = port.openPath(&line, path, unsigned(speed), parity, 8, unsigned(stop), kEvRxChar, 512) &&
                      port.startMonitoring();
    if (open) {
        slave.setLineSpeed(int(speed));
        serve(runner, line, seconds);
    }
    port.close();
    return open || runner.scriptError("serve: cannot open " + path);
}

}  // namespace

void addServeCommand(Runner& runner) { runner.addCommand("serve", cmdServe); }

}  // namespace kt::sim
