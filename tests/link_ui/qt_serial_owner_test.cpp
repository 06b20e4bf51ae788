// A window as a port's owner: bytes come through its event loop, on its thread, and a close on a
// short-lived worker thread never stalls the window.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "link/ui/qt_serial_owner.h"
#include "serial_test_support.h"

namespace kt {
namespace {

class ByteWindow : public QWidget, public QtSerialOwner {
public:
    ByteWindow() : QtSerialOwner(this) {}
    void onSerialByte(std::uint8_t byte) override {
        if (QThread::currentThread() != thread()) ++offThread;
        bytes.push_back(byte);
    }
    std::vector<std::uint8_t> bytes;
    int offThread = 0;
};

bool processUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

TEST(QtSerialOwner, BytesArriveThroughTheWindowsEventLoop) {
    test::PtyPair pty;
    test::PortOverride over(210, pty.path);
    ByteWindow window;
    EXPECT_TRUE(window.isOwnerThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = window.isOwnerThread(); }).join();
    EXPECT_FALSE(elsewhere);

    auto port = std::make_unique<CSerialPort>();
    ASSERT_TRUE(port->open(&window, 210, 19200, 'E', 8, 1, kEvRxChar, 512));
    ASSERT_TRUE(port->startMonitoring());
    pty.send({0x01, 0x03, 0x02, 0x00, 0x2A, 0x38, 0x5B});
    ASSERT_TRUE(processUntil([&] { return window.bytes.size() == 7; }));
    EXPECT_EQ(window.bytes, (std::vector<std::uint8_t>{0x01, 0x03, 0x02, 0x00, 0x2A, 0x38, 0x5B}));
    EXPECT_EQ(window.offThread, 0);

    // More bytes in flight, then the close on a worker while the window keeps running.
    pty.send({9, 9, 9});
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        port.reset();
        closed = true;
    });
    ASSERT_TRUE(processUntil([&] { return closed.load(); }));
    closer.join();
    const std::size_t seen = window.bytes.size();
    processUntil([] { return false; }, 100);
    EXPECT_EQ(window.bytes.size(), seen);   // nothing arrives after the close
}

// An owner whose bytes go to another object's thread: that object may go first.
class RelayOwner : public QtSerialOwner {
public:
    explicit RelayOwner(QObject* context) : QtSerialOwner(context) {}
    void onSerialByte(std::uint8_t) override { ++bytes; }
    int bytes = 0;
};

TEST(QtSerialOwner, BytesForAContextThatIsGoneAreDropped) {
    test::PtyPair pty;
    auto context = std::make_unique<QObject>();
    RelayOwner owner(context.get());
    CSerialPort port;
    ASSERT_TRUE(port.openPath(&owner, pty.path, 19200, 'E', 8, 1, kEvRxChar, 512));
    ASSERT_TRUE(port.startMonitoring());
    pty.send({1});
    ASSERT_TRUE(processUntil([&] { return owner.bytes == 1; }));
    pty.send({2, 3});
    ASSERT_TRUE(test::waitFor([&] { return pty.queuedAtPort() == 0; }));   // the reader took them
    context.reset();   // a byte is posted to it and not handled yet
    EXPECT_FALSE(owner.isOwnerThread());
    processUntil([] { return false; }, 50);
    EXPECT_EQ(owner.bytes, 1);
    std::thread([&] { port.close(); }).join();   // the reader still waits: a close releases it
    EXPECT_FALSE(port.isThreadAlive());
}

}  // namespace
}  // namespace kt
