// The register browser's window against a controller at the far end of a pseudo-terminal:
// what it sends when the button is pressed, what it shows, its messages, and its grid, filter,
// menu, keys and wheel.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "../support/dialog_fixture.h"
#include "link/serial_port.h"
#include "platform/ms_flex_grid.h"
#include "../regscope/pty_slave.h"
#include "regscope/browser/browser_strings.h"
#include "regscope/ui/regscope_dlg.h"
#include "resources/string_table.h"

namespace kt::regscope::ui {
namespace {

using Bytes = std::vector<uint8_t>;
using test::PtySlave;

constexpr unsigned kTestPort = 5;

// Every window here speaks from Regscope's own string table, as its main() chooses.
struct RegscopeTexts : ::testing::Environment {
    void SetUp() override { setProgramStrings(regscopeStrings()); }
};
[[maybe_unused]] const auto* const kRegscopeTexts = ::testing::AddGlobalTestEnvironment(new RegscopeTexts);

// The grid row of a code ("RSB 012"), 0 when there is none.
int rowOfCode(CMSFlexGrid* grid, const QString& code) {
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, kColumnCode) == code) return r;
    return 0;
}

// The first register number of a wire type.
QString firstOf(ParamType type) {
    for (const RegisterRef& r : catalogue())
        if (r.type == type) return QString::number(r.registerNumber());
    return {};
}

class BrowserWindowTest : public test::DialogFixture {
protected:
    PtySlave slave;
    test::PortOverride port{kTestPort, slave.path()};
    int settingsDialogs = 0;
    std::vector<std::string> questions;
    bool sendAnywayAnswer = false;
    std::unique_ptr<CRegscopeDlg> window;

    void SetUp() override {
        BrowserDialogs dialogs;
        dialogs.portSettings = [this](QWidget*, PortSettings&) {
            ++settingsDialogs;
            return false;
        };
        dialogs.sendAnyway = [this](QWidget*, const Message& q) {
            questions.push_back(programStrings().format(q));
            return sendAnywayAnswer;
        };
        window = std::make_unique<CRegscopeDlg>(messages, dialogs);
        window->setSettings({0, {int(kTestPort), 19200, 1, 'E'}});
        open(*window);
    }

    // Presses the action button for a register and waits for the end of the transaction.
    void transact(const QString& network, const QString& reg) {
        type(kIdNetworkNumber, network);
        type(kIdRegisterNumber, reg);
        click(kIdAction);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->browser().awaitingReply(); }, 3000));
    }
    void writeValue(const QString& reg, const QString& value) {
        click(kIdWriteRadio);
        type(kIdValue, value);
        transact("1", reg);
    }
    Bytes lastRequest() {
        const auto r = slave.requests();
        return r.empty() ? Bytes{} : r.back();
    }
};

TEST_F(BrowserWindowTest, GridHoldsTheWholeCatalogueInItsColumns) {
    CMSFlexGrid* grid = find<CMSFlexGrid>(kIdGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 6157);
    EXPECT_EQ(grid->cols(), 3);
    EXPECT_EQ(grid->colWidth(0), 1300);
    EXPECT_EQ(grid->colWidth(1), 1000);
    EXPECT_EQ(grid->colWidth(2), 4200);
    const char* headers[] = {"Adres KT-350", "Nr rejestru", "Opis"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid->textMatrix(0, c).toStdString(), headers[c]);
        grid->setRow(0);
        grid->setCol(c);
        EXPECT_EQ(grid->cellAlignment(), kFlexAlignCenterTop);
    }
    // Map order: the first entry and the last, code and number centred, the text on the left.
    EXPECT_EQ(grid->textMatrix(1, 0).toStdString(), "0101");
    EXPECT_EQ(grid->textMatrix(1, 1).toStdString(), "2");
    const RegisterRef last = *entryAt(kCatalogueEntryCount - 1);
    EXPECT_EQ(grid->textMatrix(6156, 1).toInt(), last.registerNumber());
    EXPECT_EQ(grid->textMatrix(6156, 2).toStdString(), std::string(last.description()));
    grid->setRow(100);
    const int expected[] = {kFlexAlignCenterTop, kFlexAlignCenterTop, kFlexAlignLeftCenter};
    for (int c = 0; c < 3; ++c) {
        grid->setCol(c);
        EXPECT_EQ(grid->cellAlignment(), expected[c]);
    }
}

TEST_F(BrowserWindowTest, ReadingAFloatAsksForOneRegisterAndShowsThreeDecimals) {
    slave.setFloat(54, 12.5f);
    type(kIdValue, "x");
    transact("1", "55");
    const Bytes request = lastRequest();
    ASSERT_EQ(request.size(), 8u);
    EXPECT_EQ(Bytes(request.begin(), request.begin() + 6), (Bytes{1, 3, 0, 54, 0, 1}));
    EXPECT_EQ(textOf(kIdValue), "12.500");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(window->browser().portOpen());

    slave.setWord(1, 1234);   // register 2, the programming password
    transact("1", "2");
    EXPECT_EQ(textOf(kIdValue), "1234.000");
}

