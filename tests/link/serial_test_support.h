// Pseudo-terminal pairs stand in for a COM port and the controller at its far end, and an owner
// with a task queue that the test pumps stands in for the window's event loop.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/port_map.h"
#include "link/serial_port.h"

namespace kt::test {

using namespace std::chrono_literals;

// Waits (without running the owner's tasks) until `done` holds; false after `limit`.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 2000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A pseudo-terminal: the port opens `path` (the slave side); the test plays the far end on
// `master`. The test keeps its own slave descriptor open so the far end survives the port's
// close, as a real cable would.
struct PtyPair {
    PtyPair() {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
        path = ::ttyname(slave);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() {
        closeMaster();
        if (slave >= 0) ::close(slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }

    // The far end sends.
    void send(const std::vector<std::uint8_t>& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else {
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, 100);
            }
        }
    }

    // What reached the far end within `wait` (stops early once `expected` bytes are in).
    std::vector<std::uint8_t> receive(std::size_t expected, std::chrono::milliseconds wait = 2000ms) const {
        std::vector<std::uint8_t> out;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (out.size() < expected && std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                std::uint8_t buf[512];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0) out.insert(out.end(), buf, buf + n);
            }
        }
        return out;
    }

    // Bytes waiting in the port's receive queue (the slave's input).
    int queuedAtPort() const {
        int n = 0;
        ::ioctl(slave, FIONREAD, &n);
        return n;
    }

    int master = -1;
    int slave = -1;
    std::string path;
};

// Points COM `number` of the programs' port map at `path` for the test's lifetime.
struct PortOverride {
    PortOverride(unsigned number, const std::string& path) : saved(currentPortMap()) {
        PortMap m = saved;
        m.setOverride(number, path);
        setCurrentPortMap(m);
    }
    ~PortOverride() { setCurrentPortMap(saved); }
    PortMap saved;
};

// The owner's thread is the thread that created it; posted tasks wait until the test pumps.
class QueueOwner : public SerialOwner {
public:
    QueueOwner() : thread_(std::this_thread::get_id()) {}

    void onSerialByte(std::uint8_t byte) override {
        const int inHandler = ++handling_;
        if (inHandler > maxConcurrent) maxConcurrent = inHandler;
        if (std::this_thread::get_id() != thread_) ++offThread;
        bytes.push_back(byte);
        if (onByte) onByte(byte);
        --handling_;
    }

    void postToOwner(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        ++posted;
        cv_.notify_all();
    }

    bool isOwnerThread() const override { return std::this_thread::get_id() == thread_; }

    // Runs posted tasks until `done` holds or `limit` has passed; true when `done` held.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(mutex_);
            // Short slices: `done` may turn true without a task (a thread that ended).
            const auto slice = std::min(end, std::chrono::steady_clock::now() + 2ms);
            if (!cv_.wait_until(lock, slice, [&] { return !tasks_.empty(); })) {
                if (std::chrono::steady_clock::now() >= end) return done();
                continue;
            }
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
        }
        return true;
    }

    void pumpFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        pumpUntil([&] { return std::chrono::steady_clock::now() >= end; }, span);
    }

    std::size_t waitingTasks() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

    std::vector<std::uint8_t> bytes;
    std::function<void(std::uint8_t)> onByte;
    int maxConcurrent = 0;
    int offThread = 0;
    std::atomic<int> posted{0};

private:
    std::thread::id thread_;
    std::atomic<int> handling_{0};
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
};

// Open descriptors and threads of this process, to show that nothing is left behind.
inline std::size_t countEntries(const char* dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}
inline std::size_t openDescriptors() { return countEntries("/proc/self/fd"); }
inline std::size_t threads() { return countEntries("/proc/self/task"); }

}  // namespace kt::test
