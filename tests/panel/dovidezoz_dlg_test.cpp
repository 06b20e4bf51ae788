// The main window as a view of the emulator: refresh, keys, the I/O panel, closing.
#include <gtest/gtest.h>

#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "panel/bar_widgets.h"
#include "panel/closing_dlg.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "panel/face_state.h"
#include "panel/led_widget.h"
#include "panel/main_menu.h"
#include "panel/numeric_edit.h"
#include "panel/panel_key.h"
#include "panel/segment_digit.h"
#include "platform/dialog_units.h"
#include "platform/message_presenter.h"
#include "platform/sound_player.h"

namespace kt {
namespace {

class MainWindow : public ::testing::Test {
protected:
    MainWindow() {
        resetMemory();
        emulator = std::make_unique<Emulator>(clock);
        window = std::make_unique<CDovidezozDlg>(*emulator, messages, sound);
        window->timer1029.stop();   // the test drives the cycle itself
        window->showClosingWindow = [this] { ++closingShown; };
    }
    ~MainWindow() override {
        window.reset();
        resetMemory();
    }

    template <typename T>
    T* control(int id) const {
        return window->findChild<T*>(QString::number(id));
    }
    void refresh() { window->refreshWindow(*emulator); }
    void refreshInputs() { emulator->refreshSimulatedInputs(); }
    bool showAndActivate() {
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
    void setText(char (&row)[12], const char* text) {
        for (int i = 0; i < 12; ++i) row[i] = 0;
        for (int i = 0; text[i] && i < 11; ++i) row[i] = text[i];
    }
    InputChannel& channel(int record) { return memory.structure.inputChannels[record]; }

    VirtualClock clock;
    std::unique_ptr<Emulator> emulator;
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    std::unique_ptr<CDovidezozDlg> window;
    int closingShown = 0;
};

TEST_F(MainWindow, StartsWithTheDefaultPackagesAndEveryControlById) {
    ASSERT_TRUE(window->initialised());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zurediroz"));
    EXPECT_EQ(memory.structure.device.slotPackage1, 8);
    EXPECT_EQ(memory.structure.device.slotPackage2, 7);
    EXPECT_EQ(memory.structure.device.slotPackage3, 1);
    for (int id : {1000, 1001, 1002, 1003, 1004, 1005}) EXPECT_NE(control<CPanelKey>(id), nullptr) << id;
    for (int id = 1006; id <= 1013; ++id) EXPECT_NE(control<CSegmentDigit>(id), nullptr) << id;
    for (int id : {1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048}) EXPECT_NE(control<CLedWidget>(id), nullptr);
    for (int id : kIdAnalogInputEdits) EXPECT_NE(control<CNumericEdit>(id), nullptr) << id;
    EXPECT_NE(control<CVerticalBar>(1073), nullptr);
    EXPECT_NE(control<CHorizontalBar>(1075), nullptr);
    EXPECT_EQ(window->timer1029.interval(), 40);
}

TEST_F(MainWindow, ControlsSitWhereTheTemplatePlacesThem) {
    // control id, top left corner in dialog units
    const std::tuple<int, int, int> places[] = {
        {1010, 27, 44},   {1013, 114, 44},  {1006, 27, 80},   {1009, 114, 80},  {1014, 90, 257},
        {1001, 77, 146},  {1000, 118, 146}, {1002, 118, 182}, {1004, 77, 218},  {1003, 118, 218},
        {1005, 118, 254}, {1073, 27, 143},  {1074, 27, 208},  {1075, 70, 130},  {1040, 95, 177},
        {1041, 104, 193}, {1042, 88, 193},  {1044, 95, 210},  {1045, 60, 210},  {1046, 48, 133},
        {1043, 27, 199},  {1047, 26, 128},  {1048, 26, 263},  {1076, 167, 7},   {1087, 169, 212},
        {1089, 169, 232}, {1090, 169, 243}, {1102, 169, 297}, {1025, 218, 223}, {1039, 450, 223},
        {1029, 218, 258}, {1050, 218, 283}, {1096, 397, 11},  {1098, 447, 11},  {1052, 434, 35},
        {1071, 434, 105}, {1053, 445, 35},  {1099, 397, 132}, {1021, 419, 160}, {1022, 419, 181},
    };
    for (auto [id, x, y] : places) {
        auto* w = control<QWidget>(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->pos(), dluPoint(x, y)) << id;
    }
    EXPECT_EQ(control<QWidget>(1076)->size(), dluSize(225, 197));
}

TEST_F(MainWindow, PackageRadiosFollowThePackagesPresent) {
    auto checked = [this](const int* ids, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            auto* r = control<QRadioButton>(ids[i]);
            s += r->isChecked() ? 'X' : r->isEnabled() ? 'o' : '-';
        }
        return s;
    };
    // slot 1 analog inputs, slot 2 analog outputs, slot 3 discrete I/O
    EXPECT_EQ(checked(kIdAnalogInputRadios, 7), "X------");
    EXPECT_EQ(checked(kIdAnalogOutputRadios, 3), "-X-");
    EXPECT_EQ(checked(kIdDiscreteInputRadios, 3), "--X");
    EXPECT_EQ(checked(kIdDiscreteOutputRadios, 3), "--X");

