// What the transfer tests share: a controller structure whose every value survives
// writeParam/readParam, the test slave filled with it, and a driver that runs the transfer's
// state machine against the slave in memory on virtual time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "core/memory.h"
#include "core/params.h"
#include "link/register_access.h"
#include "link/structure_transfer.h"
#include "modbus_test_slave.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::test {

// A value for every catalogue entry that the controller memory holds exactly and that its
// descriptor allows (so the firmware and a project keep it): inside min..max, below the
// signed limits of the narrowest fields, floats with few mantissa bits. Neighbouring entries
// get different values, so a value stored under the wrong register shows.
inline float candidateValue(const RegisterRef& r, int attempt) {
    const int i = r.index + 7 * attempt;
    double lo = 0, hi = r.type == ParamType::Float ? 1000.0 : r.type == ParamType::Byte ? 127.0 : 32000.0;
    const ParamLocation l = firmwareLocation(r);
    if (const ParamRef p = resolveParam(l.layerCode, l.record, l.paramNo); p.descriptor && attempt == 0) {
        if (p.descriptor->max > p.descriptor->min) {
            lo = std::max<double>(lo, p.descriptor->min);
            hi = std::min<double>(hi, p.descriptor->max);
        }
    }
    if (hi < lo) hi = lo;
    if (r.type == ParamType::Float) {
        const double steps = std::max(1.0, (hi - lo) * 4.0);
        return static_cast<float>(lo + std::fmod(static_cast<double>(i), steps) * 0.25);
    }
    const double span = std::floor(hi) - std::ceil(lo) + 1;
    return static_cast<float>(std::ceil(lo) + std::fmod(static_cast<double>(i * 13 + attempt), std::max(1.0, span)));
}

// Writes a known structure into the controller memory (from zero) and returns every entry's
// value as readParam gives it, by register address.
inline std::map<std::uint16_t, float> writeKnownStructure() {
    resetMemory();
    ControllerRegisters regs;
    std::map<std::uint16_t, float> values;
    for (int attempt = 0; attempt < 3; ++attempt)
        for (const RegisterRef& r : catalogue()) {
            if (attempt > 0 && regs.read(r) == values[r.address]) continue;
            values[r.address] = candidateValue(r, attempt);
            regs.write(r, values[r.address]);
        }
    // A controller as it comes: its own firmware version, and the slots holding packages the
    // emulator knows (analog inputs, analog outputs, discrete I/O).
    const std::pair<int, float> device[] = {{25, 221}, {26, 22}, {27, 8}, {28, 7}, {29, 1}};
    for (const auto& [address, v] : device) regs.write(*lookupAddress(address), v);
    for (const RegisterRef& r : catalogue()) values[r.address] = regs.read(r);
    return values;
}

// The slave's table: every register of the map, with `values` or zero.
inline void fillSlave(ModbusTestSlave& slave, const std::map<std::uint16_t, float>& values = {}) {
    for (const RegisterRef& r : catalogue()) {
        ModbusTestSlave::Cell c;
        c.isFloat = r.type == ParamType::Float;
        const auto it = values.find(r.address);
        const float v = it == values.end() ? 0.0f : it->second;
        c.real = v;
        c.word = static_cast<std::uint16_t>(static_cast<int>(v));
        slave.cells[r.address] = c;
    }
}

// The slave's value of a register as the controller would report it to readParam's side.
inline float slaveValue(ModbusTestSlave& slave, const RegisterRef& r) {
    const ModbusTestSlave::Cell c = slave.cell(r.address);
    return c.isFloat ? c.real : static_cast<float>(c.word);
}

// Registers kept in a table by address, for tests that must not touch the controller memory.
class TableRegisters final : public RegisterAccess {
public:
    float read(const RegisterRef& r) override { return values[r.address]; }
    void write(const RegisterRef& r, float v) override {
        values[r.address] = v;
        writes.push_back(r.address);
    }
    std::map<std::uint16_t, float> values;
    std::vector<std::uint16_t> writes;
};

// Runs the state machine against a slave in memory. Time is virtual: a pause or the reply
// timer elapses at once when nothing else is pending, and the driver keeps what was asked.
class VirtualLink final : public TransferDriver {
public:
    VirtualLink(ModbusTestSlave& slave, RegisterAccess& regs) : slave_(slave), transfer(*this, regs) {}

    void sendBytes(const std::uint8_t* bytes, std::size_t length) override {
        std::vector<std::uint8_t> frame(bytes, bytes + length);
        requests.push_back(frame);
        requestTimes.push_back(now);
        if (frame.size() >= 4 && frame[0] == slaveAddress) {
            std::vector<std::uint8_t> reply = slave_.respond(frame);
            if (replyFilter) replyFilter(frame, reply);
            pending.insert(pending.end(), reply.begin(), reply.end());
        }
    }
    void startReplyTimer(int ms) override {
        timerMs = ms;
        timerRunning = true;
    }
    void stopReplyTimer() override { timerRunning = false; }
    void startPause(int ms) override {
        pauses.push_back(ms);
        pauseMs = ms;
    }
    void showAddress(int address) override { shown.push_back(address); }
    void stepProgress() override { ++progress; }
    void finished(const TransferEnd& e) override {
        end = e;
        ended = true;
    }

    // Delivers replies, lets pauses and timeouts elapse, until the transfer has ended.
    void run(TransferDirection direction, std::uint8_t slave, bool writeLayerB) {
        slaveAddress = slave_.address();
        transfer.start(direction, slave, writeLayerB);
        while (!ended) {
            if (beforeStep) beforeStep(*this);
            if (!pending.empty()) {
                const std::uint8_t b = pending.front();
                pending.pop_front();
                transfer.byteArrived(b);
            } else if (pauseMs > 0) {
                now += pauseMs;
                pauseMs = 0;
                transfer.pauseElapsed();
            } else if (timerRunning) {
                now += timerMs;
                timerRunning = false;
                transfer.replyTimerFired();
            } else {
                FAIL() << "the transfer waits for nothing";
            }
        }
    }

    ModbusTestSlave& slave_;
    StructureTransfer transfer;
    std::uint8_t slaveAddress = 0;
    std::deque<std::uint8_t> pending;
    std::vector<std::vector<std::uint8_t>> requests;
    std::vector<long> requestTimes;   // virtual milliseconds
    std::vector<int> pauses;
    std::vector<int> shown;
    std::function<void(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&)> replyFilter;
    std::function<void(VirtualLink&)> beforeStep;
    long now = 0;
    int timerMs = 0;
    bool timerRunning = false;
    int pauseMs = 0;
    int progress = 0;
    bool ended = false;
    TransferEnd end;
};

inline std::uint16_t requestAddress(const std::vector<std::uint8_t>& f) {
    return static_cast<std::uint16_t>(f[2] << 8 | f[3]);
}

}  // namespace kt::test
