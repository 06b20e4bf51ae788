// The transfer window on Zurediroz's main window: the "KT-350" menu commands, the settings
// dialog before each transfer, a whole receive over a pseudo-terminal with the window responsive
// and the scan cycle running on during a send, an abort, and the ends that show a message.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "link/ui/structure_transfer_dlg.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/sound.h"
#include "serial_test_support.h"
#include "tests/support/dialog_fixture.h"
#include "transfer/transfer_support.h"

namespace kt {
namespace {

using test::ModbusTestSlave;
using test::PtyPair;

constexpr std::uint8_t kSlave = 5;
constexpr unsigned kPort = 211;

class TransferWindowTest : public test::DialogFixture {
protected:
    void SetUp() override {
        resetMemory();
        emulator = std::make_unique<Emulator>(clock);
        window = std::make_unique<CDovidezozDlg>(*emulator, messages, sound);
        window->showClosingWindow = [] {};
        ASSERT_TRUE(window->initialised());
        emulator->start();
        open(*window);
        window->structureTransfer().commSettings().setPortLister([] { return PortListing{0, ""}; });
    }
    void TearDown() override {
        window.reset();
        emulator.reset();
    }

    // Answers the next settings dialog (after its wait window) with these entries; "" for the
    // network number leaves it; cancel instead of OK when asked.
    void answerSettings(std::string port, std::string number, bool cancel = false, bool layerB = false) {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != "277") return;
            poll->stop();
            poll->deleteLater();
            settingsShown.push_back(control<QCheckBox>(modal, kIdWriteLayerB)->isEnabled());
            if (cancel) {
                control<QPushButton>(modal, kIdCancel)->click();
                return;
            }
            control<QComboBox>(modal, kIdPortCombo)->setEditText(QString::fromStdString(port));
            if (!number.empty()) control<QLineEdit>(modal, kIdNetworkNumber)->setText(QString::fromStdString(number));
            if (layerB != control<QCheckBox>(modal, kIdWriteLayerB)->isChecked())
                control<QCheckBox>(modal, kIdWriteLayerB)->click();
            control<QPushButton>(modal, kIdOk)->click();
        });
        poll->start();
    }

    CStructureTransferDlg& transfer() { return window->structureTransfer(); }

    // Runs the event loop as the program does (QTest::qWaitFor would sleep 10 ms between its
    // rounds and hold the transfer up) until `done` holds.
    static bool spinUntil(const std::function<bool()>& done, int ms) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        check.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        if (!done()) loop.exec();
        return done();
    }
    bool waitForEnd(int ms) {
        return spinUntil([&] { return !transfer().transferRunning(); }, ms);
    }

    VirtualClock clock;
    RecordingSoundPlayer sound;
    std::unique_ptr<Emulator> emulator;
    std::unique_ptr<CDovidezozDlg> window;
    std::vector<bool> settingsShown;   // per showing: was the layer-b box enabled
};

TEST_F(TransferWindowTest, AWholeReceiveKeepsTheWindowResponsive) {
    const std::map<std::uint16_t, float> known = test::writeKnownStructure();
    resetMemory();
    emulator->start();
    // The scan cycle stands still here, so that every value can be compared exactly (a running
    // cycle rewrites what it computes itself); a 40 ms timer of the main window stands in for
    // it to show that the window's thread is never held up. The send test below lets the
    // cycle itself run on during a transfer.
    window->timer1029.stop();
    QTimer probe;
    probe.start(kCyclePeriodMs);
    PtyPair pty;
    test::PortOverride over(kPort, pty.path);
    ModbusTestSlave slave(pty.master, kSlave);
    test::fillSlave(slave, known);
    slave.start();

    // The scan cycle's ticks, and the longest time the window's thread went without one.
    int ticks = 0;
    auto last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longest{};
    QObject::connect(&probe, &QTimer::timeout, window.get(), [&] {
        const auto now = std::chrono::steady_clock::now();
        if (ticks++ > 0) longest = std::max(longest, now - last);
        last = now;
    });

    ASSERT_TRUE(menuCommand(window.get(), kCmdReceiveStructure)->isEnabled());
    answerSettings("COM" + std::to_string(kPort), std::to_string(kSlave));
    trigger(kCmdReceiveStructure);
    ASSERT_EQ(settingsShown, std::vector<bool>{false});   // no layer-b box for a receive
    ASSERT_TRUE(transfer().transferRunning());
    EXPECT_TRUE(transfer().isVisible());
    EXPECT_EQ(transfer().windowTitle().toStdString(), "Pobieranie struktury");
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(transfer().isEnabled());
    EXPECT_TRUE(emulator->receivingStructure);
    auto* bar = control<QProgressBar>(&transfer(), kIdTransferProgress);
    EXPECT_EQ(bar->maximum(), 6120);
    spinUntil([] { return false; }, 500);
    EXPECT_GT(bar->value(), 0);
    QDir().mkpath(KT_ARTIFACT_DIR);
    EXPECT_TRUE(transfer().grab().save(KT_ARTIFACT_DIR "/transfer_window.png"));
    EXPECT_FALSE(control<QLabel>(&transfer(), kIdTransferAddress)->text().isEmpty());
    ticks = 0;

    ASSERT_TRUE(waitForEnd(120000));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 114);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(transfer().isVisible());
    EXPECT_FALSE(emulator->receivingStructure);
    EXPECT_EQ(bar->value(), 6120);
    int differing = 0;
    for (const RegisterRef& r : catalogue()) {
        const ParamLocation l = firmwareLocation(r);
        if (readParam(l.layerCode, l.record, l.paramNo) != known.at(r.address) && ++differing < 10)
            ADD_FAILURE() << r.address << ": " << readParam(l.layerCode, l.record, l.paramNo) << " vs " << known.at(r.address);
    }
    EXPECT_EQ(differing, 0);
    // The slot configuration was derived from the received device parameters.
    EXPECT_EQ(emulator->slotCodes[0], Emulator::codeFromSlotKind(8));
    // About 14 s of transfer: the 40 ms timer kept its pace, never held up long.
    EXPECT_GT(ticks, 200);
    EXPECT_LT(longest, std::chrono::milliseconds(200));
    std::printf("transfer: %d ticks of 40 ms, longest gap between ticks %.1f ms\n", ticks,
                std::chrono::duration<double, std::milli>(longest).count());
}