    emulator->slotCodes[0] = 3;
    emulator->slotCodes[1] = 4;
    emulator->slotCodes[2] = 1;
    memory.structure.device.q700Lock = 1;
    memory.structure.device.q700Package5 = 8;
    emulator->applyPackageConfiguration(PackageDirection::WindowToStructure);
    EXPECT_EQ(checked(kIdAnalogInputRadios, 7), "-Xo-o--");
    EXPECT_EQ(checked(kIdAnalogOutputRadios, 3), "---");
    EXPECT_EQ(checked(kIdDiscreteInputRadios, 3), "X--");

    // no analog-input slot and no Q700: every radio off, the ten edits empty and disabled
    emulator->slotCodes[0] = emulator->slotCodes[1] = emulator->slotCodes[2] = 0;
    memory.structure.device.q700Lock = 0;
    emulator->applyPackageConfiguration(PackageDirection::WindowToStructure);
    refreshInputs();
    EXPECT_EQ(checked(kIdAnalogInputRadios, 7), "-------");
    for (int id : kIdAnalogInputEdits) {
        EXPECT_FALSE(control<CNumericEdit>(id)->isEnabled());
        EXPECT_TRUE(control<CNumericEdit>(id)->text().isEmpty());
    }
    for (int id : kIdDiscreteInputBoxes) EXPECT_FALSE(control<QCheckBox>(id)->isEnabled());
}

TEST_F(MainWindow, RefreshDrawsTextsDotsAndBlinking) {
    setText(memory.upperText, "12.34");
    setText(memory.lowerText, "-0.5");
    memory.blinkMask = 0x08 | 0x10;   // top character 0, bottom character 3
    refresh();
    auto* t0 = control<CSegmentDigit>(1010);
    auto* t1 = control<CSegmentDigit>(1011);
    auto* b1 = control<CSegmentDigit>(1007);
    auto* b3 = control<CSegmentDigit>(1009);
    EXPECT_EQ(t0->character(), '1');
    EXPECT_TRUE(t1->dot());
    EXPECT_EQ(control<CSegmentDigit>(1013)->character(), '4');
    EXPECT_EQ(control<CSegmentDigit>(1006)->character(), '-');
    EXPECT_EQ(b1->character(), '0');
    EXPECT_TRUE(b1->dot());
    EXPECT_EQ(b3->character(), ' ');
    EXPECT_TRUE(t0->isBlinking());
    EXPECT_TRUE(b3->isBlinking());
    EXPECT_FALSE(t1->isBlinking());
    memory.blinkMask = 0x04;
    refresh();
    EXPECT_FALSE(t0->isBlinking());
    EXPECT_TRUE(t1->isBlinking());
    EXPECT_FALSE(b3->isBlinking());
}

TEST_F(MainWindow, RefreshWiresLedsBarsAndIndicator) {
    memory.ledBits = 0x100 | 0x40 | 0x02 | 0x04;
    memory.barUpper = 0x3F0;
    memory.barLower = 0x000;
    memory.barOutput = 0x3F8;
    memory.loopIndicator = '3';
    memory.loopIndicatorDot = 1;
    refresh();
    EXPECT_EQ(control<CLedWidget>(1046)->state(), kLedRed);
    EXPECT_EQ(control<CLedWidget>(1041)->state(), kLedAmber);
    EXPECT_EQ(control<CLedWidget>(1043)->state(), kBarLedGreen);
    EXPECT_EQ(control<CLedWidget>(1048)->state(), kTriangleDownRed);
    EXPECT_EQ(control<CLedWidget>(1047)->state(), kTriangleUpDark);
    EXPECT_EQ(control<CLedWidget>(1040)->state(), kLedDark);
    EXPECT_EQ(control<CVerticalBar>(1073)->state(), 4);
    EXPECT_EQ(control<CVerticalBar>(1074)->state(), 10);
    EXPECT_EQ(control<CHorizontalBar>(1075)->state(), 11);
    EXPECT_EQ(control<CLoopIndicator>(1014)->character(), '3');
    EXPECT_TRUE(control<CLoopIndicator>(1014)->dot());
    memory.ledBits = 0x200;
    refresh();
    EXPECT_EQ(control<CLedWidget>(1046)->state(), kLedGreen);
    EXPECT_EQ(control<CLedWidget>(1041)->state(), kLedDark);
    EXPECT_EQ(control<CLedWidget>(1043)->state(), kBarLedDark);
}

TEST_F(MainWindow, DiscreteOutputsGreyRedGreen) {
    // discrete outputs of package 3, the default discrete slot
    LogicBlock* blocks = &memory.structure.logicBlocks[12];
    blocks[0].blockActive = 0;
    blocks[0].output = 1;
    blocks[1].blockActive = 1;
    blocks[1].output = 0;
    blocks[2].blockActive = 1;
    blocks[2].output = 1;
    refresh();
    EXPECT_EQ(control<CLedWidget>(1052)->state(), kBallGrey);
    EXPECT_EQ(control<QLabel>(1053)->text(), QStringLiteral("0"));
    EXPECT_EQ(control<CLedWidget>(1055)->state(), kBallRed);
    EXPECT_EQ(control<QLabel>(1054)->text(), QStringLiteral("0"));
    EXPECT_EQ(control<CLedWidget>(1059)->state(), kBallGreen);
    EXPECT_EQ(control<QLabel>(1057)->text(), QStringLiteral("1"));
    emulator->selectDiscreteOutputPackage(0);
    refresh();
    EXPECT_EQ(control<CLedWidget>(1059)->state(), kBallGrey);
    EXPECT_EQ(control<QLabel>(1057)->text(), QStringLiteral("0"));
}

TEST_F(MainWindow, AnalogOutputsAndSoundRequests) {
    memory.structure.analogOutputs[2].output = 0.4567f;   // package 2, output 1
    memory.structure.analogOutputs[2].status = kStatusValid;
    refresh();
    refreshInputs();
    EXPECT_EQ(control<QLineEdit>(1021)->text(), QStringLiteral("0.457"));
    const QFont font = control<QLineEdit>(1021)->font();
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pixelSize(), 18);   // a cell height of 20
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(control<QLineEdit>(1021)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(1022)->isEnabled());
    memory.soundRequest = 2;
    emulator->runCycle();
    ASSERT_FALSE(sound.played.empty());
    EXPECT_EQ(sound.played.front(), 306);
}

TEST_F(MainWindow, AnalogInputEntryLimitsAndConverts) {
    InputChannel& ch = channel(0);
    ch.status = kStatusValid;
    ch.pvMin = 0.0f;
    ch.pvMax = 100.0f;
    ch.x1 = 0.25f;
    refreshInputs();
    auto* edit = control<CNumericEdit>(1029);
    ASSERT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("25.000"));
    ASSERT_TRUE(showAndActivate());

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "150");
    QTest::keyClick(edit, Qt::Key_Return);   // Return in the edit applies it
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("100.000"));
    EXPECT_FLOAT_EQ(ch.x1, 1.0f);

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "40");
    QTest::mouseClick(window->findChild<QWidget*>(), Qt::LeftButton, {}, QPoint(600, 480));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("40.000"));
    EXPECT_FLOAT_EQ(ch.x1, 0.4f);

    // bad text: the message, the channel keeps its input
    edit->setFocus();
    edit->setText(QStringLiteral("1.2.3"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Nieprawidłowy format danych");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_FLOAT_EQ(ch.x1, 0.4f);

    // no span: X1 is always 0
    ch.pvMin = ch.pvMax = 50.0f;
    edit->setFocus();
    edit->setText(QStringLiteral("70"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FLOAT_EQ(ch.x1, 0.0f);
    EXPECT_EQ(edit->text(), QStringLiteral("50.000"));
}

TEST_F(MainWindow, RangeChangesPullTheShownValueToTheLimit) {
    InputChannel& ch = channel(1);
    ch.status = kStatusValid;
    ch.pvMin = 0.0f;
    ch.pvMax = 100.0f;
    ch.x1 = 0.8f;
    refreshInputs();
    auto* edit = control<CNumericEdit>(1056);
    EXPECT_EQ(edit->text(), QStringLiteral("80.000"));
    ch.pvMax = 50.0f;   // changed in the menu
    refreshInputs();
    EXPECT_EQ(edit->text(), QStringLiteral("50.000"));
    EXPECT_FLOAT_EQ(ch.x1, 1.0f);
    ch.status = 0;
    refreshInputs();
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(MainWindow, KeyboardActsAsTheFrontPanel) {
    ASSERT_TRUE(showAndActivate());
    auto* fn = control<CPanelKey>(kIdKeyFunction);
    QTest::keyPress(window.get(), Qt::Key_Shift);
    EXPECT_EQ(memory.keyCode, 10);
    EXPECT_TRUE(fn->drawnPressed());
    // (QTest would press and release Shift again around a key given with the modifier)
    QTest::keyPress(window.get(), Qt::Key_Up);
    EXPECT_EQ(memory.keyCode, 12);
    QTest::keyRelease(window.get(), Qt::Key_Up);
    EXPECT_EQ(memory.keyCode, 10);
    QTest::keyRelease(window.get(), Qt::Key_Shift);
    EXPECT_EQ(memory.keyCode, 0);
    EXPECT_FALSE(fn->drawnPressed());

    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Left, 4}, {Qt::Key_Right, 3}, {Qt::Key_Up, 2},
                                            {Qt::Key_Down, 1}, {Qt::Key_Return, 5}};
    for (auto [key, code] : keys) {
        emulator->helpDelay = 0;
        QTest::keyPress(window.get(), key);
        EXPECT_EQ(memory.keyCode, code) << key;
        EXPECT_EQ(emulator->helpDelay, 1);
        QTest::keyRelease(window.get(), key);
        EXPECT_EQ(memory.keyCode, 0);
    }
    // Escape does not close the emulator
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closingShown, 0);
}

TEST_F(MainWindow, KeysHeldWhenTheFocusGoesElsewhereAreLetGo) {
    ASSERT_TRUE(showAndActivate());
    auto* fn = control<CPanelKey>(kIdKeyFunction);
    // the window loses the focus while Shift and up are held: their key-ups go elsewhere
    QTest::keyPress(window.get(), Qt::Key_Shift);
    QTest::keyPress(window.get(), Qt::Key_Up);
    ASSERT_EQ(memory.keyCode, 12);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window.get(), &deactivate);
    EXPECT_EQ(memory.keyCode, 0);
    EXPECT_FALSE(fn->drawnPressed());

    // Shift let go over another window of the program
    QTest::keyPress(window.get(), Qt::Key_Shift);
    ASSERT_EQ(memory.keyCode, 10);
    QWidget other;
    QTest::keyRelease(&other, Qt::Key_Shift);
    EXPECT_EQ(memory.keyCode, 0);
    EXPECT_FALSE(fn->drawnPressed());

    // a key held with the mouse is the key's own business
    memory.keyCode = 3;
    QApplication::sendEvent(window.get(), &deactivate);
    EXPECT_EQ(memory.keyCode, 3);
}

