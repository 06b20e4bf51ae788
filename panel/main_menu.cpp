#include "panel/main_menu.h"

#include <QMenuBar>

#include "panel/control_ids.h"
#include "resources/string_ids.h"

namespace kt {

QMenuBar* buildMainMenu(QWidget* parent) {
    return buildMenuBar(parent, 135,
                        {
                            {kStrMenuFile,
                             {{kStrMenuOpen, kCmdOpen},
                              {kStrMenuSave, kCmdSave},
                              {kStrMenuRunFlowset, kCmdRunFlowset, true},
                              {kStrMenuRunRegscope, kCmdRunRegscope},
                              {kStrMenuClose, kCmdClose, true}}},
                            {kStrMenuView, {{kStrMenuRsb, kCmdRsbViewer}}},
                            {kStrMenuSettings, {{kStrMenuPackages, kCmdPackages}, {kStrMenuLanguage, kCmdLanguage}}},
                            {kStrMenuDevice,
                             {{kStrMenuSendStructure, kCmdSendStructure},
                              {kStrMenuReceiveStructure, kCmdReceiveStructure},
                              {kStrMenuModbusSlave, kCmdModbusSlave, true}}},
                            {kStrMenuHelp, {{kStrMenuAbout, kCmdAbout}}},
                        });
}

}  // namespace kt
