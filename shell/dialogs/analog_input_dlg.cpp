#include "shell/dialogs/analog_input_dlg.h"


#include <QLabel>
#include <QSignalBlocker>
#include <QPushButton>
#include <QSlider>

#include "panel/numeric_edit.h"
#include "panel/numeric_text.h"
#include "platform/dialog_layer.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt {

namespace {

constexpr int kWidthDlu = 254;
constexpr int kHeightDlu = 33;

QString fixed3(double v) { return QString::fromStdString(formatFixed(v, 3)); }

}  // namespace

CAnalogInputDlg::CAnalogInputDlg(int inputNumber, const float& lowerEnd, const float& upperEnd, float& simulatedInput,
                                 QString& valueText, QWidget* parent)
    : QDialog(parent), lower_(lowerEnd), upper_(upperEnd), input_(simulatedInput), valueText_(valueText) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QString::fromStdString(
        programStrings().format(makeMessage(kStrAnalogInputCaption, MessageIcon::None, inputNumber))));
    setFixedSize(dluSize(kWidthDlu, kHeightDlu));

    using K = ControlKind;
    // left to right: lower end, slider, upper end, value, OK
    static constexpr ControlSpec kTemplate[] = {
        {kIdLowerEnd, K::RightText, 4, 12, 38, 9},
        {kIdSlider, K::Trackbar, 44, 7, 102, 20},
        {kIdUpperEnd, K::Text, 148, 12, 38, 9},
        {kIdValueEdit, K::Custom, 188, 10, 34, 12, 0, nullptr, false, "CNumericEdit"},
        {kIdOk, K::DefaultButton, 226, 9, 24, 14, kStrOk},
    };
    buildControls(this, kTemplate, [](const ControlSpec&, QWidget* parent) { return new CNumericEdit(parent); });
    lowerLabel_ = control<QLabel>(this, kIdLowerEnd);
    upperLabel_ = control<QLabel>(this, kIdUpperEnd);
    slider_ = control<QSlider>(this, kIdSlider);
    edit_ = control<CNumericEdit>(this, kIdValueEdit);
    auto* ok = control<QPushButton>(this, kIdOk);
    slider_->setRange(0, 100);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(10);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    edit_->setDecimals(3);
    edit_->setAlignment(Qt::AlignRight);

    lowerLabel_->setText(fixed3(lower_));
    upperLabel_->setText(fixed3(upper_));
    edit_->setText(valueText_);
    // the slider stands where the value puts it, as after a typed value
    const NumericText parsed = parseNumericText(valueText_.toStdString(), 3);
    const double span = double(upper_) - double(lower_);
    if (parsed.valid && span > 0.0) {
        double v = parsed.value;
        if (v > upper_) v = upper_;
        if (v < lower_) v = lower_;
        slider_->setValue(int((v - lower_) / span * 100.0));
    }

    connect(slider_, &QSlider::actionTriggered, this, [this](int action) { sliderMoved(action, slider_->sliderPosition()); });
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { sliderMoved(QAbstractSlider::SliderNoAction, slider_->sliderPosition()); });
    connect(edit_, &CNumericEdit::focusLeft, this, [this] { valueEntered(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CAnalogInputDlg::sliderMoved(int action, int position) {
    int p = position;
    if (action == QAbstractSlider::SliderToMinimum) p = slider_->minimum();
    if (action == QAbstractSlider::SliderToMaximum) p = slider_->maximum();
    if (p < 0) p = 0;
    if (p > 100) p = 100;
    const double value = double(lower_) + (double(upper_) - double(lower_)) * p * 0.01;
    valueText_ = fixed3(value);
    edit_->setText(valueText_);
    input_ = float(p * 0.01);
}

void CAnalogInputDlg::valueEntered() {
    float v = edit_->value(false);
    if (v == kNoNumericValue) return;   // not a number: nothing changes
    if (v > upper_) {
        v = upper_;
        edit_->setText(fixed3(v));
    } else if (v < lower_) {
        v = lower_;
        edit_->setText(fixed3(v));
    }
    valueText_ = edit_->text();
    const double span = double(upper_) - double(lower_);
    if (span > 0.0) {
        const double fraction = (double(v) - double(lower_)) / span;
        input_ = float(fraction);
        slider_->setValue(int(fraction * 100.0));
    }
}

void CAnalogInputDlg::done(int result) {
    // OK, Return or Escape while a value is being typed: the value counts, as it would on
    // leaving the edit.
    if (edit_->hasFocus()) {
        const QSignalBlocker block(edit_);
        valueEntered();
    }
    QDialog::done(result);
}

}  // namespace kt
