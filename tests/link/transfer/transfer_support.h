// What the transfer tests share besides the known structure: registers in a table, and a
// driver that runs the transfer's state machine against the slave in memory on virtual time.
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
#include "known_structure.h"
#include "modbus_test_slave.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::test {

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
