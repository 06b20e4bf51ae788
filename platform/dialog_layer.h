// What every dialog of both programs is built from. A dialog declares its controls as the
// dialog template gives them (id, kind, rectangle in dialog units, text id) and the builder
// places them, each with its id as its objectName, so code and tests reach a control by id.
// Timers carry their ids the same way ("timer1029"), menus are declared as lists of
// (text id, command id), and every text comes from the program's string table in the current
// language.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include <QString>
#include <QTimer>

#include "platform/dialog_units.h"

class QAction;
class QMenuBar;
class QWidget;

namespace kt {

// The text of a string id in the program's current language, for a widget.
QString uiText(int id);

// A static of the template that the code never addresses (no object name).
constexpr int kNoControlId = -1;

enum class ControlKind {
    PushButton,      // QPushButton
    DefaultButton,   // QPushButton, the dialog's default
    CheckBox,        // QCheckBox
    RadioButton,     // QRadioButton
    GroupBox,        // QGroupBox, the text as its title
    Text,            // QLabel, left aligned
    RightText,       // QLabel, right aligned and centred vertically
    CenteredText,    // QLabel, centred
    Edit,            // QLineEdit
    ReadOnlyEdit,    // QLineEdit, read-only
    DropDownList,    // QComboBox, not editable
    DropDownEdit,    // QComboBox, editable
    ListBox,         // QListWidget
    ProgressBar,     // QProgressBar
    Trackbar,        // QSlider, horizontal
    Picture,         // QLabel without text (a bitmap is set by the dialog)
    RichText,        // QTextEdit, read-only
    Custom,          // made by the dialog's factory (the instrument's own widgets)
};

// One control of a dialog template. The rectangle is in dialog units; with sizeInPixels the
// size is given in pixels (bitmap controls that keep their bitmap's size).
struct ControlSpec {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Text;
    int x = 0, y = 0, width = 0, height = 0;
    int textId = 0;                // string id of the control's text; 0: none
    const char* text = nullptr;    // a fixed text that is no resource ("P1", "1"), when textId is 0
    bool sizeInPixels = false;
    const char* className = nullptr;   // the class of a Custom control ("CNumericEdit")
};

// Makes the widget of a Custom control as a child of parent; the builder names and places it.
using ControlFactory = std::function<QWidget*(const ControlSpec& control, QWidget* parent)>;

// The control's text: the string table's text of textId in the current language, else the
// fixed text.
QString controlText(const ControlSpec& control);
QRect controlRect(const ControlSpec& control);

// Builds one control / the controls in order, as children of parent. The order of the list is
// the order of creation, which is also the tab order and the stacking order.
QWidget* buildControl(QWidget* parent, const ControlSpec& control, const ControlFactory& custom = {});
std::vector<QWidget*> buildControls(QWidget* parent, std::span<const ControlSpec> controls,
                                    const ControlFactory& custom = {});

// The control of an id below a dialog, as its type; nullptr when there is none of that type.
template <typename T = QWidget>
T* control(const QObject* dialog, int id) {
    return dialog ? dialog->findChild<T*>(QString::number(id)) : nullptr;
}

// A window timer with its id: named "timer<id>", found by timer(owner, id).
class IdTimer : public QTimer {
public:
    explicit IdTimer(int id, QObject* owner = nullptr);
    int id() const { return id_; }

private:
    int id_;
};

QTimer* timer(const QObject* owner, int id);
QString timerName(int id);

// A menu of a menu bar: its title's string id and its items, each item's text id and
// command id, and whether a separator stands above it.
struct MenuItemSpec {
    int textId = 0;
    int command = 0;
    bool separatorBefore = false;
};
struct MenuSpec {
    int textId = 0;
    std::vector<MenuItemSpec> items;
};

// The menu bar of a menu resource: object name menuId, each item an action named by its
// command id. The commands start disabled unless commandsEnabled: a window enables the
// commands it carries out.
QMenuBar* buildMenuBar(QWidget* parent, int menuId, std::initializer_list<MenuSpec> menus, bool commandsEnabled = false);

// The action of a command id below a window or menu bar, or nullptr.
QAction* menuCommand(const QObject* root, int commandId);
QAction* menuCommand(QMenuBar* bar, int commandId);   // for callers that see QMenuBar declared only

}  // namespace kt