TEST_F(MainWindow, ArrowsInAnAnalogEdit) {
    channel(0).status = kStatusValid;
    channel(0).pvMax = 100.0f;
    refreshInputs();
    ASSERT_TRUE(showAndActivate());
    auto* edit = control<CNumericEdit>(1029);
    edit->setFocus();
    edit->setText(QStringLiteral("12.5"));
    edit->setCursorPosition(4);
    QTest::keyPress(edit, Qt::Key_Left);
    EXPECT_EQ(memory.keyCode, 0);            // left and right edit the text
    EXPECT_EQ(edit->cursorPosition(), 3);
    QTest::keyRelease(edit, Qt::Key_Left);
    QTest::keyPress(edit, Qt::Key_Up);
    EXPECT_EQ(memory.keyCode, 2);            // up is still the instrument's key
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyRelease(edit, Qt::Key_Up);
    EXPECT_EQ(memory.keyCode, 0);
}

// Stands in for the modal message box: while it is open, the user lets go of the mouse
// button, and the release never reaches the key.
class ReleaseWhileShown final : public MessagePresenter {
public:
    void present(const Message&) override {
        ++shown;
        if (releaseOver) QTest::mouseRelease(releaseOver, Qt::LeftButton, {}, QPoint(22, 22));
    }
    QWidget* releaseOver = nullptr;
    int shown = 0;
};

