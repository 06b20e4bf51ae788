// The process lab in the emulator window: examples, models, trends, time scale, key legend.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "lab/time_scale.h"
#include "lab/ui/lab_controller.h"
#include "lab/ui/lab_controls.h"
#include "lab/ui/model_dlg.h"
#include "lab/ui/trend_view.h"
#include "lab/ui/trend_wnd.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/dialog_layer.h"
#include "platform/message_presenter.h"
#include "platform/sound.h"
#include "resources/string_ids.h"
#include "sim/runner.h"

namespace kt::lab::ui {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LabWindow : public ::testing::Test {
protected:
    LabWindow() : stepped(pcClock), emulator(stepped) {
        resetMemory();
        window = std::make_unique<CDovidezozDlg>(emulator, messages, sound);
        window->timer1029.stop();
        lab = new LabController(*window, stepped, messages);
        work = fs::temp_directory_path() / ("kt_lab_ui_" + std::to_string(::getpid()));
        fs::create_directories(work);
    }
    ~LabWindow() override {
        window.reset();
        fs::remove_all(work);
        resetMemory();
    }
    // Opens an example as the menu does, with the cycle timer kept out of the test's way.
    void openExample(const char* stem) {
        ASSERT_TRUE(lab->openExample(QString::fromLatin1(stem)));
        window->timer1029.stop();
    }
    // n ticks of timer 1029 as the window's timer runs them.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) window->cycleTick();
    }
    QAction* action(int id) { return kt::menuCommand(window.get(), id); }

    VirtualClock pcClock;
    SteppedClock stepped;
    Emulator emulator;
    RecordingPresenter messages;
    RecordingSoundPlayer sound;
    std::unique_ptr<CDovidezozDlg> window;
    LabController* lab = nullptr;
    fs::path work;
};

TEST_F(LabWindow, MenusOfTheLabSitInTheWindowsMenus) {
    QMenu* examples = window->menuBar()->findChild<QMenu*>(QStringLiteral("labExamples"));
    ASSERT_NE(examples, nullptr);
    EXPECT_EQ(examples->title(), QStringLiteral("Przykłady"));
    ASSERT_EQ(examples->actions().size(), 7);
    EXPECT_EQ(examples->actions()[0]->text(), QStringLiteral("Regulacja PI temperatury pieca"));
    EXPECT_EQ(menuHolding(window->menuBar(), 33100)->title(), QStringLiteral("Przykłady"));
    EXPECT_EQ(menuHolding(window->menuBar(), 33121)->title(), QStringLiteral("Widok"));
    EXPECT_EQ(menuHolding(window->menuBar(), 33120)->title(), QStringLiteral("KT-350"));
    EXPECT_NE(action(33134), nullptr);
    // "Przykłady" follows "Zapisz" in "Plik"
    QMenu* file = menuHolding(window->menuBar(), 32775);
    const QList<QAction*> items = file->actions();
    int save = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->objectName() == QStringLiteral("32774")) save = i;
    ASSERT_GE(save, 0);
    ASSERT_LT(save + 1, items.size());
    EXPECT_EQ(items[save + 1]->menu(), examples);
}

TEST_F(LabWindow, KeyLegendAndTooltips) {
    const QString legend = lab->statusLine()->text();
    EXPECT_TRUE(legend.contains(QStringLiteral("Shift = klawisz funkcyjny F"))) << legend.toStdString();
    EXPECT_TRUE(legend.contains(QStringLiteral("Czas: 1x")));
    for (int id = 1000; id <= 1005; ++id) {
        QWidget* key = window->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->toolTip().isEmpty()) << id;
    }
    lab->setScale(100);
    EXPECT_TRUE(lab->statusLine()->text().startsWith(QStringLiteral("Czas: 100x")));
    EXPECT_TRUE(action(33132)->isChecked());
    lab->setPaused(true);
    EXPECT_TRUE(lab->statusLine()->text().startsWith(QStringLiteral("Czas: wstrzymany")));
}

TEST_F(LabWindow, AtOneTimesATickIsOneCycleOnThePcClock) {
    pcClock.advanceMilliseconds(40);
    ticks(1);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.04f);
    pcClock.advanceMilliseconds(1250);
    ticks(1);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.25f);   // millisecond fields only, as ever
    EXPECT_EQ(stepped.offsetMilliseconds(), 0);
}

