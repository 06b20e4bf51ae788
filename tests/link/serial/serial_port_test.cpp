// The serial port over pseudo-terminals: settings, both directions, the synchronous hand-over
// to the owner's thread, purges, exclusive use, a far end that goes away, and closing from
// every thread that closes ports.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "link/serial_port_line.h"
#include "serial_test_support.h"

namespace kt {
namespace {

using namespace std::chrono_literals;
using test::PortOverride;
using test::PtyPair;
using test::QueueOwner;

constexpr unsigned kTestPort = 201;

struct OpenPort {
    OpenPort(PtyPair& pty, QueueOwner& owner, unsigned baud = 19200, char parity = 'E',
             unsigned stop = 1)
        : over(kTestPort, pty.path) {
        opened = port.open(&owner, kTestPort, baud, parity, 8, stop, kEvRxChar, 512);
        monitoring = opened && port.startMonitoring();
    }
    PortOverride over;
    CSerialPort port;
    bool opened = false;
    bool monitoring = false;
};

TEST(SerialPort, EverySpeedOfBothDialogsWithTheChosenFraming) {
    // The union of both settings dialogs' speed lists; six of them have no standard constant.
    const unsigned speeds[] = {600,   1200,  1800,  2400,  4800,  7200,  9600,  11520, 12800,
                               14400, 19200, 23040, 28800, 38400, 57600, 115200};
    const struct {
        char parity;
        unsigned stop;
    } framings[] = {{'N', 1}, {'E', 1}, {'O', 2}, {'N', 2}};
    for (unsigned baud : speeds)
        for (const auto& f : framings) {
            SCOPED_TRACE(testing::Message() << baud << " " << f.parity << f.stop);
            // What the driver is asked for.
            const serial_line::Settings want = serial_line::composed(baud, f.parity, 8, f.stop);
            EXPECT_EQ(want.outputSpeed, baud);
            EXPECT_EQ(want.dataBits, 8u);
            EXPECT_EQ(want.parity, f.parity);
            EXPECT_EQ(want.stopBits, f.stop);
            EXPECT_TRUE(want.raw);
            EXPECT_FALSE(want.flowControl);
            EXPECT_TRUE(want.receiverOn);
            EXPECT_TRUE(want.readReturnsAtOnce);

            // What a real device holds after the open (a pseudo-terminal keeps all but parity).
            PtyPair pty;
            QueueOwner owner;
            OpenPort p(pty, owner, baud, f.parity, f.stop);
            ASSERT_TRUE(p.opened);
            serial_line::Settings s;
            ASSERT_TRUE(serial_line::read(pty.slave, s));
            EXPECT_EQ(s.outputSpeed, baud);
            EXPECT_EQ(s.inputSpeed, baud);
            EXPECT_EQ(s.stopBits, f.stop);
            EXPECT_TRUE(s.raw);
            EXPECT_FALSE(s.flowControl);
            EXPECT_TRUE(s.receiverOn);
            EXPECT_TRUE(s.readReturnsAtOnce);
        }
}

TEST(SerialPort, BytesBothWaysInOrderOnTheOwnersThreadOneAtATime) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner);
    ASSERT_TRUE(p.monitoring);
    EXPECT_TRUE(p.port.isThreadAlive());

    // Every byte value, including the ones a terminal would treat as control characters.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    pty.send(all);
    ASSERT_TRUE(owner.pumpUntil([&] { return owner.bytes.size() >= all.size(); }));
    EXPECT_EQ(owner.bytes, all);
    EXPECT_EQ(owner.offThread, 0);
    EXPECT_EQ(owner.maxConcurrent, 1);

    const std::uint8_t frame[] = {0x01, 0x03, 0x00, 0x04, 0x00, 0x01, 0xC5, 0xCB, 0x0A, 0x0D, 0x11};
    p.port.write(frame, sizeof frame);
    EXPECT_EQ(pty.receive(sizeof frame), std::vector<std::uint8_t>(frame, frame + sizeof frame));
}

TEST(SerialPort, TheReaderWaitsUntilTheOwnerHandledEachByte) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner);
    ASSERT_TRUE(p.monitoring);
    pty.send({1, 2, 3, 4, 5});
    // Without the owner's loop running, one byte is offered and the rest wait for it.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(owner.posted.load(), 1);
    ASSERT_TRUE(owner.pumpUntil([&] { return owner.bytes.size() == 5; }));
    EXPECT_EQ(owner.bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(owner.posted.load(), 5);
}

