#include "lab/ui/trend_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/memory.h"
#include "core/params.h"
#include "lab/ui/lab_controller.h"
#include "lab/ui/lab_texts.h"
#include "lab/ui/trend_view.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"

namespace kt::lab::ui {

CTrendWnd::CTrendWnd(LabController& lab, MessagePresenter& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), lab_(lab), messages_(messages) {
    setObjectName(QStringLiteral("labTrendWnd"));
    setWindowTitle(text(kStrLabTrendsTitle));
    view_ = new TrendView(lab_.trend(), this);

    auto* loopsBox = new QGroupBox(text(kStrLabTrendLoops), this);
    auto* loopsLayout = new QGridLayout(loopsBox);
    for (int i = 0; i < 8; ++i) {
        loops_[i] = new QCheckBox(QString::number(i + 1), loopsBox);
        loops_[i]->setObjectName(QStringLiteral("loop%1").arg(i + 1));
        loopsLayout->addWidget(loops_[i], i / 4, i % 4);
        connect(loops_[i], &QCheckBox::toggled, this, [this] { loopsToggled(); });
    }

    auto* paramBox = new QGroupBox(text(kStrLabTrendParam), this);
    auto* paramLayout = new QHBoxLayout(paramBox);
    layer_ = new QSpinBox(paramBox);
    layer_->setObjectName(QStringLiteral("layer"));
    layer_->setRange(0, 15);
    layer_->setValue(7);
    record_ = new QSpinBox(paramBox);
    record_->setObjectName(QStringLiteral("record"));
    record_->setRange(0, 399);
    param_ = new QSpinBox(paramBox);
    param_->setObjectName(QStringLiteral("param"));
    param_->setRange(0, 2000);
    param_->setValue(64);
    auto* add = new QPushButton(text(kStrLabTrendAdd), paramBox);
    add->setObjectName(QStringLiteral("add"));
    auto* clear = new QPushButton(text(kStrLabTrendClear), paramBox);
    clear->setObjectName(QStringLiteral("clear"));
    paramLayout->addWidget(layer_);
    paramLayout->addWidget(record_);
    paramLayout->addWidget(param_);
    paramLayout->addWidget(add);
    paramLayout->addWidget(clear);
    connect(add, &QPushButton::clicked, this, &CTrendWnd::addParameter);
    connect(clear, &QPushButton::clicked, this, &CTrendWnd::clearTraces);

    pause_ = new QPushButton(text(kStrLabTrendPause), this);
    pause_->setObjectName(QStringLiteral("pause"));
    pause_->setCheckable(true);
    connect(pause_, &QPushButton::toggled, this, &CTrendWnd::setPaused);
    span_ = new QComboBox(this);
    span_->setObjectName(QStringLiteral("span"));
    for (int minutes : {1, 5, 15, 20}) span_->addItem(QStringLiteral("%1 min").arg(minutes), minutes * 60);
    span_->setCurrentIndex(1);
    connect(span_, &QComboBox::currentIndexChanged, this, [this] {
        view_->setSpan(span_->currentData().toDouble());
        updateScrollBar();
    });
    auto_ = new QCheckBox(text(kStrLabTrendAuto), this);
    auto_->setObjectName(QStringLiteral("autoScale"));
    auto_->setChecked(true);
    min_ = new QDoubleSpinBox(this);
    min_->setObjectName(QStringLiteral("min"));
    max_ = new QDoubleSpinBox(this);
    max_->setObjectName(QStringLiteral("max"));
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
    auto* csv = new QPushButton(text(kStrLabTrendCsv), this);
    csv->setObjectName(QStringLiteral("csv"));
    auto* png = new QPushButton(text(kStrLabTrendPng), this);
    png->setObjectName(QStringLiteral("png"));
    connect(csv, &QPushButton::clicked, this, [this] {
        if (auto path = lab_.exportFileChooser(this, QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")))
            exportCsv(*path);
    });
    connect(png, &QPushButton::clicked, this, [this] {
        if (auto path = lab_.exportFileChooser(this, QStringLiteral("PNG (*.png)"), QStringLiteral("png")))
            exportPng(*path);
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(pause_);
    controls->addWidget(new QLabel(text(kStrLabTrendSpan), this));
    controls->addWidget(span_);
    controls->addWidget(auto_);
    controls->addWidget(new QLabel(text(kStrLabTrendMin), this));
    controls->addWidget(min_);
    controls->addWidget(new QLabel(text(kStrLabTrendMax), this));
    controls->addWidget(max_);
    controls->addStretch();
    controls->addWidget(csv);
    controls->addWidget(png);

    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setEnabled(false);
    connect(scroll_, &QScrollBar::valueChanged, this, &CTrendWnd::scrolled);

    auto* top = new QHBoxLayout;
    top->addWidget(loopsBox);
    top->addWidget(paramBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(scroll_);

    repaint_ = new QTimer(this);
    repaint_->setInterval(kRepaintMs);
    connect(repaint_, &QTimer::timeout, this, &CTrendWnd::tick);
    repaint_->start();
    connect(&lab_, &LabController::tracesChanged, this, &CTrendWnd::showEntries);
    showEntries();
    resize(900, 560);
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

void CTrendWnd::tick() {
    if (!isVisible() || !view_->following()) return;
    // Redraw when the newest row has moved the plot by a pixel: a long span at 1x moves
    // a pixel every second or so, and drawing it more often shows nothing new.
    const double pixel = view_->span() / std::max(1, view_->width() - 68);
    const double edge = view_->rightEdge();
    if (std::fabs(edge - drawnEdge_) < pixel) return;
    drawnEdge_ = edge;
    view_->update();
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
    const std::string why(stringText(kStrLabReasonWriteFailed));
    messages_.showMessage(kStrLabTrendExportFailed, MessageIcon::Error, p.c_str(), why.c_str());
    return false;
}

}  // namespace kt::lab::ui
