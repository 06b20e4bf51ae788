#include "lab/ui/model_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include "core/memory.h"
#include "lab/signal_address.h"
#include "lab/ui/lab_controller.h"
#include "lab/ui/lab_controls.h"
#include "lab/ui/lab_texts.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt::lab::ui {

namespace {

using K = ControlKind;
constexpr const char* kInt = kIntegerField;
constexpr const char* kReal = kRealField;
constexpr int kWidthDlu = 262, kHeightDlu = 196;

// The template of the dialog, in dialog units.
constexpr ControlSpec kModelDlg[] = {
    {kNoControlId, K::Text, 7, 9, 150, 8, kStrLabLoop},
    {kIdModelLoop, K::DropDownList, 160, 6, 94, 13},
    {kIdModelEnabled, K::CheckBox, 160, 23, 94, 10, kStrLabModelOn},
    {kNoControlId, K::Text, 7, 39, 150, 8, kStrLabInputRecord},
    {kIdModelRecord, K::Custom, 192, 36, 62, 13, 0, nullptr, false, kInt},
    {kNoControlId, K::Text, 7, 55, 150, 8, kStrLabSource},
    {kIdModelPackage, K::Custom, 160, 52, 30, 13, 0, nullptr, false, kInt},
    {kIdModelLayer, K::Custom, 192, 52, 30, 13, 0, nullptr, false, kInt},
    {kIdModelChannel, K::Custom, 224, 52, 30, 13, 0, nullptr, false, kInt},
    {kNoControlId, K::Text, 7, 71, 150, 8, kStrLabGain},
    {kIdModelGain, K::Custom, 192, 68, 62, 13, 0, nullptr, false, kReal},
    {kNoControlId, K::Text, 7, 87, 150, 8, kStrLabLag},
    {kIdModelLag, K::Custom, 192, 84, 62, 13, 0, nullptr, false, kReal},
    {kNoControlId, K::Text, 7, 103, 150, 8, kStrLabDeadTime},
    {kIdModelDeadTime, K::Custom, 192, 100, 62, 13, 0, nullptr, false, kReal},
    {kNoControlId, K::Text, 7, 119, 150, 8, kStrLabBias},
    {kIdModelBias, K::Custom, 192, 116, 62, 13, 0, nullptr, false, kReal},
    {kNoControlId, K::Text, 7, 135, 150, 8, kStrLabNoise},
    {kIdModelNoise, K::Custom, 192, 132, 62, 13, 0, nullptr, false, kReal},
    {kNoControlId, K::Text, 7, 151, 150, 8, kStrLabDisturbance},
    {kIdModelDisturbance, K::Custom, 192, 148, 62, 13, 0, nullptr, false, kReal},
    {kIdModelDisturb, K::PushButton, 7, 174, 110, 14, kStrLabDisturbanceOn},
    {kIdModelApply, K::DefaultButton, 194, 174, 60, 14, kStrLabApply},
};

QDoubleSpinBox* number(QWidget* dlg, int id, double lo, double hi, int decimals, double step) {
    auto* box = control<QDoubleSpinBox>(dlg, id);
    box->setRange(lo, hi);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    return box;
}

QSpinBox* whole(QWidget* dlg, int id, int lo, int hi) {
    auto* box = control<QSpinBox>(dlg, id);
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
    setFixedSize(dluSize(kWidthDlu, kHeightDlu));
    buildControls(this, kModelDlg, makeNumberField);
    loop_ = control<QComboBox>(this, kIdModelLoop);
    for (int i = 1; i <= kControlLoops; ++i) loop_->addItem(text(kStrLabLoop) + QStringLiteral(" %1").arg(i));
    enabled_ = control<QCheckBox>(this, kIdModelEnabled);
    record_ = whole(this, kIdModelRecord, 0, kInputChannels - 1);
    package_ = whole(this, kIdModelPackage, 0, 7);
    layer_ = whole(this, kIdModelLayer, 1, 10);
    channel_ = whole(this, kIdModelChannel, 1, 15);
    gain_ = number(this, kIdModelGain, -1000, 1000, 3, 0.1);
    lag_ = number(this, kIdModelLag, 0, 100000, 1, 1);
    dead_ = number(this, kIdModelDeadTime, 0, kMaxDeadTime, 1, 1);
    bias_ = number(this, kIdModelBias, -10, 10, 3, 0.05);
    noise_ = number(this, kIdModelNoise, 0, kMaxNoise, 4, 0.001);
    disturbance_ = number(this, kIdModelDisturbance, -kMaxDisturbance, kMaxDisturbance, 3, 0.05);
    disturb_ = control<QPushButton>(this, kIdModelDisturb);
    auto* applyButton = control<QPushButton>(this, kIdModelApply);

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
        const std::string why(programStrings().text(kStrLabReasonOutOfRange));
        messages_.showMessage(kStrLabModelBad, MessageIcon::Exclamation, why.c_str());
        return false;
    }
    const ProcessModel* old = lab_.models().find(m.record);
    const bool sameTiming = old && old->package == m.package && old->layer == m.layer && old->channel == m.channel &&
                            old->deadTime == m.deadTime;
    if (sameTiming) {
        // new numbers on a running model: it goes on from where it is, dead time and all
        ProcessModel* running = lab_.models().find(m.record);
        running->gain = m.gain;
        running->lag = m.lag;
        running->bias = m.bias;
        setNoise(*running, m.noise);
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
