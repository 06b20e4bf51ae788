// The window with the cycle running on a configured instrument: a picture of it kept with
// the test run, and a face that costs nothing to draw while nothing changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "panel/dovidezoz_dlg.h"
#include "panel/face_state.h"
#include "panel/led_widget.h"
#include "panel/segment_digit.h"
#include "platform/dialog_units.h"
#include "platform/message_presenter.h"
#include "platform/sound_player.h"

namespace kt {
namespace {

// Counts the paint events of every widget inside one window, by object name and class.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int total() const {
        int n = 0;
        for (const auto& [name, count] : counts) n += count;
        return n;
    }
    std::string describe() const {
        std::string s;
        for (const auto& [name, count] : counts) s += name + " x" + std::to_string(count) + "; ";
        return s;
    }
    std::map<std::string, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == window_ || window_->isAncestorOf(w))
                ++counts[std::string(w->metaObject()->className()) + " " + w->objectName().toStdString()];
        }
        return false;
    }

private:
    QWidget* window_;
};

class RunningWindow : public ::testing::Test {
protected:
    RunningWindow() {
        resetMemory();
        emulator = std::make_unique<Emulator>(clock);
        window = std::make_unique<CDovidezozDlg>(*emulator, messages, sound);
        window->timer1029.stop();   // the test drives the cycle with the virtual clock
        window->show();
    }
    ~RunningWindow() override {
        window.reset();
        resetMemory();
    }

    // Cycles of 40 ms as timer 1029 would run them, each followed by the window's events so
    // that what the refresh marked is painted.
    void cycles(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMilliseconds(40);
            emulator->runCycle();
            QCoreApplication::processEvents();
        }
    }
    void flushPaints() {
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

    // Analog input 1 of package 1 (0..100) measuring the PV of loop 1, a PI loop with a set
    // point of 50 and reverse action; analog output 1 of package 2 carries the loop output.
    // A high limit alarm at highAlarm on the input, deviation alarms beyond deviationAlarm.
    void configureLoop(float highAlarm, float deviationAlarm) {
        const float input[][2] = {{5, 0}, {6, 100}, {7, -999}, {8, highAlarm}, {9, -999}, {10, 9999}, {19, 1}};
        writeParam(kCodeAiCalibration, 0, 2, 4095);
        for (const auto& [p, v] : input) writeParam(1, 0, int(p), v);
        const float loop[][2] = {{1, 1},   {2, 1},   {3, 1},   {7, 0},  {8, 100}, {10, 1}, {14, 1.5f},
                                 {15, 20}, {20, 60}, {23, -1}, {24, deviationAlarm}, {25, deviationAlarm}, {27, 50}, {35, 1},
                                 {58, 1},  {61, 0},  {62, 100}, {65, 1}};
        for (const auto& [p, v] : loop) writeParam(7, 0, int(p), v);
        writeParam(kCodeAoCalibration, 2, 2, 4000);
        const float output[][2] = {{1, 1}, {2, 7}, {3, 1}, {4, 0}, {5, 100}, {11, 1}};
        for (const auto& [p, v] : output) writeParam(9, 2, int(p), v);
    }
    void setPv(double engineering) { ASSERT_TRUE(emulator->enterAnalogInput(1, 1, engineering)); }

    VirtualClock clock;
    std::unique_ptr<Emulator> emulator;
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    std::unique_ptr<CDovidezozDlg> window;
};

// Lit pixels of a segment colour: red clearly above green and blue.
int redPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++n;
        }
    return n;
}

TEST_F(RunningWindow, ScreenshotOfALoopWithAnAlarmIsSavedWithTheTestRun) {
    configureLoop(40, 10);
    setPv(42.5);
    cycles(250);   // 10 s: the loop runs, the limit alarm is up
    // the global alarm LED blinks with the firmware's 400 ms phase: catch it lit
    for (int i = 0; i < 20 && (memory.ledBits & 0x10) == 0; ++i) cycles(1);
    ASSERT_NE(memory.ledBits & 0x10, 0) << "no alarm raised";
    window->refreshWindow(*emulator);   // draw what this very cycle left
    flushPaints();

    EXPECT_EQ(window->findChild<CLedWidget*>(QStringLiteral("1045"))->state(), kLedRed);
    EXPECT_NE(window->findChild<CSegmentDigit*>(QStringLiteral("1010"))->character(), ' ');
    EXPECT_GT(memory.structure.analogOutputs[2].output, 0.0f);

    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), window->size() * shot.devicePixelRatio());
    // the client area is the template's 477 x 311 dialog units, the menu bar above it
    EXPECT_EQ(shot.width(), dluSize(477, 311).width());
    EXPECT_GT(shot.height(), dluSize(477, 311).height());

    const QImage image = shot.toImage();
    // the top row shows the PV in red segments
    const QWidget* topLeft = window->findChild<QWidget*>(QStringLiteral("1010"));
    const QWidget* topRight = window->findChild<QWidget*>(QStringLiteral("1013"));
    const QRect topRow(topLeft->mapTo(window.get(), QPoint(0, 0)),
                       topRight->mapTo(window.get(), QPoint(topRight->width() - 1, topRight->height() - 1)));
    EXPECT_GT(redPixels(image, topRow), 100);

    const QString dir = QStringLiteral(KT_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/zurediroz_window.png");
    ASSERT_TRUE(shot.save(file, "PNG")) << file.toStdString();
    const QImage reread(file);
    EXPECT_EQ(reread.size(), shot.size());
    std::printf("window picture: %s\n", qPrintable(file));
}

TEST_F(RunningWindow, NothingChangingPaintsNothing) {
    struct State {
        const char* name;
        bool loop;
    };
    // the instrument as it starts, and a loop held at full output by a PV far below its set
    // point (the output saturates, so the bar and the analog output stand still)
    for (const State& s : {State{"as started", false}, State{"loop at its output limit", true}}) {
        SCOPED_TRACE(s.name);
        if (s.loop) {
            configureLoop(9999, 100);
            setPv(5);
        }
        cycles(500);   // 20 s: start-up texts gone, the loop settled
        ASSERT_EQ(memory.blinkMask, 0) << "a blinking digit repaints by design";
        if (s.loop) {
            EXPECT_NE(memory.ledBits & 0x02, 0) << "the loop is not shown";
            EXPECT_EQ(memory.structure.analogOutputs[2].output, 1.0f);
        }
        flushPaints();

        PaintCounter paints(window.get());
        cycles(100);
        flushPaints();
        EXPECT_EQ(paints.total(), 0) << paints.describe();

        // the counter sees a real change: one new character repaints its digit
        memory.upperText[0] = memory.upperText[0] == '8' ? '7' : '8';
        window->refreshWindow(*emulator);
        flushPaints();
        EXPECT_GE(paints.counts["kt::CSegmentDigit 1010"], 1) << paints.describe();
    }
}

}  // namespace
}  // namespace kt
