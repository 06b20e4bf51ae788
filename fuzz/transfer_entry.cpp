// The structure transfer's state machine under whatever a line and a user can do to it: random
// reply bytes, genuine replies with or without a spoiled byte, reply timeouts, pauses elapsing,
// aborts, in any order. Whatever happens, the transfer asks only for what its state allows (a
// pause or a reply timer, never both; requests only for registers of the map, in increasing
// order, never register 5 when sending), completes a register only on a genuine reply, stores
// only on a receive, and ends exactly once with 114, 115 or 116.
//
// Input: byte 0 chooses the direction (bit 0), the layer-b box (bit 1) and the slave (bits
// 2-7, +1); then operations, one byte each with its arguments:
//   0x00-0x3F  feed (op & 0x3F) + 1 raw bytes from the input
//   0x40-0x7F  the reply timer fires
//   0x80-0x9F  the pause elapses
//   0xA0-0xAF  abort
//   0xB0-0xFF  the genuine reply to the request out, with the byte at the position of the next
//              input byte changed by the one after it (0: unchanged)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "core/coding.h"
#include "link/modbus_rtu.h"
#include "link/structure_transfer.h"

namespace {

using namespace kt;

void fail() { std::abort(); }

class Registers final : public RegisterAccess {
public:
    float read(const RegisterRef& r) override { return static_cast<float>(r.address % 200); }
    void write(const RegisterRef& r, float v) override {
        if (!receiving) fail();
        values[r.address] = v;
    }
    bool receiving = false;
    std::map<std::uint16_t, float> values;
};

class Driver final : public TransferDriver {
public:
    void sendBytes(const std::uint8_t* bytes, std::size_t length) override {
        if (ended || !timerRunning || pauseRunning) fail();   // a request goes out with its timer
        if (length != 8 && length != 13) fail();
        request.assign(bytes, bytes + length);
        const std::uint16_t address = static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]);
        const std::optional<RegisterRef> ref = lookupAddress(address);
        if (!ref) fail();
        if (address < lastAddress) fail();
        if (sending && address == StructureTransfer::kNetworkAddressRegister) fail();
        if (sending && !layerB && ref->group >= StructureTransfer::kFirstLayerBGroup) fail();
        lastAddress = address;
        current = *ref;
        clean = true;
    }
    void startReplyTimer(int ms) override {
        if (ended || ms != StructureTransfer::kReplyTimeoutMs) fail();
        timerRunning = true;
    }
    void stopReplyTimer() override { timerRunning = false; }
    void startPause(int ms) override {
        if (ended || timerRunning) fail();
        if (ms != StructureTransfer::kPauseAfterReplyMs && ms != StructureTransfer::kPauseBeforeRepeatMs) fail();
        pauseRunning = true;
    }
    void showAddress(int) override {}
    void stepProgress() override { ++steps; }
    void finished(const TransferEnd& e) override {
        if (ended) fail();
        if (e.messageId != 114 && e.messageId != 115 && e.messageId != 116) fail();
        ended = true;
        end = e;
    }

    // The reply a controller holding `value` would give to the request out.
    std::vector<std::uint8_t> genuineReply() const {
        std::vector<std::uint8_t> r;
        if (request.size() < 8) return r;
        if (request[1] == 0x03) {
            if (current.type == ParamType::Float) r = {request[0], 0x03, 4, 0x00, 0x00, 0x3F, 0x80};
            else r = {request[0], 0x03, 2, 0x00, 0x2A};
        } else if (request[1] == 0x06) {
            r.assign(request.begin(), request.begin() + 6);
        } else {
            r.assign(request.begin(), request.begin() + 6);
        }
        const std::uint16_t crc = crc16(r.data(), r.size());
        r.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        r.push_back(static_cast<std::uint8_t>(crc >> 8));
        return r;
    }

    std::vector<std::uint8_t> request;
    RegisterRef current;
    int lastAddress = 0;
    bool sending = false, layerB = false;
    bool timerRunning = false, pauseRunning = false, ended = false;
    bool clean = false;   // no byte has come in since the request went out
    int steps = 0;
    TransferEnd end;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    Driver driver;
    Registers regs;
    StructureTransfer transfer(driver, regs);
    const TransferDirection direction = (data[0] & 1) ? TransferDirection::Send : TransferDirection::Receive;
    driver.sending = direction == TransferDirection::Send;
    driver.layerB = (data[0] & 2) != 0;
    regs.receiving = !driver.sending;
    transfer.start(direction, static_cast<std::uint8_t>((data[0] >> 2) + 1), driver.layerB);

    std::size_t i = 1;
    while (i < size && !driver.ended) {
        const std::uint8_t op = data[i++];
        if (op < 0x40) {
            for (int n = 0; n <= (op & 0x3F) && i < size; ++n) {
                driver.clean = false;
                transfer.byteArrived(data[i++]);
            }
        } else if (op < 0x80) {
            if (driver.timerRunning) {
                driver.timerRunning = false;
                transfer.replyTimerFired();
            }
        } else if (op < 0xA0) {
            if (driver.pauseRunning) {
                driver.pauseRunning = false;
                transfer.pauseElapsed();
            }
        } else if (op < 0xB0) {
            transfer.abort();
        } else {
            std::vector<std::uint8_t> reply = driver.genuineReply();
            const std::uint8_t at = i < size ? data[i++] : 0;
            const std::uint8_t flip = i < size ? data[i++] : 0;
            if (!reply.empty()) reply[at % reply.size()] ^= flip;
            // On a clean line, a genuine reply to the request out completes it; one with a
            // spoiled byte never does.
            const bool judged = driver.timerRunning && driver.clean;
            driver.clean = false;
            for (std::uint8_t b : reply) transfer.byteArrived(b);
            if (judged && (flip == 0) == driver.timerRunning) fail();
        }
        if (driver.steps > kCatalogueEntryCount) fail();
    }
    if (driver.ended && transfer.running()) fail();
    if (driver.ended && driver.end.registersDone != driver.steps) fail();
    return 0;
}
