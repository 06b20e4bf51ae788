// The communication settings dialogs: start values, preselection, the OK rules with their
// messages and their storing order, Regscope's variant, and the wait window behind which the
// port list is made.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <atomic>

#include "link/ui/comm_settings_dlg.h"
#include "serial_test_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt {
namespace {

PortLister ports(std::string text) {
    return [text] { return PortListing{0, text}; };
}

class CommSettingsDlgTest : public test::DialogFixture {
protected:
    std::vector<std::string> items(int comboId) {
        std::vector<std::string> out;
        if (auto* c = find<QComboBox>(comboId))
            for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }
    int current(int comboId) { return find<QComboBox>(comboId)->currentIndex(); }
    bool isChecked(int id) { return find<QAbstractButton>(id)->isChecked(); }
};

TEST_F(CommSettingsDlgTest, FirstShowingHasTheStartValuesAndRefusesNoPort) {
    CCommSettingsDlg dlg(CommSettingsVariant::Transfer, messages);
    dlg.setPortLister(ports("COM1:Port szeregowy \u2013 /dev/ttyS0\nCOM33\n"));
    dlg.prepare();
    open(dlg);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Ustawienia komunikacji");
    EXPECT_EQ(items(kIdPortCombo), (std::vector<std::string>{"COM1 (Port szeregowy \u2013 /dev/ttyS0)", "COM33"}));
    EXPECT_EQ(current(kIdPortCombo), -1);
    EXPECT_EQ(textOf(kIdPortCombo), "");
    EXPECT_EQ(items(kIdSpeedCombo), (std::vector<std::string>{"2400", "4800", "7200", "9600", "11520", "12800", "14400",
                                                              "19200", "23040", "28800", "38400", "57600", "115200"}));
    EXPECT_EQ(textOf(kIdSpeedCombo), "19200");
    EXPECT_TRUE(isChecked(kIdParityEven));
    EXPECT_TRUE(isChecked(kIdStopOne));
    EXPECT_EQ(textOf(kIdNetworkNumber), "0");
    EXPECT_FALSE(isChecked(kIdWriteLayerB));
    EXPECT_TRUE(find<QCheckBox>(kIdWriteLayerB)->isEnabled());
    QDir().mkpath(KT_ARTIFACT_DIR);
    EXPECT_TRUE(dlg.grab().save(KT_ARTIFACT_DIR "/comm_settings_277.png"));

    click(kIdOk);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 103);
    EXPECT_EQ(messages.messages[0].text, "Nie wybrano żadnego portu.");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.settings.portNumber, 0u);
}

TEST_F(CommSettingsDlgTest, TheCurrentPortIsPreselectedByItsWholeName) {
    CCommSettingsDlg dlg(CommSettingsVariant::Transfer, messages);
    dlg.setPortLister(ports("COM10:USB A\nCOM1:Port B\n"));
    dlg.settings.portNumber = 1;
    dlg.settings.speed = 1234;   // not in the list: nothing selected
    dlg.prepare();
    open(dlg);
    EXPECT_EQ(current(kIdPortCombo), 1);
    EXPECT_EQ(textOf(kIdPortCombo), "COM1 (Port B)");
    EXPECT_EQ(current(kIdSpeedCombo), -1);
    type(kIdNetworkNumber, "5");
    click(kIdOk);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 104);
    EXPECT_EQ(dlg.settings.speed, 0u);
}

TEST_F(CommSettingsDlgTest, OkStoresEachValueAsItIsReadEvenWhenALaterCheckFails) {
    CCommSettingsDlg dlg(CommSettingsVariant::Transfer, messages);
    dlg.setPortLister(ports(""));
    dlg.prepare();
    open(dlg);
    type(kIdPortCombo, "  COM7");   // typed, not in the (empty) list
    find<QComboBox>(kIdSpeedCombo)->setCurrentIndex(2);
    click(kIdParityOdd);
    click(kIdStopTwo);
    type(kIdNetworkNumber, "101");
    click(kIdOk);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 110);
    click(kIdCancel);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.settings.portNumber, 7u);
    EXPECT_EQ(dlg.settings.speed, 7200u);
    EXPECT_EQ(dlg.settings.parity, 'O');
    EXPECT_EQ(dlg.settings.stopBits, 2u);
    EXPECT_EQ(dlg.settings.networkNumber, 101);

    // The next showing starts from what was stored; a good number closes with OK.
    messages.messages.clear();
    dlg.prepare();
    open(dlg);
    EXPECT_EQ(textOf(kIdPortCombo), "");   // COM7 is not in the list
    EXPECT_TRUE(isChecked(kIdParityOdd));
    EXPECT_TRUE(isChecked(kIdStopTwo));
    type(kIdPortCombo, "COM7");
    type(kIdNetworkNumber, "100");
    click(kIdOk);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.settings.networkNumber, 100);
}

TEST_F(CommSettingsDlgTest, PortTextsThatNameNoPort) {
    const char* texts[] = {"", "COM", "COM0", "xyz", "COM-3", "   ", "/dev/ttyNOSUCH9"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        messages.messages.clear();
        CCommSettingsDlg dlg(CommSettingsVariant::Transfer, messages);
        dlg.setPortLister(ports(""));
        dlg.prepare();
        open(dlg);
        type(kIdPortCombo, t);
        type(kIdNetworkNumber, "1");
        click(kIdOk);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].stringId, 103);
    }
}

