#include "link/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "link/port_map.h"
#include "link/serial_port_line.h"

namespace kt {

// The hand-over of one received byte. The reader thread posts a task to the owner's thread and
// waits here until the owner has handled the byte. Posted tasks hold this object, not the port,
// so a task that runs after the port is gone finds `closed` and does nothing.
struct CSerialPort::Delivery {
    explicit Delivery(SerialOwner* o) : owner(o) {}

    // On the owner's thread (a posted task, or a close that dispatches while it waits).
    void dispatch(std::uint64_t forSequence) {
        std::unique_lock lock(mutex);
        if (closed || !pending || sequence != forSequence) return;
        pending = false;
        inHand = true;
        const std::uint8_t b = byte;
        lock.unlock();
        owner->onSerialByte(b);
        lock.lock();
        inHand = false;
        handled = true;
        changed.notify_all();
    }

    SerialOwner* const owner;
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t sequence = 0;   // of the byte last posted
    std::uint8_t byte = 0;
    bool pending = false;    // posted, not yet taken by the owner's thread
    bool inHand = false;     // the owner is handling it now
    bool handled = false;    // the owner has returned from it
    bool released = false;   // the port is closing: the reader no longer waits for the owner
    bool readerEnded = false;
    bool closed = false;     // the owner is never called again
};

namespace {

void setModemLines(int fd, bool raise) {
    int bits = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd, raise ? TIOCMBIS : TIOCMBIC, &bits);   // a pseudo-terminal has none
}

}  // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() { close(); }

bool CSerialPort::open(SerialOwner* owner, unsigned portNumber, unsigned baud, char parity,
                       unsigned dataBits, unsigned stopBits, unsigned eventMask,
                       unsigned writeBufferSize) {
    const std::string path = currentPortMap().devicePath(portNumber);
    if (portNumber < 1 || portNumber > PortMap::kMaxPort || path.empty()) {
        close();
        return false;
    }
    const bool ok = openPath(owner, path, baud, parity, dataBits, stopBits, eventMask,
                             writeBufferSize);
    portNumber_ = portNumber;
    return ok;
}

bool CSerialPort::openPath(SerialOwner* owner, const std::string& devicePath, unsigned baud,
                           char parity, unsigned dataBits, unsigned stopBits, unsigned eventMask,
                           unsigned writeBufferSize) {
    close();   // a reader thread or a device from an earlier open

    owner_ = owner;
    portNumber_ = 0;
    baud_ = baud;
    eventMask_ = eventMask;
    writeBufferSize_ = writeBufferSize;
    devicePath_ = devicePath;

    std::lock_guard handle(handleMutex_);
    // Not blocking on a carrier that never comes; no controlling terminal for the program.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Not shared: a port that another program holds stays with it. The advisory lock is what
    // counts between programs that use it (and for privileged ones, whom TIOCEXCL lets in);
    // TIOCEXCL turns away plain open() calls of everyone else while we hold the port.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    (void)::ioctl(fd, TIOCEXCL);
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(fd);
        return false;
    }
    // Settings the device refuses leave it as the driver has it; the link notices through its
    // reply timeouts.
    (void)serial_line::apply(fd, baud, parity, dataBits, stopBits);
    setModemLines(fd, true);
    (void)::tcflush(fd, TCIOFLUSH);

    fd_ = fd;
    wakeFd_ = wake;
    {
        std::lock_guard state(stateMutex_);
        shutdown_ = false;
        writeRequested_ = false;
        writeLength_ = 0;
    }
    delivery_ = std::make_shared<Delivery>(owner);
    return true;
}

bool CSerialPort::startMonitoring() {
    if (fd_ < 0 || thread_.joinable() || !owner_) return false;
    {
        std::lock_guard state(stateMutex_);
        threadEnded_ = false;
    }
    // The reader starts from an empty line: nothing from before the exchange is delivered. Done
    // here rather than in the thread, so a byte that arrives after this call is never lost to it.
    {
        std::lock_guard handle(handleMutex_);
        (void)::tcflush(fd_, TCIOFLUSH);
    }
    try {
        thread_ = std::thread(&CSerialPort::readerThread, this);
    } catch (const std::system_error&) {
        std::lock_guard state(stateMutex_);
        threadEnded_ = true;
        return false;
    }
    return true;
}

void CSerialPort::write(const std::uint8_t* bytes, std::size_t length) {
    if (wakeFd_ < 0) return;
    {
        std::lock_guard state(stateMutex_);
        writeLength_ = std::min(length, kWriteBufferSize);
        if (writeLength_ > 0) std::memcpy(writeBuffer_, bytes, writeLength_);
        writeRequested_ = true;
    }
    wake();
}

bool CSerialPort::isThreadAlive() const {
    std::lock_guard state(stateMutex_);
    return !threadEnded_;
}

void CSerialPort::wake() {
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
}

