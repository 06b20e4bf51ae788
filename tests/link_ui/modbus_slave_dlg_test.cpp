#include "link/ui/modbus_slave_dlg.h"

#include <modbus/modbus.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <thread>

#include "core/memory.h"
#include "link/modbus_rtu.h"
#include "resources/string_ids.h"
#include "serial_test_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt {
namespace {

class ModbusSlaveDlgTest : public test::DialogFixture {
protected:
    ModbusSlaveDlgTest() {
        resetMemory();
        memory.structure.device.networkAddress = 1;
        memory.structure.device.passwordProgramming = 1234;
    }
    ~ModbusSlaveDlgTest() override { resetMemory(); }

    QString text(int id) { return find<QLineEdit>(id)->text(); }

    // Runs `master` on a thread of its own while this thread keeps the window's event loop
    // going, as the slave answers on the window's thread.
    void whileServing(const std::function<void()>& master) {
        std::atomic<bool> done{false};
        std::thread t([&] {
            master();
            done = true;
        });
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        t.join();
        QCoreApplication::processEvents();
    }
};

TEST_F(ModbusSlaveDlgTest, AVirtualPortAnswersAMasterBetweenTheCycles) {
    CModbusSlaveDlg dlg(messages);
    open(dlg);
    EXPECT_EQ(find<QComboBox>(kIdSlavePort)->currentText(), "Port wirtualny");
    EXPECT_EQ(find<QComboBox>(kIdSlaveSpeed)->currentText(), "19200");
    EXPECT_EQ(find<QComboBox>(kIdSlaveSpeed)->count(), 13);
    EXPECT_EQ(text(kIdSlaveStatus), "Zatrzymany");
    click(kIdSlaveStartStop);
    const QString path = text(kIdSlavePath);
    ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();
    EXPECT_EQ(text(kIdSlaveStatus), "Pracuje na " + path + ", adres 1, odpowiedzi: 0");
    EXPECT_EQ(find<QPushButton>(kIdSlaveStartStop)->text(), "Zatrzymaj");
    EXPECT_FALSE(find<QComboBox>(kIdSlavePort)->isEnabled());

    uint16_t reg = 0;
    int wrote = -1;
    whileServing([&] {
        modbus_t* ctx = modbus_new_rtu(path.toStdString().c_str(), 19200, 'E', 8, 1);
        modbus_set_slave(ctx, 1);
        if (modbus_connect(ctx) == 0) {
            modbus_read_registers(ctx, 1, 1, &reg);
            wrote = modbus_write_register(ctx, 2, 77);
            modbus_close(ctx);
        }
        modbus_free(ctx);
    });
    EXPECT_EQ(reg, 1234);
    EXPECT_EQ(wrote, 1);
    EXPECT_EQ(memory.structure.device.passwordSelected, 77);
    EXPECT_EQ(memory.blockStep.linkFrameReceived, 1) << "the transmission timer hears the link";
    EXPECT_EQ(text(kIdSlaveStatus), "Pracuje na " + path + ", adres 1, odpowiedzi: 2");
    // The window as the user sees it while it serves, kept with the test run.
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString(::testing::TempDir()) + "modbus_slave_window.png"));

    click(kIdSlaveStartStop);
    EXPECT_EQ(text(kIdSlaveStatus), "Zatrzymany");
    EXPECT_TRUE(text(kIdSlavePath).isEmpty());
    EXPECT_TRUE(find<QComboBox>(kIdSlavePort)->isEnabled());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ModbusSlaveDlgTest, ACOMPortAnswersThroughTheSerialPort) {
    test::PtyPair far;
    const test::PortOverride com(200, far.path);
    CModbusSlaveDlg dlg(messages);
    open(dlg);
    auto* ports = find<QComboBox>(kIdSlavePort);
    if (ports->findData(200u) < 0) ports->addItem("COM200", 200u);   // a pseudo-terminal may not be listed
    ports->setCurrentIndex(ports->findData(200u));
    click(kIdSlaveStartStop);
    ASSERT_TRUE(dlg.service().running());
    EXPECT_EQ(text(kIdSlaveStatus), "Pracuje na COM200, adres 1, odpowiedzi: 0");

    const ModbusRequest req = buildRead(1, 1, ParamType::Word);
    far.send(std::vector<uint8_t>(req.bytes, req.bytes + req.length));
    std::vector<uint8_t> reply;
    whileServing([&] { reply = far.receive(7); });
    const uint8_t expected[] = {1, 3, 2, 0x04, 0xD2};
    ASSERT_EQ(reply.size(), 7u);
    EXPECT_TRUE(std::equal(expected, expected + 5, reply.begin()));
    EXPECT_TRUE(crcHolds(reply.data(), reply.size()));
    EXPECT_EQ(text(kIdSlaveStatus), "Pracuje na COM200, adres 1, odpowiedzi: 1");

    // A port held by the slave cannot be taken by anyone else (a structure transfer included).
    CSerialPort other;
    test::QueueOwner owner;
    EXPECT_FALSE(other.open(&owner, 200, 19200, 'E', 8, 1, kEvRxChar, 512));
}

TEST_F(ModbusSlaveDlgTest, FailuresAreSaid) {
    CModbusSlaveDlg dlg(messages);
    open(dlg);
    auto* ports = find<QComboBox>(kIdSlavePort);
    ports->addItem("COM250", 250u);   // mapped to no device
    ports->setCurrentIndex(ports->count() - 1);
    click(kIdSlaveStartStop);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, kStrSlavePortFailed);
    EXPECT_EQ(messages.messages[0].text, "Nie można otworzyć portu COM250");
    EXPECT_FALSE(dlg.service().running());

    memory.structure.device.networkAddress = 0;
    ports->setCurrentIndex(0);
    click(kIdSlaveStartStop);
    EXPECT_EQ(text(kIdSlaveStatus), "Adres sieciowy urządzenia w strukturze jest równy 0: sterownik nie odpowiada.");
}

}  // namespace
}  // namespace kt