TEST_F(LabWindow, ExampleRunsOnItsModelAndTheExportEqualsKt350simLog) {
    openExample("pi-heater");
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(lab->models().models().size(), 1u);
    ASSERT_EQ(lab->trend().traces().size(), 3u);
    lab->setScale(100);
    ticks(60);   // 6000 cycles: 4 minutes
    EXPECT_NEAR(readParam(1, 0, 20), 0.6, 0.005);
    lab->showTrends();
    CTrendWnd* trends = lab->trendWindow();
    ASSERT_NE(trends, nullptr);
    trends->view()->setSpan(20 * 60);
    const fs::path csv = work / "window.csv";
    ASSERT_TRUE(trends->exportCsv(QString::fromStdString(csv.string())));

    // the same example in kt350sim over the same cycles
    const std::string examples = lab::ui::examplesFolder().toStdString();
    resetMemory();
    std::ostringstream out, err;
    const fs::path log = work / "sim.csv";
    {
        sim::Runner runner(out, err);
        std::istringstream script("load " + examples + "/pi-heater.ktp\nlog " + log.string() +
                                  " 1 0 20 7 0 20 7 0 66\nrun 6000\n");
        EXPECT_EQ(runner.run(script), 0) << out.str() << err.str();
    }
    const std::string a = readAll(csv), b = readAll(log);
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 6000);
    EXPECT_EQ(a, b);
}

TEST_F(LabWindow, HundredTimesEndsATuningExperimentInAHundredthOfTheTicks) {
    openExample("self-tuning");
    lab->setScale(100);
    ticks(150);   // 10 minutes to settle
    emulator.setDiscreteInput(3, 1, true);
    ticks(1);
    emulator.setDiscreteInput(3, 1, false);
    ASSERT_EQ(readParam(7, 0, 58), 0.0f);
    int tick = 0;
    while (readParam(7, 0, 58) == 0.0f && tick < 2000) {
        ticks(1);
        ++tick;
    }
    // about 250 s of controller time: 6250 cycles of 40 ms, 63 ticks of 40 ms at 100x
    EXPECT_GT(tick, 50);
    EXPECT_LT(tick, 80);
    EXPECT_NEAR(readParam(7, 0, 14), 4.2, 0.3);
}

TEST_F(LabWindow, PauseAndSingleStep) {
    openExample("pi-heater");
    lab->setPaused(true);
    const double before = lab->trend().elapsed();
    ticks(10);
    EXPECT_DOUBLE_EQ(lab->trend().elapsed(), before);
    action(33134)->trigger();
    EXPECT_NEAR(lab->trend().elapsed(), before + 0.04, 1e-9);
    EXPECT_FLOAT_EQ(memory.timeStep, 0.04f);
}

TEST_F(LabWindow, ModelDialogInstallsChangesAndDisturbs) {
    openExample("two-step-heater");
    lab->models().clear();
    lab->showModels();
    CModelDlg* dlg = lab->modelDialog();
    ASSERT_NE(dlg, nullptr);
    dlg->selectLoop(0);
    auto* enabled = control<QCheckBox>(dlg, kIdModelEnabled);
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_EQ(control<QSpinBox>(dlg, kIdModelRecord)->value(), 0);   // the loop's PV input
    enabled->setChecked(true);
    control<QDoubleSpinBox>(dlg, kIdModelLag)->setValue(0);
    control<QDoubleSpinBox>(dlg, kIdModelBias)->setValue(0.3);
    control<QDoubleSpinBox>(dlg, kIdModelGain)->setValue(0);
    control<QDoubleSpinBox>(dlg, kIdModelDisturbance)->setValue(0.2);
    control<QPushButton>(dlg, kIdModelApply)->click();
    ASSERT_EQ(lab->models().models().size(), 1u);
    lab->setScale(10);
    ticks(1);
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[0].x1, 0.3f);
    auto* disturb = control<QPushButton>(dlg, kIdModelDisturb);
    EXPECT_EQ(disturb->text(), QStringLiteral("Włącz zakłócenie"));
    disturb->click();
    ticks(1);
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[0].x1, 0.5f);
    EXPECT_EQ(disturb->text(), QStringLiteral("Wyłącz zakłócenie"));
    disturb->click();
    ticks(1);
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[0].x1, 0.3f);
    // a source that names no block is refused with a message
    control<QSpinBox>(dlg, kIdModelLayer)->setValue(2);
    control<QSpinBox>(dlg, kIdModelChannel)->setValue(1);
    control<QSpinBox>(dlg, kIdModelPackage)->setValue(1);
    EXPECT_TRUE(dlg->apply());   // layer 2 channel 1 is a discrete input: a block output
    enabled->setChecked(false);
    EXPECT_TRUE(dlg->apply());
    EXPECT_TRUE(lab->models().empty());
}

