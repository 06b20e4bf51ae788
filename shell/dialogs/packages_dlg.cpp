#include "shell/dialogs/packages_dlg.h"

#include <QButtonGroup>
#include <algorithm>
#include <QPushButton>
#include <QRadioButton>

#include "core/emulator.h"
#include "platform/dialog_layer.h"
#include "resources/string_ids.h"

namespace kt {

namespace {

// The five buttons of a slot, left to right: the text and the code each chooses.
struct Choice {
    int textId;
    int code;
};
constexpr Choice kChoices[5] = {
    {kStrPackageAnalogInputs10, kPackageAnalogInputs10},
    {kStrPackageAnalogInputs5, kPackageAnalogInputs5},
    {kStrPackageAnalogOutputs, kPackageAnalogOutputs},
    {kStrPackageDiscreteIo, kPackageDiscreteIo},
    {kStrPackageNone, kPackageNone},
};

// Radio ids by slot, in the order of kChoices.
constexpr int kRadioIds[3][5] = {
    {1100, 1102, 1098, 1099, 1101},   // slot 1 (bottom)
    {1105, 1107, 1104, 1106, 1103},   // slot 2 (middle)
    {1109, 1113, 1110, 1111, 1112},   // slot 3 (top)
};

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kWidthDlu = 440;   // widened to the texts below
constexpr int kHeightDlu = 138;

}  // namespace

int CPackagesDlg::radioId(int slot, int code) {
    if (slot < 1 || slot > 3) return 0;
    for (int i = 0; i < 5; ++i)
        if (kChoices[i].code == code) return kRadioIds[slot - 1][i];
    return 0;
}

CPackagesDlg::CPackagesDlg(const int codes[3], QWidget* parent) : QDialog(parent), codes_{codes[0], codes[1], codes[2]} {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(uiText(kStrPackagesCaption));
    using K = ControlKind;
    // top to bottom: slot 3, 2, 1, as the slots sit in the instrument
    const int groupTitles[3] = {kStrSlot1Group, kStrSlot2Group, kStrSlot3Group};
    QWidget* boxes[3];
    QRadioButton* radios[3][5];
    for (int slot = 3; slot >= 1; --slot) {
        const int y = 7 + (3 - slot) * 36;
        boxes[slot - 1] = buildControl(this, {kNoControlId, K::GroupBox, 7, y, kWidthDlu - 14, 30, groupTitles[slot - 1]});
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < 5; ++i) {
            const Choice& choice = kChoices[i];
            auto* radio = static_cast<QRadioButton*>(buildControl(
                this, {radioId(slot, choice.code), K::RadioButton, 14 + i * 84, y + 13, 82, 10, choice.textId}));
            // a code the dialog does not know leaves the slot without a selected button
            radio->setChecked(codes_[slot - 1] == choice.code);
            group->addButton(radio);
            radios[slot - 1][i] = radio;
            connect(radio, &QRadioButton::clicked, this, [this, slot, code = choice.code] { codes_[slot - 1] = code; });
        }
    }
    // The row of five keeps each text whole in whatever font the desktop gives: the columns
    // widen to the longest text of each, the frames and the window follow.
    int x = dluToPixelsX(14);
    for (int i = 0; i < 5; ++i) {
        int width = dluToPixelsX(82);
        for (auto& slot : radios) width = std::max(width, slot[i]->sizeHint().width());
        for (auto& slot : radios) slot[i]->setGeometry(x, slot[i]->y(), width, slot[i]->height());
        x += width + dluToPixelsX(4);
    }
    const int right = x - dluToPixelsX(4) + dluToPixelsX(7);
    for (QWidget* box : boxes) box->resize(right - box->x(), box->height());
    const int width = right + dluToPixelsX(7);
    auto* ok = static_cast<QPushButton*>(buildControl(this, {kIdOk, K::DefaultButton, 0, 117, 50, 14, kStrOk}));
    auto* cancel = static_cast<QPushButton*>(buildControl(this, {kIdCancel, K::PushButton, 0, 117, 50, 14, kStrCancel}));
    cancel->move(width - dluToPixelsX(7) - cancel->width(), cancel->y());
    ok->move(cancel->x() - dluToPixelsX(7) - ok->width(), ok->y());
    setFixedSize(width, dluToPixelsY(kHeightDlu));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool runPackagesCommand(Emulator& emulator, QWidget* parent, const std::function<int(CPackagesDlg&)>& run) {
    CPackagesDlg dialog(emulator.slotCodes, parent);
    if (run(dialog) != QDialog::Accepted) return false;
    const int codes[3] = {dialog.code(1), dialog.code(2), dialog.code(3)};
    emulator.choosePackages(codes);
    return true;
}

}  // namespace kt
