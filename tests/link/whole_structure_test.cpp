// The whole structure over the link, register by register as the structure transfer moves it,
// between this process (the PC side, our framing) and `kt350sim serve pty` (the controller
// side): every configuration parameter read from the serving controller is the one its
// project holds, and after writing every one of them the serving controller saves a project
// that holds the sender's values.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "link/modbus_rtu.h"
#include "link/register_access.h"
#include "project/project_file.h"
#include "resources/message_record.h"

namespace kt {
namespace {

constexpr uint8_t kSlave = 1;

// The configuration parameters a transfer carries and that a running controller keeps as they
// were written: not the read-only views and outputs, not the RSB states, not the clock the
// cycle mirrors into device parameters 9 to 14, not the network number the link itself uses.
bool isStableConfiguration(const RegisterRef& r) {
    if (r.group == 11) return false;
    if (r.group == 0 && ((r.block + 1 >= 9 && r.block + 1 <= 14) || r.block + 1 == 5)) return false;
    const ParamLocation at = firmwareLocation(r);
    const ParamRef ref = resolveParam(at.layerCode, at.record, at.paramNo);
    return ref.descriptor && !ref.descriptor->readOnly;
}

std::map<int, float> stableValues() {
    std::map<int, float> values;
    ControllerRegisters regs;
    for (const RegisterRef& r : catalogue())
        if (isStableConfiguration(r)) values[r.address] = regs.read(r);
    return values;
}

// A configuration in which every parameter holds a value of its own (small integers, so every
// byte field takes them, and quarter steps for floats), saved as a project as Zurediroz saves it;
// returns the values the controller holds after opening that project.
std::map<int, float> configuredProject(const std::string& path) {
    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    emulator.start();
    ControllerRegisters regs;
    for (const RegisterRef& r : catalogue())
        if (isStableConfiguration(r) && !(r.group == 0 && r.block + 1 >= 27))
            regs.write(r, r.type == ParamType::Float ? float(r.index) * 0.25f : float(r.index % 97 + 1));
    memory.structure.device.interFrameDelay = 0;   // the controller answers without a pause
    project::CFlowsetSave projectFile;
    MessageRecorder messages;
    EXPECT_TRUE(project::saveProject(path, projectFile, emulator, messages));
    resetMemory();
    emulator.start();
    EXPECT_TRUE(project::openProject(path, projectFile, emulator, messages));
    std::map<int, float> values = stableValues();
    // A few parameters serve some algorithms as working storage: what the scan cycle changes
    // in the first seconds is not compared.
    for (int i = 0; i < 100; ++i) {
        clock.advanceMilliseconds(40);
        emulator.runCycle();
    }
    for (const auto& [address, value] : stableValues())
        if (values.at(address) != value) values.erase(address);
    int nonZero = 0;
    for (const auto& [address, value] : values) nonZero += value != 0.0f;
    EXPECT_GT(nonZero, 3000) << "enough of the structure configured to show a wrong mapping";
    return values;
}

// Every expected parameter holds its value on the other side (the first few that do not are named).
void expectSameValues(const std::map<int, float>& received, const std::map<int, float>& expected) {
    int differing = 0;
    for (const auto& [address, value] : expected) {
        const auto it = received.find(address);
        const float got = it == received.end() ? 0.0f : it->second;
        if (got != value && ++differing < 10)
            ADD_FAILURE() << lookupAddress(address)->code().view() << ": " << got << " != " << value;
    }
    EXPECT_EQ(differing, 0);
}

// kt350sim running a script that serves on a pseudo-terminal; the PC side of the link on it.
class ServingController {
public:
    // `name` keeps the script apart from the other tests' that may run at the same time.
    ServingController(const std::string& name, const std::string& script) {
        const std::string file = ::testing::TempDir() + name + ".ksim";
        std::ofstream(file) << script;
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            execl(KT_SIM_PATH, KT_SIM_PATH, file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(out[1]);
        sim_ = fdopen(out[0], "r");
        char line[256] = {};
        if (pid_ < 0 || !sim_ || !fgets(line, sizeof line, sim_)) return;
        const std::string first = line;
        if (first.rfind("serving on ", 0) != 0) return;
        path_ = first.substr(11, first.size() - 12);
        openLine();
    }
    ~ServingController() { stop(); }
    bool up() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // The line is opened by one program at a time: release it for another, take it back after.
    void releaseLine() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void openLine() {
        fd_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
    // Ends the serving controller now.
    void stop() {
        releaseLine();
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (sim_) fclose(sim_);
        sim_ = nullptr;
    }

    // One transaction as the transfer makes it: up to six attempts.
    ReplyEvent transact(const ModbusRequest& req) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            rtu_.start(req);
            if (::write(fd_, req.bytes, req.length) != req.length) break;
            pollfd p{fd_, POLLIN, 0};
            while (poll(&p, 1, 500) > 0) {
                uint8_t buf[16];
                const ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n <= 0) return {};   // the controller has gone
                for (ssize_t i = 0; i < n; ++i)
                    if (const ReplyEvent e = rtu_.acceptByte(buf[i]); e.status == ReplyStatus::Complete) return e;
            }
            rtu_.stop();
        }
        return {};
    }

private:
    FILE* sim_ = nullptr;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string path_;
    ModbusRtu rtu_;
};

// Every register read from the serving controller with our framing, stored as a receive stores
// it; returns the configuration parameters this leaves in the memory image.
std::map<int, float> readEverything(ServingController& controller) {
    resetMemory();
    ControllerRegisters regs;
    int read = 0;
    for (const RegisterRef& r : catalogue()) {
        const ReplyEvent e = controller.transact(buildRead(kSlave, r.address, r.type));
        if (e.status != ReplyStatus::Complete) {
            ADD_FAILURE() << "no reply for " << r.code().view();
            return {};
        }
        regs.write(r, e.value);   // writeParam of the register value, as the transfer stores it
        ++read;
    }
    EXPECT_EQ(read, 6156);
    std::map<int, float> values = stableValues();
    resetMemory();
    return values;
}

// The configuration parameters of a project as Zurediroz opens it.
std::map<int, float> projectValues(const std::string& path) {
    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    emulator.start();
    project::CFlowsetSave projectFile;
    MessageRecorder messages;
    EXPECT_TRUE(project::openProject(path, projectFile, emulator, messages)) << path;
    std::map<int, float> values = stableValues();
    resetMemory();
    return values;
}

// Runs a kt350sim script to its end; returns its exit status.
int runScript(const std::string& name, const std::string& script) {
    const std::string file = ::testing::TempDir() + name + ".ksim";
    std::ofstream(file) << script;
    const int status = std::system((std::string(KT_SIM_PATH) + " " + file + " > " + file + ".out 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A controller serving this long outlives every walk; the tests end it when they are done.
const std::string kServeLongEnough = "serve pty 300\n";

TEST(WholeStructure, OurFramingReadsWhatTheServingProjectHolds) {
    const std::string source = ::testing::TempDir() + "whole_structure_source.ktp";
    const std::map<int, float> expected = configuredProject(source);
    ServingController controller("whole_structure_receive", "load " + source + "\nset 0 0 5 1\n" + kServeLongEnough);
    ASSERT_TRUE(controller.up());
    expectSameValues(readEverything(controller), expected);
}

TEST(WholeStructure, OurFramingWritesTheWholeStructure) {
    const std::map<int, float> sent = configuredProject(::testing::TempDir() + "whole_structure_source2.ktp");
    ServingController controller("whole_structure_send", "set 0 0 5 1\n" + kServeLongEnough);
    ASSERT_TRUE(controller.up());
    int written = 0;
    for (const RegisterRef& r : catalogue()) {
        if (r.address == 5) continue;   // the network number stays the link's, as a send keeps it
        const auto it = sent.find(r.address);
        if (it == sent.end()) continue;
        ASSERT_EQ(controller.transact(buildWrite(kSlave, r.address, r.type, it->second)).status, ReplyStatus::Complete)
            << r.code().view();
        ++written;
    }
    EXPECT_GT(written, 5000);
    expectSameValues(readEverything(controller), sent);
}

// The suite's own structure transfer: kt350sim receive from kt350sim serve saves a project that
// holds every configuration parameter of the serving side's project.
TEST(WholeStructure, KtSimReceivesFromKtSimServing) {
    const std::string source = ::testing::TempDir() + "transfer_receive_source.ktp";
    const std::map<int, float> expected = configuredProject(source);
    ServingController controller("transfer_receive_server", "load " + source + "\nset 0 0 5 1\n" + kServeLongEnough);
    ASSERT_TRUE(controller.up());
    controller.releaseLine();
    const std::string received = ::testing::TempDir() + "transfer_received.ktp";
    EXPECT_EQ(runScript("transfer_receive_client", "receive " + controller.path() + " 19200 E 1 1\nsave " + received + "\n"), 0);
    controller.stop();
    expectSameValues(projectValues(received), expected);
}

// kt350sim send to kt350sim serve: the serving side's structure becomes the sender's.
TEST(WholeStructure, KtSimSendsToKtSimServing) {
    const std::string source = ::testing::TempDir() + "transfer_send_source.ktp";
    const std::map<int, float> sent = configuredProject(source);   // without the network number
    ServingController controller("transfer_send_server", "set 0 0 5 1\n" + kServeLongEnough);
    ASSERT_TRUE(controller.up());
    controller.releaseLine();
    EXPECT_EQ(runScript("transfer_send_client", "load " + source + "\nset 0 0 5 1\nsend " + controller.path() +
                                                    " 19200 E 1 1 layerb\n"), 0);
    controller.openLine();
    expectSameValues(readEverything(controller), sent);
}

}  // namespace
}  // namespace kt
