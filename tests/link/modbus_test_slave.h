// A Modbus RTU slave that speaks the controller's dialect, for end-to-end tests of the master
// side: one register per request, a float read with quantity 1 answered with four bytes, a float
// written with 0x02 0x02 in the count field. It holds a table of registers and runs on the far
// end of a pseudo-terminal in a thread of its own. Its framing is written here from the
// protocol, not shared with the code under test, so both sides check each other.
//
// Faults on demand: falling silent, replies with a flipped byte, garbage and exception replies,
// replies trickled out one byte at a time.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace kt::test {

inline std::uint16_t slaveCrc(const std::uint8_t* p, std::size_t n) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

inline void slaveAppendCrc(std::vector<std::uint8_t>& f) {
    const std::uint16_t c = slaveCrc(f.data(), f.size());
    f.push_back(static_cast<std::uint8_t>(c & 0xFF));
    f.push_back(static_cast<std::uint8_t>(c >> 8));
}

class ModbusTestSlave {
public:
    struct Cell {
        bool isFloat = false;
        std::uint16_t word = 0;
        float real = 0;
        int writes = 0;
    };

    // What a request asked, for the test to inspect.
    struct Request {
        std::uint8_t function = 0;
        std::uint16_t address = 0;
        std::vector<std::uint8_t> frame;
        std::chrono::steady_clock::time_point at{};
    };

    ModbusTestSlave(int farEnd, std::uint8_t address) : fd_(farEnd), address_(address) {}
    ~ModbusTestSlave() { stop(); }

    std::uint8_t address() const { return address_; }

    // The register table; set it up before start().
    std::map<std::uint16_t, Cell> cells;

    // Answer no more requests after this many (negative: answer all).
    std::atomic<int> silentAfter{-1};
    // Called with each reply before it goes out (flip a byte, replace it, ...), under the lock.
    std::function<void(const Request&, std::vector<std::uint8_t>&)> tamper;
    // Replies go out one byte at a time with this gap (0: in one write).
    std::atomic<int> trickleMs{0};
    // Called after each answered request, on the slave's thread.
    std::function<void(const Request&)> afterReply;
    // After this many requests the line goes away: `vanish` runs on the slave's thread (it
    // closes the far end) and the slave reads no more.
    int vanishAfter = -1;
    std::function<void()> vanish;

    void start() {
        running_ = true;
        thread_ = std::thread([this] { loop(); });
    }
    void stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }

    int requests() const { return requests_; }
    std::vector<Request> log() {
        std::lock_guard lock(mutex_);
        return log_;
    }
    Cell cell(std::uint16_t address) {
        std::lock_guard lock(mutex_);
        return cells[address];
    }

    static float floatFromWire(const std::uint8_t* d) {
        const std::uint8_t b[4] = {d[1], d[0], d[3], d[2]};
        float f;
        std::memcpy(&f, b, 4);
        return f;
    }
    static void floatToWire(float f, std::uint8_t* d) {
        std::uint8_t b[4];
        std::memcpy(b, &f, 4);
        d[0] = b[1];
        d[1] = b[0];
        d[2] = b[3];
        d[3] = b[2];
    }

private:
    void loop() {
        std::vector<std::uint8_t> in;
        while (running_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (!(p.revents & POLLIN)) continue;
            }
            std::uint8_t buf[256];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) continue;
            in.insert(in.end(), buf, buf + n);
            parse(in);
        }
    }

    // Takes every complete request off the front of `in`; a byte that starts no valid frame
    // is dropped, so the slave finds the next frame after line noise.
    void parse(std::vector<std::uint8_t>& in) {
        while (running_) {
            if (in.size() < 8) return;
            std::size_t len = 8;
            if (in[1] == 0x10) {
                if (in.size() < 7) return;
                len = 9u + in[6];
                if (in.size() < len) return;
            }
            if (slaveCrc(in.data(), len - 2) != (in[len - 2] | (in[len - 1] << 8))) {
                in.erase(in.begin());
                continue;
            }
            std::vector<std::uint8_t> frame(in.begin(), in.begin() + static_cast<long>(len));
            in.erase(in.begin(), in.begin() + static_cast<long>(len));
            if (frame[0] == address_) answer(frame);
        }
    }

    void answer(const std::vector<std::uint8_t>& frame) {
        const std::vector<std::uint8_t> reply = respond(frame);
        if (reply.empty()) return;
        send(reply);
        if (afterReply) afterReply(Request{frame[1], static_cast<std::uint16_t>(frame[2] << 8 | frame[3]), frame, {}});
        if (vanishAfter >= 0 && requests_ >= vanishAfter && vanish) {
            vanish();
            running_ = false;
        }
    }

public:
    // The reply to one complete request with a valid CRC addressed to this slave (empty when
    // the slave stays silent), with the table updated for a write.
    std::vector<std::uint8_t> respond(const std::vector<std::uint8_t>& frame) {
        Request r{frame[1], static_cast<std::uint16_t>(frame[2] << 8 | frame[3]), frame,
                  std::chrono::steady_clock::now()};
        std::vector<std::uint8_t> reply;
        std::lock_guard lock(mutex_);
        log_.push_back(r);
        const int count = ++requests_;
        if (silentAfter >= 0 && count > silentAfter) return {};
        auto it = cells.find(r.address);
        auto exception = [&](std::uint8_t code) {
            reply = {address_, static_cast<std::uint8_t>(r.function | 0x80), code};
        };
        if (it == cells.end()) {
            exception(0x02);
        } else if (r.function == 0x03) {
            if (frame[4] != 0 || frame[5] != 1) {
                exception(0x03);
            } else if (it->second.isFloat) {
                reply = {address_, 0x03, 0x04, 0, 0, 0, 0};
                floatToWire(it->second.real, &reply[3]);
            } else {
                reply = {address_, 0x03, 0x02, static_cast<std::uint8_t>(it->second.word >> 8),
                         static_cast<std::uint8_t>(it->second.word & 0xFF)};
            }
        } else if (r.function == 0x06 && !it->second.isFloat && frame.size() == 8) {
            it->second.word = static_cast<std::uint16_t>(frame[4] << 8 | frame[5]);
            ++it->second.writes;
            reply.assign(frame.begin(), frame.end() - 2);
        } else if (r.function == 0x10 && it->second.isFloat && frame.size() == 13 && frame[4] == 2 &&
                   frame[5] == 2 && frame[6] == 4) {
            it->second.real = floatFromWire(&frame[7]);
            ++it->second.writes;
            reply.assign(frame.begin(), frame.begin() + 6);
        } else {
            exception(0x01);
        }
        slaveAppendCrc(reply);
        if (tamper) tamper(r, reply);
        return reply;
    }

private:
    void send(const std::vector<std::uint8_t>& reply) {
        const int gap = trickleMs;
        if (gap <= 0) {
            (void)!::write(fd_, reply.data(), reply.size());
            return;
        }
        for (std::uint8_t b : reply) {
            (void)!::write(fd_, &b, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        }
    }

    int fd_;
    std::uint8_t address_;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Request> log_;
    std::atomic<int> requests_{0};
};

}  // namespace kt::test
