#include "platform/dialog_layer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>

#include "resources/string_table.h"

namespace kt {

QString uiText(int id) {
    const std::string_view t = programStrings().text(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

QString controlText(const ControlSpec& control) {
    if (control.textId != 0) return uiText(control.textId);
    return control.text ? QString::fromUtf8(control.text) : QString();
}

QRect controlRect(const ControlSpec& control) {
    if (control.sizeInPixels) return {dluPoint(control.x, control.y), QSize(control.width, control.height)};
    return dluRect(control.x, control.y, control.width, control.height);
}

namespace {

QLabel* label(const QString& text, QWidget* parent, Qt::Alignment alignment) {
    auto* l = new QLabel(text, parent);
    if (alignment) l->setAlignment(alignment);
    return l;
}

QWidget* makeWidget(QWidget* parent, const ControlSpec& control, const ControlFactory& custom) {
    const QString text = controlText(control);
    switch (control.kind) {
    case ControlKind::PushButton: return new QPushButton(text, parent);
    case ControlKind::DefaultButton: {
        auto* b = new QPushButton(text, parent);
        b->setDefault(true);
        return b;
    }
    case ControlKind::CheckBox: return new QCheckBox(text, parent);
    case ControlKind::RadioButton: return new QRadioButton(text, parent);
    case ControlKind::GroupBox: return new QGroupBox(text, parent);
    case ControlKind::Text: return label(text, parent, {});
    case ControlKind::RightText: return label(text, parent, Qt::AlignRight | Qt::AlignVCenter);
    case ControlKind::CenteredText: return label(text, parent, Qt::AlignCenter);
    case ControlKind::Edit: return new QLineEdit(text, parent);
    case ControlKind::ReadOnlyEdit: {
        auto* e = new QLineEdit(text, parent);
        e->setReadOnly(true);
        return e;
    }
    case ControlKind::DropDownList:
    case ControlKind::DropDownEdit: {
        auto* c = new QComboBox(parent);
        c->setEditable(control.kind == ControlKind::DropDownEdit);
        return c;
    }
    case ControlKind::ListBox: return new QListWidget(parent);
    case ControlKind::ProgressBar: return new QProgressBar(parent);
    case ControlKind::Trackbar: return new QSlider(Qt::Horizontal, parent);
    case ControlKind::Picture: return new QLabel(parent);
    case ControlKind::RichText: {
        auto* t = new QTextEdit(parent);
        t->setReadOnly(true);
        return t;
    }
    case ControlKind::Custom: return custom ? custom(control, parent) : nullptr;
    }
    return nullptr;
}

}  // namespace

QWidget* buildControl(QWidget* parent, const ControlSpec& control, const ControlFactory& custom) {
    QWidget* w = makeWidget(parent, control, custom);
    if (!w) return nullptr;
    if (control.id != kNoControlId) w->setObjectName(QString::number(control.id));
    w->setGeometry(controlRect(control));
    return w;
}

std::vector<QWidget*> buildControls(QWidget* parent, std::span<const ControlSpec> controls, const ControlFactory& custom) {
    std::vector<QWidget*> built;
    built.reserve(controls.size());
    for (const ControlSpec& control : controls) built.push_back(buildControl(parent, control, custom));
    return built;
}

QString timerName(int id) { return QStringLiteral("timer%1").arg(id); }

IdTimer::IdTimer(int id, QObject* owner) : QTimer(owner), id_(id) { setObjectName(timerName(id)); }

QTimer* timer(const QObject* owner, int id) { return owner ? owner->findChild<QTimer*>(timerName(id)) : nullptr; }

QMenuBar* buildMenuBar(QWidget* parent, int menuId, std::initializer_list<MenuSpec> menus, bool commandsEnabled) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QString::number(menuId));
    for (const MenuSpec& m : menus) {
        QMenu* menu = bar->addMenu(uiText(m.textId));
        for (const MenuItemSpec& it : m.items) {
            if (it.separatorBefore) menu->addSeparator();
            QAction* action = menu->addAction(uiText(it.textId));
            action->setObjectName(QString::number(it.command));
            action->setEnabled(commandsEnabled);
        }
    }
    return bar;
}

QAction* menuCommand(const QObject* root, int commandId) {
    return root ? root->findChild<QAction*>(QString::number(commandId)) : nullptr;
}

QAction* menuCommand(QMenuBar* bar, int commandId) { return menuCommand(static_cast<const QObject*>(bar), commandId); }

}  // namespace kt
