// The whole structure over the link, register by register as the structure transfer moves it,
// between this process (the PC side, our framing) and `kt350sim serve pty` (the controller
// side): every configuration parameter read from the serving controller is the one its
// project holds, and after writing every one of them the serving controller saves a project
// that holds the sender's values.
#include <fcntl.h>
#include <poll.h>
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
        sim_ = popen((std::string(KT_SIM_PATH) + " " + file).c_str(), "r");
        char line[256] = {};
        if (!sim_ || !fgets(line, sizeof line, sim_)) return;
        const std::string first = line;
        if (first.rfind("serving on ", 0) != 0) return;
        path_ = first.substr(11, first.size() - 12);
        fd_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~ServingController() {
        if (fd_ >= 0) ::close(fd_);
        if (sim_) pclose(sim_);
    }
    bool up() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // Lets another program take the line (a port is opened by one program at a time).
    void releaseLine() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -2;
    }
    // Waits for the serving script to end.
    void stop() { finish(); }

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

    // What the script printed after serving, and its exit status.
    int finish(std::string* rest = nullptr) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        char line[256];
        while (fgets(line, sizeof line, sim_))
            if (rest) *rest += line;
        const int status = pclose(sim_);
        sim_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    FILE* sim_ = nullptr;
    int fd_ = -1;
    std::string path_;
    ModbusRtu rtu_;
};

TEST(WholeStructure, ReceivingReadsWhatTheServingProjectHolds) {
    const std::string source = ::testing::TempDir() + "whole_structure_source.ktp";
    const std::map<int, float> expected = configuredProject(source);
    ServingController controller("whole_structure_receive", "load " + source + "\n"
                                 "set 0 0 5 1\n"
                                 "serve pty 12\n");
    ASSERT_TRUE(controller.up());
    resetMemory();
    ControllerRegisters regs;
    int read = 0;
    for (const RegisterRef& r : catalogue()) {
        const ReplyEvent e = controller.transact(buildRead(kSlave, r.address, r.type));
        if (e.status != ReplyStatus::Complete) {
            std::string rest;
            controller.finish(&rest);
            FAIL() << "no reply for " << r.code().view() << "; the controller said: " << rest;
        }
        regs.write(r, e.value);   // as the transfer stores it: writeParam of the register value
        ++read;
    }
    EXPECT_EQ(read, 6156);
    EXPECT_EQ(controller.finish(), 0);
    const std::map<int, float> received = stableValues();
    expectSameValues(received, expected);
    resetMemory();
}

TEST(WholeStructure, SendingMakesTheServingStructureTheSenders) {
    const std::map<int, float> sent = configuredProject(::testing::TempDir() + "whole_structure_source2.ktp");
    const std::string saved = ::testing::TempDir() + "whole_structure_sent.ktp";
    std::remove(saved.c_str());
    ServingController controller("whole_structure_send", "set 0 0 5 1\n"
                                 "serve pty 12\n"
                                 "save " + saved + "\n");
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
    std::string rest;
    EXPECT_EQ(controller.finish(&rest), 0) << rest;

    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    emulator.start();
    project::CFlowsetSave projectFile;
    MessageRecorder messages;
    ASSERT_TRUE(project::openProject(saved, projectFile, emulator, messages));
    const std::map<int, float> received = stableValues();
    expectSameValues(received, sent);
    resetMemory();
}

// Runs a kt350sim script to its end; returns its exit status.
int runScript(const std::string& name, const std::string& script) {
    const std::string file = ::testing::TempDir() + name + ".ksim";
    std::ofstream(file) << script;
    const int status = std::system((std::string(KT_SIM_PATH) + " " + file + " > " + file + ".out 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The suite's own structure transfer, kt350sim receive, from kt350sim serve: the project the
// receiving side saves holds every configuration parameter of the serving side's project.
TEST(WholeStructure, KtSimReceivesFromKtSimServing) {
    const std::string source = ::testing::TempDir() + "transfer_receive_source.ktp";
    const std::map<int, float> expected = configuredProject(source);
    ServingController controller("transfer_receive_server", "load " + source + "\n"
                                 "set 0 0 5 1\n"
                                 "serve pty 30\n");
    ASSERT_TRUE(controller.up());
    const std::string path = controller.path();
    controller.releaseLine();
    const std::string received = ::testing::TempDir() + "transfer_received.ktp";
    EXPECT_EQ(runScript("transfer_receive_client", "receive " + path + " 19200 E 1 1\nsave " + received + "\n"), 0);
    controller.stop();

    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    emulator.start();
    project::CFlowsetSave projectFile;
    MessageRecorder messages;
    ASSERT_TRUE(project::openProject(received, projectFile, emulator, messages));
    expectSameValues(stableValues(), expected);
    resetMemory();
}

// kt350sim send to kt350sim serve: the serving side's structure becomes the sender's.
TEST(WholeStructure, KtSimSendsToKtSimServing) {
    const std::string source = ::testing::TempDir() + "transfer_send_source.ktp";
    const std::map<int, float> sent = configuredProject(source);
    const std::string saved = ::testing::TempDir() + "transfer_sent.ktp";
    std::remove(saved.c_str());
    ServingController controller("transfer_send_server", "set 0 0 5 1\n"
                                 "serve pty 30\n"
                                 "save " + saved + "\n");
    ASSERT_TRUE(controller.up());
    const std::string path = controller.path();
    controller.releaseLine();
    EXPECT_EQ(runScript("transfer_send_client", "load " + source + "\nset 0 0 5 1\nsend " + path +
                                                    " 19200 E 1 1 layerb\n"), 0);
    std::string rest;
    EXPECT_EQ(controller.finish(&rest), 0) << rest;

    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    emulator.start();
    project::CFlowsetSave projectFile;
    MessageRecorder messages;
    ASSERT_TRUE(project::openProject(saved, projectFile, emulator, messages));
    std::map<int, float> expected = sent;
    expected.erase(4);   // register 5, the network number, is never sent
    expectSameValues(stableValues(), expected);
    resetMemory();
}

}  // namespace
}  // namespace kt
