// Whole transfers over a pseudo-terminal against the test slave: the real port, its reader
// thread, the real controller memory through readParam/writeParam, the wire's own pacing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/params.h"
#include "link/transfer_session.h"
#include "project/flowset_save.h"
#include "project/project_file.h"
#include "resources/message_record.h"
#include "serial_test_support.h"
#include "transfer_support.h"

namespace kt {
namespace {

using namespace std::chrono_literals;
using test::ModbusTestSlave;
using test::PtyPair;

constexpr std::uint8_t kSlave = 12;

struct Line {
    Line() : slave(pty.master, kSlave) {}
    ~Line() { slave.stop(); }
    TransferSessionSettings settings(TransferDirection d) const {
        TransferSessionSettings s;
        s.direction = d;
        s.port = pty.path;
        s.slave = kSlave;
        return s;
    }
    PtyPair pty;
    ModbusTestSlave slave;
};

float memoryValue(const RegisterRef& r) {
    const ParamLocation l = firmwareLocation(r);
    return readParam(l.layerCode, l.record, l.paramNo);
}

TEST(TransferSession, AReceiveFillsTheMemoryAndAProjectKeepsIt) {
    const std::map<std::uint16_t, float> known = test::writeKnownStructure();
    Line line;
    test::fillSlave(line.slave, known);
    line.slave.start();
    resetMemory();

    ControllerRegisters regs;
    MessageRecorder messages;
    int lastProgress = 0;
    TransferSessionSettings s = line.settings(TransferDirection::Receive);
    s.progress = [&](int n) { lastProgress = n; };
    const TransferEnd end = runTransferSession(s, regs, messages);
    ASSERT_EQ(end.messageId, 114);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Operacja została zakończona sukcesem");
    EXPECT_EQ(lastProgress, 6156);
    EXPECT_EQ(line.slave.requests(), 6156);

    int differing = 0;
    for (const RegisterRef& r : catalogue()) {
        if (memoryValue(r) != test::slaveValue(line.slave, r) && ++differing < 10)
            ADD_FAILURE() << "register " << r.address << ": " << memoryValue(r) << " vs "
                          << test::slaveValue(line.slave, r);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(readParam(kCodeRsb, 0, 12), known.at(6500));
    EXPECT_EQ(readParam(kCodeRsb, 0, 532), known.at(7020));

    // The window derives its package panel from the received device parameters; saved as a
    // project and opened again, the received structure stays.
    VirtualClock clock;
    Emulator emulator(clock);
    ASSERT_TRUE(end.applyPackages);
    emulator.applyPackageConfiguration(PackageDirection::StructureToWindow);
    project::CFlowsetSave project;
    const std::string file = ::testing::TempDir() + "received.ktp";
    ASSERT_TRUE(project::saveProject(file, project, emulator, messages));
    resetMemory();
    project::CFlowsetSave reopened;
    ASSERT_TRUE(project::openProject(file, reopened, emulator, messages));
    // (The binary state registers are the controller's running state: a project does not
    // carry them.)
    differing = 0;
    for (const RegisterRef& r : catalogue())
        if (r.group != 11 && memoryValue(r) != known.at(r.address) && ++differing < 10)
            ADD_FAILURE() << "after reopening, register " << r.address << ": " << memoryValue(r)
                          << " vs " << known.at(r.address);
    EXPECT_EQ(differing, 0);
    std::filesystem::remove(file);
}

TEST(TransferSession, ASendWritesTheSlaveAndLeavesTheMemoryAlone) {
    const std::map<std::uint16_t, float> known = test::writeKnownStructure();
    const ControllerMemory before = memory;
    Line line;
    test::fillSlave(line.slave);
    line.slave.start();
    ControllerRegisters regs;
    MessageRecorder messages;
    const TransferEnd end = runTransferSession(line.settings(TransferDirection::Send), regs, messages);
    ASSERT_EQ(end.messageId, 114);
    EXPECT_EQ(line.slave.requests(), 6071);
    for (const RegisterRef& r : catalogue()) {
        const bool written = r.address != 5 && r.group < 13;
        ASSERT_EQ(line.slave.cell(r.address).writes, written ? 1 : 0) << r.address;
        if (written) {
            ASSERT_EQ(test::slaveValue(line.slave, r), known.at(r.address)) << r.address;
        }
    }
    EXPECT_EQ(std::memcmp(&before, &memory, sizeof memory), 0);
}

TEST(TransferSession, ASlaveFallingSilentEndsWith116AndKeepsWhatCameIn) {
    const std::map<std::uint16_t, float> known = test::writeKnownStructure();
    Line line;
    test::fillSlave(line.slave, known);
    line.slave.silentAfter = 150;
    line.slave.start();
    resetMemory();
    ControllerRegisters regs;
    MessageRecorder messages;
    const TransferEnd end = runTransferSession(line.settings(TransferDirection::Receive), regs, messages);
    EXPECT_EQ(end.messageId, 116);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 116);
    const auto log = line.slave.log();
    ASSERT_EQ(log.size(), 156u);
    EXPECT_GE(log[155].at - log[150].at, 5 * 1550ms - 10ms);
    for (std::size_t k = 151; k < 156; ++k) {
        EXPECT_EQ(log[k].frame, log[150].frame);
        // 1500 ms reply timer and 50 ms before the repeat, on the wire (as the slave sees the
        // requests arrive: its own wake-ups may shift one arrival by a few milliseconds).
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(log[k].at - log[k - 1].at);
        EXPECT_GE(gap.count(), 1540);
        EXPECT_LT(gap.count(), 3000);   // a loaded machine may be late, never early
    }
    int i = 0;
    for (const RegisterRef& r : catalogue()) {
        EXPECT_EQ(memoryValue(r), i < 150 ? known.at(r.address) : 0.0f) << r.address;
        if (++i > 160) break;
    }
}

TEST(TransferSession, FaultyRepliesAreRetriedAndTrickledRepliesStillComplete) {
    ASSERT_EQ(lookupAddress(54)->type, ParamType::Float);
    Line line;
    test::fillSlave(line.slave, {{54, 4.5f}, {51, 77.0f}, {52, 88.0f}});
    // One exception reply, one reply with a flipped byte, one garbage burst; then the replies
    // come one byte at a time with gaps.
    std::map<std::uint16_t, int> spoiled;
    line.slave.tamper = [&](const ModbusTestSlave::Request& r, std::vector<std::uint8_t>& reply) {
        if (spoiled[r.address]++ > 0) return;
        if (r.address == 6) reply = {kSlave, 0x83, 0x02, 0xC0, 0xF1};
        if (r.address == 7) reply[4] ^= 0x01;
        if (r.address == 8) reply.assign(40, 0xA5);
    };
    line.slave.afterReply = [&](const ModbusTestSlave::Request& r) {
        if (r.address == 30) line.slave.trickleMs = 2;
    };
    line.slave.start();
    resetMemory();
    std::atomic<bool> abort{false};
    TransferSessionSettings s = line.settings(TransferDirection::Receive);
    s.abort = &abort;
    s.progress = [&](int n) {
        if (n == 70) abort = true;
    };
    ControllerRegisters regs;
    MessageRecorder messages;
    const TransferEnd end = runTransferSession(s, regs, messages);
    line.slave.stop();   // the slave's thread is done with `spoiled` before the test reads it
    EXPECT_EQ(end.messageId, 115);
    EXPECT_TRUE(end.applyPackages);
    // The request that was out when the abort came still had its reply stored.
    EXPECT_EQ(end.registersDone, 71);
    for (std::uint16_t a : {6, 7, 8}) EXPECT_EQ(spoiled[a], 2) << a;   // each answered on its second try
    EXPECT_EQ(memoryValue(*lookupAddress(54)), 4.5f);   // a float trickled in byte by byte
    EXPECT_EQ(memoryValue(*lookupAddress(52)), 88.0f);
}

TEST(TransferSession, APortThatVanishesEndsByTimeoutAndAHeldPortWith117) {
    {
        Line line;
        test::fillSlave(line.slave);
        line.slave.vanishAfter = 20;
        line.slave.vanish = [&] {
            line.pty.closeMaster();
            ::close(line.pty.slave);
            line.pty.slave = -1;
        };
        line.slave.start();
        ControllerRegisters regs;
        MessageRecorder messages;
        const auto t0 = std::chrono::steady_clock::now();
        const TransferEnd end = runTransferSession(line.settings(TransferDirection::Receive), regs, messages);
        EXPECT_EQ(end.messageId, 116);
        EXPECT_GE(std::chrono::steady_clock::now() - t0, 6 * 1500ms);
    }
    {
        PtyPair pty;
        const int other = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        test::PortOverride over(44, pty.path);
        TransferSessionSettings s;
        s.port = "COM44";
        ControllerRegisters regs;
        MessageRecorder messages;
        EXPECT_EQ(runTransferSession(s, regs, messages).messageId, 117);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Nie można otworzyć portu COM44");
        ::close(other);
        int waiting = 0;
        ::ioctl(pty.master, FIONREAD, &waiting);
        EXPECT_EQ(waiting, 0);   // nothing was sent
    }
}

}  // namespace
}  // namespace kt