TEST_F(CommSettingsDlgTest, ADevicePathIsTakenThroughThePortMap) {
    test::PtyPair pty;
    const PortMap saved = currentPortMap();
    CCommSettingsDlg dlg(CommSettingsVariant::Transfer, messages);
    dlg.setPortLister(ports(""));
    dlg.prepare();
    open(dlg);
    type(kIdPortCombo, pty.path.c_str());
    type(kIdNetworkNumber, "3");
    click(kIdOk);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_GE(dlg.settings.portNumber, PortMap::kFirstFreePort);
    EXPECT_EQ(currentPortMap().devicePath(dlg.settings.portNumber), pty.path);
    setCurrentPortMap(saved);

    // A default node keeps its own number.
    CCommSettingsDlg again(CommSettingsVariant::Transfer, messages);
    again.setPortLister(ports(""));
    again.prepare();
    open(again);
    type(kIdPortCombo, "/dev/ttyUSB2");
    type(kIdNetworkNumber, "3");
    click(kIdOk);
    EXPECT_EQ(again.settings.portNumber, 35u);
}

TEST_F(CommSettingsDlgTest, TheLayerBBoxStoresAtOnceAndIsGreyForAReceive) {
    CCommSettingsDlg dlg(CommSettingsVariant::Transfer, messages);
    dlg.setPortLister(ports(""));
    dlg.prepare();
    open(dlg);
    click(kIdWriteLayerB);
    EXPECT_TRUE(dlg.settings.writeLayerB);
    click(kIdCancel);
    EXPECT_TRUE(dlg.settings.writeLayerB);

    dlg.layerBBoxDisabled = true;
    dlg.prepare();
    open(dlg);
    EXPECT_FALSE(find<QCheckBox>(kIdWriteLayerB)->isEnabled());
    EXPECT_TRUE(isChecked(kIdWriteLayerB));
    click(kIdWriteLayerB);
    EXPECT_TRUE(dlg.settings.writeLayerB);
}

TEST_F(CommSettingsDlgTest, RegscopesVariant) {
    CCommSettingsDlg dlg(CommSettingsVariant::Browser, messages);
    dlg.setPortLister(ports("COM2:Adapter\n"));
    dlg.settings.speed = 115200;   // not in its list: 19200 is selected
    dlg.prepare();
    open(dlg);
    EXPECT_EQ(dlg.objectName().toStdString(), "130");
    EXPECT_EQ(control<QWidget>(&dlg, kIdNetworkNumber), nullptr);
    EXPECT_EQ(control<QWidget>(&dlg, kIdWriteLayerB), nullptr);
    EXPECT_EQ(items(kIdBrowserPortCombo), std::vector<std::string>{"COM2 (Adapter)"});
    EXPECT_EQ(items(kIdBrowserSpeedCombo),
              (std::vector<std::string>{"600", "1200", "1800", "2400", "4800", "7200", "9600", "19200", "38400", "57600"}));
    EXPECT_EQ(textOf(kIdBrowserSpeedCombo), "19200");
    QDir().mkpath(KT_ARTIFACT_DIR);
    EXPECT_TRUE(dlg.grab().save(KT_ARTIFACT_DIR "/comm_settings_130.png"));

    click(kIdOk);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 61934);

    find<QComboBox>(kIdBrowserPortCombo)->setCurrentIndex(0);
    find<QComboBox>(kIdBrowserSpeedCombo)->setCurrentIndex(-1);
    click(kIdOk);
    EXPECT_EQ(messages.messages.back().stringId, 61935);
    EXPECT_EQ(dlg.settings.portNumber, 2u);

    // A parity or stop-bit group without a checked button.
    find<QComboBox>(kIdBrowserSpeedCombo)->setCurrentIndex(0);
    for (int id : {kIdParityNone, kIdParityEven, kIdParityOdd, kIdStopOne, kIdStopTwo}) {
        auto* r = find<QRadioButton>(id);
        r->group()->setExclusive(false);
        r->setChecked(false);
    }
    click(kIdOk);
    EXPECT_EQ(messages.messages.back().stringId, 61939);
    EXPECT_EQ(dlg.settings.speed, 600u);
    find<QRadioButton>(kIdParityNone)->setChecked(true);
    click(kIdOk);
    EXPECT_EQ(messages.messages.back().stringId, 61940);
    EXPECT_EQ(dlg.settings.parity, 'N');
    find<QRadioButton>(kIdStopTwo)->setChecked(true);
    click(kIdOk);
    EXPECT_EQ(messages.messages.size(), 4u);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.settings.stopBits, 2u);
}

TEST_F(CommSettingsDlgTest, TheWaitWindowStaysUntilTheListIsComplete) {
    for (bool withButton : {true, false}) {
        SCOPED_TRACE(withButton);
        std::atomic<bool> release{false};
        CPleaseWaitDlg wait(
            [&] {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return PortListing{2, "COM1:A\nCOM4\n"};
            },
            withButton);
        EXPECT_EQ(control<QPushButton>(&wait, kIdCancel) != nullptr, withButton);
        EXPECT_TRUE(wait.windowTitle().isEmpty());
        QTimer::singleShot(50, &wait, [&] {
            QDir().mkpath(KT_ARTIFACT_DIR);
            EXPECT_TRUE(wait.grab().save(QString(KT_ARTIFACT_DIR "/wait_175_%1.png").arg(withButton)));
            // "Anuluj", Escape and the close box do not end the wait.
            if (auto* cancel = control<QPushButton>(&wait, kIdCancel)) cancel->click();
            wait.close();
            EXPECT_TRUE(wait.isVisible());
            release = true;
        });
        EXPECT_EQ(wait.exec(), QDialog::Accepted);
        EXPECT_EQ(wait.portItems(), (std::vector<std::string>{"COM1 (A)", "COM4"}));
    }
}

}  // namespace
}  // namespace kt