TEST(MainWindowKeys, AKeyPressedBehindAMessageBoxIsNotLeftHeld) {
    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    ReleaseWhileShown messages;
    RecordingSoundPlayer sound;
    {
        CDovidezozDlg window(emulator, messages, sound);
        window.timer1029.stop();
        memory.structure.inputChannels[0].status = kStatusValid;
        memory.structure.inputChannels[0].pvMax = 100.0f;
        emulator.refreshSimulatedInputs();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* edit = window.findChild<CNumericEdit*>(QStringLiteral("1029"));
        auto* down = window.findChild<CPanelKey*>(QStringLiteral("1003"));
        edit->setFocus();
        edit->setText(QStringLiteral("1.2.3"));
        messages.releaseOver = down;
        // the press on the key takes the focus, the edit reports its text, the button is let go
        QTest::mousePress(down, Qt::LeftButton, {}, QPoint(22, 22));
        EXPECT_EQ(messages.shown, 1);
        EXPECT_EQ(memory.keyCode, 0);
        EXPECT_FALSE(down->isDown());
        // an ordinary click still works
        messages.releaseOver = nullptr;
        QTest::mousePress(down, Qt::LeftButton, {}, QPoint(22, 22));
        EXPECT_EQ(memory.keyCode, 1);
        QTest::mouseRelease(down, Qt::LeftButton, {}, QPoint(22, 22));
        EXPECT_EQ(memory.keyCode, 0);
    }
    resetMemory();
}