TEST(SerialPort, AWriteDuringDeliveryRunsAfterTheQueueIsDrainedAndTheLastWriteWins) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner);
    ASSERT_TRUE(p.monitoring);
    const std::uint8_t first[] = {0xAA, 0xAA};
    const std::uint8_t second[] = {0x55, 0x56, 0x57};
    std::vector<int> atFarEndDuringDelivery;
    owner.onByte = [&](std::uint8_t b) {
        int waiting = 0;
        ::ioctl(pty.master, FIONREAD, &waiting);
        atFarEndDuringDelivery.push_back(waiting);
        if (b == 10) {
            // More of the reply is in the driver's queue while the first byte is handled.
            pty.send({11, 12, 13, 14});
            test::waitFor([&] { return pty.queuedAtPort() >= 4; });
            p.port.write(first, sizeof first);
        }
        if (b == 11) p.port.write(second, sizeof second);
    };
    pty.send({10});
    ASSERT_TRUE(owner.pumpUntil([&] { return owner.bytes.size() == 5; }));
    EXPECT_EQ(owner.bytes, (std::vector<std::uint8_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(pty.receive(3), std::vector<std::uint8_t>(second, second + 3));
    EXPECT_EQ(atFarEndDuringDelivery, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(pty.receive(1, 100ms).empty());   // the replaced frame never went out
}

TEST(SerialPort, BytesQueuedBeforeTheExchangeStartsAreDiscarded) {
    PtyPair pty;
    QueueOwner owner;
    PortOverride over(kTestPort, pty.path);
    CSerialPort port;
    ASSERT_TRUE(port.open(&owner, kTestPort, 9600, 'N', 8, 1, kEvRxChar, 512));
    // Stale bytes from before the reader starts (a previous session's tail on the line).
    pty.send({0xDE, 0xAD, 0xBE, 0xEF});
    test::waitFor([&] { return pty.queuedAtPort() >= 4; });
    ASSERT_EQ(pty.queuedAtPort(), 4);
    ASSERT_TRUE(port.startMonitoring());
    owner.pumpFor(100ms);
    pty.send({0x42});
    ASSERT_TRUE(owner.pumpUntil([&] { return !owner.bytes.empty(); }));
    EXPECT_EQ(owner.bytes, std::vector<std::uint8_t>{0x42});
}

TEST(SerialPort, APortHeldElsewhereOrNotASerialDeviceDoesNotOpen) {
    PtyPair pty;
    QueueOwner owner;
    PortOverride over(kTestPort, pty.path);
    {
        CSerialPort first, second;
        ASSERT_TRUE(first.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
        EXPECT_FALSE(second.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
        EXPECT_FALSE(second.startMonitoring());
        first.close();
        EXPECT_TRUE(second.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
    }
    {
        // Another program that holds the device with the usual advisory lock.
        const int other = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        CSerialPort port;
        EXPECT_FALSE(port.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
        ::close(other);
        EXPECT_TRUE(port.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
    }
    const std::string file = ::testing::TempDir() + "not_a_port";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    for (const std::string& path : {file, std::string("/dev/null"), std::string("/dev/ttyNOSUCH7")}) {
        SCOPED_TRACE(path);
        PortOverride bad(kTestPort + 1, path);
        CSerialPort port;
        EXPECT_FALSE(port.open(&owner, kTestPort + 1, 19200, 'E', 8, 1, kEvRxChar, 512));
    }
    CSerialPort port;
    EXPECT_FALSE(port.open(&owner, 0, 19200, 'E', 8, 1, kEvRxChar, 512));
    EXPECT_FALSE(port.open(&owner, 256, 19200, 'E', 8, 1, kEvRxChar, 512));
}

TEST(SerialPort, ASilentPeerLeavesTheOwnerAlone) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner);
    ASSERT_TRUE(p.monitoring);
    owner.pumpFor(300ms);
    EXPECT_TRUE(owner.bytes.empty());
    EXPECT_EQ(owner.posted.load(), 0);
    EXPECT_TRUE(p.port.isThreadAlive());
}

// Without the received-character event in the mask nothing is delivered, while frames still
// go out and a far end that goes away still ends the reader.
TEST(SerialPort, WithoutTheReceiveEventNoByteIsDelivered) {
    PtyPair pty;
    QueueOwner owner;
    PortOverride over(kTestPort, pty.path);
    CSerialPort port;
    ASSERT_TRUE(port.open(&owner, kTestPort, 19200, 'E', 8, 1, 0, 512));
    ASSERT_TRUE(port.startMonitoring());
    pty.send({1, 2, 3});
    owner.pumpFor(200ms);
    EXPECT_TRUE(owner.bytes.empty());
    EXPECT_EQ(owner.posted.load(), 0);
    const std::uint8_t frame[] = {0x01, 0x06, 0x00, 0x04};
    port.write(frame, sizeof frame);
    EXPECT_EQ(pty.receive(sizeof frame), std::vector<std::uint8_t>(frame, frame + sizeof frame));
    EXPECT_TRUE(port.isThreadAlive());
    pty.closeMaster();
    ::close(pty.slave);
    pty.slave = -1;
    EXPECT_TRUE(owner.pumpUntil([&] { return !port.isThreadAlive(); }));
}

TEST(SerialPort, GarbageBurstsAreAllDeliveredInOrder) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner, 115200, 'N', 1);
    ASSERT_TRUE(p.monitoring);
    std::vector<std::uint8_t> burst(100000);
    std::mt19937 rng(350);
    for (auto& b : burst) b = static_cast<std::uint8_t>(rng());
    std::thread farEnd([&] { pty.send(burst); });
    const bool all = owner.pumpUntil([&] { return owner.bytes.size() >= burst.size(); }, 120s);
    farEnd.join();
    ASSERT_TRUE(all) << owner.bytes.size();
    EXPECT_TRUE(owner.bytes == burst);
    EXPECT_EQ(owner.maxConcurrent, 1);
    EXPECT_EQ(owner.offThread, 0);
}

TEST(SerialPort, AFarEndThatGoesAwayEndsTheReaderThread) {
    for (bool duringDelivery : {false, true}) {
        SCOPED_TRACE(duringDelivery);
        PtyPair pty;
        QueueOwner owner;
        OpenPort p(pty, owner);
        ASSERT_TRUE(p.monitoring);
        if (duringDelivery) {
            pty.send({7, 8, 9});
            ASSERT_TRUE(owner.pumpUntil([&] { return owner.bytes.size() == 1; }));
        }
        pty.closeMaster();
        ::close(pty.slave);   // nothing holds the line any more: the port's side hangs up
        pty.slave = -1;
        EXPECT_TRUE(owner.pumpUntil([&] { return !p.port.isThreadAlive(); }));
        // Writes to a vanished device go nowhere and harm nothing; closing does not hang.
        const std::uint8_t frame[] = {1, 2, 3};
        p.port.write(frame, sizeof frame);
        p.port.close();
        EXPECT_FALSE(p.port.isThreadAlive());
    }
}

TEST(SerialPort, CloseOnTheOwnersThreadDispatchesTheByteInFlight) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner);
    ASSERT_TRUE(p.monitoring);
    pty.send({0x31, 0x32});
    ASSERT_TRUE(test::waitFor([&] { return owner.posted.load() > 0; }));
    ASSERT_EQ(owner.posted.load(), 1);
    p.port.close();
    EXPECT_EQ(owner.bytes, std::vector<std::uint8_t>{0x31});
    // The queued task of that byte and anything later find the port closed.
    owner.pumpFor(100ms);
    EXPECT_EQ(owner.bytes, std::vector<std::uint8_t>{0x31});
}

TEST(SerialPort, CloseFromAWorkerNeverWaitsForTheOwnersThread) {
    PtyPair pty;
    QueueOwner owner;
    auto p = std::make_unique<OpenPort>(pty, owner);
    ASSERT_TRUE(p->monitoring);
    pty.send({1, 2, 3});
    ASSERT_TRUE(test::waitFor([&] { return owner.posted.load() > 0; }));
    // The owner's thread is blocked (it waits for the worker), yet the close completes.
    std::thread worker([&] { p.reset(); });
    worker.join();
    owner.pumpFor(100ms);
    EXPECT_TRUE(owner.bytes.empty());
}

TEST(SerialPort, CloseFromInsideTheOwnersByteHandler) {
    PtyPair pty;
    QueueOwner owner;
    OpenPort p(pty, owner);
    ASSERT_TRUE(p.monitoring);
    owner.onByte = [&](std::uint8_t) { p.port.close(); };
    pty.send({5, 6, 7});
    ASSERT_TRUE(owner.pumpUntil([&] { return !owner.bytes.empty(); }));
    EXPECT_FALSE(p.port.isThreadAlive());
    owner.pumpFor(100ms);
    EXPECT_EQ(owner.bytes, std::vector<std::uint8_t>{5});
}

TEST(SerialPort, ReopeningAPortEndsTheEarlierReaderFirst) {
    PtyPair a, b;
    QueueOwner owner;
    PortOverride overA(kTestPort, a.path);
    PortOverride overB(kTestPort + 1, b.path);
    CSerialPort port;
    ASSERT_TRUE(port.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
    ASSERT_TRUE(port.startMonitoring());
    ASSERT_TRUE(port.open(&owner, kTestPort + 1, 19200, 'E', 8, 1, kEvRxChar, 512));
    EXPECT_FALSE(port.isThreadAlive());
    ASSERT_TRUE(port.startMonitoring());
    a.send({1});
    b.send({2});
    ASSERT_TRUE(owner.pumpUntil([&] { return !owner.bytes.empty(); }));
    owner.pumpFor(100ms);
    EXPECT_EQ(owner.bytes, std::vector<std::uint8_t>{2});
    // The first device is free again.
    CSerialPort other;
    EXPECT_TRUE(other.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
}

// The descriptor the port holds on `path` (any but `except`), found among the process's own.
int portDescriptor(const std::string& path, int except) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(e.path(), ec);
        const int fd = std::stoi(e.path().filename().string());
        if (!ec && target == path && fd != except) return fd;
    }
    return -1;
}

// A line whose output is held (the driver takes no more bytes) leaves a frame waiting for
// room; closing the port must still end at once instead of waiting for that room forever.
TEST(SerialPort, CloseEndsAWriteThatWaitsForRoomOnAHeldLine) {
    PtyPair pty;
    QueueOwner owner;
    auto p = std::make_unique<OpenPort>(pty, owner);
    ASSERT_TRUE(p->monitoring);
    const int fd = portDescriptor(pty.path, pty.slave);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::tcflow(fd, TCOOFF), 0);
    const std::uint8_t frame[] = {0x01, 0x03, 0x00, 0x04, 0x00, 0x01, 0xC5, 0xCB};
    p->port.write(frame, sizeof frame);
    std::this_thread::sleep_for(100ms);   // the reader is now waiting for room
    std::atomic<bool> closed{false};
    std::thread worker([&] {
        p.reset();
        closed = true;
    });
    const bool inTime = test::waitFor([&] { return closed.load(); }, 3000ms);
    if (!inTime) ::tcflow(fd, TCOON);   // let the stuck write through so the test can end
    worker.join();
    EXPECT_TRUE(inTime) << "closing waited for the held line";
}

