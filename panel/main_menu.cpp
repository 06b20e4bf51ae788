#include "panel/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "panel/control_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace kt {

namespace {

QString text(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

struct Item {
    int itemText;
    int command;
    bool separatorBefore;
};

void addItems(QMenu* menu, std::initializer_list<Item> items) {
    for (const Item& it : items) {
        if (it.separatorBefore) menu->addSeparator();
        QAction* action = menu->addAction(text(it.itemText));
        action->setObjectName(QString::number(it.command));
        // The window enables the commands it carries out.
        action->setEnabled(false);
    }
}

}  // namespace

QMenuBar* buildMainMenu(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("135"));
    addItems(bar->addMenu(text(kStrMenuFile)), {{kStrMenuOpen, kCmdOpen, false},
                                                 {kStrMenuSave, kCmdSave, false},
                                                 {kStrMenuRunFlowset, kCmdRunFlowset, true},
                                                 {kStrMenuRunRegscope, kCmdRunRegscope, false},
                                                 {kStrMenuClose, kCmdClose, true}});
    addItems(bar->addMenu(text(kStrMenuView)), {{kStrMenuRsb, kCmdRsbViewer, false}});
    addItems(bar->addMenu(text(kStrMenuSettings)), {{kStrMenuPackages, kCmdPackages, false},
                                                     {kStrMenuLanguage, kCmdLanguage, false}});
    addItems(bar->addMenu(text(kStrMenuDevice)), {{kStrMenuSendStructure, kCmdSendStructure, false},
                                                   {kStrMenuReceiveStructure, kCmdReceiveStructure, false}});
    addItems(bar->addMenu(text(kStrMenuHelp)), {{kStrMenuAbout, kCmdAbout, false}});
    return bar;
}

QAction* menuCommand(QMenuBar* bar, int commandId) {
    if (!bar) return nullptr;
    return bar->findChild<QAction*>(QString::number(commandId));
}

}  // namespace kt
