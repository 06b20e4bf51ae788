#include "sim/project_commands.h"

#include <memory>

#include "project/flowset_save.h"
#include "resources/message.h"
#include "resources/string_table.h"
#include "project/project_file.h"
#include "resources/string_ids.h"
#include "lab/lab_session.h"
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
    // the traces the models file names, carried from an open into the next save
    auto trends = std::make_shared<std::vector<lab::TrendEntry>>();
    runner.addCommand("load", [project, trends](Runner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) return r.scriptError("load needs one file name");
        RunnerMessages messages(r);
        if (project::openProject(args[0], *project, r.emulator(), messages)) {
            // the process models beside the project take over, as in the window
            const lab::SidecarResult models = lab::loadModelsBeside(args[0], r.models(), r.cycleMilliseconds(), trends.get(),
                                                                  /*keepWithoutFile=*/true);
            if (!models.ok())
                RunnerMessages(r).present(lab::sidecarMessage(lab::sidecarPath(args[0]), models));
        }
        return true;
    });
    // A trace the models file keeps for the trends window; kt350sim only carries it.
    runner.addCommand("trend", [trends](Runner& r, const std::vector<std::string>& args) {
        std::string line = "kt350-models 1\ntrend";
        for (const std::string& a : args) line += " " + a;
        lab::LabSettings parsed;
        if (!lab::parseSidecar(line + "\n", parsed).ok() || parsed.trends.size() != 1)
            return r.scriptError("trend needs loop N (1..8) or L R P of a parameter");
        if (trends->size() >= size_t(lab::kMaxTraces)) return r.scriptError("at most 8 trends");
        trends->push_back(parsed.trends[0]);
        return true;
    });
    runner.addCommand("save", [project, trends](Runner& r, const std::vector<std::string>& args) {
        if (args.size() != 1) return r.scriptError("save needs one file name");
        RunnerMessages messages(r);
        if (project::saveProject(args[0], *project, r.emulator(), messages) &&
            !lab::saveModelsBeside(args[0], r.models(), *trends))
            RunnerMessages(r).showMessage(kStrLabModelsSaveFailed, MessageIcon::Error, lab::sidecarPath(args[0]));
        return true;
    });
}

}  // namespace kt::sim