TEST(SerialPort, AThousandCyclesLeaveNoDescriptorOrThreadBehind) {
    PtyPair pty;
    QueueOwner owner;
    PortOverride over(kTestPort, pty.path);
    const std::size_t fds = test::openDescriptors();
    const std::size_t threads = test::threads();
    for (int i = 0; i < 1000; ++i) {
        auto port = std::make_unique<CSerialPort>();
        ASSERT_TRUE(port->open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512)) << i;
        ASSERT_TRUE(port->startMonitoring()) << i;
        if (i % 100 == 0) {
            const std::uint8_t frame[] = {0x01, 0x06};
            port->write(frame, sizeof frame);
            EXPECT_EQ(pty.receive(2).size(), 2u);
            pty.send({0x99});
            EXPECT_TRUE(owner.pumpUntil([&] { return !owner.bytes.empty(); }));
            owner.bytes.clear();
        }
        if (i % 2) {
            std::thread([&] { port.reset(); }).join();   // as the transfer closes its ports
        } else {
            port.reset();
        }
    }
    owner.pumpFor(50ms);
    EXPECT_EQ(test::openDescriptors(), fds);
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer starts a background thread of its own at some point of the run.
    EXPECT_LE(test::threads(), threads + 1);
#else
    EXPECT_EQ(test::threads(), threads);
#endif
}

}  // namespace
}  // namespace kt
