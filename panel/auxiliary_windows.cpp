#include "panel/auxiliary_windows.h"

#include <QAction>

#include "core/emulator.h"
#include "core/memory.h"
#include "panel/control_ids.h"
#include "panel/dovidezoz_dlg.h"
#include "panel/numeric_edit.h"
#include "panel/numeric_text.h"
#include "platform/dialog_layer.h"
#include "shell/dialogs/analog_input_dlg.h"
#include "shell/dialogs/packages_dlg.h"
#include "shell/dialogs/rich_text.h"
#include "shell/dialogs/rsb_view_dlg.h"
#include "shell/help/help_choice.h"

namespace kt {

NumericEditKind analogValueEdit() {
    return {[](QWidget* parent) {
                auto* edit = new CNumericEdit(parent);
                edit->setDecimals(3);
                return edit;
            },
            [](QLineEdit& edit) -> std::optional<double> {
                const float v = static_cast<CNumericEdit&>(edit).value(false);
                if (v == kNoNumericValue) return std::nullopt;
                return v;
            }};
}

CAuxiliaryWindows::CAuxiliaryWindows(CDovidezozDlg& window, const QString& helpPath, int language)
    : QObject(&window), helpPane_(new CRichText), rsbViewer_(new CRsbViewDlg(&window)) {
    runPackagesDialog = [](CPackagesDlg& d) { return d.exec(); };
    runAnalogInputDialog = [](CAnalogInputDlg& d) { return d.exec(); };

    // the help pane follows the menu position the cycle leaves
    window.setHelpPane(helpPane_);
    helpPane_->setHelpPath(helpPath);
    helpPane_->setLanguage(language);
    window.helpLoader = [pane = helpPane_] { pane->refreshHelp(help::currentHelpMenuPosition()); };

    if (QAction* packages = menuCommand(window.menuBar(), kCmdPackages)) {
        packages->setEnabled(true);
        connect(packages, &QAction::triggered, this,
                [this, &window] { runPackagesCommand(window.emulator(), &window, runPackagesDialog); });
    }

    if (QAction* rsb = menuCommand(window.menuBar(), kCmdRsbViewer)) {
        rsb->setEnabled(true);
        connect(rsb, &QAction::triggered, rsbViewer_, &CRsbViewDlg::showCurrent);
    }
    // after each cycle, while the viewer is shown
    connect(&window.timer1029, &QTimer::timeout, rsbViewer_, [viewer = rsbViewer_] {
        if (viewer->isVisible()) viewer->refresh();
    });

    window.analogInputDialog = [this, &window](int package, int channel, QString& valueText) {
        const int record = inputChannelRecord(package, channel);
        if (record < 0) return;
        InputChannel& ch = memory.structure.inputChannels[record];
        CAnalogInputDlg dialog(channel, ch.pvMin, ch.pvMax, ch.x1, valueText, analogValueEdit(), &window);
        runAnalogInputDialog(dialog);
    };
}

}  // namespace kt
