// The register catalogue as the register browser uses it at start (every row's code, number
// and description) and as it answers typed register numbers (every address of the map).
#include <benchmark/benchmark.h>

#include <charconv>

#include "regscope/catalogue/catalogue.h"

namespace {

void BM_WalkAndFormatAllRows(benchmark::State& state) {
    kt::rsbDescriptions();   // built once at first use, as in the program
    for (auto _ : state) {
        size_t chars = 0;
        for (const kt::RegisterRef& r : kt::catalogue()) {
            const kt::ParamCode code = r.code();
            char number[8];
            const auto end = std::to_chars(number, number + sizeof number, r.registerNumber()).ptr;
            chars += code.view().size() + size_t(end - number) + r.description().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = kt::kCatalogueEntryCount;
}
BENCHMARK(BM_WalkAndFormatAllRows)->Unit(benchmark::kMicrosecond);

void BM_BuildRsbDescriptions(benchmark::State& state) {
    for (auto _ : state) {
        kt::RsbDescriptions table;
        benchmark::DoNotOptimize(table[12].data());
    }
}
BENCHMARK(BM_BuildRsbDescriptions)->Unit(benchmark::kMicrosecond);

template <typename Lookup>
void lookUpEveryAddress(benchmark::State& state, Lookup lookup) {
    for (auto _ : state) {
        int found = 0;
        for (int a = 0; a <= 11423; ++a) found += lookup(a).has_value();
        benchmark::DoNotOptimize(found);
    }
    state.counters["addresses"] = 11424;
}

void BM_LookUpEveryAddress(benchmark::State& state) { lookUpEveryAddress(state, kt::lookupAddress); }
BENCHMARK(BM_LookUpEveryAddress)->Unit(benchmark::kMicrosecond);

// The instrument's own linear rule, for comparison: what an unindexed look-up would cost.
void BM_LookUpEveryAddressByWalk(benchmark::State& state) {
    lookUpEveryAddress(state, kt::lookupAddressByWalk);
}
BENCHMARK(BM_LookUpEveryAddressByWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
