// What the trends window costs: Zurediroz's CPU time with an example running on its model,
// first with the trends window closed (the idle cost of the emulator), then with it open
// drawing three traces, each for the same stretch of real time at 1x. Then a self-tuning
// experiment at 100x: real time taken against the controller time it covered.
//
//   xvfb-run -a build-rel/bench/bench_lab_cpu [SECONDS]
//
// Prints the CPU share of one core for each phase and the difference.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "lab/time_scale.h"
#include "lab/ui/lab_controller.h"
#include "lab/ui/trend_view.h"
#include "lab/ui/trend_wnd.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/message_presenter.h"
#include "platform/real_clock.h"
#include "platform/sound.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Runs the event loop for `seconds` and returns the CPU share of one core in percent.
double measure(double seconds) {
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    // a loop of its own: quitting the application would close the emulator window
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) * 1e-9) * 100.0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    QApplication app(argc, argv);
    kt::resetMemory();
    kt::RealClock pc;
    kt::lab::SteppedClock clock(pc);
    kt::Emulator emulator(clock);
    kt::RecordingPresenter messages;
    kt::RecordingSoundPlayer sound;
    kt::CDovidezozDlg window(emulator, messages, sound);
    auto* lab = new kt::lab::ui::LabController(window, clock, messages);
    window.show();
    if (!lab->openExample(QStringLiteral("pi-heater"))) {
        std::fprintf(stderr, "examples not found\n");
        return 1;
    }
    measure(2.0);   // settle: first paints, fonts
    const double t0 = lab->trend().elapsed();
    const double idle = measure(seconds);
    const double t1 = lab->trend().elapsed();
    lab->showTrends();
    kt::lab::ui::TrendView* view = lab->trendWindow()->view();
    measure(2.0);
    const double t2 = lab->trend().elapsed();
    const int paints0 = view->paints();
    const double trends = measure(seconds);
    const double t3 = lab->trend().elapsed();
    const int paints1 = view->paints();
    std::printf("controller time run: %.1f s and %.1f s in two phases of %.0f s\n", t1 - t0, t3 - t2, seconds);
    std::printf("window, pi-heater on its model, 1x: %.2f %% of one core\n", idle);
    std::printf("with the trends window drawing %zu traces (5-minute span, %d redraws): %.2f %% of one core\n",
                lab->trend().traces().size(), paints1 - paints0, trends);
    std::printf("cost of the trends window: %.2f %% of one core\n", trends - idle);

    // the worst case: the whole record in view, 20 minutes at every cycle
    lab->setScale(100);
    measure(13.0);
    lab->setScale(1);
    view->setSpan(20 * 60);
    measure(2.0);
    const int paints2 = view->paints();
    const double full = measure(seconds);
    std::printf("with %d rows of 3 traces in view (20-minute span, %d redraws): %.2f %% of one core (%.2f %% beyond idle)\n",
                lab->trend().size(), view->paints() - paints2, full, full - idle);
    // the most it can cost: a redraw at every look (5 a second) of the whole record
    QElapsedTimer paintTime;
    const double cpuPaint0 = cpuSeconds();
    paintTime.start();
    for (int i = 0; i < 50; ++i) view->repaint();
    const double perPaint = (cpuSeconds() - cpuPaint0) / 50.0;
    std::printf("one redraw of the whole record: %.2f ms; at %d redraws a second %.2f %% of one core\n",
                perPaint * 1e3, 1000 / kt::lab::ui::CTrendWnd::kRepaintMs,
                perPaint * (1000.0 / kt::lab::ui::CTrendWnd::kRepaintMs) * 100.0);

    // a tuning experiment at 100x
    lab->trendWindow()->hide();
    if (!lab->openExample(QStringLiteral("self-tuning"))) return 1;
    lab->setScale(100);
    QElapsedTimer wall;
    wall.start();
    double started = -1, ended = -1, startedWall = 0;
    bool running = false;
    QEventLoop tuning;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const double t = lab->trend().elapsed();
        if (started < 0 && t >= 600.0) {
            emulator.setDiscreteInput(3, 1, true);   // the start input, held until the loop takes it
            started = t;
            startedWall = double(wall.elapsed()) * 1e-3;
        } else if (started >= 0 && ended < 0) {
            if (kt::readParam(7, 0, 58) == 0.0f) running = true;
            if (running) emulator.setDiscreteInput(3, 1, false);
            if (running && kt::readParam(7, 0, 58) == 1.0f) {
                ended = t;
                const double real = double(wall.elapsed()) * 1e-3 - startedWall;
                std::printf("self-tuning at 100x: %.1f s of controller time in %.2f s of real time (1/%.0f)\n",
                            ended - started, real, (ended - started) / real);
                tuning.quit();
            }
        }
    });
    poll.start();
    QTimer::singleShot(120000, &tuning, &QEventLoop::quit);
    tuning.exec();
    return ended >= 0 ? 0 : 1;
}
