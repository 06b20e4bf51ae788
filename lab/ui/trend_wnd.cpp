#include "lab/ui/trend_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/memory.h"
#include "core/params.h"
#include "lab/ui/lab_controller.h"
#include "lab/ui/lab_controls.h"
#include "lab/ui/lab_texts.h"
#include "lab/ui/trend_view.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt::lab::ui {

namespace {

using K = ControlKind;
constexpr const char* kInt = kIntegerField;
constexpr const char* kReal = kRealField;
constexpr int kStripWidthDlu = 484, kStripHeightDlu = 60;

// The controls above the plot, in dialog units.
constexpr ControlSpec kTrendControls[] = {
    {kIdTrendLoopsGroup, K::GroupBox, 4, 2, 122, 38, kStrLabTrendLoops},
    {kIdTrendLoop1 + 0, K::CheckBox, 10, 13, 26, 10, 0, "1"},
    {kIdTrendLoop1 + 1, K::CheckBox, 38, 13, 26, 10, 0, "2"},
    {kIdTrendLoop1 + 2, K::CheckBox, 66, 13, 26, 10, 0, "3"},
    {kIdTrendLoop1 + 3, K::CheckBox, 94, 13, 26, 10, 0, "4"},
    {kIdTrendLoop1 + 4, K::CheckBox, 10, 26, 26, 10, 0, "5"},
    {kIdTrendLoop1 + 5, K::CheckBox, 38, 26, 26, 10, 0, "6"},
    {kIdTrendLoop1 + 6, K::CheckBox, 66, 26, 26, 10, 0, "7"},
    {kIdTrendLoop1 + 7, K::CheckBox, 94, 26, 26, 10, 0, "8"},
    {kIdTrendParamGroup, K::GroupBox, 130, 2, 350, 38, kStrLabTrendParam},
    {kIdTrendLayer, K::Custom, 136, 17, 44, 13, 0, nullptr, false, kInt},
    {kIdTrendRecord, K::Custom, 184, 17, 44, 13, 0, nullptr, false, kInt},
    {kIdTrendParam, K::Custom, 232, 17, 44, 13, 0, nullptr, false, kInt},
    {kIdTrendAdd, K::PushButton, 284, 16, 70, 14, kStrLabTrendAdd},
    {kIdTrendClear, K::PushButton, 358, 16, 116, 14, kStrLabTrendClear},
    {kIdTrendPause, K::PushButton, 4, 44, 50, 14, kStrLabTrendPause},
    {kNoControlId, K::RightText, 56, 47, 30, 8, kStrLabTrendSpan},
    {kIdTrendSpan, K::DropDownList, 88, 44, 40, 13},
    {kIdTrendAuto, K::CheckBox, 134, 45, 60, 12, kStrLabTrendAuto},
    {kNoControlId, K::RightText, 196, 47, 20, 8, kStrLabTrendMin},
    {kIdTrendMin, K::Custom, 218, 44, 44, 13, 0, nullptr, false, kReal},
    {kNoControlId, K::RightText, 262, 47, 20, 8, kStrLabTrendMax},
    {kIdTrendMax, K::Custom, 284, 44, 44, 13, 0, nullptr, false, kReal},
    {kIdTrendCsv, K::PushButton, 340, 44, 68, 14, kStrLabTrendCsv},
    {kIdTrendPng, K::PushButton, 412, 44, 68, 14, kStrLabTrendPng},
};

}  // namespace