TEST_F(BrowserWindowTest, WritesSendTheRegistersWireForm) {
    const QString byteRegister = firstOf(ParamType::Byte);
    const QString wordRegister = firstOf(ParamType::Word);
    struct Case {
        QString reg, typed;
        Bytes valueBytes;   // bytes 4 and 5 of the request
        const char* shown;
    } cases[] = {
        {byteRegister, "300", {0, 44}, "300"},
        {wordRegister, "12.7", {0, 12}, "12"},
        {wordRegister, "-1", {0xFF, 0xFF}, "-1"},
    };
    sendAnywayAnswer = true;   // -1 lies outside the password's range
    for (const Case& c : cases) {
        writeValue(c.reg, c.typed);
        const Bytes r = lastRequest();
        ASSERT_EQ(r.size(), 8u) << c.typed.toStdString();
        EXPECT_EQ(r[1], 6);
        EXPECT_EQ(Bytes(r.begin() + 4, r.begin() + 6), c.valueBytes) << c.typed.toStdString();
        EXPECT_EQ(textOf(kIdValue), c.shown);
    }
    EXPECT_TRUE(messages.messages.empty());

    writeValue("55", "2.5");
    const Bytes f = lastRequest();
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[1], 16);
    EXPECT_EQ(f[4], 2);
    EXPECT_EQ(f[5], 2);
    EXPECT_EQ(f[6], 4);
    EXPECT_EQ(slave.floatAt(54), 2.5f);
    EXPECT_EQ(textOf(kIdValue), "2.5");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(BrowserWindowTest, RefusedNumbersSendNothing) {
    struct Case {
        const char *network, *reg;
        int message;
    } cases[] = {
        {"", "2", kStrEnterNetworkNumber},
        {"1", "", kStrEnterRegister},
        {"1", "0", kStrRegisterBelowOne},
        {"1", "56", kStrBadRegister},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        transact(c.network, c.reg);
        ASSERT_EQ(messages.messages.size(), 1u) << c.reg;
        EXPECT_EQ(messages.messages[0].stringId, c.message);
    }
    EXPECT_TRUE(slave.requests().empty());
}

TEST_F(BrowserWindowTest, AChangedEchoIsRepeatedThreeTimesThenReported) {
    slave.setMode(PtySlave::Mode::SpoiledEcho);
    click(kIdWriteRadio);
    type(kIdValue, "5");
    type(kIdNetworkNumber, "1");
    type(kIdRegisterNumber, "2");
    click(kIdAction);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return slave.requests().size() == std::size_t(attempt); }, 2000));
        QTest::qWait(30);   // the spoiled echo arrives and is refused
        ASSERT_TRUE(window->browser().awaitingReply());
        fire(kReplyTimerId);
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, kStrBrowserTransferError);
    EXPECT_EQ(messages.messages[0].text, "Błąd w trakcie przesyłania danych");
    EXPECT_FALSE(window->browser().portOpen());
    EXPECT_EQ(slave.requests().size(), 3u);
}

TEST_F(BrowserWindowTest, ATimeoutRepeatsTheRequestOnItsOwn) {
    slave.setMode(PtySlave::Mode::Silent);
    type(kIdNetworkNumber, "1");
    type(kIdRegisterNumber, "2");
    click(kIdAction);
    EXPECT_TRUE(timerOf(kReplyTimerId)->isActive());
    EXPECT_EQ(timerOf(kReplyTimerId)->interval(), 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slave.requests().size() == 2; }, 2000));
    slave.setMode(PtySlave::Mode::Answer);
    slave.setWord(1, 77);
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(kIdValue) == "77.000"; }, 2000));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(BrowserWindowTest, ClosingWhileAReplyIsAwaitedReleasesThePort) {
    slave.setMode(PtySlave::Mode::Silent);
    type(kIdNetworkNumber, "1");
    type(kIdRegisterNumber, "2");
    click(kIdAction);
    ASSERT_TRUE(window->browser().portOpen());
    trigger(kCmdClose);
    EXPECT_FALSE(window->browser().portOpen());
    EXPECT_FALSE(timerOf(kReplyTimerId)->isActive());
    // The device is free again: another owner opens it at once.
    test::QueueOwner owner;
    CSerialPort again;
    EXPECT_TRUE(again.open(&owner, kTestPort, 19200, 'E', 8, 1, kEvRxChar, 512));
}

