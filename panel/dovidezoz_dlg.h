// The emulator's main window: the instrument face on the left, the simulated I/O panel on the
// right, menu 135 above. A view of the Emulator: the cycle timer drives the emulator, and
// the emulator calls back into the window to draw what the cycle left in the memory.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QString>
#include <QTimer>

#include "core/emulator.h"
#include "platform/dialog_layer.h"
#include "project/ui/project_commands_ui.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QTextEdit;

namespace kt {

class CHorizontalBar;
class CLedWidget;
class CLoopIndicator;
class CNumericEdit;
class CStructureTransferDlg;
class CPanelKey;
class CSegmentDigit;
class CVerticalBar;
class MessagePresenter;
class SoundPlayer;

class CDovidezozDlg : public QDialog, public EmulatorView {
    Q_OBJECT
public:
    CDovidezozDlg(Emulator& emulator, MessagePresenter& messages, SoundPlayer& sound, QWidget* parent = nullptr);
    ~CDovidezozDlg() override;

    // False when the window could not be built (the face bitmap is missing); the message has
    // been shown and the program ends.
    bool initialised() const { return initialised_; }

    Emulator& emulator() { return emulator_; }
    QMenuBar* menuBar() const { return menuBar_; }

    // Hooks of the windows built beside this one. Each is optional.
    std::function<void()> helpLoader;                               // the help pane follows the menu
    // double click on an analog-input edit: the dialog gets the edit's text and leaves its
    // last value there
    std::function<void(int package, int channel, QString& valueText)> analogInputDialog;
    // Shows the closing picture; replaced in tests so that closing does not wait 7 s.
    std::function<void()> showClosingWindow;
    // Opens the window of the emulator's Modbus slave (menu "KT-350").
    std::function<void()> modbusSlaveWindow;
    // The file dialog of "Otwórz" and "Zapisz"; replaced in tests.
    project::ui::FileChooser projectFileChooser = project::ui::chooseProjectFile;
    // Told after "Otwórz" has loaded a project and after "Zapisz" has saved one, with the path.
    std::function<void(const QString& path)> projectOpened;
    std::function<void(const QString& path)> projectSaved;
    // Each tick of timer 1029; when set it runs the cycles instead of the tick itself (the
    // time scale). Unset, a tick runs one cycle.
    std::function<void()> cycleTick;
    // "Otwórz" with the file already chosen (an example): the same way as through the dialog.
    bool openProjectFile(const QString& path);

    // The project beside the window: what the last open read, updated by every save.
    project::CFlowsetSave& project() { return *project_; }

    // The transfer window of the "KT-350" menu, created once with this window.
    CStructureTransferDlg& structureTransfer() { return *transfer_; }

    // The scan-cycle timer, 40 ms.
    IdTimer timer1029{kCycleTimerId, this};

    // EmulatorView
    void refreshWindow(Emulator&) override;
    void refreshSimulatedInputs(Emulator&) override;
    void playSound(int request) override;
    void loadHelp() override;
    void packagesChanged(Emulator&) override;
    bool analogEditBusy(int k) const override;

    void done(int result) override;

    // Puts the help pane (control 1076) into the place the window's template gives it, in
    // place of the plain pane the window is built with. The window owns it from then on.
    void setHelpPane(QTextEdit* pane);
    QTextEdit* helpPane() const { return helpPane_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FaceCanvas;

    void buildFace(QWidget* canvas);
    void buildIoPanel(QWidget* canvas);
    void bindMenu();
    // "Otwórz" or "Zapisz" through the file dialog; done is told the file on success.
    template <typename Command>
    void runProjectCommand(Command command, const std::function<void(const QString&)>& done);
    bool handleKey(QKeyEvent* e, bool press);
    void releaseKeyboardKeys();
    bool analogEditHasFocus() const;

    void refreshDisplayRows();
    void refreshLeds();
    void refreshBars();
    void refreshDiscreteOutputs();
    void refreshAnalogOutputs();

    void showDiscreteInputPackage();
    void showAnalogInputPackage();
    void showAnalogEdit(int k);
    void analogInputEntered(int k);
    void openAnalogInputDialog(int k);
    void discreteInputChanged(int k, bool on);
    void selectPackage(int groupFirstId, int package);

    Emulator& emulator_;
    MessagePresenter& messages_;
    SoundPlayer& sound_;
    bool initialised_ = false;
    bool closing_ = false;
    bool shiftHeld_ = false;
    bool keyboardKeyHeld_ = false;   // an arrow or Return put its code into keyCode

    std::unique_ptr<project::CFlowsetSave> project_ = std::make_unique<project::CFlowsetSave>();
    std::unique_ptr<CStructureTransferDlg> transfer_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* canvas_ = nullptr;
    CSegmentDigit* top_[4] = {};
    CSegmentDigit* bottom_[4] = {};
    CLoopIndicator* indicator_ = nullptr;
    CPanelKey* keys_[6] = {};           // by index 1..6 - 1
    CVerticalBar* barUpper_ = nullptr;
    CVerticalBar* barLower_ = nullptr;
    CHorizontalBar* barOutput_ = nullptr;
    CLedWidget* faceLeds_[9] = {};
    QTextEdit* helpPane_ = nullptr;

    QRadioButton* dioInRadios_[3] = {};
    QRadioButton* aiRadios_[7] = {};
    QRadioButton* dioOutRadios_[3] = {};
    QRadioButton* aoRadios_[3] = {};
    QCheckBox* dioBoxes_[8] = {};
    CNumericEdit* aiEdits_[10] = {};
    unsigned aiEditRevision_[10] = {};   // the emulator's text each edit shows
    bool aiDialogOpen_[10] = {};
    CLedWidget* dioOutLeds_[6] = {};
    QLabel* dioOutTexts_[6] = {};
    QLineEdit* aoEdits_[2] = {};

    // What the face shows now, so that a cycle only touches what changed.
    int shownLedBits_ = -1;
    int shownBars_[3] = {-1, -1, -1};
    int shownBrightness_ = -1;
};

}  // namespace kt
