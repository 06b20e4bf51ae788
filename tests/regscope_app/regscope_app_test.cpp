// Regscope's start and end with the real settings file, language dialog, port settings dialog
// and window: what the first start asks and stores, what a stored parity shows, what several
// copies leave in the shared file, and the window in English.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "../regscope/pty_slave.h"
#include "../support/dialog_fixture.h"
#include "apps/regscope/regscope_host.h"
#include "link/ui/comm_settings_dlg.h"
#include "platform/ms_flex_grid.h"
#include "regscope/browser/startup.h"
#include "resources/string_table.h"
#include "shell/ini_file.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/language_dlg.h"
#include "shell/ui/qt_shell.h"

namespace kt::app {
namespace {

using regscope::ui::CRegscopeDlg;

// Runs act on the first modal window of type T the code under test opens; the windows of
// other types before it (the port list's wait window) are left alone.
template <typename T>
void whenOpens(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start();
}

QString fileText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(no file)");
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString& path, const char* text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class RegscopeStartupTest : public test::DialogFixture {
protected:
    void SetUp() override { setProgramStrings(regscopeStrings()); }
    void TearDown() override { regscopeStrings().clearLanguage(); }

    QString settingsPath() const { return dir.filePath(QString::fromLatin1(shell::CIniFile::kFileName)); }

    // One run of the program on the test's folder.
    void runProgram(RegscopeDesktopHost& host) {
        shell::CIniFile ini;
        const bool opened = ini.openIn(dir.path().toStdString(), shell::CIniFile::kFileName, true, true, true);
        ASSERT_TRUE(opened);
        host.keepTypedPortIn(&ini);   // as main() does
        regscope::runBrowserStartup(host, ini, opened);
        host.keepTypedPortIn(nullptr);
    }

    // Closes the browser window with "Zamknij" as soon as it is up.
    static void closeWindowWhenUp() {
        whenOpens<CRegscopeDlg>([](CRegscopeDlg* w) { menuCommand(w, regscope::ui::kCmdClose)->trigger(); });
    }

    QTemporaryDir dir;
    RegscopeDesktopHost host{{KT_MODULE_FOLDER}};
};

TEST_F(RegscopeStartupTest, FirstStartAsksTheLanguageAndCreatesTheFile) {
    ASSERT_FALSE(QFile::exists(settingsPath()));
    QString windowTitle;
    whenOpens<shell::ui::CLanguageDlg>([&](shell::ui::CLanguageDlg* d) {
        d->english()->click();
        d->ok()->click();
        whenOpens<CRegscopeDlg>([&](CRegscopeDlg* w) {
            windowTitle = w->findChild<QMenuBar*>()->actions().back()->text();
            menuCommand(w, regscope::ui::kCmdClose)->trigger();
        });
    });
    runProgram(host);
    EXPECT_EQ(windowTitle.toStdString(), "Help");   // the English module's menu
    EXPECT_EQ(fileText(settingsPath()).toStdString(),
              "[GENERAL]\r\nLANGUAGE=1\r\nPORT_NR=0\r\nPORT_SPEED=0\r\nPORT_STOP=1\r\nPORT_PARITY=69\r\n");
}

TEST_F(RegscopeStartupTest, StoredParityShowsInThePortDialogAndChangesAreStored) {
    struct Case {
        const char* stored;
        int checked;     // the parity radio the dialog shows
        int clicked;     // what the user chooses then
        const char* storedAfter;
    } cases[] = {
        {"78", kIdParityNone, kIdParityOdd, "79"},
        {"79", kIdParityOdd, kIdParityEven, "69"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("[GENERAL]\r\nLANGUAGE=0\r\nPORT_NR=3\r\nPORT_SPEED=9600\r\nPORT_STOP=2\r\n"
                                             "PORT_PARITY=") + c.stored + "\r\n";
        writeFile(settingsPath(), text.c_str());
        bool parityShown = false, stopShown = false;
        QString speedShown;
        whenOpens<CRegscopeDlg>([&](CRegscopeDlg* w) {
            whenOpens<CCommSettingsDlg>([&](CCommSettingsDlg* d) {
                parityShown = control<QRadioButton>(d, c.checked)->isChecked();
                stopShown = control<QRadioButton>(d, kIdStopTwo)->isChecked();
                speedShown = control<QComboBox>(d, kIdBrowserSpeedCombo)->currentText();
                control<QComboBox>(d, kIdBrowserPortCombo)->setEditText(QStringLiteral("COM4"));
                control<QRadioButton>(d, c.clicked)->click();
                d->accept();
                QTimer::singleShot(0, w, [w] { menuCommand(w, regscope::ui::kCmdClose)->trigger(); });
            });
            menuCommand(w, regscope::ui::kCmdPortSettings)->trigger();
        });
        runProgram(host);
        EXPECT_TRUE(parityShown) << c.stored;
        EXPECT_TRUE(stopShown);
        EXPECT_EQ(speedShown.toStdString(), "9600");
        const std::string after = fileText(settingsPath()).toStdString();
        EXPECT_NE(after.find("PORT_NR=4\r\n"), std::string::npos) << after;
        EXPECT_NE(after.find(std::string("PORT_PARITY=") + c.storedAfter + "\r\n"), std::string::npos) << after;
    }
}

// Two copies on one file: each stores what it changed itself, so both changes survive.
TEST_F(RegscopeStartupTest, TwoCopiesKeepEachOthersChanges) {
    writeFile(settingsPath(), "[GENERAL]\r\nLANGUAGE=0\r\nPORT_NR=1\r\nPORT_SPEED=19200\r\nPORT_STOP=1\r\nPORT_PARITY=69\r\n");
    shell::CIniFile first, second;
    ASSERT_TRUE(first.openIn(dir.path().toStdString(), shell::CIniFile::kFileName, true, true, true));
    ASSERT_TRUE(second.openIn(dir.path().toStdString(), shell::CIniFile::kFileName, true, true, true));
    regscope::BrowserSettings a = regscope::readBrowserSettings(first);
    regscope::BrowserSettings b = regscope::readBrowserSettings(second);
    a.port.portNumber = 5;   // the first copy moves to COM5
    b.port.speed = 57600;    // the second copy changes only the speed
    regscope::writeBrowserSettings(first, a);
    regscope::writeBrowserSettings(second, b);
    ASSERT_TRUE(first.close());
    ASSERT_TRUE(second.close());
    const std::string after = fileText(settingsPath()).toStdString();
    EXPECT_NE(after.find("PORT_NR=5\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("PORT_SPEED=57600\r\n"), std::string::npos) << after;
}

// A device path typed into the port settings gets a COM number; the number alone in
// PORT_NR would name nothing at the next start, so the path goes to section PORTS with it.
TEST_F(RegscopeStartupTest, ATypedPortPathIsThereAgainAtTheNextStart) {
    const PortMap before = currentPortMap();
    test::PtySlave slave;
    writeFile(settingsPath(), "[GENERAL]\r\nLANGUAGE=0\r\nPORT_NR=0\r\nPORT_SPEED=19200\r\nPORT_STOP=1\r\nPORT_PARITY=69\r\n");
    whenOpens<CRegscopeDlg>([&](CRegscopeDlg* w) {
        whenOpens<CCommSettingsDlg>([&](CCommSettingsDlg* d) {
            control<QComboBox>(d, kIdBrowserPortCombo)->setEditText(QString::fromStdString(slave.path()));
            d->accept();
            QTimer::singleShot(0, w, [w] { menuCommand(w, regscope::ui::kCmdClose)->trigger(); });
        });
        menuCommand(w, regscope::ui::kCmdPortSettings)->trigger();
    });
    runProgram(host);
    const std::string after = fileText(settingsPath()).toStdString();
    const auto at = after.find("PORT_NR=");
    ASSERT_NE(at, std::string::npos) << after;
    const unsigned number = unsigned(std::stoul(after.substr(at + 8)));
    ASSERT_GT(number, 0u) << after;
    EXPECT_NE(after.find("[PORTS]\r\nCOM" + std::to_string(number) + "=" + slave.path() + "\r\n"), std::string::npos)
        << after;

    // The next start knows the number again; a run that changes nothing adds no second entry.
    setCurrentPortMap(PortMap{});
    {
        shell::CIniFile ini;
        ASSERT_TRUE(ini.openIn(dir.path().toStdString(), shell::CIniFile::kFileName, false, false, true));
        applyPortSection(ini, "regscope");
    }
    EXPECT_EQ(currentPortMap().devicePath(number), slave.path());
    closeWindowWhenUp();
    runProgram(host);
    EXPECT_EQ(fileText(settingsPath()).toStdString(), after);
    setCurrentPortMap(before);
}

// Polish needs no module, but Qt's own buttons (the range question's "Cancel", the edits'
// menus) must speak Polish too, whatever the machine's locale or an earlier run left.
TEST_F(RegscopeStartupTest, QtSpeaksPolishWhenPolishIsStored) {
    shell::ui::installQtTranslations(1);
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    writeFile(settingsPath(), "[GENERAL]\r\nLANGUAGE=0\r\n");
    QString cancel;
    whenOpens<CRegscopeDlg>([&](CRegscopeDlg* w) {
        cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        menuCommand(w, regscope::ui::kCmdClose)->trigger();
    });
    runProgram(host);
    EXPECT_EQ(cancel, QStringLiteral("Anuluj"));
}

TEST_F(RegscopeStartupTest, TheWindowInEnglish) {
    test::PtySlave slave;
    test::PortOverride port{5, slave.path()};
    slave.setFloat(54, 12.5f);
    host.loadLanguage(1);
    MessageBoxPresenter presenter;
    CRegscopeDlg window(presenter, regscopeDialogs(presenter));
    window.setSettings({1, {5, 19200, 1, 'E'}});
    open(window);
    QStringList menus;
    for (QAction* a : window.findChild<QMenuBar*>()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Program", "Help"}));
    EXPECT_EQ(textOf(regscope::ui::kIdAction), "Read");
    EXPECT_EQ(window.grid()->textMatrix(0, 2).toStdString(), "Description");
    type(regscope::ui::kIdNetworkNumber, "1");
    type(regscope::ui::kIdRegisterNumber, "55");
    const QModelIndex pvmin = window.grid()->model()->index(int(lookupAddress(54)->index), 2);
    window.grid()->setCurrentIndex(pvmin);
    window.grid()->scrollTo(pvmin, QAbstractItemView::PositionAtCenter);
    click(regscope::ui::kIdAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(regscope::ui::kIdValue) == "12.500"; }, 3000));
    // Both about items open the about box with Regscope's version line and logo.
    for (int command : {regscope::ui::kCmdAbout, regscope::ui::kCmdAboutItem}) {
        QString version;
        whenOpens<shell::ui::CAboutDlg>([&](shell::ui::CAboutDlg* about) {
            version = about->versionLine()->text();
            about->accept();
        });
        trigger(command);
        EXPECT_EQ(version.toStdString(), "Regscope version 2.21") << command;
    }
    const QPixmap shot = window.grab();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KT_ARTIFACT_DIR)));
    EXPECT_TRUE(shot.save(QStringLiteral(KT_ARTIFACT_DIR "/regscope_en.png")));
}

}  // namespace
}  // namespace kt::app