TEST_F(BrowserWindowTest, NoPortOpensTheSettingsAndCancelSendsNothing) {
    window->setSettings({0, {0, 19200, 1, 'E'}});
    transact("1", "2");
    EXPECT_EQ(settingsDialogs, 1);
    EXPECT_EQ(window->settings().port.portNumber, 0);
    EXPECT_TRUE(slave.requests().empty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(BrowserWindowTest, APortThatWillNotOpenShowsItsNumberAndTheSettings) {
    window->setSettings({0, {31, 19200, 1, 'E'}});   // COM31: /dev/ttyS30, not on this machine
    test::PortOverride missing{31, "/nonexistent/tty"};
    transact("1", "2");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Błąd otwarcia portu COM31");
    EXPECT_EQ(settingsDialogs, 1);   // cancelled: the attempt ends
}

TEST_F(BrowserWindowTest, WriteThenReadEmptiesTheValueAndLocksIt) {
    auto* value = find<QLineEdit>(kIdValue);
    EXPECT_TRUE(value->isReadOnly());
    EXPECT_EQ(textOf(kIdAction), "Pobierz");
    click(kIdWriteRadio);
    EXPECT_FALSE(value->isReadOnly());
    EXPECT_EQ(textOf(kIdAction), "Zapisz");
    type(kIdValue, "12");
    click(kIdReadRadio);
    EXPECT_EQ(textOf(kIdValue), "");
    EXPECT_TRUE(value->isReadOnly());
    EXPECT_EQ(textOf(kIdAction), "Pobierz");
}

TEST_F(BrowserWindowTest, AClickedRowGivesItsRegisterNumberAndItsFacts) {
    CMSFlexGrid* grid = find<CMSFlexGrid>(kIdGrid);
    const int row = rowOfCode(grid, "RSB 012");
    ASSERT_GT(row, 0);
    const QModelIndex cell = grid->model()->index(row - 1, kColumnDescription);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(textOf(kIdRegisterNumber), "6501");
    EXPECT_EQ(textOf(kIdRegisterInfo), "RSB 012: Rejestr stanu binarnego \u00b7 zakres -128 \u2026 127");

    // The programming password: a word of 0..9999.
    const QModelIndex first = grid->model()->index(0, kColumnCode);
    grid->scrollTo(first);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    EXPECT_EQ(textOf(kIdRegisterNumber), "2");
    EXPECT_NE(textOf(kIdRegisterInfo).find("zakres 0 \u2026 9999"), std::string::npos) << textOf(kIdRegisterInfo);
}

TEST_F(BrowserWindowTest, OneWheelMessageScrollsOneLine) {
    QScrollBar* bar = find<CMSFlexGrid>(kIdGrid)->verticalScrollBar();
    bar->setValue(10);
    auto wheel = [&](QWidget* over, int delta) {
        const QPointF at = over->rect().center();
        QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    wheel(find<CMSFlexGrid>(kIdGrid)->viewport(), -120);
    EXPECT_EQ(bar->value(), 11);
    wheel(find<CMSFlexGrid>(kIdGrid)->viewport(), -360);   // three notches in one message
    EXPECT_EQ(bar->value(), 12);
    wheel(find<QLineEdit>(kIdNetworkNumber), 120);          // anywhere over the window
    EXPECT_EQ(bar->value(), 11);
}

TEST_F(BrowserWindowTest, EnterAndEscapeNeitherPressNorClose) {
    slave.setWord(1, 5);
    type(kIdNetworkNumber, "1");
    type(kIdRegisterNumber, "2");
    press(kIdRegisterNumber, Qt::Key_Return);
    press(kIdRegisterNumber, Qt::Key_Enter);
    press(kIdNetworkNumber, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(slave.requests().empty());
}

TEST_F(BrowserWindowTest, TheFilterNarrowsTheGridAndClearingShowsEveryRow) {
    CMSFlexGrid* grid = find<CMSFlexGrid>(kIdGrid);
    const int row = rowOfCode(grid, "RSB 012");
    type(kIdFilter, "rsb 012");   // every word somewhere in the row, in any case
    EXPECT_LE(window->visibleRows(), 3);
    EXPECT_FALSE(grid->isRowHidden(row - 1));
    EXPECT_TRUE(grid->isRowHidden(0));
    type(kIdFilter, "wartosc minimalna");   // without the Polish letters
    EXPECT_FALSE(grid->isRowHidden(int(lookupAddress(54)->index)));   // register 55, "Wartość minimalna PVmin"
    EXPECT_TRUE(grid->isRowHidden(row - 1));
    type(kIdFilter, "6501");
    EXPECT_GE(window->visibleRows(), 1);
    EXPECT_FALSE(grid->isRowHidden(row - 1));
    type(kIdFilter, "");
    EXPECT_EQ(window->visibleRows(), 6156);
    EXPECT_FALSE(grid->isRowHidden(0));
    EXPECT_EQ(grid->rows(), 6157);
}

TEST_F(BrowserWindowTest, AValueOutsideTheRangeIsSentOnlyWhenTheAnswerSaysSo) {
    sendAnywayAnswer = false;
    writeValue("2", "10000");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("10000"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("9999"), std::string::npos) << questions[0];
    EXPECT_TRUE(slave.requests().empty());
    sendAnywayAnswer = true;
    writeValue("2", "10000");
    EXPECT_EQ(slave.word(1), 10000);
}

TEST_F(BrowserWindowTest, TheMenuCarriesItsCommands) {
    auto* bar = window->findChild<QMenuBar*>(QString::number(kMenuRegscope));
    ASSERT_NE(bar, nullptr);
    const auto menus = bar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text().toStdString(), "Program");
    EXPECT_EQ(menus[1]->text().toStdString(), "Pomoc");
    struct Item {
        int command;
        const char* text;
    } items[] = {{kCmdPortSettings, "Ustawienia portu"}, {kCmdLanguage, "Język"}, {kCmdClose, "Zamknij"},
                 {kCmdAbout, "O programie"}, {kCmdAboutItem, "&About Regscope..."}};
    for (const Item& i : items) {
        QAction* a = menuCommand(window.get(), i.command);
        ASSERT_NE(a, nullptr) << i.command;
        EXPECT_EQ(a->text().toStdString(), i.text);
        EXPECT_TRUE(a->isEnabled());
    }
    trigger(kCmdClose);
    EXPECT_FALSE(window->isVisible());
}

// The menu's dialogs: the port settings start from the window's values and are taken on OK;
// the language is taken on OK.
TEST(BrowserWindowMenu, DialogsTakeTheirValuesOnOk) {
    RecordingPresenter messages;
    PortSettings seen;
    int languageSeen = -2, abouts = 0;
    BrowserDialogs d;
    d.portSettings = [&](QWidget*, PortSettings& s) {
        seen = s;
        s = {3, 9600, 2, 'O'};
        return true;
    };
    d.language = [&](QWidget*, int& language) {
        languageSeen = language;
        language = 1;
        return true;
    };
    d.about = [&](QWidget*) { ++abouts; };
    CRegscopeDlg window(messages, d);
    window.setSettings({0, {7, 0, 1, 'N'}});
    menuCommand(&window, kCmdPortSettings)->trigger();
    EXPECT_EQ(seen, (PortSettings{7, 0, 1, 'N'}));
    menuCommand(&window, kCmdLanguage)->trigger();
    EXPECT_EQ(languageSeen, 0);
    menuCommand(&window, kCmdAbout)->trigger();
    menuCommand(&window, kCmdAboutItem)->trigger();
    EXPECT_EQ(abouts, 2);
    EXPECT_EQ(window.settings(), (BrowserSettings{1, {3, 9600, 2, 'O'}}));
}

}  // namespace
}  // namespace kt::regscope::ui

namespace kt::regscope::ui {
namespace {

// A picture of the window with a register read, kept with the test run for a person to look at.
TEST(BrowserWindowPicture, IsKeptWithTheTestRun) {
    setProgramStrings(regscopeStrings());
    PtySlave slave;
    test::PortOverride port{kTestPort, slave.path()};
    slave.setFloat(54, 12.5f);
    RecordingPresenter messages;
    CRegscopeDlg window(messages);
    window.setSettings({0, {int(kTestPort), 19200, 1, 'E'}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control<QLineEdit>(&window, kIdNetworkNumber)->setText("1");
    control<QLineEdit>(&window, kIdRegisterNumber)->setText("55");
    const QModelIndex pvmin = window.grid()->model()->index(int(lookupAddress(54)->index), kColumnDescription);
    window.grid()->setCurrentIndex(pvmin);
    window.grid()->scrollTo(pvmin, QAbstractItemView::PositionAtCenter);
    window.browser().action();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.browser().awaitingReply(); }, 3000));
    EXPECT_EQ(control<QLineEdit>(&window, kIdValue)->text().toStdString(), "12.500");
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    QDir().mkpath(QStringLiteral(KT_ARTIFACT_DIR));
    EXPECT_TRUE(picture.save(QStringLiteral(KT_ARTIFACT_DIR "/regscope_pl.png")));

    // The filter narrowed to the alarm limits of the second input channel.
    control<QLineEdit>(&window, kIdFilter)->setText(QStringLiteral("P1 12 alarm"));
    EXPECT_GT(window.visibleRows(), 0);
    QTest::qWait(20);   // the grid lays its rows out again
    EXPECT_TRUE(window.grab().toImage().save(QStringLiteral(KT_ARTIFACT_DIR "/regscope_filter_pl.png")));
}

}  // namespace
}  // namespace kt::regscope::ui
