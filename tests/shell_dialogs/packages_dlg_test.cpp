// The packages dialog and the "Pakiety" command of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/memory.h"
#include "core/menu.h"
#include "panel/control_ids.h"
#include "platform/dialog_layer.h"
#include "project/flowset_save.h"
#include "project/project_file.h"
#include "shell/dialogs/packages_dlg.h"
#include "tests/shell_dialogs/window_fixture.h"

namespace kt {
namespace {

QRadioButton* radio(QWidget& dialog, int slot, int code) {
    return control<QRadioButton>(&dialog, CPackagesDlg::radioId(slot, code));
}

TEST(PackagesDialog, OpensWithTheCodesSelectedAndNoneForAnUnknownCode) {
    const int codes[3] = {1, 7, 3};
    CPackagesDlg dialog(codes);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pakiety"));
    EXPECT_TRUE(radio(dialog, 1, kPackageAnalogInputs10)->isChecked());
    EXPECT_TRUE(radio(dialog, 3, kPackageDiscreteIo)->isChecked());
    for (int code = 0; code <= 4; ++code) EXPECT_FALSE(radio(dialog, 2, code)->isChecked()) << code;
    EXPECT_EQ(dialog.code(2), 7);
    // the ids of the template, slot 3 at the top and slot 1 at the bottom
    const int ids[3][5] = {{1100, 1102, 1098, 1099, 1101}, {1105, 1107, 1104, 1106, 1103}, {1109, 1113, 1110, 1111, 1112}};
    const int order[5] = {kPackageAnalogInputs10, kPackageAnalogInputs5, kPackageAnalogOutputs, kPackageDiscreteIo,
                          kPackageNone};
    for (int slot = 1; slot <= 3; ++slot)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(CPackagesDlg::radioId(slot, order[i]), ids[slot - 1][i]);
    EXPECT_LT(radio(dialog, 3, 0)->y(), radio(dialog, 2, 0)->y());
    EXPECT_LT(radio(dialog, 2, 0)->y(), radio(dialog, 1, 0)->y());
    EXPECT_EQ(radio(dialog, 1, kPackageAnalogOutputs)->text(), QStringLiteral("Wyjścia analogowe"));
    // a click sets the slot's code at once
    radio(dialog, 2, kPackageAnalogInputs5)->click();
    EXPECT_EQ(dialog.code(2), kPackageAnalogInputs5);
}

class PackagesCommand : public test::WindowWithAuxiliaries {
protected:
    // Runs "Pakiety", clicking the given (slot, code) radios, then the button.
    void choose(std::initializer_list<std::pair<int, int>> clicks, int button) {
        aux->runPackagesDialog = [clicks, button](CPackagesDlg& d) {
            d.show();
            for (const auto& [slot, code] : clicks) QTest::mouseClick(radio(d, slot, code), Qt::LeftButton);
            QTest::mouseClick(kt::control<QWidget>(&d, button), Qt::LeftButton);
            return d.result();
        };
        QAction* command = menuCommand(window->menuBar(), kCmdPackages);
        ASSERT_TRUE(command && command->isEnabled());
        command->trigger();
    }
    static int16_t kind(int slot) {
        const DeviceParams& d = memory.structure.device;
        return slot == 1 ? d.slotPackage1 : slot == 2 ? d.slotPackage2 : d.slotPackage3;
    }
};

TEST_F(PackagesCommand, OkWritesThePackageKinds) {
    struct Case {
        std::initializer_list<std::pair<int, int>> clicks;
        int kinds[3];
    } cases[] = {
        {{{1, kPackageNone}, {2, kPackageNone}, {3, kPackageNone}}, {0, 0, 0}},
        {{{2, kPackageAnalogInputs5}}, {8, 10, 1}},
        {{{1, kPackageDiscreteIo}, {3, kPackageAnalogOutputs}, {2, kPackageAnalogInputs10}}, {1, 8, 7}},
    };
    for (const Case& c : cases) {
        for (int s = 0; s < 3; ++s) emulator->slotCodes[s] = s + 1;
        emulator->applyPackageConfiguration(PackageDirection::WindowToStructure);
        choose(c.clicks, 1);
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(kind(slot), c.kinds[slot - 1]) << slot;
            EXPECT_EQ(emulator->slotCodes[slot - 1], Emulator::codeFromSlotKind(c.kinds[slot - 1]));
        }
    }
    // the I/O panel follows: with no packages every group is empty
    choose({{1, kPackageNone}, {2, kPackageNone}, {3, kPackageNone}}, 1);
    EXPECT_EQ(emulator->aiPackage, 0);
    EXPECT_FALSE(control<QRadioButton>(1090)->isEnabled());
}

TEST_F(PackagesCommand, CancelAfterClicksChangesNothing) {
    choose({{1, kPackageNone}, {2, kPackageAnalogInputs5}, {3, kPackageAnalogOutputs}}, 2);
    EXPECT_EQ(emulator->slotCodes[0], 1);
    EXPECT_EQ(emulator->slotCodes[1], 2);
    EXPECT_EQ(emulator->slotCodes[2], 3);
    EXPECT_EQ(kind(1), 8);
    EXPECT_EQ(kind(2), 7);
    EXPECT_EQ(kind(3), 1);
}

TEST_F(PackagesCommand, WhileProgrammingTheMenuReturnsToTheDeviceParameters) {
    tick(30);
    memory.keyCode = 15;   // function + enter
    tick(2);
    memory.keyCode = 0;
    tick(30);
    ASSERT_TRUE(inProgrammingMode());
    selectLayer(1, 9);     // the analog outputs of slot 2
    memory.menu.paramNo = 5;
    choose({{2, kPackageNone}}, 1);
    EXPECT_EQ(memory.menu.currentLayer, 0);
    EXPECT_EQ(memory.menu.paramNo, 1);
    EXPECT_EQ(kind(2), 0);
}

TEST_F(PackagesCommand, AProjectWithAnUnknownSlotCodeOpensTheDialogWithNoSelectionThere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("slot7.ktp")).toStdString();
    project::CFlowsetSave saved;
    emulator->slotCodes[1] = 7;
    ASSERT_TRUE(project::saveProject(path, saved, *emulator, messages));
    emulator->slotCodes[1] = 2;
    project::CFlowsetSave opened;
    ASSERT_TRUE(project::openProject(path, opened, *emulator, messages));
    ASSERT_EQ(emulator->slotCodes[1], 7);
    int checked[3] = {0, 0, 0};
    aux->runPackagesDialog = [&checked](CPackagesDlg& d) {
        for (int slot = 1; slot <= 3; ++slot)
            for (int code = 0; code <= 4; ++code) checked[slot - 1] += radio(d, slot, code)->isChecked();
        return int(QDialog::Rejected);
    };
    menuCommand(window->menuBar(), kCmdPackages)->trigger();
    EXPECT_EQ(checked[0], 1);
    EXPECT_EQ(checked[1], 0);
    EXPECT_EQ(checked[2], 1);
}

}  // namespace
}  // namespace kt
