// The emulated controller's slave against a Modbus master over a pseudo-terminal: transactions
// per second of a libmodbus client reading one register, from our slave and, in the same run
// on the same kind of line, from libmodbus's own server; and the slave's own time per frame.
#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <atomic>
#include <thread>

#include "core/memory.h"
#include "link/modbus_rtu.h"
#include "link/modbus_slave.h"
#include "link/pseudo_terminal.h"
#include "link/register_access.h"
#include "link/slave_pump.h"

namespace {

constexpr int kSlave = 1;

modbus_t* client(const kt::PseudoTerminal& pty) {
    modbus_t* ctx = modbus_new_rtu(pty.path().c_str(), 19200, 'E', 8, 1);
    modbus_set_slave(ctx, kSlave);
    if (modbus_connect(ctx) != 0) {
        modbus_free(ctx);
        return nullptr;
    }
    return ctx;
}

void readLoop(benchmark::State& state, modbus_t* ctx) {
    uint16_t reg = 0;
    int64_t failed = 0;
    for (auto _ : state) {
        if (modbus_read_registers(ctx, 1, 1, &reg) != 1) ++failed;
        benchmark::DoNotOptimize(reg);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = double(failed);
    state.counters["transactions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OurSlaveOverPty(benchmark::State& state) {
    kt::resetMemory();
    kt::memory.structure.device.networkAddress = kSlave;
    kt::memory.structure.device.passwordProgramming = 1234;
    kt::PseudoTerminal pty;
    if (!pty.open()) return state.SkipWithError("no pseudo-terminal");
    kt::ControllerRegisters registers;
    kt::ModbusSlave slave(registers);
    slave.setLineSpeed(0);
    std::atomic<bool> stop{false};
    std::thread server([&] {
        kt::SlavePump pump(slave, pty.masterFd());
        while (!stop && pump.pump(20)) {
        }
    });
    modbus_t* ctx = client(pty);
    if (ctx) readLoop(state, ctx);
    else state.SkipWithError("client cannot open the line");
    stop = true;
    server.join();
    if (ctx) {
        modbus_close(ctx);
        modbus_free(ctx);
    }
}
BENCHMARK(BM_OurSlaveOverPty)->Unit(benchmark::kMicrosecond)->UseRealTime();

// libmodbus's server on the same kind of line: it serves the pseudo-terminal's master side
// through its descriptor, as our pump does.
void BM_LibmodbusServerOverPty(benchmark::State& state) {
    kt::PseudoTerminal pty;
    if (!pty.open()) return state.SkipWithError("no pseudo-terminal");
    modbus_t* srv = modbus_new_rtu(pty.path().c_str(), 19200, 'E', 8, 1);
    modbus_set_slave(srv, kSlave);
    modbus_set_socket(srv, pty.masterFd());
    modbus_set_indication_timeout(srv, 0, 20000);
    modbus_mapping_t* mapping = modbus_mapping_new(0, 0, 16, 0);
    mapping->tab_registers[1] = 1234;
    std::atomic<bool> stop{false};
    std::thread server([&] {
        uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
        while (!stop) {
            const int n = modbus_receive(srv, query);
            if (n > 0) modbus_reply(srv, query, n, mapping);
        }
    });
    modbus_t* ctx = client(pty);
    if (ctx) readLoop(state, ctx);
    else state.SkipWithError("client cannot open the line");
    stop = true;
    server.join();
    if (ctx) {
        modbus_close(ctx);
        modbus_free(ctx);
    }
    modbus_set_socket(srv, -1);   // the descriptor belongs to the pseudo-terminal
    modbus_free(srv);
    modbus_mapping_free(mapping);
}
BENCHMARK(BM_LibmodbusServerOverPty)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The slave's own work for one request: recognising the frame, reading the register through
// readParam, building and handing out the reply.
void BM_SlaveAnswerPerFrame(benchmark::State& state) {
    kt::resetMemory();
    kt::memory.structure.device.networkAddress = kSlave;
    kt::ControllerRegisters registers;
    kt::ModbusSlave slave(registers);
    const kt::RegisterRef ref = *kt::lookupAddress(int(state.range(0)));
    const kt::ModbusRequest req = kt::buildRead(kSlave, ref.address, ref.type);
    uint64_t now = 1000000;
    for (auto _ : state) {
        slave.accept(req.bytes, req.length, now);
        auto reply = slave.takeReply(now);
        benchmark::DoNotOptimize(reply);
        now += 10000;
    }
}
BENCHMARK(BM_SlaveAnswerPerFrame)->Arg(1)->Arg(54)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