TEST_F(MainWindow, DiscreteInputBoxesSetTheInputs) {
    auto* box = control<QCheckBox>(1034);   // input 3
    refreshInputs();
    ASSERT_TRUE(box->isEnabled());
    box->click();
    EXPECT_EQ(memory.discreteInputs[2][2], 1);
    box->click();
    EXPECT_EQ(memory.discreteInputs[2][2], 0);
    memory.discreteInputs[2][7] = 1;
    control<QRadioButton>(1089)->click();   // P3 again shows the stored states
    EXPECT_TRUE(control<QCheckBox>(1039)->isChecked());
}

TEST_F(MainWindow, ClosingTakesOneWayOut) {
    for (int id : {kCmdOpen, kCmdSave, kCmdRunFlowset, kCmdRunRegscope, kCmdRsbViewer, kCmdPackages,
                   kCmdLanguage, kCmdSendStructure, kCmdReceiveStructure, kCmdAbout}) {
        ASSERT_NE(menuCommand(window->menuBar(), id), nullptr) << id;
    }
    QAction* close = menuCommand(window->menuBar(), kCmdClose);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isEnabled());
    window->show();
    window->timer1029.start();
    close->trigger();
    EXPECT_EQ(closingShown, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->timer1029.isActive());
    window->reject();   // a second way out does not show the picture again
    EXPECT_EQ(closingShown, 1);
}

