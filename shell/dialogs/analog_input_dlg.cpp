#include "shell/dialogs/analog_input_dlg.h"


#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include "platform/dialog_layer.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt {

namespace {

constexpr int kWidthDlu = 254;
constexpr int kHeightDlu = 33;

QString fixed3(double v) { return QString::number(v, 'f', 3); }

}  // namespace

CAnalogInputDlg::CAnalogInputDlg(int inputNumber, const float& lowerEnd, const float& upperEnd, float& simulatedInput,
                                 QString& valueText, const NumericEditKind& valueEdit, QWidget* parent)
    : QDialog(parent), lower_(lowerEnd), upper_(upperEnd), input_(simulatedInput), valueText_(valueText),
      read_(valueEdit.read) {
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
    buildControls(this, kTemplate, [&valueEdit](const ControlSpec&, QWidget* parent) { return valueEdit.make(parent); });
    lowerLabel_ = control<QLabel>(this, kIdLowerEnd);
    upperLabel_ = control<QLabel>(this, kIdUpperEnd);
    slider_ = control<QSlider>(this, kIdSlider);
    edit_ = control<QLineEdit>(this, kIdValueEdit);
    auto* ok = control<QPushButton>(this, kIdOk);
    slider_->setRange(0, 100);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(10);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    edit_->setAlignment(Qt::AlignRight);
    edit_->installEventFilter(this);

    lowerLabel_->setText(fixed3(lower_));
    upperLabel_->setText(fixed3(upper_));
    edit_->setText(valueText_);
    // the slider stands where the value puts it, as after a typed value
    const std::optional<double> parsed = read_(*edit_);
    const double span = double(upper_) - double(lower_);
    if (parsed && span > 0.0) {
        double v = *parsed;
        if (v > upper_) v = upper_;
        if (v < lower_) v = lower_;
        slider_->setValue(int((v - lower_) / span * 100.0));
    }

    connect(slider_, &QSlider::actionTriggered, this, [this](int action) { sliderMoved(action, slider_->sliderPosition()); });
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { sliderMoved(QAbstractSlider::SliderNoAction, slider_->sliderPosition()); });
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

bool CAnalogInputDlg::eventFilter(QObject* watched, QEvent* event) {
    // the edit's own context menu takes the focus only for a moment
    if (watched == edit_ && !closing_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        valueEntered();
    return QDialog::eventFilter(watched, event);
}

void CAnalogInputDlg::valueEntered() {
    const std::optional<double> typed = read_(*edit_);
    if (!typed) return;   // not a number: nothing changes
    // limited to the upper end, then to the lower one, as the window's own edit does
    const float entered = float(*typed);
    float v = entered;
    if (v > upper_) v = upper_;
    if (v < lower_) v = lower_;
    if (v != entered) edit_->setText(fixed3(v));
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
    if (edit_->hasFocus()) valueEntered();
    closing_ = true;   // closing takes the focus away once more
    QDialog::done(result);
    closing_ = false;
}

}  // namespace kt
