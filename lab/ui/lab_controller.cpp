#include "lab/ui/lab_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "lab/ui/lab_texts.h"
#include "lab/ui/model_dlg.h"
#include "lab/ui/trend_wnd.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "resources/text_format.h"

namespace kt::lab::ui {

const Example kExamples[7] = {
    {"pi-heater", kStrLabExamplePi},         {"two-step-heater", kStrLabExampleTwoStep},
    {"ramp-soak", kStrLabExampleProgram},    {"cascade", kStrLabExampleCascade},
    {"self-tuning", kStrLabExampleTuning},   {"sun-blind", kStrLabExampleSunBlind},
    {"logic-alarm", kStrLabExampleLogic},
};

// Object names of what the lab adds, so tests and the menu find them.
constexpr int kActionExamplesBase = 33100;   // + index of the example
constexpr int kActionModels = 33120;
constexpr int kActionTrends = 33121;
constexpr int kActionScaleBase = 33130;      // 1x, 10x, 100x
constexpr int kActionPause = 33133;
constexpr int kActionStep = 33134;

QString examplesFolder() {
    const QString app = QCoreApplication::applicationDirPath();
    const QString candidates[] = {app + QStringLiteral("/examples"), app + QStringLiteral("/../share/zurediroz/examples"),
                                  QStringLiteral(KT_EXAMPLES_DIR)};
    for (const QString& dir : candidates)
        if (QFileInfo::exists(dir + QStringLiteral("/pi-heater.ktp"))) return QDir(dir).absolutePath();
    return {};
}

QMenu* menuHolding(QWidget* menuBar, int commandId) {
    if (!menuBar) return nullptr;
    const QString name = QString::number(commandId);
    for (QMenu* menu : menuBar->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return menu;
    return nullptr;
}

LabController::LabController(CDovidezozDlg& window, SteppedClock& clock, MessagePresenter& messages)
    : QObject(&window), window_(window), messages_(messages), scale_(window.emulator(), clock) {
    setObjectName(QStringLiteral("labController"));
    scale_.afterCycle = [this](int ms) { afterCycle(ms); };
    window_.cycleTick = [this] { scale_.onTick(); };
    window_.projectOpened = [this](const QString& path) { projectOpened(path); };
    window_.projectSaved = [this](const QString& path) { projectSaved(path); };
    exportFileChooser = [](QWidget* parent, const QString& filter, const QString& suffix) -> std::optional<QString> {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(suffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    buildMenus();
    addKeyTooltips();

    // the key legend and the time scale below the face
    status_ = new QLabel(&window_);
    status_->setObjectName(QStringLiteral("labStatus"));
    status_->setContentsMargins(6, 2, 6, 2);
    status_->setFrameShape(QFrame::StyledPanel);
    // the line wraps within the face and panel: the window keeps its width
    status_->setWordWrap(true);
    status_->setFixedWidth(window_.sizeHint().width());
    if (QLayout* layout = window_.layout()) layout->addWidget(status_);
    updateStatus();
}

LabController::~LabController() {
    window_.cycleTick = nullptr;
    window_.projectOpened = nullptr;
    window_.projectSaved = nullptr;
}

void LabController::afterCycle(int cycleMs) {
    models_.step(cycleMs);
    if (!trend_.traces().empty()) trend_.record(cycleMs);
}

bool LabController::setTrendEntries(std::vector<TrendEntry> entries) {
    std::vector<TraceSpec> traces = resolveTrends(entries);
    size_t wanted = 0;
    for (const TrendEntry& e : entries) wanted += e.loop ? loopTraces(e.loopNumber - 1).size() : 1;
    if (wanted > size_t(kMaxTraces)) return false;
    if (!trend_.setTraces(std::move(traces))) return false;
    trendEntries_ = std::move(entries);
    emit tracesChanged();
    return true;
}

void LabController::projectOpened(const QString& path) {
    std::vector<TrendEntry> trends;
    bool present = false;
    const SidecarResult r = loadModelsBeside(path.toStdString(), models_, kCyclePeriodMs, &trends, false, &present);
    if (!r.ok()) {
        messages_.present(sidecarMessage(sidecarPath(path.toStdString()), r));
    }
    // the record starts with the project; a project without a models file keeps the traces
    // chosen, read anew for its loops
    trend_.restart();
    if (!setTrendEntries(present && r.ok() ? trends : trendEntries_)) setTrendEntries({});
    emit modelsChanged();
}

void LabController::projectSaved(const QString& path) {
    const std::string target = sidecarPath(path.toStdString());
    if (!saveModelsBeside(path.toStdString(), models_, trendEntries_))
        messages_.showMessage(kStrLabModelsSaveFailed, MessageIcon::Error, target);
}

bool LabController::openExample(const QString& stem) {
    const QString dir = examplesFolder();
    if (dir.isEmpty()) {
        messages_.showMessage(kStrLabExamplesMissing, MessageIcon::Exclamation);
        return false;
    }
    return window_.openProjectFile(dir + QLatin1Char('/') + stem + QStringLiteral(".ktp"));
}

void LabController::buildMenus() {
    QMenuBar* bar = window_.menuBar();
    auto named = [](QAction* a, int id) {
        a->setObjectName(QString::number(id));
        return a;
    };
    if (QMenu* file = menuHolding(bar, kCmdOpen)) {
        auto* examples = new QMenu(text(kStrLabMenuExamples), file);
        examples->setObjectName(QStringLiteral("labExamples"));
        for (int i = 0; i < 7; ++i) {
            const QString stem = QString::fromLatin1(kExamples[i].stem);
            connect(named(examples->addAction(text(kExamples[i].textId)), kActionExamplesBase + i), &QAction::triggered,
                    this, [this, stem] { openExample(stem); });
        }
        // after "Zapisz", before the sibling programs
        QAction* before = nullptr;
        const QList<QAction*> actions = file->actions();
        for (int i = 0; i + 1 < actions.size(); ++i)
            if (actions[i]->objectName() == QString::number(kCmdSave)) before = actions[i + 1];
        file->insertMenu(before, examples);
    }
    if (QMenu* view = menuHolding(bar, kCmdRsbViewer)) {
        connect(named(view->addAction(text(kStrLabMenuTrends)), kActionTrends), &QAction::triggered, this,
                &LabController::showTrends);
    }
    if (QMenu* device = menuHolding(bar, kCmdSendStructure)) {
        device->addSeparator();
        connect(named(device->addAction(text(kStrLabMenuModels)), kActionModels), &QAction::triggered, this,
                &LabController::showModels);
        auto* timeMenu = device->addMenu(text(kStrLabMenuTimeScale));
        timeMenu->setObjectName(QStringLiteral("labTimeScale"));
        auto* group = new QActionGroup(timeMenu);
        const int scales[3] = {1, 10, 100};
        const int texts[3] = {kStrLabScale1, kStrLabScale10, kStrLabScale100};
        for (int i = 0; i < 3; ++i) {
            QAction* a = named(timeMenu->addAction(text(texts[i])), kActionScaleBase + i);
            a->setCheckable(true);
            a->setChecked(i == 0);
            group->addAction(a);
            const int s = scales[i];
            connect(a, &QAction::triggered, this, [this, s] { setScale(s); });
            scaleActions_[i] = a;
        }
        timeMenu->addSeparator();
        pauseAction_ = named(timeMenu->addAction(text(kStrLabPause)), kActionPause);
        pauseAction_->setCheckable(true);
        connect(pauseAction_, &QAction::toggled, this, &LabController::setPaused);
        stepAction_ = named(timeMenu->addAction(text(kStrLabSingleStep)), kActionStep);
        connect(stepAction_, &QAction::triggered, this, [this] { scale_.singleStep(); });
    }
}

void LabController::setScale(int cyclesPerTick) {
    if (!scale_.setScale(cyclesPerTick)) return;
    for (int i = 0; i < 3; ++i)
        if (scaleActions_[i]) scaleActions_[i]->setChecked((i == 0 && cyclesPerTick == 1) || (i == 1 && cyclesPerTick == 10) ||
                                                           (i == 2 && cyclesPerTick == 100));
    updateStatus();
}

void LabController::setPaused(bool paused) {
    scale_.setPaused(paused);
    if (pauseAction_ && pauseAction_->isChecked() != paused) pauseAction_->setChecked(paused);
    updateStatus();
}

void LabController::addKeyTooltips() {
    // the face keys by their control ids: right, left, enter, down, up, function
    const struct { int id, tip; } kTips[] = {
        {1001, kStrLabTipLeft}, {1000, kStrLabTipRight},   {1004, kStrLabTipUp},
        {1003, kStrLabTipDown}, {1002, kStrLabTipEnter},   {1005, kStrLabTipFunction},
    };
    for (const auto& t : kTips)
        if (QWidget* key = window_.findChild<QWidget*>(QString::number(t.id))) key->setToolTip(text(t.tip));
}

void LabController::updateStatus() {
    if (!status_) return;
    const MessageArg n = int64_t(scale_.scale());
    const std::string scale = formatText(programStrings().text(scale_.paused() ? kStrLabStatusPaused : kStrLabStatusScale),
                                         std::span<const MessageArg>(&n, 1));
    status_->setText(QString::fromStdString(scale) + QStringLiteral("   |   ") + text(kStrLabKeyLegend));
}

CModelDlg* LabController::modelDialog() const { return modelDlg_.data(); }
CTrendWnd* LabController::trendWindow() const { return trendWnd_.data(); }

void LabController::showModels() {
    if (!modelDlg_) modelDlg_ = new CModelDlg(*this, messages_, &window_);
    modelDlg_->show();
    modelDlg_->raise();
}

void LabController::showTrends() {
    if (!trendWnd_) trendWnd_ = new CTrendWnd(*this, messages_, &window_);
    trendWnd_->show();
    trendWnd_->raise();
}

}  // namespace kt::lab::ui