CTrendWnd::CTrendWnd(LabController& lab, MessagePresenter& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), lab_(lab), messages_(messages) {
    setObjectName(QStringLiteral("labTrendWnd"));
    setWindowTitle(text(kStrLabTrendsTitle));
    auto* strip = new QWidget(this);
    strip->setFixedSize(dluSize(kStripWidthDlu, kStripHeightDlu));
    buildControls(strip, kTrendControls, makeNumberField);
    view_ = new TrendView(lab_.trend(), this);
    view_->setObjectName(QString::number(kIdTrendView));

    for (int i = 0; i < 8; ++i) {
        loops_[i] = control<QCheckBox>(strip, kIdTrendLoop1 + i);
        connect(loops_[i], &QCheckBox::toggled, this, [this] { loopsToggled(); });
    }
    layer_ = control<QSpinBox>(strip, kIdTrendLayer);
    layer_->setRange(0, 15);
    layer_->setValue(7);
    record_ = control<QSpinBox>(strip, kIdTrendRecord);
    record_->setRange(0, 399);
    param_ = control<QSpinBox>(strip, kIdTrendParam);
    param_->setRange(0, 2000);
    param_->setValue(64);
    connect(control<QPushButton>(strip, kIdTrendAdd), &QPushButton::clicked, this, &CTrendWnd::addParameter);
    connect(control<QPushButton>(strip, kIdTrendClear), &QPushButton::clicked, this, &CTrendWnd::clearTraces);

    pause_ = control<QPushButton>(strip, kIdTrendPause);
    pause_->setCheckable(true);
    connect(pause_, &QPushButton::toggled, this, &CTrendWnd::setPaused);
    span_ = control<QComboBox>(strip, kIdTrendSpan);
    for (int minutes : {1, 5, 15, 20}) span_->addItem(QStringLiteral("%1 min").arg(minutes), minutes * 60);
    span_->setCurrentIndex(1);
    connect(span_, &QComboBox::currentIndexChanged, this, [this] {
        view_->setSpan(span_->currentData().toDouble());
        updateScrollBar();
    });
    auto_ = control<QCheckBox>(strip, kIdTrendAuto);
    auto_->setChecked(true);
    min_ = control<QDoubleSpinBox>(strip, kIdTrendMin);
    max_ = control<QDoubleSpinBox>(strip, kIdTrendMax);
    for (QDoubleSpinBox* b : {min_, max_}) {
        b->setRange(-99999, 99999);
        b->setDecimals(2);
        b->setEnabled(false);
    }
    min_->setValue(0);
    max_->setValue(100);
    auto applyScale = [this] {
        const bool on = auto_->isChecked();
        min_->setEnabled(!on);
        max_->setEnabled(!on);
        if (!on) {
            if (max_->value() <= min_->value()) max_->setValue(min_->value() + 1);
            view_->setFixedScale(min_->value(), max_->value());
        }
        view_->setAutoScale(on);
    };
    connect(auto_, &QCheckBox::toggled, this, applyScale);
    connect(min_, &QDoubleSpinBox::valueChanged, this, applyScale);
    connect(max_, &QDoubleSpinBox::valueChanged, this, applyScale);
    connect(control<QPushButton>(strip, kIdTrendCsv), &QPushButton::clicked, this, [this] {
        if (auto path = lab_.exportFileChooser(this, QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")))
            exportCsv(*path);
    });
    connect(control<QPushButton>(strip, kIdTrendPng), &QPushButton::clicked, this, [this] {
        if (auto path = lab_.exportFileChooser(this, QStringLiteral("PNG (*.png)"), QStringLiteral("png")))
            exportPng(*path);
    });

    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QString::number(kIdTrendScroll));
    scroll_->setEnabled(false);
    connect(scroll_, &QScrollBar::valueChanged, this, &CTrendWnd::scrolled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(strip);
    layout->addWidget(view_, 1);
    layout->addWidget(scroll_);

    repaint_ = new QTimer(this);
    repaint_->setInterval(kRepaintMs);
    connect(repaint_, &QTimer::timeout, this, &CTrendWnd::refreshPlot);
    repaint_->start();
    connect(&lab_, &LabController::tracesChanged, this, &CTrendWnd::showEntries);
    showEntries();
    resize(dluSize(kStripWidthDlu, 300) + QSize(24, 0));
}

void CTrendWnd::showEntries() {
    updating_ = true;
    for (int i = 0; i < 8; ++i) loops_[i]->setChecked(false);
    for (const TrendEntry& e : lab_.trendEntries())
        if (e.loop && e.loopNumber >= 1 && e.loopNumber <= 8) loops_[e.loopNumber - 1]->setChecked(true);
    updating_ = false;
    view_->update();
}

void CTrendWnd::loopsToggled() {
    if (updating_) return;
    std::vector<TrendEntry> entries;
    for (int i = 0; i < 8; ++i)
        if (loops_[i]->isChecked()) entries.push_back({true, i + 1, 0, 0, 0});
    for (const TrendEntry& e : lab_.trendEntries())
        if (!e.loop) entries.push_back(e);
    if (!lab_.setTrendEntries(entries)) {
        messages_.showMessage(kStrLabTrendTooMany, MessageIcon::Exclamation, kMaxTraces);
        showEntries();
    }
}

void CTrendWnd::addParameter() {
    const int l = layer_->value(), r = record_->value(), p = param_->value();
    if (r >= recordCount(l) || p < firstParam(l) || p > lastParam(l)) {
        messages_.showMessage(kStrLabTrendNoParam, MessageIcon::Exclamation);
        return;
    }
    std::vector<TrendEntry> entries = lab_.trendEntries();
    entries.push_back({false, 0, l, r, p});
    if (!lab_.setTrendEntries(entries)) messages_.showMessage(kStrLabTrendTooMany, MessageIcon::Exclamation, kMaxTraces);
}

void CTrendWnd::clearTraces() { lab_.setTrendEntries({}); }

void CTrendWnd::setPaused(bool paused) {
    if (pause_->isChecked() != paused) pause_->setChecked(paused);
    view_->setFollowing(!paused);
    scroll_->setEnabled(paused);
    updateScrollBar();
}

void CTrendWnd::updateScrollBar() {
    // the scroll bar counts tenths of a second of the right edge over the rows kept
    const TrendBuffer& b = lab_.trend();
    const double oldest = b.size() > 0 ? b.timeAt(0) : 0.0;
    const double newest = b.size() > 0 ? b.timeAt(b.size() - 1) : 0.0;
    const double lo = std::min(oldest + view_->span(), newest);
    QSignalBlocker block(scroll_);
    scroll_->setRange(int(std::floor(lo * 10)), int(std::ceil(std::max(newest, view_->span()) * 10)));
    scroll_->setPageStep(int(view_->span() * 10));
    scroll_->setSingleStep(std::max(1, int(view_->span())));
    scroll_->setValue(int(std::lround(view_->rightEdge() * 10)));
}

void CTrendWnd::scrolled(int value) {
    if (view_->following()) return;
    view_->setRightEdge(value / 10.0);
}

bool CTrendWnd::refreshPlot() {
    if (!isVisible() || !view_->following()) return false;
    // Redraw when the newest row has moved the plot by a pixel: a long span at 1x moves
    // a pixel every second or so, and drawing it more often shows nothing new.
    const double pixel = view_->span() / std::max(1, view_->width() - 68);
    const TrendBuffer& b = lab_.trend();
    const double newest = b.size() > 0 ? b.timeAt(b.size() - 1) : 0.0;
    if (std::fabs(newest - drawnNewest_) < pixel) return false;
    drawnNewest_ = newest;
    view_->update();
    return true;
}

bool CTrendWnd::exportCsv(const QString& path) {
    std::string error;
    if (lab_.trend().writeCsv(path.toStdString(), view_->shownFrom(), view_->shownTo(), &error)) return true;
    const std::string p = path.toStdString();
    messages_.showMessage(kStrLabTrendExportFailed, MessageIcon::Error, p.c_str(), error.c_str());
    return false;
}

bool CTrendWnd::exportPng(const QString& path) {
    if (view_->grab().save(path, "PNG")) return true;
    const std::string p = path.toStdString();
    const std::string why(programStrings().text(kStrLabReasonWriteFailed));
    messages_.showMessage(kStrLabTrendExportFailed, MessageIcon::Error, p.c_str(), why.c_str());
    return false;
}

}  // namespace kt::lab::ui
