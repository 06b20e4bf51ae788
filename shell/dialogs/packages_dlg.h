// Dialog 300, "Pakiety": which package sits in each of the three slots. It works on its own
// copy of the main window's package codes; OK hands them back, Cancel and the close box drop
// them.
#pragma once

#include <functional>

#include <QDialog>

class QButtonGroup;

namespace kt {

class Emulator;

// Package codes of the dialog and the main window.
enum PackageCode : int {
    kPackageNone = 0,
    kPackageAnalogInputs10 = 1,
    kPackageAnalogOutputs = 2,
    kPackageDiscreteIo = 3,
    kPackageAnalogInputs5 = 4,
};

class CPackagesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 300;
    // Radio ids by slot (1 bottom .. 3 top) and by the code they choose.
    static int radioId(int slot, int code);

    CPackagesDlg(const int codes[3], QWidget* parent = nullptr);

    // The code of slot 1..3 as the dialog holds it now.
    int code(int slot) const { return slot >= 1 && slot <= 3 ? codes_[slot - 1] : kPackageNone; }

private:
    int codes_[3];
};

// The main window's "Pakiety" command: runs the dialog over the emulator's codes and, on OK,
// stores them, applies them towards the structure and, while programming, puts the operator
// menu back at the device parameters. Returns whether OK was chosen. `run` shows the dialog
// modally; tests replace it.
bool runPackagesCommand(Emulator& emulator, QWidget* parent, const std::function<int(CPackagesDlg&)>& run);

}  // namespace kt
