// Regscope's window: from construction to the grid on the screen with every one of its 6157
// rows, and what one keystroke in the filter costs over all rows (offscreen platform).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/ms_flex_grid.h"
#include "regscope/ui/regscope_dlg.h"
#include "resources/string_table.h"

namespace {

using kt::regscope::ui::CRegscopeDlg;

// The window built, shown and painted once: what the user waits for after the start.
void BM_StartToGridShown(benchmark::State& state) {
    for (auto _ : state) {
        kt::RecordingPresenter messages;
        auto window = std::make_unique<CRegscopeDlg>(messages);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) state.SkipWithError("window not shown");
        window->grid()->viewport()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->rows());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToGridShown)->Unit(benchmark::kMillisecond);

// Typing a filter one character at a time, then clearing it: each iteration is one keystroke
// (the grid's rows hidden or shown again, and the repaint).
void BM_FilterKeystroke(benchmark::State& state) {
    kt::RecordingPresenter messages;
    CRegscopeDlg window(messages);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
    auto* filter = kt::control<QLineEdit>(&window, kt::regscope::ui::kIdFilter);
    const QString typed = QStringLiteral("alarm kanal");
    qsizetype n = 0;
    for (auto _ : state) {
        n = (n + 1) % (typed.size() + 1);   // 1..11 characters, then empty: every row back
        filter->setText(typed.left(n));
        window.grid()->viewport()->repaint();
    }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kt::setProgramStrings(kt::regscopeStrings());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
