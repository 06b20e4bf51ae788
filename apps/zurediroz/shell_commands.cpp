#include "apps/zurediroz/shell_commands.h"

#include <cstdlib>

#include <QAction>
#include <QWidget>

#include "panel/dovidezoz_dlg.h"
#include "platform/dialog_layer.h"
#include "platform/program_folder.h"
#include "project/ui/project_commands_ui.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"
#include "shell/process_start.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/language_dlg.h"

namespace kt::app {

namespace {

void sibling(MessagePresenter& messages, ShellCommands& commands, const char* name, int notFound, int failed) {
    const int result = commands.startProgram ? commands.startProgram(name) : startSiblingProgram(name);
    if (const int id = shell::siblingMessageId(result, notFound, failed)) messages.showMessage(id, MessageIcon::Exclamation);
}

}  // namespace

bool openProjectAtStart(CDovidezozDlg& window, MessagePresenter& messages, const QString& file) {
    const bool opened = project::ui::openProjectInteractive(&window, window.emulator(), window.project(),
                                                            window.timer1029, messages,
                                                            [file](QWidget*, project::ui::FileDialogKind) { return file; });
    // what opens beside a project (its process models) follows, as after "Otwórz"
    if (opened && window.projectOpened) window.projectOpened(file);
    return opened;
}

int startSiblingProgram(const std::string& name) {
    return shell::startSibling(name, programFolder().string(), std::getenv("PATH"));
}

void bindShellCommands(QWidget* window, MessagePresenter& messages, ShellCommands& commands) {
    auto bind = [window](int command, std::function<void()> action) {
        if (QAction* a = menuCommand(window, command)) {
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, window, std::move(action));
        }
    };
    bind(kCmdAbout, [window, &commands] {
        shell::ui::CAboutDlg dlg(shell::ui::AboutProgram::Zurediroz, shell::ui::zuredirozVersionText(), window);
        if (commands.opener) dlg.setOpener(commands.opener);
        dlg.exec();
    });
    bind(kCmdRunFlowset, [&messages, &commands] {
        sibling(messages, commands, "flowset", kStrFlowsetNotFound, kStrFlowsetFailed);
    });
    bind(kCmdRunRegscope, [&messages, &commands] {
        sibling(messages, commands, "regscope", kStrRegscopeNotFound, kStrRegscopeFailed);
    });
    bind(kCmdLanguage, [window, &commands] {
        commands.language = shell::ui::CLanguageDlg::choose(uiText(kStrAppTitle), commands.language, window);
    });
}

}  // namespace kt::app
