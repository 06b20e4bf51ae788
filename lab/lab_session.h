// The models and the trend record of the project that is open, and what opening and saving
// a project does to them. kt350sim and the window call the same functions, so a project
// opened in either runs on the same models.
#pragma once

#include <string>
#include <vector>

#include "lab/process_model.h"
#include "lab/sidecar.h"
#include "lab/trend_buffer.h"

namespace kt::lab {

// A project has been opened from projectPath: the models beside it replace the ones running;
// a refused file leaves no models and says why. Without a models file the window's models go
// with the old project, while a script's plants (keepWithoutFile) stay as the script set them.
SidecarResult loadModelsBeside(const std::string& projectPath, ModelSet& models, int cycleMs,
                               std::vector<TrendEntry>* trends = nullptr, bool keepWithoutFile = false,
                               bool* present = nullptr);

// A project has been saved to projectPath: its models (and trends) go beside it. Nothing is
// written when there is nothing to keep and no models file there yet. False when the file
// could not be written.
bool saveModelsBeside(const std::string& projectPath, const ModelSet& models, const std::vector<TrendEntry>& trends);

// The trend entries resolved into traces: a loop gives its PV, set point and output; at most
// kMaxTraces are kept.
std::vector<TraceSpec> resolveTrends(const std::vector<TrendEntry>& entries);
// A parameter's own trace (label "L.R.P").
TraceSpec parameterTrace(int layer, int record, int param);

}  // namespace kt::lab
