// The dialog layer: controls built from a template list, found by id, with their texts in the
// current language; timers and menu commands by id; and the shared dialog fixture.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "platform/dialog_layer.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/support/dialog_fixture.h"

namespace kt {
namespace {

using K = ControlKind;

// A small settings dialog as a template gives it.
constexpr ControlSpec kTemplate[] = {
    {kNoControlId, K::GroupBox, 5, 5, 100, 40, kStrGroupDiscreteInputs},
    {1011, K::RadioButton, 10, 15, 30, 10, 0, "Brak"},
    {1012, K::RadioButton, 45, 15, 30, 10, 0, "Even"},
    {1103, K::CheckBox, 10, 28, 90, 10, kStrMenuSave},
    {kNoControlId, K::Text, 5, 50, 60, 8, 0, "Numer"},
    {1081, K::Edit, 70, 50, 30, 12},
    {1077, K::DropDownEdit, 5, 65, 60, 60},
    {1045, K::Trackbar, 5, 80, 100, 12},
    {1, K::DefaultButton, 5, 100, 50, 14, 0, "OK"},
    {2, K::Custom, 60, 100, 50, 14, 0, nullptr, false, "CPictureButton"},
    {3, K::Picture, 110, 5, 20, 20, 0, nullptr, true},
};

class SettingsDlg : public QDialog {
public:
    explicit SettingsDlg(MessageSink& messages) : messages_(messages) {
        buildControls(this, kTemplate, [](const ControlSpec& control, QWidget* parent) -> QWidget* {
            if (std::string_view(control.className) == "CPictureButton") return new QPushButton(parent);
            return nullptr;
        });
        connect(control<QPushButton>(this, 1), &QPushButton::clicked, this, [this] {
            if (control<QLineEdit>(this, 1081)->text().toInt() <= 0) messages_.showMessage(kStrInvalidNumber, MessageIcon::Exclamation);
            else accept();
        });
        connect(&timer1030, &QTimer::timeout, this, [this] { ++ticks; });
        connect(control<QPushButton>(this, 2), &QPushButton::clicked, this, [this] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No, this);
            answer = box.exec();
        });
    }
    IdTimer timer1030{1030, this};
    int ticks = 0;
    int answer = -1;

private:
    MessageSink& messages_;
};

class DialogLayer : public test::DialogFixture {};

TEST_F(DialogLayer, BuildsTheTemplateWithIdsKindsPlacesAndTexts) {
    SettingsDlg dlg(messages);
    open(dlg);
    EXPECT_NE(find<QRadioButton>(1011), nullptr);
    EXPECT_EQ(find<QCheckBox>(1103)->text(), QStringLiteral("Zapisz"));    // by string id
    EXPECT_EQ(find<QRadioButton>(1012)->text(), QStringLiteral("Even"));   // fixed text
    EXPECT_TRUE(find<QComboBox>(1077)->isEditable());
    EXPECT_EQ(find<QSlider>(1045)->orientation(), Qt::Horizontal);
    EXPECT_TRUE(find<QPushButton>(1)->isDefault());
    EXPECT_EQ(control<QCheckBox>(&dlg, 1081), nullptr);   // typed: an edit is no check box
    // rectangles in dialog units, or a pixel size for bitmaps
    EXPECT_EQ(find(1081)->geometry(), dluRect(70, 50, 30, 12));
    EXPECT_EQ(find(3)->geometry(), QRect(dluPoint(110, 5), QSize(20, 20)));
    // the template's statics carry no id
    const auto boxes = dlg.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->objectName().isEmpty());
    EXPECT_EQ(boxes[0]->title(), QStringLiteral("Wejścia dyskretne"));
    // creation order is the template's: it is the tab order
    EXPECT_EQ(find(1011)->nextInFocusChain(), find(1012));
}

TEST_F(DialogLayer, TextsFollowTheCurrentLanguage) {
    ASSERT_TRUE(zuredirozStrings().replace(kStrMenuSave, "Save"));
    SettingsDlg dlg(messages);
    zuredirozStrings().clearLanguage();
    open(dlg);
    EXPECT_EQ(textOf(1103), "Save");
    EXPECT_EQ(uiText(kStrMenuSave), QStringLiteral("Zapisz"));
}

TEST_F(DialogLayer, TheFixtureClicksTypesAndRecordsMessages) {
    SettingsDlg dlg(messages);
    open(dlg);
    type(1081, "0");
    click(1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].stringId, kStrInvalidNumber);
    EXPECT_EQ(messages.messages[0].text, "Nieprawidłowy format danych");
    EXPECT_EQ(messages.messages[0].title, "Zurediroz");
    EXPECT_TRUE(dlg.isVisible());
    type(1081, "12");
    EXPECT_EQ(textOf(1081), "12");
    type(1077, "COM3");
    EXPECT_EQ(textOf(1077), "COM3");
    click(1);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // a disabled control takes no click
    find(1103)->setEnabled(false);
    click(1103);
    EXPECT_FALSE(find<QCheckBox>(1103)->isChecked());
}

TEST_F(DialogLayer, TimersAndModalWindowsByTheFixture) {
    SettingsDlg dlg(messages);
    open(dlg);
    EXPECT_EQ(timerOf(1030), &dlg.timer1030);
    EXPECT_EQ(dlg.timer1030.id(), 1030);
    EXPECT_EQ(dlg.timer1030.objectName(), QStringLiteral("timer1030"));
    fire(1030);
    fire(1030);
    EXPECT_EQ(dlg.ticks, 2);
    whenModalOpens([](QWidget* box) {
        auto* b = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(b, nullptr);
        b->button(QMessageBox::No)->click();
    });
    click(2);
    EXPECT_EQ(dlg.answer, QMessageBox::No);
}

TEST_F(DialogLayer, MenuBarFromItsDeclaration) {
    QWidget owner;
    QMenuBar* bar = buildMenuBar(&owner, 128,
                                 {{kStrMenuFile, {{kStrMenuOpen, 32775}, {kStrMenuClose, 32771, true}}},
                                  {kStrMenuHelp, {{kStrMenuAbout, 32773}}}},
                                 true);
    EXPECT_EQ(bar->objectName(), QStringLiteral("128"));
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("Plik"));
    const QList<QAction*> file = bar->actions()[0]->menu()->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0]->objectName(), QStringLiteral("32775"));
    EXPECT_TRUE(file[1]->isSeparator());
    EXPECT_EQ(file[2]->text(), QStringLiteral("Zamknij"));
    EXPECT_TRUE(file[2]->isEnabled());
    EXPECT_EQ(menuCommand(&owner, 32773)->text(), QStringLiteral("O programie"));
    EXPECT_EQ(menuCommand(bar, 1), nullptr);
}

}  // namespace
}  // namespace kt
