// The emulated instrument behind the window: the panel state of the I/O simulation, the
// package configuration, the analog and discrete inputs, and the scan cycle with its pacing.
// The Zurediroz window is a view of this object; kt350sim drives the very same object from a
// script, so whatever a script shows is what the window would have shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/clock.h"

namespace kt {

class Emulator;

// What the window does around the firmware's steps. Every hook has a no-op default, so the
// headless runner and the tests need none of them.
class EmulatorView {
public:
    virtual ~EmulatorView() = default;
    // Step 2 of the cycle: draw what the previous cycle left in the controller memory.
    virtual void refreshWindow(Emulator&) {}
    // Step 16: the simulated-input side of the I/O panel.
    virtual void refreshSimulatedInputs(Emulator&) {}
    // A sound request of the display task: 1 key click, 2 alarm.
    virtual void playSound(int /*request*/) {}
    // The help pane follows the menu position four cycles after a key press.
    virtual void loadHelp() {}
    // The panel's radios and package selections changed.
    virtual void packagesChanged(Emulator&) {}
    // Analog edit k (0..9) is being typed in, or its analog-input dialog is open: the
    // refresh leaves its value alone until the typing ends.
    virtual bool analogEditBusy(int /*k*/) const { return false; }
};

// One of the ten analog-input edits of the I/O panel, without the box: whether it is
// enabled, the text it shows and the number that text reads as.
constexpr int kAnalogEdits = 10;
constexpr int kAnalogEditDecimals = 3;
struct AnalogEdit {
    bool enabled = false;       // enabled at the last refresh
    bool hasValue = true;       // the text shown reads as a number
    float value = 0.0f;         // that number, as the edit offers it
    unsigned revision = 0;      // counts the texts the model gave the edit
    char text[48] = "";         // "%.3f" of any float range fits
};

// What became of a text typed into an analog-input edit.
enum class AnalogEntry {
    Applied,    // X1 follows the value
    Limited,    // the value was cut to PVmin..PVmax, X1 follows the limit
    Invalid,    // no number: "Nieprawidłowy format danych", the channel keeps its input
    NoChannel,  // the address names no input channel
};

enum class PackageDirection { StructureToWindow, WindowToStructure };

constexpr int kCycleTimerId = 1029;
constexpr int kCyclePeriodMs = 40;

class Emulator {
public:
    explicit Emulator(Clock& clock);

    Clock& clock() { return clock_; }
    void setView(EmulatorView* view) { view_ = view ? view : &nullView_; }

    // What the main window's initialisation does to the controller: default packages
    // (dialog codes 1, 2, 3 = kinds 8, 7, 1), P1 selected in every group, the configuration
    // applied towards the structure, then the power-on reset.
    void start();

    void powerOnReset();

    // The cycle timer's handler: only timer 1029 drives the controller, and a tick that finds
    // a cycle still running is dropped, not queued.
    bool onCycleTimer(int timerId);
    void runCycle();
    bool cycleRunning() const { return cycleRunning_; }

    // Package configuration between the dialog codes (slotCodes) and the slot kinds.
    void applyPackageConfiguration(PackageDirection direction);
    static int slotKindFromCode(int code);
    static int codeFromSlotKind(int kind);
    // New package codes of slots 1..3, as the packages dialog's OK gives them: stored, applied
    // towards the structure, and a menu in programming mode put back at the device parameters,
    // since the layer it was showing may have gone with its package.
    void choosePackages(const int codes[3]);

    // Analog input of package 1..7, channel 1..10, in engineering units, as the panel's edit
    // applies it: limited to PVmax, then to PVmin. Returns false when the address names no
    // input channel. `limited` tells whether the value was cut to the range.
    bool enterAnalogInput(int package, int channel, double value, bool* limited = nullptr,
                          double* applied = nullptr);
    // A text typed into the edit of package 1..7, channel 1..10, applied as the edit does
    // when the typing ends: read by the numeric-text rule with three decimals, the value
    // applied as enterAnalogInput does, and, when that channel is shown in the panel, the
    // edit rewritten with three decimals (the limit when the value was cut). A text that is
    // no number changes no input.
    AnalogEntry typeAnalogInput(int package, int channel, std::string_view text);
    // The analog-input dialog of edit k closed: the edit shows the dialog's last value text,
    // or, when that is no number, the engineering value of the channel record the dialog
    // worked on. (X1 is a float: over a wide range the value it gives back can differ from
    // the dialog's in the third decimal.)
    void showAnalogEditChannel(int k, int record, std::string_view valueText = {});
    const AnalogEdit& analogEdit(int k) const { return analogEdits_[k]; }
    // Step 16 of the cycle: X1 of each shown channel limited to 0..1, the edits enabled by
    // their channel's status, and a value the range no longer admits (the range was changed
    // in the menu) pulled to the limit, X1 to 0 or 1. Then the window's own part.
    void refreshSimulatedInputs();
    // Input channel record shown in analog edit k (0..9) of the selected package, or -1.
    int analogEditRecord(int k) const;
    // Discrete input 1..8 of slot 1..3.
    bool setDiscreteInput(int package, int input, bool on);

    // Selecting a package in one of the panel's groups (0 = none).
    void selectDiscreteInputPackage(int package) { dioInPackage = package; }
    void selectDiscreteOutputPackage(int package) { dioOutPackage = package; }
    void selectAnalogInputPackage(int package);
    void selectAnalogOutputPackage(int package) { aoPackage = package; }

    // Bit 0 q700Lock != 0, bits 1..4 q700Package4..7 != 0.
    static int q700Signature();

    // Panel state (saved in projects).
    int dioInPackage = 0;
    int dioOutPackage = 0;
    int aiPackage = 0;
    int aoPackage = 0;
    int slotCodes[3] = {0, 0, 0};
    bool receivingStructure = false;
    int helpDelay = 0;

    // Which radios of the panel groups are enabled.
    bool dioRadioEnabled[3] = {};
    bool aoRadioEnabled[3] = {};
    bool aiRadioEnabled[7] = {};

    TimeStamp previousTime{};
    TimeStamp currentTime{};

private:
    void refreshWindow();
    void showAnalogInputPackage();
    void setAnalogEditText(int k, std::string_view text);
    void showAnalogEditValue(int k, double value);

    Clock& clock_;
    EmulatorView* view_ = nullptr;
    EmulatorView nullView_;
    bool cycleRunning_ = false;
    int lastQ700Signature_ = 0;
    AnalogEdit analogEdits_[kAnalogEdits];
};

// Engineering value of an input channel record from its raw input X1.
double engineeringValue(int record);

// Input channel record of package 1..7, channel 1..10 (slots 10 channels, Q700 8), or -1.
int inputChannelRecord(int package, int channel);

}  // namespace kt
