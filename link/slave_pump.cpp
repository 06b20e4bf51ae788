#include "link/slave_pump.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace kt {

uint64_t SlaveLine::monotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

int SlaveLine::waitMs(int timeoutMs, uint64_t nowUs) const {
    int64_t waitUs = int64_t(std::max(timeoutMs, 0)) * 1000;
    if (slave_.replyPending()) waitUs = std::min<int64_t>(waitUs, int64_t(slave_.replyDueUs()) - int64_t(nowUs));
    if (slave_.buffered() > 0) waitUs = std::min<int64_t>(waitUs, int64_t(slave_.silenceUs()));
    return int((std::max<int64_t>(waitUs, 0) + 999) / 1000);
}

bool SlavePump::pump(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, waitMs(timeoutMs, monotonicUs()));
    const uint64_t now = monotonicUs();
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0) {
        if (p.revents & POLLIN) {
            uint8_t buf[512];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n > 0) slave_.accept(buf, size_t(n), now);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
        } else if (p.revents & (POLLERR | POLLNVAL | POLLHUP)) {
            return false;   // the device is gone (a pseudo-terminal keeps its far end open)
        }
    }
    slave_.idle(now);
    const auto reply = slave_.takeReply(now);
    if (!reply) return true;
    size_t done = 0;
    while (done < reply->length) {
        const ssize_t n = ::write(fd_, reply->bytes + done, reply->length - done);
        if (n < 0 && errno == EINTR) continue;
        // A full line loses the reply, as a lost frame; only a real error ends the serving.
        if (n == 0) return true;
        if (n < 0) return errno == EAGAIN;
        done += size_t(n);
    }
    ++answered_;
    return true;
}

void SerialSlavePump::postToOwner(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    cv_.notify_all();
}

bool SerialSlavePump::pump(int timeoutMs) {
    {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::milliseconds(waitMs(timeoutMs, monotonicUs())),
                     [this] { return !tasks_.empty(); });
    }
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();   // delivers one byte to onSerialByte
    }
    const uint64_t now = monotonicUs();
    slave_.idle(now);
    if (const auto reply = slave_.takeReply(now)) {
        port_.write(reply->bytes, reply->length);
        ++answered_;
    }
    return port_.isThreadAlive();
}

}  // namespace kt
