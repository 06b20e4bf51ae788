#include "sim/project_commands.h"

#include <memory>

#include "project/flowset_save.h"
#include "resources/message.h"
#include "resources/string_table.h"
#include "project/project_file.h"
#include "sim/runner.h"

namespace kt::sim {

namespace {

class RunnerMessages : public MessageSink {
public:
    explicit RunnerMessages(Runner& runner) : runner_(runner) {}
    void present(const Message& message) override { runner_.showMessage(message.id, programStrings().format(message)); }

private:
    Runner& runner_;
};

}  // namespace

void addProjectCommands(Runner& runner) {
    // One root object for the whole run, as the window keeps one: what an open read stays in it
    // and is carried into the next save.
    auto project = std::make_shared<project::CFlowsetSave>();
    runner.addCommand("load", [project](Runner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) return r.scriptError("load needs one file name");
        RunnerMessages messages(r);
        project::openProject(args[0], *project, r.emulator(), messages);
        return true;
    });
    runner.addCommand("save", [project](Runner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) return r.scriptError("save needs one file name");
        RunnerMessages messages(r);
        project::saveProject(args[0], *project, r.emulator(), messages);
        return true;
    });
}

}  // namespace kt::sim
