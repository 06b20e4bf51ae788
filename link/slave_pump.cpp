#include "link/slave_pump.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace kt {

uint64_t SlavePump::monotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

bool SlavePump::sendDueReply(uint64_t nowUs) {
    const auto reply = slave_.takeReply(nowUs);
    if (!reply) return true;
    size_t done = 0;
    while (done < reply->length) {
        const ssize_t n = ::write(fd_, reply->bytes + done, reply->length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return errno == EAGAIN;   // a full line drops the reply, as a lost frame
        done += size_t(n);
    }
    ++answered_;
    return true;
}

bool SlavePump::pump(int timeoutMs) {
    uint64_t now = monotonicUs();
    // Wake up in time for a reply that waits for the pause, and for the silence that ends a
    // frame still being received.
    int64_t waitUs = int64_t(timeoutMs) * 1000;
    if (slave_.replyPending()) waitUs = std::min<int64_t>(waitUs, int64_t(slave_.replyDueUs()) - int64_t(now));
    if (slave_.buffered() > 0) waitUs = std::min<int64_t>(waitUs, int64_t(slave_.silenceUs()));
    waitUs = std::max<int64_t>(waitUs, 0);

    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, int((waitUs + 999) / 1000));
    now = monotonicUs();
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
    return sendDueReply(now);
}

}  // namespace kt
