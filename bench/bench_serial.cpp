// The serial port over a pseudo-terminal: the time from the far end's last byte to its hand-over
// to the owner, the bytes per second handed over, and what a monitoring port costs while the
// line is silent.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "tests/link/serial_test_support.h"

namespace {

using namespace std::chrono_literals;
using kt::CSerialPort;
using kt::test::PortOverride;
using kt::test::PtyPair;
using kt::test::QueueOwner;

constexpr unsigned kBenchPort = 240;

struct Link {
    Link() : over(kBenchPort, pty.path) {
        port.open(&owner, kBenchPort, 115200, 'N', 8, 1, kt::kEvRxChar, 512);
        port.startMonitoring();
    }
    PtyPair pty;
    QueueOwner owner;
    PortOverride over;
    CSerialPort port;
};

// One byte at a time, as the last byte of a reply: written on the far end, then the owner's
// thread runs until that byte was handed to it.
void BM_LastByteToOwner(benchmark::State& state) {
    Link link;
    std::vector<double> micros;
    for (auto _ : state) {
        const std::size_t want = link.owner.bytes.size() + 1;
        const auto t0 = std::chrono::steady_clock::now();
        link.pty.send({0x5A});
        link.owner.pumpUntil([&] { return link.owner.bytes.size() >= want; });
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_LastByteToOwner)->UseManualTime()->Iterations(5000);

// A burst of 100,000 bytes, every one handed over and waited for.
void BM_BurstDelivered(benchmark::State& state) {
    Link link;
    std::vector<std::uint8_t> burst(100000, 0xA5);
    for (auto _ : state) {
        link.owner.bytes.clear();
        std::thread farEnd([&] { link.pty.send(burst); });
        link.owner.pumpUntil([&] { return link.owner.bytes.size() >= burst.size(); }, 60s);
        farEnd.join();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * burst.size()));
}
BENCHMARK(BM_BurstDelivered)->Unit(benchmark::kMillisecond)->Iterations(5);

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A monitoring port on a silent line: the process's CPU time while it waits 2 s.
void BM_IdleMonitoring(benchmark::State& state) {
    Link link;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = processCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(2s);
        cpu += processCpuSeconds() - c0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["cpu_us_per_s"] = 1e6 * cpu / wall;
}
BENCHMARK(BM_IdleMonitoring)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
