// The main window's side of the scan cycle (drawing what the cycle left in the memory, the
// simulated inputs) and the handlers of the I/O panel.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/face_rules.h"
#include "core/memory.h"
#include "panel/bar_widgets.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "panel/led_widget.h"
#include "panel/numeric_edit.h"
#include "panel/panel_key.h"
#include "panel/segment_digit.h"
#include "platform/message_presenter.h"
#include "platform/sound.h"
#include "resources/string_ids.h"
#include "resources/waves.h"

namespace kt {

namespace {

// Sets the radios of one group: enabled as the package model says, the selected one checked,
// none checked for package 0.
void showRadios(QRadioButton* const* radios, const bool* enabled, int count, int selected) {
    for (int i = 0; i < count; ++i) radios[i]->setEnabled(enabled[i]);
    QAbstractButton* first = radios[0];
    if (auto* group = first->group()) {
        group->setExclusive(false);
        for (int i = 0; i < count; ++i) radios[i]->setChecked(i + 1 == selected);
        group->setExclusive(true);
    }
}

}  // namespace

void CDovidezozDlg::refreshWindow(Emulator&) {
    refreshDisplayRows();
    refreshLeds();
    refreshBars();
    indicator_->set(memory.loopIndicator, memory.loopIndicatorDot != 0);
    refreshDiscreteOutputs();
    refreshAnalogOutputs();
    const int brightness = memory.structure.device.brightness;
    if (brightness != shownBrightness_) {
        shownBrightness_ = brightness;
        for (int i = 0; i < 4; ++i) {
            top_[i]->setBrightness(brightness);
            bottom_[i]->setBrightness(brightness);
        }
        indicator_->setBrightness(brightness);
    }
}

void CDovidezozDlg::refreshDisplayRows() {
    const DisplayRow upper = splitDisplayText(memory.upperText, int(sizeof memory.upperText));
    const DisplayRow lower = splitDisplayText(memory.lowerText, int(sizeof memory.lowerText));
    auto show = [](CSegmentDigit* digit, char c, bool dot, bool blink) {
        digit->setChar(static_cast<unsigned char>(c), dot);
        if (blink && !digit->isBlinking()) digit->startBlink();
        if (!blink && digit->isBlinking()) digit->stopBlink();
    };
    for (int i = 0; i < 4; ++i) {
        show(top_[i], upper.chars[i], upper.dots[i], (memory.blinkMask & blinkBit(true, i)) != 0);
        show(bottom_[i], lower.chars[i], lower.dots[i], (memory.blinkMask & blinkBit(false, i)) != 0);
    }
}

void CDovidezozDlg::refreshLeds() {
    if (memory.ledBits == shownLedBits_) return;
    shownLedBits_ = memory.ledBits;
    LedWiring wiring[kFaceLedCount];
    faceLedStates(memory.ledBits, wiring);
    for (const LedWiring& w : wiring)
        for (CLedWidget* led : faceLeds_)
            if (led->objectName().toInt() == w.controlId) led->setState(w.state);
}

void CDovidezozDlg::refreshBars() {
    const int words[3] = {memory.barUpper, memory.barLower, memory.barOutput};
    if (words[0] == shownBars_[0] && words[1] == shownBars_[1] && words[2] == shownBars_[2]) return;
    for (int i = 0; i < 3; ++i) shownBars_[i] = words[i];
    barUpper_->setState(upperBarState(memory.barUpper));
    barLower_->setState(lowerBarState(memory.barLower));
    barOutput_->setState(outputBarState(memory.barOutput));
}

void CDovidezozDlg::refreshDiscreteOutputs() {
    for (int i = 0; i < 6; ++i) {
        const DiscreteOutputView view = discreteOutputView(emulator_.dioOutPackage, i);
        dioOutLeds_[i]->setState(view.ledState);
        const QString t = QString::fromLatin1(view.text);
        if (dioOutTexts_[i]->text() != t) dioOutTexts_[i]->setText(t);
    }
}

void CDovidezozDlg::refreshAnalogOutputs() {
    for (int i = 0; i < 2; ++i) {
        const QString t = QString::fromLatin1(analogOutputView(emulator_.aoPackage, i).text);
        if (aoEdits_[i]->text() != t) aoEdits_[i]->setText(t);
    }
}

void CDovidezozDlg::refreshSimulatedInputs(Emulator&) {
    // The emulator has limited, enabled and pulled the edits; the boxes show what it says.
    for (int k = 0; k < kAnalogEdits; ++k) {
        CNumericEdit* edit = aiEdits_[k];
        const bool enabled = emulator_.analogEdit(k).enabled;
        if (edit->isEnabled() != enabled) edit->setEnabled(enabled);
        showAnalogEdit(k);
    }
    for (int i = 0; i < 2; ++i) {
        const bool on = analogOutputView(emulator_.aoPackage, i).enabled;
        if (aoEdits_[i]->isEnabled() != on) aoEdits_[i]->setEnabled(on);
    }
    const bool dio = emulator_.dioInPackage != 0;
    for (QCheckBox* box : dioBoxes_)
        if (box->isEnabled() != dio) box->setEnabled(dio);
}

void CDovidezozDlg::playSound(int request) {
    if (request == 1) sound_.playWave(kWaveKeyClick);
    else if (request == 2) sound_.playWave(kWaveAlarm);
}

void CDovidezozDlg::loadHelp() {
    if (helpLoader) helpLoader();
}

void CDovidezozDlg::packagesChanged(Emulator& e) {
    showRadios(dioInRadios_, e.dioRadioEnabled, 3, e.dioInPackage);
    showRadios(dioOutRadios_, e.dioRadioEnabled, 3, e.dioOutPackage);
    showRadios(aoRadios_, e.aoRadioEnabled, 3, e.aoPackage);
    showRadios(aiRadios_, e.aiRadioEnabled, 7, e.aiPackage);
    showDiscreteInputPackage();
    showAnalogInputPackage();
}

void CDovidezozDlg::showDiscreteInputPackage() {
    const int p = emulator_.dioInPackage;
    for (int k = 0; k < 8; ++k) {
        const QSignalBlocker block(dioBoxes_[k]);
        dioBoxes_[k]->setChecked(p >= 1 && p <= 3 && memory.discreteInputs[p - 1][k] != 0);
        dioBoxes_[k]->setEnabled(p != 0);
    }
}

void CDovidezozDlg::showAnalogInputPackage() {
    for (int k = 0; k < kAnalogEdits; ++k) {
        if (!emulator_.analogEdit(k).enabled) aiEdits_[k]->setEnabled(false);
        showAnalogEdit(k);
    }
}

void CDovidezozDlg::showAnalogEdit(int k) {
    const AnalogEdit& model = emulator_.analogEdit(k);
    if (model.revision == aiEditRevision_[k]) return;
    aiEditRevision_[k] = model.revision;
    const QString t = QString::fromUtf8(model.text);
    if (aiEdits_[k]->text() != t) aiEdits_[k]->setText(t);
}

bool CDovidezozDlg::analogEditBusy(int k) const {
    return k >= 0 && k < kAnalogEdits && (aiEdits_[k] == QApplication::focusWidget() || aiDialogOpen_[k]);
}

void CDovidezozDlg::selectPackage(int groupFirstId, int package) {
    if (groupFirstId == kIdDiscreteInputRadios[0]) {
        emulator_.selectDiscreteInputPackage(package);
        showDiscreteInputPackage();
    } else if (groupFirstId == kIdAnalogInputRadios[0]) {
        emulator_.selectAnalogInputPackage(package);
        showAnalogInputPackage();
    } else if (groupFirstId == kIdDiscreteOutputRadios[0]) {
        emulator_.selectDiscreteOutputPackage(package);
    } else if (groupFirstId == kIdAnalogOutputRadios[0]) {
        emulator_.selectAnalogOutputPackage(package);
    }
}

void CDovidezozDlg::analogInputEntered(int k) {
    if (k < 0 || k >= kAnalogEdits || aiDialogOpen_[k] || closing_) return;
    CNumericEdit* edit = aiEdits_[k];
    if (!edit->isEnabled() || emulator_.analogEditRecord(k) < 0) return;
    const AnalogEntry entry = emulator_.typeAnalogInput(emulator_.aiPackage, k + 1, edit->text().toStdString());
    if (entry == AnalogEntry::Invalid) {
        // the channel keeps its previous input
        messages_.showMessage(kStrInvalidNumber, MessageIcon::Exclamation);
        return;
    }
    showAnalogEdit(k);
    edit->setCursorPosition(int(edit->text().size()));
}

void CDovidezozDlg::openAnalogInputDialog(int k) {
    if (k < 0 || k >= kAnalogEdits || !analogInputDialog || aiDialogOpen_[k]) return;
    const int record = emulator_.analogEditRecord(k);
    if (record < 0 || !aiEdits_[k]->isEnabled()) return;
    const int package = emulator_.aiPackage;
    aiDialogOpen_[k] = true;
    aiEdits_[k]->setReadOnly(true);
    QString valueText = aiEdits_[k]->text();
    analogInputDialog(package, k + 1, valueText);
    aiEdits_[k]->setReadOnly(false);
    aiDialogOpen_[k] = false;
    // the dialog works on the channel it was opened for, even if the panel moved meanwhile
    emulator_.showAnalogEditChannel(k, record, valueText.toStdString());
    showAnalogEdit(k);
}

void CDovidezozDlg::discreteInputChanged(int k, bool on) {
    if (emulator_.dioInPackage == 0) return;
    emulator_.setDiscreteInput(emulator_.dioInPackage, k + 1, on);
}

}  // namespace kt
