// A controller at the far end of a pseudo-terminal: answers function 3, 6 and 16 requests for
// one register at a time from a table, the way the instrument's network port does, and keeps
// every request it saw. It can also stay silent or spoil its echo, to show the browser's
// retries.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "../link/serial_test_support.h"
#include "core/coding.h"
#include "link/modbus_rtu.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::test {

class PtySlave {
public:
    enum class Mode { Answer, Silent, SpoiledEcho };

    explicit PtySlave(uint8_t address = 1) : address_(address) {
        thread_ = std::thread([this] { run(); });
    }
    ~PtySlave() {
        stop_ = true;
        thread_.join();
    }

    const std::string& path() const { return pty_.path; }

    void setMode(Mode m) { mode_ = m; }
    // The register table, by wire address: 16-bit words; a float takes two addresses.
    void setWord(uint16_t address, uint16_t value) {
        std::lock_guard lock(mutex_);
        words_[address] = value;
    }
    void setFloat(uint16_t address, float value) {
        uint8_t b[4];
        storeWireFloat(b, value);
        std::lock_guard lock(mutex_);
        words_[address] = static_cast<uint16_t>(b[0] << 8 | b[1]);
        words_[address + 1] = static_cast<uint16_t>(b[2] << 8 | b[3]);
    }
    uint16_t word(uint16_t address) {
        std::lock_guard lock(mutex_);
        return words_[address];
    }
    float floatAt(uint16_t address) {
        std::lock_guard lock(mutex_);
        const uint8_t b[4] = {uint8_t(words_[address] >> 8), uint8_t(words_[address]),
                              uint8_t(words_[address + 1] >> 8), uint8_t(words_[address + 1])};
        return loadWireFloat(b);
    }
    std::vector<std::vector<uint8_t>> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void run() {
        std::vector<uint8_t> in;
        while (!stop_) {
            pollfd p{pty_.master, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) continue;
            uint8_t buf[256];
            const ssize_t n = ::read(pty_.master, buf, sizeof buf);
            if (n <= 0) continue;
            in.insert(in.end(), buf, buf + n);
            // A request is 8 bytes, or 13 for function 16; anything unreadable is dropped.
            while (in.size() >= 8) {
                const std::size_t length = in[1] == 16 ? 13 : 8;
                if (in.size() < length) break;
                std::vector<uint8_t> request(in.begin(), in.begin() + static_cast<long>(length));
                in.erase(in.begin(), in.begin() + static_cast<long>(length));
                answer(request);
            }
        }
    }

    void answer(const std::vector<uint8_t>& r) {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
        }
        if (!crcHolds(r.data(), r.size()) || r[0] != address_ || mode_ == Mode::Silent) return;
        const uint16_t address = static_cast<uint16_t>(r[2] << 8 | r[3]);
        std::vector<uint8_t> reply;
        std::lock_guard lock(mutex_);
        if (r[1] == 3) {
            // The instrument answers a float's read of one register with all four bytes.
            const bool isFloat = floats_(address);
            reply = {r[0], 3, uint8_t(isFloat ? 4 : 2), uint8_t(words_[address] >> 8), uint8_t(words_[address])};
            if (isFloat) {
                reply.push_back(uint8_t(words_[address + 1] >> 8));
                reply.push_back(uint8_t(words_[address + 1]));
            }
        } else if (r[1] == 6) {
            words_[address] = static_cast<uint16_t>(r[4] << 8 | r[5]);
            reply.assign(r.begin(), r.begin() + 6);
            // A spoiled echo still carries a right CRC: only the comparison with the request
            // can refuse it.
            if (mode_ == Mode::SpoiledEcho) reply[5] ^= 1;
        } else if (r[1] == 16) {
            words_[address] = static_cast<uint16_t>(r[7] << 8 | r[8]);
            words_[address + 1] = static_cast<uint16_t>(r[9] << 8 | r[10]);
            reply.assign(r.begin(), r.begin() + 6);
        } else {
            return;
        }
        const uint16_t c = crc16(reply.data(), reply.size());
        reply.push_back(uint8_t(c & 0xFF));
        reply.push_back(uint8_t(c >> 8));
        pty_.send(reply);
    }

    // Which addresses hold floats: those the catalogue types so.
    static bool floats_(uint16_t address) {
        const std::optional<RegisterRef> ref = lookupAddress(address);
        return ref && ref->type == ParamType::Float;
    }

    uint8_t address_;
    PtyPair pty_;
    std::atomic<bool> stop_{false};
    std::atomic<Mode> mode_{Mode::Answer};
    std::mutex mutex_;
    std::map<uint16_t, uint16_t> words_;
    std::vector<std::vector<uint8_t>> requests_;
    std::thread thread_;
};

}  // namespace kt::test