void CSerialPort::close() {
    if (fd_ >= 0) {
        std::lock_guard handle(handleMutex_);
        setModemLines(fd_, false);
    }
    stopThread();
    std::lock_guard handle(handleMutex_);
    if (fd_ >= 0) {
        (void)::ioctl(fd_, TIOCNXCL);
        ::close(fd_);   // releases the advisory lock too
        fd_ = -1;
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
    if (delivery_) {
        std::lock_guard lock(delivery_->mutex);
        delivery_->closed = true;
    }
    delivery_.reset();
}

// Signals shutdown and waits for the reader thread. A byte the reader is trying to hand over
// is dispatched here when the caller is the owner's own thread and not inside a delivery
// already; otherwise the reader is released from waiting for the owner, so closing never
// depends on the owner's thread running (it may be the one waiting for this close).
void CSerialPort::stopThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard state(stateMutex_);
        shutdown_ = true;
    }
    wake();
    std::shared_ptr<Delivery> d = delivery_;
    std::unique_lock lock(d->mutex);
    const bool canDispatch = owner_ && owner_->isOwnerThread() && !d->inHand;
    while (!d->readerEnded) {
        if (d->pending && canDispatch) {
            const std::uint64_t seq = d->sequence;
            lock.unlock();
            d->dispatch(seq);
            lock.lock();
            continue;
        }
        if (!canDispatch) {
            d->released = true;
            d->pending = false;
            d->changed.notify_all();
        }
        d->changed.wait(lock);
    }
    d->closed = true;
    lock.unlock();
    thread_.join();
}

bool CSerialPort::deliver(std::uint8_t byte) {
    std::shared_ptr<Delivery> d = delivery_;
    std::uint64_t seq;
    {
        std::lock_guard lock(d->mutex);
        if (d->released) return false;
        seq = ++d->sequence;
        d->byte = byte;
        d->pending = true;
        d->handled = false;
        d->changed.notify_all();   // a close waiting on the owner's thread dispatches it
    }
    owner_->postToOwner([d, seq] { d->dispatch(seq); });
    std::unique_lock lock(d->mutex);
    d->changed.wait(lock, [&] { return d->handled || d->released; });
    return d->handled && !d->released;
}

void CSerialPort::readerThread() {
    // Received bytes are the one comm event the port reports, and only when the owner asked
    // for it; a hang-up of the device is noticed either way.
    const bool receiving = (eventMask_ & kEvRxChar) != 0;
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, static_cast<short>(receiving ? POLLIN : 0), 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) {
            std::uint64_t count;
            (void)!::read(wakeFd_, &count, sizeof count);
        }
        bool shutdown, writeRequested;
        {
            std::lock_guard state(stateMutex_);
            shutdown = shutdown_;
        }
        if (shutdown) break;
        const short dev = fds[1].revents;
        if (!receiving && (dev & (POLLHUP | POLLERR | POLLNVAL))) break;
        if (dev & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            const bool gone = !receiveLoop();
            if (gone || (dev & (POLLHUP | POLLERR | POLLNVAL))) {
                // Data left before a hang-up was delivered above; a device that reports a
                // hang-up (or an error) with nothing to read has gone away.
                bool stillThere = !gone;
                if (stillThere) {
                    int queued = 0;
                    std::lock_guard handle(handleMutex_);
                    stillThere = ::ioctl(fd_, FIONREAD, &queued) == 0 && queued > 0;
                }
                if (!stillThere) break;
            }
        }
        {
            std::lock_guard state(stateMutex_);
            shutdown = shutdown_;
            writeRequested = writeRequested_;
        }
        if (shutdown) break;
        if (writeRequested && !performWrite()) break;
        {
            // A write that gave up waiting for room took the shutdown's wake-up with it.
            std::lock_guard state(stateMutex_);
            if (shutdown_) break;
        }
    }
    {
        std::lock_guard state(stateMutex_);
        threadEnded_ = true;
    }
    std::lock_guard lock(delivery_->mutex);
    delivery_->readerEnded = true;
    delivery_->changed.notify_all();
}

bool CSerialPort::receiveLoop() {
    std::uint8_t chunk[4096];
    for (;;) {
        ssize_t got;
        {
            std::lock_guard handle(handleMutex_);
            int queued = 0;
            if (::ioctl(fd_, FIONREAD, &queued) != 0) return false;
            if (queued <= 0) return true;
            got = ::read(fd_, chunk, std::min(sizeof chunk, static_cast<std::size_t>(queued)));
        }
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        if (got == 0) return true;
        for (ssize_t i = 0; i < got; ++i) {
            {
                std::lock_guard state(stateMutex_);
                if (shutdown_) return true;
            }
            if (!deliver(chunk[i])) return true;
        }
    }
}

bool CSerialPort::performWrite() {
    std::uint8_t frame[kWriteBufferSize];
    std::size_t length;
    {
        std::lock_guard state(stateMutex_);
        writeRequested_ = false;
        length = writeLength_;
        std::memcpy(frame, writeBuffer_, length);
    }
    std::unique_lock handle(handleMutex_);
    // Whatever is still queued belongs to an earlier exchange: the reply to this frame must
    // not be mixed with it.
    (void)::tcflush(fd_, TCIOFLUSH);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd_, frame + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return errno != EIO && errno != ENXIO && errno != ENODEV;
        // The output queue is full: wait for room, or for a shutdown. The device is let go
        // meanwhile, so a close (which drops the modem lines first) is not held up by a line
        // that takes no more bytes.
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLOUT, 0}};
        handle.unlock();
        const int ready = ::poll(fds, 2, 1000);
        handle.lock();
        if (ready < 0 && errno != EINTR) return true;
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
        if (fds[0].revents & POLLIN) {
            std::uint64_t count;
            (void)!::read(wakeFd_, &count, sizeof count);
        }
        std::lock_guard state(stateMutex_);
        if (shutdown_) return true;
    }
    // A write requested while this one waited for room: its wake-up was taken above.
    bool again;
    {
        std::lock_guard state(stateMutex_);
        again = writeRequested_;
    }
    if (again) wake();
    return true;
}

}  // namespace kt
