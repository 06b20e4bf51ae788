// Dialog 226: a slider over one analog input's range, so the input can be swept while the
// emulation runs. Every slider move changes the simulated input at once; the edit of the
// dialog takes a typed value when it loses the focus.
#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QSlider;

namespace kt {

// The value edit of the dialog is the main window's numeric edit: the window makes it and
// reads its number (which rewrites the text with three decimals), so the dialog needs none of
// the window's own widgets. read gives nothing for a text that is no number.
struct NumericEditKind {
    std::function<QLineEdit*(QWidget* parent)> make;
    std::function<std::optional<double>(QLineEdit& edit)> read;
};

class CAnalogInputDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 226;
    static constexpr int kIdValueEdit = 1044;
    static constexpr int kIdSlider = 1045;
    static constexpr int kIdUpperEnd = 1046;
    static constexpr int kIdLowerEnd = 1047;
    static constexpr int kIdOk = 1054;

    // The input channel's range ends and raw input X1 are the channel's own fields: the
    // dialog reads the ends and writes X1 while it is open. valueText is the owning edit's
    // text; the dialog leaves the final value there.
    CAnalogInputDlg(int inputNumber, const float& lowerEnd, const float& upperEnd, float& simulatedInput,
                    QString& valueText, const NumericEditKind& valueEdit, QWidget* parent = nullptr);

    // A slider notification of the given kind (QAbstractSlider::SliderAction) with the
    // slider standing at `position` afterwards; the thumb's position decides for every kind
    // but the jumps to either end.
    void sliderMoved(int action, int position);
    // The value edit lost the focus.
    void valueEntered();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const float& lower_;
    const float& upper_;
    float& input_;
    QString& valueText_;
    QLabel* lowerLabel_;
    QLabel* upperLabel_;
    QSlider* slider_;
    QLineEdit* edit_;
    std::function<std::optional<double>(QLineEdit&)> read_;
    bool closing_ = false;
};

}  // namespace kt