TEST_F(LabWindow, SaveKeepsTheModelsBesideAndABadFileIsRefusedWithAMessage) {
    openExample("cascade");
    const fs::path saved = work / "mine.ktp";
    window->projectFileChooser = [&](QWidget*, project::ui::FileDialogKind) {
        return std::optional<QString>(QString::fromStdString(saved.string()));
    };
    action(32774)->trigger();
    window->timer1029.stop();
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(readAll(work / "mine.ktm"), readAll(fs::path(examplesFolder().toStdString()) / "cascade.ktm"));

    { std::ofstream(work / "mine.ktm") << "kt350-models 1\nplant 0 1 7 1 1 10 0\nplant 1 1 7 1 1 10 9999\n"; }
    action(32775)->trigger();
    window->timer1029.stop();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, kStrLabModelsFileBad);
    EXPECT_NE(messages.messages[0].text.find("(wiersz 3)"), std::string::npos) << messages.messages[0].text;
    EXPECT_TRUE(lab->models().empty());
}

TEST_F(LabWindow, TrendWindowChoosesPausesScalesAndExports) {
    openExample("pi-heater");
    lab->showTrends();
    CTrendWnd* w = lab->trendWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(control<QCheckBox>(w, kIdTrendLoop1)->isChecked());
    control<QCheckBox>(w, kIdTrendLoop1 + 1)->setChecked(true);
    EXPECT_EQ(lab->trend().traces().size(), 5u);   // loop 2's PV source names nothing: SP and output
    control<QCheckBox>(w, kIdTrendLoop1 + 2)->setChecked(true);
    control<QCheckBox>(w, kIdTrendLoop1 + 3)->setChecked(true);
    // 9 traces are refused: the box goes back, a message says why
    EXPECT_FALSE(control<QCheckBox>(w, kIdTrendLoop1 + 3)->isChecked());
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text, "Można rysować najwyżej 8 przebiegów.");
    control<QSpinBox>(w, kIdTrendLayer)->setValue(7);
    control<QSpinBox>(w, kIdTrendRecord)->setValue(9);
    control<QPushButton>(w, kIdTrendAdd)->click();
    EXPECT_EQ(messages.messages.back().stringId, kStrLabTrendNoParam);
    control<QPushButton>(w, kIdTrendClear)->click();
    EXPECT_TRUE(lab->trend().traces().empty());
    control<QCheckBox>(w, kIdTrendLoop1)->setChecked(true);

    // following, the plot is redrawn once the newest row is a pixel further on, also while
    // the record is shorter than the span
    lab->setScale(10);
    ticks(10);
    EXPECT_TRUE(w->refreshPlot());
    EXPECT_FALSE(w->refreshPlot());
    ticks(5);   // 2 s: more than a pixel of a 5-minute span
    EXPECT_TRUE(w->refreshPlot());

    lab->setScale(100);
    ticks(50);
    w->setPaused(true);
    EXPECT_FALSE(w->refreshPlot());
    const double edge = w->view()->rightEdge();
    ticks(20);
    EXPECT_DOUBLE_EQ(w->view()->rightEdge(), edge);   // paused: the plot stays put
    auto* scroll = control<QScrollBar>(w, kIdTrendScroll);
    ASSERT_TRUE(scroll->isEnabled());
    scroll->setValue(scroll->value() - 600);
    EXPECT_NEAR(w->view()->rightEdge(), edge - 60, 0.2);
    control<QCheckBox>(w, kIdTrendAuto)->setChecked(false);
    control<QDoubleSpinBox>(w, kIdTrendMax)->setValue(150);
    w->resize(800, 500);
    (void)w->view()->grab();   // a paint now
    EXPECT_DOUBLE_EQ(w->view()->shownLow(), 0.0);
    EXPECT_DOUBLE_EQ(w->view()->shownHigh(), 150.0);

    const fs::path png = work / "trend.png";
    ASSERT_TRUE(w->exportPng(QString::fromStdString(png.string())));
    EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());
    EXPECT_FALSE(w->exportCsv(QStringLiteral("/nonexistent/dir/x.csv")));
    EXPECT_EQ(messages.messages.back().stringId, kStrLabTrendExportFailed);
}

TEST_F(LabWindow, PictureOfAnExampleApproachingItsSetPoint) {
    openExample("pi-heater");
    lab->showTrends();
    lab->setScale(100);
    ticks(45);   // 3 minutes
    window->show();
    QApplication::processEvents();
    window->timer1029.stop();
    CTrendWnd* w = lab->trendWindow();
    w->view()->setSpan(5 * 60);
    QDir().mkpath(QStringLiteral(KT_ARTIFACT_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(KT_ARTIFACT_DIR "/lab_window.png")));
    EXPECT_TRUE(w->grab().save(QStringLiteral(KT_ARTIFACT_DIR "/lab_trend.png")));
    lab->showModels();
    EXPECT_TRUE(lab->modelDialog()->grab().save(QStringLiteral(KT_ARTIFACT_DIR "/lab_models.png")));
    const double pv = readParam(1, 0, 20) * 200.0;
    EXPECT_GT(pv, 100.0);
    EXPECT_LT(pv, 125.0);
}

}  // namespace
}  // namespace kt::lab::ui
