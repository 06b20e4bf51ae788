// "Model procesu": the process model of one loop, set by the user. The model drives the
// loop's PV input from a block output (by default the loop's own output) through gain, lag,
// dead time and bias, with measurement noise and a step disturbance switched on and off
// here. A window beside the emulator: the loop keeps running while it is open.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace kt {
class MessagePresenter;
}

namespace kt::lab::ui {

class LabController;

class CModelDlg : public QDialog {
    Q_OBJECT
public:
    CModelDlg(LabController& lab, MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows loop n (0..7): its model, or a proposal from its configuration.
    void selectLoop(int loop);
    // "Zastosuj": installs (or removes) the model shown. False when a value is refused.
    bool apply();
    // The step disturbance of the shown model on or off.
    void setDisturbance(bool on);

private:
    void refreshDisturbanceButton();
    int shownRecord() const;

    LabController& lab_;
    MessagePresenter& messages_;
    QComboBox* loop_ = nullptr;
    QCheckBox* enabled_ = nullptr;
    QSpinBox* record_ = nullptr;
    QSpinBox* package_ = nullptr;
    QSpinBox* layer_ = nullptr;
    QSpinBox* channel_ = nullptr;
    QDoubleSpinBox* gain_ = nullptr;
    QDoubleSpinBox* lag_ = nullptr;
    QDoubleSpinBox* dead_ = nullptr;
    QDoubleSpinBox* bias_ = nullptr;
    QDoubleSpinBox* noise_ = nullptr;
    QDoubleSpinBox* disturbance_ = nullptr;
    QPushButton* disturb_ = nullptr;
};

}  // namespace kt::lab::ui
