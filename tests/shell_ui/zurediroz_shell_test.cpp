// The emulator window with the shell's commands bound, in Polish and in English.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "apps/zurediroz/shell_commands.h"
#include "apps/zurediroz/zurediroz_host.h"
#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/sound.h"
#include "resources/string_table.h"
#include "shell/language_choice.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/language_dlg.h"
#include "shell_ui_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt::app {
namespace {

class EmulatorShell : public kt::test::DialogFixture {
protected:
    void SetUp() override { resetMemory(); }
    void TearDown() override {
        window.reset();
        zuredirozStrings().clearLanguage();
    }

    void makeWindow() {
        emulator = std::make_unique<Emulator>(clock);
        window = std::make_unique<CDovidezozDlg>(*emulator, messages, sound);
        window->timer1029.stop();
        commands.startProgram = [this](const std::string& name) {
            started.push_back(name);
            return startResult;
        };
        commands.opener = &opener;
        bindShellCommands(window.get(), messages, commands);
    }

    std::vector<QString> menuTitles() const {
        std::vector<QString> titles;
        for (QAction* a : window->menuBar()->actions()) titles.push_back(a->text());
        return titles;
    }

    VirtualClock clock;
    RecordingSoundPlayer sound;
    std::unique_ptr<Emulator> emulator;
    std::unique_ptr<CDovidezozDlg> window;
    ShellCommands commands;
    shell::test::ScriptedOpener opener{42};
    std::vector<std::string> started;
    int startResult = 33;
};

TEST_F(EmulatorShell, SiblingProgramsStartOrSayWhy) {
    makeWindow();
    open(*window);
    const struct {
        int command;
        int result;
        const char* program;
        int message;   // 0: none
    } cases[] = {
        {kCmdRunFlowset, 33, "flowset", 0},   {kCmdRunFlowset, 2, "flowset", 119},
        {kCmdRunFlowset, 11, "flowset", 120}, {kCmdRunFlowset, 5, "flowset", 120},
        {kCmdRunRegscope, 33, "regscope", 0}, {kCmdRunRegscope, 3, "regscope", 121},
        {kCmdRunRegscope, 0, "regscope", 122},
    };
    for (const auto& c : cases) {
        started.clear();
        messages.messages.clear();
        startResult = c.result;
        trigger(c.command);
        EXPECT_EQ(started, std::vector<std::string>{c.program});
        if (c.message == 0) {
            EXPECT_TRUE(messages.messages.empty()) << c.program << " " << c.result;
        } else {
            ASSERT_EQ(messages.messages.size(), 1u) << c.program << " " << c.result;
            EXPECT_EQ(messages.messages[0].stringId, c.message);
        }
    }
    // with the real start: no flowset anywhere on this machine
    commands.startProgram = nullptr;
    messages.messages.clear();
    trigger(kCmdRunFlowset);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 119);
    EXPECT_EQ(messages.messages[0].text, "Nie można odnaleźć programu Flowset.exe");
}

TEST_F(EmulatorShell, LanguageCommandKeepsTheChoiceOnOkOnly) {
    makeWindow();
    open(*window);
    commands.language = 0;
    whenModalOpens([](QWidget* dlg) {
        EXPECT_EQ(dlg->objectName(), QStringLiteral("151"));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Zurediroz"));
        QTest::mouseClick(control<QWidget>(dlg, shell::ui::kIdLanguageEnglish), Qt::LeftButton);
        QTest::mouseClick(control<QWidget>(dlg, shell::ui::kIdOk), Qt::LeftButton);
    });
    trigger(kCmdLanguage);
    EXPECT_EQ(commands.language, 1);
    whenModalOpens([](QWidget* dlg) {
        QTest::mouseClick(control<QWidget>(dlg, shell::ui::kIdLanguagePolish), Qt::LeftButton);
        dlg->close();   // the close box: no change
    });
    trigger(kCmdLanguage);
    EXPECT_EQ(commands.language, 1);
}

TEST_F(EmulatorShell, AboutBoxFromTheHelpMenu) {
    makeWindow();
    open(*window);
    std::string version;
    whenModalOpens([&](QWidget* dlg) {
        EXPECT_EQ(dlg->objectName(), QStringLiteral("100"));
        version = control<QLabel>(dlg, 1112)->text().toStdString();
    });
    trigger(kCmdAbout);
    EXPECT_EQ(version, "Wersja KT-350: 2.21.22");
    for (int command : {kCmdAbout, kCmdRunFlowset, kCmdRunRegscope, kCmdLanguage})
        EXPECT_TRUE(menuCommand(window.get(), command)->isEnabled()) << command;
}

TEST_F(EmulatorShell, EnglishModuleTranslatesTheRunningWindow) {
    shell::LanguageModule module;
    ASSERT_EQ(shell::takeLanguage("zurediroz", "dovidezoz", 1, {KT_ZUREDIROZ_FOLDER}, module, zuredirozStrings()), "");
    makeWindow();
    open(*window);
    EXPECT_EQ(menuTitles(), (std::vector<QString>{"File", "View", "Settings", "KT-350", "Help"}));
    QStringList fileItems;
    for (QAction* a : window->menuBar()->actions().front()->menu()->actions())
        if (!a->isSeparator()) fileItems << a->text();
    EXPECT_EQ(fileItems, (QStringList{"Open", "Save", "Start Flowset.exe", "Start Regscope.exe", "Exit"}));
    QStringList groups;
    // the I/O panel's own boxes, not those of the windows the main window owns
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->window() == window.get()) groups << g->title();
    groups.sort();
    EXPECT_EQ(groups, (QStringList{"Analog inputs", "Analog outputs", "Discrete inputs", "Discrete outputs"}));
    shell::test::keepPicture(*window, "zurediroz_english");

    startResult = 2;
    trigger(kCmdRunRegscope);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Cannot find the program Regscope.exe");
}

TEST_F(EmulatorShell, ProjectNamedAtStartIsOpenedLikeOtworz) {
    makeWindow();
    EXPECT_TRUE(openProjectAtStart(*window, messages, QStringLiteral(KT_TEST_DATA "/project_fixture.ktp")));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(window->timer1029.isActive());   // the cycle runs on with the opened project
    EXPECT_FALSE(openProjectAtStart(*window, messages, QStringLiteral(KT_TEST_DATA "/no_such_project.ktp")));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, 109);
}

TEST_F(EmulatorShell, MissingModuleLeavesThePolishWindow) {
    shell::LanguageModule module;
    ASSERT_EQ(shell::takeLanguage("zurediroz", "dovidezoz", 1, {"/nonexistent"}, module, zuredirozStrings()), "");
    makeWindow();
    EXPECT_EQ(menuTitles(), (std::vector<QString>{"Plik", "Widok", "Ustawienia", "KT-350", "Pomoc"}));
}

}  // namespace
}  // namespace kt::app

namespace kt::app {
namespace {

// The real host's language step: Qt's own texts follow what the program ends up speaking, not
// the language asked for. This test program has no module beside it, so English falls back.
TEST(DesktopHost, QtSpeaksThePolishOfAProgramWhoseModuleIsMissing) {
    ZuredirozDesktopHost host;
    host.loadLanguage(1);
    EXPECT_EQ(zuredirozStrings().text(9020), "Plik");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
    host.unloadLanguage();
}

}  // namespace
}  // namespace kt::app
