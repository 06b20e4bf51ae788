#include "lab/ui/model_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/memory.h"
#include "lab/signal_address.h"
#include "lab/ui/lab_controller.h"
#include "lab/ui/lab_texts.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"

namespace kt::lab::ui {

namespace {

QDoubleSpinBox* number(QWidget* parent, const char* name, double lo, double hi, int decimals) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lo, hi);
    box->setDecimals(decimals);
    box->setAccelerated(true);
    return box;
}

QSpinBox* whole(QWidget* parent, const char* name, int lo, int hi) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lo, hi);
    return box;
}

// The input record of a loop's PV when it comes straight from an analog input, else -1.
int pvRecord(int loop) {
    const ControlLoop& c = memory.structure.controlLoops[loop];
    ParamAddress a;
    if (blockOutputParam(c.pvPackage, c.pvLayer, c.pvChannel, a) && a.layer == 1) return a.record;
    return -1;
}

}  // namespace

CModelDlg::CModelDlg(LabController& lab, MessagePresenter& messages, QWidget* parent)
    : QDialog(parent), lab_(lab), messages_(messages) {
    setObjectName(QStringLiteral("labModelDlg"));
    setWindowTitle(text(kStrLabModelsTitle));
    auto* form = new QFormLayout;
    loop_ = new QComboBox(this);
    loop_->setObjectName(QStringLiteral("loop"));
    for (int i = 1; i <= kControlLoops; ++i) loop_->addItem(text(kStrLabLoop) + QStringLiteral(" %1").arg(i));
    form->addRow(text(kStrLabLoop), loop_);
    enabled_ = new QCheckBox(text(kStrLabModelOn), this);
    enabled_->setObjectName(QStringLiteral("enabled"));
    form->addRow(QString(), enabled_);
    record_ = whole(this, "record", 0, kInputChannels - 1);
    form->addRow(text(kStrLabInputRecord), record_);
    auto* source = new QHBoxLayout;
    package_ = whole(this, "package", 0, 7);
    layer_ = whole(this, "layer", 1, 10);
    channel_ = whole(this, "channel", 1, 15);
    source->addWidget(package_);
    source->addWidget(layer_);
    source->addWidget(channel_);
    form->addRow(text(kStrLabSource), source);
    gain_ = number(this, "gain", -1000, 1000, 3);
    lag_ = number(this, "lag", 0, 100000, 1);
    dead_ = number(this, "deadTime", 0, kMaxDeadTime, 1);
    bias_ = number(this, "bias", -10, 10, 3);
    noise_ = number(this, "noise", 0, kMaxNoise, 4);
    disturbance_ = number(this, "disturbance", -kMaxDisturbance, kMaxDisturbance, 3);
    gain_->setSingleStep(0.1);
    bias_->setSingleStep(0.05);
    noise_->setSingleStep(0.001);
    disturbance_->setSingleStep(0.05);
    form->addRow(text(kStrLabGain), gain_);
    form->addRow(text(kStrLabLag), lag_);
    form->addRow(text(kStrLabDeadTime), dead_);
    form->addRow(text(kStrLabBias), bias_);
    form->addRow(text(kStrLabNoise), noise_);
    form->addRow(text(kStrLabDisturbance), disturbance_);

    disturb_ = new QPushButton(this);
    disturb_->setObjectName(QStringLiteral("disturb"));
    auto* applyButton = new QPushButton(text(kStrLabApply), this);
    applyButton->setObjectName(QStringLiteral("apply"));
    applyButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(disturb_);
    buttons->addStretch();
    buttons->addWidget(applyButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(loop_, &QComboBox::currentIndexChanged, this, &CModelDlg::selectLoop);
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    connect(disturb_, &QPushButton::clicked, this, [this] {
        const ProcessModel* m = lab_.models().find(shownRecord());
        setDisturbance(!(m && m->disturbanceOn));
    });
    connect(&lab_, &LabController::modelsChanged, this, [this] { selectLoop(loop_->currentIndex()); });
    selectLoop(0);
}

int CModelDlg::shownRecord() const { return record_->value(); }

void CModelDlg::selectLoop(int loop) {
    if (loop < 0 || loop >= kControlLoops) return;
    if (loop_->currentIndex() != loop) loop_->setCurrentIndex(loop);
    const int pv = pvRecord(loop);
    // a model already driving this loop's PV (or, without a PV input, the loop's output)
    const ProcessModel* m = pv >= 0 ? lab_.models().find(pv) : nullptr;
    if (!m)
        for (const ProcessModel& e : lab_.models().models())
            if (e.layer == 7 && e.channel == loop + 1) m = &e;
    ProcessModel shown;
    if (m) shown = *m;
    else {
        // a proposal: the loop's own output drives its PV input through a 30 s lag
        shown.record = pv >= 0 ? pv : 0;
        shown.package = 1;
        shown.layer = 7;
        shown.channel = loop + 1;
        shown.gain = 1.0;
        shown.lag = 30.0;
    }
    enabled_->setChecked(m != nullptr);
    record_->setValue(shown.record);
    package_->setValue(shown.package);
    layer_->setValue(shown.layer);
    channel_->setValue(shown.channel);
    gain_->setValue(shown.gain);
    lag_->setValue(shown.lag);
    dead_->setValue(shown.deadTime);
    bias_->setValue(shown.bias);
    noise_->setValue(shown.noise);
    disturbance_->setValue(shown.disturbance);
    refreshDisturbanceButton();
}

bool CModelDlg::apply() {
    if (!enabled_->isChecked()) {
        lab_.models().remove(shownRecord());
        refreshDisturbanceButton();
        return true;
    }
    ProcessModel m;
    m.record = record_->value();
    m.package = package_->value();
    m.layer = layer_->value();
    m.channel = channel_->value();
    m.gain = gain_->value();
    m.lag = lag_->value();
    m.deadTime = dead_->value();
    m.bias = bias_->value();
    m.noise = noise_->value();
    m.disturbance = disturbance_->value();
    if (const char* wrong = checkModel(m); *wrong) {
        // the spin boxes keep the numbers in range; what is left is a source naming nothing
        const std::string why(stringText(kStrLabReasonOutOfRange));
        messages_.showMessage(kStrLabModelBad, MessageIcon::Exclamation, why.c_str());
        return false;
    }
    const ProcessModel* old = lab_.models().find(m.record);
    const bool sameTiming = old && old->package == m.package && old->layer == m.layer && old->channel == m.channel &&
                            old->deadTime == m.deadTime;
    if (sameTiming) {
        // new numbers on a running model: it goes on from where it is, dead time and all
        ProcessModel* running = lab_.models().find(m.record);
        if (running->noise == 0.0 && m.noise > 0.0) running->state = memory.structure.inputChannels[m.record].x1;
        running->gain = m.gain;
        running->lag = m.lag;
        running->bias = m.bias;
        running->noise = m.noise;
        running->disturbance = m.disturbance;
    } else {
        lab_.models().install(m, kCyclePeriodMs);
    }
    refreshDisturbanceButton();
    return true;
}

void CModelDlg::setDisturbance(bool on) {
    ProcessModel* m = lab_.models().find(shownRecord());
    if (!m) return;
    m->disturbanceOn = on && m->disturbance != 0.0;
    refreshDisturbanceButton();
}

void CModelDlg::refreshDisturbanceButton() {
    const ProcessModel* m = lab_.models().find(shownRecord());
    const bool on = m && m->disturbanceOn;
    disturb_->setText(text(on ? kStrLabDisturbanceOff : kStrLabDisturbanceOn));
    disturb_->setEnabled(m != nullptr && m->disturbance != 0.0);
}

}  // namespace kt::lab::ui
