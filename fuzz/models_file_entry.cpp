// The models file reader under random text: whatever the bytes, it ends with a result and
// never reads outside them. A file it takes holds only models and traces that pass the same
// checks as typed ones, and written out again it reads back to the very same settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lab/sidecar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kt::lab::LabSettings settings;
    settings.trends.push_back({true, 3, 0, 0, 0});
    const kt::lab::SidecarResult r = kt::lab::parseSidecar(text, settings);
    if (!r.ok()) {
        // a refused file leaves the settings as they were
        if (settings.trends.size() != 1 || !settings.models.empty() || settings.trends[0].loopNumber != 3) std::abort();
        return 0;
    }
    if (settings.models.size() > 62 || settings.trends.size() > 8) std::abort();
    for (const kt::lab::ProcessModel& m : settings.models)
        if (*kt::lab::checkModel(m)) std::abort();
    const std::string again = kt::lab::formatSidecar(settings);
    kt::lab::LabSettings back;
    if (!kt::lab::parseSidecar(again, back).ok() || kt::lab::formatSidecar(back) != again) std::abort();
    return 0;
}