TEST_F(TransferWindowTest, ASendToAnotherNetworkNumberAsksAgainAndAnAbortLeavesTheMemory) {
    PtyPair pty;
    test::PortOverride over(kPort, pty.path);
    ModbusTestSlave slave(pty.master, kSlave);
    test::fillSlave(slave);
    slave.start();
    writeParam(0, 0, 5, kSlave);   // the structure's own network number
    // (The scan cycle stands still here, so that any change to the memory would be the send's.)
    window->timer1029.stop();
    const ControllerMemory before = memory;

    // Number 3 against the structure's 5: message 118, then the dialog again, which is cancelled.
    answerSettings("COM" + std::to_string(kPort), "3");
    QTimer::singleShot(0, [this] { answerSettings("", "", true); });
    trigger(kCmdSendStructure);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 118);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(settingsShown, (std::vector<bool>{true, true}));
    EXPECT_FALSE(transfer().transferRunning());
    EXPECT_TRUE(window->isEnabled());

    // The right number: the send runs until "Przerwij", which ends it at the next request.
    answerSettings("COM" + std::to_string(kPort), std::to_string(kSlave));
    trigger(kCmdSendStructure);
    ASSERT_TRUE(transfer().transferRunning());
    EXPECT_EQ(transfer().windowTitle().toStdString(), "Wysyłanie struktury");
    spinUntil([&] { return slave.requests() > 100; }, 10000);
    control<QPushButton>(&transfer(), kIdTransferAbort)->click();
    ASSERT_TRUE(waitForEnd(5000));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].stringId, 115);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(std::memcmp(&before, &memory, sizeof memory), 0);
    const int sent = slave.requests();
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(slave.requests(), sent);   // nothing after the end

    // The emulator's scan cycle runs on while a transfer runs.
    int cycles = 0;
    QObject::connect(&window->timer1029, &QTimer::timeout, window.get(), [&] { ++cycles; });
    window->timer1029.start(kCyclePeriodMs);
    answerSettings("COM" + std::to_string(kPort), std::to_string(kSlave));
    trigger(kCmdSendStructure);
    ASSERT_TRUE(transfer().transferRunning());
    spinUntil([] { return false; }, 1000);
    EXPECT_GE(cycles, 20);
    EXPECT_TRUE(transfer().transferRunning());
    transfer().close();   // the close box too only asks to stop
    ASSERT_TRUE(waitForEnd(5000));
    EXPECT_EQ(messages.messages.back().stringId, 115);
}

TEST_F(TransferWindowTest, ASilentControllerGetsItsFullReplyTimeOnTheWire) {
    PtyPair pty;
    test::PortOverride over(kPort, pty.path);
    ModbusTestSlave slave(pty.master, kSlave);
    test::fillSlave(slave);
    slave.silentAfter = 3;
    slave.start();
    answerSettings("COM" + std::to_string(kPort), std::to_string(kSlave));
    trigger(kCmdReceiveStructure);
    ASSERT_TRUE(transfer().transferRunning());
    ASSERT_TRUE(waitForEnd(30000));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 116);
    const auto log = slave.log();
    ASSERT_EQ(log.size(), 9u);
    // Six tries of the fourth register: the 1500 ms reply timer never runs short (a repeat
    // follows 50 ms after it), however the window's other timers fall. (The slave's own
    // wake-ups may shift one arrival by a little; the whole span has no such slack.)
    using std::chrono::milliseconds;
    EXPECT_GE(std::chrono::duration_cast<milliseconds>(log[8].at - log[3].at).count(), 5 * 1550 - 20);
    for (std::size_t k = 4; k < 9; ++k) {
        EXPECT_EQ(log[k].frame, log[3].frame);
        EXPECT_GE(std::chrono::duration_cast<milliseconds>(log[k].at - log[k - 1].at).count(), 1520) << k;
    }
}

TEST_F(TransferWindowTest, NoPortOrAPortThatCannotBeOpened) {
    // Cancelled: nothing happens.
    answerSettings("", "", true);
    trigger(kCmdReceiveStructure);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(transfer().isVisible());

    // A port another program holds: 117 with its number.
    PtyPair pty;
    test::PortOverride over(kPort, pty.path);
    CSerialPort holder;
    answerSettings("COM" + std::to_string(kPort), "1");
    test::QueueOwner owner;
    ASSERT_TRUE(holder.open(&owner, kPort, 19200, 'E', 8, 1, kEvRxChar, 512));
    trigger(kCmdReceiveStructure);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Nie można otworzyć portu COM" + std::to_string(kPort));
    EXPECT_FALSE(transfer().isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(emulator->receivingStructure);
}

}  // namespace
}  // namespace kt
