// What one 40 ms tick costs with the window attached: the scan cycle, the window refresh of
// the face and the I/O panel, and the repaint of what changed (offscreen platform).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/message_presenter.h"
#include "platform/sound_player.h"

namespace {

struct Window {
    Window() : emulator(clock) {
        kt::resetMemory();
        dlg = std::make_unique<kt::CDovidezozDlg>(emulator, messages, sound);
        dlg->timer1029.stop();
        dlg->show();
        for (int i = 0; i < 4; ++i) {
            kt::InputChannel& ch = kt::memory.structure.inputChannels[i];
            ch.blockActive = 1;
            ch.pvMax = 100.0f;
        }
    }
    kt::VirtualClock clock;
    kt::Emulator emulator;
    kt::RecordingPresenter messages;
    kt::RecordingSoundPlayer sound;
    std::unique_ptr<kt::CDovidezozDlg> dlg;
};

// The face unchanged from tick to tick: the refresh finds nothing to draw.
void BM_TickSteadyFace(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.clock.advanceMilliseconds(40);
        w.emulator.runCycle();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickSteadyFace);

// Every tick new display texts, LEDs and bars: the worst case of the refresh and repaint.
void BM_TickChangingFace(benchmark::State& state) {
    Window w;
    int n = 0;
    for (auto _ : state) {
        ++n;
        w.clock.advanceMilliseconds(40);
        w.emulator.runCycle();
        // after the cycle, as the display task would have left them for the next refresh
        std::snprintf(kt::memory.upperText, sizeof kt::memory.upperText, "%04d", n % 10000);
        std::snprintf(kt::memory.lowerText, sizeof kt::memory.lowerText, "%d.%02d", n % 100, n % 97);
        kt::memory.ledBits = uint16_t(n & 0x3FF);
        kt::memory.barUpper = uint16_t(0x3FF << (n % 11));
        kt::memory.barOutput = uint16_t(0x3FF >> (n % 11));
        w.dlg->refreshWindow(w.emulator);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickChangingFace);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