TEST(MainMenu, MenusItemsAndCommandsInOrder) {
    QWidget owner;
    QMenuBar* bar = buildMainMenu(&owner);
    EXPECT_EQ(bar->objectName(), QStringLiteral("135"));
    QStringList shown;
    for (QAction* top : bar->actions()) {
        shown << top->text();
        for (QAction* item : top->menu()->actions())
            shown << (item->isSeparator() ? QStringLiteral("-") : item->text() + " " + item->objectName());
    }
    const QStringList expected = {
        "Plik", "Otwórz 32775", "Zapisz 32774", "-", "Uruchom Flowset.exe 32779", "Uruchom Regscope.exe 32782",
        "-", "Zamknij 32771",
        "Widok", "Rejestry stanów binarnych (RSB) 32780",
        "Ustawienia", "Pakiety 32781", "Język 32784",
        "KT-350", "Wyślij strukturę 32776", "Pobierz strukturę 32777",
        "-", "Praca jako sterownik w sieci Modbus 32790",
        "Pomoc", "O programie 32773",
    };
    EXPECT_EQ(shown, expected);
}

TEST(ClosingWindow, PictureByTheClockAndEndByClickOrTimer) {
    for (auto [seconds, bitmap] : {std::pair<int64_t, int>{300, 318}, {301, 319}, {302, 320}}) {
        CClosingDlg dlg(nullptr, [s = seconds] { return s; });
        EXPECT_EQ(dlg.shownBitmap(), bitmap);
        EXPECT_NE(dlg.findChild<QLabel*>(QStringLiteral("1112")), nullptr);
    }
    CClosingDlg clicked(nullptr, [] { return int64_t(7); });
    EXPECT_TRUE(clicked.timer1030.isActive());
    EXPECT_EQ(clicked.timer1030.interval(), 7000);
    clicked.show();
    QTest::mouseClick(clicked.findChild<QLabel*>(QStringLiteral("1112")), Qt::LeftButton);
    EXPECT_FALSE(clicked.timer1030.isActive());
    EXPECT_EQ(clicked.result(), QDialog::Accepted);
    EXPECT_FALSE(clicked.isVisible());

    CClosingDlg timed(nullptr, [] { return int64_t(8); });
    timed.timer1030.setInterval(10);   // the tick itself, without the 7 s wait
    timed.show();
    QTest::qWait(100);
    EXPECT_FALSE(timed.isVisible());
    EXPECT_FALSE(timed.timer1030.isActive());
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

TEST(MainWindowClosing, ShowsThePictureModallyUntilClicked) {
    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    CDovidezozDlg window(emulator, messages, sound);
    window.show();
    bool pictureSeen = false;
    QTimer::singleShot(100, [&] {
        auto* picture = qobject_cast<CClosingDlg*>(QApplication::activeModalWidget());
        pictureSeen = picture != nullptr && !window.isVisible();
        if (picture) QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(20, 20));
    });
    menuCommand(window.menuBar(), kCmdClose)->trigger();
    EXPECT_TRUE(pictureSeen);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    resetMemory();
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

TEST(MainWindowLifetime, TheEmulatorRunsOnAfterTheWindowIsGone) {
    resetMemory();
    VirtualClock clock;
    Emulator emulator(clock);
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    {
        CDovidezozDlg window(emulator, messages, sound);
        window.timer1029.stop();
        emulator.runCycle();
    }
    memory.soundRequest = 1;
    clock.advanceMilliseconds(40);
    emulator.runCycle();
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(memory.soundRequest, 0);
    resetMemory();
}

}  // namespace
}  // namespace kt
