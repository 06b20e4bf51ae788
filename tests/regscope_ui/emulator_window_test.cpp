// The window driven against the emulated controller of kt350sim's serve command: values set
// in the emulator are read into the value edit, values written from the window are found in
// the emulator (its script's expect lines hold, so it ends with status 0).
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "../link/serial_test_support.h"
#include "../support/dialog_fixture.h"
#include "regscope/catalogue/catalogue.h"
#include "regscope/ui/regscope_dlg.h"
#include "resources/string_table.h"

namespace kt::regscope::ui {
namespace {

// "set L R P V" / "expect L R P V" of the register at a wire address.
std::string simLine(const char* command, int address, double value) {
    const ParamLocation at = firmwareLocation(*lookupAddress(address));
    char line[96];
    std::snprintf(line, sizeof line, "%s %d %d %d %g\n", command, at.layerCode, at.record, at.paramNo, value);
    return line;
}

class EmulatorWindowTest : public test::DialogFixture {};

TEST_F(EmulatorWindowTest, ReadsAndWritesTheEmulatedController) {
    setProgramStrings(regscopeStrings());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("serve.ksim"));
    {
        std::string text = "set 0 0 5 7\n";            // network number 7
        text += simLine("set", 1, 1234);               // the programming password
        text += simLine("set", 54, 12.5);              // PVmin of the first input channel
        text += "serve pty 4\n";
        text += simLine("expect", 1, 4321);
        text += simLine("expect", 54, -2.75);
        FILE* f = std::fopen(script.toLocal8Bit().constData(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    QProcess sim;
    sim.start(QStringLiteral(KT350SIM), {script});
    ASSERT_TRUE(sim.waitForStarted());
    QString pty;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!sim.canReadLine()) return false;
            const QString line = QString::fromUtf8(sim.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("serving on "))) pty = line.mid(11);
            return !pty.isEmpty();
        },
        5000));
    test::PortOverride port{9, pty.toStdString()};

    CRegscopeDlg window(messages);
    window.setSettings({0, {9, 19200, 1, 'E'}});
    open(window);
    auto transact = [&](const char* reg) {
        type(kIdNetworkNumber, "7");
        type(kIdRegisterNumber, reg);
        click(kIdAction);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.browser().awaitingReply(); }, 3000));
    };
    transact("2");
    EXPECT_EQ(textOf(kIdValue), "1234.000");
    transact("55");
    EXPECT_EQ(textOf(kIdValue), "12.500");

    click(kIdWriteRadio);
    type(kIdValue, "4321");
    transact("2");
    type(kIdValue, "-2.75");
    transact("55");
    click(kIdReadRadio);
    transact("55");
    EXPECT_EQ(textOf(kIdValue), "-2.750");
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;

    ASSERT_TRUE(sim.waitForFinished(15000));
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kt::regscope::ui
