// Open and save of a fully populated project: every record of every layer with non-zero
// parameters, a captioned and placed block for each, a schematic of lines, full tables.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "project/flowset_save.h"
#include "project/layer_objects.h"
#include "project/line.h"
#include "project/messages.h"
#include "project/project_file.h"
#include "project/project_mapping.h"

namespace {

using namespace kt;

struct SilentMessages : MessageSink {
    void present(const Message&) override {}
};

void populate(Emulator& emulator, project::CFlowsetSave& p) {
    resetMemory();
    emulator.start();
    for (int layer = 1; layer <= 10; ++layer)
        for (int r = 0; r < recordCount(layer); ++r)
            for (int i = firstParam(layer); i <= lastParam(layer); ++i) writeParam(layer, r, i, float(1 + (r + i) % 5));
    for (int row = 0; row < kTableRows; ++row)
        for (int i = 1; i <= 5; ++i) writeParam(kCodeTables, 0, row * 5 + i, float(row + i));
    for (int i = 0; i < 200; ++i) p.lines.push_back(std::make_unique<project::CLine>());
    copyMemoryToProject(emulator, p);
    for (int layer = 1; layer <= 10; ++layer)
        for (auto& o : *p.layerArray(layer)) {
            auto& block = static_cast<project::CLayerObject&>(*o);
            block.label = "Blok " + std::to_string(block.channel) + " – zażółć";
            block.position = {block.channel * 10, layer * 40};
        }
}

std::string benchPath() { return "/tmp/bench_project_" + std::to_string(::getpid()) + ".ktp"; }

void BM_SaveProject(benchmark::State& state) {
    VirtualClock clock;
    Emulator emulator(clock);
    project::CFlowsetSave p;
    populate(emulator, p);
    SilentMessages messages;
    const std::string path = benchPath();
    for (auto _ : state)
        if (!project::saveProject(path, p, emulator, messages)) state.SkipWithError("save failed");
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state) {
    VirtualClock clock;
    Emulator emulator(clock);
    project::CFlowsetSave p;
    populate(emulator, p);
    SilentMessages messages;
    const std::string path = benchPath();
    project::saveProject(path, p, emulator, messages);
    for (auto _ : state)
        if (!project::openProject(path, p, emulator, messages)) state.SkipWithError("open failed");
    std::remove(path.c_str());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
