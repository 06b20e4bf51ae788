// kt350sim's receive and send, through the real program, against the test slave.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "serial_test_support.h"
#include "transfer_support.h"

extern char** environ;

namespace kt {
namespace {

using test::ModbusTestSlave;
using test::PtyPair;

struct SimRun {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs kt350sim on a script, the slave answering meanwhile on this process's threads.
SimRun runSim(const std::string& script) {
    const std::string dir = ::testing::TempDir();
    const std::string name = dir + "transfer_" + std::to_string(::getpid());
    std::ofstream(name + ".ksim") << script;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, (name + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, (name + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string script_path = name + ".ksim";
    char* argv[] = {const_cast<char*>(KT350SIM), const_cast<char*>(script_path.c_str()), nullptr};
    pid_t pid = 0;
    SimRun run;
    if (posix_spawn(&pid, KT350SIM, &fa, nullptr, argv, environ) == 0) {
        int st = 0;
        ::waitpid(pid, &st, 0);
        run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    run.out = slurp(name + ".out");
    run.err = slurp(name + ".err");
    return run;
}

std::string format(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

TEST(Kt350simTransfer, ReceiveRestoresTheStructureAndPrintsTheEnd) {
    const std::map<std::uint16_t, float> known = test::writeKnownStructure();
    PtyPair pty;
    ModbusTestSlave slave(pty.master, 9);
    test::fillSlave(slave, known);
    slave.start();
    std::ostringstream script;
    script << "receive " << pty.path << " 19200 E 1 9\n";
    // A few values across the map, checked by the script itself.
    for (int address : {1, 6, 54, 4900, 6500, 7020, 7100, 11098, 11421}) {
        const RegisterRef r = *lookupAddress(address);
        const ParamLocation l = firmwareLocation(r);
        script << "expect " << l.layerCode << " " << l.record << " " << l.paramNo << " " << format(known.at(r.address)) << "\n";
    }
    const SimRun run = runSim(script.str());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "message 114: Operacja została zakończona sukcesem\n");
    EXPECT_NE(run.err.find("receive: 500 of 6156 registers\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("receive: 6000 of 6156 registers\n"), std::string::npos);
    EXPECT_EQ(slave.requests(), 6156);
}

// A receive that ends early keeps what came in, also past the next scan cycle: the received
// package flags changed, and the slot kinds received with them stay (the window follows the
// structure while a receive runs, as in the emulator's window).
TEST(Kt350simTransfer, AnEarlyEndKeepsTheReceivedSlotKindsThroughTheNextCycle) {
    PtyPair pty;
    ModbusTestSlave slave(pty.master, 9);
    std::map<std::uint16_t, float> values;
    values[32] = 1;   // q700Lock: the package signature differs from the emulator's
    test::fillSlave(slave, values);   // slot kinds 0 (registers 28..30)
    slave.silentAfter = 40;
    slave.start();
    const SimRun run = runSim("get 0 0 28\nreceive " + pty.path +
                              " 19200 E 1 9\nrun 1\nget 0 0 28\nget 0 0 32\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "0 0 28 = 7\nmessage 116: Błąd w trakcie przesyłania danych\n0 0 28 = 0\n0 0 32 = 1\n");
}

TEST(Kt350simTransfer, SendWithLayerBAndTheEndsThatFail) {
    PtyPair pty;
    ModbusTestSlave slave(pty.master, 4);
    test::fillSlave(slave);
    slave.start();
    {
        std::ostringstream script;
        script << "set 0 0 5 4\nset 0 0 6 33\nset 13 29 2 12\n"
               << "send " << pty.path << " layerb\n";
        const SimRun run = runSim(script.str());
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out, "message 114: Operacja została zakończona sukcesem\n");
        EXPECT_NE(run.err.find("send: 6000 of 6156 registers\n"), std::string::npos) << run.err;
        EXPECT_EQ(slave.requests(), 6155);
        EXPECT_EQ(slave.cell(5).writes, 0);
        EXPECT_EQ(slave.cell(6).word, 33);
        const std::optional<RegisterRef> lastB = lookupAddress(11200 + 29 * 4 + 1);
        ASSERT_TRUE(lastB);
        EXPECT_EQ(lastB->group, 13);
        EXPECT_EQ(test::slaveValue(slave, *lastB), 12.0f);
    }
    const struct {
        const char* script;
        int status;
        const char* out;
    } ends[] = {
        {"set 0 0 5 1\nsend PTY 19200 E 1 3\n", 1,
         "message 118: Adres sieciowy urządzenia do którego wysyłana jest struktura jest inny niż adres sieciowy w strukturze\n"},
        {"receive PTY\n", 1, "message 110: Wpisz prawidłowy numer urządzenia w sieci\n"},
        {"receive /dev/ttyNOSUCH3 9600 N 2 4\n", 1, "message 117: Nie można otworzyć portu COM97\n"},
        {"receive COM250 9600 N 2 4\n", 1, "message 117: Nie można otworzyć portu COM250\n"},
        {"receive PTY 9600 X 1 4\n", 2, ""},
        {"send PTY 9600 E 3\n", 2, ""},
        {"receive PTY 9600 E 1 101\n", 2, ""},
        {"receive\n", 2, ""},
    };
    for (const auto& e : ends) {
        std::string script = e.script;
        for (std::size_t at; (at = script.find("PTY")) != std::string::npos;) script.replace(at, 3, pty.path);
        SCOPED_TRACE(script);
        const SimRun run = runSim(script);
        EXPECT_EQ(run.status, e.status) << run.err;
        EXPECT_EQ(run.out, e.out);
    }
}

}  // namespace
}  // namespace kt
