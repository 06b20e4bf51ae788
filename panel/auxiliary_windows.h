// The emulator window's auxiliary windows, wired to it: the help pane, the "Pakiety" command,
// the RSB viewer and the analog-input dialog behind each analog-input edit.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "shell/dialogs/analog_input_dlg.h"

namespace kt {

class CDovidezozDlg;
class CPackagesDlg;
class CRichText;
class CRsbViewDlg;

// Edit 1044 of the analog-input dialog: a numeric edit with the rules of the window's
// analog-input edits (three decimals).
NumericEditKind analogValueEdit();

class CAuxiliaryWindows : public QObject {
    Q_OBJECT
public:
    // helpPath: the folder that holds the help folder; language: 1 English, else Polish.
    CAuxiliaryWindows(CDovidezozDlg& window, const QString& helpPath, int language);

    CRichText* helpPane() const { return helpPane_; }
    CRsbViewDlg* rsbViewer() const { return rsbViewer_; }

    // How the modal dialogs are run (exec); tests answer them instead.
    std::function<int(CPackagesDlg&)> runPackagesDialog;
    std::function<int(CAnalogInputDlg&)> runAnalogInputDialog;

private:
    CRichText* helpPane_;
    CRsbViewDlg* rsbViewer_;
};

}  // namespace kt
