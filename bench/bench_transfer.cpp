// A whole structure receive from the test slave over a pseudo-terminal: the wall time, and its
// ratio to the transfer's own pacing floor (6156 registers x the 2 ms pause after each reply).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "link/modbus_rtu.h"
#include "link/transfer_session.h"
#include "resources/message_record.h"
#include "tests/link/serial_test_support.h"
#include "tests/link/transfer/known_structure.h"

namespace {

void BM_WholeReceive(benchmark::State& state) {
    const auto known = kt::test::writeKnownStructure();
    kt::test::PtyPair pty;
    kt::test::ModbusTestSlave slave(pty.master, 1);
    kt::test::fillSlave(slave, known);
    slave.start();
    kt::ControllerRegisters regs;
    double wall = 0;
    for (auto _ : state) {
        kt::resetMemory();
        kt::MessageRecorder messages;
        kt::TransferSessionSettings s;
        s.port = pty.path;
        s.slave = 1;
        const auto t0 = std::chrono::steady_clock::now();
        const kt::TransferEnd end = kt::runTransferSession(s, regs, messages);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (end.messageId != 114) state.SkipWithError("the receive did not complete");
    }
    const double perRun = wall / static_cast<double>(state.iterations());
    const double floor = kt::kCatalogueEntryCount * 0.002;
    state.counters["wall_s"] = perRun;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = perRun / floor;
    state.counters["per_register_ms"] = 1000.0 * perRun / kt::kCatalogueEntryCount;
}
BENCHMARK(BM_WholeReceive)->Unit(benchmark::kSecond)->Iterations(2);

// The slave's answer as the transfer sees it: a read request written to the port until the
// last byte of the reply was handed to the owner, without the transfer's pause.
void BM_OneRegisterAnswer(benchmark::State& state) {
    kt::test::PtyPair pty;
    kt::test::ModbusTestSlave slave(pty.master, 1);
    kt::test::fillSlave(slave);
    slave.start();
    kt::test::QueueOwner owner;
    kt::CSerialPort port;
    port.openPath(&owner, pty.path, 19200, 'E', 8, 1, kt::kEvRxChar, 512);
    port.startMonitoring();
    const kt::ModbusRequest req = kt::buildRead(1, 54, kt::ParamType::Float);
    std::vector<double> micros;
    for (auto _ : state) {
        owner.bytes.clear();
        const auto t0 = std::chrono::steady_clock::now();
        port.write(req.bytes, req.length);
        owner.pumpUntil([&] { return owner.bytes.size() >= req.replyLength; });
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_OneRegisterAnswer)->UseManualTime()->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
