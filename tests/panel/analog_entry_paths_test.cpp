// A number typed into an analog-input edit of the window and the same text given to
// kt350sim's `ai` must leave the controller in the same state: one table of texts, each
// run through both, compared with each other to the bit and with what the edit rule says.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include <QApplication>
#include <QTest>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "panel/numeric_edit.h"
#include "platform/message_presenter.h"
#include "platform/sound_player.h"
#include "sim/runner.h"

namespace kt {
namespace {

struct EntryCase {
    const char* text;
    float pvMin, pvMax;
    bool number;         // false: "Nieprawidłowy format danych", X1 stays 0.25
    bool digits;         // false: the edit takes 0; kt350sim refuses the text as a script error
    float x1;            // X1 afterwards
    const char* shown;   // the edit's text afterwards
};

const EntryCase kCases[] = {
    {"12.5", 0, 100, true, true, 0.125f, "12.500"},
    {"12,5", 0, 100, true, true, 0.125f, "12.500"},
    {"-3.25", -50, 150, true, true, 0.23375f, "-3.250"},
    {"0.001", 0, 100, true, true, 1.0e-5f, "0.001"},
    {"40.12345", 0, 100, true, true, 0.40123f, "40.123"},        // three decimals count
    {"7.", 0, 100, true, true, 0.07f, "7.000"},
    {".5", 0, 100, true, true, 0.005f, "0.500"},
    {"-0.0009", -1, 1, true, true, 0.5f, "0.000"},             // no negative zero
    {"150", 0, 100, true, true, 1.0f, "100.000"},              // limited to PVmax
    {"-5", 0, 100, true, true, 0.0f, "0.000"},                 // limited to PVmin
    {"70", 50, 50, true, true, 0.0f, "50.000"},                // no span: X1 is 0
    {"12345678.9", 0, 9999999, true, true, 0.12345671f, "1234567.000"},  // cut to 7 characters
    {"1.23456789012ą", 0, 100, false, true, 0.25f, nullptr},  // 15 characters: not cut, no number
    {"", 0, 100, true, false, 0.0f, "0.000"},
    {"-", 0, 100, true, false, 0.0f, "0.000"},
    {".", 0, 100, true, false, 0.0f, "0.000"},
    {"-.", 0, 100, true, false, 0.0f, "0.000"},
    {"1.2.3", 0, 100, false, true, 0.25f, nullptr},
    {"1-2", 0, 100, false, true, 0.25f, nullptr},
    {"1e3", 0, 100, false, true, 0.25f, nullptr},
};

struct Outcome {
    bool accepted = false;
    float x1 = 0.0f;
    std::string shown;
};

// Channel 1 of package 1 configured so that the cycle keeps it valid, its input at a
// quarter of the range, and the panel showing it afresh (as a click on P1 does).
void prepareChannel(Emulator& emulator, float pvMin, float pvMax) {
    InputChannel& ch = memory.structure.inputChannels[0];
    ch.blockActive = 1;
    memory.structure.aiCalibration[0].rawMax = 1000;
    ch.status = kStatusValid;
    ch.pvMin = pvMin;
    ch.pvMax = pvMax;
    ch.x1 = 0.25f;
    emulator.selectAnalogInputPackage(1);
    emulator.refreshSimulatedInputs();
}

class WindowPath {
public:
    WindowPath() {
        resetMemory();
        emulator_ = std::make_unique<Emulator>(clock_);
        window_ = std::make_unique<CDovidezozDlg>(*emulator_, messages_, sound_);
        window_->timer1029.stop();
        window_->show();
        QApplication::setActiveWindow(window_.get());
        active_ = QTest::qWaitForWindowActive(window_.get());
        edit_ = window_->findChild<CNumericEdit*>(QString::number(kIdAnalogInputEdits[0]));
    }
    bool ready() const { return active_ && edit_; }
    Outcome type(const EntryCase& c) {
        prepareChannel(*emulator_, c.pvMin, c.pvMax);
        const size_t messagesBefore = messages_.messages.size();
        edit_->setFocus();
        edit_->setText(QString::fromUtf8(c.text));
        QTest::keyClick(edit_, Qt::Key_Return);   // Return in the edit applies it
        Outcome o;
        o.accepted = messages_.messages.size() == messagesBefore;
        o.x1 = memory.structure.inputChannels[0].x1;
        o.shown = edit_->text().toStdString();
        return o;
    }
    Emulator& emulator() { return *emulator_; }
    CNumericEdit* edit() { return edit_; }
    ~WindowPath() {
        window_.reset();
        resetMemory();
    }

private:
    VirtualClock clock_;
    RecordingPresenter messages_;
    RecordingSoundPlayer sound_;
    std::unique_ptr<Emulator> emulator_;
    std::unique_ptr<CDovidezozDlg> window_;
    CNumericEdit* edit_ = nullptr;
    bool active_ = false;
};

class ScriptPath {
public:
    ScriptPath() : runner_(out_, err_) {}
    Outcome type(const EntryCase& c) {
        prepareChannel(runner_.emulator(), c.pvMin, c.pvMax);
        Outcome o;
        o.accepted = runner_.runLine(std::string("ai 1 1 \"") + c.text + "\"", ++line_);
        o.x1 = memory.structure.inputChannels[0].x1;
        o.shown = runner_.emulator().analogEdit(0).text;
        return o;
    }
    sim::Runner& runner() { return runner_; }
    std::string errors() const { return err_.str(); }

private:
    std::ostringstream out_, err_;
    sim::Runner runner_;
    int line_ = 0;
};

TEST(AnalogEntryPaths, TheWindowAndKt350simReadEveryTextAlike) {
    Outcome window[std::size(kCases)];
    {
        WindowPath path;
        ASSERT_TRUE(path.ready());
        for (size_t i = 0; i < std::size(kCases); ++i) window[i] = path.type(kCases[i]);
    }
    ScriptPath script;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const EntryCase& c = kCases[i];
        const Outcome s = script.type(c);
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(window[i].accepted, c.number);
        EXPECT_FLOAT_EQ(window[i].x1, c.x1);
        if (!c.digits) {
            // the script's slip is refused before anything changes
            EXPECT_FALSE(s.accepted);
            EXPECT_FLOAT_EQ(s.x1, 0.25f);
            EXPECT_EQ(window[i].shown, c.shown);
            continue;
        }
        EXPECT_EQ(s.accepted, c.number);
        // the same float, not merely a close one
        EXPECT_EQ(std::memcmp(&window[i].x1, &s.x1, sizeof(float)), 0) << window[i].x1 << " " << s.x1;
        if (c.shown) {
            EXPECT_EQ(window[i].shown, c.shown);
            EXPECT_EQ(s.shown, c.shown);
        }
    }
    EXPECT_NE(script.errors().find("no digits in number \"-\""), std::string::npos) << script.errors();
}

// The range of a channel is lowered in the menu under an input showing 80: at the next cycle
// both the window and kt350sim pull the value to the new PVmax, X1 to 1.
TEST(AnalogEntryPaths, ALoweredRangePullsTheShownValueInBoth) {
    const EntryCase eighty{"80", 0, 100, true, true, 0.8f, "80.000"};
    float windowX1 = 0.0f;
    std::string windowShown;
    {
        WindowPath path;
        ASSERT_TRUE(path.ready());
        path.type(eighty);
        memory.structure.inputChannels[0].pvMax = 50.0f;
        path.emulator().runCycle();
        windowX1 = memory.structure.inputChannels[0].x1;
        windowShown = path.edit()->text().toStdString();
    }
    ScriptPath script;
    const Outcome typed = script.type(eighty);
    ASSERT_TRUE(typed.accepted) << script.errors();
    EXPECT_FLOAT_EQ(typed.x1, 0.8f);
    ASSERT_TRUE(script.runner().runLine("set 1 0 6 50", 100));
    ASSERT_TRUE(script.runner().runLine("run 1", 101));
    EXPECT_EQ(windowX1, 1.0f);
    EXPECT_EQ(windowShown, "50.000");
    EXPECT_EQ(memory.structure.inputChannels[0].x1, 1.0f);
    EXPECT_STREQ(script.runner().emulator().analogEdit(0).text, "50.000");
}

}  // namespace
}  // namespace kt
