#include "lab/lab_session.h"

#include <cerrno>
#include <sys/stat.h>

namespace kt::lab {

SidecarResult loadModelsBeside(const std::string& projectPath, ModelSet& models, int cycleMs,
                               std::vector<TrendEntry>* trends, bool keepWithoutFile, bool* presentOut) {
    LabSettings settings;
    bool present = false;
    const SidecarResult r = readSidecar(sidecarPath(projectPath), settings, &present);
    if (presentOut) *presentOut = present;
    if (!present && r.ok() && keepWithoutFile) return r;
    models.clear();
    if (trends) trends->clear();
    if (!r.ok()) return r;
    uint64_t samples = 0;
    for (const ProcessModel& m : settings.models) samples += delaySamples(m.deadTime, cycleMs);
    if (samples > kMaxDelaySamples) return {SidecarError::DelayTooLong, 0};
    for (ProcessModel& m : settings.models) models.install(std::move(m), cycleMs);
    if (trends) *trends = std::move(settings.trends);
    return r;
}

bool saveModelsBeside(const std::string& projectPath, const ModelSet& models, const std::vector<TrendEntry>& trends) {
    const std::string path = sidecarPath(projectPath);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (models.empty() && trends.empty() && !exists) return true;
    LabSettings s;
    s.models = models.models();
    s.trends = trends;
    return writeSidecar(path, s);
}

TraceSpec parameterTrace(int layer, int record, int param) {
    return {layer, record, param, 1.0, 0.0,
            std::to_string(layer) + "." + std::to_string(record) + "." + std::to_string(param)};
}

std::vector<TraceSpec> resolveTrends(const std::vector<TrendEntry>& entries) {
    std::vector<TraceSpec> out;
    for (const TrendEntry& e : entries) {
        std::vector<TraceSpec> add = e.loop ? loopTraces(e.loopNumber - 1)
                                            : std::vector<TraceSpec>{parameterTrace(e.layer, e.record, e.param)};
        for (TraceSpec& t : add)
            if (out.size() < size_t(kMaxTraces)) out.push_back(std::move(t));
    }
    return out;
}

}  // namespace kt::lab
